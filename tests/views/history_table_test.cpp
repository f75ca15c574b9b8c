/*
 * Checks the history table's builders without a window: BuildHistoryTableRows turns a layout and a
 * year count into columns and rows from g_arrHistoryTeams. Sibling functions give the CSV header
 * lines, whether a saved sort pair applies, the default year count, the layout and whether
 * overtime is present. SetUp builds a last season holding a team with overtime results only and an
 * older season holding a team found nowhere else. Helpers split a row into blocks, checking each
 * separator is empty, and find rows by team. The last test writes competition files through the
 * field cipher into a temporary folder for the overtime search.
 */
#include "history_fixtures.h"
#include "model/competition_list.h"
#include "platform/byte_stream.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "support/test_support.h"
#include "views/history_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Block = std::vector<std::string>;

// Blocks of a team with no match in them: four or six empty cells.
const Block kEmpty4(4), kEmpty6(6);

class HistoryTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultConfiguration();
        // A plain league with no previous season files, so nothing marks overtime as present.
        g_nCompetitionKind = kKindLeague;
        g_arrPreviousSeasonFiles.clear();
        // The last season, then an older one. Counts: regular wins, overtime
        // wins, draws, overtime defeats, regular defeats.
        MakeHistorySeasons({
            {
                {"Alpha", {1, 0, 1, 0, 1}, {0, 1, 0, 0, 1}},
                {"Beta", {1, 1, 0, 1, 0}, {0, 1, 0, 0, 1}},
                {"Epsilon", {0, 1, 0, 1, 0}, {0, 0, 0, 0, 0}}, // overtime results only
                {"Gamma", {2, 0, 0, 0, 0}, {0, 0, 1, 0, 0}},
            },
            {
                {"Alpha", {2, 0, 0, 0, 0}, {0, 0, 1, 0, 0}},
                {"Delta", {0, 0, 1, 0, 0}, {1, 0, 0, 0, 0}}, // older season only
            },
        });
    }
    void TearDown() override
    {
        g_arrHistoryTeams.clear();
        g_arrPreviousSeasonFiles.clear();
        g_nCompetitionKind = 0;
    }

    // The blocks of a row (the cells between separators), each separator
    // checked to be empty.
    static std::vector<Block> BlocksOf(const CViewRow& row, const CHistoryLayout& layout)
    {
        // Six counts per block with overtime columns, four without; cell 0, the team, is skipped.
        const size_t blockSize = layout.overtimeColumns ? 6 : 4;
        std::vector<Block> blocks(1);
        for (size_t i = 1; i < row.cells.size(); ++i) {
            const CViewCell& cell = row.cells[i];
            // A full block means the next cell is a separator, which must be empty and starts a
            // new block; a league layout A row of 20 cells yields four blocks with separators at
            // 5, 10 and 15, and the last block has none after it.
            if (blocks.back().size() == blockSize) {
                EXPECT_EQ(cell.text, "") << "separator " << i;
                blocks.emplace_back();
                continue;
            }
            blocks.back().push_back(cell.text);
        }
        return blocks;
    }
    // Matches on the row's team name and gives nullptr when the team has no row.
    static const CViewRow* RowOf(const CViewTable& table, const std::string& team)
    {
        for (const CViewRow& row : table.rows) {
            if (row.teamName == team)
                return &row;
        }
        return nullptr;
    }
    // The text of cell 0 of each row in table order, for checking the row order.
    static std::vector<std::string> Names(const CViewTable& table)
    {
        std::vector<std::string> names;
        for (const CViewRow& row : table.rows)
            names.push_back(row.cells.at(0).text);
        return names;
    }
};

// The four layouts: league or cup, each with or without the overtime columns.
constexpr CHistoryLayout kLeagueA {HistoryKind::League, false};
constexpr CHistoryLayout kLeagueB {HistoryKind::League, true};
constexpr CHistoryLayout kCupA {HistoryKind::Cup, false};
constexpr CHistoryLayout kCupB {HistoryKind::Cup, true};

} // namespace

