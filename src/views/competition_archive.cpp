#include "views/competition_archive.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/directory_walk.h"
#include "platform/number_text.h"
#include "storage/competition_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Where a competition file named by the program's state lies: a text holding
// a path is taken relative to the data directory (as the competition file
// reader takes it), a bare name is looked up below it. Empty when there is no
// such file or it lies outside the data directory.
std::string LocateCompetitionFile(const std::string& nameOrPath)
{
    std::string folder;
    std::string path = FindCompetitionFile(nameOrPath, folder, true);
    if (path.empty())
        return {};
    if (path == nameOrPath && path.front() != '/')
        path = JoinPath(g_strDataDir, path);
    if (!IsInsideDataDirectory(path))
        return {};
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? std::string() : absolute.lexically_normal().string();
}

// The first entry of the competition list with a part file of that name.
const CActualCompetition* FindEntryOfPartFile(const std::string& fileName)
{
    for (const CActualCompetition& entry : g_arrActualCompetitions) {
        for (const CCompetitionPartData& part : entry.GetParts()) {
            if (EqualsIgnoringCase(part.GetFileName(), fileName))
                return &entry;
        }
    }
    return nullptr;
}

// The season files of the first entry of the competition list that has a
// part file in the folder, met in the walk's order; empty when there is none.
std::vector<std::string> FindSeasonFilesOfEntry(const std::string& folder)
{
    const CActualCompetition* entry = nullptr;
    WalkDirectoryTree(folder, [&](const std::string& path, const std::string& name) {
        if (!IsCompetitionFileName(name) || !IsInsideDataDirectory(path))
            return false;
        entry = FindEntryOfPartFile(name);
        return entry != nullptr;
    });
    std::vector<std::string> files;
    if (entry) {
        for (const CCompetitionPartData& part : entry->GetParts()) {
            const std::string path = LocateCompetitionFile(part.GetFileName());
            if (!path.empty())
                files.push_back(path);
        }
    }
    return files;
}

void AddOnce(std::vector<std::string>& names, const std::string& name)
{
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

// The names of the season files and of the earlier seasons they chain to.
std::vector<std::string> ReadSeasonNames(const std::vector<std::string>& seasonFiles)
{
    std::vector<std::string> fileNames;
    std::vector<std::string> earlierNames;
    for (const std::string& path : seasonFiles) {
        if (!std::ifstream(path, std::ios::binary).is_open())
            continue;
        CCompetition season;
        CEarlierSeasons earlier;
        CCompetitionOptions options;
        options.pEarlierSeasons = &earlier;
        // A season that cannot be read whole, or whose chain cannot, ends the
        // list: what was found before it is still worth offering.
        if (!ReadCompetitionFile(path, season, options))
            break;
        AddOnce(fileNames, StripCompetitionExtension(path));
        for (const CSeasonData& record : earlier.seasons) {
            if (IsInsideDataDirectory(record.GetName()))
                AddOnce(earlierNames, record.GetDisplayName());
        }
    }
    for (const std::string& name : earlierNames)
        AddOnce(fileNames, name);
    return fileNames;
}

} // namespace

std::vector<std::string> BuildArchiveList(const std::string& competitionFile)
{
    const std::string own = LocateCompetitionFile(competitionFile);
    const size_t separator = own.rfind('/');
    if (separator == std::string::npos)
        return {};
    const std::string folder = own.substr(0, separator + 1);

    const std::vector<std::string> seasonFiles = FindSeasonFilesOfEntry(folder);
    if (!seasonFiles.empty())
        return ReadSeasonNames(seasonFiles);

    // A competition outside the list: every competition file of its folder.
    std::vector<std::string> names;
    WalkDirectoryTree(folder, [&](const std::string& path, const std::string& name) {
        if (IsCompetitionFileName(name) && IsInsideDataDirectory(path))
            names.push_back(name);
        return false;
    });
    return names;
}

std::string FindArchiveFile(const std::string& chosen)
{
    if (chosen.empty())
        return {};
    const std::string name = IsCompetitionFileName(chosen) ? chosen : AddCompetitionExtension(chosen);
    // Looked up as a file name only: a text of the list is never a path.
    std::string folder;
    const std::string found = FindCompetitionFile(name, folder, false);
    if (found.empty() || !IsInsideDataDirectory(found))
        return {};
    return found;
}
