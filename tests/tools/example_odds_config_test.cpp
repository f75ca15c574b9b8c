/*
 * Checks two sample odds-import configurations, and the sample offer text, against the sample
 * competitions. Both tests load the data as at start-up and read a configuration with
 * ReadOddsImportConfig, where 0 means success. They then match its league blocks, name pairs and
 * settings against the listed seasons. The offer test parses the text line by line, keeping the
 * day of the last day header, and looks up each match line among the stored matches. The second
 * test also sorts a copy of the example configuration in a temporary folder and reads it back.
 */
#include "sample_data_fixture.h"

#include "example_odds_config.h"

#include "maintenance/odds_import_config.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/number_text.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Pairs become "left#right" strings so blocks compare as sets, whatever their order. Duplicate
// pairs collapse into one.
std::set<std::string> PairsOf(const COddsImportConfig& block)
{
    std::set<std::string> pairs;
    for (const CNamePairData& pair : block.GetNamePairs())
        pairs.insert(pair.GetLeft() + "#" + pair.GetRight());
    return pairs;
}

// The pointers go into config.arrLeagues and stay valid only while config lives unchanged.
std::vector<const COddsImportConfig*> BlocksOf(const COddsImportSettings& config, const std::string& code)
{
    std::vector<const COddsImportConfig*> blocks;
    for (const COddsImportConfig& block : config.arrLeagues) {
        if (block.GetCode() == code)
            blocks.push_back(&block);
    }
    return blocks;
}