TEST_F(HistoryTableTest, BlocksCountAndPercentByLayoutAndWindow)
{
    // Points 3 for a win, 2 for an overtime win, 1 for a draw and for an
    // overtime defeat; "%" = points x 100 / (M x 3), truncated.
    const struct
    {
        CHistoryLayout layout;
        int years;
        const char* team;
        std::vector<Block> blocks;
    } cases[] = {
        // Layout A: overtime results count nowhere, not in M either.
        // Alpha home 1-1-1: 400 / 9 = 44; away one defeat (its overtime win dropped).
        // N = 1: the summed blocks repeat the last season's.
        {kLeagueA, 1, "Alpha", {{"1", "1", "1", "44"}, {"0", "0", "1", "0"}, {"1", "1", "1", "44"}, {"0", "0", "1", "0"}}},
        {kLeagueA, 1, "Beta", {{"1", "0", "0", "100"}, {"0", "0", "1", "0"}, {"1", "0", "0", "100"}, {"0", "0", "1", "0"}}},
        // Overtime results only: hidden, the blocks are empty.
        {kLeagueA, 1, "Epsilon", {kEmpty4, kEmpty4, kEmpty4, kEmpty4}},
        // Layout B: Alpha away W0 Wo1 L1: 200 / 6 = 33; Beta home W1 Wo1 Lo1: 600 / 9 = 66.
        {kLeagueB, 1, "Alpha",
         {{"1", "0", "1", "0", "1", "44"}, {"0", "1", "0", "0", "1", "33"}, {"1", "0", "1", "0", "1", "44"},
          {"0", "1", "0", "0", "1", "33"}}},
        {kLeagueB, 1, "Beta",
         {{"1", "1", "0", "1", "0", "66"}, {"0", "1", "0", "0", "1", "33"}, {"1", "1", "0", "1", "0", "66"},
          {"0", "1", "0", "0", "1", "33"}}},
        {kLeagueB, 1, "Epsilon", {{"0", "1", "0", "1", "0", "50"}, kEmpty6, {"0", "1", "0", "1", "0", "50"}, kEmpty6}},
        // Two years: Alpha home 3-1-1 = 1000 / 15 = 66, away 0-1-1 = 100 / 6 = 16.
        {kLeagueA, 2, "Alpha", {{"1", "1", "1", "44"}, {"0", "0", "1", "0"}, {"3", "1", "1", "66"}, {"0", "1", "1", "16"}}},
        // A team of the older season only: empty last-season blocks.
        {kLeagueA, 2, "Delta", {kEmpty4, kEmpty4, {"0", "1", "0", "33"}, {"1", "0", "0", "100"}}},
        {kLeagueB, 2, "Delta", {kEmpty6, kEmpty6, {"0", "0", "1", "0", "0", "33"}, {"1", "0", "0", "0", "0", "100"}}},
        // The cup window sums home and away: Gamma 2 home wins and an away draw: 700 / 9 = 77.
        {kCupA, 1, "Gamma", {{"2", "1", "0", "77"}, {"2", "1", "0", "77"}}},
        // Beta W1 Wo2 Lo1 L1: layout A 1-0-1 = 300 / 6 = 50; layout B (3 + 4 + 1) x 100 / 15 = 53.
        {kCupA, 1, "Beta", {{"1", "0", "1", "50"}, {"1", "0", "1", "50"}}},
        {kCupB, 1, "Beta", {{"1", "2", "0", "1", "1", "53"}, {"1", "2", "0", "1", "1", "53"}}},
        {kCupA, 1, "Epsilon", {kEmpty4, kEmpty4}},
        {kCupB, 1, "Epsilon", {{"0", "1", "0", "1", "0", "50"}, {"0", "1", "0", "1", "0", "50"}}},
        // Alpha over two years: W3 Wo1 D2 L2: 1300 / 24 = 54.
        {kCupB, 2, "Alpha", {{"1", "1", "1", "0", "2", "40"}, {"3", "1", "2", "0", "2", "54"}}},
        {kCupA, 2, "Delta", {kEmpty4, {"1", "1", "0", "66"}}},
    };
    for (const auto& c : cases) {
        // Each case builds a table from the same two seasons.
        const CViewTable table = BuildHistoryTableRows(c.layout, c.years);
        const CViewRow* row = RowOf(table, c.team);
        ASSERT_NE(row, nullptr) << c.team;
        // Every row holds a cell per column, empty ones included.
        EXPECT_EQ(row->cells.size(), table.columns.size()) << c.team;
        EXPECT_EQ(BlocksOf(*row, c.layout), c.blocks) << c.team << " over " << c.years << (c.layout.overtimeColumns ? " B" : " A")
                                            << (c.layout.kind == HistoryKind::Cup ? " cup" : " league");
    }
    // One year leaves the older season's team out; rows stay in name order.
    EXPECT_EQ(Names(BuildHistoryTableRows(kLeagueA, 1)), (std::vector<std::string> {"Alpha", "Beta", "Epsilon", "Gamma"}));
    // Two years add Delta, placed by name between Beta and Epsilon.
    EXPECT_EQ(Names(BuildHistoryTableRows(kLeagueA, 2)),
              (std::vector<std::string> {"Alpha", "Beta", "Delta", "Epsilon", "Gamma"}));
}

