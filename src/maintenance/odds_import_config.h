#pragma once

// A bookmaker's odds-text configuration (a ".config" text file): what kind of
// offer text it is, which fields after the two team names hold which odds,
// which lines are day headers, ignored sections or ignored lines, which header
// line opens which league of the database and how the bookmaker spells each
// team of it. The offer-text parser takes the whole configuration as one
// record (COddsImportSettings).

#include <string>
#include <vector>

// One team of a league block: its name as the bookmaker writes it (left) and
// its matching name in the competition file (right).
class CNamePairData
{
public:
    CNamePairData() = default;
    CNamePairData(std::string left, std::string right) : m_strLeft(std::move(left)), m_strRight(std::move(right)) {}

    const std::string& GetLeft() const { return m_strLeft; }
    const std::string& GetRight() const { return m_strRight; }

    friend bool operator==(const CNamePairData&, const CNamePairData&) = default;

private:
    std::string m_strLeft;
    std::string m_strRight;
};

// One day header: the text of the header, which may hold the date marker
// "|9|", and its number (above 0).
class CDayHeaderData
{
public:
    CDayHeaderData() = default;
    CDayHeaderData(std::string text, int number) : m_strText(std::move(text)), m_nNumber(number) {}
    virtual ~CDayHeaderData() = default;
    CDayHeaderData(const CDayHeaderData&) = default;
    CDayHeaderData& operator=(const CDayHeaderData&) = default;
    CDayHeaderData(CDayHeaderData&&) = default;
    CDayHeaderData& operator=(CDayHeaderData&&) = default;

    const std::string& GetText() const { return m_strText; }
    int GetNumber() const { return m_nNumber; }

    friend bool operator==(const CDayHeaderData&, const CDayHeaderData&) = default;

private:
    std::string m_strText;
    int m_nNumber = 0;
};

// The two column lists of a configuration: the fields of a three-way line
// ("ODDS1X2") and of a two-way line ("ODDS12").
enum class ColumnList
{
    ThreeWay,
    TwoWay
};

// Appends the codes of a column list text: the text is trimmed, then cut at
// single blanks, each piece read as a decimal integer (its leading digits, 0
// without any). The piece after a second blank in a row runs to the end, and
// a tab separates nothing, as the files have always been read.
void AppendColumnCodes(const std::string& text, std::vector<int>& codes);

// One league block: a league header of the offer text, the league code it
// stands for, that code's competition file, the codes of other blocks whose
// team names also serve it, its team names and its own copies of the
// configuration's column lists.
class COddsImportConfig
{
public:
    COddsImportConfig() = default;
    COddsImportConfig(std::string name, std::string code) : m_strName(std::move(name)), m_strCode(std::move(code)) {}
    virtual ~COddsImportConfig() = default;
    COddsImportConfig(const COddsImportConfig&) = default;
    COddsImportConfig& operator=(const COddsImportConfig&) = default;
    COddsImportConfig(COddsImportConfig&&) = default;
    COddsImportConfig& operator=(COddsImportConfig&&) = default;

    const std::string& GetName() const { return m_strName; }
    const std::string& GetCode() const { return m_strCode; }
    const std::string& GetFileName() const { return m_strFileName; }
    void SetFileName(const std::string& fileName) { m_strFileName = fileName; }

    int GetAlternativeCount() const { return static_cast<int>(m_arrAlternatives.size()); }
    const std::string& GetAlternative(int i) const { return m_arrAlternatives.at(static_cast<size_t>(i)); }
    const std::vector<std::string>& GetAlternatives() const { return m_arrAlternatives; }
    void AddAlternative(const std::string& code) { m_arrAlternatives.push_back(code); }

    int GetNamePairCount() const { return static_cast<int>(m_arrNamePairs.size()); }
    const std::string& GetLeftName(int i) const { return m_arrNamePairs.at(static_cast<size_t>(i)).GetLeft(); }
    const std::string& GetRightName(int i) const { return m_arrNamePairs.at(static_cast<size_t>(i)).GetRight(); }
    std::vector<CNamePairData>& GetNamePairs() { return m_arrNamePairs; }
    const std::vector<CNamePairData>& GetNamePairs() const { return m_arrNamePairs; }
    void AddNamePair(const CNamePairData& pair) { m_arrNamePairs.push_back(pair); }

    // Empties the chosen list and fills it from the text (see AppendColumnCodes).
    void ParseColumnList(const std::string& text, ColumnList which);
    void SetColumnList(ColumnList which, const std::vector<int>& codes) { List(which) = codes; }
    const std::vector<int>& GetColumnList(ColumnList which) const;
    int GetColumnCount(ColumnList which) const { return static_cast<int>(GetColumnList(which).size()); }
    int GetColumn(ColumnList which, int i) const { return GetColumnList(which).at(static_cast<size_t>(i)); }

