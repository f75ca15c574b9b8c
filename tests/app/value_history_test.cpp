// "Prev.season": the value history dialog and the main window's store and
// reload around it, over a hand-made data directory.

#include "maintenance/value_history_dlg.h"
#include "maintenance_window_fixture.h"
#include "model/globals.h"
#include "storage/competition_file.h"
#include "support/dialog_controls.h"
#include "support/help_page_text.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRect>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// One team of a hand-made season; homeSum 0 writes it with no matches at all.
struct TeamSpec
{
    std::string name;
    int mark = kNoLeagueChange;
    // Two home and two away matches with these power sums (averages: half).
    int homeSum = 0;
    int awaySum = 0;
};

// Writes a season file with teams and no matches; the header lists earlier files by name, and that
// list forms the chain of seasons.
void WriteSeason(const std::string& fileName, const std::string& shownName, const CStringArray& previous,
                 const std::vector<TeamSpec>& specs)
{
    CCompetitionHeader header;
    header.strDisplayName = shownName;
    header.nKind = 1;
    header.bUseForCalculations = 1;
    header.arrPreviousSeasonFiles = previous;
    CTeamArray teams;
    for (const TeamSpec& spec : specs) {
        CTeamData team;
        // Ids follow the order of the specs.
        team.SetNameAndId(static_cast<int>(teams.size()), spec.name);
        team.SetDisplayName(spec.name);
        team.SetLeagueChangeMark(spec.mark);
        // Two matches each way: ASH's sums of 2400 and 1600 average 1200 home and 800 away, and
        // 4000 over four matches gives 1000 overall.
        if (spec.homeSum > 0) {
            team.SetHomeMatchCount(2);
            team.SetAwayMatchCount(2);
            team.SetHomePowerSum(spec.homeSum);
            team.SetAwayPowerSum(spec.awaySum);
            team.SetOverallPowerSum(spec.homeSum + spec.awaySum);
        }
        teams.push_back(team);
    }
    CMatchArray matches;
    ASSERT_TRUE(WriteCompetitionFile(fileName, header, teams, matches));
}

std::vector<std::string> Rows(const QListWidget& list)
{
    std::vector<std::string> rows;
    for (int row = 0; row < list.count(); ++row)
        rows.push_back(list.item(row)->text().toStdString());
    return rows;
}

// Selects the row of exactly that text (case counts).
void Select(QListWidget& list, const std::string& text)
{
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->text().toStdString() == text) {
            list.setCurrentRow(row);
            return;
        }
    }
    // ADD_FAILURE marks the test failed but lets it run on, with no row selected.
    ADD_FAILURE() << "no row " << text;
}

struct Powers
{
    int overall, home, away, mark;
    // Defaulted comparison: all four fields in order.
    friend bool operator==(const Powers&, const Powers&) = default;
};

Powers PowersOf(const CTeamData& team)
{
    return {team.GetPrevOverallPower(), team.GetPrevHomePower(), team.GetPrevAwayPower(), team.GetLeagueChangeMark()};
}

// Lets gtest print a failing Powers as overall/home/away and mark.
std::ostream& operator<<(std::ostream& out, const Powers& p)
{
    return out << p.overall << "/" << p.home << "/" << p.away << " mark " << p.mark;
}

// Exact, case-sensitive match; the throw fails the test, which gtest reports as an uncaught
// exception.
const CTeamData& TeamNamed(const CTeamArray& teams, const std::string& name)
{
    for (const CTeamData& team : teams)
        if (team.GetName() == name)
            return team;
    throw std::runtime_error("no team " + name);
}

