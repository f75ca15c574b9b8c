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
        // A new season takes its record's teams; an existing one keeps its own.
        {"new league League2027.qr, team 2", LocalImport::LeagueFile,
         LeagueFile([](CNewLeagueRecord& r, CResultsSection&) {
             r.fileName = "League2027.qr";
             r.teams[1].name = "Beta\r\n";
         })},
        {"new league League2027.qr, team 4, second name", LocalImport::LeagueFile,
         LeagueFile([](CNewLeagueRecord& r, CResultsSection&) {
             r.fileName = "League2027.qr";
             r.teams[3].alias = "Del\x1Bta";
         })},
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

// A name that a season holds already is its stored text, whatever its bytes:
// a tab, or the single-byte name of an old file whose bytes happen to read as
// UTF-8 with a C1 control in them (C2 8A). Only a name that the import writes
// new, in place of another or as a team of its own, is judged: the other
// seasons and competitions of the file are not refused for a stored name.
TEST_F(ImportNamesTest, OnlyANameThatASeasonTakesAnewIsJudged)
{
    const std::string singleByte = "Ko\xC2\x8Aice";
    using Change = std::function<void(CNewLeagueRecord&, CStringArray&)>;
    const Change asStored = [](CNewLeagueRecord&, CStringArray&) {};
    const struct
    {
        const char* label;
        LocalImport kind;
        std::vector<std::string> stored;
        // Made to the new-leagues record of the stored season and to the
        // results' team names of its part, which the server lists as stored.
        Change change;
        // The refused record, or empty when the file is imported.
        std::string refused;
        std::vector<std::string> namesAfter;
    } cases[] = {
        {"a stored tab", LocalImport::ResultsFile, {"Al\tpha", "Beta", "Gamma", "Delta"}, asStored, "",
         {"Al\tpha", "Beta", "Gamma", "Delta"}},
        {"a stored single-byte name beside a new one", LocalImport::ResultsFile,
         {"Alpha", singleByte, "Gamma", "Delta"},
         [](CNewLeagueRecord&, CStringArray& names) { names[2] = "Gamma Renamed"; }, "",
         {"Alpha", singleByte, "Gamma Renamed", "Delta"}},
        {"new leagues, then results: a stored tab", LocalImport::LeagueFile, {"Al\tpha", "Beta", "Gamma", singleByte},
         asStored, "", {"Al\tpha", "Beta", "Gamma", singleByte}},
        {"new leagues: an existing season does not take its record's team names", LocalImport::LeagueFile,
         {"Alpha", "Beta", "Gamma", "Delta"}, [](CNewLeagueRecord& r, CStringArray&) { r.teams[1].name = "Be\tta"; },
         "", {"Alpha", "Beta", "Gamma", "Delta"}},
        {"a new name in place of a stored one", LocalImport::ResultsFile, {"Al\tpha", "Beta", "Gamma", "Delta"},
         [](CNewLeagueRecord&, CStringArray& names) { names[1] = "Be\tta"; },
         "competition 1 of the competition list, part 1, team 2", {}},
        {"a new name for a team of its own", LocalImport::ResultsFile, {"Alpha", singleByte, "Gamma", "Delta"},
         [](CNewLeagueRecord&, CStringArray& names) { names.push_back("Ep\nsilon"); },
         "competition 1 of the competition list, part 1, team 5", {}},
        {"new leagues, then results: a new name", LocalImport::LeagueFile, {"Al\tpha", "Beta", "Gamma", "Delta"},
         [](CNewLeagueRecord&, CStringArray& names) { names[1] = "Be\tta"; },
         "competition 1 of the competition list, part 1, team 2", {}},
        // Stored in another season, the name is new to the one created.
        {"new leagues: a new season", LocalImport::LeagueFile, {"Al\tpha", "Beta", "Gamma", "Delta"},
         [](CNewLeagueRecord& r, CStringArray&) { r.fileName = "League2027.qr"; }, "new league League2027.qr, team 1",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteSeason("Data/Test/League2026.qr", kKindLeague, MakeTeams(c.stored));
        const std::string season = Bytes("Data/Test/League2026.qr");
        const auto change = [&](CNewLeagueRecord& record, CResultsSection& section) {
            section.competitions[0].parts[0].teamNames = c.stored;
            c.change(record, section.competitions[0].parts[0].teamNames);
        };
        WriteWholeFile(PathOf(c.kind), c.kind == LocalImport::ResultsFile
                                           ? ResultsFile([&](CResultsSection& s) {
                                                 CNewLeagueRecord unused;
                                                 change(unused, s);
                                             })
                                           : LeagueFile(change));
        m_messages.messages.clear();
        const std::set<std::string> before = AllFiles();
        if (!c.refused.empty()) {
            EXPECT_EQ(Import(c.kind), kUpdateFailed);
            EXPECT_EQ(Texts(), (std::vector<std::string> {c.refused + kRefusal, kImportFailed}));
            EXPECT_EQ(AllFiles(), before);
            EXPECT_EQ(Bytes("Data/Test/League2026.qr"), season);
            continue;
        }
        EXPECT_EQ(Import(c.kind), kUpdateDone);
        EXPECT_EQ(Texts(), (std::vector<std::string> {c.kind == LocalImport::ResultsFile
                                                          ? "Results import finished"
                                                          : "Results/New leagues import finished"}));
        const CCompetition imported = ReadSeason("Data/Test/League2026.qr");
        std::vector<std::string> names;
        for (const CTeamData& team : imported.teams)
            names.push_back(team.GetName());
        EXPECT_EQ(names, c.namesAfter);
        EXPECT_FALSE(imported.matches.empty());
    }
}

