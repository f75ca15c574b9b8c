#include "maintenance/odds_success.h"

#include "maintenance/odds_import_config.h"
#include "maintenance/offer_text_parser.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "platform/number_text.h"
#include "update/import_support.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char* kSectionMarker = ".config";
constexpr const char* kCountedBookmaker = "Nike.";

using CClassCounts = std::array<int, kOddsSuccessClasses>;

// The statistics file writes its decimals with a comma.
std::string WithDecimalComma(std::string text)
{
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// The number of a part of the date text; 0 for an empty or non-numeric part.
int DatePart(const std::string& date, bool last)
{
    const size_t length = std::min<size_t>(2, date.size());
    return ParseLong(date.substr(last ? date.size() - length : 0, length).c_str());
}

// The first stored match of the teams on that day and month, in any year.
const CMatchData* FindMatchOnDay(int homeTeam, int awayTeam, int day, int month)
{
    for (const CMatchData& match : g_arrMatches) {
        if (match.GetHomeTeam() == homeTeam && match.GetAwayTeam() == awayTeam
            && match.GetDate() % 10000 == month * 100 + day)
            return &match;
    }
    return nullptr;
}

std::string OfferTeamName(int index)
{
    return index >= 0 && static_cast<size_t>(index) < g_arrTeams.size()
        ? g_arrTeams[static_cast<size_t>(index)].GetName()
        : std::string();
}

class COddsSuccessCount
{
public:
    explicit COddsSuccessCount(std::string& text) : m_text(text) {}

    void SetDay(const std::string& date)
    {
        m_nDay = DatePart(date, false);
        m_nMonth = DatePart(date, true);
    }

    void CountMatch(const COddsLineResult& line)
    {
        const CMatchData* match = FindMatchOnDay(line.nHomeTeam, line.nAwayTeam, m_nDay, m_nMonth);
        if (!match)
            return;
        Count(GetOddsSuccessClass(line.odds[0]), match->GetGoalDifference() > 0);
        Count(GetOddsSuccessClass(line.odds[2]), match->GetGoalDifference() < 0);
        WriteLine(OfferTeamName(line.nHomeTeam) + " - " + OfferTeamName(line.nAwayTeam) + " " + FormatFixed(line.odds[0], 2) + " "
                  + FormatFixed(line.odds[1], 2) + " " + FormatFixed(line.odds[2], 2) + " " + match->GetScoreText());
    }

    void WriteTable()
    {
        WriteLine("");
        for (int k = 0; k < kOddsSuccessClasses; ++k) {
            const size_t i = static_cast<size_t>(k);
            const std::string rate =
                m_offered[i] < 1 ? "---" : WithDecimalComma(FormatFixed(100.0 * m_won[i] / m_offered[i], 1));
            WriteLine(WithDecimalComma(FormatFixed(1.05 + 0.05 * k, 2)) + "\t" + FormatLong(m_offered[i]) + "\t"
                      + FormatLong(m_won[i]) + "\t" + rate);
        }
    }

private:
    void Count(int oddsClass, bool won)
    {
        if (oddsClass < 0)
            return;
        ++m_offered[static_cast<size_t>(oddsClass)];
        if (won)
            ++m_won[static_cast<size_t>(oddsClass)];
    }

    void WriteLine(const std::string& line) { m_text += line + "\r\n"; }

    std::string& m_text;
    CClassCounts m_offered {};
    CClassCounts m_won {};
    int m_nDay = 0;
    int m_nMonth = 0;
};

// Reads the configuration a section line names over config; false with the
// problem text when it cannot be read.
bool ReadSectionConfig(const std::string& line, COddsImportSettings& config, std::string& problem)
{
    const std::string path = GetOddsSuccessConfigPath(line);
    if (path.empty()) {
        problem = "File problem : " + line;
        return false;
    }
    try {
        // A file without column keywords leaves empty lists, which reject
        // every match line: the section counts nothing.
        ReadOddsImportConfig(path, false, config);
    } catch (const CFileException& error) {
        problem = "File problem : " + error.GetFileName();
        return false;
    }
    return true;
}

} // namespace

int GetOddsSuccessClass(double odds)
{
    const double position = (odds * 100.0 - 105.0) / 5.0;
    // Far-off (or unreadable) odds are no class, and must not reach the
    // integer conversion.
    if (!(position > -1.0 && position < kOddsSuccessClasses))
        return -1;
    const int oddsClass = RoundToInt(position);
    return oddsClass >= 0 && oddsClass < kOddsSuccessClasses ? oddsClass : -1;
}

std::string GetOddsSuccessConfigPath(const std::string& line)
{
    std::string path = line;
    std::replace(path.begin(), path.end(), '\\', '/');
    path = JoinPath(g_strDataDir, path);
    return IsInsideDataDirectory(path) ? path : std::string();
}

COddsSuccessOutcome CountOddsSuccess(const std::vector<std::string>& lines, const std::string& today)
{
    COddsSuccessOutcome outcome;
    COddsSuccessCount count(outcome.strText);
    // One configuration and one state serve the whole run; each section
    // reads its configuration over the one before.
    COddsImportSettings config;
    COddsParseState state;
    bool active = false;
    for (const std::string& text : lines) {
        const size_t marker = text.find(kSectionMarker);
        if (marker != std::string::npos && marker > 0) {
            active = text.find(kCountedBookmaker) != std::string::npos;
            if (!active)
                continue;
            if (!ReadSectionConfig(text, config, outcome.strProblem))
                return outcome;
            state.nCurrentBlock = -1;
            state.bIgnoredSection = false;
            continue;
        }
        if (!active)
            continue;
        std::string line = text;
        COddsLineResult result;
        const int code = ParseOddsLine(line, config, state, today, result);
        if (code == kOddsLineDayHeader)
            count.SetDay(result.strDate);
        else if (code == kOddsLineMatch)
            count.CountMatch(result);
    }
    count.WriteTable();
    return outcome;
}