class ValueHistoryTest : public MaintenanceWindowFixture
{
protected:
    void WriteData() override
    {
        // "Now" names "Old" as its previous season, which names "Oldest".
        // "ASH" is Ash's namesake in another case; Elm and Fir have none.
        WriteSeason("Now 2025.qr", "Now League", {"Old 2024.qr"},
                    {{"Ash"}, {"Birch"}, {"Cedar"}, {"Dune", -2}, {"Rovers"}, {"ROVERS"}});
        WriteSeason("Old 2024.qr", "Old League", {"Oldest 2023.qr"},
                    {{"ASH", kNoLeagueChange, 2400, 1600}, {"Birch"}, {"Elm", kNoLeagueChange, 2200, 1800}, {"Fir"}});
        WriteSeason("Oldest 2023.qr", "Oldest League", {}, {{"Gorse"}});
        // Other shares Dune with Now, so a pick of it matches Dune.
        WriteSeason("Other 2024.qr", "Other League", {}, {{"Dune"}, {"Holly"}});
        // Not a readable archive: the test expects "Archive problem" for it.
        WriteWholeFile(m_data.File("Broken.qr"), std::string(40, 'x'));
        // A directory named like a season file: the test expects "File problem" for it.
        std::filesystem::create_directory(m_data.File("Folder.qr"));
        CActualCompetition now("Now League");
        now.AddPart("NOW", "Now 2025.qr", 1);
        g_arrActualCompetitions = {now};
    }

    void Open() { m_pWindow->OpenCompetition("Now 2025.qr", "Now League", -1); }

    // The scripted answer makes the open prompt return that file; clearing it leaves any later
    // prompt without an answer.
    void Pick(CValueHistoryDlg& dialog, const std::string& name)
    {
        m_messages.answer = m_data.File(name);
        dialog.OnPrevSeason();
        m_messages.answer.clear();
    }

    static QListWidget& List(CValueHistoryDlg& dialog, const char* name) { return Child<QListWidget>(dialog, name); }

    // Selects a pair as the user does and clicks "Add", which must be enabled.
    static void AddPair(CValueHistoryDlg& dialog, const std::string& team, const std::string& value)
    {
        Select(List(dialog, "newTeamList"), team);
        Select(List(dialog, "valueList"), value);
        QPushButton& add = Child<QPushButton>(dialog, "addButton");
        // The ASSERT returns from this helper only; the test goes on without the pair.
        ASSERT_TRUE(add.isEnabled()) << team << " | " << value;
        add.click();
        EXPECT_FALSE(add.isEnabled());
    }

    CCompetition ReadStored()
    {
        CCompetition stored;
        // Reads the file afresh, so it shows what was stored, not what the window holds.
        EXPECT_TRUE(ReadCompetitionFile("Now 2025.qr", stored));
        return stored;
    }
};

} // namespace

TEST_F(ValueHistoryTest, AddTakesATeamOnceAndAnEarlierNameOnceButALeagueChangeForAnyNumber)
{
    const struct
    {
        const char* name;
        bool pick;
        std::vector<std::pair<std::string, std::string>> pairs;
        std::vector<std::string> lines;
    } cases[] = {
        {"the same team twice", false, {{"Ash", "HIGHER"}, {"Ash", "LOWER"}}, {"Ash | HIGHER"}},
        {"HIGHER for three teams",
         false,
         {{"Ash", "HIGHER"}, {"Cedar", "HIGHER"}, {"Birch", "HIGHER"}},
         {"Ash | HIGHER", "Birch | HIGHER", "Cedar | HIGHER"}},
        {"LOWER for two, HIGHER between", false,
         {{"Dune", "LOWER"}, {"Cedar", "HIGHER"}, {"Ash", "LOWER"}},
         {"Ash | LOWER", "Cedar | HIGHER", "Dune | LOWER"}},
        {"an earlier name for two teams", true, {{"Cedar", "Elm"}, {"Dune", "Elm"}, {"Dune", "Fir"}},
         {"Cedar | Elm", "Dune | Fir"}},
    };
    Open();
    for (const auto& c : cases) {
        // Each case has its own dialog, so pairs from one case never reach the next.
        CValueHistoryDlg dialog(m_pWindow);
        if (c.pick)
            Pick(dialog, "Old 2024.qr");
        for (const auto& [team, value] : c.pairs)
            AddPair(dialog, team, value);
        // Lines come out sorted by team, whatever the order of adding, and a refused Add leaves no
        // line.
        EXPECT_EQ(Rows(List(dialog, "pairList")), c.lines) << c.name;
        EXPECT_EQ(Child<QLabel>(dialog, "pairCount").text().toStdString(), std::to_string(c.lines.size())) << c.name;
    }
}

