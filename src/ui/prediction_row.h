#pragma once

// The prediction row of the main window: the chosen teams' power differences
// and the predictor's values for the prediction type, as percentages or odds.

#include "ui/color_list_ctrl.h"

#include <string>
#include <vector>

class QKeyEvent;

struct CPredictionRow
{
    bool shown = false;              // only for a league used for calculations and two different teams
    int overallDifference = 0;
    int currentDifference = 0;
    int homeAwayDifference = 0;
    std::vector<std::string> values; // the cells after the three differences
};

// Computes the row for the chosen teams, the date limit and the settings.
CPredictionRow ComputePredictionRow();

// The columns of the row for the prediction type in force.
void SetupPredictionColumns(CColorListCtrl& list);
// Empties the list and shows the row (under the busy cursor).
void ShowPrediction(CColorListCtrl& list);

// The prediction shortcuts of the windows that show predictions: Ctrl with 1
// to 4 of the main keyboard (types 0 to 3), P (percentages) or O (odds). False
// for any other key; -1 for the setting the key leaves alone.
bool ReadPredictionShortcut(const QKeyEvent& event, int& type, int& view);
