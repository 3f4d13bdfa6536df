// The app's stored state, as a corrupt disk or a stray edit may leave it. The
// input is read twice: as the bytes of one settings entry, decoded as each type
// the storage managers keep, and as the swiped tracks' line file. What reads
// must read back the same once the app writes it again.
#include "FuzzSupport.h"

#include "Genres/Genre.h"
#include "Networking/Records/SimplifiedPlaylist.h"
#include "Shared/Helpers/UserDefaultsManager/PendingSave.h"
#include "Shared/Helpers/UserDefaultsManager/TrackIDsFile.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManaging.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A settings store of one entry, whatever the key.
class OneEntryStore : public UserDefaultsManaging
{
public:
    explicit OneEntryStore(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    void removeValue(UserDefaultsKey) override { m_bytes.reset(); }

protected:
    void setData(const QByteArray &bytes, UserDefaultsKey) override { m_bytes = bytes; }
    [[nodiscard]] std::optional<QByteArray> data(UserDefaultsKey) const override { return m_bytes; }

private:
    std::optional<QByteArray> m_bytes;
};

template<class T>
void readStored(const QByteArray &bytes, UserDefaultsKey key)
{
    OneEntryStore store(bytes);
    const std::optional<T> value = store.getValue<T>(key);
    if (!value)
        return;
    store.setValue(*value, key);
    Fuzz::require(store.getValue<T>(key) == value, "a stored value reads back otherwise once written again");
}

QTemporaryDir &scratch()
{
    static QTemporaryDir folder;
    return folder;
}

void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fuzz::finding("could not write the scratch file");
}

void readTrackIDsFile(const QByteArray &bytes)
{
    const TrackIDsFile file(scratch().filePath(QStringLiteral("read.trackIDs")));
    writeFile(file.fileName(), bytes);
    const std::optional<TrackIDsFile::Contents> contents = file.read();
    Fuzz::require(contents.has_value(), "a readable file does not read");
    const qsizetype lines = bytes.count('\n') + (bytes.endsWith('\n') || bytes.isEmpty() ? 0 : 1);
    Fuzz::require(contents->ids.size() + contents->unreadableLines == lines, "lines neither read nor skipped");

    // Written out again (compacting writes the same lines, only synced) they read the same.
    const TrackIDsFile written(scratch().filePath(QStringLiteral("written.trackIDs")));
    QFile::remove(written.fileName());
    Fuzz::require(written.append(contents->ids), "could not write the scratch file");
    const std::optional<TrackIDsFile::Contents> again = written.read();
    Fuzz::require(again && again->unreadableLines == 0 && again->ids == contents->ids,
                  "the swiped tracks change when written out again");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLogging();
    Fuzz::require(scratch().isValid(), "no scratch folder");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::bytes(data, size);
    readStored<QList<PendingSave>>(bytes, UserDefaultsKey::pendingSaves);
    readStored<SimplifiedPlaylist>(bytes, UserDefaultsKey::selectedPlaylist);
    readStored<QList<Genre>>(bytes, UserDefaultsKey::selectedGenres);
    readStored<bool>(bytes, UserDefaultsKey::hasOpenedAppBefore);
    readStored<QDateTime>(bytes, UserDefaultsKey::expiresIn);
    // Also the swiped tracks' list as earlier versions kept it under trackIDs.
    readStored<QStringList>(bytes, UserDefaultsKey::developmentModeClientIds);
    readTrackIDsFile(bytes);
    return 0;
}
