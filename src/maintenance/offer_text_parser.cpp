/*
 * Classifies each line of an offer text against the import settings as blank, short, day header
 * (with an optional date), ignored section or line, league header, or match line, and for a match
 * line it reads the teams and odds into the result. ParseOddsLine is the entry point for each
 * line. The current league block, the ignored-section flag and the two-way preference live in the
 * COddsParseState that the caller carries from line to line, so lines must be fed in text order. A
 * league header loads that block's competition file into g_strCompetitionFile, g_arrTeams and
 * g_arrMatches, and later match lines look their teams up there. Team names are searched in the
 * current block and its alternatives, the text after the later name is cut into fields by the
 * block's column lists, and each odds set must pass bounds on the sum of its inverses.
 */
#include "maintenance/offer_text_parser.h"

#include "maintenance/competition_walks.h"
#include "maintenance/report_text.h"
#include "model/competition_list.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/number_text.h"
#include "storage/competition_file.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

using report_text::npos;

// Splits a header entry into the text before the date and the text after it.
constexpr const char* kDateMarker = "|9|";
// In the strict pass, league names shorter than this are not taken as headers, so a short name
// inside a match line cannot switch the league.
constexpr size_t kStrictHeaderLength = 5;

std::string Trimmed(const std::string& text)
{
    return std::string(report_text::Trim(text));
}

std::string TrimmedLeft(const std::string& text)
{
    return std::string(report_text::TrimLeft(text));
}

bool Contains(const std::string& text, const std::string& what)
{
    return text.find(what) != npos;
}

// A header entry of the configuration (day header, ignored section or line)
// against the line: an entry with the date marker is found by either part and
// gives the date text beside it; one without is found as a whole.
bool FindHeaderEntry(const std::string& line, const std::string& entry, bool& marked, std::string& date)
{
    std::string leading;
    std::string trailing;
    // An empty entry never matches, and neither does a marked entry whose two parts are both
    // empty.
    marked = SplitDateMarker(entry, leading, trailing);
    if (marked)
        return ExtractHeaderDate(line, leading, trailing, date);
    return !entry.empty() && Contains(line, entry);
}

bool IsAnyEntryFound(const std::string& line, const std::vector<std::string>& entries)
{
    for (const std::string& entry : entries) {
        bool marked = false;
        std::string date;
        if (FindHeaderEntry(line, entry, marked, date))
            return true;
    }
    return false;
}

bool IsDayHeader(const std::string& line, const COddsImportSettings& config, const std::string& today,
                 std::string& date)
{
    // The first header found in the line wins, except that a marked header whose date fails
    // ParseHeaderDate lets the search go on to the next header.
    for (const CDayHeaderData& header : config.arrDayHeaders) {
        bool marked = false;
        std::string found;
        if (!FindHeaderEntry(line, header.GetText(), marked, found))
            continue;
        if (!marked) {
            date.clear();
            return true;
        }
        if (ParseHeaderDate(config.strDatePattern, found, today)) {
            date = found;
            return true;
        }
    }
    return false;
}

// The competition of a league header's block, read whole before it replaces
// the open one; a failure leaves no teams of another league in use.
bool LoadLeagueCompetition(const COddsImportConfig& block)
{
    // An empty path means the file is not listed. Reading into a local competition first means the
    // globals change only once the whole file has been read.
    const std::string path = FindListedCompetitionFile(block.GetFileName());
    CCompetition competition;
    if (!path.empty()) {
        CCompetitionOptions options;
        options.strFileName = path;
        if (ReadCompetitionFile(path, competition, options)) {
            g_strCompetitionFile = path;
            g_arrTeams = std::move(competition.teams);
            g_arrMatches = std::move(competition.matches);
            return true;
        }
    }
    // On failure all three globals are emptied, so match lines of the failed league cannot be
    // matched against teams of the previous league.
    g_strCompetitionFile.clear();
    g_arrTeams.clear();
    g_arrMatches.clear();
    return false;
}

