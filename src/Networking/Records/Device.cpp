#include "Device.h"

Result<Device> JsonCoding<Device>::decode(const QJsonValue &value, const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(Device{
        .id = reader.optional<QString>(u"id"),
        .isRestricted = reader.optional<bool>(u"is_restricted").value_or(false),
    });
}

QJsonValue JsonCoding<Device>::encode(const Device &device)
{
    JsonObjectWriter writer;
    writer.add(u"id", device.id);
    writer.add(u"is_restricted", device.isRestricted);
    return writer.object();
}

Result<DevicesWrapper> JsonCoding<DevicesWrapper>::decode(const QJsonValue &value, const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(DevicesWrapper{
        .devices = reader.entries<Device>(u"devices"),
    });
}

QJsonValue JsonCoding<DevicesWrapper>::encode(const DevicesWrapper &wrapper)
{
    JsonObjectWriter writer;
    writer.add(u"devices", wrapper.devices);
    return writer.object();
}
