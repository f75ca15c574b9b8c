#include "update/opened_league_import.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "storage/field_cipher.h"
#include "storage/record_io.h"
#include "update/import_support.h"

#include <algorithm>

namespace {

constexpr size_t kArchiveBufferBytes = 4096;

// The teams and matches of a league file, read whole before any of them is used.
struct CLeagueRecords
{
    CTeamArray teams;
    CMatchArray matches;
};

// A list's count and the int that goes with its records (the team record
// version, the overtime flag); the count must fit in the bytes behind both.
int32_t ReadCountAndSetting(CArchive& ar, int32_t& setting, size_t bytesPerRecord)
{
    int32_t count = 0;
    ReadCipherInt(ar, count);
    ReadCipherInt(ar, setting);
    CheckCount(ar, count, bytesPerRecord);
    return count;
}

// Reads the body behind the common header. A match may name any team that
// the open competition will have afterwards: the file's teams are paired with
// the open ones by position and the rest appended. False when the user asked
// to quit; throws CArchiveException on damaged data, CControlCharacterName for
// a name of a team to be appended that holds a control character, and
// CFileException when the file cannot be read.
bool ReadLeagueRecords(CByteStream& file, size_t openTeamCount, CLeagueRecords& records, IUpdateProgress& progress)
{
    CArchive ar(file, CArchive::Mode::Load, kArchiveBufferBytes);
    // The archive reads ahead: the place reached is the file's length less
    // what the archive has still to give.
    const auto position = [&] { return ToProgressPosition(file.GetLength() - ar.GetBytesLeft()); };
    const auto readEach = [&](int32_t count, auto& list, const auto& readOne) {
        list.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            if (!progress.KeepGoing())
                return false;
            progress.SetProgressPosition(position());
            readOne(list.emplace_back());
        }
        return true;
    };

    int32_t version = 0;
    const int32_t teamCount = ReadCountAndSetting(ar, version, kTeamBytes);
    if (!readEach(teamCount, records.teams, [&](CTeamData& team) { team.Archive(ar, version); }))
        return false;
    // Only the teams beyond the open ones come in with their names.
    for (size_t p = openTeamCount; p < records.teams.size(); ++p) {
        const CTeamData& team = records.teams[p];
        const auto where = [&] { return "team " + std::to_string(p + 1) + " of the league file"; };
        CheckRecordName(file, team.GetName(), where);
        CheckRecordName(file, team.GetAlias(), [&] { return where() + ", second name"; });
        CheckRecordName(file, team.GetDisplayName(), [&] { return where() + ", shown name"; });
    }

    int32_t overtimeFlag = 0;
    const int32_t matchCount = ReadCountAndSetting(ar, overtimeFlag, kMinimumMatchBytes);
    CMatchArchiveContext context;
    context.overtimeResults = overtimeFlag;
    context.teamCount = static_cast<int>(std::max(openTeamCount, records.teams.size()));
    return readEach(matchCount, records.matches, [&](CMatchData& match) { match.Archive(ar, context); });
}

// The values of a team that the server keeps current: what its matches made
// of it. Who the team is and where it started stay the open competition's.
void TakeMatchCounters(CTeamData& team, const CTeamData& read)
{
    team.SetLastMatchDate(read.GetLastMatchDate());
    team.SetHomeMatchCount(read.GetHomeMatchCount());
    team.SetAwayMatchCount(read.GetAwayMatchCount());
    team.SetHomePowerSum(read.GetHomePowerSum());
    team.SetAwayPowerSum(read.GetAwayPowerSum());
    team.SetOverallPowerSum(read.GetOverallPowerSum());
    team.SetOverallPower(read.GetOverallPower());
    team.SetMinOverallPower(read.GetMinOverallPower());
    team.SetMaxOverallPower(read.GetMaxOverallPower());
    team.SetHomePower(read.GetHomePower());
    team.SetMinHomePower(read.GetMinHomePower());
    team.SetMaxHomePower(read.GetMaxHomePower());
    team.SetAwayPower(read.GetAwayPower());
    team.SetMinAwayPower(read.GetMinAwayPower());
    team.SetMaxAwayPower(read.GetMaxAwayPower());
}

void ApplyLeagueRecords(CLeagueRecords& records)
{
    const size_t openCount = g_arrTeams.size();
    for (size_t p = 0; p < records.teams.size(); ++p) {
        if (p < openCount)
            TakeMatchCounters(g_arrTeams[p], records.teams[p]);
        else
            g_arrTeams.push_back(std::move(records.teams[p]));
    }
    g_arrMatches = std::move(records.matches);
}

} // namespace

std::string GetLeagueFileName(const std::string& competitionFile)
{
    return StripCompetitionExtension(competitionFile) + ".cqr";
}

void WriteLeagueFile(CByteStream& file, const std::string& dateText, const CCompetition& season)
{
    WriteUpdateFileHeader(file, dateText);
    WriteLeagueFileBody(file, season);
}

void WriteLeagueFileBody(CByteStream& file, const CCompetition& season)
{
    // Storing mends a record on the way as the competition file does (a
    // missing shown name, averages without odds); the season stays as given.
    CTeamArray teams = season.teams;
    CMatchArray matches = season.matches;
    const int32_t version = static_cast<int32_t>(season.header.arrPreviousSeasonFiles.size());
    CArchive ar(file, CArchive::Mode::Store, kArchiveBufferBytes);
    WriteCipherInt(ar, static_cast<int32_t>(teams.size()));
    WriteCipherInt(ar, version);
    for (CTeamData& team : teams)
        team.Archive(ar, version);
    WriteCipherInt(ar, static_cast<int32_t>(matches.size()));
    WriteCipherInt(ar, season.header.bOvertimeResults);
    CMatchArchiveContext context;
    context.overtimeResults = season.header.bOvertimeResults;
    context.oddsRecorded = season.header.nOddsRecorded;
    for (CMatchData& match : matches)
        match.Archive(ar, context);
    ar.Close();
}

int ImportOpenedLeague(CByteStream& file, IUpdateProgress& progress, CImportMarks* marks)
{
    CBusyScope busy(progress);
    if (g_strCompetitionFile.empty())
        return kUpdateFailed;
    progress.SetStatusText("Updating competition");

    CUpdateFileHeader header;
    CLeagueRecords records;
    try {
        const int read = ReadUpdateFileHeader(file, header);
        if (read != kUpdateDone)
            return read;
        progress.SetProgressRange(0, ToProgressPosition(file.GetLength()));
        progress.SetProgressPosition(0);
        if (!ReadLeagueRecords(file, g_arrTeams.size(), records, progress))
            return kUpdateFailed;
    } catch (const CControlCharacterName& refused) {
        ShowError(refused.GetRefusal(), "Error");
        return kUpdateFailed;
    } catch (const CArchiveException&) {
        return kUpdateFailed;
    } catch (const CFileException&) {
        return kUpdateFailed;
    }

    if (!MarkImportStarted(LongRun::LeagueImport, CutToBareName(g_strCompetitionFile)))
        return kUpdateFailed;
    ApplyLeagueRecords(records);
    g_strLastResultsDate = header.dateText;
    // A failed store has told the user itself, and left the file as it was.
    const bool stored = static_cast<bool>(SaveCompetitionFile(g_strCompetitionFile));
    EndImportRun(LongRun::LeagueImport, marks);
    return stored ? kUpdateDone : kUpdateFailed;
}