// The first team whose matching name equals the name ignoring case; -1 when
// none.
int FindDatabaseTeam(const std::string& name)
{
    // A linear scan in team order, so with duplicate names the lower index wins.
    for (size_t i = 0; i < g_arrTeams.size(); ++i) {
        if (EqualsIgnoringCase(g_arrTeams[i].GetName(), name))
            return static_cast<int>(i);
    }
    return -1;
}

const std::string& PairRightName(const std::vector<COddsImportConfig>& blocks, const CTeamNameFind& find)
{
    return blocks.at(static_cast<size_t>(find.nBlock)).GetRightName(find.nPair);
}

void SearchBlockPairs(const std::string& searchText, const std::vector<COddsImportConfig>& blocks, int blockIndex,
                      const COddsImportSettings& config, CTeamNameSearch& search)
{
    const COddsImportConfig& block = blocks.at(static_cast<size_t>(blockIndex));
    // Stops as soon as both teams are found, so later pairs cannot replace a find.
    for (int pair = 0; pair < block.GetNamePairCount() && !search.IsComplete(); ++pair)
        FindTeamNamePair(searchText, block, blockIndex, pair, config.bNamesAsWritten, config.bAbbreviatedNames, search);
}

// The current block's names, then the names of the blocks of its alternatives.
void SearchTeams(const std::string& searchText, const COddsImportSettings& config, int current, CTeamNameSearch& search)
{
    const std::vector<COddsImportConfig>& blocks = config.arrLeagues;
    SearchBlockPairs(searchText, blocks, current, config, search);
    // Each alternative is a block code. Every block with that code is searched, in block order,
    // until both names are found.
    for (const std::string& alternative : blocks.at(static_cast<size_t>(current)).GetAlternatives()) {
        for (size_t b = 0; b < blocks.size() && !search.IsComplete(); ++b) {
            if (blocks[b].GetCode() == alternative)
                SearchBlockPairs(searchText, blocks, static_cast<int>(b), config, search);
        }
        if (search.IsComplete())
            return;
    }
}

bool IsMarketRejected(OddsFieldsResult read, int market, int kind, const COddsLineResult& result)
{
    if (read != OddsFieldsResult::Read || IsRejectedOdds(market, result.odds))
        return true;
    // The second TIPEX set is checked only when it holds a home price, that is, when a further
    // pass filled it.
    return kind == kOddsTextTipex && result.secondOdds[0] > 0 && IsRejectedOdds(market, result.secondOdds);
}

// Reads the odds of a recognised pair of teams: the three-way list, then the
// two-way list when that is rejected (a TIPEX text of a two-way league tries
// the two-way list only).
int ReadMatchOdds(const std::string& oddsText, const COddsImportSettings& config, const COddsImportConfig& block,
                  bool twoWayFirst, COddsLineResult& result)
{
    const bool twoWayOnly = config.nKind == kOddsTextTipex && twoWayFirst;
    for (const ColumnList list : {ColumnList::ThreeWay, ColumnList::TwoWay}) {
        if (twoWayOnly && list == ColumnList::ThreeWay)
            continue;
        // The odds and time are reset before each list, so a rejected three-way pass leaves
        // nothing behind for the two-way pass.
        result.odds.fill(0.0);
        result.secondOdds.fill(0.0);
        result.strTime.clear();
        const OddsFieldsResult read = ParseOddsFields(oddsText, block.GetColumnList(list), config.nKind, result.odds,
                                                      result.secondOdds, result.strTime);
        // A skipped line (a TIPEX sign in the first field) ends the attempt without trying the
        // other list.
        if (read == OddsFieldsResult::LineSkipped)
            return kOddsLineSkipped;
        const int market = list == ColumnList::ThreeWay ? kThreeWayMarket : kTwoWayMarket;
        if (!IsMarketRejected(read, market, config.nKind, result))
            return kOddsLineMatch;
    }
    return kOddsLineOddsRejected;
}

