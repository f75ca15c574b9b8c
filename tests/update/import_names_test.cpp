// Names are data, not layout: an import refuses an update file that would
// bring in a name holding a line break, a tab or another control character,
// before anything changes, and names the record that holds it.

#include "import_flow_fixture.h"
#include "update/local_import.h"
#include "update/new_leagues_section.h"
#include "update/opened_league_import.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const char* const kRefusal = " : a name may not hold a line break, a tab or another control character";

class ImportNamesTest : public ImportFlowTest
{
protected:
    // The update files of each import, built from the stored league with a
    // change made to what they carry.
    std::string ResultsFile(const std::function<void(CResultsSection&)>& change) const
    {
        CResultsSection section = Section();
        change(section);
        return Packed(UpdateBytes("08.08.2026", section));
    }
    std::string LeagueFile(const std::function<void(CNewLeagueRecord&, CResultsSection&)>& change) const
    {
        CNewLeagueRecord record = MakeNewLeagueRecord(ReadSeason("Data/Test/League2026.qr"), "League2026.qr", "Test");
        record.tableGroups = {CNamedValueData(2, "North"), CNamedValueData(2, "South")};
        CResultsSection section = Section();
        change(record, section);
        return Packed(LeaguesUpdateBytes("08.08.2026", {record}, section));
    }
    // The open league as the server keeps it, with the teams changed.
    std::string OpenedLeagueFile(const std::function<void(CTeamArray&)>& change) const
    {
        CCompetition server = ReadSeason("Data/Test/League2026.qr");
        change(server.teams);
        CMemoryFile league("League2026.cqr");
        WriteLeagueFile(league, "08.08.2026", server);
        return Packed(league.GetBytes());
    }
    static void AppendTeam(CTeamArray& teams, const std::string& name, const std::string& alias,
                           const std::string& shown)
    {
        CTeamData team;
        team.SetNameAndId(static_cast<int>(teams.size()), name);
        team.SetAlias(alias);
        team.SetDisplayName(shown);
        teams.push_back(team);
    }

    // Where the maintenance mode's button takes its file from.
    std::string PathOf(LocalImport kind) const
    {
        return kind == LocalImport::OpenedLeagueFile ? GetOpenedLeagueFilePath() : m_root.Path() + "/today.update";
    }
    // Runs the import of the file at its place, as the button does.
    int Import(LocalImport kind)
    {
        CScriptedProgress progress;
        return RunLocalImport(kind, PathOf(kind), progress).result;
    }
};

} // namespace

TEST_F(ImportNamesTest, ARecordWhoseNameHoldsAControlCharacterRefusesTheFileAndIsNamed)
{
    const std::vector<CActualCompetition> list = {CActualCompetition("Test League")};
    const struct
    {
        const char* record;
        LocalImport kind;
        std::string packed;
    } cases[] = {
        {"competition 1 of the competition list", LocalImport::ResultsFile,
         ResultsFile([](CResultsSection& s) { s.competitions[0].name = "Test\nLeague"; })},
        {"competition 1 of the competition list, part 1, league code", LocalImport::ResultsFile,
         ResultsFile([](CResultsSection& s) { s.competitions[0].parts[0].leagueCode = "TST\t1"; })},
        {"competition 1 of the competition list, part 1, team 3", LocalImport::ResultsFile,
         ResultsFile([](CResultsSection& s) { s.competitions[0].parts[0].teamNames[2] = "Gam\nma"; })},
        {"new league League2026.qr, display name", LocalImport::LeagueFile,
         LeagueFile([](CNewLeagueRecord& r, CResultsSection&) { r.displayName = "Test\xE2\x80\xA8League"; })},
        {"new league League2026.qr, team 2", LocalImport::LeagueFile,
         LeagueFile([](CNewLeagueRecord& r, CResultsSection&) { r.teams[1].name = "Beta\r\n"; })},
        {"new league League2026.qr, team 4, second name", LocalImport::LeagueFile,
         LeagueFile([](CNewLeagueRecord& r, CResultsSection&) { r.teams[3].alias = "Del\x1Bta"; })},
        {"new league League2026.qr, group 2", LocalImport::LeagueFile,
         LeagueFile([](CNewLeagueRecord& r, CResultsSection&) { r.tableGroups[1].Set(2, "South\xC2\x85"); })},
        // The results behind the new leagues: refused before a new league is written.
        {"competition 1 of the competition list, part 1, team 1", LocalImport::LeagueFile,
         LeagueFile([](CNewLeagueRecord&, CResultsSection& s) { s.competitions[0].parts[0].teamNames[0] = "\x7F"; })},
        {"team 5 of the league file", LocalImport::OpenedLeagueFile,
         OpenedLeagueFile([](CTeamArray& teams) { AppendTeam(teams, "Ep\nsilon", "Eps", "Epsilon"); })},
        {"team 5 of the league file, second name", LocalImport::OpenedLeagueFile,
         OpenedLeagueFile([](CTeamArray& teams) { AppendTeam(teams, "Epsilon", "E\tps", "Epsilon"); })},
        {"team 6 of the league file, shown name", LocalImport::OpenedLeagueFile,
         OpenedLeagueFile([](CTeamArray& teams) {
             AppendTeam(teams, "Epsilon", "Eps", "Epsilon");
             AppendTeam(teams, "Zeta", "Zet", "Ze\nta");
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        ASSERT_TRUE(LoadOpenCompetition(DataFile("Data/Test/League2026.qr")));
        g_arrActualCompetitions = list;
        const CTeamArray openTeams = g_arrTeams;
        m_messages.messages.clear();
        WriteWholeFile(PathOf(c.kind), c.packed);
        const std::set<std::string> before = AllFiles();
        EXPECT_EQ(Import(c.kind), kUpdateFailed);
        EXPECT_EQ(Texts(), (std::vector<std::string> {c.record + std::string(kRefusal), kImportFailed}));
        EXPECT_EQ(AllFiles(), before);
        EXPECT_EQ(Bytes("Data/Test/League2026.qr"), m_strSeason);
        EXPECT_EQ(g_arrActualCompetitions, list);
        if (c.kind == LocalImport::OpenedLeagueFile) {
            EXPECT_EQ(g_arrTeams, openTeams);
        }
    }
}

// Only what is brought in is refused: a name that the season holds already
// stays, opens and goes through the league import, which takes no name of a
// team that is open.
TEST_F(ImportNamesTest, ANameThatIsStoredAlreadyIsNoRefusal)
{
    WriteSeason("Data/Test/League2026.qr", kKindLeague, MakeTeams({"Al\npha", "Beta", "Gamma", "Delta"}));
    ASSERT_TRUE(LoadOpenCompetition(DataFile("Data/Test/League2026.qr")));
    WriteWholeFile(PathOf(LocalImport::OpenedLeagueFile),
                   OpenedLeagueFile([](CTeamArray& teams) { AppendTeam(teams, "Epsilon", "Eps", "Epsilon"); }));
    EXPECT_EQ(Import(LocalImport::OpenedLeagueFile), kUpdateDone);
    EXPECT_EQ(Texts(), (std::vector<std::string> {"League import finished"}));
    const CCompetition season = ReadSeason("Data/Test/League2026.qr");
    ASSERT_EQ(season.teams.size(), 5u);
    EXPECT_EQ(season.teams[0].GetName(), "Al\npha");
    EXPECT_EQ(season.teams[4].GetName(), "Epsilon");
}
