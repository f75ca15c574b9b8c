#include "maintenance/odds_import_config.h"

#include "maintenance/text_source.h"
#include "model/globals.h"
#include "model/match_data.h"
#include "model/record_sort.h"
#include "platform/byte_stream.h"
#include "platform/exceptions.h"
#include "platform/number_text.h"

#include <set>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kThreeWayKeyword[] = "ODDS1X2";
const char kTwoWayKeyword[] = "ODDS12";
const char kConfigLineEnd[] = "\r\n";

// A "//" after the first character starts a comment; one that starts the line
// is part of it (a bookmaker's name may begin so).
void CutComment(std::string& line)
{
    const size_t comment = line.find("//");
    if (comment == std::string::npos || comment == 0)
        return;
    line.erase(comment);
    const size_t end = line.find_last_not_of(" \t");
    line.erase(end == std::string::npos ? 0 : end + 1);
}

// The next line with its comment cut; false at the end of the file.
bool ReadHeaderLine(CTextSource& source, std::string& line)
{
    if (!source.ReadLine(line))
        return false;
    CutComment(line);
    return true;
}

int KindOfWord(const std::string& word)
{
    const char* const words[] = {"HOME", "AWAY", "CZECH", "TIPEX"};
    for (int kind = kOddsTextHome; kind <= kOddsTextTipex; ++kind) {
        if (EqualsIgnoringCase(word, words[kind - 1]))
            return kind;
    }
    return kOddsTextOther;
}

const char* WordOfKind(int kind)
{
    switch (kind) {
    case kOddsTextHome: return "HOME";
    case kOddsTextAway: return "AWAY";
    case kOddsTextCzech: return "CZECH";
    case kOddsTextTipex: return "TIPEX";
    default: return "OTHER";
    }
}

// The text after the keyword when the line holds it.
bool FindColumnList(const std::string& line, const char* keyword, std::string& list)
{
    const size_t at = line.find(keyword);
    if (at == std::string::npos)
        return false;
    list = line.substr(at + std::char_traits<char>::length(keyword));
    return true;
}

// "name@code*alternative*..." with the "@" after the first character.
COddsImportConfig ParseBlockLine(const std::string& line, size_t at, const COddsImportSettings& config)
{
    const std::string rest = line.substr(at + 1);
    const size_t star = rest.find('*');
    COddsImportConfig block(line.substr(0, at), rest.substr(0, star));
    // A "*" right after the "@" leaves the block without code and alternatives.
    if (star != std::string::npos && star > 0) {
        size_t start = star + 1;
        while (true) {
            const size_t next = rest.find('*', start);
            const std::string alternative =
                TrimBlanks(rest.substr(start, next == std::string::npos ? std::string::npos : next - start));
            if (!alternative.empty())
                block.AddAlternative(alternative);
            if (next == std::string::npos)
                break;
            start = next + 1;
        }
    }
    block.SetFileName(GetFileOfLeagueId(block.GetCode()));
    block.SetColumnList(ColumnList::ThreeWay, config.arrThreeWayColumns);
    block.SetColumnList(ColumnList::TwoWay, config.arrTwoWayColumns);
    return block;
}

// "%text number": the text up to the first blank or tab, the number after it.
void ParseDayHeader(const std::string& line, std::vector<CDayHeaderData>& headers)
{
    const size_t gap = line.find_first_of(" \t");
    if (gap == std::string::npos)
        return;
    const std::string text = TrimBlanks(line.substr(1, gap - 1));
    const int number = ParseLong(line.c_str() + gap + 1);
    if (number > 0 && !text.empty())
        headers.emplace_back(text, number);
}

// The body after the column lines. Consecutive block lines form a group; name
// pairs go to every block of the latest group, whatever lies between.
void ReadBody(CTextSource& source, bool specialComments, COddsImportSettings& config)
{
    bool inBlockComment = false;
    bool groupOpen = false;
    size_t groupStart = 0;
    std::string line;
    while (source.ReadLine(line)) {
        if (line.empty())
            continue;
        if (line == "/*" || line == "*/") {
            inBlockComment = line == "/*";
            continue;
        }
        if (inBlockComment)
            continue;
        CutComment(line);
        const char first = line.empty() ? '\0' : line[0];
        const std::string rest = line.empty() ? std::string() : line.substr(1);
        if (first == '^' && config.nKind == kOddsTextTipex)
            config.arrSkipPrefixes.push_back(rest);
        if (first == '%')
            ParseDayHeader(line, config.arrDayHeaders);
        if (first == '*')
            config.strDatePattern = rest;
        if (first == '$' || (first == '|' && specialComments))
            config.arrIgnoredSections.push_back(rest);
        if (first == '~')
            config.arrIgnoredLines.push_back(rest);

        const size_t at = line.find('@');
        if (at != std::string::npos && at > 0) {
            if (!groupOpen)
                groupStart = config.arrLeagues.size();
            groupOpen = true;
            config.arrLeagues.push_back(ParseBlockLine(line, at, config));
            continue;
        }
        groupOpen = false;
        const size_t hash = line.find('#');
        if (hash != std::string::npos && hash > 0) {
            const CNamePairData pair(line.substr(0, hash), line.substr(hash + 1));
            for (size_t i = groupStart; i < config.arrLeagues.size(); ++i)
                config.arrLeagues[i].AddNamePair(pair);
        }
    }
}

