#include "competition_fixtures.h"
#include "storage_fixture.h"

#include "platform/byte_stream.h"
#include "storage/kept_competition_files.h"
#include "storage/power_recalculation.h"

#include <filesystem>
#include <functional>

namespace {

class KeptCompetitionFilesTest : public StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        KeepOnlyCompetitionFiles({});
    }
    void TearDown() override
    {
        KeepOnlyCompetitionFiles({});
        StorageTest::TearDown();
    }

    // A league season of two teams and one match, naming its previous season.
    static void WriteLeagueSeason(const std::string& fileName, const CStringArray& previous, int homeGoals)
    {
        CCompetitionHeader header;
        header.strDisplayName = fileName + " shown";
        header.nKind = 1;
        header.bUseForCalculations = 1;
        header.arrPreviousSeasonFiles = previous;
        CTeamArray teams(2);
        teams[0].SetNameAndId(0, "Milan");
        teams[1].SetNameAndId(1, "Inter");
        CMatchData match;
        match.SetDate(20060910);
        match.SetTeams(0, 1);
        match.SetGoals(homeGoals, 0, {}, {}, {}, {});
        CMatchArray matches = {match};
        ASSERT_TRUE(WriteCompetitionFile(fileName, header, teams, matches));
    }

    static CCompetition ReadAfresh(const std::string& path)
    {
        CCompetition competition;
        EXPECT_TRUE(ReadCompetitionFile(path, competition));
        return competition;
    }
};

} // namespace

TEST_F(KeptCompetitionFilesTest, AnUnchangedFileIsReadOnceAndAFileThatCannotBeReadIsNone)
{
    WriteLeagueSeason("S2006.qr", {}, 2);
    const std::string path = DataFile("S2006.qr");
    const auto first = ReadKeptCompetitionFile(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, ReadAfresh(path));
    EXPECT_EQ(ReadKeptCompetitionFile(path).get(), first.get()) << "the kept read, not a second one";
    EXPECT_EQ(GetKeptCompetitionFileCount(), 1u);

    WriteWholeFile(DataFile("Damaged.qr"), std::string(40, 'x'));
    EXPECT_EQ(ReadKeptCompetitionFile(DataFile("Damaged.qr")), nullptr);
    EXPECT_EQ(ReadKeptCompetitionFile(DataFile("Missing.qr")), nullptr);
    std::filesystem::remove(path);
    EXPECT_EQ(ReadKeptCompetitionFile(path), nullptr) << "a kept read outlives no file";
    EXPECT_EQ(GetKeptCompetitionFileCount(), 0u);
}

// The open competition keeps its chain, and only that: a chained read for a
// view or a tool keeps nothing, and the next open lets the former chain go.
TEST_F(KeptCompetitionFilesTest, OnlyTheOpenCompetitionsChainIsKept)
{
    WriteLeagueSeason("S2005.qr", {}, 1);
    WriteLeagueSeason("S2006.qr", {"S2005.qr"}, 2);
    WriteLeagueSeason("S2007.qr", {"S2006.qr"}, 3);
    WriteLeagueSeason("Other.qr", {"S2007.qr"}, 0);

    ASSERT_TRUE(OpenCompetitionFile("S2007.qr", false));
    EXPECT_EQ(GetKeptCompetitionFileCount(), 2u);
    const auto kept = ReadKeptCompetitionFile(DataFile("S2006.qr"));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->matches, g_arrHistorySeasons[0].GetMatches());

    CCompetition other;
    CEarlierSeasons seasons;
    CCompetitionOptions options;
    options.pEarlierSeasons = &seasons;
    ASSERT_TRUE(ReadCompetitionFile("Other.qr", other, options));
    EXPECT_EQ(seasons.seasons.size(), 3u);
    EXPECT_EQ(GetKeptCompetitionFileCount(), 2u);

    ASSERT_TRUE(OpenCompetitionFile("S2006.qr", false));
    EXPECT_EQ(GetKeptCompetitionFileCount(), 1u) << "S2005 only";
    EXPECT_EQ(ReadKeptCompetitionFile(DataFile("S2005.qr"))->matches, g_arrHistorySeasons[0].GetMatches());
}

