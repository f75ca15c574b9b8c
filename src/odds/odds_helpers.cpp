/*
 * Derives home, draw and away odds for a match. GetMatchOdds averages the match's entries or takes
 * their best odds, over all entries or only those of g_arrFavoriteBookmakers, visited in
 * favourites order. GetFairOdds removes the margin from three odds by scaling their implied shares
 * to 100%. IsSameOdds compares two odds to within half a cent.
 */
#include "odds/odds_helpers.h"

#include "model/globals.h"
#include "model/match_data.h"

namespace {

// Calls visit(entry) for every entry of the match, or, favourites only, for
// every favourite id in order the entries of that bookmaker.
template <class Visit>
void VisitOdds(const CMatchData& match, bool favoritesOnly, Visit visit)
{
    if (!favoritesOnly) {
        for (const COddsEntry& entry : match.GetOddsArray())
            visit(entry);
        return;
    }
    // An id listed twice in g_arrFavoriteBookmakers visits its entries twice, which counts them
    // double in an average.
    for (const int favorite : g_arrFavoriteBookmakers) {
        for (const COddsEntry& entry : match.GetOddsArray()) {
            if (entry.GetBookmakerId() == favorite)
                visit(entry);
        }
    }
}

void TakeMaximum(double& maximum, double value)
{
    // Values below 1 are ignored; the first value of at least 1 replaces the starting 0, and later
    // ones replace it only when larger.
    if (value >= 1.0 && (maximum < 1.0 || value > maximum))
        maximum = value;
}

} // namespace

void GetMatchOdds(int mode, bool favoritesOnly, const CMatchData& match, double& home, double& draw, double& away)
{
    home = draw = away = 0.0;
    if (mode == 0) {
        if (!favoritesOnly) {
            home = match.GetAverageHomeOdds();
            draw = match.GetAverageDrawOdds();
            away = match.GetAverageAwayOdds();
            return;
        }
        double sumHome = 0.0, sumDraw = 0.0, sumAway = 0.0;
        int count = 0;
        VisitOdds(match, true, [&](const COddsEntry& entry) {
            sumHome += entry.GetHomeOdds();
            sumDraw += entry.GetDrawOdds();
            sumAway += entry.GetAwayOdds();
            ++count;
        });
        // When no entry belongs to a favourite, all three odds stay at 0.
        if (count > 0) {
            home = sumHome / count;
            draw = sumDraw / count;
            away = sumAway / count;
        }
    } else if (mode == 1) {
        VisitOdds(match, favoritesOnly, [&](const COddsEntry& entry) {
            TakeMaximum(home, entry.GetHomeOdds());
            TakeMaximum(draw, entry.GetDrawOdds());
            TakeMaximum(away, entry.GetAwayOdds());
        });
    }
}

void GetFairOdds(double home, double draw, double away, double& fairHome, double& fairDraw, double& fairAway)
{
    fairHome = fairDraw = fairAway = 1.0;
    if (home <= 1.0 || draw <= 1.0 || away <= 1.0)
        return;
    const double shareHome = 100.0 / home;
    const double shareDraw = 100.0 / draw;
    const double shareAway = 100.0 / away;
    const double sum = shareHome + shareDraw + shareAway;
    if (sum < 75.0)
        return;
    // Example: odds 2, 3 and 4 give shares 50, 33.33 and 25, summing to 108.33. Dividing by 1.0833
    // gives 46.15, 30.77 and 23.08, so the fair odds are 2.17, 3.25 and 4.33.
    const double normalHome = shareHome / (sum / 100.0);
    const double normalDraw = shareDraw / (sum / 100.0);
    const double normalAway = shareAway / (sum / 100.0);
    if (normalHome > 0.0)
        fairHome = 100.0 / normalHome;
    if (normalDraw > 0.0)
        fairDraw = 100.0 / normalDraw;
    if (normalAway > 0.0)
        fairAway = 100.0 / normalAway;
}

bool IsSameOdds(double a, double b)
{
    const double difference = a - b;
    // Both bounds are inclusive, so the order of a and b does not matter.
    return difference >= -0.005 && difference <= 0.005;
}
