#pragma once

#include "APIError.h"
#include "Shared/Log.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>
#include <tuple>
#include <utility>

// JSON coding of the app's values. Every record, and every other type stored as
// JSON, specialises JsonCoding<T> with
//   static Result<T> decode(const QJsonValue &value, const QString &path);
//   static QJsonValue encode(const T &value);
// `path` is the key path of `value` in the document, used to name the place of
// a failure (e.g. "items[3].track.album.available_markets").
template<class T>
struct JsonCoding;

// Entries of a reply's list that stand for nothing the app can use, such as
// null entries; a record type adds its own (a track adds local files). They
// are skipped without a word.
template<class T>
struct JsonPlaceholder
{
    static bool matches(const QJsonValue &value) { return value.isNull(); }
};

namespace Json {

QString childPath(const QString &parent, QStringView key);
QString elementPath(const QString &parent, qsizetype index);

template<class T>
Result<T> decode(const QJsonValue &value, const QString &path = {})
{
    return JsonCoding<T>::decode(value, path);
}

template<class T>
QJsonValue encode(const T &value)
{
    return JsonCoding<T>::encode(value);
}

// Parses one JSON text, which may also be a bare fragment such as `true` or "\"text\"".
Result<QJsonValue> parse(const QByteArray &text);
// Compact UTF-8 JSON text of one value; nothing for a value JSON cannot hold.
std::optional<QByteArray> serialize(const QJsonValue &value);

template<class T>
Result<T> fromBytes(const QByteArray &text)
{
    const Result<QJsonValue> parsed = parse(text);
    if (!parsed)
        return std::unexpected(parsed.error());
    return decode<T>(*parsed);
}

template<class T>
std::optional<QByteArray> toBytes(const T &value)
{
    return serialize(encode(value));
}

} // namespace Json

// Reads the fields of one JSON object in order. The first failure is kept and
// later reads are skipped, so a record is either decoded whole or not at all.
class JsonObjectReader
{
public:
    JsonObjectReader(const QJsonValue &value, QString path);

    template<class T>
    T required(QStringView key)
    {
        const QJsonValue value = lookUp(key);
        if (m_error)
            return T{};
        if (value.isUndefined() || value.isNull()) {
            fail(key,
                 value.isNull() ? QStringLiteral("required value is null") : QStringLiteral("required key is missing"));
            return T{};
        }
        return take(Json::decode<T>(value, Json::childPath(m_path, key)));
    }

    template<class T>
    std::optional<T> optional(QStringView key)
    {
        const QJsonValue value = lookUp(key);
        if (m_error || value.isUndefined() || value.isNull())
            return std::nullopt;
        Result<T> decoded = Json::decode<T>(value, Json::childPath(m_path, key));
        if (!decoded) {
            m_error = decoded.error();
            return std::nullopt;
        }
        return std::move(*decoded);
    }

    // A list of a reply's entries. One entry that does not decode is logged
    // with its key path and skipped, so it costs one item, not the reply.
    template<class T>
    QList<T> entries(QStringView key)
    {
        const QJsonValue value = lookUp(key);
        if (m_error)
            return {};
        if (!value.isArray()) {
            fail(key, QStringLiteral("expected an array"));
            return {};
        }
        const QString path = Json::childPath(m_path, key);
        const QJsonArray array = value.toArray();
        QList<T> list;
        list.reserve(array.size());
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (JsonPlaceholder<T>::matches(array.at(i)))
                continue;
            Result<T> element = Json::decode<T>(array.at(i), Json::elementPath(path, i));
            if (element)
                list.append(std::move(*element));
            else
                qCWarning(lcNetworking).noquote() << "Skipped an entry:" << element.error().description();
        }
        return list;
    }

    // The first of two keys whose value is an object, decoded; a failure names both keys.
    template<class T>
    T requiredEither(QStringView key, QStringView alternative)
    {
        const QStringView chosen = lookUp(key).isObject() ? key : alternative;
        if (!m_error && !lookUp(chosen).isObject()) {
            fail(key, QStringLiteral("neither \"%1\" nor \"%2\" is an object").arg(key, alternative));
            return T{};
        }
        return required<T>(chosen);
    }

    template<class T>
    Result<T> finish(T record)
    {
        if (m_error)
            return std::unexpected(*m_error);
        return record;
    }

private:
    QJsonValue lookUp(QStringView key) const;
    void fail(QStringView key, const QString &reason);

    template<class T>
    T take(Result<T> decoded)
    {
        if (!decoded) {
            m_error = decoded.error();
            return T{};
        }
        return std::move(*decoded);
    }

    QJsonObject m_object;
    QString m_path;
    std::optional<APIError> m_error;
};

// Writes the fields of one JSON object; absent optionals are left out, not written as null.
class JsonObjectWriter
{
public:
    template<class T>
    void add(QStringView key, const T &value)
    {
        m_object.insert(key, Json::encode(value));
    }

    template<class T>
    void add(QStringView key, const std::optional<T> &value)
    {
        if (value)
            add(key, *value);
    }

