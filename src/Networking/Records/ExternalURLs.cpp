#include "ExternalURLs.h"

Result<ExternalURLs> JsonCoding<ExternalURLs>::decode(const QJsonValue &value, const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(ExternalURLs{
        .spotify = reader.required<QString>(u"spotify"),
    });
}

QJsonValue JsonCoding<ExternalURLs>::encode(const ExternalURLs &urls)
{
    JsonObjectWriter writer;
    writer.add(u"spotify", urls.spotify);
    return writer.object();
}
