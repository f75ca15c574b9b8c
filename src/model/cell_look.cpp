/*
 * Picks one list cell's text colour, background and weight in steps that override each other:
 * result colours first, then the chosen teams' colours, then the fallback background.
 */
#include "model/cell_look.h"

#include "model/globals.h"

CCellLook ChooseCellLook(bool isHomeTeam, bool isAwayTeam, bool colorByResult, int result, ColorRef fallbackBack)
{
    CCellLook look;
    // A result above 0 is a home win, 0 a draw and below 0 an away win, so result 2 gives
    // g_clrHomeWin.
    if (colorByResult)
        look.back = result > 0 ? g_clrHomeWin : result == 0 ? g_clrDraw : g_clrAwayWin;
    if (isHomeTeam) {
        look.bold = true;
        if (colorByResult) {
            look.text = g_clrHomeTeamResultText;
        } else {
            look.back = g_clrHomeTeamBack;
            look.text = g_clrHomeTeamText;
        }
    }
    // Checked after the home team, so a row that is both ends with the away team's colours.
    if (isAwayTeam) {
        look.bold = true;
        if (colorByResult) {
            look.text = g_clrAwayTeamResultText;
        } else {
            look.back = g_clrAwayTeamBack;
            look.text = g_clrAwayTeamText;
        }
    }
    // With colorByResult the result colour is already set, so the fallback shows only where that
    // colour itself equals kDefaultColor.
    if (look.back == kDefaultColor && fallbackBack != kDefaultColor)
        look.back = fallbackBack;
    return look;
}
