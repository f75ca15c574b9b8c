#pragma once

// The rules by which a bookmaker's odds of a match or fixture are kept and
// counted: which market the bookmaker serves, and which odds are plausible.
// The odds records apply them as entries are added.

// Market of a bookmaker by its id: 1 "WWW", 2 "SVK", 3 "CZE" (the bookmaker's
// market text compared ignoring case), -1 when no bookmaker of that id has one
// of these texts.
int GetBookmakerMarket(int bookmakerId);

// A plausible 1/X/2 triple: every odds above 1 and the implied shares above 100%.
bool IsValidOdds(double home, double draw, double away);