int ParseMatchLine(const std::string& line, const COddsImportSettings& config, COddsParseState& state,
                   COddsLineResult& result)
{
    std::string text = line;
    if (config.nKind == kOddsTextTipex) {
        const auto prefix = std::find_if(config.arrSkipPrefixes.begin(), config.arrSkipPrefixes.end(),
                                         [&](const std::string& p) { return Contains(text, p); });
        if (prefix == config.arrSkipPrefixes.end())
            return kOddsLineSkipped;
        // The text after the first occurrence of the first listed prefix found in the line,
        // left-trimmed. A line with none of the prefixes is not a match line.
        text = TrimmedLeft(text.substr(text.find(*prefix) + prefix->size()));
    }
    // FindTeamNamePair uppercases the names in the same way, so both sides compare alike. ASCII
    // uppercasing keeps the length, so positions found here also index text.
    const std::string searchText = config.bNamesAsWritten ? text : ToUpperAscii(text);

    CTeamNameSearch search;
    SearchTeams(searchText, config, state.nCurrentBlock, search);
    if (!search.IsComplete()) {
        // Unmatched names may mean a league header with a short name. Any outcome other than a
        // load, including a failed load that cleared the block, is reported as unknown teams.
        const int header = OpenOddsLeagueFile(false, line, config.arrLeagues, state);
        return header == kOddsLineLeagueLoaded ? kOddsLineLeagueLoaded : kOddsLineTeamsUnknown;
    }

    // The order in the line decides which side is at home, not the order of the
    // names.
    const bool firstIsHome = search.first.nPosition < search.second.nPosition;
    const CTeamNameFind& home = firstIsHome ? search.first : search.second;
    const CTeamNameFind& away = firstIsHome ? search.second : search.first;
    // The odds start after whichever name ends later. For "ARSENAL CHELSEA 2.10 3.40 3.50" the
    // finds are (0,7) and (8,7), so the odds text is "2.10 3.40 3.50".
    const size_t oddsStart = away.nPosition + away.nLength;
    const std::string oddsText = TrimmedLeft(oddsStart < text.size() ? text.substr(oddsStart) : std::string());

    // The right name of the pair is the name used in the competition file, matched ignoring case.
    result.nHomeTeam = FindDatabaseTeam(PairRightName(config.arrLeagues, home));
    result.nAwayTeam = FindDatabaseTeam(PairRightName(config.arrLeagues, away));
    if (result.nHomeTeam < 0 || result.nAwayTeam < 0)
        return kOddsLineTeamsUnknown;

    // The columns always come from the current block, even when a name was found in an alternative
    // block.
    const COddsImportConfig& block = config.arrLeagues.at(static_cast<size_t>(state.nCurrentBlock));
    return ReadMatchOdds(oddsText, config, block, state.bTwoWayFirst, result);
}

// The end of one field of the text, or npos.
size_t FindFieldEnd(const std::string& text, int code, int kind)
{
    if (kind == kOddsTextTipex) {
        // Exactly two decimals and one separator belong to a TIPEX field.
        const size_t dot = text.find('.');
        if (dot == npos || dot == 0)
            return npos;
        // The returned index is the separator after two decimals, and the caller keeps it in the
        // field. In "2.10 3.40" the dot is at 1, so the end is 4 and the field is "2.10 ". A final
        // "3.50" gives npos, so the rest of the text is taken as the last field.
        return dot + 3 < text.size() ? dot + 3 : npos;
    }
    const size_t blank = text.find_first_of(" \t");
    // Columns with codes above 5 end at a blank first. Price columns end at '>' or ']' first, so
    // bracketed forms such as "<2.10>" or "[5-2]" stay whole.
    if (code > 5) {
        return blank != npos ? blank : text.find('>');
    }
    size_t end = text.find('>');
    if (end == npos)
        end = text.find(']');
    return end != npos ? end : blank;
}

