// Recognition of result lines against a 20-team season with a 5,000-entry
// team-name dictionary, all of it under the competition's key (the most work
// for the free-text replacement): 10,000 scorers report lines and 10,000
// free-text lines, half of whose team names go through the dictionary.

#include "bench_season.h"
#include "maintenance/match_report.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// ParseLines aborts unless its recognized count equals kLines, so each line list must hold exactly
// this many lines.
constexpr int kLines = 10000;
// Entry i maps "Club i FC" to "Team i % 20", so each of the 20 teams has 250 dictionary names.
constexpr int kDictionaryEntries = 5000;

struct Fixture
{
    CTeamArray teams;
    CNameDictionary dictionary;
    std::vector<std::string> scorersLines;
    std::vector<std::string> freeTextLines;

    Fixture()
    {
        CMatchArray matches;
        MakeSeason(teams, matches);
        for (int i = 0; i < kDictionaryEntries; ++i)
            dictionary.Add({"ENG", "Club " + std::to_string(i) + " FC", "Team " + std::to_string(i % 20)});
        for (int i = 0; i < kLines; ++i) {
            const int home = i % 20;
            // The away index is kept different from the home index. For example, i = 1 gives home
            // 1 and away 10.
            const int away = (i * 7 + 3) % 20 == home ? (home + 1) % 20 : (i * 7 + 3) % 20;
            // Every other line names its away team as the dictionary does.
            const std::string homeName = "Team " + std::to_string(home);
            // Odd lines use away + 20 * (i % 250), which is at most 19 + 4980 and so always a
            // dictionary entry for the same team. For example, i = 1 gives "Club 30 FC", which
            // maps to "Team 10".
            const std::string awayName = i % 2 == 0 ? "Team " + std::to_string(away)
                                                    : "Club " + std::to_string(away + 20 * (i % 250)) + " FC";
            const std::string score = std::to_string(i % 4) + "-" + std::to_string(i % 3);
            // A pipe-separated line with the teams and score at fixed positions, followed by
            // constant scorer and red-card fields.
            scorersLines.push_back("2008-01-12|x|Fin|x|x|" + homeName + "|" + awayName + "|x|" + score +
                                   "|||SCORERS|x|(23) JOHN SMITH|x|BROWN(67)|x|(ETPen 90) GREEN|x|(Own 12) DOE|"
                                   "RED CARDS|(12) BLACK|2.team|WHITE(40)|");
            freeTextLines.push_back(homeName + " " + score + " " + awayName + " 12 Jan,08");
        }
    }
};

const Fixture& GetFixture()
{
    // Built once on first use. The benchmarks fetch it before their timed loops, so building it is
    // never timed.
    static const Fixture fixture;
    return fixture;
}

void ParseLines(benchmark::State& state, const std::vector<std::string>& lines, MatchReportForm form)
{
    const Fixture& fixture = GetFixture();
    const CNameMistakeArray mistakes{{"Smtih", "Smith"}, {"Jonse", "Jones"}};
    for (auto _ : state) {
        int recognized = 0;
        CMatchReport report;
        for (const std::string& line : lines) {
            // One report is reused across lines, so its date is set again before each parse.
            report.date = 20080101;
            ParseMatchReport("ENG", line, mistakes, fixture.dictionary, report, form, fixture.teams);
            recognized += report.IsRecognized() ? 1 : 0;
        }
        // A run in which any line goes unrecognised stops the program rather than reporting the
        // time of failed parses.
        if (recognized != kLines)
            std::abort();
        benchmark::DoNotOptimize(recognized);
    }
    // Gives a lines-per-second rate.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}

void BM_ParseScorersReportLines(benchmark::State& state)
{
    ParseLines(state, GetFixture().scorersLines, MatchReportForm::ScorersReport);
}
BENCHMARK(BM_ParseScorersReportLines)->Unit(benchmark::kMillisecond);

void BM_ParseFreeTextLines(benchmark::State& state)
{
    ParseLines(state, GetFixture().freeTextLines, MatchReportForm::FreeText);
}
BENCHMARK(BM_ParseFreeTextLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