template <class Record, class Key>
void SortByKey(std::vector<Record>& list, Key&& key, bool descending)
{
    SortRecordsByKey(list, 0, static_cast<int>(list.size()) - 1, [&](const Record& a, const Record& b) {
        return descending ? key(b) < key(a) : key(a) < key(b);
    });
}

void AppendStrings(std::string& out, const std::vector<std::string>& texts, char mark)
{
    for (const std::string& text : texts)
        out.append(1, mark).append(text).append(kConfigLineEnd);
    out.append(kConfigLineEnd);
}

void AppendColumnLine(std::string& out, const char* keyword, const std::vector<int>& codes)
{
    if (codes.empty())
        return;
    out.append(keyword).append("\t");
    for (int code : codes)
        out.append(FormatLong(code)).append(" ");
    out.append(kConfigLineEnd);
}

// The name pairs of a group of blocks with one code: those of its first
// block as they are, then each pair of the later blocks that is not there yet.
std::vector<CNamePairData> MergeNamePairs(const std::vector<COddsImportConfig>& blocks, size_t first, size_t end)
{
    std::vector<CNamePairData> pairs = blocks[first].GetNamePairs();
    if (end - first > 1) {
        std::set<std::pair<std::string, std::string>> seen;
        for (const CNamePairData& pair : pairs)
            seen.emplace(pair.GetLeft(), pair.GetRight());
        for (size_t b = first + 1; b < end; ++b) {
            for (const CNamePairData& pair : blocks[b].GetNamePairs()) {
                if (seen.emplace(pair.GetLeft(), pair.GetRight()).second)
                    pairs.push_back(pair);
            }
        }
    }
    SortByKey(pairs, [](const CNamePairData& pair) -> const std::string& { return pair.GetLeft(); }, false);
    return pairs;
}

// The safe write renames a new file over the old one, which the folder allows
// even where the file itself may not be written: a read-only configuration
// must stay as it is.
void RequireWritableFile(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)
        throw CFileException(CFileException::accessDenied, path, "read-only");
}

} // namespace

void AppendColumnCodes(const std::string& text, std::vector<int>& codes)
{
    std::string rest = TrimBlanks(text);
    if (rest.empty())
        return;
    // A blank at the start of what is left is no separator: the rest is read
    // as one code, as the files have always been read.
    size_t blank;
    while ((blank = rest.find(' ')) != std::string::npos && blank > 0) {
        codes.push_back(ParseLong(rest.substr(0, blank).c_str()));
        rest.erase(0, blank + 1);
    }
    codes.push_back(ParseLong(rest.c_str()));
}

void COddsImportConfig::ParseColumnList(const std::string& text, ColumnList which)
{
    List(which).clear();
    AppendColumnCodes(text, List(which));
}

const std::vector<int>& COddsImportConfig::GetColumnList(ColumnList which) const
{
    return which == ColumnList::ThreeWay ? m_arrThreeWay : m_arrTwoWay;
}

int ReadOddsImportConfig(const std::string& path, bool specialComments, COddsImportSettings& config)
{
    CTextSource source(path);
    std::string line;
    if (ReadHeaderLine(source, line))
        config.nKind = KindOfWord(line);
    bool* const flags[] = {&config.bNamesAsWritten, &config.bAbbreviatedNames, &config.bFlag3};
    for (bool* flag : flags) {
        if (ReadHeaderLine(source, line))
            *flag = ParseLong(line.c_str()) > 0;
    }
    if (ReadHeaderLine(source, line))
        config.dNumber = ParseDouble(line.c_str());

    bool found = false;
    std::string columns = ReadHeaderLine(source, line) ? ToUpperAscii(line) : std::string();
    std::string list;
    if (FindColumnList(columns, kThreeWayKeyword, list)) {
        found = true;
        config.arrThreeWayColumns.clear();
        AppendColumnCodes(list, config.arrThreeWayColumns);
        // The line after a three-way line is a column line, whatever it holds.
        columns = ReadHeaderLine(source, line) ? ToUpperAscii(line) : std::string();
    }
    if (FindColumnList(columns, kTwoWayKeyword, list)) {
        found = true;
        config.arrTwoWayColumns.clear();
        AppendColumnCodes(list, config.arrTwoWayColumns);
    }

    config.arrSkipPrefixes.clear();
    config.arrIgnoredSections.clear();
    config.arrIgnoredLines.clear();
    config.arrDayHeaders.clear();
    config.arrLeagues.clear();
    if (!found) {
        config.arrThreeWayColumns.clear();
        config.arrTwoWayColumns.clear();
        return 1;
    }
    ReadBody(source, specialComments, config);

    SortByKey(config.arrLeagues, [](const COddsImportConfig& block) { return block.GetName().size(); }, true);
    for (COddsImportConfig& block : config.arrLeagues)
        SortByKey(block.GetNamePairs(), [](const CNamePairData& pair) { return pair.GetLeft().size(); }, true);
    return 0;
}

