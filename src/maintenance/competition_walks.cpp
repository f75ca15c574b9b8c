/*
 * Implements the folder walk and the catalogue walk, plus the two helpers they share: telling a
 * competition file by its path and turning a listed name into a path. Both walks load each file
 * into the open competition's globals before calling the visitor, so a visitor reads those globals
 * rather than the file. The folder walk loads with OpenCompetitionFile; the catalogue walk uses
 * the caller's loader. In the folder walk, a callback that returns true stops WalkDirectoryTree,
 * and `result` keeps the failure that stopped it.
 */
#include "maintenance/competition_walks.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/directory_walk.h"
#include "platform/number_text.h"
#include "storage/competition_file.h"
#include "update/import_support.h"

#include <algorithm>
#include <filesystem>
#include <vector>

bool IsCompetitionFilePath(const std::string& path)
{
    // The temporary file of a report being written ends in ".tmp-" and six
    // letters or digits, so it never passes this test whatever the report's name.
    const size_t point = path.rfind('.');
    if (point == std::string::npos || point == 0)
        return false;
    return EqualsIgnoringCase(path.substr(point + 1), "qr");
}

std::string GetLeagueIdOfPath(const std::string& path)
{
    // The competition list is searched by the bare file name, so files of one name in different
    // folders share a listed code. Only the fallback derives the code from the full path.
    const std::string listed = GetLeagueIdOfFile(GetFileName(path));
    return listed.empty() ? DeriveLeagueIdFromName(path) : listed;
}

CFileResult WalkCompetitionFolder(std::string& folder, const CCompetitionVisitor& visit)
{
    if (folder.empty())
        folder = g_strDataDir;
    // When every file loads, the result is Done naming the folder.
    CFileResult result = CFileResult::Done(folder);
    WalkDirectoryTree(folder, [&](const std::string& path, const std::string&) {
        if (!IsCompetitionFilePath(path))
            return false;
        // This is set before opening, so after a failed open it still names the file that ended
        // the walk.
        g_strCompetitionFile = path;
        const CFileResult loaded = OpenCompetitionFile(path, false);
        if (!loaded) {
            result = loaded;
            // Returning true stops the tree walk, and `result` keeps this failure.
            return true;
        }
        visit(path);
        return false;
    }, [&](const std::string& unlisted) {
        // This callback gets a folder that could not be listed.
        result = CFileResult::Failed(FileStatus::Unreadable, unlisted);
        return true;
    });
    return result;
}

CFileResult WalkCompetitionCatalogue(CatalogueParts parts, const CCompetitionLoader& load,
                                     const std::function<void(const CCataloguePart&)>& visit)
{
    for (const CActualCompetition& competition : g_arrActualCompetitions) {
        for (const CCompetitionPartData& data : competition.GetParts()) {
            // Flagged skips parts whose flag is 0 or negative.
            if (parts == CatalogueParts::Flagged && data.GetFlag() <= 0)
                continue;
            CCataloguePart part {data.GetLeagueCode(), data.GetFileName(), data.GetFlag(), {}, false};
            std::string folder;
            std::vector<std::string> unlisted;
            // `unlisted` collects the folders the search could not list.
            part.path = FindCompetitionFile(part.fileName, folder, true, &unlisted);
            // Not found is told only when the whole tree could be looked at.
            if (part.path.empty() && !unlisted.empty())
                return CFileResult::Failed(FileStatus::Unreadable, unlisted.front());
            if (!part.path.empty()) {
                const CFileResult loaded = load(part.path);
                // Missing still lets the part be visited, with loaded false.
                if (!loaded && loaded.status != FileStatus::Missing)
                    return loaded;
                part.loaded = loaded.IsOk();
            }
            visit(part);
        }
    }
    // The Done names the data directory, not any part.
    return CFileResult::Done(g_strDataDir);
}

std::string FindListedCompetitionFile(const std::string& name, bool* outside)
{
    if (outside)
        *outside = false;
    // The search starts at index 1, so a name whose only separator is its first character, like
    // "/x.qr", is treated as a bare name.
    const size_t separator = name.find_first_of("/\\", 1);
    if (separator == std::string::npos) {
        std::string folder;
        return name.empty() ? std::string() : FindCompetitionFile(name, folder, false);
    }
    std::string path = name;
    // Backslashes become '/', so "Sub\x.qr" is joined and normalised the same way as "Sub/x.qr".
    std::replace(path.begin(), path.end(), '\\', '/');
    // A name starting with '/' is not joined to the data directory, but it must still pass the
    // check below.
    if (path.front() != '/')
        path = JoinPath(g_strDataDir, path);
    if (!IsInsideDataDirectory(path)) {
        if (outside)
            *outside = true;
        return {};
    }
    // "Sub/../x.qr" names x.qr even where no folder Sub exists.
    return std::filesystem::path(path).lexically_normal().string();
}