    friend bool operator==(const COddsImportConfig&, const COddsImportConfig&) = default;

private:
    std::vector<int>& List(ColumnList which) { return which == ColumnList::ThreeWay ? m_arrThreeWay : m_arrTwoWay; }

    std::string m_strName;
    std::string m_strCode;
    std::string m_strFileName;
    std::vector<std::string> m_arrAlternatives;
    std::vector<CNamePairData> m_arrNamePairs;
    std::vector<int> m_arrThreeWay;
    std::vector<int> m_arrTwoWay;
};

// The kinds of offer text; only TIPEX changes the parsing.
constexpr int kOddsTextOther = 0;
constexpr int kOddsTextHome = 1;
constexpr int kOddsTextAway = 2;
constexpr int kOddsTextCzech = 3;
constexpr int kOddsTextTipex = 4;

// A whole configuration. The reader changes only what the file gives, so a
// value the file leaves out keeps what the caller held (see
// ReadOddsImportConfig).
struct COddsImportSettings
{
    int nKind = kOddsTextOther;
    // Flag 1: the offer text and the bookmaker's names are compared as
    // written; otherwise both in capitals.
    bool bNamesAsWritten = false;
    // Flag 2: the bookmaker's names may appear shortened.
    bool bAbbreviatedNames = false;
    // Flag 3 and the number have no use but are kept and written back.
    bool bFlag3 = false;
    double dNumber = 0.0;
    // How a date in a day header is written ("*" line).
    std::string strDatePattern;
    std::vector<CDayHeaderData> arrDayHeaders;       // "%" lines
    std::vector<std::string> arrSkipPrefixes;        // "^" lines, TIPEX only
    std::vector<std::string> arrIgnoredSections;     // "$" lines (and "|" lines with special comments)
    std::vector<std::string> arrIgnoredLines;        // "~" lines
    std::vector<COddsImportConfig> arrLeagues;       // "@" lines with their name pairs
    std::vector<int> arrThreeWayColumns;             // after "ODDS1X2"
    std::vector<int> arrTwoWayColumns;               // after "ODDS12"

    friend bool operator==(const COddsImportSettings&, const COddsImportSettings&) = default;
};

// Reads a configuration file into config. With specialComments the "|" lines
// count as ignored sections. Returns 0 when the file was read and 1 when it
// holds neither "ODDS1X2" nor "ODDS12" (its lists and blocks are then empty).
// Header lines the file does not have, a date pattern it does not give and a
// column list whose keyword it lacks keep the caller's values. The league
// blocks come sorted by name length and their name pairs by left-name length,
// longest first, so that a longer name is met before a shorter one inside it.
// Throws CFileException when the file cannot be read.
int ReadOddsImportConfig(const std::string& path, bool specialComments, COddsImportSettings& config);

// The configuration in its normalised form, lines ending CR LF: no comments,
// the lists sorted, the blocks by league code. Blocks of one code form one
// group, written with the name pairs of all its blocks without exact
// duplicates: two groups of one code in the file lose none of their names.
// A group without names ends with a line of one blank rather than an empty
// line, which would join it to the next group when the file is read again.
// The blocks, day headers and string lists of config are sorted in place.
std::string FormatOddsImportConfig(COddsImportSettings& config);

// Writes the normalised form over path. The new file replaces the old one only
// when complete; a read-only file is not replaced. Throws CFileException when
// the file cannot be written, the old one then left as it was.
void SortOddsImportConfig(const std::string& path, COddsImportSettings& config);

// What became of sorting a configuration file in place.
enum class ConfigSortStatus
{
    Sorted,
    // No column keyword: nothing was written.
    NoColumnKeyword,
    // The file could not be read or written; it is as it was.
    FileProblem,
};

struct CConfigSortResult
{
    ConfigSortStatus status = ConfigSortStatus::Sorted;
    std::string path;

    // "File problem : <path>" for a file problem; empty otherwise.
    std::string GetProblemText() const;
};

// Reads the configuration file (with or without special comments) and writes
// it back over itself in normalised form. Never throws a file error.
CConfigSortResult SortOddsImportConfig(const std::string& path, bool specialComments);

// The competition file of the first part, in the order of the competition list
// and of each competition's parts, whose league code equals the code ignoring
// case; empty when none has it.
std::string GetFileOfLeagueId(const std::string& code);
