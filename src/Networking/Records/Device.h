#pragma once

#include "Networking/JsonCoding.h"

#include <QList>
#include <QString>

#include <optional>

// A Spotify Connect device of the user's: a phone, a computer, a speaker with Spotify open.
struct Device
{
    // Null for devices that can't be told apart from the Web API.
    std::optional<QString> id;
    // A restricted device takes no commands from the Web API.
    bool isRestricted = false;
};

// The reply listing the devices.
struct DevicesWrapper
{
    QList<Device> devices;
};

template<>
struct JsonCoding<Device> : JsonRecordCoding<Device>
{
    static constexpr auto fields = std::tuple{
        Json::optional(u"id", &Device::id),
        Json::optional(u"is_restricted", &Device::isRestricted),
    };
};

extern template struct JsonRecordCoding<Device>;

template<>
struct JsonCoding<DevicesWrapper> : JsonRecordCoding<DevicesWrapper>
{
    static constexpr auto fields = std::tuple{
        Json::entries(u"devices", &DevicesWrapper::devices),
    };
};

extern template struct JsonRecordCoding<DevicesWrapper>;
