/*
 * Keeps Fixtures.dat, the enciphered store of coming fixtures by competition: a competition count,
 * then for each a name text, a fixture count and fixture records with their odds. Loading reads
 * the whole file first, keeps fixtures from 15 days before today to 150 after, and takes over only
 * competitions whose own file is not missing; that file decides which fixtures become rows in
 * g_arrFixtures. MergeImportedOdds and RemovePlayedFixtures change only the fixtures of the
 * competition in g_strCompetitionFile.
 */
#include "model/globals.h"
#include "model/helpers.h"
#include "model/record_sorts.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "storage/competition_file.h"
#include "storage/data_file.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"
#include "storage/record_io.h"

#include <algorithm>

const char* const kFixturesFileName = "Fixtures.dat";

namespace {

// Fewest bytes of a competition entry, passed with its count: name text 256 plus fixture count 8,
// 264 in all.
constexpr size_t kCompetitionBytes = kTextFieldSize + 8;
// One fixture without odds: home, away, date, time code, round and odds count, six 8-byte fields,
// 48 bytes.
constexpr size_t kFixtureBytes = 6 * 8;
// One odds entry: id, six odds, combination and in-offer flag, nine fields, 72 bytes.
constexpr size_t kFixtureOddsBytes = 9 * 8;

const CDataFileMessages kFixturesMessages = {kApplicationTitle, {}, {},
                                     "Fixtures file problem",
                                     "Fixtures archive problem"};

bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    return EqualsIgnoringCase(a, b);
}

// A fixture is open when it has not been played yet, judged against its
// competition's file: dated after the last results, or on that day without a
// match of the two teams.
bool IsOpenFixture(const CFixtureEntry& fixture, int lastResultsDate, int kind, const CMatchArray& matches)
{
    // With last results on day D, a fixture on D+1 is open and one on D-1 played; only one on D is
    // checked against the matches.
    if (fixture.GetDate() > lastResultsDate)
        return true;
    if (fixture.GetDate() < lastResultsDate)
        return false;
    // For kinds from kKindLeagueOvertime to kKindCupOvertime, a match with home and away swapped
    // also counts as played.
    const bool eitherOrder = kind >= kKindLeagueOvertime && kind <= kKindCupOvertime;
    // With no such match, or no matches at all, none_of gives true and the fixture is open.
    return std::none_of(matches.begin(), matches.end(), [&](const CMatchData& match) {
        if (match.GetDate() != fixture.GetDate())
            return false;
        if (match.GetHomeTeam() == fixture.GetHomeTeam() && match.GetAwayTeam() == fixture.GetAwayTeam())
            return true;
        return eitherOrder && match.GetHomeTeam() == fixture.GetAwayTeam() &&
               match.GetAwayTeam() == fixture.GetHomeTeam();
    });
}

// Names the fixtures' teams from the competition's file and makes a row of
// every open one.
void MakeRows(CCompetitionFixtures& competition, const CCompetition& data)
{
    const int lastResultsDate = ParseDateText(data.header.strLastResultsDate);
    const int teamCount = static_cast<int>(data.teams.size());
    bool anyRow = false;
    for (CFixtureEntry& fixture : competition.m_arrFixtures) {
        // A team index outside the team list gets no names and no row, yet the fixture stays
        // stored and is saved again.
        if (fixture.GetHomeTeam() < 0 || fixture.GetHomeTeam() >= teamCount || fixture.GetAwayTeam() < 0 ||
            fixture.GetAwayTeam() >= teamCount)
            continue;
        fixture.SetHomeTeamName(data.teams[static_cast<size_t>(fixture.GetHomeTeam())].GetDisplayName());
        fixture.SetAwayTeamName(data.teams[static_cast<size_t>(fixture.GetAwayTeam())].GetDisplayName());
        if (IsOpenFixture(fixture, lastResultsDate, data.header.nKind, data.matches)) {
            CFixtureData row;
            row.SetFromEntry(competition.GetName(), fixture);
            g_arrFixtures.push_back(std::move(row));
            anyRow = true;
        }
    }
    competition.SetHasOpenFixtures(anyRow);
}

