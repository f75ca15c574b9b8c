#pragma once

// Competition files (".qr"): one competition season each, found by name
// anywhere below the data directory.

#include "model/globals.h"
#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "platform/directory_index.h"
#include "storage/file_result.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The header of a competition file.
struct CCompetitionHeader
{
    std::string strLastResultsDate; // "DD.MM.YYYY"
    std::string strDisplayName;
    int nKind = 0;
    std::string strLeagueId; // derived, never stored
    int nChampionsPromotionPlaces = 0;
    int nUefaPromotionBaragePlaces = 0;
    int nRelegationBaragePlaces = 0;
    int nDirectRelegationPlaces = 0;
    int nPointsWin = 3;
    int nPointsOvertimeWin = 2;
    int nPointsDraw = 1;
    int nPointsOvertimeLoss = 1;
    CStringArray arrPreviousSeasonFiles;
    int bOvertimeResults = 0;
    int bUseForCalculations = 0;
    int bGoalDetails = 0;
    int nOddsRecorded = 0;
    int nPredictionsRange = 0;
    CStringArray arrTexts1;
    CStringArray arrTexts2;
    CStringArray arrTexts3;
    CStringArray arrTexts4;
    CNamedValueArray arrTableGroups;
    CStringArray arrRelatedFiles;

    friend bool operator==(const CCompetitionHeader&, const CCompetitionHeader&) = default;
};

struct CCompetition
{
    CCompetitionHeader header;
    CTeamArray teams;
    CMatchArray matches;

    friend bool operator==(const CCompetition&, const CCompetition&) = default;
};

class CCompetitionReads;

struct CCompetitionOptions
{
    // The competition's file name: its league code is derived from it (when
    // deriveLeagueId is set), and the cup-round fix of stored matches checks it.
    std::string strFileName;
    bool deriveLeagueId = false;
    // Loading: the header only; the team list is emptied, the match list kept.
    bool headerOnly = false;
    // Loading: the header and the teams; the match list kept.
    bool withoutMatches = false;
    // Loading: when set, the chain of earlier seasons is read into it...
    CEarlierSeasons* pEarlierSeasons = nullptr;
    // ...for every competition, or only for a league used for calculations.
    bool chainOnlyForCalculatedLeagues = false;
    // The path of the file being read, so a chain that comes back to it ends.
    std::string strOwnPath;
    // Loading: the file and its chain come from, and stay in, these reads of
    // a run (see CCompetitionReads).
    CCompetitionReads* pReads = nullptr;
};

// Finds the competition file of that name (ignoring case) below the folder
// (the data directory when empty; the folder is then set to it) and puts its
// full path into path. With allowPath, a name holding a path separator after
// its first character is taken as a path from the data directory. Missing
// (path empty) when there is no such file, or the name or a linked file leads
// outside the data directory; Duplicate (path empty, the result naming both)
// when two files below the folder have that name, as a stray copy in another
// folder would: neither may be taken for the other; Unreadable (naming the
// folder) when it is not found while a folder below could not be listed: it
// may lie there. The folders that could not be listed also go to
// unlistedFolders when given. Below the data directory the answer comes from
// its index (GetDataDirectoryIndex), below any other folder from a walk.
CFileResult LookUpCompetitionFile(const std::string& name, std::string& folder, bool allowPath, std::string& path,
                                  std::vector<std::string>* unlistedFolders = nullptr);
CFileResult LookUpCompetitionFile(const std::string& name, std::string& path);
// The same look-up by a walk of the folder, as LookUpCompetitionFile answers
// below any folder but the data directory: what the index must answer too.
CFileResult LookUpCompetitionFileByWalk(const std::string& name, const std::string& folder, bool allowPath,
                                        std::string& path, std::vector<std::string>* unlistedFolders = nullptr);

// The one index of the competition files (extension "qr", ignoring case)
// below the data directory (g_strDataDir), by their bare names ignoring case:
// one walk, kept true whatever changes below the directory, by the program or
// anyone else (see directory_index.h). A new one when the data directory
// changes.
std::shared_ptr<CDirectoryIndex> GetDataDirectoryIndex();
// Lets the index go: the next look-up walks the data directory anew, as the
// first one after a start does (for the benchmarks of a start).
void ForgetDataDirectoryIndex();

// The competition files below a folder by their bare names ignoring case, for
// the look-ups of one read, or one run of reads or of an import: below the
// data directory from its index, so that it costs no walk. The files that a
// run is about to make are given to Add: they count as found from then on.
class CCompetitionFileIndex
{
public:
    explicit CCompetitionFileIndex(const std::string& folder);

    // The full path of the one file of that bare name, else an empty text.
    std::string Find(const std::string& name) const;
    // The same with what became of the look-up: Missing, or Duplicate naming
    // both files. A name found twice (a stray copy in another folder, say) is
    // no file of the index: either could be the live one. A linked file that
    // leads outside the data directory is Missing.
    CFileResult LookUp(const std::string& name, std::string& path) const;
    // What LookUpCompetitionFile(name, path) answers below the data directory
    // (the index's folder): LookUp, but a name that holds a path after its
    // first character is taken as that path (only into the data directory,
    // see LookUpCompetitionFile), and a name not found while a folder could not
    // be listed is Unreadable, naming the first such folder: it may lie there.
    CFileResult LookUpNameOrPath(const std::string& name, std::string& path) const;
    // True when files of that name were found, once or more.
    bool Contains(const std::string& name) const;
    // A file the run is about to make.
    void Add(const std::string& path);
    // The folders that could not be listed, in the walk's order: a name not
    // found may lie in one of them, so an import must not go on without them.
    std::vector<std::string> GetUnlistedFolders() const;

private:
    std::vector<CDirectoryIndex::CFoundFile> FindFiles(const std::string& name,
                                                       std::vector<std::string>* unlisted) const;

