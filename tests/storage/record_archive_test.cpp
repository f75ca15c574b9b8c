/*
 * Pins the binary layout of match, team and import-match records and the rules applied while they
 * are stored or loaded. Records pass through a CArchive over a CMemoryFile in store or load mode,
 * and the fixture helpers wrap each record's own Archive method. The tests check exact sizes,
 * round trips, markets taken from the bookmaker list, and the error cause at each cut of a damaged
 * record. They also check averages derived from odds, minutes capped at 90 without overtime, and
 * how the team's league change mark depends on the version.
 */
#include "model/import_match.h"
#include "model/match_data.h"
#include "model/team_data.h"
#include "platform/exceptions.h"
#include "storage/import_match_file.h"
#include "storage_fixture.h"

namespace {

class RecordArchiveTest : public StorageTest
{
protected:
    static std::string StoreMatch(CMatchData& match, const CMatchArchiveContext& context)
    {
        CMemoryFile file("match");
        CArchive ar(file, CArchive::Mode::Store);
        match.Archive(ar, context);
        ar.Close();
        return file.GetBytes();
    }

    static CMatchData LoadMatch(const std::string& bytes, const CMatchArchiveContext& context)
    {
        CMemoryFile file("match", bytes);
        CArchive ar(file, CArchive::Mode::Load);
        CMatchData match;
        match.Archive(ar, context);
        // Any byte left unread means store and load disagree on the layout.
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
        return match;
    }

    static std::string StoreTeam(CTeamData& team, int version)
    {
        CMemoryFile file("team");
        CArchive ar(file, CArchive::Mode::Store);
        team.Archive(ar, version);
        ar.Close();
        return file.GetBytes();
    }

    // Unlike LoadMatch, it does not check for bytes left, so a record can be read under a
    // different version from the one it was stored with.
    static CTeamData LoadTeam(const std::string& bytes, int version)
    {
        CMemoryFile file("team", bytes);
        CArchive ar(file, CArchive::Mode::Load);
        CTeamData team;
        team.Archive(ar, version);
        return team;
    }
};

// Two home scorers (one at minute 95), one event in each of the next two lists, none in the
// fourth, and odds entries for bookmakers 3 and 9.
CMatchData FullMatch()
{
    CMatchData match({CPlayerEvent(10, "Toni"), CPlayerEvent(95, "Totti")}, {CPlayerEvent(60, "Kaka")},
                     {CPlayerEvent(88, "Gattuso")}, {}, 1, 1, 20070520, 0, 1, 2, 1, 1010, 990, 1020, 980, 0.0, 0.0,
                     0.0, 48);
    match.AddOdds(3, 2.10, 3.20, 3.40, 2.0, 3.3, 3.5, 4, true);
    match.AddOdds(9, 2.30, 3.00, 3.10, 2.3, 3.0, 3.1, 0, false);
    return match;
}

} // namespace

TEST_F(RecordArchiveTest, MatchSizesFollowTheLayout)
{
    CMatchArchiveContext plain;
    CMatchData bare;
    EXPECT_EQ(StoreMatch(bare, plain).size(), 144u);
    CMatchArchiveContext overtime;
    overtime.overtimeResults = 1;
    // The overtime context adds 8 bytes to the bare 144.
    EXPECT_EQ(StoreMatch(bare, overtime).size(), 152u);
    CMatchData full = FullMatch();
    // FullMatch holds four events and two odds entries at 72 bytes each: 152 + 288 + 144 = 584
    // bytes.
    EXPECT_EQ(StoreMatch(full, overtime).size(), 152u + 4 * 72 + 2 * 72);
}

TEST_F(RecordArchiveTest, MatchRoundTrip)
{
    CMatchArchiveContext context;
    context.overtimeResults = 1;
    context.oddsRecorded = 1;
    context.teamCount = 2;
    CMatchData match = FullMatch();
    const std::string bytes = StoreMatch(match, context);
    EXPECT_EQ(LoadMatch(bytes, context), match);

    // More odds than one read of a run holds.
    CMatchData manyOdds = FullMatch();
    // Seventy more entries, ids 100 to 169, make 72 in all.
    for (int id = 100; id < 170; ++id)
        manyOdds.AppendOdds(id, id / 50.0, 3.25, 3.5, 1.9, 3.3, (id + 200) / 100.0, id % 5, id % 2 == 0);
    const std::string manyBytes = StoreMatch(manyOdds, context);
    // 72 entries of 72 bytes give 5,184 bytes of odds alone, above the 5,040 asserted.
    ASSERT_GT(manyBytes.size(), 70u * 72);
    EXPECT_EQ(LoadMatch(manyBytes, context), manyOdds);
}

