#pragma once

// The choice of the competition to open: an entry of the competition list,
// optionally only favourites and only competitions with present fixtures, or
// any competition file through "Old competitions". The dialog opens nothing;
// the main window opens the chosen file and stores the filter settings.

#include <QDialog>

#include <string>
#include <vector>

class CActualCompetition;
class QCheckBox;
class QListWidget;
class QPushButton;

// A part file of the competition names a fixture list (ignoring case) that
// holds open fixtures.
bool HasPresentFixtures(const CActualCompetition& competition);

// The names of the competition list that pass the filters, in the list's
// order: favourites are matched exactly, case included.
std::vector<std::string> GetOfferedCompetitions(bool onlyFavorites, bool onlyWithFixtures);

class COpenCompetitionDlg : public QDialog
{
    Q_OBJECT

public:
    explicit COpenCompetitionDlg(QWidget* parent = nullptr);

    // The file to open: the first part file of the chosen entry (empty when it
    // has none), or the full path chosen with "Old competitions".
    std::string GetChosenFile() const { return m_strChosenFile; }
    // The chosen entry's name; empty for a file chosen with "Old competitions".
    std::string GetChosenCompetition() const { return m_strChosenCompetition; }
    // Takes the check boxes into their settings, however the dialog ended.
    // True when a setting or the favourites changed: the configuration is
    // then to be saved.
    bool StoreFilterSettings();

    void FillCompetitionList();

public slots:
    void OnSelChangeList();
    void OnOK();
    void OnDblClkList();
    void OnOldCompetitions();
    void OnFavorites();
    void OnShowOnlyFavorites();
    void OnShowOnlyWithFixtures();

private:
    void OnInitDialog();
    void ReadFilters();
    void EnableOkBySelection();

    QPushButton* m_pOkButton = nullptr;
    QListWidget* m_pList = nullptr;
    // Kept as read from the settings until a check box is clicked, so an
    // untouched filter never counts as changed.
    int m_bShowOnlyFavorites = 0;
    int m_bShowOnlyWithFixtures = 0;
    std::string m_strChosenFile;
    std::string m_strChosenCompetition;
    bool m_bFavoritesChanged = false;

    QCheckBox* m_pOnlyFavoritesCheck = nullptr;
    QCheckBox* m_pOnlyWithFixturesCheck = nullptr;
};
