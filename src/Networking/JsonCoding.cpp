#include "JsonCoding.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace {

// 2001-01-01 00:00:00 UTC in milliseconds since the Unix epoch.
constexpr qint64 referenceDateMSecs = 978'307'200'000;

APIError typeMismatch(const QString &path, const char *expected)
{
    return APIError::decoding(path, QStringLiteral("expected %1").arg(QLatin1StringView(expected)));
}

} // namespace

QString Json::childPath(const QString &parent, QStringView key)
{
    return parent.isEmpty() ? key.toString() : parent + u'.' + key.toString();
}

QString Json::elementPath(const QString &parent, qsizetype index)
{
    return parent + u'[' + QString::number(index) + u']';
}

Result<QJsonValue> Json::parse(const QByteArray &text)
{
    // QJsonDocument takes only arrays and objects at the top; wrapping the text
    // in an array also accepts bare fragments, and the size check rejects "1,2".
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson('[' + text + ']', &error);
    if (error.error != QJsonParseError::NoError)
        return std::unexpected(APIError::decoding({}, error.errorString()));
    if (document.array().size() != 1)
        return std::unexpected(APIError::decoding({}, QStringLiteral("expected exactly one JSON value")));
    return document.array().first();
}

std::optional<QByteArray> Json::serialize(const QJsonValue &value)
{
    if (value.isUndefined())
        return std::nullopt;
    QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
}

JsonObjectReader::JsonObjectReader(const QJsonValue &value, QString path)
    : m_object(value.toObject()), m_path(std::move(path))
{
    if (!value.isObject())
        m_error = typeMismatch(m_path, "an object");
}

QJsonValue JsonObjectReader::lookUp(QStringView key) const
{
    return m_error ? QJsonValue(QJsonValue::Undefined) : m_object.value(key);
}

void JsonObjectReader::fail(QStringView key, const QString &reason)
{
    m_error = APIError::decoding(Json::childPath(m_path, key), reason);
}

Result<QString> JsonCoding<QString>::decode(const QJsonValue &value, const QString &path)
{
    if (!value.isString())
        return std::unexpected(typeMismatch(path, "a string"));
    return value.toString();
}

Result<qint64> JsonCoding<qint64>::decode(const QJsonValue &value, const QString &path)
{
    if (!value.isDouble())
        return std::unexpected(typeMismatch(path, "a whole number"));
    // toInteger() answers its default for fractions and out-of-range values;
    // two different defaults tell those apart from a real value.
    const qint64 first = value.toInteger(std::numeric_limits<qint64>::min());
    if (first == std::numeric_limits<qint64>::min() && value.toInteger(0) != first)
        return std::unexpected(typeMismatch(path, "a whole number"));
    return first;
}

Result<bool> JsonCoding<bool>::decode(const QJsonValue &value, const QString &path)
{
    if (!value.isBool())
        return std::unexpected(typeMismatch(path, "true or false"));
    return value.toBool();
}

Result<QDateTime> JsonCoding<QDateTime>::decode(const QJsonValue &value, const QString &path)
{
    // Beyond about 30,000 years either way the milliseconds would overflow.
    constexpr double limit = 1e12;
    const double seconds = value.toDouble(std::numeric_limits<double>::quiet_NaN());
    if (!value.isDouble() || !(std::abs(seconds) < limit))
        return std::unexpected(typeMismatch(path, "a number of seconds"));
    return QDateTime::fromMSecsSinceEpoch(referenceDateMSecs + std::llround(seconds * 1000.0), Qt::UTC);
}

QJsonValue JsonCoding<QDateTime>::encode(const QDateTime &value)
{
    if (!value.isValid())
        return QJsonValue(QJsonValue::Undefined);
    return double(value.toMSecsSinceEpoch() - referenceDateMSecs) / 1000.0;
}
