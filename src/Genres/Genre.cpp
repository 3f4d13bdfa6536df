/*
 * Converts genres between their enum case names, hyphenated lower-case seed values and title-cased
 * display names, all taken from Qt's meta-enum data. Parsing accepts only the exact case name.
 * JSON decoding builds on that parse and turns a miss into a decoding error at the given path.
 */
#include "Genre.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QStringList>

namespace {

QMetaEnum valueEnum()
{
    return QMetaEnum::fromType<Genre::Value>();
}

} // namespace

std::optional<Genre> Genre::fromStoredValue(QStringView text)
{
    const QMetaEnum meta = valueEnum();
    bool ok = false;
    const int value = meta.keyToValue(text.toUtf8().constData(), &ok);
    // keyToValue also accepts "Genre::hipHop" and stops at an embedded NUL;
    // reading the key back keeps only exact case names.
    if (!ok || QLatin1StringView(meta.valueToKey(value)) != text)
        return std::nullopt;
    return Genre(Value(value));
}

QList<Genre> Genre::selectableGenres()
{
    const QMetaEnum meta = valueEnum();
    QList<Genre> genres;
    // Every key except none is selectable, hence one less than the key count.
    genres.reserve(meta.keyCount() - 1);
    for (int i = 0; i < meta.keyCount(); ++i) {
        const auto value = Value(meta.value(i));
        if (value != none)
            genres.append(value);
    }
    return genres;
}

QString Genre::seedGenresValue(const QList<Genre> &genres)
{
    QStringList seeds;
    for (const Genre genre : genres) {
        if (genre.m_value != none)
            seeds.append(genre.seedValue());
    }
    // For example, {hipHop, none, rNB} gives "hip-hop,r-nb".
    return seeds.join(u',');
}

QString Genre::storedValue() const
{
    return QString::fromLatin1(valueEnum().valueToKey(m_value));
}

QString Genre::seedValue() const
{
    // The first pass splits an upper-case run from the word it starts ("NRoll" -> "N-Roll"),
    // the second splits a lower-case letter or digit from the capital after it.
    static const QRegularExpression acronymBoundary(QStringLiteral("([A-Z]+)([A-Z][a-z]|[0-9])"));
    static const QRegularExpression wordBoundary(QStringLiteral("([a-z0-9])([A-Z])"));
    // For example, drumAndBass becomes "drum-and-bass", and rockNRoll becomes "rockN-Roll" then
    // "rock-N-Roll", which lowers to "rock-n-roll".
    QString seed = storedValue();
    seed.replace(acronymBoundary, QStringLiteral("\\1-\\2"));
    seed.replace(wordBoundary, QStringLiteral("\\1-\\2"));
    return seed.toLower();
}

QString Genre::displayName() const
{
    // none has no meaningful seed value, so it shows a translated label instead.
    if (m_value == none)
        return QCoreApplication::translate("Genre", "Default");
    QString name = seedValue();
    // Capitalises the first letter and each letter after a hyphen, then turns hyphens into spaces:
    // "rock-n-roll" gives "Rock N Roll".
    for (qsizetype i = 0; i < name.size(); ++i) {
        const bool startsWord = i == 0 || name.at(i - 1) == u'-';
        name[i] = startsWord ? name.at(i).toUpper() : name.at(i).toLower();
    }
    return name.replace(u'-', u' ');
}

Result<Genre> JsonCoding<Genre>::decode(const QJsonValue &value, const QString &path)
{
    const Result<QString> text = Json::decode<QString>(value, path);
    // A non-string value keeps the error that the string decoder reported for this path.
    if (!text)
        return std::unexpected(text.error());
    const std::optional<Genre> genre = Genre::fromStoredValue(*text);
    if (!genre)
        return std::unexpected(APIError::decoding(path, QStringLiteral("Invalid genre: ") + *text));
    return *genre;
}
