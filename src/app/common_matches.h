#pragma once

// The list of the chosen teams' common matches in the open season and its
// earlier seasons, coloured by which of the two won.

#include "model/match_data.h"
#include "model/team_data.h"
#include "ui/color_list_ctrl.h"

#include <string>

void SetupCommonMatchesColumns(CColorListCtrl& list);
// Refills the list: the open season's matches newest first, then each
// earlier season's; a saved sort is applied afterwards.
void FillCommonMatches(CColorListCtrl& list);
// Recolours the rows after a colour change, from their score and home team texts.
void RecolorCommonMatches(CColorListCtrl& list);

// The colour of a common match: the winner's colour or the draw colour, by
// the regular-time goal difference.
ColorRef GetCommonMatchColor(int goalDifference, int homeIndex, int awayIndex, int matchHomeTeam);
// Appends the matches between the two teams (either order) to the list.
void AddCommonMatchRows(CColorListCtrl& list, int& row, int homeIndex, int awayIndex, const CTeamArray& teams,
                        const CMatchArray& matches);

// The CSV of the list: "Common matches <home> - <away>", an empty line, the
// header line, then every row; the first and the last cell of a row are
// preceded by a blank.
std::string FormatCommonMatchesCsv(const CColorListCtrl& list);
