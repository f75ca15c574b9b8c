/*
 * Reads competition files whole and gathers what failed. WalkCompetitionFilesWhole walks the
 * folder tree, reads each competition file through TryReadCompetitionFile, and hands only a whole
 * read to the visitor. Every read, write and listing failure goes into one
 * CCompetitionFileFailures, whose FormatText joins them for the end of the run.
 */
#include "storage/competition_file_walk.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "platform/directory_walk.h"
#include "platform/number_text.h"

#include <utility>

CFileResult TryReadCompetitionFile(const std::string& path, CWholeCompetition& read,
                                   const CWholeFileWalkOptions& options)
{
    read.path = path;
    // Cleared first, so a reused read keeps nothing of an earlier file when this one fails.
    read.competition = {};
    read.earlierSeasons = {};
    CCompetitionOptions readOptions;
    // The file's own path lets a chain of earlier seasons that leads back to it end there.
    readOptions.strOwnPath = path;
    if (options.earlierSeasons) {
        readOptions.pEarlierSeasons = &read.earlierSeasons;
        readOptions.chainOnlyForCalculatedLeagues = options.chainOnlyForCalculatedLeagues;
    }
    return ReadCompetitionFile(path, read.competition, readOptions);
}

bool CCompetitionFileFailures::Add(const CFileResult& result, const std::string& visitedPath)
{
    if (result)
        return true;
    std::string reason = result.GetProblemText();
    // Else each season read with a damaged earlier one would repeat the
    // damaged file's text, and the season itself would go unnamed.
    if (!visitedPath.empty() && visitedPath != result.path)
        reason = visitedPath + " : " + reason;
    m_arrFailures.push_back({result.path, std::move(reason), result.status});
    return false;
}

std::string CCompetitionFileFailures::FormatText() const
{
    if (m_arrFailures.empty())
        return {};
    std::string text = "These files were not changed :";
    for (const CCompetitionFileFailure& failure : m_arrFailures)
        text += "\n" + failure.reason;
    return text;
}

void WalkCompetitionFilesWhole(const std::string& folder, const CWholeFileWalkOptions& options,
                               const CWalkProgress& progress, const CWholeCompetitionVisitor& visit,
                               CCompetitionFileFailures& failures)
{
    WalkDirectoryTree(folder.empty() ? g_strDataDir : folder, [&](const std::string& path, const std::string& name) {
        if (!IsCompetitionFileName(name))
            return false;
        // Returning true ends the walk, since progress refused this file.
        if (progress && !progress(path))
            return true;
        CWholeCompetition read;
        // The visitor runs only after a successful read; a failed write is added under its own
        // result's path.
        if (failures.Add(TryReadCompetitionFile(path, read, options), path))
            failures.Add(visit(read));
        return false;
    }, [&](const std::string& unlisted) {
        // An unlisted folder counts as an Unreadable failure; returning false lets the walk go on.
        failures.Add(CFileResult::Failed(FileStatus::Unreadable, unlisted));
        return false;
    });
}
