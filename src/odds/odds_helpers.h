#pragma once

class CMatchData;

// Average (mode 0) or maximum (mode 1) odds of a match, of all bookmakers or of
// the favourite ones only; not rounded. Other modes give 0, 0, 0.
void GetMatchOdds(int mode, bool favoritesOnly, const CMatchData& match, double& home, double& draw, double& away);

// The odds with the bookmaker's margin removed; 1, 1, 1 when an odds is at most 1
// or the implied shares add up to less than 75%.
void GetFairOdds(double home, double draw, double away, double& fairHome, double& fairDraw, double& fairAway);

// Two odds within half a cent of each other.
bool IsSameOdds(double a, double b);
