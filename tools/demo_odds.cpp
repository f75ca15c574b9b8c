#include "demo_odds.h"

#include "model/helpers.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct CDemoBookmaker
{
    const char* name;
    const char* market;
    const char* host;   // below "http://www."
    int marginPerMille; // the bookmaker's margin over fair odds
};

const CDemoBookmaker kBookmakers[] = {
    {"Oddsworth", "WWW", "oddsworth.example", 45},
    {"Betharbour", "WWW", "betharbour.example", 60},
    {"Stakefield", "WWW", "stakefield.example", 52},
    {"Longshot Lane", "WWW", "longshotlane.example", 80},
    {"Fairprice Wagers", "WWW", "fairpricewagers.example", 40},
    {"Quillbet", "WWW", "quillbet.example", 70},
    {"Tallypoint", "WWW", "tallypoint.example", 65},
    {"Evenmoney House", "WWW", "evenmoneyhouse.example", 55},
    {"Tatra Tipy", "SVK", "tatratipy.example", 90},
    {"Dunaj Stavky", "SVK", "dunajstavky.example", 100},
    {"Vltava Sazky", "CZE", "vltavasazky.example", 85},
    {"Krkonose Kurzy", "CZE", "krkonosekurzy.example", 95},
};

constexpr int kOfferPercent = 85;      // chance that a bookmaker prices a match
constexpr int kOutOfOfferPercent = 10; // chance that a priced match is no longer offered
constexpr int kNoisePerMille = 25;     // largest change of one outcome's share

struct CShares
{
    double home;
    double draw;
    double away;
};

// The fair shares of the three outcomes from the power difference of the
// pairing (home side minus away side): the draw is likeliest between equals,
// the home side keeps a small edge.
CShares SharesOf(double powerDifference)
{
    const double strength = std::clamp(powerDifference / 400.0, -1.5, 1.5);
    const double draw = 0.27 - 0.06 * std::abs(strength);
    const double home = (1.0 - draw) / (1.0 + std::exp(-(1.6 * strength + 0.25)));
    return {home, draw, 1.0 - draw - home};
}

double OddsOf(double share, int marginPerMille, int noisePerMille)
{
    const double priced = share * (1000 + marginPerMille) / 1000.0 * (1000 + noisePerMille) / 1000.0;
    return std::round(100.0 / priced) / 100.0;
}

// One bookmaker's line on a pairing: its margin on every outcome and a little
// noise of its own. The noise stays below the smallest margin, so the implied
// shares always add up to more than 100 %.
CDemoOddsLine LineOf(double powerDifference, int marginPerMille, const int noise[3])
{
    const CShares shares = SharesOf(powerDifference);
    return {OddsOf(shares.home, marginPerMille, noise[0]), OddsOf(shares.draw, marginPerMille, noise[1]),
            OddsOf(shares.away, marginPerMille, noise[2])};
}

void DrawNoise(CDemoRandom& random, int noise[3])
{
    for (int i = 0; i < 3; ++i)
        noise[i] = random.Between(-kNoisePerMille, kNoisePerMille);
}

// Calls add(id, odds..., starting odds..., combination, in offer) for each
// bookmaker that prices the pairing.
template <typename AddOdds>
void PricePairing(CDemoRandom& random, double powerDifference, AddOdds add)
{
    for (size_t b = 0; b < std::size(kBookmakers); ++b) {
        if (!random.Chance(kOfferPercent))
            continue;
        int noise[3];
        DrawNoise(random, noise);
        // The opening line was drawn from a view of the pairing that the
        // market later moved away from, either way, or from the same one.
        const int opening = random.Weighted({60, 20, 20});
        const int drift = opening == 0 ? 0 : (opening == 1 ? 1 : -1) * random.Between(20, 80);
        const int margin = kBookmakers[b].marginPerMille;
        const CDemoOddsLine line = LineOf(powerDifference, margin, noise);
        const CDemoOddsLine start = LineOf(powerDifference + drift, margin, noise);
        const int combination = random.Weighted({50, 30, 20}) + 1;
        const bool inOffer = !random.Chance(kOutOfOfferPercent);
        add(static_cast<int>(b) + 1, line.home, line.draw, line.away, start.home, start.draw, start.away,
            combination, inOffer);
    }
}

