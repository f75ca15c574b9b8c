#include "sample_download.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/number_text.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "update/gzip_file.h"
#include "update/new_leagues_section.h"
#include "update/results_section.h"
#include "update/update_file.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

CCompetition ReadSeason(const std::string& path)
{
    CCompetition season;
    const CFileResult read = ReadCompetitionFile(path, season);
    if (!read)
        throw std::runtime_error("cannot read " + path + ": " + read.GetProblemText());
    return season;
}

// Every competition file below the data directory, in the order of their
// paths, so that the same data always give the same bytes.
std::vector<std::string> CompetitionFilePaths()
{
    std::vector<std::string> paths;
    WalkDirectoryTree(g_strDataDir, [&](const std::string& path, const std::string& name) {
        const size_t point = name.rfind('.');
        if (point != std::string::npos && EqualsIgnoringCase(name.substr(point), kCompetitionExtension))
            paths.push_back(path);
        return false;
    });
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The header, a new-leagues record of every listed season (the newest season
// of each competition, in its own folder), the competition list with the team
// names of those seasons and the matches of every competition file.
std::string UpdateFileBytes(const std::string& dateText)
{
    std::vector<CNewLeagueRecord> records;
    CResultsSection results;
    for (const CActualCompetition& competition : g_arrActualCompetitions) {
        CResultsCompetition& entry = results.competitions.emplace_back();
        entry.name = competition.GetName();
        for (const CCompetitionPartData& part : competition.GetParts()) {
            const std::string path = FindCompetitionFile(part.GetFileName());
            const CCompetition season = ReadSeason(path);
            CStringArray names;
            for (const CTeamData& team : season.teams)
                names.push_back(team.GetName());
            entry.parts.push_back({part.GetLeagueCode(), part.GetFileName(), names, part.GetFlag()});
            const std::string folder = fs::path(path).parent_path().lexically_relative(g_strDataDir).generic_string();
            records.push_back(MakeNewLeagueRecord(season, part.GetFileName(), folder));
        }
    }
    for (const std::string& path : CompetitionFilePaths()) {
        const CCompetition season = ReadSeason(path);
        CResultsSeasonSection& section = results.seasons.emplace_back();
        section.fileName = GetFileName(path);
        for (const CMatchData& match : season.matches)
            section.matches.emplace_back().SetFromMatch(match, season.header.bOvertimeResults);
    }
    CMemoryFile file("import.lqr_");
    WriteUpdateFileHeader(file, dateText);
    WriteNewLeaguesSection(file, records);
    WriteResultsSection(file, results);
    return file.GetBytes();
}

} // namespace

void WriteSampleDownloads(const std::string& dateText)
{
    const std::string folder = JoinPath(g_strDataDir, kSampleDownloadFolder);
    fs::create_directories(folder);

    // The unpacked bytes stand in a file only while they are packed.
    const std::string unpacked = JoinPath(folder, "import.lqr_");
    WriteWholeFile(unpacked, UpdateFileBytes(dateText));
    const bool packed = GzipFile(unpacked, JoinPath(folder, "import_lqr.php"));
    fs::remove(unpacked);
    if (!packed)
        throw std::runtime_error("cannot write " + JoinPath(folder, "import_lqr.php"));

    fs::copy_file(JoinPath(g_strDataDir, kBookmakersFileName), JoinPath(folder, "bookmakers.dat"),
                  fs::copy_options::overwrite_existing);
    WriteWholeFile(JoinPath(folder, "version.txt"), g_strVersion);
}
