#pragma once

// The choice of the favourite competitions among those of the competition
// list. The two lists are a working copy: the favourites change only on OK.

#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

// The names of the competition list, in its order, split into favourites
// (exact match with a favourite name) and the others.
struct CFavoriteSplit
{
    std::vector<std::string> favorites;
    std::vector<std::string> others;
};
CFavoriteSplit SplitCompetitionsByFavorite();

class CFavoriteCompetitionsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CFavoriteCompetitionsDlg(QWidget* parent = nullptr);

public slots:
    void OnSelChangeNonFavorites();
    void OnSelChangeFavorites();
    void OnAddFavorite();
    void OnRemoveFavorite();
    // Replaces the favourites by the favourites list and ends with OK.
    void OnOK();

private:
    void OnInitDialog();

    QPushButton* m_pRemoveButton = nullptr;
    QPushButton* m_pAddButton = nullptr;
    QListWidget* m_pNonFavoritesList = nullptr;
    QListWidget* m_pFavoritesList = nullptr;
};
