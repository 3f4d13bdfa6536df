/*
 * Backs the genre picker's QML list and applies each new row list as the fewest removals, inserts
 * and in-place changes it can. When the kept rows would have to move, it falls back to a full
 * reset instead. Rows are identified by a key that packs section and genre together. An update
 * first removes the rows missing from the new list, then walks the new list, inserting runs of new
 * rows and updating rows that changed.
 */
#include "GenresListModel.h"

#include <QSet>

namespace {

quint32 keyOf(const GenresListModel::Row &row)
{
    // Section goes in the high 16 bits and genre in the low bits, so one genre in two sections
    // gives two keys. For example, selected (1) with genre 3 gives (1 << 16) | 3 = 65539.
    return quint32(row.section) << 16 | quint32(row.genre.value());
}

QSet<quint32> keysOf(const QList<GenresListModel::Row> &rows)
{
    QSet<quint32> keys;
    keys.reserve(rows.size());
    for (const GenresListModel::Row &row : rows)
        keys.insert(keyOf(row));
    return keys;
}

QString sectionKey(GenresListModel::Section section)
{
    switch (section) {
    case GenresListModel::Section::defaultChoice:
        return QStringLiteral("default");
    case GenresListModel::Section::selected:
        return QStringLiteral("selected");
    case GenresListModel::Section::offered:
        break;
    }
    // offered leaves the switch, so every path returns a key.
    return QStringLiteral("offered");
}

} // namespace

int GenresListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: no valid parent has child rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant GenresListModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes that belong to another model or are out of range before m_rows is read.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case GenreRole:
        return int(row.genre.value());
    case Qt::DisplayRole:
    case NameRole:
        return row.genre.displayName();
    case SectionRole:
        return sectionKey(row.section);
    case IsSelectedRole:
        return row.isSelected;
    default:
        return {};
    }
}

QHash<int, QByteArray> GenresListModel::roleNames() const
{
    return {{GenreRole, "genre"}, {NameRole, "name"}, {SectionRole, "section"}, {IsSelectedRole, "isSelected"}};
}

void GenresListModel::removeRowsMissingFrom(const QList<Row> &rows)
{
    const QSet<quint32> kept = keysOf(rows);
    // From the back, a run of missing rows at a time, so earlier indexes stay valid.
    for (qsizetype end = m_rows.size(); end > 0;) {
        if (kept.contains(keyOf(m_rows.at(end - 1)))) {
            --end;
            continue;
        }
        qsizetype first = end - 1;
        while (first > 0 && !kept.contains(keyOf(m_rows.at(first - 1))))
            --first;
        beginRemoveRows({}, int(first), int(end - 1));
        m_rows.remove(first, end - first);
        endRemoveRows();
        end = first;
    }
}

void GenresListModel::setRows(const QList<Row> &rows)
{
    removeRowsMissingFrom(rows);

    // What is left must line up with the new list's shared rows.
    const QSet<quint32> present = keysOf(m_rows);
    QList<quint32> shared;
    for (const Row &row : rows) {
        if (present.contains(keyOf(row)))
            shared.append(keyOf(row));
    }
    // For example, old A B and new B A keep both rows but in the other order. That would need
    // moves, so the whole model is reset instead.
    if (!std::ranges::equal(shared, m_rows, {}, {}, keyOf)) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }

    for (qsizetype i = 0; i < rows.size();) {
        if (present.contains(keyOf(rows.at(i)))) {
            // Section and genre form the key, so a shared row can differ only in isSelected, and
            // only that role is reported.
            if (m_rows.at(i) != rows.at(i)) {
                m_rows[i] = rows.at(i);
                Q_EMIT dataChanged(index(int(i)), index(int(i)), {IsSelectedRole});
            }
            ++i;
            continue;
        }
        // The shared rows now line up, so m_rows and rows agree index by index up to i, and the
        // insert relies on this.
        qsizetype end = i + 1;
        while (end < rows.size() && !present.contains(keyOf(rows.at(end))))
            ++end;
        beginInsertRows({}, int(i), int(end - 1));
        // Placeholder rows are filled before endInsertRows, so views never read them empty.
        m_rows.insert(i, end - i, Row());
        std::copy(rows.cbegin() + i, rows.cbegin() + end, m_rows.begin() + i);
        endInsertRows();
        i = end;
    }
}