// Reads a competition's file and makes its rows. A competition whose file is
// gone is not made (false): its fixtures leave the file with the next write. A
// file that is there but cannot be read or is damaged, or that may lie in a
// folder that cannot be listed, keeps the fixtures stored, without rows, and
// is reported once per pass.
class CRowMaker
{
public:
    bool Make(CCompetitionFixtures& competition)
    {
        CCompetition data;
        const CFileResult read = ReadCompetitionFile(competition.GetName(), data);
        if (read) {
            MakeRows(competition, data);
            return true;
        }
        // Only Missing drops the competition; a Duplicate is reported with the file message, like
        // an unreadable file.
        if (read.status == FileStatus::Missing)
            return false;
        // One CRowMaker serves one pass, so many failing files show a single message; the
        // competition stays, without rows.
        if (!m_bReported)
            ShowError(read.status == FileStatus::Damaged ? "Fixtures archive problem" : "Fixtures file problem",
                      kApplicationTitle);
        m_bReported = true;
        return true;
    }

private:
    bool m_bReported = false;
};

CCompetitionFixtures* FindLoadedCompetitionFixtures()
{
    // Matched case-insensitively against the file name of g_strCompetitionFile; the first wins,
    // and null means it has no stored fixtures.
    const std::string fileName = GetFileName(g_strCompetitionFile);
    for (CCompetitionFixtures& competition : g_arrCompetitionFixtures) {
        if (SameNameIgnoringCase(competition.GetName(), fileName))
            return &competition;
    }
    return nullptr;
}

} // namespace

void ReadFixtureRecord(CByteStream& file, CFixtureEntry& entry)
{
    // Fields come in exactly the order WriteFixtureRecord writes them; change both together.
    int32_t home, away, date, round;
    std::string time;
    ReadFileCipherInt(file, home);
    ReadFileCipherInt(file, away);
    ReadFileCipherInt(file, date);
    ReadFileCipherCode(file, time);
    ReadFileCipherInt(file, round);
    entry.SetHomeTeam(home);
    entry.SetAwayTeam(away);
    entry.SetDate(date);
    entry.SetTime(time);
    entry.SetRound(round);
    entry.ClearOdds();
    const int32_t count = ReadFileCipherCount(file, kFixtureOddsBytes);
    for (int32_t i = 0; i < count; ++i) {
        int32_t id, combination, inOffer;
        double odds[6];
        ReadFileCipherInt(file, id);
        for (double& value : odds)
            ReadFileCipherDouble(file, value);
        ReadFileCipherInt(file, combination);
        ReadFileCipherInt(file, inOffer);
        entry.AddOdds(id, odds[0], odds[1], odds[2], odds[3], odds[4], odds[5], combination, inOffer > 0);
    }
}

void WriteFixtureRecord(CByteStream& file, const CFixtureEntry& entry)
{
    WriteFileCipherInt(file, entry.GetHomeTeam());
    WriteFileCipherInt(file, entry.GetAwayTeam());
    WriteFileCipherInt(file, entry.GetDate());
    WriteFileCipherCode(file, entry.GetTime());
    WriteFileCipherInt(file, entry.GetRound());
    // The count comes from GetOddsCount and the records from GetOddsArray; if they differ, the
    // reader falls out of step.
    WriteFileCipherInt(file, entry.GetOddsCount());
    for (const COddsEntry& odds : entry.GetOddsArray()) {
        WriteFileCipherInt(file, odds.GetBookmakerId());
        WriteFileCipherDouble(file, odds.GetHomeOdds());
        WriteFileCipherDouble(file, odds.GetDrawOdds());
        WriteFileCipherDouble(file, odds.GetAwayOdds());
        WriteFileCipherDouble(file, odds.GetStartHomeOdds());
        WriteFileCipherDouble(file, odds.GetStartDrawOdds());
        WriteFileCipherDouble(file, odds.GetStartAwayOdds());
        WriteFileCipherInt(file, odds.GetCombination());
        WriteFileCipherInt(file, odds.IsInOffer());
    }
}

