/*
 * Holds the view model's helpers, none of which touch a widget. They give a team's shown name from
 * g_arrTeams, test rows against the chosen g_strHomeTeam and g_strAwayTeam, and work out a cell's
 * look from the colour settings it points to. The look is computed on each call, so a change of
 * colour or team choice shows without rebuilding the rows. Sorting reorders the rows in place by
 * the text of one column and returns the permutation it used, and the CSV writer turns the rows
 * into text.
 */
#include "views/view_table.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "model/list_sort.h"

std::string GetOpenTeamName(int team)
{
    // The negative test comes first, so -1 never becomes a huge size_t in the comparison.
    if (team < 0 || static_cast<size_t>(team) >= g_arrTeams.size())
        return {};
    return g_arrTeams[static_cast<size_t>(team)].GetDisplayName();
}

bool IsChosenHomeRow(const CViewRow& row)
{
    // The empty test keeps rows with no team name from matching when no team is chosen.
    return !g_strHomeTeam.empty() && row.teamName == g_strHomeTeam;
}

bool IsChosenAwayRow(const CViewRow& row)
{
    return !g_strAwayTeam.empty() && row.teamName == g_strAwayTeam;
}

CCellLook ResolveCellLook(const CViewTable& table, const CViewRow& row, size_t column)
{
    const CViewCell& cell = row.cells.at(column);
    const ColorRef* background = cell.pBackground;
    // The cell's own setting wins; the column's setting is used only when the cell has none and
    // the column exists, otherwise kDefaultColor applies.
    if (!background && column < table.columns.size())
        background = table.columns[column].pBackground;
    const bool chosen = !cell.ignoreChoice;
    // ignoreChoice blocks only the marks that come from the row. For example, a cell flagged
    // markedTeam, or one whose choiceName equals the away choice, is still marked.
    bool home = (chosen && IsChosenHomeRow(row)) || cell.markedTeam;
    bool away = chosen && IsChosenAwayRow(row);
    if (!cell.choiceName.empty()) {
        home = home || cell.choiceName == g_strHomeTeam;
        away = away || cell.choiceName == g_strAwayTeam;
    }
    CCellLook look = ChooseCellLook(home, away, cell.colorByResult, cell.result, background ? *background : kDefaultColor);
    // A cell's bold flag can only add bold; it never removes bold that ChooseCellLook chose.
    look.bold = look.bold || cell.bold;
    return look;
}

bool IsSavedSortApplicable(const CViewTable& table, int order, int column)
{
    return order >= 0 && column >= 0 && static_cast<size_t>(column) < table.columns.size();
}

std::vector<int> SortViewRows(CViewTable& table, int column, int direction)
{
    // For a column outside the table, nothing moves and the result is empty.
    if (column < 0 || column >= static_cast<int>(table.columns.size()))
        return {};
    std::vector<std::string> texts;
    texts.reserve(table.rows.size());
    for (const CViewRow& row : table.rows)
        texts.push_back(static_cast<size_t>(column) < row.cells.size() ? row.cells[static_cast<size_t>(column)].text
                                                                       : std::string());
    std::vector<int> order = SortListTexts(texts, direction, 0, -1);
    if (order.empty())
        return order;
    std::vector<CViewRow> sorted;
    sorted.reserve(table.rows.size());
    for (const int from : order)
        sorted.push_back(std::move(table.rows[static_cast<size_t>(from)]));
    table.rows = std::move(sorted);
    return order;
}

std::string FormatViewCsv(const CViewTable& table, const std::string& title, const std::vector<std::string>& headerLines,
                          ViewCsvBlank blank)
{
    // The enum becomes one flag per column, all the same.
    return FormatViewCsv(table, title, headerLines,
                         std::vector<bool>(table.columns.size(), blank == ViewCsvBlank::BeforeEveryCell));
}

std::string FormatViewCsv(const CViewTable& table, const std::string& title, const std::vector<std::string>& headerLines,
                          const std::vector<bool>& blankColumns)
{
    std::string csv;
    if (!title.empty())
        csv += FormatCsvCell(title) + "\n\n";
    for (const std::string& line : headerLines)
        csv += line + "\n";
    for (const CViewRow& row : table.rows) {
        // The loop counts the table's columns, not the row's cells, so every line has the same
        // number of ';'. For example, with three columns a row holding "a" and "b" gives "a;b;;".
        for (size_t column = 0; column < table.columns.size(); ++column) {
            // The blank is part of the cell: a quoted cell holds it inside its quotes.
            std::string cell;
            if (column < blankColumns.size() && blankColumns[column])
                cell += ' ';
            if (column < row.cells.size())
                cell += row.cells[column].text;
            csv += FormatCsvCell(cell) + ';';
        }
        csv += '\n';
    }
    return csv;
}