// The lines of a text, split at line feeds.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // A last line without a line feed is still kept. A trailing line feed adds no empty line.
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// "1.85": digits, a point and two decimals.
bool IsTwoDecimalOdds(const std::string& field)
{
    const size_t point = field.find('.');
    // "1.85" passes: the point is at 1 and the size is 4. ".85" fails point > 0, and both "1.8"
    // and "1.8.5" fail the size check.
    return point != std::string::npos && point > 0 && field.size() == point + 3 &&
           std::all_of(field.begin(), field.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

} // namespace

TEST_F(SampleDataTest, TheSampleOfferTextNamesStoredMatchesOfItsSeasonOnTheirDays)
{
    LoadAsAtStartUp();
    // at(0) throws when no competition is listed.
    const CActualCompetition& listed = g_arrActualCompetitions.at(0);
    const CCompetition season = Read(listed.GetPartFileName(0));

    COddsImportSettings config;
    ASSERT_EQ(ReadOddsImportConfig(JoinPath(s_pFolder->Path(), kSampleOddsConfigPath), false, config), 0);
    EXPECT_EQ(config.nKind, kOddsTextOther);
    EXPECT_FALSE(config.bNamesAsWritten);
    EXPECT_FALSE(config.bAbbreviatedNames);
    EXPECT_EQ(config.arrThreeWayColumns, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(config.strDatePattern, "DD.MM");
    ASSERT_EQ(config.arrDayHeaders.size(), 7u);
    ASSERT_EQ(config.arrLeagues.size(), 1u);
    const COddsImportConfig& block = config.arrLeagues[0];
    EXPECT_EQ(block.GetCode(), listed.GetPartLeagueCode(0));
    EXPECT_EQ(block.GetFileName(), listed.GetPartFileName(0));
    EXPECT_EQ(block.GetNamePairs().size(), season.teams.size());

    const std::string bytes = ReadWholeFile(JoinPath(s_pFolder->Path(), kSampleOfferTextPath));
    // The text must hold neither carriage returns nor '[' anywhere.
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    EXPECT_EQ(bytes.find('['), std::string::npos);
    const std::vector<std::string> lines = LinesOf(bytes);
    ASSERT_GT(lines.size(), 2u);
    // The switch line: the configuration's path below the data directory with
    // '\' separators, ".config" after its first character, "Nike." in it.
    EXPECT_EQ(lines[0], "Maintenance\\Nike.Sample.config");
    EXPECT_EQ(lines[1], block.GetName());
    EXPECT_GE(block.GetName().size(), 5u) << "a league header of the strict search";

    int day = 0, month = 0, headers = 0, found = 0;
    // Match lines and day headers follow the switch line and the league header.
    const std::vector<std::string> matchLines(lines.begin() + 2, lines.end());
    for (const std::string& line : matchLines) {
        // A day header: a header text of the configuration (its "|9|" cut
        // off), a blank, then the day and month as "DD.MM".
        const auto header = std::find_if(config.arrDayHeaders.begin(), config.arrDayHeaders.end(),
                                         [&](const CDayHeaderData& h) {
                                             // A header text "X|9|" is cut to "X", and the line
                                             // must start with "X" and a blank.
                                             const std::string text = h.GetText().substr(0, h.GetText().find('|'));
                                             return line.rfind(text + " ", 0) == 0;
                                         });
        if (header != config.arrDayHeaders.end()) {
            // The day and month follow the first blank as five characters: "14.12" gives day 14
            // and month 12.
            const std::string date = line.substr(line.find(' ') + 1);
            ASSERT_EQ(date.size(), 5u) << line;
            day = std::stoi(date.substr(0, 2));
            month = std::stoi(date.substr(3, 2));
            ++headers;
            continue;
        }
        // A match line before any day header fails, as it would have no day.
        ASSERT_GT(headers, 0) << line;
        // Exactly the two teams' spellings occur in the line, in capitals.
        std::vector<std::pair<size_t, const CNamePairData*>> teams;
        for (const CNamePairData& pair : block.GetNamePairs()) {
            // Both sides are upper-cased, so spellings match ignoring case. A spelling inside
            // another also counts, which the check for exactly two rules out.
            const size_t at = ToUpperAscii(line).find(ToUpperAscii(pair.GetLeft()));
            if (at != std::string::npos)
                teams.emplace_back(at, &pair);
        }
        ASSERT_EQ(teams.size(), 2u) << line;
        // Sorting by position puts the spelling that occurs first, the home team, first.
        std::sort(teams.begin(), teams.end());
        std::vector<std::string> words;
        std::istringstream wordStream(line);
        for (std::string word; wordStream >> word;)
            words.push_back(word);
        ASSERT_GE(words.size(), 6u) << line;
        // The home team first, then the away team, then the odds 1, X and 2.
        EXPECT_EQ(line, teams[0].second->GetLeft() + " - " + teams[1].second->GetLeft() + " " +
                            words[words.size() - 3] + " " + words[words.size() - 2] + " " + words.back());
        double inverse = 0;
        for (const std::string& field : std::vector<std::string>(words.end() - 3, words.end())) {
            EXPECT_TRUE(IsTwoDecimalOdds(field)) << line;
            EXPECT_GT(std::stod(field), 1.0) << line;
            // Sums the inverse odds: 1.85, 3.40 and 4.20 give 0.541 + 0.294 + 0.238 = 1.073, above
            // 0.9.
            inverse += 1.0 / std::stod(field);
        }
        EXPECT_GT(inverse, 0.9) << line << ": plausible three-way odds";

        auto index = [&](const std::string& name) {
            const auto team = std::find_if(season.teams.begin(), season.teams.end(),
                                           [&](const CTeamData& t) { return EqualsIgnoringCase(t.GetName(), name); });
            // This is the team's index in the season, found ignoring case, or -1.
            return team == season.teams.end() ? -1 : static_cast<int>(team - season.teams.begin());
        };
        const int home = index(teams[0].second->GetRight()), away = index(teams[1].second->GetRight());
        // Day and month must match but the year is ignored. The bool adds 1 when such a stored
        // match exists.
        found += std::any_of(season.matches.begin(), season.matches.end(), [&](const CMatchData& m) {
            int y, mo, d;
            SplitDateNumber(m.GetDate(), y, mo, d);
            return m.GetHomeTeam() == home && m.GetAwayTeam() == away && d == day && mo == month;
        });
    }
    EXPECT_GE(headers, 3);
    EXPECT_GE(found, 20);
    // Every line after the league header is either a day header or a found match.
    EXPECT_EQ(found + headers, static_cast<int>(matchLines.size())) << "every match line is a stored match";
}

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
    // BlocksOf is empty when no block has that code.
    EXPECT_TRUE(BlocksOf(config, "SCO").empty()) << "inside the block comment";

    ASSERT_EQ(g_arrActualCompetitions.size(), 7u);
    for (const CActualCompetition& competition : g_arrActualCompetitions) {
        const std::string code = competition.GetPartLeagueCode(0);
        std::set<std::string> teams;
        for (const CTeamData& team : Read(competition.GetPartFileName(0)).teams)
            teams.insert(team.GetName());
        const std::vector<const COddsImportConfig*> blocks = BlocksOf(config, code);
        // "ANG" has three blocks and every other listed code has two.
        ASSERT_EQ(blocks.size(), code == "ANG" ? 3u : 2u) << code;
        for (const COddsImportConfig* block : blocks) {
            EXPECT_EQ(block->GetFileName(), competition.GetPartFileName(0)) << block->GetName();
            std::set<std::string> spelt;
            for (const CNamePairData& pair : block->GetNamePairs()) {
                EXPECT_EQ(teams.count(pair.GetRight()), 1u) << block->GetName() << ": " << pair.GetRight();
                spelt.insert(pair.GetRight());
            }
            // Blocks named "Live..." may spell only some teams, while the others must spell
            // exactly the season's teams.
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
        // After sorting, all three "ANG" blocks hold the same pairs, including both spellings
        // given for one team.
        EXPECT_EQ(PairsOf(*block), PairsOf(*blocks[0])) << block->GetName();
        EXPECT_EQ(PairsOf(*block).count("Man Utd#Man United"), 1u) << block->GetName();
        EXPECT_EQ(PairsOf(*block).count("Manchester United#Man United"), 1u) << block->GetName();
    }
    // Sorting also puts the ignored sections into alphabetical order.
    EXPECT_EQ(sorted.arrIgnoredSections,
              (std::vector<std::string>{"Outright winner", "Player specials", "Top goalscorer"}));
}