// Reads one pass over the columns from the text at position; position moves
// past the fields read. fieldsRead counts them.
OddsFieldsResult ReadFieldPass(const std::string& text, size_t& position, const std::vector<int>& columns, int kind,
                               COddsValues& odds, std::string& time, int& fieldsRead)
{
    fieldsRead = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        std::string rest = TrimmedLeft(text.substr(std::min(position, text.size())));
        // Leading blanks are skipped and position is moved to the first character of the field.
        position = text.size() - rest.size();
        // A '+' or '-' anywhere in the remaining text skips the whole TIPEX line.
        if (kind == kOddsTextTipex && i == 0 && rest.find_first_of("+-") != npos)
            return OddsFieldsResult::LineSkipped;
        const bool lastColumn = i + 1 == columns.size();
        // A TIPEX field needs its '.' after the first character, last or not.
        const bool tipexWithoutDot = kind == kOddsTextTipex && (rest.find('.') == npos || rest.find('.') == 0);
        const size_t end = FindFieldEnd(rest, columns[i], kind);
        std::string field;
        // Without an end, only the last column may take the whole rest, and for TIPEX only when
        // the rest has a dot after its first character.
        if (end == npos || end == 0) {
            if (!lastColumn || tipexWithoutDot)
                return OddsFieldsResult::Rejected;
            field = rest;
            position = text.size();
        } else {
            // The field includes its ending character, and position moves past it.
            field = rest.substr(0, end + 1);
            position += end + 1;
        }
        ++fieldsRead;
        if (!StoreOddsField(field, columns[i], odds, time))
            return OddsFieldsResult::Rejected;
    }
    return OddsFieldsResult::Read;
}

double ParseFraction(const std::string& inner)
{
    // "evens" is priced at 2.0. Otherwise "a-b" gives a/b + 1, so "5-2" gives 3.5.
    if (Contains(inner, "evens"))
        return 2.0;
    const size_t dash = inner.find('-');
    if (dash == npos)
        return 0.0;
    const double numerator = ParseDouble(inner.substr(0, dash).c_str());
    const double denominator = ParseDouble(inner.substr(dash + 1).c_str());
    // A denominator below 1, or one that is not a number, yields 0, and StoreOddsField then
    // rejects the field.
    if (!(denominator >= 1.0))
        return 0.0;
    const double value = numerator / denominator + 1.0;
    return value > 1.0 ? value : 0.0;
}

// The text between the first open and the first close character; empty when
// the close one does not follow the open one.
std::string Between(const std::string& text, size_t open, size_t close)
{
    return close > open ? text.substr(open + 1, close - open - 1) : std::string();
}

// The field that the current letter group of a date pattern stands for.
enum class DateField
{
    None,
    Day,
    Month,
    Year
};

void StoreDateField(DateField field, int value, int& day, int& month, int& year)
{
    switch (field) {
    case DateField::Day: day = value; break;
    case DateField::Month: month = value; break;
    case DateField::Year: year = value; break;
    case DateField::None: break;
    }
}

int CenturyYear(int year)
{
    // A year from 1 to 99 gets 2000 added. A year of 0 stays 0, so a missing year still counts as
    // missing.
    return year >= 1 && year <= 99 ? year + 2000 : year;
}

int NumberAt(const std::string& text, size_t position)
{
    // Past the end of the text the number is 0, which callers treat as a missing part.
    return position < text.size() ? ParseLong(text.c_str() + position) : 0;
}

} // namespace