TEST_F(HistoryTableTest, NoPointsForAWinLeaveThePercentEmpty)
{
    // A damaged header: the counts stay, no share is taken of nothing.
    for (const int points : {0, -3}) {
        // A zero or negative win value leaves the percentage blank while the counts still show.
        g_nPointsWin = points;
        const CViewTable table = BuildHistoryTableRows(kLeagueA, 1);
        EXPECT_EQ(BlocksOf(*RowOf(table, "Alpha"), kLeagueA)[0], (Block {"1", "1", "1", ""})) << points;
    }
}

TEST_F(HistoryTableTest, ColumnsAndColoursOfEachLayout)
{
    // Widths: league A is 120 + 16 x 40 + 3 x 13 = 799; league B blocks of 28, 29, 28, 28, 28 and
    // 29 = 170 give 120 + 4 x 170 + 3 x 3 = 809; the cup's two blocks give 453 and 463.
    const struct
    {
        CHistoryLayout layout;
        std::vector<std::string> headers;
        std::vector<int> widths;
        std::vector<const ColorRef*> colors;
    } cases[] = {
        {kLeagueA,
         {"Team", "W", "D", "L", "%", "", "W", "D", "L", "%", "", "W", "D", "L", "%", "", "W", "D", "L", "%"},
         {120, 40, 40, 40, 40, 13, 40, 40, 40, 40, 13, 40, 40, 40, 40, 13, 40, 40, 40, 40},
         {nullptr, &g_clrPrevSeasonHomeMatches, &g_clrPrevSeasonAwayMatches, &g_clrAllHistoryHomeMatches,
          &g_clrAllHistoryAwayMatches}},
        {kLeagueB,
         {"Team", "W", "wot", "D", "Lot", "L", "%", "", "W", "wot", "D", "Lot", "L", "%",
          "",     "W", "wot", "D", "Lot", "L", "%", "", "W", "wot", "D", "Lot", "L", "%"},
         {120, 28, 29, 28, 28, 28, 29, 3, 28, 29, 28, 28, 28, 29, 3, 28, 29, 28, 28, 28, 29, 3, 28, 29, 28, 28, 28, 29},
         {nullptr, &g_clrPrevSeasonHomeMatches, &g_clrPrevSeasonAwayMatches, &g_clrAllHistoryHomeMatches,
          &g_clrAllHistoryAwayMatches}},
        {kCupA,
         {"Team", "W", "D", "L", "%", "", "W", "D", "L", "%"},
         {120, 40, 40, 40, 40, 13, 40, 40, 40, 40},
         {nullptr, &g_clrPrevSeasonHomeMatches, &g_clrAllHistoryHomeMatches}},
        {kCupB,
         {"Team", "W", "wot", "D", "Lot", "L", "%", "", "W", "wot", "D", "Lot", "L", "%"},
         {120, 28, 29, 28, 28, 28, 29, 3, 28, 29, 28, 28, 28, 29},
         {nullptr, &g_clrPrevSeasonHomeMatches, &g_clrAllHistoryHomeMatches}},
    };
    for (const auto& c : cases) {
        const CViewTable table = BuildHistoryTableRows(c.layout, 1);
        std::vector<std::string> headers;
        std::vector<int> widths;
        for (const CViewColumn& column : table.columns) {
            headers.push_back(column.header);
            widths.push_back(column.width);
        }
        EXPECT_EQ(headers, c.headers);
        EXPECT_EQ(widths, c.widths);
        // The team and the separators have the default background; each block
        // its colour, whether its cells are empty or not (no cell overrides it).
        size_t block = 0;
        // The counter steps at the team column and at each separator, so the first block reads
        // colours[1] and entry 0 is never read.
        for (size_t i = 0; i < table.columns.size(); ++i) {
            // A separator is any column after the first with an empty header.
            const bool separator = i > 0 && table.columns[i].header.empty();
            if (separator || i == 0) {
                EXPECT_EQ(table.columns[i].pBackground, nullptr) << i;
                ++block;
            } else {
                EXPECT_EQ(table.columns[i].pBackground, c.colors.at(block)) << i;
            }
            // Team names align left; every count and percentage aligns right.
            EXPECT_EQ(table.columns[i].align, i == 0 ? ViewAlign::Left : ViewAlign::Right) << i;
        }
        // Background is a column property, and no cell sets one.
        for (const CViewRow& row : table.rows) {
            for (const CViewCell& cell : row.cells)
                EXPECT_EQ(cell.pBackground, nullptr);
        }
    }
}

