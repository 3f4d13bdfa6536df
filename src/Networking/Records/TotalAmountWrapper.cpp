#include "TotalAmountWrapper.h"

Result<TotalAmountWrapper> JsonCoding<TotalAmountWrapper>::decode(const QJsonValue &value, const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(TotalAmountWrapper{
        .total = reader.required<qint64>(u"total"),
    });
}

QJsonValue JsonCoding<TotalAmountWrapper>::encode(const TotalAmountWrapper &wrapper)
{
    JsonObjectWriter writer;
    writer.add(u"total", wrapper.total);
    return writer.object();
}
