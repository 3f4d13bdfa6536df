#pragma once

#include <QList>
#include <QStringList>

// The ids of records (tracks, playlists) in their order, to compare lists at a glance.
template<class Record>
QStringList idsOf(const QList<Record> &records)
{
    QStringList ids;
    ids.reserve(records.size());
    for (const Record &record : records)
        ids.append(record.id);
    return ids;
}
