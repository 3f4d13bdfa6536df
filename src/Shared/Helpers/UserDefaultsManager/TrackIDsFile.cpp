#include "TrackIDsFile.h"

#include "Networking/JsonCoding.h"
#include "Shared/Log.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// Track ids are plain ASCII and skip the JSON coder both ways; it stays for
// anything else an id could hold.
constexpr bool isPlain(char16_t c)
{
    return c >= 0x20 && c < 0x7f && c != u'"' && c != u'\\';
}

QByteArray lines(const QList<QString> &ids)
{
    QByteArray text;
    text.reserve(ids.size() * 26);
    for (const QString &id : ids) {
        if (std::all_of(id.cbegin(), id.cend(), [](QChar c) { return isPlain(c.unicode()); }))
            text += '"' + id.toLatin1() + '"';
        else
            text += *Json::toBytes(id);
        text += '\n';
    }
    return text;
}

std::optional<QString> idOnLine(QByteArrayView line)
{
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') {
        const QByteArrayView text = line.sliced(1, line.size() - 2);
        if (std::all_of(text.begin(), text.end(), [](char c) { return isPlain(static_cast<unsigned char>(c)); }))
            return QString::fromLatin1(text);
    }
    Result<QString> id = Json::fromBytes<QString>(line.toByteArray());
    return id ? std::optional(std::move(*id)) : std::nullopt;
}

} // namespace

TrackIDsFile::TrackIDsFile(QString fileName) : m_fileName(std::move(fileName)) {}

std::optional<TrackIDsFile::Contents> TrackIDsFile::read() const
{
    QFile file(m_fileName);
    if (!file.exists())
        return Contents{};
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        qCWarning(lcSettings) << "Could not read the swiped tracks in" << m_fileName << ":" << file.errorString();
        return std::nullopt;
    }

    Contents contents;
    contents.ids.reserve(bytes.count('\n'));
    qsizetype start = 0;
    for (qsizetype end = bytes.indexOf('\n'); end != -1; start = end + 1, end = bytes.indexOf('\n', start)) {
        if (std::optional<QString> id = idOnLine(QByteArrayView(bytes).sliced(start, end - start)))
            contents.ids.append(std::move(*id));
        else
            ++contents.unreadableLines;
    }
    if (start < bytes.size())
        ++contents.unreadableLines;
    if (contents.unreadableLines > 0)
        qCWarning(lcSettings) << "Skipped" << contents.unreadableLines << "unreadable lines in" << m_fileName;
    return contents;
}

bool TrackIDsFile::append(const QList<QString> &ids) const
{
    // Unbuffered: the write goes straight to the OS, which keeps it if the
    // process dies. The folder comes with the settings file, which may not be
    // saved yet.
    constexpr QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered;
    QFile file(m_fileName);
    if (!file.open(mode) && !(QDir().mkpath(QFileInfo(m_fileName).absolutePath()) && file.open(mode))) {
        qCWarning(lcSettings) << "Could not open" << m_fileName << "to save a swipe:" << file.errorString();
        return false;
    }
    // A line left unfinished, by a crash or another writer, must not swallow the first id.
    const qint64 end = file.size();
    char last = '\n';
    if (end > 0 && !(file.seek(end - 1) && file.getChar(&last))) {
        qCWarning(lcSettings) << "Could not read the end of" << m_fileName << ":" << file.errorString();
        return false;
    }
    const QByteArray text = (last == '\n' ? QByteArray() : QByteArray("\n")) + lines(ids);
    if (file.write(text) == text.size())
        return true;
    qCWarning(lcSettings) << "Could not save a swipe to" << m_fileName << ":" << file.errorString();
    file.resize(end);
    return false;
}

bool TrackIDsFile::rewrite(const QList<QString> &ids) const
{
    const QByteArray text = lines(ids);
    QSaveFile file(m_fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return true;
    qCWarning(lcSettings) << "Could not rewrite" << m_fileName << ":" << file.errorString();
    return false;
}