std::string FormatOddsImportConfig(COddsImportSettings& config)
{
    std::string out;
    out.append(WordOfKind(config.nKind)).append(kConfigLineEnd);
    for (bool flag : {config.bNamesAsWritten, config.bAbbreviatedNames, config.bFlag3})
        out.append(flag ? "1" : "0").append(kConfigLineEnd);
    out.append(FormatFixed(config.dNumber, 2)).append(kConfigLineEnd);
    AppendColumnLine(out, kThreeWayKeyword, config.arrThreeWayColumns);
    AppendColumnLine(out, kTwoWayKeyword, config.arrTwoWayColumns);
    out.append(kConfigLineEnd);

    if (!config.strDatePattern.empty())
        out.append("*").append(config.strDatePattern).append(kConfigLineEnd);
    out.append(kConfigLineEnd);

    SortByKey(config.arrDayHeaders, [](const CDayHeaderData& header) { return header.GetNumber(); }, false);
    for (const CDayHeaderData& header : config.arrDayHeaders)
        out.append("%").append(header.GetText()).append("\t").append(FormatLong(header.GetNumber())).append(kConfigLineEnd);
    out.append(kConfigLineEnd);

    const auto text = [](const std::string& s) -> const std::string& { return s; };
    SortByKey(config.arrSkipPrefixes, text, false);
    SortByKey(config.arrIgnoredSections, text, false);
    SortByKey(config.arrIgnoredLines, text, false);
    // Only a TIPEX text skips prefixes; another kind never reads them back.
    AppendStrings(out, config.nKind == kOddsTextTipex ? config.arrSkipPrefixes : std::vector<std::string>(), '^');
    AppendStrings(out, config.arrIgnoredSections, '$');
    AppendStrings(out, config.arrIgnoredLines, '~');

    std::vector<COddsImportConfig>& blocks = config.arrLeagues;
    SortByKey(blocks, [](const COddsImportConfig& block) -> const std::string& { return block.GetCode(); }, false);
    for (size_t first = 0, end = 0; first < blocks.size(); first = end) {
        end = first + 1;
        while (end < blocks.size() && blocks[end].GetCode() == blocks[first].GetCode())
            ++end;
        for (size_t b = first; b < end; ++b) {
            out.append(blocks[b].GetName()).append("@").append(blocks[b].GetCode());
            for (const std::string& alternative : blocks[b].GetAlternatives())
                out.append("*").append(alternative);
            out.append(kConfigLineEnd);
        }
        const std::vector<CNamePairData> pairs = MergeNamePairs(blocks, first, end);
        for (const CNamePairData& pair : pairs)
            out.append(pair.GetLeft()).append("#").append(pair.GetRight()).append(kConfigLineEnd);
        // An empty line does not end a group of block lines: a group without
        // names (a block served by its alternatives) would take the names of
        // the next group when read again. A line of one blank ends it.
        out.append(pairs.empty() ? " " : "").append(kConfigLineEnd);
    }
    return out;
}

void SortOddsImportConfig(const std::string& path, COddsImportSettings& config)
{
    const std::string bytes = FormatOddsImportConfig(config);
    RequireWritableFile(path);
    WriteWholeFile(path, bytes);
}

std::string CConfigSortResult::GetProblemText() const
{
    return status == ConfigSortStatus::FileProblem ? "File problem : " + path : std::string();
}

CConfigSortResult SortOddsImportConfig(const std::string& path, bool specialComments)
{
    CConfigSortResult result{ConfigSortStatus::Sorted, path};
    try {
        COddsImportSettings config;
        if (ReadOddsImportConfig(path, specialComments, config) != 0) {
            result.status = ConfigSortStatus::NoColumnKeyword;
            return result;
        }
        SortOddsImportConfig(path, config);
    } catch (const CFileException& e) {
        result.status = ConfigSortStatus::FileProblem;
        result.path = e.GetFileName();
    }
    return result;
}

std::string GetFileOfLeagueId(const std::string& code)
{
    for (const CActualCompetition& competition : g_arrActualCompetitions) {
        for (const CCompetitionPartData& part : competition.GetParts()) {
            if (EqualsIgnoringCase(part.GetLeagueCode(), code))
                return part.GetFileName();
        }
    }
    return {};
}
