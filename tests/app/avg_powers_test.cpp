// "Avg Powers": the previous season's averages and the marked teams listed,
// and the open competition's start powers set from them.

#include "maintenance/avg_powers_dlg.h"
#include "maintenance_window_fixture.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "support/dialog_controls.h"
#include "support/test_support.h"
#include "ui/color_list_ctrl.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPushButton>

#include <filesystem>
#include <functional>

namespace {

// Each spec gives a name, a shown name, home and away match counts, and the overall, home and away
// power sums. The list's averages are the overall sum divided by all matches, and the home and
// away sums divided by their own counts.
struct CTeamSpec
{
    const char* name;
    const char* shownName;
    int homeMatches, awayMatches, overallSum, homeSum, awaySum;
};

CTeamArray MakeTeams(std::initializer_list<CTeamSpec> specs)
{
    CTeamArray teams;
    for (const CTeamSpec& spec : specs) {
        CTeamData team;
        // The id is the team's position in the array.
        team.SetNameAndId(static_cast<int>(teams.size()), spec.name);
        team.SetDisplayName(spec.shownName);
        team.SetHomeMatchCount(spec.homeMatches);
        team.SetAwayMatchCount(spec.awayMatches);
        team.SetOverallPowerSum(spec.overallSum);
        team.SetHomePowerSum(spec.homeSum);
        team.SetAwayPowerSum(spec.awaySum);
        teams.push_back(team);
    }
    return teams;
}

void WriteSeason(const std::string& path, const std::string& shownName, CTeamArray teams,
                 const CStringArray& previousSeasons = {})
{
    // The season is written with kind 1, marked for use in calculations, with the given earlier
    // seasons and no matches.
    CCompetitionHeader header;
    header.strDisplayName = shownName;
    header.nKind = 1;
    header.bUseForCalculations = 1;
    header.arrPreviousSeasonFiles = previousSeasons;
    CMatchArray matches;
    ASSERT_TRUE(WriteCompetitionFile(path, header, teams, matches));
}

// Sorted by shown name the previous season runs Aardvarks (named "Gone"),
// Athletic, Idle, Rovers; by name Gone would come between Athletic and Idle.
CTeamArray PreviousTeams()
{
    return MakeTeams({
        {"Rovers", "Rovers", 2, 2, 4548, 2360, 1822}, // averages 1137, 1180, 911
        {"Idle", "Idle", 0, 0, 0, 0, 0},
        {"Athletic", "Athletic", 1, 1, 2100, 1050, 1000},
        {"Gone", "Aardvarks", 1, 1, 2400, 1200, 1200},
    });
}

// The open competition as loaded after that season: its teams' previous-season
// values as the load leaves them.
CTeamArray OpenTeams()
{
    // "rovers" differs from the previous season's "Rovers" only in case.
    CTeamArray teams = MakeTeams({{"rovers", "rovers", 0, 0, 0, 0, 0},
                                  {"Idle", "Idle", 0, 0, 0, 0, 0},
                                  {"Athletic", "Athletic", 0, 0, 0, 0, 0},
                                  {"Newcomers", "Newcomers", 0, 0, 0, 0, 0},
                                  {"Fallen", "Fallen", 0, 0, 0, 0, 0},
                                  {"Mystery", "Mystery", 0, 0, 0, 0, 0}});
    // The last three teams get the three marks. The expected rows show them as "lower" under HM
    // Avg for Newcomers, "HIGHER" under ASF Avg for Fallen and "Unknown" under AM Avg for Mystery.
    const int previous[] = {1137, 0, 1050, kCameFromLowerCompetition, kCameFromHigherCompetition, kNoLeagueChange};
    for (size_t i = 0; i < teams.size(); ++i) {
        teams[i].SetPrevOverallPower(previous[i]);
        teams[i].SetPrevHomePower(previous[i]);
        teams[i].SetPrevAwayPower(previous[i]);
    }
    return teams;
}

using CRows = std::vector<std::vector<std::string>>;

// Every cell of the list is read as text, row by row.
CRows Rows(CAvgPowersDlg& dialog)
{
    const CColorListCtrl& list = Child<CColorListCtrl>(dialog, "list");
    CRows rows;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        rows.emplace_back();
        for (int column = 0; column < list.GetHeaderColumnCount(); ++column)
            rows.back().push_back(list.GetItemText(row, column).toStdString());
    }
    return rows;
}

struct CStartPowers
{
    int overall, home, away;
    friend bool operator==(const CStartPowers&, const CStartPowers&) = default;
};

// With current set, the current powers are read instead of the start powers.
std::vector<CStartPowers> StartPowers(const CTeamArray& teams, bool current = false)
{
    std::vector<CStartPowers> powers;
    for (const CTeamData& team : teams) {
        powers.push_back(current ? CStartPowers {team.GetOverallPower(), team.GetHomePower(), team.GetAwayPower()}
                                 : CStartPowers {team.GetStartOverallPower(), team.GetStartHomePower(),
                                                 team.GetStartAwayPower()});
    }
    return powers;
}