TEST_F(ValueHistoryTest, APickReadsTheFileWithItsChainAndMatchesTeamsIgnoringCase)
{
    Open();
    CValueHistoryDlg dialog(m_pWindow);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Setting History (Now League)");
    EXPECT_FALSE(Child<QPushButton>(dialog, "addButton").isEnabled());
    EXPECT_EQ(Child<QLabel>(dialog, "newTeamCount").text(), "6");
    // Before a pick only the two league-change values are offered.
    EXPECT_EQ(Rows(List(dialog, "valueList")), (std::vector<std::string> {"HIGHER", "LOWER"}));

    Pick(dialog, "Old 2024.qr");
    Pick(dialog, "Old 2024.qr");
    // Picking the same file twice lists it once.
    EXPECT_EQ(Rows(List(dialog, "fileList")), (std::vector<std::string> {"Old 2024.qr"}));
    // "ASH" is Ash's namesake: Ash's row goes, and "ASH" is no value.
    EXPECT_EQ(Rows(List(dialog, "newTeamList")), (std::vector<std::string> {"Cedar", "Dune", "Rovers", "ROVERS"}));
    EXPECT_EQ(Rows(List(dialog, "valueList")),
              (std::vector<std::string> {"Elm", "Elm", "Fir", "Fir", "HIGHER", "LOWER"}));
    EXPECT_EQ(Child<QLabel>(dialog, "newTeamCount").text(), "6") << "the count of the opening stays";
    // The picked file's chain stands in for the open competition's until the reload.
    ASSERT_EQ(g_arrHistorySeasons.size(), 1u);
    // Old's own chain names Oldest, which now stands in the history.
    EXPECT_EQ(g_arrHistorySeasons[0].GetName(), m_data.File("Oldest 2023.qr"));

    // A further pick forgets the pairs chosen before it, but not their lines.
    AddPair(dialog, "Cedar", "HIGHER");
    // Other holds Dune, so Dune leaves the new teams; Cedar stays.
    Pick(dialog, "Other 2024.qr");
    EXPECT_EQ(Rows(List(dialog, "fileList")), (std::vector<std::string> {"Old 2024.qr", "Other 2024.qr"}));
    EXPECT_EQ(Rows(List(dialog, "newTeamList")), (std::vector<std::string> {"Cedar", "Rovers", "ROVERS"}));
    EXPECT_EQ(Rows(List(dialog, "pairList")), (std::vector<std::string> {"Cedar | HIGHER"}));
    EXPECT_EQ(Child<QLabel>(dialog, "pairCount").text(), "1");
    EXPECT_TRUE(g_arrHistorySeasons.empty()) << "the last pick names no earlier season";
    const Powers cedarBefore = PowersOf(TeamNamed(g_arrTeams, "Cedar"));
    dialog.OnOK();
    // Cedar's pair with HIGHER came before the second pick, so OK leaves Cedar as it was though
    // its line is still shown.
    EXPECT_EQ(PowersOf(TeamNamed(g_arrTeams, "Cedar")), cedarBefore);
    // Both picks, in the order they were made.
    EXPECT_EQ(g_arrPreviousSeasonFiles, (CStringArray {"Old 2024.qr", "Other 2024.qr"}));
}

