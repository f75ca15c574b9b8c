/*
 * Checks that CForecastArchive keeps its packed copies, five factor lists and one league-number
 * list, in step with its entries after every kind of change. Each case starts from three entries,
 * applies one change and checks the packed forms. It then appends two entries one at a time and
 * checks again, so both whole-list changes and single appends are covered.
 */
#include "model/forecast_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Only the league code and the five factor values vary between entries; the other Set arguments
// are fixed.
CForecastData Entry(const std::string& league, int af, int cf, int ha, int hia, int hih)
{
    CForecastData entry;
    entry.Set(league, af, cf, ha, hia, hih, 1, 0, 0, {});
    return entry;
}

// The packed lists hold each entry's factors and a league number that stands
// for its code alone.
void ExpectPackedAlike(const CForecastArchive& archive)
{
    const std::vector<int32_t>& leagues = archive.GetPackedLeagues();
    ASSERT_EQ(leagues.size(), archive.size());
    for (size_t slot = 0; slot < 5; ++slot)
        ASSERT_EQ(archive.GetPackedFactors(slot).size(), archive.size()) << slot;
    for (size_t i = 0; i < archive.size(); ++i) {
        const CForecastData& entry = archive[i];
        for (size_t slot = 0; slot < 5; ++slot)
            EXPECT_EQ(archive.GetPackedFactors(slot)[i], entry.GetFactorValue(kFactorTags[slot])) << i << " " << slot;
        EXPECT_EQ(leagues[i], archive.FindLeague(entry.GetLeagueCode())) << i;
        // Comparing each earlier pair shows that equal codes share a number and different codes do
        // not, including eng1 against ENG1.
        for (size_t j = 0; j < i; ++j)
            EXPECT_EQ(leagues[i] == leagues[j], entry.GetLeagueCode() == archive[j].GetLeagueCode()) << i << " " << j;
    }
}

} // namespace

TEST(ForecastArchive, EveryChangeKeepsThePackedFormsAlike)
{
    const CForecastData english = Entry("ENG1", 120, -40, 15, 4800, 9999);
    const CForecastData german = Entry("GER1", -300, 7, -2, 30, -4900);
    const CForecastData lowerCase = Entry("eng1", 1, 2, 3, 4, 5);
    // Assign, resize up and the copy add entries without push_back, and resize up pads with
    // default entries; each must still leave packed lists of the new length.
    const struct
    {
        const char* change;
        std::function<void(CForecastArchive&)> apply;
        size_t size;
    } cases[] = {
        {"push_back", [&](CForecastArchive& a) { a.push_back(lowerCase); }, 4},
        {"assign", [&](CForecastArchive& a) { a.assign(5, german); }, 5},
        {"resize down", [](CForecastArchive& a) { a.resize(1); }, 1},
        {"resize up", [](CForecastArchive& a) { a.resize(6); }, 6},
        {"a list", [&](CForecastArchive& a) { a = {lowerCase, english}; }, 2},
        {"clear", [](CForecastArchive& a) { a.clear(); }, 0},
        {"a copy", [&](CForecastArchive& a) { a = CForecastArchive({german, english, german}); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        CForecastArchive archive;
        // Each case starts from a fresh archive holding two English entries and one German, so the
        // league numbers already include a repeated code.
        archive = {english, german, english};
        c.apply(archive);
        ASSERT_EQ(archive.size(), c.size);
        ExpectPackedAlike(archive);
        // A code no entry has stands for no packed form.
        EXPECT_EQ(archive.FindLeague("ITA1"), -1);
        // Then entries added one by one.
        archive.push_back(german);
        // ITA1 was absent until now, so this append must create a new league number.
        archive.push_back(Entry("ITA1", 0, 0, 0, 0, 0));
        ExpectPackedAlike(archive);
    }
}