TEST_F(HistoryTableTest, CsvHeaderLinesOfEachLayout)
{
    // Each sub-heading sits in the field where its block begins: in league layout A, "Last season"
    // is field 1 and nine empty fields put "All previous seasons" in field 11, the first column of
    // the third block.
    EXPECT_EQ(GetHistoryCsvHeaderLines(kLeagueA, 3),
              (std::vector<std::string> {
                  "Reported years : 3", ";Last season;;;;;;;;;;All previous seasons",
                  ";Home matches;;;;;Away matches;;;;;Home matches;;;;;Away matches",
                  "Team;Wins;Draws;Defeats;%;;Wins;Draws;Defeats;%;;Wins;Draws;Defeats;%;;Wins;Draws;Defeats;%;"}));
    EXPECT_EQ(GetHistoryCsvHeaderLines(kLeagueB, 2),
              (std::vector<std::string> {
                  "Reported years : 2", ";Last season;;;;;;;;;;;;;;All previous seasons",
                  ";Home matches;;;;;;;Away matches;;;;;;;Home matches;;;;;;;Away matches",
                  "Team;Wins;Wins OT;Draws;Defeats OT;Defeats;%;;Wins;Wins OT;Draws;Defeats OT;Defeats;%;;Wins;Wins "
                  "OT;Draws;Defeats OT;Defeats;%;;Wins;Wins OT;Draws;Defeats OT;Defeats;%;"}));
    // The cup has no home and away line, as each of its blocks sums both.
    EXPECT_EQ(GetHistoryCsvHeaderLines(kCupA, 1),
              (std::vector<std::string> {"Reported years : 1",
                                         ";Last season/competition;;;;;;;All previous seasons/competitions",
                                         "Team;Wins;Draws;Defeats;%;;Wins;Draws;Defeats;%;"}));
    EXPECT_EQ(GetHistoryCsvHeaderLines(kCupB, 1),
              (std::vector<std::string> {
                  "Reported years : 1", ";Last season/competition;;;;;;;;;All previous seasons/competitions",
                  "Team;Wins;Wins OT;Draws;Defeats OT;Defeats;%;;Wins;Wins OT;Draws;Defeats OT;Defeats;%;"}));
}

