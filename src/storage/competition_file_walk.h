#pragma once

// Tools that read or rewrite many competition files share one rule: a file is
// read completely, into a competition of the tool's own, before anything of it
// is used; a file that cannot be read is never written, and the tool goes on
// with the next one. The failures are collected and shown once at the end.

#include "model/season_data.h"
#include "storage/competition_file.h"
#include "storage/file_result.h"

#include <functional>
#include <string>
#include <vector>

// A competition file that a tool could not read or write.
struct CCompetitionFileFailure
{
    std::string path;
    std::string reason; // "File problem : <path>" or "Archive problem : <path>"
    FileStatus status = FileStatus::Unreadable;
};

// A file read whole, as a tool gets it: its competition and, when the walk
// reads them, its earlier seasons.
struct CWholeCompetition
{
    std::string path;
    CCompetition competition;
    CEarlierSeasons earlierSeasons;
};

struct CWholeFileWalkOptions
{
    // Read the chain of earlier seasons with each file...
    bool earlierSeasons = false;
    // ...only for leagues used for calculations.
    bool chainOnlyForCalculatedLeagues = false;
};

// Each file read as the program opens it: with its chain of earlier seasons,
// whose failures count as the file's own (a file whose chain is damaged is
// neither evaluated nor rewritten).
inline constexpr CWholeFileWalkOptions kWithEarlierSeasons{.earlierSeasons = true};

// Reads one competition file whole (never throws). On a failure the result
// names the file that failed and the competition must not be used.
CFileResult TryReadCompetitionFile(const std::string& path, CWholeCompetition& read,
                                   const CWholeFileWalkOptions& options = {});

// Collects the failures of a run and says them once at its end.
class CCompetitionFileFailures
{
public:
    // Adds a failed result; a successful one is ignored. Returns result.IsOk().
    // A file left alone for a failure in another one (an earlier season it is
    // read with) is named as visitedPath, before that failure's text.
    bool Add(const CFileResult& result, const std::string& visitedPath = {});
    bool IsEmpty() const { return m_arrFailures.empty(); }
    const std::vector<CCompetitionFileFailure>& GetFailures() const { return m_arrFailures; }
    // "These files were not changed :" and one line per file with its
    // problem text; empty when nothing failed.
    std::string FormatText() const;

private:
    std::vector<CCompetitionFileFailure> m_arrFailures;
};

// Called with each competition file's path before it is read (to show it and
// let the windows breathe); returns false to stop the walk.
using CWalkProgress = std::function<bool(const std::string& path)>;
// Gets each file read whole; returns the result of writing it back (Done when
// it wrote nothing).
using CWholeCompetitionVisitor = std::function<CFileResult(CWholeCompetition& read)>;

// Visits every competition file (extension "qr", any case) below folder (the
// data directory when empty), depth first, each read whole. A file that cannot
// be read is not visited; its failure, and each failed write, goes into
// failures, and the walk goes on. So does a folder that cannot be listed
// (Unreadable, "File problem : <folder>"): its files were neither seen nor
// changed.
void WalkCompetitionFilesWhole(const std::string& folder, const CWholeFileWalkOptions& options,
                               const CWalkProgress& progress, const CWholeCompetitionVisitor& visit,
                               CCompetitionFileFailures& failures);