TEST_F(RecordArchiveTest, LoadedOddsTakeTheirBookmakersMarkets)
{
    // Ids 3 and 9 belong to one bookmaker each, and id 4 belongs to two with different countries.
    // Ids 2, 7 and 8 used below belong to none.
    g_arrBookmakers = {
        CBookmakerData("One", "www", "", 3, 0, ""),   CBookmakerData("Two", "SVK", "", 9, 0, ""),
        CBookmakerData("Old", "XYZ", "", 4, 0, ""),   CBookmakerData("New", "CZE", "", 4, 0, ""),
    };
    CMatchData first, second;
    for (int id : {3, 9, 4, 7}) {
        first.AppendOdds(id, 2.5, 3.25, 2.75, 2.5, 3.25, 2.75, 0, true);
        // 11 - id gives 8, 2, 7 and 4, so second mixes ids with and without a bookmaker.
        second.AppendOdds(11 - id, 1.5, 4.0, 6.0, 1.5, 4.0, 6.0, 1, false);
        second.AppendOdds(id, 1.75, 3.5, 4.5, 1.75, 3.5, 4.5, 2, true);
    }
    // Entry 2 has id 4, which Old and New share. Its market is CZE, which the loaded odds must
    // reproduce.
    ASSERT_EQ(first.GetOdds(2).GetMarket(), kMarketCze);

    // Both matches are read with one context, as the matches of one file are.
    CMatchArchiveContext context;
    context.oddsRecorded = 1;
    CMemoryFile file("matches");
    {
        CArchive ar(file, CArchive::Mode::Store);
        first.Archive(ar, context);
        second.Archive(ar, context);
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(file, CArchive::Mode::Load);
    for (const CMatchData* stored : {&first, &second}) {
        CMatchData loaded;
        loaded.Archive(ar, context);
        ASSERT_EQ(loaded.GetOddsCount(), stored->GetOddsCount());
        for (int i = 0; i < loaded.GetOddsCount(); ++i)
            EXPECT_EQ(loaded.GetOdds(i).GetMarket(), stored->GetOdds(i).GetMarket()) << loaded.GetOdds(i).GetBookmakerId();
        EXPECT_EQ(loaded, *stored);
    }
}

TEST_F(RecordArchiveTest, ACutMatchFailsWhereFieldByFieldReadingFails)
{
    // The away team index (the third field) is impossible: a file cut before
    // its end ends early, a file cut anywhere after it is damaged there.
    CMatchArchiveContext context;
    context.teamCount = 2;
    CMatchData match = FullMatch();
    // Index 5 is out of range for a context of two teams.
    match.SetTeams(1, 5);
    const std::string bytes = StoreMatch(match, context);
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        try {
            LoadMatch(bytes.substr(0, cut), context);
            ADD_FAILURE() << "no error at " << cut;
        } catch (const CArchiveException& e) {
            // The first three fields take 24 bytes. A cut at 23 runs out before the away index and
            // gives endOfFile, while a cut at 24 or later, up to the whole record, reads the index
            // and gives badIndex.
            EXPECT_EQ(e.GetCause(), cut < 24 ? CArchiveException::endOfFile : CArchiveException::badIndex) << cut;
        }
    }
}

TEST_F(RecordArchiveTest, StoredAveragesFollowTheOdds)
{
    CMatchArchiveContext context; // no odds recorded
    CMatchData noOdds;
    noOdds.SetAverageOdds(1.5, 3.0, 5.0);
    // Storing derives the averages from the odds entries and overwrites what was set. With no
    // entries they drop to 0, and with one entry they equal its home, draw and away odds.
    StoreMatch(noOdds, context);
    EXPECT_EQ(noOdds.GetAverageHomeOdds(), 0.0);
    EXPECT_EQ(noOdds.GetAverageAwayOdds(), 0.0);

    CMatchData oneEntry;
    oneEntry.AppendOdds(1, 2.00, 3.10, 3.50, 2.00, 3.10, 3.50, 0, true);
    StoreMatch(oneEntry, context);
    EXPECT_EQ(oneEntry.GetAverageHomeOdds(), 2.00);
    EXPECT_EQ(oneEntry.GetAverageDrawOdds(), 3.10);
    EXPECT_EQ(oneEntry.GetAverageAwayOdds(), 3.50);
}

