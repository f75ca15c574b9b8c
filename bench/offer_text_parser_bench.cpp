// The offer-text parser over an offer text of 5,000 lines: 40 league blocks of
// 25 name pairs each, shortened names allowed (flag 2), half the match lines
// writing the names shortened. Each league header loads its competition file
// from a temporary data directory, never from the repository.

#include "maintenance/offer_text_parser.h"
#include "model/globals.h"
#include "platform/directory_walk.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// 40 blocks of 5000 / 40 = 125 lines each.
constexpr int kLeagues = 40;
constexpr int kTeams = 25;
constexpr int kLines = 5000;

// The first letter is value / 26 and the second value % 26: 27 gives "BB" and 39 gives "BN". Any
// value below 676 stays within A..Z.
std::string Letters(int value)
{
    return {static_cast<char>('A' + value / 26), static_cast<char>('A' + value % 26)};
}

// "TOWN" + league letters + team letters + " UNITED": all of one length, so
// that no name is found inside another.
std::string BookmakerName(int league, int team)
{
    return "TOWN" + Letters(league) + Letters(team) + " UNITED";
}

// Names the block and also forms the text's header line for that league.
std::string LeagueName(int league)
{
    return "League of " + Letters(league) + " Division";
}

// Built once. It holds one configuration block and one competition file per league, plus the text
// lines that the parser reads in order.
struct COfferText
{
    std::string folder;
    COddsImportSettings config;
    std::vector<std::string> lines;

    COfferText()
    {
        std::string error;
        InitFieldCipher(error);
        // Defaults are set before the fields below are changed.
        SetDefaultConfiguration();
        folder = (std::filesystem::temp_directory_path() / "quorlin-bench-offer").string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        g_strDataDir = folder;
        // Shortened names are allowed; the even-numbered match lines use them.
        config.bAbbreviatedNames = true;
        config.strDatePattern = "DD.MM.YYYY";
        // The second line of every block begins with this header's word.
        config.arrDayHeaders.emplace_back("SATURDAY|9|", 6);
        for (int league = 0; league < kLeagues; ++league) {
            const std::string fileName = "league" + Letters(league) + ".qr";
            CTeamArray teams(kTeams);
            COddsImportConfig block(LeagueName(league), "L" + Letters(league));
            block.SetFileName(fileName);
            // The three odds of each line feed the three-way list, and the first and third feed
            // the two-way list.
            block.SetColumnList(ColumnList::ThreeWay, {0, 1, 2});
            block.SetColumnList(ColumnList::TwoWay, {0, 2});
            for (int team = 0; team < kTeams; ++team) {
                const std::string name = "Town " + Letters(league) + Letters(team);
                teams[static_cast<size_t>(team)].SetNameAndId(team, name);
                // Pairs the bookmaker's spelling with the team name stored in the competition
                // file.
                block.AddNamePair({BookmakerName(league, team), name});
            }
            CCompetitionHeader header;
            header.nKind = 1;
            CMatchArray matches;
            // The file holds teams only, which the league header loads from the data directory.
            WriteCompetitionFile(JoinPath(folder, fileName), header, teams, matches);
            config.arrLeagues.push_back(block);
        }
        const int perLeague = kLines / kLeagues;
        for (int league = 0; league < kLeagues; ++league) {
            lines.push_back(LeagueName(league));
            lines.push_back("SATURDAY 14.03.2026");
            // Starts at 2 because the header and day lines already take two of the block's 125
            // lines.
            for (int i = 2; i < perLeague; ++i) {
                std::string home = BookmakerName(league, i % kTeams);
                // Line i = 2 pairs team 2 with team (14 + 3) % 25 = 17.
                std::string away = BookmakerName(league, (i * 7 + 3) % kTeams);
                if (i % 2 == 0) {
                    // The home name loses three characters and the away name two, each replaced by
                    // a dot. Team 2 of league 0 becomes "TOWNAAAC UNI." and team 17 becomes
                    // "TOWNAAAR UNIT.".
                    home = home.substr(0, home.size() - 3) + ".";
                    away = away.substr(0, away.size() - 2) + ".";
                }
                lines.push_back("15:00 " + home + " - " + away + " 1.85 3.40 4.20");
            }
        }
    }
    ~COfferText() { std::filesystem::remove_all(folder); }
};

void BM_ParseOddsLineOverAnOfferText(benchmark::State& state)
{
    // Static, so the files and lines are built once across runs.
    static const COfferText offer;
    // Points the data directory at the fixture folder before any header line loads its league
    // file.
    g_strDataDir = offer.folder;
    int matches = 0;
    for (auto _ : state) {
        // Each pass gets a fresh parse state, so nothing left from the previous pass's last block
        // reaches its first lines.
        COddsParseState parse;
        matches = 0;
        for (const std::string& text : offer.lines) {
            // The parser gets a copy, which leaves the stored lines as built for the next pass.
            std::string line = text;
            COddsLineResult result;
            // Counts the lines that return kOddsLineMatch. The count is reset each pass, so the
            // counter shows the last pass.
            if (ParseOddsLine(line, offer.config, parse, "03/14/26", result) == kOddsLineMatch)
                ++matches;
            benchmark::DoNotOptimize(result);
        }
    }
    // Items are lines, 5,000 per pass, so the reported rate is lines per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(offer.lines.size()));
    state.counters["matches"] = matches;
}
BENCHMARK(BM_ParseOddsLineOverAnOfferText)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
