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
struct JsonCoding<Device>
{
    static Result<Device> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const Device &device);
};

template<>
struct JsonCoding<DevicesWrapper>
{
    static Result<DevicesWrapper> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const DevicesWrapper &wrapper);
};