TEST_F(ValueHistoryTest, ItOpensWithNoPickAndOkWithoutOneKeepsTheEarlierSeasonsAsItsSectionSays)
{
    // The competition has earlier seasons, yet the dialog shows none of them:
    // a reader of the section must not take the empty list for a lost chain.
    const std::string section = HelpPageSectionText("prev-season");
    EXPECT_NE(section.find("It opens with an empty \"Earlier seasons\" list and every team of the open season under "
                           "\"New teams\""),
              std::string::npos)
        << section;
    EXPECT_NE(section.find("without a pick, keeps the earlier seasons it had"), std::string::npos) << section;

    Open();
    // Two seasons after opening: Old and, through its chain, Oldest.
    ASSERT_EQ(g_arrHistorySeasons.size(), 2u);
    WhenModalRuns<CValueHistoryDlg>([](CValueHistoryDlg& dialog) {
        EXPECT_TRUE(Rows(List(dialog, "fileList")).empty());
        EXPECT_EQ(Rows(List(dialog, "newTeamList")),
                  (std::vector<std::string> {"Ash", "Birch", "Cedar", "Dune", "Rovers", "ROVERS"}));
        EXPECT_EQ(Child<QLabel>(dialog, "newTeamCount").text(), "6");
        dialog.OnOK();
    });
    Click(MaintenanceCommand::PrevSeason);
    EXPECT_EQ(ReadStored().header.arrPreviousSeasonFiles, (CStringArray {"Old 2024.qr"}));
    ASSERT_EQ(g_arrHistorySeasons.size(), 2u);
    EXPECT_EQ(g_arrHistorySeasons[0].GetName(), m_data.File("Old 2024.qr"));
}

TEST_F(ValueHistoryTest, APickedFileNameIsShownWhole)
{
    // Season files are named after their league and seasons, longer than a list's default width.
    const std::string name = "England Premier League Old Season 2023-2024.qr";
    WriteSeason(name, "Old League", {}, {{"Ash"}});
    Open();
    CValueHistoryDlg dialog(m_pWindow);
    dialog.show();
    Pick(dialog, name);
    dialog.layout()->activate();
    const QListWidget& files = List(dialog, "fileList");
    // The viewport is at least as wide as the full name's text.
    EXPECT_GE(files.viewport()->width(), files.fontMetrics().horizontalAdvance(QString::fromStdString(name)));
}

TEST_F(ValueHistoryTest, DeleteStandsUnderTheEarlierSeasonsItDropsNotUnderThePairs)
{
    // "Delete" drops every earlier season and stores at once: beside the
    // pairs it would read as removing the selected pair.
    Open();
    CValueHistoryDlg dialog(m_pWindow);
    dialog.show();
    dialog.layout()->activate();
    const QRect remove = Child<QPushButton>(dialog, "deleteButton").geometry();
    const QRect files = List(dialog, "fileList").geometry();
    const QRect pairs = List(dialog, "pairList").geometry();
    // Two horizontal ranges overlap when each starts before the other ends; overlap with the files
    // list and none with the pairs list.
    EXPECT_TRUE(remove.left() < files.right() && remove.right() > files.left()) << "under the earlier seasons";
    EXPECT_FALSE(remove.left() < pairs.right() && remove.right() > pairs.left()) << "not under the pairs";
}

TEST_F(ValueHistoryTest, OkFindsTheTeamByItsExactNameAndGivesAnEarlierNameItsAverages)
{
    Open();
    CValueHistoryDlg dialog(m_pWindow);
    Pick(dialog, "Old 2024.qr");
    // ROVERS by its exact name, so Rovers is left untouched.
    AddPair(dialog, "ROVERS", "HIGHER");
    AddPair(dialog, "Dune", "LOWER");
    // Elm's averages: home 2200 / 2 = 1100, away 1800 / 2 = 900, overall 4000 / 4 = 1000.
    AddPair(dialog, "Cedar", "Elm");
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The test expects -1 in all four for HIGHER, -2 for LOWER and -3 for a team with no pair.
    EXPECT_EQ(PowersOf(TeamNamed(g_arrTeams, "ROVERS")), (Powers {-1, -1, -1, -1}));
    EXPECT_EQ(PowersOf(TeamNamed(g_arrTeams, "Rovers")), (Powers {-3, -3, -3, -3})) << "its namesake in another case";
    EXPECT_EQ(PowersOf(TeamNamed(g_arrTeams, "Dune")), (Powers {-2, -2, -2, -2}));
    // Elm: home 2200 and away 1800 over two matches each; its place among
    // the earlier teams (ASH, Birch, Elm, Fir) becomes Cedar's mark.
    EXPECT_EQ(PowersOf(TeamNamed(g_arrTeams, "Cedar")), (Powers {1000, 1100, 900, 2}));
}

