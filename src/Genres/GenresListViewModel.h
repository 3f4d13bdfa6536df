#pragma once

#include "Genre.h"
#include "GenresListModel.h"
#include "MainScreen/HeaderViewModel.h"
#include "MainScreen/MainScreenViewModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The genre picker's working selection and search, made afresh for every
// opening from the saved selection. Only save() writes anything.
class GenresListViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged FINAL)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectedGenresChanged FINAL)
    Q_PROPERTY(QString selectionCountText READ selectionCountText NOTIFY selectedGenresChanged FINAL)
    Q_PROPERTY(GenresListModel *rows READ rows CONSTANT FINAL)

public:
    static constexpr qsizetype selectionLimit = 5;

    explicit GenresListViewModel(QObject *parent = nullptr);

    // In pick order, each genre once, at most five.
    [[nodiscard]] const QList<Genre> &selectedGenres() const { return m_selectedGenres; }
    void setSelectedGenres(const QList<Genre> &genres);
    [[nodiscard]] const QString &searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    [[nodiscard]] bool hasSelection() const { return !m_selectedGenres.isEmpty(); }
    // "2/5".
    [[nodiscard]] QString selectionCountText() const;
    // The genres on offer: every selectable one whose name holds the search
    // text as it stands (case and spaces count), in catalogue order.
    [[nodiscard]] QList<Genre> filteredGenres() const;
    [[nodiscard]] GenresListModel *rows() { return &m_rows; }

    // Removes a selected genre; adds another at the end unless five are selected.
    void toggleGenre(Genre genre);
    Q_INVOKABLE void clearSelection();
    // A tap on a row: Default clears the selection, any other row toggles its genre.
    Q_INVOKABLE void activateRow(int row);
    // Enter in the search field: toggles the first genre on offer, if a search is typed.
    Q_INVOKABLE void toggleFirstMatch();
    // Writes the selection when its set of genres differs from the saved one,
    // then shows the header's feedback and has the deck reload from it.
    // Gives whether anything was written.
    Q_INVOKABLE bool save(MainScreenViewModel *mainScreen, HeaderViewModel *header);

Q_SIGNALS:
    void selectedGenresChanged();
    void searchTextChanged();

private:
    void updateRows();

    QList<Genre> m_selectedGenres;
    QString m_searchText;
    // Worked out once per opening: the search runs on every keystroke.
    QList<std::pair<Genre, QString>> m_namedGenres;
    GenresListModel m_rows;
};
