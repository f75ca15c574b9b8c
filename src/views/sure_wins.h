#pragma once

// Sure wins: stored fixtures whose best home-win, draw and away-win odds, each
// taken at whichever bookmaker offers it, have inverse odds adding up to less
// than 1, so that stakes split in the right shares win the same whatever the
// result. The search reads the competitions of the fixtures aside (see
// stored_fixtures.h).

#include "model/fixture_data.h"
#include "model/view_records.h"
#include "views/view_table.h"

#include <vector>

// "Match/Bookmaker", "Bet", "Odds", "Comb.", "Stake %".
std::vector<CViewColumn> BuildSureWinsColumns();

// The sure wins whose percentage exceeds minimumWin, best first. The maxima
// are the fixtures' (only the favourite bookmakers' while g_bOnlyFavoriteBookmakers
// is set); every considered entry of a named bookmaker that offers a maximum
// exactly is listed under it, whatever its market.
std::vector<CSureWinData> FindSureWins(const std::vector<CCompetitionFixtures>& competitions, int minimumWin);

// The list of the sure wins in their order: competition, date, teams, one
// underlined row per bookmaker and outcome, "Sure win : x.xx %", an empty row.
CViewTable BuildSureWinsTable(const std::vector<CSureWinData>& sureWins);

// Whether a row of that table names a bookmaker (its first cell).
bool IsSureWinsBookmakerRow(const CViewRow& row);
