#pragma once

#include "Networking/JsonCoding.h"
#include "UserDefaultsKey.h"

#include <QByteArray>

#include <optional>

// The settings store: every value is kept as the bytes of one JSON text under
// its key. Implementations provide the three byte-level operations; the typed
// reads and writes are built on them once, here.
class UserDefaultsManaging
{
public:
    virtual ~UserDefaultsManaging() = default;

    // Stores the value's JSON text; a value JSON cannot hold leaves the old entry in place.
    template<class T>
    void setValue(const T &value, UserDefaultsKey key)
    {
        if (const std::optional<QByteArray> bytes = Json::toBytes(value))
            setData(*bytes, key);
    }

    // The stored value, or nothing when the entry is absent, not bytes, or not a T.
    template<class T>
    [[nodiscard]] std::optional<T> getValue(UserDefaultsKey key) const
    {
        const std::optional<QByteArray> bytes = data(key);
        if (!bytes)
            return std::nullopt;
        Result<T> decoded = Json::fromBytes<T>(*bytes);
        return decoded ? std::optional<T>(std::move(*decoded)) : std::nullopt;
    }

    virtual void removeValue(UserDefaultsKey key) = 0;

protected:
    virtual void setData(const QByteArray &bytes, UserDefaultsKey key) = 0;
    // The entry's bytes; nothing when it is absent or holds another kind of value.
    [[nodiscard]] virtual std::optional<QByteArray> data(UserDefaultsKey key) const = 0;
};