TEST_F(RecordArchiveTest, LoadingAppliesTheCompetitionsOvertimeRule)
{
    CMatchData match({CPlayerEvent(93, "  Late  ")}, {}, {}, {}, 0, 0, 20070101, 0, 1, 1, 0, 1000, 1000, 1000, 1000,
                     0, 0, 0, 0);
    CMatchArchiveContext withOvertime;
    withOvertime.overtimeResults = 1;
    const std::string bytes = StoreMatch(match, withOvertime);
    // With overtime the minute 93 is kept, and the padded name comes back trimmed.
    EXPECT_EQ(LoadMatch(bytes, withOvertime).GetHomeScorers().at(0).GetMinute(), 93);
    EXPECT_EQ(LoadMatch(bytes, withOvertime).GetHomeScorers().at(0).GetPlayerName(), "Late");

    CMatchArchiveContext without;
    const std::string plainBytes = StoreMatch(match, without);
    // Without overtime the same scorer reads back at minute 90.
    EXPECT_EQ(LoadMatch(plainBytes, without).GetHomeScorers().at(0).GetMinute(), 90);
}

TEST_F(RecordArchiveTest, ImpossibleValuesAreDamage)
{
    CMatchArchiveContext context;
    context.teamCount = 2;
    CMatchData match;
    match.SetTeams(0, 2); // no team 2 in a list of two
    const std::string bytes = StoreMatch(match, context);
    try {
        LoadMatch(bytes, context);
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetCause(), CArchiveException::badIndex);
    }

    // An event count far beyond the bytes left.
    CMemoryFile file("damaged");
    {
        CArchive ar(file, CArchive::Mode::Store);
        // No bytes follow the last value, so the load must throw on that count.
        for (int32_t value : {20070101, 0, 1, 1, 5000000})
            WriteCipherInt(ar, value);
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(file, CArchive::Mode::Load);
    CMatchData damaged;
    EXPECT_THROW(damaged.Archive(ar, context), CArchiveException);
}

TEST_F(RecordArchiveTest, TeamLayoutAndVersionRules)
{
    CTeamData team;
    team.SetNameAndId(3, "Padova");
    team.SetAlias("Calcio Padova");
    team.SetLeagueChangeMark(-1);
    team.SetStartPowers(1100, 1150, 1050);
    team.SetTableCorrections({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -11});
    team.SetHomePowerSum(5500);

    CTeamData stored = team;
    const std::string bytes = StoreTeam(stored, 0);
    // Version 0 gives a 440-byte record.
    EXPECT_EQ(bytes.size(), 440u);
    EXPECT_EQ(stored.GetDisplayName(), "Padova") << "an empty shown name becomes the name";
    EXPECT_EQ(stored.GetLeagueChangeMark(), -3) << "no earlier seasons, no league change";

    CTeamData withSeasons = team;
    const std::string versioned = StoreTeam(withSeasons, 1);
    EXPECT_EQ(withSeasons.GetLeagueChangeMark(), -1);
    EXPECT_EQ(LoadTeam(versioned, 1), withSeasons);
    // Version-1 bytes read as version 0 lose the mark, which becomes -3, as it does in a store
    // without earlier seasons.
    EXPECT_EQ(LoadTeam(versioned, 0).GetLeagueChangeMark(), -3) << "read with version 0 the mark is dropped";
}

TEST_F(RecordArchiveTest, ImportMatchRecords)
{
    CImportMatchData plain;
    plain.Set(1, 2, 20070101, 3, 0, 0, 0, 0, {}, {}, {}, {});
    CMemoryFile small("import");
    WriteImportMatch(small, plain);
    // A record with no events is 89 bytes.
    EXPECT_EQ(small.GetBytes().size(), 89u);

    CImportMatchData record;
    record.Set(4, 7, 20070520, 2, 1, 1, 2, 49, {CPlayerEvent(105, "Late")}, {CPlayerEvent(12, "Early")},
               {CPlayerEvent(50, "Red")}, {});
    CMemoryFile file("import");
    WriteImportMatch(file, record);
    WriteImportMatch(file, plain);
    file.SeekToBegin();
    CImportMatchData back, second;
    ReadImportMatch(file, back);
    ReadImportMatch(file, second);
    EXPECT_EQ(back, record);
    EXPECT_EQ(second, plain);

    // With overtime off, the home goal at minute 105 must come back at 90.
    record.SetOvertimeFlag(0);
    CMemoryFile clipped("import");
    WriteImportMatch(clipped, record);
    clipped.SeekToBegin();
    ReadImportMatch(clipped, back);
    EXPECT_EQ(back.GetHomeGoalEvents().at(0).GetMinute(), 90);

    // A record cut short is an error, not garbage.
    const std::string bytes = file.GetBytes();
    // The file holds record and then plain. Dropping plain's 89 bytes and 30 more cuts record
    // short, so the first read must throw.
    CMemoryFile cut("import", bytes.substr(0, bytes.size() - 89 - 30));
    EXPECT_THROW(ReadImportMatch(cut, back), CArchiveException);
}
