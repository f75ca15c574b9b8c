/*
 * Writes the download folder of a sample data directory: a packed results and new-leagues update,
 * a packed odds update, a packed league file per listed season, a copy of the bookmakers file and
 * the version text. Every packed file is built in memory from competition files read afresh,
 * written unpacked beside its target, gzipped under its final name, and the unpacked copy removed.
 * The results update draws on the competition list and every competition file below g_strDataDir,
 * the odds update only on the demo league's seasons and the stored fixtures. The competition list
 * and fixtures globals must already hold the data directory's contents when WriteSampleDownloads
 * runs.
 */
#include "sample_download.h"

#include "demo_competitions.h"
#include "demo_odds.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/number_text.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "update/gzip_file.h"
#include "update/new_leagues_section.h"
#include "update/odds_section.h"
#include "update/opened_league_import.h"
#include "update/results_section.h"
#include "update/update_file.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A failed read becomes std::runtime_error carrying the path and the reader's problem text, so
// callers can use the returned season without checking it.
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
        // The extension is the text from the last point on, compared ignoring case; a name without
        // a point is skipped.
        const size_t point = name.rfind('.');
        if (point != std::string::npos && EqualsIgnoringCase(name.substr(point), kCompetitionExtension))
            paths.push_back(path);
        return false;
    });
    // The walk's own order depends on the file system, so sorting is what keeps the output stable.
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
    // One results entry per listed competition and one part per season file. Each part's file is
    // read for its team names and for its new-leagues record.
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
            // The season's folder below the data directory, '/'-joined: "<data>/England/E0.qr"
            // gives "England", a file directly in the data directory gives ".".
            const std::string folder = fs::path(path).parent_path().lexically_relative(g_strDataDir).generic_string();
            records.push_back(MakeNewLeagueRecord(season, part.GetFileName(), folder));
        }
    }
    // Every competition file is covered here, listed or not, so older seasons' matches are
    // included as well; a listed season's file is read a second time.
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

COddsUpdateRecord OddsRecord(int32_t date, const std::string& time, int home, int away, int round,
                             const COddsArray& odds)
{
    COddsUpdateRecord record{date, time, home, away, round, {}};
    for (const COddsEntry& entry : odds)
        record.odds.push_back({entry.GetBookmakerId(), entry.GetHomeOdds(), entry.GetDrawOdds(), entry.GetAwayOdds(),
                               entry.GetStartHomeOdds(), entry.GetStartDrawOdds(), entry.GetStartAwayOdds(),
                               entry.GetCombination(), entry.IsInOffer()});
    return record;
}

// The header and a section of the demo league alone, the real seasons having
// no bookmakers: fresh odds for each of its stored matches and fixtures.
std::string OddsUpdateFileBytes(const std::string& dateText)
{
    std::vector<COddsUpdateSection> sections;
    // A generator of its own, so that the odds stored elsewhere in the sample
    // do not depend on this file.
    CDemoRandom random(20261215u);
    for (const CActualCompetition& competition : g_arrActualCompetitions) {
        for (const CCompetitionPartData& part : competition.GetParts()) {
            if (part.GetLeagueCode() != kDemoLeagueCode)
                continue;
            const CCompetition season = ReadSeason(FindCompetitionFile(part.GetFileName()));
            COddsUpdateSection& section = sections.emplace_back();
            section.fileName = part.GetFileName();
            // Odds are cleared on a copy, so the records carry only what AddDemoOdds draws now and
            // the loaded season is left as read.
            CMatchArray matches = season.matches;
            for (CMatchData& match : matches)
                match.ClearOdds();
            AddDemoOdds(random, matches);
            // Stored matches have no kick-off time, so an empty time text is written.
            for (const CMatchData& match : matches)
                section.records.push_back(OddsRecord(match.GetDate(), "", match.GetHomeTeam(), match.GetAwayTeam(),
                                                     match.GetRound(), match.GetOddsArray()));
            // Fixtures belong to a season when their stored name equals its file name. They share
            // the generator with the matches, so drawing matches first and fixtures second fixes
            // every draw; changing the order changes the bytes.
            for (const CCompetitionFixtures& stored : g_arrCompetitionFixtures) {
                if (stored.GetName() != part.GetFileName())
                    continue;
                std::vector<CFixtureEntry> fixtures = stored.m_arrFixtures;
                for (CFixtureEntry& fixture : fixtures)
                    fixture.ClearOdds();
                AddDemoOdds(random, fixtures, season.teams);
                for (const CFixtureEntry& fixture : fixtures)
                    section.records.push_back(OddsRecord(fixture.GetDate(), fixture.GetTime(), fixture.GetHomeTeam(),
                                                         fixture.GetAwayTeam(), fixture.GetRound(),
                                                         fixture.GetOddsArray()));
            }
        }
    }
    CMemoryFile file("import.oqr_");
    WriteUpdateFileHeader(file, dateText);
    WriteOddsSection(file, sections);
    return file.GetBytes();
}

// Writes the bytes packed as the file name of the folder. The unpacked bytes
// stand in a file only while they are packed.
void WritePacked(const std::string& folder, const std::string& name, const std::string& bytes)
{
    // The unpacked copy is "<name>_" in the same folder.
    const std::string unpacked = JoinPath(folder, name + "_");
    WriteWholeFile(unpacked, bytes);
    const bool packed = GzipFile(unpacked, JoinPath(folder, name));
    // The unpacked copy is removed before the failure check, so it does not remain even when
    // packing failed.
    fs::remove(unpacked);
    if (!packed)
        throw std::runtime_error("cannot write " + JoinPath(folder, name));
}

} // namespace

void WriteSampleDownloads(const std::string& dateText)
{
    const std::string folder = JoinPath(g_strDataDir, kSampleDownloadFolder);
    fs::create_directories(folder);

    WritePacked(folder, "import_lqr.php", UpdateFileBytes(dateText));
    WritePacked(folder, "import_oqr.php", OddsUpdateFileBytes(dateText));
    for (const CActualCompetition& competition : g_arrActualCompetitions) {
        for (const CCompetitionPartData& part : competition.GetParts()) {
            // Each listed season's league file name is derived from its competition file name, and
            // the file is packed under it.
            const std::string name = GetLeagueFileName(part.GetFileName());
            CMemoryFile file(name + "_");
            WriteLeagueFile(file, dateText, ReadSeason(FindCompetitionFile(part.GetFileName())));
            WritePacked(folder, name, file.GetBytes());
        }
    }

    // Overwriting lets a rebuild over an existing download folder replace the old copy.
    fs::copy_file(JoinPath(g_strDataDir, kBookmakersFileName), JoinPath(folder, "bookmakers.dat"),
                  fs::copy_options::overwrite_existing);
    WriteWholeFile(JoinPath(folder, "version.txt"), g_strVersion);
}