// Whatever changes an earlier season's file, its kept read is never handed
// out again: every program write drops it at once, and a file put in place by
// another program is told by its stamp.
TEST_F(KeptCompetitionFilesTest, EveryKindOfChangeDropsTheKeptSeason)
{
    struct Case
    {
        const char* kind;
        std::function<void(const std::string& path)> change;
        bool droppedByTheWrite;
    };
    const auto renameMilan = [](const std::string& path, const std::function<void(CCompetition&)>& save) {
        CCompetition season;
        ASSERT_TRUE(ReadCompetitionFile(path, season));
        season.teams[0].SetDisplayName("AC Milan");
        save(season);
    };
    const Case cases[] = {
        {"a save of the open competition",
         [&](const std::string& path) {
             renameMilan(path, [&](CCompetition& season) {
                 SetOpenCompetitionHeader(season.header);
                 g_arrTeams = season.teams;
                 g_arrMatches = season.matches;
                 ASSERT_TRUE(OpenCompetitionFile(path, true));
             });
         },
         true},
        {"an import or a team rename",
         [&](const std::string& path) {
             renameMilan(path, [&](CCompetition& season) {
                 ASSERT_TRUE(SaveCompetitionFile(path, season.header, season.teams, season.matches));
             });
         },
         true},
        {"a tool's write",
         [&](const std::string& path) {
             renameMilan(path, [&](CCompetition& season) {
                 ASSERT_TRUE(WriteCompetitionFile(path, season.header, season.teams, season.matches));
             });
         },
         true},
        {"a recalculation",
         [](const std::string&) { EXPECT_TRUE(RecalculateAllPowers("", {}).empty()); },
         true},
        {"another program, writing over the file in place a moment later",
         [&](const std::string& path) {
             const auto modified = std::filesystem::last_write_time(path);
             std::filesystem::copy_file(DataFile("Spare.qr"), path, std::filesystem::copy_options::overwrite_existing);
             std::filesystem::last_write_time(path, modified + std::chrono::seconds(1));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetDefaultConfiguration();
        WriteLeagueSeason("S2006.qr", {}, 2);
        WriteLeagueSeason("Spare.qr", {}, 5);
        WriteLeagueSeason("S2007.qr", {"S2006.qr"}, 3);
        ASSERT_TRUE(OpenCompetitionFile("S2007.qr", false));
        const std::string path = g_arrHistorySeasons.at(0).GetName();
        const auto before = ReadKeptCompetitionFile(path);
        ASSERT_NE(before, nullptr);
        ASSERT_EQ(GetKeptCompetitionFileCount(), 1u);

        c.change(path);
        if (c.droppedByTheWrite) {
            EXPECT_EQ(GetKeptCompetitionFileCount(), 0u);
        }
        const CCompetition now = ReadAfresh(path);
        EXPECT_NE(now, *before) << "the change is one the common matches can see";
        const auto after = ReadKeptCompetitionFile(path);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(*after, now);
    }
}

// The open competition's chain is read side by side: it must give the chain
// that a read one file after another gives, and a file that cannot be read is
// left to the reader, which reports it as before.
TEST_F(KeptCompetitionFilesTest, TheChainReadSideBySideIsTheChainReadOneAfterAnother)
{
    for (int year = 2001; year <= 2007; ++year)
        WriteLeagueSeason("S" + std::to_string(year) + ".qr",
                          year > 2001 ? CStringArray {"S" + std::to_string(year - 1) + ".qr"} : CStringArray {},
                          year % 5);
    CCompetition newest;
    CEarlierSeasons oneByOne;
    CCompetitionOptions options;
    options.pEarlierSeasons = &oneByOne;
    ASSERT_TRUE(ReadCompetitionFile("S2007.qr", newest, options));
    ASSERT_EQ(oneByOne.seasons.size(), 6u);
    EXPECT_EQ(GetKeptCompetitionFileCount(), 0u);

    ASSERT_TRUE(OpenCompetitionFile("S2007.qr", false));
    EXPECT_EQ(GetKeptCompetitionFileCount(), 6u);
    ASSERT_EQ(g_arrHistorySeasons.size(), oneByOne.seasons.size());
    for (size_t i = 0; i < g_arrHistorySeasons.size(); ++i) {
        EXPECT_EQ(g_arrHistorySeasons[i].GetName(), oneByOne.seasons[i].GetName());
        EXPECT_EQ(g_arrHistorySeasons[i].GetMatches(), oneByOne.seasons[i].GetMatches());
        EXPECT_EQ(*ReadKeptCompetitionFile(g_arrHistorySeasons[i].GetName()), ReadAfresh(oneByOne.seasons[i].GetName()));
    }
    EXPECT_EQ(g_arrTeams[0].GetPrevOverallPower(), newest.teams[0].GetPrevOverallPower());

    // A damaged season in the middle fails the open as a read one by one does.
    KeepOnlyCompetitionFiles({});
    WriteWholeFile(DataFile("S2004.qr"), std::string(40, 'x'));
    EXPECT_FALSE(ReadCompetitionFile("S2007.qr", newest, options));
    EXPECT_FALSE(OpenCompetitionFile("S2007.qr", false));

    KeepOnlyCompetitionFiles({});
    PrefetchKeptCompetitionFiles({DataFile("S2007.qr"), DataFile("S2004.qr"), DataFile("Missing.qr"),
                                  DataFile("S2006.qr"), DataFile("S2007.qr")});
    EXPECT_EQ(GetKeptCompetitionFileCount(), 2u) << "the two seasons read whole, once each";
    EXPECT_EQ(*ReadKeptCompetitionFile(DataFile("S2006.qr")), ReadAfresh(DataFile("S2006.qr")));
}

// The open competition's earlier seasons are its kept reads themselves, not
// copies of them: a chain of ten seasons with every bookmaker's odds would
// otherwise be copied whole at every open.
TEST_F(KeptCompetitionFilesTest, TheOpenCompetitionsSeasonsAreItsKeptReads)
{
    WriteLeagueSeason("S2005.qr", {}, 1);
    WriteLeagueSeason("S2006.qr", {"S2005.qr"}, 2);
    WriteLeagueSeason("S2007.qr", {"S2006.qr"}, 3);
    ASSERT_TRUE(OpenCompetitionFile("S2007.qr", false));
    ASSERT_EQ(g_arrHistorySeasons.size(), 2u);
    for (const CSeasonData& season : g_arrHistorySeasons) {
        SCOPED_TRACE(season.GetName());
        const auto kept = ReadKeptCompetitionFile(season.GetName());
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(&season.GetMatches(), &kept->matches);
        EXPECT_EQ(&season.GetTeams(), &kept->teams);
    }
}

// A run over several seasons of one chain (the odds statistics) reads each
// file once: every read of the run gives what a read of its own gives, and a
// season in the chains of several reads is one read, shared by all of them.
TEST_F(KeptCompetitionFilesTest, ARunReadsEachFileOnceAndEachReadGivesWhatItGivesAlone)
{
    for (int year = 2001; year <= 2005; ++year)
        WriteLeagueSeason("S" + std::to_string(year) + ".qr",
                          year > 2001 ? CStringArray {"S" + std::to_string(year - 1) + ".qr"} : CStringArray {},
                          year % 4);
    const auto read = [this](const std::string& name, CCompetitionReads* reads, CCompetition& competition,
                             CEarlierSeasons& seasons) {
        CCompetitionOptions options;
        options.strFileName = name;
        options.deriveLeagueId = true;
        options.pEarlierSeasons = &seasons;
        options.pReads = reads;
        return ReadCompetitionFile(DataFile(name), competition, options);
    };
    CCompetitionReads reads;
    std::vector<CEarlierSeasons> chains(5);
    for (int year = 2005; year >= 2001; --year) {
        const std::string name = "S" + std::to_string(year) + ".qr";
        SCOPED_TRACE(name);
        CCompetition inRun, alone;
        CEarlierSeasons aloneSeasons;
        ASSERT_TRUE(read(name, &reads, inRun, chains[static_cast<size_t>(2005 - year)]));
        ASSERT_TRUE(read(name, nullptr, alone, aloneSeasons));
        EXPECT_EQ(inRun, alone);
        EXPECT_EQ(chains[static_cast<size_t>(2005 - year)], aloneSeasons);
    }
    EXPECT_EQ(GetKeptCompetitionFileCount(), 0u) << "a run keeps nothing beyond itself";
    // S2003 in the chains of S2005 and S2004.
    ASSERT_EQ(chains[0].seasons.size(), 4u);
    EXPECT_EQ(&chains[0].seasons[1].GetMatches(), &chains[1].seasons[0].GetMatches());

    // A damaged season fails every read of the run that needs it, as alone.
    WriteWholeFile(DataFile("S2002.qr"), std::string(40, 'x'));
    CCompetitionReads again;
    for (const char* name : {"S2004.qr", "S2002.qr", "S2001.qr"}) {
        SCOPED_TRACE(name);
        CCompetition competition;
        CEarlierSeasons seasons;
        const CFileResult inRun = read(name, &again, competition, seasons);
        const CFileResult alone = read(name, nullptr, competition, seasons);
        EXPECT_EQ(inRun.status, alone.status);
        EXPECT_EQ(inRun.path, alone.path);
    }
}