TEST_F(ValueHistoryTest, APairingWithAnEarlierTeamLastsThroughTheReloadAndANewStart)
{
    // A fresh read of the stored file, as the next start reads it.
    const auto cedarAtNewStart = [this] {
        CCompetition stored;
        CEarlierSeasons seasons;
        CCompetitionOptions options;
        options.pEarlierSeasons = &seasons;
        EXPECT_TRUE(ReadCompetitionFile("Now 2025.qr", stored, options));
        return PowersOf(TeamNamed(stored.teams, "Cedar"));
    };
    // Each run: the files picked, the pair chosen (none: Cedar is left as it was).
    const struct
    {
        const char* name;
        std::vector<std::string> picks;
        std::string earlierTeam;
        Powers cedar;
    } runs[] = {
        {"Cedar continues Elm", {"Old 2024.qr"}, "Elm", {1000, 1100, 900, 2}},
        {"another run leaves it alone", {}, "", {1000, 1100, 900, 2}},
        {"Elm moves down the earlier teams", {"Other 2024.qr", "Old 2024.qr"}, "", {1000, 1100, 900, 4}},
        {"the earlier seasons hold no Elm any more", {"Other 2024.qr"}, "", {-3, -3, -3, -3}},
    };
    // Runs share one window and build on each other's stored state; in the third, Other's Dune and
    // Holly come before ASH, Birch, Elm, Fir, so Elm's place and Cedar's mark become 4.
    Open();
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        WhenModalRuns<CValueHistoryDlg>([this, &run](CValueHistoryDlg& dialog) {
            for (const std::string& pick : run.picks)
                Pick(dialog, pick);
            if (!run.earlierTeam.empty())
                AddPair(dialog, "Cedar", run.earlierTeam);
            if (run.picks.empty())
                AddPair(dialog, "Dune", "LOWER");
            dialog.OnOK();
        });
        // The callback set just before runs inside the modal dialog this command opens.
        Click(MaintenanceCommand::PrevSeason);
        EXPECT_TRUE(Texts().empty());
        EXPECT_EQ(PowersOf(TeamNamed(g_arrTeams, "Cedar")), run.cedar) << "after the reload";
        EXPECT_EQ(cedarAtNewStart(), run.cedar);
    }
}

TEST_F(ValueHistoryTest, APickThatCannotBeReadIsReportedAndChangesNothing)
{
    const struct
    {
        const char* file;
        const char* problem;
    } cases[] = {
        {"Broken.qr", "Archive problem : "},
        {"Folder.qr", "File problem : "},
    };
    Open();
    for (const auto& c : cases) {
        CValueHistoryDlg dialog(m_pWindow);
        Pick(dialog, "Old 2024.qr");
        AddPair(dialog, "Cedar", "Elm");
        const std::vector<std::string> values = Rows(List(dialog, "valueList"));
        // Snapshot to show the failed pick leaves the history as it was.
        const std::vector<CSeasonData> seasons = g_arrHistorySeasons;
        m_messages.messages.clear();
        Pick(dialog, c.file);
        // The message joins the kind of problem with the full path of the file.
        EXPECT_EQ(TakeTexts(), (std::vector<std::string> {std::string("Error: ") + c.problem + m_data.File(c.file)}));
        EXPECT_EQ(Rows(List(dialog, "fileList")), (std::vector<std::string> {"Old 2024.qr"})) << c.file;
        EXPECT_EQ(Rows(List(dialog, "valueList")), values) << c.file;
        EXPECT_EQ(Rows(List(dialog, "newTeamList")), (std::vector<std::string> {"Cedar", "Dune", "Rovers", "ROVERS"}));
        EXPECT_EQ(g_arrHistorySeasons, seasons) << c.file;
        // The pair chosen before the failed pick still applies.
        dialog.OnOK();
        // 1100 is Elm's home average, so the Cedar–Elm pair still took effect.
        EXPECT_EQ(TeamNamed(g_arrTeams, "Cedar").GetPrevHomePower(), 1100) << c.file;
    }
}

