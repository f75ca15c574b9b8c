/*
 * Maps a bookmaker id to its market via the global bookmakers table, and tests odds triples for
 * plausibility.
 */
#include "model/odds_rules.h"

#include "model/globals.h"
#include "platform/number_text.h"

int GetBookmakerMarket(int bookmakerId)
{
    for (const CBookmakerData& bookmaker : g_arrBookmakers) {
        // A same-id entry with another market code does not end the scan.
        if (bookmaker.GetId() != bookmakerId)
            continue;
        const std::string& market = bookmaker.GetMarketCode();
        if (EqualsIgnoringCase(market, "WWW"))
            return kMarketWww;
        if (EqualsIgnoringCase(market, "SVK"))
            return kMarketSvk;
        if (EqualsIgnoringCase(market, "CZE"))
            return kMarketCze;
    }
    return kMarketUnknown;
}

bool IsValidOdds(double home, double draw, double away)
{
    // Example: 2, 3, 4 sum to 1.08, valid; 3, 3, 3 sum to exactly 1, rejected.
    return home > 1.0 && draw > 1.0 && away > 1.0 && (1.0 / home + 1.0 / draw + 1.0 / away) > 1.0;
}