void LoadFixtures()
{
    const int today = GetTodayDateNumber();
    // Fixtures outside firstDay to lastDay are still read in full but dropped, so the next save
    // removes them.
    const int firstDay = AddDaysToDateNumber(today, -15);
    const int lastDay = AddDaysToDateNumber(today, 150);
    // Emptied first, so after a failed load no fixtures or rows of an earlier load remain.
    g_arrFixtures.clear();
    g_arrCompetitionFixtures.clear();

    // The whole file is read before anything is taken over, so a damaged file
    // leaves no half of it behind.
    std::vector<CCompetitionFixtures> stored;
    const CFileResult result = LoadDataFile(
        kFixturesFileName,
        [&](CByteStream& file) {
            const int32_t competitions = ReadFileCipherCount(file, kCompetitionBytes);
            for (int32_t c = 0; c < competitions; ++c) {
                std::string name;
                ReadFileCipherText(file, name);
                CCompetitionFixtures competition(name);
                const int32_t fixtures = ReadFileCipherCount(file, kFixtureBytes);
                for (int32_t f = 0; f < fixtures; ++f) {
                    CFixtureEntry entry;
                    ReadFixtureRecord(file, entry);
                    if (entry.GetDate() >= firstDay && entry.GetDate() <= lastDay)
                        competition.m_arrFixtures.push_back(std::move(entry));
                }
                stored.push_back(std::move(competition));
            }
            CheckNothingLeft(file);
        },
        kFixturesMessages);
    // Only a missing file is written anew: a damaged one must not be replaced
    // by the part that was read, and an unreadable one stays as it is.
    if (result.status == FileStatus::Missing) {
        // The lists are empty here, so the new file holds no competitions; the save result goes
        // unchecked.
        SaveFixtures();
        return;
    }
    if (!result)
        return;

    CRowMaker rows;
    // A competition is taken over only after the whole file read well; Make returning false leaves
    // it out.
    for (CCompetitionFixtures& competition : stored) {
        // A competition whose file is gone leaves the fixtures with the next write.
        if (rows.Make(competition))
            g_arrCompetitionFixtures.push_back(std::move(competition));
    }
}

void RefreshFixtureRows()
{
    // Rows are rebuilt from nothing; a competition that is no part of an actual competition keeps
    // its fixtures but gets no rows, and its open-fixtures flag keeps its old value.
    g_arrFixtures.clear();
    CRowMaker rows;
    for (CCompetitionFixtures& competition : g_arrCompetitionFixtures) {
        PumpMessages();
        const bool listed =
            std::any_of(g_arrActualCompetitions.begin(), g_arrActualCompetitions.end(), [&](const CActualCompetition& c) {
                const auto& parts = c.GetParts();
                return std::any_of(parts.begin(), parts.end(), [&](const CCompetitionPartData& part) {
                    return SameNameIgnoringCase(part.GetFileName(), competition.GetName());
                });
            });
        // Make's result is ignored: a competition whose file is missing stays in memory and in the
        // next save.
        if (listed)
            rows.Make(competition);
    }
}

CFileResult SaveFixtures()
{
    // Sorted by name, and each competition's fixtures by date, so the file keeps that order; rows
    // are not rebuilt in maintenance start mode.
    SortCompetitionFixturesByName(g_arrCompetitionFixtures, 0, static_cast<int>(g_arrCompetitionFixtures.size()) - 1);
    for (CCompetitionFixtures& competition : g_arrCompetitionFixtures)
        SortFixtureEntriesByDate(competition.m_arrFixtures, 0, static_cast<int>(competition.m_arrFixtures.size()) - 1);
    if (g_nStartMode != kMaintenanceStartMode)
        RefreshFixtureRows();
    return SaveDataFile(
        kFixturesFileName,
        [](CByteStream& file) {
            WriteFileCipherInt(file, static_cast<int32_t>(g_arrCompetitionFixtures.size()));
            for (const CCompetitionFixtures& competition : g_arrCompetitionFixtures) {
                WriteFileCipherText(file, competition.GetName());
                WriteFileCipherInt(file, static_cast<int32_t>(competition.m_arrFixtures.size()));
                for (const CFixtureEntry& entry : competition.m_arrFixtures)
                    WriteFixtureRecord(file, entry);
            }
        },
        kFixturesMessages);
}

