#include "maintenance/database_update_files.h"

#include "maintenance/import_text_source.h"
#include "maintenance/update_packer.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/messages.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "update/import_support.h"
#include "update/odds_section.h"
#include "update/opened_league_import.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace {

// A part's competition file as stored: no chain of earlier seasons and no
// league code derived from the name, which neither file carries.
CFileResult ReadPartSeason(const std::string& partFile, CCompetition& season)
{
    CCompetitionOptions options;
    options.strFileName = CutToBareName(partFile);
    return ReadCompetitionFile(partFile, season, options);
}

COddsUpdateRecord MakeOddsRecord(const CMatchData& match)
{
    COddsUpdateRecord record;
    record.date = match.GetDate();
    record.homeTeam = match.GetHomeTeam();
    record.awayTeam = match.GetAwayTeam();
    record.round = match.GetRound();
    record.odds.reserve(match.GetOddsArray().size());
    for (const COddsEntry& odds : match.GetOddsArray())
        record.odds.push_back({odds.GetBookmakerId(), odds.GetHomeOdds(), odds.GetDrawOdds(), odds.GetAwayOdds(),
                               odds.GetStartHomeOdds(), odds.GetStartDrawOdds(), odds.GetStartAwayOdds(),
                               odds.GetCombination(), odds.IsInOffer()});
    return record;
}

// Builds, packs and proves one part's league file; the problem when the part
// got none.
std::optional<std::string> BuildLeagueImportFile(const std::string& partFile, const std::string& header)
{
    CCompetition season;
    const CFileResult read = ReadPartSeason(partFile, season);
    // The path read, or the part's name when none was found: either way only
    // its bare name counts, so nothing is written outside the data directory.
    const std::string name = GetLeagueFileName(CutToBareName(read.path));
    std::optional<std::string> problem = BuildUnpackedUpdateFile(name, [&](CByteStream& out) {
        if (!read)
            throw CBuildError(read.GetProblemText());
        out.Write(header.data(), header.size());
        WriteLeagueFileBody(out, season);
    });
    if (problem)
        return problem;
    const std::string unpacked = GetUnpackedUpdateFilePath(name);
    PackUpdateFile(unpacked, GetDataDirectoryFile(name), false);
    std::error_code ignored;
    std::filesystem::remove(unpacked, ignored);
    std::filesystem::remove(GetPackerCopyPath(unpacked), ignored);
    return std::nullopt;
}

} // namespace

void BuildDatabaseOddsImportFile(CByteStream& out)
{
    int32_t parts = 0;
    for (const CActualCompetition& competition : g_arrActualCompetitions)
        parts += competition.GetPartCount();
    WriteFileCipherInt(out, parts);

    for (const CActualCompetition& competition : g_arrActualCompetitions) {
        for (const CCompetitionPartData& part : competition.GetParts()) {
            // The readers drop a folder in front of the name and refuse one
            // that climbs out of the data directory: the bare name is what
            // they find the file by.
            COddsUpdateSection section;
            section.fileName = CutToBareName(part.GetFileName());
            CCompetition season;
            const CFileResult read = ReadPartSeason(part.GetFileName(), season);
            if (read) {
                section.records.reserve(season.matches.size());
                for (const CMatchData& match : season.matches)
                    section.records.push_back(MakeOddsRecord(match));
            } else {
                ShowError("Not loaded : " + (read.status == FileStatus::Missing ? std::string() : read.path), "Error");
            }
            WriteOddsUpdateSection(out, section);
        }
    }
}

std::vector<std::string> BuildLeagueImportFiles(CImportTextSource& source)
{
    // Every league file starts with the same header fields.
    CMemoryFile header;
    source.CopyHeader(header);
    std::vector<std::string> problems;
    for (const CActualCompetition& competition : g_arrActualCompetitions) {
        for (const CCompetitionPartData& part : competition.GetParts()) {
            if (std::optional<std::string> problem = BuildLeagueImportFile(part.GetFileName(), header.GetBytes()))
                problems.push_back(std::move(*problem));
        }
    }
    return problems;
}

std::string FormatFailedLeagueFiles(const std::vector<std::string>& problems)
{
    std::string text = "League files not built :";
    for (const std::string& problem : problems)
        text += "\n" + problem;
    return text;
}
