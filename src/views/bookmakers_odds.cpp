/*
 * Turns a list of bookmaker odds entries into the two tables the dialog shows: one row per
 * bookmaker and a three-row summary. GetMatchOddsSource and GetFixtureOddsSource copy teams, date
 * and odds into a CBookmakersOddsSource. BuildBookmakersOddsRows then filters its entries, builds
 * each row with MakeOddsRow and fills the summary from running sums, lowest and highest values.
 * SortBookmakersOddsRows and FormatBookmakersOddsCsv then work on the odds table it built.
 * Throughout, an odds value of 1.0 or less means no odds, shown as "---" or left blank.
 */
#include "views/bookmakers_odds.h"

#include "model/bookmaker_data.h"
#include "model/fixture_data.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "odds/odds_helpers.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// Any value not above 1.0 prints as "---", including the zeros left in a summary slot that nothing
// filled.
std::string FormatCountedOdds(double odds)
{
    return odds > 1.0 ? FormatTwoDecimals(odds) : "---";
}

// A linear search of the global favourite ids, run once for each entry while onlyFavorites is set.
bool IsFavoriteBookmaker(int id)
{
    return std::find(g_arrFavoriteBookmakers.begin(), g_arrFavoriteBookmakers.end(), id) !=
           g_arrFavoriteBookmakers.end();
}

std::array<double, 3> GetActualOdds(const COddsEntry& entry)
{
    return {entry.GetHomeOdds(), entry.GetDrawOdds(), entry.GetAwayOdds()};
}

std::array<double, 3> GetStartingOdds(const COddsEntry& entry)
{
    return {entry.GetStartHomeOdds(), entry.GetStartDrawOdds(), entry.GetStartAwayOdds()};
}

CViewRow MakeOddsRow(const COddsEntry& entry, const std::string& name)
{
    CViewRow row;
    // Nine cells to match the nine columns of the odds table; the gap column 5 is never written
    // and stays empty.
    row.cells.resize(9);
    row.cells[kOddsColumnName].text = name;
    row.cells[kOddsColumnName].underline = true;
    if (!entry.IsInOffer())
        row.cells[kOddsColumnName].pBackground = &g_clrRemovedOdds;
    const int combination = entry.GetCombination();
    // A combination below 1 shows "---" rather than a number.
    row.cells[kOddsColumnCombination].text = combination >= 1 ? std::to_string(combination) : "---";
    const std::array<double, 3> actual = GetActualOdds(entry);
    const std::array<double, 3> starting = GetStartingOdds(entry);
    for (size_t outcome = 0; outcome < 3; ++outcome) {
        row.cells[kOddsColumnActualHome + outcome].text = FormatCountedOdds(actual[outcome]);
        // Starting odds that did not move are not worth showing.
        const double start = IsSameOdds(starting[outcome], actual[outcome]) ? 1.0 : starting[outcome];
        CViewCell& cell = row.cells[kOddsColumnStartHome + outcome];
        cell.text = start > 1.0 ? FormatTwoDecimals(start) : std::string();
        // A start set to 1.0 above gets no colour, since GetStartingOddsColor refuses values not
        // above 1.
        cell.pBackground = GetStartingOddsColor(actual[outcome], start);
    }
    return row;
}

CViewTable MakeSummaryTable()
{
    CViewTable summary;
    summary.columns = {{"Odds", 90, ViewAlign::Center},
                       {"1", 50, ViewAlign::Center},
                       {"X", 50, ViewAlign::Center},
                       {"2", 50, ViewAlign::Center}};
    // BuildBookmakersOddsRows fills these rows by index, so the order average, minimum, maximum
    // must stay.
    for (const char* label : {"Average", "Minimum", "Maximum"}) {
        CViewRow row;
        row.cells = {CViewCell(label), CViewCell(), CViewCell(), CViewCell()};
        summary.rows.push_back(row);
    }
    return summary;
}

void SetSummaryRow(CViewRow& row, std::array<double, 3> values)
{
    // The copy of the triple is rounded together before it is formatted; the caller's arrays are
    // untouched.
    RoundOddsTriple(values[0], values[1], values[2]);
    for (size_t outcome = 0; outcome < 3; ++outcome)
        row.cells[1 + outcome].text = FormatCountedOdds(values[outcome]);
}

} // namespace

CBookmakersOddsSource GetMatchOddsSource(const CMatchData& match)
{
    CBookmakersOddsSource source;
    source.homeTeam = GetOpenTeamName(match.GetHomeTeam());
    source.awayTeam = GetOpenTeamName(match.GetAwayTeam());
    source.dateText = match.GetDateText();
    source.scoreText = match.GetScoreText(false);
    source.odds = match.GetOddsArray();
    return source;
}

CBookmakersOddsSource GetFixtureOddsSource(const CFixtureData& fixture)
{
    const CFixtureEntry& entry = fixture.GetFixture();
    CBookmakersOddsSource source;
    source.homeTeam = entry.GetHomeTeamName();
    source.awayTeam = entry.GetAwayTeamName();
    source.dateText = FormatStartDate(entry.GetDate(), entry.GetTime());
    source.odds = entry.GetOddsArray();
    return source;
}

std::string GetBookmakersOddsTitle(const CBookmakersOddsSource& source)
{
    return "Bookmakers odds (" + source.homeTeam + " - " + source.awayTeam + ")";
}

