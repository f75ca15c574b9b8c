#include "sample_data_fixture.h"

#include "example_odds_config.h"

#include "maintenance/odds_import_config.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::set<std::string> PairsOf(const COddsImportConfig& block)
{
    std::set<std::string> pairs;
    for (const CNamePairData& pair : block.GetNamePairs())
        pairs.insert(pair.GetLeft() + "#" + pair.GetRight());
    return pairs;
}

std::vector<const COddsImportConfig*> BlocksOf(const COddsImportSettings& config, const std::string& code)
{
    std::vector<const COddsImportConfig*> blocks;
    for (const COddsImportConfig& block : config.arrLeagues) {
        if (block.GetCode() == code)
            blocks.push_back(&block);
    }
    return blocks;
}

} // namespace

TEST_F(SampleDataTest, TheExampleConfigurationSpellsEveryTeamOfTheListedLeagues)
{
    LoadAsAtStartUp();
    const std::string path = JoinPath(s_pFolder->Path(), kExampleOddsConfigPath);
    COddsImportSettings config;
    ASSERT_EQ(ReadOddsImportConfig(path, true, config), 0);
    EXPECT_EQ(config.nKind, kOddsTextHome);
    EXPECT_EQ(config.arrThreeWayColumns, (std::vector<int>{6, 0, 1, 2, 3, 4}));
    EXPECT_EQ(config.arrTwoWayColumns, (std::vector<int>{6, 0, 2}));
    EXPECT_EQ(config.strDatePattern, "DD.MM.YYYY");
    EXPECT_EQ(config.arrDayHeaders.size(), 7u);
    EXPECT_EQ(config.arrIgnoredSections,
              (std::vector<std::string>{"Outright winner", "Top goalscorer", "Player specials"}));
    EXPECT_EQ(config.arrIgnoredLines.size(), 2u);
    EXPECT_TRUE(BlocksOf(config, "SCO").empty()) << "inside the block comment";

    ASSERT_EQ(g_arrActualCompetitions.size(), 7u);
    for (const CActualCompetition& competition : g_arrActualCompetitions) {
        const std::string code = competition.GetPartLeagueCode(0);
        std::set<std::string> teams;
        for (const CTeamData& team : Read(competition.GetPartFileName(0)).teams)
            teams.insert(team.GetName());
        const std::vector<const COddsImportConfig*> blocks = BlocksOf(config, code);
        ASSERT_EQ(blocks.size(), code == "ANG" ? 3u : 2u) << code;
        for (const COddsImportConfig* block : blocks) {
            EXPECT_EQ(block->GetFileName(), competition.GetPartFileName(0)) << block->GetName();
            std::set<std::string> spelt;
            for (const CNamePairData& pair : block->GetNamePairs()) {
                EXPECT_EQ(teams.count(pair.GetRight()), 1u) << block->GetName() << ": " << pair.GetRight();
                spelt.insert(pair.GetRight());
            }
            if (block->GetName().rfind("Live", 0) != 0) {
                EXPECT_EQ(spelt, teams) << block->GetName();
            }
        }
    }

    // Sorted, the file gives every block of the shared code the names of
    // both of its groups.
    CTempFolder work;
    const std::string copy = work.File("Example.config");
    WriteWholeFile(copy, ReadWholeFile(path));
    ASSERT_EQ(SortOddsImportConfig(copy, true).status, ConfigSortStatus::Sorted);
    COddsImportSettings sorted;
    ASSERT_EQ(ReadOddsImportConfig(copy, false, sorted), 0);
    const std::vector<const COddsImportConfig*> blocks = BlocksOf(sorted, "ANG");
    ASSERT_EQ(blocks.size(), 3u);
    for (const COddsImportConfig* block : blocks) {
        EXPECT_EQ(PairsOf(*block), PairsOf(*blocks[0])) << block->GetName();
        EXPECT_EQ(PairsOf(*block).count("Man Utd#Man United"), 1u) << block->GetName();
        EXPECT_EQ(PairsOf(*block).count("Manchester United#Man United"), 1u) << block->GetName();
    }
    EXPECT_EQ(sorted.arrIgnoredSections,
              (std::vector<std::string>{"Outright winner", "Player specials", "Top goalscorer"}));
}
