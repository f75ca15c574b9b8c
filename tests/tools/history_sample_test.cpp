/*
 * Builds the sample data directory in a temporary folder, opens the newest Premier League season,
 * and checks the league history table against the 2023-24 results CSV. For each team it compares
 * the table's home and away wins, draws, defeats and points share with counts made directly from
 * the CSV. The competition file is opened through globals, and the test clears them again before
 * the folder goes away.
 */
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "sample_data.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "support/test_support.h"
#include "views/history_table.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A team's home or away record: wins, draws, defeats.
struct CRecord
{
    // Any result lands in exactly one of the three counters, so their sum is the match count.
    int wins = 0, draws = 0, defeats = 0;

    void Add(int goalsFor, int goalsAgainst)
    {
        if (goalsFor > goalsAgainst)
            ++wins;
        else if (goalsFor == goalsAgainst)
            ++draws;
        else
            ++defeats;
    }
    // The block of a history table: W, D, L and the share of the possible
    // points at 3 for a win and 1 for a draw.
    std::vector<std::string> Block() const
    {
        // Example: 20 wins, 9 draws and 9 defeats make 38 matches, and (60 + 9) * 100 / 114
        // truncates to 60.
        const int matches = wins + draws + defeats;
        return {std::to_string(wins), std::to_string(draws), std::to_string(defeats),
                std::to_string((3 * wins + draws) * 100 / (3 * matches))};
    }
};

// Every team's home and away record counted from a season's results CSV
// (Date,HomeTeam,AwayTeam,FTHG,FTAG,...).
std::map<std::string, std::pair<CRecord, CRecord>> CountResults(const std::string& path)
{
    std::map<std::string, std::pair<CRecord, CRecord>> records;
    std::istringstream text(ReadWholeFile(path));
    std::string line;
    // Drops the header row before the match rows are read.
    std::getline(text, line);
    while (std::getline(text, line)) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string field; std::getline(cells, field, ',');)
            fields.push_back(field);
        // Skips short lines, such as an empty last line, before std::stoi reads the two goal
        // fields.
        if (fields.size() < 5)
            continue;
        const int home = std::stoi(fields[3]), away = std::stoi(fields[4]);
        records[fields[1]].first.Add(home, away);
        // The away record gets the away goals first, so Add judges the result from the away team's
        // side.
        records[fields[2]].second.Add(away, home);
    }
    return records;
}

} // namespace

TEST(HistorySampleTest, TheNewestPremierLeagueSeasonShowsItsLastSeasonAsTheResultsFileHasIt)
{
    std::string error;
    ASSERT_TRUE(InitFieldCipher(error)) << error;
    {
        CTempFolder folder;
        ASSERT_GT(BuildSampleDataDirectory(QUORLIN_SAMPLE_RESULTS, folder.Path(), 20261214), 0);
        // The data directory must be set before the configuration is defaulted and the competition
        // file is opened.
        g_strDataDir = folder.Path();
        SetDefaultConfiguration();
        g_strCompetitionFile = "England Premier League 2024-2025.qr";
        ASSERT_TRUE(OpenCompetitionFile(g_strCompetitionFile, false));

        // Nine earlier seasons, 2023-24 back to 2015-16; a plain league.
        EXPECT_EQ(g_arrHistoryTeams.size(), 9u);
        EXPECT_FALSE(HasHistoryOvertime(HistoryKind::League));
        const CViewTable table = BuildHistoryTableRows({HistoryKind::League, false}, 1);

        const auto records = CountResults(std::string(QUORLIN_SAMPLE_RESULTS) + "/premier-league/season-2324.csv");
        ASSERT_EQ(records.size(), 20u);
        ASSERT_EQ(table.rows.size(), 20u);
        for (const auto& [team, record] : records) {
            const CViewRow* row = nullptr;
            for (const CViewRow& candidate : table.rows) {
                if (candidate.teamName == team)
                    row = &candidate;
            }
            ASSERT_NE(row, nullptr) << team;
            std::vector<std::string> home, away;
            // Columns 1 to 4 hold the home block, and the away block sits five columns further on.
            for (size_t column = 1; column <= 4; ++column) {
                home.push_back(row->cells[column].text);
                away.push_back(row->cells[column + 5].text);
            }
            EXPECT_EQ(home, record.first.Block()) << team;
            EXPECT_EQ(away, record.second.Block()) << team;
        }
        // Clears the globals that opening the file filled, so no later test sees this season.
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_arrHistorySeasons.clear();
        g_arrHistoryTeams.clear();
        g_strCompetitionFile.clear();
        g_strDataDir.clear();
    }
    ReleaseFieldCipher();
}
