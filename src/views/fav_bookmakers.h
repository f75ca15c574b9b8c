#pragma once

// The choice of the favourite bookmakers, whose odds the odds views take when
// only the favourites' odds are wanted. A modal dialog; the two lists are its
// working state, filled once when it opens, so moves are kept until OK or
// Cancel whatever other window the user visits meanwhile.

#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;

class FavBookmakers : public QDialog
{
    Q_OBJECT

public:
    explicit FavBookmakers(QWidget* parent = nullptr);

public slots:
    void OnSelChangeNonFavorites();
    void OnSelChangeFavorites();
    void OnAddFavorite();
    void OnRemoveFavorite();
    // Stores the ids of the favourites list, top to bottom, and ends with OK.
    void OnOK();

private:
    QListWidget* m_pNonFavoritesList = nullptr;
    QListWidget* m_pFavoritesList = nullptr;
    QPushButton* m_pAddButton = nullptr;
    QPushButton* m_pRemoveButton = nullptr;
};

// Runs the dialog with that parent. When OK changed the favourites, the
// matches windows are rebuilt (their odds columns may follow the favourites)
// and the result is true; the caller then refreshes its own odds.
bool ChooseFavoriteBookmakers(QWidget* parent);
