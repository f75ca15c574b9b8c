#pragma once

// How the colour settings paint a list cell: by a match's result, for the rows
// of the main window's chosen teams, else with a column's own background.

#include "platform/color.h"

struct CCellLook
{
    ColorRef text = kDefaultColor;
    ColorRef back = kDefaultColor;
    bool bold = false;
};

// By result (home win, draw, away win backgrounds) when colorByResult; the
// chosen home and away teams' rows are bold in their own colours (the away
// team's when a row is both); the fallback background where nothing else
// chose one.
CCellLook ChooseCellLook(bool isHomeTeam, bool isAwayTeam, bool colorByResult, int result, ColorRef fallbackBack);