// This lets gtest print a failing value as overall/home/away.
void PrintTo(const CStartPowers& p, std::ostream* out)
{
    *out << p.overall << "/" << p.home << "/" << p.away;
}

class AvgPowersDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // The cipher is set up before any season file is written and released in TearDown.
        ASSERT_TRUE(InitFieldCipher(error, 777u)) << error;
        m_savedDataDir = g_strDataDir;
        // The season files go in the temporary folder, and the previous data directory is restored
        // in TearDown.
        g_strDataDir = m_data.Path();
        Arrange();
    }
    // The open competition after its previous season "Prev.qr", which names
    // "Older.qr" before it.
    void Arrange()
    {
        g_arrTeams = OpenTeams();
        g_arrMatches.assign(2, CMatchData());
        g_arrMatches[1].SetDate(20240901);
        WriteSeason(m_data.File("Prev.qr"), "Prev", PreviousTeams(), {"Older.qr"});
        WriteSeason(m_data.File("Older.qr"), "Older", MakeTeams({{"Idle", "Idle", 1, 1, 3000, 1500, 1500}}));
        // Older holds Idle with sums that average 1500, yet Idle's expected row shows 0, so only
        // the nearest season, Prev, is read.
        g_arrHistorySeasons.resize(2);
        g_arrHistorySeasons[0].Set(1, m_data.File("Prev.qr"), "Prev", {}, {});
        g_arrHistorySeasons[1].Set(2, m_data.File("Older.qr"), "Older", {}, {});
    }
    void TearDown() override
    {
        ReleaseFieldCipher();
        g_strDataDir = m_savedDataDir;
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_arrHistorySeasons.clear();
    }

    CTempFolder m_data;
    CRecordingMessages m_messages;
    std::string m_savedDataDir;
};

// The marked teams come first, in reverse order of the open teams. The previous season's teams
// follow in reverse order of shown name, Rovers, Idle, Athletic, Aardvarks, each listed by its
// name, so Aardvarks shows as "Gone". Rovers' averages are 4548/4 = 1137, 2360/2 = 1180 and 1822/2
// = 911.
const CRows kExpectedRows = {
    {"Mystery", "", "", "Unknown"},
    {"Fallen", "HIGHER", "", ""},
    {"Newcomers", "", "lower", ""},
    {"Rovers", "1137", "1180", "911"},
    {"Idle", "0", "0", "0"},
    {"Athletic", "1050", "1050", "1000"},
    {"Gone", "1200", "1200", "1200"},
};

} // namespace

TEST_F(AvgPowersDlgTest, ListsTheMarkedTeamsAboveThePreviousSeasonInReverseOrder)
{
    // Copies are taken so the test can check that the dialog leaves the seasons and matches as
    // they were.
    const std::vector<CSeasonData> seasons = g_arrHistorySeasons;
    const CMatchArray matches = g_arrMatches;
    CAvgPowersDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Avg Powers");
    const CColorListCtrl& list = Child<CColorListCtrl>(dialog, "list");
    ASSERT_EQ(list.GetHeaderColumnCount(), 4);
    const char* captions[] = {"Team", "ASF Avg", "HM Avg", "AM Avg"};
    const int formats[] = {kFormatLeft, kFormatRight, kFormatRight, kFormatRight};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(list.GetModel().GetHeaderText(column), captions[column]);
        EXPECT_EQ(list.GetModel().GetColumnFormat(column), formats[column]) << captions[column];
    }
    EXPECT_EQ(Rows(dialog), kExpectedRows);

    // A second fill must give the same rows, not append to the first ones.
    dialog.FillList();
    EXPECT_EQ(Rows(dialog), kExpectedRows) << "a second fill starts afresh";
    EXPECT_EQ(g_arrHistorySeasons, seasons) << "the read leaves the open competition's seasons";
    EXPECT_EQ(g_arrMatches, matches);
    EXPECT_TRUE(m_messages.messages.empty());
}

TEST_F(AvgPowersDlgTest, EveryCellIsShownWhole)
{
    // The marks "HIGHER" and "Unknown" are wider than the averages' columns.
    CAvgPowersDlg dialog;
    const CColorListCtrl& list = Child<CColorListCtrl>(dialog, "list");
    // The widths are measured in bold, the widest way a cell is drawn.
    QFont bold = list.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int wanted = 0;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        for (int column = 0; column < 4; ++column) {
            const QString text = list.GetItemText(row, column);
            EXPECT_GE(list.columnWidth(column), metrics.horizontalAdvance(text)) << text.toStdString();
        }
    }
    for (int column = 0; column < 4; ++column)
        wanted += list.columnWidth(column);
    // The list's minimum width has to cover the sum of all column widths.
    EXPECT_GE(list.minimumWidth(), wanted) << "the dialog shows every column without scrolling";
}

