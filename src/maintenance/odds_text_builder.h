#pragma once

// The companion odds texts: for each league its matches, under each match the
// 1/X/2 odds of the bookmakers offering it. In the normal mode the odds of
// coming matches become the odds update file "import.oqr"; in the history
// mode the odds of played matches go straight into the stored matches of the
// local competition files, which "HistFiles.dat" names per league.
//
// The lines after the header lines and the export time line:
//  - a league line holds '#'; the league key is the trimmed text after it;
//  - other lines count only while the league has a competition file loaded
//    and when longer than 3 characters;
//  - a match line starts with "<M>": "home key - away key|" then, in the
//    normal mode, "d.m.yyyy - hh.mm|..." and, in the history mode,
//    "goals:goals|d.m.yyyy|...";
//  - any other line is an odds line: "bookmaker|market|1|X|2[|...]"; only the
//    market "(www)" or an empty one is taken, odds above 1 of a bookmaker
//    whose key name is known.

#include "model/marvex_data.h"
#include "model/match_data.h"

#include <cstdint>
#include <string>
#include <vector>

class CByteStream;
class CImportTextSource;

inline constexpr const char* kOddsTextLogName = "MarvexLog.dat";
inline constexpr const char* kHistoryFilesName = "HistFiles.dat";

// A name with its texts in the order they were added, each once.
class CNamedStringList
{
public:
    CNamedStringList() = default;
    virtual ~CNamedStringList() = default;

    friend bool operator==(const CNamedStringList&, const CNamedStringList&) = default;

    // The name and a list of that one text.
    void Set(const std::string& name, const std::string& first);
    // Appends a text that is not listed yet.
    void AddValue(const std::string& value);

    const std::string& GetName() const { return m_strName; }
    const std::string& GetValue(int index) const { return m_arrValues.at(static_cast<size_t>(index)); }
    int GetCount() const { return static_cast<int>(m_arrValues.size()); }

private:
    std::string m_strName;
    std::vector<std::string> m_arrValues;
};

// The lines "key#competition file name" of a "HistFiles.dat" (a line counts
// when its first '#' follows at least one character; the name is the whole
// rest), grouped by key in the order the keys first appear. Throws
// CFileException when the file cannot be read.
std::vector<CNamedStringList> ReadHistoryFileLists(const std::string& path);

// "d.m.yyyy" (trimmed; each '.' after at least one character) as a date
// number, without range checks; -1 when a '.' is missing or the number would
// lie beyond 32 bits.
int32_t ParseDottedDate(const std::string& text);

// The id of the first bookmaker of g_arrBookmakers whose key name is exactly
// name; 0 when none.
int FindBookmakerIdByName(const std::string& name);

// Appends the id of every companion team of g_arrMarvexTeams, in table order,
// whose team key is exactly name.
void CollectMarvexTeamIds(const std::string& name, std::vector<int32_t>& ids);

// Scans teams in index order: a team named (exactly) as one of homeNames
// becomes the home team, one named as one of awayNames the away team; a later
// team replaces an earlier one while the other is still missing, and the scan
// stops once both are set. Both are -1 first; true when both were found.
bool FindTeamsByNames(const std::vector<std::string>& homeNames, const std::vector<std::string>& awayNames,
                      const CTeamArray& teams, int& home, int& away);

// The index of the first stored match of those teams at most a day from date,
// tried in the order given and then, for the same match, the other way round
// (swapped); -1 when none.
int FindStoredMatch(const CMatchArray& matches, int date, int home, int away, bool& swapped);

// The record quicksort by file name (byte order), then date, then home team
// index; equal keys keep no order.
void SortBookmakerOdds(std::vector<CBookmakerOdds>& odds, int first, int last);

// Reads an odds text (source at its first line) and writes the odds update
// file: the header lines straight from the source, then, in the normal mode,
// the odds of every match not begun at the export time, one section per
// competition file in name order, each match's records in date and home team
// order; in the history mode nothing more. "MarvexLog.dat" of the data
// directory is emptied.
//
// The history mode reads "HistFiles.dat" of the data directory; before each
// competition file is left, and at the end, the odds far off their matches'
// market are removed and the file is stored. It returns one line per
// competition file that could not be read (never written then) or stored;
// the run goes on without it.
//
// Competition file names resolve only inside the data directory; others are
// passed over as unknown. Throws CBuildError with "File problem (odds data
// file) : <path>\n" or "Archive problem (odds data file) : <path>\n" when the
// output, the log or "HistFiles.dat" fails, and, in the normal mode, when a
// competition file cannot be read; the source's reading throws as
// CImportTextSource does.
std::vector<std::string> BuildOddsImportFile(CByteStream& out, CImportTextSource& source, bool history);

// The message that names the competition files a history run left out.
std::string FormatFailedHistoryFiles(const std::vector<std::string>& problems);