TEST_F(HistoryTableTest, ASavedSortColumnAppliesOnlyWhereTheLayoutHasIt)
{
    // The pair is shared by both windows: column 25 exists only in the league's
    // layout B, 13 in the cup's layout B and in both league layouts.
    const struct
    {
        CHistoryLayout layout;
        int order, column;
        bool applies;
    } cases[] = {
        {kLeagueA, 1, 25, false}, {kLeagueB, 1, 25, true}, {kLeagueA, 1, 19, true}, {kCupA, 0, 13, false},
        {kCupB, 0, 13, true},     {kCupB, 0, 14, false},   {kCupB, -1, 3, false},  {kLeagueB, 1, -1, false},
    };
    for (const auto& c : cases) {
        const CViewTable table = BuildHistoryTableRows(c.layout, 1);
        EXPECT_EQ(IsSavedSortApplicable(table, c.order, c.column), c.applies) << c.column;
    }
}

TEST_F(HistoryTableTest, YearsListHeightAndLayoutChoice)
{
    // The default is the number of earlier seasons capped at 3, and none gives 0.
    EXPECT_EQ(GetDefaultHistoryYears(0), 0);
    EXPECT_EQ(GetDefaultHistoryYears(2), 2);
    EXPECT_EQ(GetDefaultHistoryYears(3), 3);
    EXPECT_EQ(GetDefaultHistoryYears(9), 3);

    // With extra-time shown, the layout follows whether overtime is present; with it hidden, there
    // are no overtime columns even when overtime is present.
    g_bHideExtraTimeResults = 0;
    EXPECT_TRUE(ChooseHistoryLayout(HistoryKind::Cup, true).overtimeColumns);
    EXPECT_FALSE(ChooseHistoryLayout(HistoryKind::Cup, false).overtimeColumns);
    g_bHideExtraTimeResults = 1;
    EXPECT_FALSE(ChooseHistoryLayout(HistoryKind::League, true).overtimeColumns);
}

TEST_F(HistoryTableTest, OvertimeIsFoundInThePreviousSeasonsHeaderOfTheWindowsKind)
{
    std::string error;
    // The cipher must be set up before competition files are written or read.
    ASSERT_TRUE(InitFieldCipher(error, 771u)) << error;
    CTempFolder folder;
    g_strDataDir = folder.Path();
    // Three readable files of different kinds with no teams or matches, since only the header's
    // kind matters here.
    for (const auto& [file, kind] : {std::pair<const char*, int> {"League OT.qr", kKindLeagueOvertime},
                                     {"Cup OT.qr", kKindCupOvertime},
                                     {"Plain.qr", kKindLeague}}) {
        CCompetitionHeader header;
        header.strDisplayName = file;
        header.nKind = kind;
        CTeamArray teams;
        CMatchArray matches;
        ASSERT_TRUE(WriteCompetitionFile(file, header, teams, matches));
    }
    // A file whose content is not a header, for the unreadable case.
    WriteWholeFile(folder.File("Damaged.qr"), "no header");

    const struct
    {
        int openKind;
        std::vector<std::string> previous;
        HistoryKind window;
        bool overtime;
    } cases[] = {
        {kKindLeague, {}, HistoryKind::League, false},
        {kKindLeague, {"Plain.qr"}, HistoryKind::League, false},
        // Unreadable and missing files are passed over; the search goes on.
        {kKindLeague, {"Damaged.qr", "Missing.qr", "League OT.qr"}, HistoryKind::League, true},
        {kKindLeague, {"Cup OT.qr"}, HistoryKind::League, false},
        {kKindCup, {"Cup OT.qr"}, HistoryKind::Cup, true},
        {kKindCup, {"League OT.qr"}, HistoryKind::Cup, false},
        // The open competition's own kind is enough.
        {kKindLeagueOvertime, {}, HistoryKind::League, true},
        {kKindCupOvertime, {"Plain.qr"}, HistoryKind::Cup, true},
    };
    // The window's kind decides which previous kinds count: a cup file's overtime does not count
    // for the league window, nor a league file's for the cup one.
    for (const auto& c : cases) {
        g_nCompetitionKind = c.openKind;
        g_arrPreviousSeasonFiles = c.previous;
        EXPECT_EQ(HasHistoryOvertime(c.window), c.overtime)
            << c.openKind << " " << (c.previous.empty() ? "" : c.previous.back());
    }
    g_strDataDir.clear();
    ReleaseFieldCipher();
}
