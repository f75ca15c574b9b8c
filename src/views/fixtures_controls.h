#pragma once

// Controls shared by the dialogs over fixtures: buttons and lists made alike,
// and the odds range of their filters ("From" and "To" over the odds grid),
// whose settings are g_dFilterOddsFrom and g_dFilterOddsTo.

#include "app/window_registry.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QPushButton;
class QWidget;

// A button that Return does not press unless it has the focus, and a drop-down
// list, each with its object name.
QPushButton* MakeDialogButton(const char* text, const char* name, QWidget* parent);
QComboBox* MakeDialogCombo(const char* name, QWidget* parent);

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