void MergeImportedOdds(const CMatchArray& imported)
{
    // IsNotPlainLeague decides whether home and away swapped still counts as the same game.
    const bool eitherOrder = IsNotPlainLeague();
    for (CMatchData& match : g_arrMatches) {
        // Each match takes the first imported one of its date and teams; an imported round of zero
        // leaves its round alone.
        const auto same = std::find_if(imported.begin(), imported.end(), [&](const CMatchData& i) {
            return i.IsSameMatch(match.GetDate(), match.GetHomeTeam(), match.GetAwayTeam());
        });
        if (same != imported.end()) {
            match.SetAverageOdds(same->GetAverageHomeOdds(), same->GetAverageDrawOdds(), same->GetAverageAwayOdds());
            if (same->GetRound() != 0)
                match.SetRound(same->GetRound());
            match.SetOdds(same->GetOddsArray());
            continue;
        }
        if (!eitherOrder)
            continue;
        // Tried only without a same-order match; averages are turned round: imported home 1.8,
        // draw 3.4, away 4.2 give this match home 4.2, draw 3.4, away 1.8.
        const auto reversed = std::find_if(imported.begin(), imported.end(), [&](const CMatchData& i) {
            return i.IsSameMatch(match.GetDate(), match.GetAwayTeam(), match.GetHomeTeam());
        });
        if (reversed != imported.end()) {
            match.SetAverageOdds(reversed->GetAverageAwayOdds(), reversed->GetAverageDrawOdds(),
                                 reversed->GetAverageHomeOdds());
            if (reversed->GetRound() != 0)
                match.SetRound(reversed->GetRound());
            match.SetOddsSwapped(reversed->GetOddsArray());
        }
    }

    // Then the current competition's stored fixture odds move onto matches; fixtures without odds
    // stay.
    CCompetitionFixtures* competition = FindLoadedCompetitionFixtures();
    if (!competition)
        return;
    auto& fixtures = competition->m_arrFixtures;
    for (auto fixture = fixtures.begin(); fixture != fixtures.end();) {
        if (fixture->GetOddsCount() == 0) {
            ++fixture;
            continue;
        }
        // Takes the first match IsNearDate accepts, passing the match's teams swapped and true
        // when looking in reverse order.
        const auto findMatch = [&](bool swapped) {
            return std::find_if(g_arrMatches.begin(), g_arrMatches.end(), [&](const CMatchData& match) {
                return swapped ? fixture->IsNearDate(match.GetDate(), match.GetAwayTeam(), match.GetHomeTeam(), true)
                               : fixture->IsNearDate(match.GetDate(), match.GetHomeTeam(), match.GetAwayTeam(), false);
            });
        };
        double home, draw, away;
        fixture->GetAverageOdds(home, draw, away);
        auto match = findMatch(false);
        if (match != g_arrMatches.end()) {
            match->SetOdds(fixture->GetOddsArray());
            match->SetAverageOdds(home, draw, away);
        } else if (eitherOrder && (match = findMatch(true)) != g_arrMatches.end()) {
            match->SetOddsSwapped(fixture->GetOddsArray());
            match->SetAverageOdds(away, draw, home);
        } else {
            ++fixture;
            continue;
        }
        if (fixture->GetRound() != 0 && match->GetRound() == 0)
            match->SetRound(fixture->GetRound());
        // A fixture whose odds were handed over is removed, its round copied only to a match
        // without one; erase returns the next fixture, so there is no increment here.
        fixture = fixtures.erase(fixture);
    }
}

void RemovePlayedFixtures(int importDate)
{
    // Reference day: the first match's date after the sort, but one earlier than importDate + 5
    // gives importDate. Import on D with first match D+3 gives D; D+7 gives D+7; no matches gives
    // 0, so D.
    SortMatchesByDate(g_arrMatches, 0, static_cast<int>(g_arrMatches.size()) - 1, false);
    int reference = g_arrMatches.empty() ? 0 : g_arrMatches.front().GetDate();
    if (reference < importDate + 5)
        reference = importDate;

    CCompetitionFixtures* competition = FindLoadedCompetitionFixtures();
    // Nothing is removed without stored fixtures for the competition or with a reference day not
    // above zero.
    if (!competition || reference <= 0)
        return;
    const bool eitherOrder = IsNotPlainLeague();
    auto& fixtures = competition->m_arrFixtures;
    fixtures.erase(std::remove_if(fixtures.begin(), fixtures.end(),
                                  [&](const CFixtureEntry& fixture) {
                                      // More than five days before the reference goes: for
                                      // reference D, a fixture on D-6 gives D-1 < D and is
                                      // removed; D-5 gives D and is kept.
                                      if (AddDaysToDateNumber(fixture.GetDate(), 5) < reference)
                                          return true;
                                      // A fixture on the reference day goes only when a match has
                                      // its teams near that date, also swapped when
                                      // IsNotPlainLeague holds.
                                      if (fixture.GetDate() != reference)
                                          return false;
                                      return std::any_of(g_arrMatches.begin(), g_arrMatches.end(), [&](const CMatchData& m) {
                                          return m.IsSameTeamsNearDate(fixture.GetDate(), fixture.GetHomeTeam(),
                                                                       fixture.GetAwayTeam(), false) ||
                                                 (eitherOrder && m.IsSameTeamsNearDate(fixture.GetDate(),
                                                                                       fixture.GetAwayTeam(),
                                                                                       fixture.GetHomeTeam(), true));
                                      });
                                  }),
                   fixtures.end());
}