    [[nodiscard]] QJsonObject object() const { return m_object; }

private:
    QJsonObject m_object;
};

// The rows of a record's field table: each names one JSON key and the member
// it fills, so the key is written once for decoding and encoding alike.
namespace Json {

// What a field's JSON value decodes to: the member's type, or the one its std::optional holds.
template<class T>
struct Unwrapped
{
    using type = T;
};

template<class T>
struct Unwrapped<std::optional<T>>
{
    using type = T;
};

template<class Record, class Member>
struct Field
{
    QStringView key;
    Member Record::*member;

    // Absent optionals are left out.
    void write(JsonObjectWriter &writer, const Record &record) const { writer.add(key, record.*member); }
};

// There, not null, and decodes.
template<class Record, class Member>
struct RequiredField : Field<Record, Member>
{
    void read(JsonObjectReader &reader, Record &record) const
    {
        record.*this->member = reader.required<Member>(this->key);
    }
};

// Missing or null leaves the member as the record starts it: nullopt, or the
// member's default (an empty list, false); any other value must decode.
template<class Record, class Member>
struct OptionalField : Field<Record, Member>
{
    void read(JsonObjectReader &reader, Record &record) const
    {
        if (auto value = reader.optional<typename Unwrapped<Member>::type>(this->key))
            record.*this->member = std::move(*value);
    }
};

// A reply's list; an entry that does not decode is skipped alone.
template<class Record, class Item>
struct EntriesField : Field<Record, QList<Item>>
{
    void read(JsonObjectReader &reader, Record &record) const
    {
        record.*this->member = reader.entries<Item>(this->key);
    }
};

// Required under the key or, failing that, the alternative; written under the key.
template<class Record, class Member>
struct EitherField : Field<Record, Member>
{
    QStringView alternative;

    void read(JsonObjectReader &reader, Record &record) const
    {
        record.*this->member = reader.requiredEither<Member>(this->key, alternative);
    }
};

template<class Record, class Member>
constexpr RequiredField<Record, Member> required(QStringView key, Member Record::*member)
{
    return {{key, member}};
}

template<class Record, class Member>
constexpr OptionalField<Record, Member> optional(QStringView key, Member Record::*member)
{
    return {{key, member}};
}

template<class Record, class Item>
constexpr EntriesField<Record, Item> entries(QStringView key, QList<Item> Record::*member)
{
    return {{key, member}};
}

template<class Record, class Member>
constexpr EitherField<Record, Member> requiredEither(QStringView key, QStringView alternative, Member Record::*member)
{
    return {{key, member}, alternative};
}

} // namespace Json

// Coding of a record by its field table. A record's JsonCoding derives from
// this and lists its rows, in the order they are checked:
//   static constexpr auto fields = std::tuple{Json::required(u"name", &Album::name), ...};
// The first row that fails is the one reported. Each record's .cpp instantiates
// the coding once (`template struct JsonRecordCoding<Album>;`).
template<class Record>
struct JsonRecordCoding
{
    static Result<Record> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const Record &record);
};

template<class Record>
Result<Record> JsonRecordCoding<Record>::decode(const QJsonValue &value, const QString &path)
{
    JsonObjectReader reader(value, path);
    Record record{};
    std::apply([&](const auto &...field) { (field.read(reader, record), ...); }, JsonCoding<Record>::fields);
    return reader.finish(std::move(record));
}

template<class Record>
QJsonValue JsonRecordCoding<Record>::encode(const Record &record)
{
    JsonObjectWriter writer;
    std::apply([&](const auto &...field) { (field.write(writer, record), ...); }, JsonCoding<Record>::fields);
    return writer.object();
}

template<>
struct JsonCoding<QString>
{
    static Result<QString> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const QString &value) { return value; }
};

// Whole numbers: an integral JSON number that fits 64 bits; a fraction fails.
template<>
struct JsonCoding<qint64>
{
    static Result<qint64> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(qint64 value) { return value; }
};

template<>
struct JsonCoding<bool>
{
    static Result<bool> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(bool value) { return value; }
};

// A point in time: seconds since 2001-01-01 00:00:00 UTC, with fraction.
template<>
struct JsonCoding<QDateTime>
{
    static Result<QDateTime> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const QDateTime &value);
};

// A list decodes only when every element does.
template<class T>
struct JsonCoding<QList<T>>
{
    static Result<QList<T>> decode(const QJsonValue &value, const QString &path)
    {
        if (!value.isArray())
            return std::unexpected(APIError::decoding(path, QStringLiteral("expected an array")));
        const QJsonArray array = value.toArray();
        QList<T> list;
        list.reserve(array.size());
        for (qsizetype i = 0; i < array.size(); ++i) {
            Result<T> element = JsonCoding<T>::decode(array.at(i), Json::elementPath(path, i));
            if (!element)
                return std::unexpected(element.error());
            list.append(std::move(*element));
        }
        return list;
    }

    static QJsonValue encode(const QList<T> &list)
    {
        QJsonArray array;
        for (const T &element : list)
            array.append(JsonCoding<T>::encode(element));
        return array;
    }
};