TEST_F(ValueHistoryTest, TheButtonWaitsForACompetitionAndOkStoresAndReopensIt)
{
    QPushButton& button = m_pWindow->GetMaintenanceButton(MaintenanceCommand::PrevSeason);
    // Disabled until a competition is open.
    EXPECT_FALSE(button.isEnabled());
    Open();
    EXPECT_TRUE(button.isEnabled());
    const QString title = m_pWindow->windowTitle();
    EXPECT_TRUE(title.contains("Now League")) << title.toStdString();

    // OK without a pick keeps the earlier seasons; the pair is stored.
    WhenModalRuns<CValueHistoryDlg>([](CValueHistoryDlg& dialog) {
        AddPair(dialog, "Cedar", "HIGHER");
        dialog.OnOK();
    });
    Click(MaintenanceCommand::PrevSeason);
    EXPECT_TRUE(Texts().empty());
    const CCompetition stored = ReadStored();
    EXPECT_EQ(stored.header.arrPreviousSeasonFiles, (CStringArray {"Old 2024.qr"}));
    // -1 is the mark HIGHER stores.
    EXPECT_EQ(TeamNamed(stored.teams, "Cedar").GetLeagueChangeMark(), -1);
    // Open again, with the values its file stands for.
    EXPECT_EQ(g_strCompetitionFile, "Now 2025.qr");
    EXPECT_EQ(m_pWindow->windowTitle(), title);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(m_pWindow->GetHomeCombo().count(), 6);
    EXPECT_EQ(PowersOf(TeamNamed(g_arrTeams, "Cedar")), (Powers {-1, -1, -1, -1}));
    // After the reload Ash carries ASH's averages from the earlier season, matched ignoring case.
    EXPECT_EQ(PowersOf(TeamNamed(g_arrTeams, "Ash")), (Powers {1000, 1200, 800, -3}));
    ASSERT_EQ(g_arrHistorySeasons.size(), 2u);
    EXPECT_EQ(g_arrHistorySeasons[0].GetName(), m_data.File("Old 2024.qr"));

    // Cancel after a pick stores nothing, and the reload brings the
    // competition's own earlier seasons back.
    WhenModalRuns<CValueHistoryDlg>([this](CValueHistoryDlg& dialog) {
        Pick(dialog, "Other 2024.qr");
        AddPair(dialog, "Ash", "LOWER");
        // Rejecting skips the store, though the reload below still runs.
        dialog.reject();
    });
    Click(MaintenanceCommand::PrevSeason);
    // The stored file is exactly as after the first OK.
    EXPECT_EQ(ReadStored(), stored);
    ASSERT_EQ(g_arrHistorySeasons.size(), 2u);
    EXPECT_EQ(g_arrHistorySeasons[0].GetName(), m_data.File("Old 2024.qr"));
    EXPECT_EQ(PowersOf(TeamNamed(g_arrTeams, "Ash")), (Powers {1000, 1200, 800, -3}));
}

TEST_F(ValueHistoryTest, DeleteThenTheReloadLeavesNoEarlierSeasonAndNoLeagueChange)
{
    Open();
    EXPECT_EQ(PowersOf(TeamNamed(g_arrTeams, "Dune")), (Powers {-2, -2, -2, -2}));
    WhenModalRuns<CValueHistoryDlg>([](CValueHistoryDlg& dialog) { dialog.OnDelete(); });
    Click(MaintenanceCommand::PrevSeason);
    EXPECT_TRUE(ReadStored().header.arrPreviousSeasonFiles.empty());
    EXPECT_TRUE(g_arrHistorySeasons.empty());
    ASSERT_EQ(g_arrTeams.size(), 6u);
    // With no earlier season every team is left with -3 in all four values.
    for (const CTeamData& team : g_arrTeams)
        EXPECT_EQ(PowersOf(team), (Powers {-3, -3, -3, -3})) << team.GetName();
}