    std::string m_strFolder;
    std::shared_ptr<CDirectoryIndex> m_index;
    // upper-case name -> the paths given to Add
    std::unordered_map<std::string, std::vector<std::string>> m_added;
};

// The reads of one run over several competition files of a chain (the odds
// statistics over a season and its earlier ones): each file is read once,
// however many reads of the run need it (as a season itself or in the chain of
// another), and the data directory is walked once. Hand it to each read of
// the run through CCompetitionOptions::pReads; keep it only while the run
// writes nothing below the data directory.
class CCompetitionReads
{
public:
    CCompetitionReads();

    CCompetitionFileIndex& GetIndex() { return m_index; }

private:
    friend std::shared_ptr<const CCompetition> ReadSharedCompetitionFileOrThrow(CCompetitionReads& reads,
                                                                              const std::string& path);

    CCompetitionFileIndex m_index;
    std::map<std::string, std::shared_ptr<const CCompetition>> m_reads;
};

// A competition file that the user chose in a file dialog ("Old competitions",
// an earlier season in the value history) is read and written where it lies,
// also outside the data directory: the user's choice is not a name read from a
// file. Names read from files (earlier seasons, lists, updates) never are.
void AcceptChosenCompetitionFile(const std::string& path);

// The path that LookUpCompetitionFile finds, or an empty text (the folders that
// could not be listed go to unlistedFolders: an empty result then does not
// mean the file is not there).
std::string FindCompetitionFile(const std::string& name, std::string& folder, bool allowPath,
                                std::vector<std::string>* unlistedFolders = nullptr);
std::string FindCompetitionFile(const std::string& name);

// Reads the competition file of that name (or path) into competition, with the
// chain of earlier seasons when the options ask for it. Never throws: Missing
// when no such file is found, Duplicate when its name (or an earlier season's)
// is found twice, Unreadable when it cannot be opened or read, Damaged when it
// (or an earlier season in its chain, named in the result) does not hold a
// whole competition and nothing after it. After a failure competition holds what
// was read before it.
CFileResult ReadCompetitionFile(const std::string& fileName, CCompetition& competition, CCompetitionOptions options = {});

// The competition in the file at that path (header, teams and matches; no
// chain of earlier seasons) from the kept reads (kept_competition_files.h):
// the kept read while the file is unchanged, else read again and kept. Null
// when the file cannot be read whole (missing, unreadable or damaged); never
// throws.
std::shared_ptr<const CCompetition> ReadKeptCompetitionFile(const std::string& path);
// Reads those files (full paths) into the kept reads side by side
// (PrefetchKeptCompetitions): the open competition's chain is a dozen files
// read one after another otherwise.
void PrefetchKeptCompetitionFiles(const CStringArray& paths);

// Writes a competition to its file, found below the data directory or else put
// into the data directory. The old file stays until the new one is complete.
// Never throws: Unwritable when the file cannot be created, written or put in
// place, or its name leads outside the data directory; Duplicate when the name
// is found twice. The header's league code is derived from the file name.
CFileResult WriteCompetitionFile(const std::string& fileName, CCompetitionHeader& header, CTeamArray& teams,
                                 CMatchArray& matches);

// The open competition's header values from the globals and back.
CCompetitionHeader GetOpenCompetitionHeader();
void SetOpenCompetitionHeader(const CCompetitionHeader& header);

// Reads the open competition (the globals) from its file, or writes it. A read
// either completes or changes nothing: after a failure the globals are as they
// were, so no partial competition can be saved over its file. Never throws;
// the result says what failed (see ReadCompetitionFile, WriteCompetitionFile).
CFileResult OpenCompetitionFile(const std::string& fileName, bool store, bool headerOnly = false);

// Writes the open competition, or the given one, and reports a failure in a
// message box ("File problem : %s" with the file's path, caption the
// application's title). An empty file name (no competition open) is refused
// without a message.
CFileResult SaveCompetitionFile(const std::string& fileName);
CFileResult SaveCompetitionFile(const std::string& fileName, CCompetitionHeader& header, CTeamArray& teams,
                                CMatchArray& matches);

// Reads the chain of earlier seasons named by a competition that has just had
// its teams read: the seasons and level team lists into seasons, the previous
// season's average powers into the teams (from a namesake in the first level,
// or from the team whose position in the first level's merged list a team's
// league-change mark holds, or the mark -1 or -2 itself).
void ReadEarlierSeasons(const CStringArray& previousSeasonFiles, CTeamArray& teams, CEarlierSeasons& seasons,
                        const std::string& ownPath);
// The chain of earlier seasons that loading the competition file fileName
// reads once the file names previousSeasonFiles: the same files, found,
// passed over and ended alike. Never throws; the result names a file that
// could not be found or read.
CFileResult ReadEarlierSeasonsOf(const std::string& fileName, const CStringArray& previousSeasonFiles,
                                 CEarlierSeasons& seasons);

// True unless the first field of a one-league update file is a version text
// "major.minor"; the file is put back at its start. A read error makes the
// file invalid.
bool IsLeagueImportFileValid(CByteStream& file);
