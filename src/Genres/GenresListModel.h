#pragma once

#include "Genre.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The genre picker's rows: Default, the selected genres, then the genres on
// offer. An update inserts, removes and changes only the rows that differ, so
// a genre that stays in its section keeps its delegate and animates in place.
class GenresListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each picker model makes its own.")

public:
    enum class Section { defaultChoice, selected, offered };
    Q_ENUM(Section)

    enum Role {
        GenreRole = Qt::UserRole + 1,
        NameRole,
        // "default", "selected" or "offered": the key the view's sections group by.
        SectionRole,
        IsSelectedRole,
    };

    struct Row
    {
        Section section = Section::offered;
        Genre genre;
        bool isSelected = false;

        friend bool operator==(const Row &, const Row &) = default;
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<Row> &rows() const { return m_rows; }
    // Rows are told apart by section and genre. The rows both lists share must
    // come in the same order in each; otherwise the model is reset.
    void setRows(const QList<Row> &rows);

private:
    void removeRowsMissingFrom(const QList<Row> &rows);

    QList<Row> m_rows;
};
