#include "FollowedArtistsWrapper.h"

Result<FollowedArtistsWrapper> JsonCoding<FollowedArtistsWrapper>::decode(const QJsonValue &value,
                                                                          const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(FollowedArtistsWrapper{
        .overview = reader.required<TotalAmountWrapper>(u"artists"),
    });
}

QJsonValue JsonCoding<FollowedArtistsWrapper>::encode(const FollowedArtistsWrapper &wrapper)
{
    JsonObjectWriter writer;
    writer.add(u"artists", wrapper.overview);
    return writer.object();
}
