#pragma once

// Controls shared by the dialogs over fixtures: buttons and lists made alike,
// and the odds range of their filters ("From" and "To" over the odds grid),
// whose settings are g_dFilterOddsFrom and g_dFilterOddsTo.

#include "ui/dialog_button.h"
#include "ui/window_registry.h"
#include "views/column_captions.h"
#include "views/fixtures_list.h"
#include "views/search_dialog.h"

#include <functional>

class CColorListCtrl;
class QComboBox;
class QMenu;
class QPushButton;
class QVBoxLayout;
class QWidget;

// What the dialogs listing fixtures share: the list of fixtures with its
// competition header rows, the fixture set it shows, the fixture chosen by a
// double click, "Odds preview", "Close", printing and the CSV export. While
// the dialog is locked (a pass runs), nothing ends it or opens another.
class CFixturesDialog : public CSearchDialog
{
    Q_OBJECT

public:
    // The fixture chosen by a double click: its team indexes in its
    // competition, its date and its competition's file name; -1 (empty) else.
    int GetHomeTeam() const { return m_nChosenHomeTeam; }
    int GetAwayTeam() const { return m_nChosenAwayTeam; }
    int GetDate() const { return m_nChosenDate; }
    const std::string& GetCompetitionName() const { return m_strCompetitionName; }

    CColorListCtrl& GetList() { return *m_pList; }
    const CViewTable& GetTable() const { return m_table; }
    std::string FormatCsv() const;

    void OnListClicked();
    void OnRowDoubleClicked(int row);
    void OnOddsPreview();
    void OnPrint();
    void OnExportCsv();
    QMenu* CreateMenu() override;

protected:
    // awayColumn: the list column of the away team's name.
    CFixturesDialog(QWidget* parent, int awayColumn);

    virtual CFixturesListSettings MakeListSettings() const = 0;
    // The fixtures that have a row, in list order.
    virtual const std::vector<CFixtureData>& GetShownFixtures() const = 0;

    // The list, added to the layout under a row of "F1 - Help" and the
    // captions over its column groups, and the two buttons, to be placed.
    void AddList(QVBoxLayout& layout, const char* name, std::vector<CColumnCaption> captions);
    void MakeOddsPreviewAndClose();
    // The fixtures count and competition name of the fixture set.
    void CountFixtures();
    void UpdateTitle();

    int m_nFixtureSet = kOpenedCompetitionFixtures;
    std::string m_strCompetitionName;
    int m_nFixtureCount = 0;
    CViewTable m_table;
    CColorListCtrl* m_pList = nullptr;
    QPushButton* m_pOddsPreview = nullptr;
    QPushButton* m_pClose = nullptr;

private:
    // The listed fixture of the selected row; null when none.
    const CFixtureData* FindSelected() const;
    // Unless locked: no fixture chosen, and the selected row's fixture.
    const CFixtureData* TakeSelected();

    int m_nAwayColumn;
    int m_nChosenHomeTeam = -1;
    int m_nChosenAwayTeam = -1;
    int m_nChosenDate = -1;
};

// A drop-down list with its object name (its buttons: MakeDialogButton).
QComboBox* MakeDialogCombo(const char* name, QWidget* parent);
// The odds choice of the lists showing odds ("oddsSelection": average, maximum)
// and the fixture set of the fixtures dialogs ("fixtureSet": open, favourite
// or all competitions), in the order of their settings.
QComboBox* MakeOddsSelectionCombo(QWidget* parent);
QComboBox* MakeFixtureSetCombo(QWidget* parent);

// Fills both lists from the settings, "From" first: a setting that its list
// does not offer takes the list's open end, which the list then shows.
void FillOddsRangeCombos(QComboBox& from, QComboBox& to);

// A choice made in one list: its setting takes the chosen value and the other
// list is filled again up to (or above) it, keeping its own choice when still
// offered, else taking its open end. Nothing when the list shows no choice.
void OnOddsRangeChosen(QComboBox& from, QComboBox& to, bool fromChanged);

// Runs a dialog that may choose a fixture (its chosen teams, date and
// competition from GetHomeTeam, GetAwayTeam, GetDate, GetCompetitionName)
// modally over no parent, through the main window, which is busy meanwhile
// and shows the fixture chosen.
void RunChoosingFixture(const std::function<bool(CChosenFixture&)>& run);

template <class TDialog>
void RunFixtureDialog()
{
    RunChoosingFixture([](CChosenFixture& chosen) {
        TDialog dialog;
        if (dialog.exec() != QDialog::Accepted)
            return false;
        chosen.competitionFile = dialog.GetCompetitionName();
        chosen.homeTeam = dialog.GetHomeTeam();
        chosen.awayTeam = dialog.GetAwayTeam();
        chosen.date = dialog.GetDate();
        return true;
    });
}