TEST_F(AvgPowersDlgTest, UpdateSetsTheStartPowersOfExactNamesakesOnly)
{
    // The bytes are kept so the test can show that Update writes nothing to the previous season.
    const std::string previousBytes = ReadWholeFile(m_data.File("Prev.qr"));
    CAvgPowersDlg dialog;
    // Athletic takes its averages of 1050, 1050 and 1000. The marked teams, and "rovers" with no
    // exact namesake, stay at 1000.
    const std::vector<CStartPowers> expected = {
        {1000, 1000, 1000}, // "rovers" differs from "Rovers" in case
        {800, 850, 850},    // no match in the previous season
        {1050, 1050, 1000},
        {1000, 1000, 1000},
        {1000, 1000, 1000},
        {1000, 1000, 1000},
    };
    // Pressing twice gives the same powers, so Update sets the values rather than adding to them.
    for (int press = 0; press < 2; ++press) {
        Child<QPushButton>(dialog, "update").click();
        EXPECT_EQ(StartPowers(g_arrTeams), expected) << "press " << press;
        EXPECT_EQ(StartPowers(g_arrTeams, true), expected) << "the current powers follow";
    }
    // The list still shows what it was filled with when the dialog opened.
    EXPECT_EQ(Rows(dialog), kExpectedRows) << "the list is not refreshed";
    EXPECT_EQ(ReadWholeFile(m_data.File("Prev.qr")), previousBytes);
}

TEST_F(AvgPowersDlgTest, WithoutAReadablePreviousSeasonTheListIsEmptyAndUpdateDoesNothing)
{
    const std::string whole = ReadWholeFile(m_data.File("Prev.qr"));
    const struct
    {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"no earlier season", [] { g_arrHistorySeasons.clear(); }},
        {"its file is gone", [&] { std::filesystem::remove(m_data.File("Prev.qr")); }},
        // Cut inside the team records: the teams read before the cut are not used.
        {"its file is cut short", [&] { WriteWholeFile(m_data.File("Prev.qr"), whole.substr(0, whole.size() * 2 / 3)); }},
    };
    for (const auto& c : cases) {
        // Arrange runs for each case because the one before it may have cleared the seasons or
        // removed or cut the file; it writes Prev.qr again.
        Arrange();
        c.arrange();
        CAvgPowersDlg dialog;
        EXPECT_TRUE(Rows(dialog).empty()) << c.what;
        Child<QPushButton>(dialog, "update").click();
        // In every case all six teams keep 1000 for each power, and no message is shown.
        EXPECT_EQ(StartPowers(g_arrTeams), std::vector<CStartPowers>(6, {1000, 1000, 1000})) << c.what;
        EXPECT_TRUE(m_messages.messages.empty()) << c.what;
    }
}

namespace {

// A league whose season 2024 follows its season 2023.
class AvgPowersButtonTest : public MaintenanceWindowFixture
{
protected:
    void WriteData() override
    {
        WriteSeason("Club 2023.qr", "Club League 2023",
                    MakeTeams({{"Ash", "Ash", 1, 1, 2200, 1180, 1010}, {"Birch", "Birch", 0, 0, 0, 0, 0}}));
        WriteSeason("Club 2024.qr", "Club League 2024",
                    MakeTeams({{"Ash", "Ash", 0, 0, 0, 0, 0}, {"Cedar", "Cedar", 0, 0, 0, 0, 0}}),
                    {"Club 2023.qr"});
        // The competition's only part is the 2024 season, whose file names the 2023 season before
        // it.
        CActualCompetition club("Club League");
        club.AddPart("CLB", "Club 2024.qr", 1);
        g_arrActualCompetitions = {club};
    }
};

} // namespace

TEST_F(AvgPowersButtonTest, TheButtonListsThePreviousSeasonAndUpdateChangesOnlyMemory)
{
    m_pWindow->OpenCompetition("Club 2024.qr", "Club League", -1);
    ASSERT_EQ(g_arrTeams.size(), 2u);
    const std::string stored = Bytes("Club 2024.qr");
    CRows rows;
    // The callback reads the rows while the dialog runs modally, then presses Update and OK.
    WhenModalRuns<CAvgPowersDlg>([&rows](CAvgPowersDlg& dialog) {
        rows = Rows(dialog);
        Child<QPushButton>(dialog, "update").click();
        Child<QPushButton>(dialog, "ok").click();
    });
    Click(MaintenanceCommand::AvgPowers);
    // Cedar is new, so it is marked "Unknown". Birch is only in 2023 and shows zeros. Ash averages
    // 2200/2 = 1100, 1180 and 1010.
    const CRows expected = {{"Cedar", "", "", "Unknown"}, {"Birch", "0", "0", "0"}, {"Ash", "1100", "1180", "1010"}};
    EXPECT_EQ(rows, expected);
    // After Update, Ash's start powers are 1100, 1200 and 1000, and Cedar keeps 1000 for each.
    EXPECT_EQ(StartPowers(g_arrTeams), (std::vector<CStartPowers> {{1100, 1200, 1000}, {1000, 1000, 1000}}));
    // The file on disk keeps its bytes: the new start powers exist only in memory.
    EXPECT_EQ(Bytes("Club 2024.qr"), stored) << "the new start powers are not stored";
    EXPECT_TRUE(Texts().empty());
}