int ParseOddsLine(std::string& line, const COddsImportSettings& config, COddsParseState& state,
                  const std::string& today, COddsLineResult& result)
{
    // The caller's line is trimmed in place. The date is cleared, so only a day header line sets
    // it.
    line = Trimmed(line);
    result.strDate.clear();
    if (line.empty())
        return kOddsLineEmpty;
    if (line.size() <= 2)
        return kOddsLineSkipped;

    // The order of the checks matters: a day header or ignored entry is never taken as a league
    // header or a match.
    if (IsDayHeader(line, config, today, result.strDate))
        return kOddsLineDayHeader;
    if (IsAnyEntryFound(line, config.arrIgnoredSections)) {
        // Dropping the block makes the following lines be read as possible league headers, not
        // matches, until a header loads.
        state.nCurrentBlock = -1;
        state.bIgnoredSection = true;
        return kOddsLineIgnoredSection;
    }
    if (IsAnyEntryFound(line, config.arrIgnoredLines))
        return kOddsLineSkipped;

    // The strict pass first. It returns kOddsLineMatch while a valid block is open, and then the
    // line is parsed as a match.
    const int header = OpenOddsLeagueFile(true, line, config.arrLeagues, state);
    if (header == kOddsLineLeagueLoaded)
        return header;
    // Without an open block (none yet, an ignored section, or a strict load that failed and reset
    // it), names of any length are tried.
    if (state.nCurrentBlock < 0)
        return OpenOddsLeagueFile(false, line, config.arrLeagues, state);
    return ParseMatchLine(line, config, state, result);
}

int OpenOddsLeagueFile(bool strict, const std::string& line, const std::vector<COddsImportConfig>& blocks,
                       COddsParseState& state)
{
    for (size_t b = 0; b < blocks.size(); ++b) {
        const std::string& name = blocks[b].GetName();
        // The first block whose non-empty name occurs anywhere in the line is taken.
        if (name.empty() || (strict && name.size() < kStrictHeaderLength) || !Contains(line, name))
            continue;
        if (!LoadLeagueCompetition(blocks[b])) {
            state.nCurrentBlock = -1;
            return kOddsLineLeagueFailed;
        }
        state.bIgnoredSection = false;
        // The two-way preference follows the league id of the block's file and is later used by
        // ReadMatchOdds.
        state.bTwoWayFirst = IsCodeAfterV(GetLeagueIdOfFile(blocks[b].GetFileName()));
        state.nCurrentBlock = static_cast<int>(b);
        return kOddsLineLeagueLoaded;
    }
    // No header in the line but a valid open block: the result tells the caller to go on with the
    // line as a match.
    if (state.nCurrentBlock >= 0 && static_cast<size_t>(state.nCurrentBlock) < blocks.size())
        return kOddsLineMatch;
    state.nCurrentBlock = -1;
    return state.bIgnoredSection ? kOddsLineIgnoredSection : kOddsLineNoLeague;
}

bool IsSeparateSpan(size_t position, size_t length, size_t otherPosition, size_t otherLength)
{
    // Spans count as separate only with at least one character between them: (0,7) and (8,7) are
    // separate, (0,7) and (7,3) are not.
    return position + length < otherPosition || position > otherPosition + otherLength;
}