// Both teams' overall powers and the home side's home power against the
// away side's away power weigh alike.
double PowerDifference(int homeOverall, int awayOverall, int homeHome, int awayAway)
{
    return ((homeOverall - awayOverall) + (homeHome - awayAway)) / 2.0;
}

// From the powers stored with a match before it was played.
double PowerDifferenceOf(const CMatchData& match)
{
    return PowerDifference(match.GetHomeTeamOverallPower(), match.GetAwayTeamOverallPower(),
                           match.GetHomeTeamHomePower(), match.GetAwayTeamAwayPower());
}

} // namespace

CBookmakerArray MakeDemoBookmakers()
{
    CBookmakerArray bookmakers;
    for (size_t b = 0; b < std::size(kBookmakers); ++b) {
        const CDemoBookmaker& bookmaker = kBookmakers[b];
        bookmakers.emplace_back(bookmaker.name, bookmaker.market, std::string("http://www.") + bookmaker.host,
                                static_cast<int>(b) + 1, 0, bookmaker.name);
    }
    return bookmakers;
}

void AddDemoOdds(CDemoRandom& random, CMatchArray& matches)
{
    for (CMatchData& match : matches)
        PricePairing(random, PowerDifferenceOf(match), [&match](auto... odds) { match.AddOdds(odds...); });
}

CDemoOddsLine DrawDemoOddsLine(CDemoRandom& random, const CMatchData& match, int marginPerMille)
{
    int noise[3];
    DrawNoise(random, noise);
    return LineOf(PowerDifferenceOf(match), marginPerMille, noise);
}

void AddDemoOdds(CDemoRandom& random, std::vector<CFixtureEntry>& fixtures, const CTeamArray& teams)
{
    for (CFixtureEntry& fixture : fixtures) {
        const CTeamData& home = teams.at(static_cast<size_t>(fixture.GetHomeTeam()));
        const CTeamData& away = teams.at(static_cast<size_t>(fixture.GetAwayTeam()));
        const double difference = PowerDifference(home.GetOverallPower(), away.GetOverallPower(),
                                                  home.GetHomePower(), away.GetAwayPower());
        PricePairing(random, difference, [&fixture](auto... odds) { fixture.AddOdds(odds...); });
    }
}

void AppendOddsSearchFixtures(std::vector<CFixtureEntry>& fixtures, const CTeamArray& teams)
{
    if (fixtures.empty() || teams.size() < 8)
        return;
    int32_t last = 0;
    for (const CFixtureEntry& fixture : fixtures)
        last = std::max(last, fixture.GetDate());
    const int32_t date = AddDaysToDateNumber(last, 7);
    const auto add = [&](int home) {
        CFixtureEntry fixture;
        fixture.Set(home, home + 1, teams[static_cast<size_t>(home)].GetDisplayName(),
                    teams[static_cast<size_t>(home) + 1].GetDisplayName(), date, "15:00", 0);
        fixtures.push_back(fixture);
        return &fixtures.back();
    };
    // Bookmakers 1 to 8 are of market "WWW"; each line alone implies more than 100 %.
    CFixtureEntry* sureWin = add(0);
    sureWin->AddOdds(1, 2.10, 3.20, 4.00, 2.10, 3.20, 4.00, 1, true);
    sureWin->AddOdds(2, 1.95, 3.60, 4.00, 1.95, 3.60, 4.00, 1, true);
    sureWin->AddOdds(3, 2.00, 3.30, 4.50, 2.00, 3.30, 4.50, 1, true);
    CFixtureEntry* bigWin = add(2);
    bigWin->AddOdds(4, 2.40, 3.10, 3.60, 2.40, 3.10, 3.60, 2, true);
    bigWin->AddOdds(5, 1.90, 3.80, 3.50, 1.90, 3.80, 3.50, 1, true);
    bigWin->AddOdds(6, 2.00, 3.00, 4.60, 2.00, 3.00, 4.60, 3, true);
    CFixtureEntry* removed = add(4);
    for (int b = 1; b <= 6; ++b)
        removed->AddOdds(b, 2.20, 3.30, 3.20, 2.20, 3.30, 3.20, 1, b > 4);
    CFixtureEntry* lowered = add(6);
    for (int b = 1; b <= 5; ++b)
        lowered->AddOdds(b, 2.20, 3.30, 3.20, b <= 4 ? 2.40 : 2.20, 3.30, 3.20, 1, true);
}