const ColorRef* GetStartingOddsColor(double actual, double starting)
{
    // Example: actual 2.10 against starting 1.90 gives the lower-starting colour; starting 2.30
    // gives the higher one.
    if (starting <= 1.0 || actual <= 1.0 || IsSameOdds(starting, actual))
        return nullptr;
    return starting < actual ? &g_clrLowerStartingOdds : &g_clrHigherStartingOdds;
}

CBookmakersOddsRows BuildBookmakersOddsRows(const COddsArray& odds, bool onlyFavorites)
{
    CBookmakersOddsRows rows;
    rows.summary = MakeSummaryTable();
    // With no entries the summary keeps its empty value cells, because the summary fill below is
    // never reached.
    if (odds.empty()) {
        rows.odds.columns = {{"", 500, ViewAlign::Center}};
        CViewRow row;
        row.cells = {CViewCell("No bookmakers odds available")};
        rows.odds.rows.push_back(row);
        return rows;
    }
    rows.odds.columns = {{"Bookmaker name", 145, ViewAlign::Left},
                         {"Comb", 40, ViewAlign::Center},
                         {"1", 50, ViewAlign::Center},
                         {"X", 50, ViewAlign::Center},
                         {"2", 50, ViewAlign::Center},
                         {"", 5, ViewAlign::Center},
                         {"1", 50, ViewAlign::Center},
                         {"X", 50, ViewAlign::Center},
                         {"2", 50, ViewAlign::Center}};

    // lowest starts at 0, so the first value above 1.0 takes it; a slot that never sees such a
    // value stays 0 and shows "---".
    std::array<double, 3> sum{}, lowest{}, highest{};
    int counted = 0;
    for (const COddsEntry& entry : odds) {
        if (!entry.IsWwwMarket() || (onlyFavorites && !IsFavoriteBookmaker(entry.GetBookmakerId())))
            continue;
        // An entry of a bookmaker missing from the table has no row, but its
        // odds are still part of the summary.
        const std::array<double, 3> actual = GetActualOdds(entry);
        // counted goes up before the name lookup, so a bookmaker without a row still divides the
        // average.
        ++counted;
        for (size_t outcome = 0; outcome < 3; ++outcome) {
            const double value = actual[outcome];
            // sum takes every value, those not above 1.0 included, while lowest and highest take
            // only values above 1.0. Example: 2.10 and 2.30 give sum 4.40, average 2.20, minimum
            // 2.10, maximum 2.30.
            sum[outcome] += value;
            if (value > 1.0 && (lowest[outcome] <= 1.0 || value < lowest[outcome]))
                lowest[outcome] = value;
            if (value > 1.0 && value > highest[outcome])
                highest[outcome] = value;
        }
        const std::string name = GetBookmakerName(entry.GetBookmakerId());
        if (!name.empty())
            rows.odds.rows.push_back(MakeOddsRow(entry, name));
    }
    std::array<double, 3> average{};
    // When every entry was filtered out, counted is 0 and the average stays 0, which shows as
    // "---".
    if (counted > 0) {
        for (size_t outcome = 0; outcome < 3; ++outcome)
            average[outcome] = sum[outcome] / counted;
    }
    SetSummaryRow(rows.summary.rows[0], average);
    SetSummaryRow(rows.summary.rows[1], lowest);
    SetSummaryRow(rows.summary.rows[2], highest);
    return rows;
}

std::vector<int> SortBookmakersOddsRows(CViewTable& odds, int sortOrder, int sortColumn)
{
    // A saved pair counts only when both parts are non-negative; otherwise the rows go by column 0
    // with order 1.
    if (sortOrder >= 0 && sortColumn >= 0)
        return SortViewRows(odds, sortColumn, sortOrder);
    return SortViewRows(odds, kOddsColumnName, 1);
}

std::string FormatBookmakersOddsCsv(const CBookmakersOddsSource& source, const CViewTable& odds)
{
    std::string title = source.dateText + " " + source.homeTeam + " - " + source.awayTeam;
    if (!source.scoreText.empty())
        title += " " + source.scoreText;
    // The odds cells lead with a blank so that a spreadsheet keeps "2.10" as
    // written rather than as a number.
    CViewTable shown = odds;
    for (CViewRow& row : shown.rows) {
        // The loop starts at column 2, so the empty gap column also gets a blank.
        for (size_t column = kOddsColumnActualHome; column < row.cells.size(); ++column)
            row.cells[column].text = ' ' + row.cells[column].text;
    }
    // The two header lines follow the nine columns: name, comb, three actual odds, the gap, three
    // starting odds.
    return FormatViewCsv(shown, title, {";;;Actual odds;;;;Starting Odds;", "Bookmaker name;Comb;1;X;2;;1;X;2"});
}

std::string GetBookmakerWebLink(const std::string& bookmakerName)
{
    const std::string address = GetBookmakerUrl(bookmakerName);
    std::string lower = address;
    // The lower-case copy serves only the scheme test; the address returned keeps its own case.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const std::string scheme : {"http://", "https://"}) {
        if (lower.size() > scheme.size() && lower.compare(0, scheme.size(), scheme) == 0)
            return address;
    }
    return {};
}