void FindTeamNamePair(const std::string& searchText, const COddsImportConfig& block, int blockIndex, int pair,
                      bool namesAsWritten, bool abbreviated, CTeamNameSearch& search)
{
    if (search.IsComplete())
        return;
    const std::string& left = block.GetLeftName(pair);
    const std::string name = namesAsWritten ? left : ToUpperAscii(left);

    // Takes a form found in the text; true when the tries for this pair end.
    const auto take = [&](const std::string& form) {
        if (form.empty())
            return false;
        const size_t position = searchText.find(form);
        if (position == npos)
            return false;
        if (!search.first.bFound) {
            search.first = {true, position, form.size(), blockIndex, pair};
            return true;
        }
        const CTeamNameFind& first = search.first;
        size_t found = position;
        if (!IsSeparateSpan(position, form.size(), first.nPosition, first.nLength)) {
            // A form overlapping the first find is looked for again after the first find's end.
            found = searchText.find(form, first.nPosition + first.nLength);
            if (found == npos || !IsSeparateSpan(found, form.size(), first.nPosition, first.nLength))
                return false;
        }
        // One pair names one team: the same pair found twice is no match.
        if (first.nBlock != blockIndex || first.nPair != pair)
            search.second = {true, found, form.size(), blockIndex, pair};
        return true;
    };

    if (!abbreviated) {
        take(name);
        return;
    }
    // A shortened name is cut by up to three characters, with or without a
    // closing dot, but never down to three characters or fewer.
    bool dotSeen = false;
    const long length = static_cast<long>(name.size());
    // For "ARSENAL" the forms tried are "ARSENAL.", "ARSENAL", "ARSENA.", "ARSENA", "ARSEN.",
    // "ARSEN", "ARSE.". Forms without a dot keep at least five characters and forms with a dot at
    // least four.
    for (long k = 0; k <= 3; ++k) {
        const long cut = length - k;
        if (k == 0 || (cut > 3 && !dotSeen)) {
            std::string form = name.substr(0, static_cast<size_t>(cut));
            if (!form.empty() && form.back() == '.')
                dotSeen = true;
            else
                form += '.';
            if (take(form))
                return;
        }
        if ((k == 0 || cut > 4) && take(name.substr(0, static_cast<size_t>(cut))))
            return;
        // Once a form already ends in a dot, that cut and its dotless form are the last ones
        // tried.
        if (k > 0 && dotSeen)
            return;
    }
}

OddsFieldsResult ParseOddsFields(const std::string& text, const std::vector<int>& columns, int kind, COddsValues& odds,
                                 COddsValues& secondOdds, std::string& time)
{
    size_t position = 0;
    int fieldsRead = 0;
    // The first pass fills odds. For non-TIPEX kinds it is the only pass.
    OddsFieldsResult read = ReadFieldPass(text, position, columns, kind, odds, time, fieldsRead);
    if (kind != kOddsTextTipex)
        return read;
    // A TIPEX line may carry further sets of odds; the last one is kept.
    while (read == OddsFieldsResult::Read && fieldsRead > 0
           && !report_text::TrimLeft(std::string_view(text).substr(std::min(position, text.size()))).empty())
        read = ReadFieldPass(text, position, columns, kind, secondOdds, time, fieldsRead);
    return read;
}

bool StoreOddsField(const std::string& field, int code, COddsValues& odds, std::string& time)
{
    // Codes 0 to 4 index the odds array. Code 6 holds a time only when it contains ':'. Any other
    // code is read and dropped.
    if (code >= 0 && code <= 4) {
        const double value = ParseOddsValue(field);
        if (value < 1.0)
            return false;
        odds[static_cast<size_t>(code)] = value;
    } else if (code == 6 && Contains(field, ":")) {
        time = field;
    }
    return true;
}

double ParseOddsValue(const std::string& field)
{
    std::string text = field;
    // A decimal comma is read as a dot, so "2,10" gives 2.1.
    std::replace(text.begin(), text.end(), ',', '.');
    const size_t lt = text.find('<');
    const size_t gt = text.find('>');
    // The text between '<' and '>' is read. If '>' does not follow '<', the inner text is empty.
    if (lt != npos && gt != npos)
        text = Between(text, lt, gt);
    const size_t open = text.find('[');
    const size_t close = text.find(']');
    double value = 0.0;
    if (open != npos && close != npos) {
        value = ParseFraction(Between(text, open, close));
    } else {
        // Decimal values below 1 are raised to 1. IsRejectedOdds then rejects 1 for the three main
        // prices.
        value = std::max(ParseDouble(text.c_str()), 1.0);
    }
    // "inf" or "nan" in an offer text is no price.
    return std::isfinite(value) ? value : 0.0;
}

bool IsRejectedOdds(int market, const COddsValues& odds)
{
    const double home = odds[0];
    const double draw = odds[1];
    const double away = odds[2];
    // Two-way odds need both prices above 1 and inverses summing above 1: 1.90/1.90 sums to 1.053
    // and is kept, 2.10/2.10 sums to 0.952 and is rejected.
    if (market == kTwoWayMarket)
        return home <= 1.0 || away <= 1.0 || 1.0 / home + 1.0 / away <= 1.0;
    // For three-way odds, 2.10/3.40/3.50 sums to 0.476+0.294+0.286=1.056 and is kept. A sum of 0.9
    // or less is rejected.
    if (home <= 1.0 || draw <= 1.0 || away <= 1.0 || 1.0 / home + 1.0 / draw + 1.0 / away <= 0.9)
        return true;
    // Prices 4 and 3 are checked only when present, paired with the home and the away price
    // respectively.
    if (odds[4] > 1.0 && 1.0 / home + 1.0 / odds[4] <= 0.9)
        return true;
    return odds[3] > 1.0 && 1.0 / away + 1.0 / odds[3] <= 0.9;
}

bool ParseHeaderDate(const std::string& pattern, const std::string& date, const std::string& today)
{
    if (pattern.empty() || date.empty() || today.empty())
        return false;
    DateField field = DateField::None;
    size_t start = 0;
    int day = 0;
    int month = 0;
    int year = 0;
    // D, M and Y choose the field. Any other pattern character is a separator looked up in the
    // date text from start, and the number before it goes to the current field. A separator that
    // is not found, or found at index 0, stores nothing and leaves start where it was.
    for (const char c : pattern) {
        if (c == 'D') {
            field = DateField::Day;
        } else if (c == 'M') {
            field = DateField::Month;
        } else if (c == 'Y') {
            field = DateField::Year;
        } else {
            const size_t separator = date.find(c, start);
            if (separator != npos && separator > 0) {
                StoreDateField(field, NumberAt(date, start), day, month, year);
                start = separator + 1;
            }
        }
    }
    // The last letter group runs to the end of the text.
    if (day == 0 || month == 0 || year == 0)
        StoreDateField(field, NumberAt(date, start), day, month, year);
    year = CenturyYear(year);

    // today is read as month/day/year. Its parts only need to be non-zero, and its year bounds the
    // parsed year to at most one year ahead.
    const size_t firstSlash = today.find('/');
    const size_t secondSlash = firstSlash == npos ? npos : today.find('/', firstSlash + 1);
    const int todayMonth = NumberAt(today, 0);
    const int todayDay = firstSlash == npos ? 0 : NumberAt(today, firstSlash + 1);
    const int todayYear = CenturyYear(secondSlash == npos ? 0 : NumberAt(today, secondSlash + 1));

    return day != 0 && month != 0 && todayDay != 0 && todayMonth != 0 && todayYear != 0 && day < 32 && month <= 12
        && static_cast<long>(year) <= static_cast<long>(todayYear) + 1;
}

bool SplitDateMarker(const std::string& text, std::string& leading, std::string& trailing)
{
    // Both parts are trimmed. Only the first marker counts, so any later marker stays in the
    // trailing part.
    const size_t marker = text.find(kDateMarker);
    if (marker == npos)
        return false;
    leading = Trimmed(text.substr(0, marker));
    trailing = Trimmed(text.substr(marker + std::char_traits<char>::length(kDateMarker)));
    return true;
}

bool ExtractHeaderDate(const std::string& line, const std::string& leading, const std::string& trailing,
                       std::string& date)
{
    const size_t before = leading.empty() ? npos : line.find(leading);
    const size_t after = trailing.empty() ? npos : line.find(trailing);
    // The leading part wins. The date is the whole trimmed rest of the line after it, or, for the
    // trailing part, the whole trimmed text before it.
    if (before != npos) {
        date = Trimmed(line.substr(before + leading.size()));
        return true;
    }
    if (after != npos) {
        date = Trimmed(line.substr(0, after));
        return true;
    }
    return false;
}
