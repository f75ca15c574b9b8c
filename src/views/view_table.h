#pragma once

// What a view window shows, computed without any widget: columns and rows of
// cells. A cell names the colour setting of its column (or zone) rather than a
// colour, so that after a colour or team change the window paints the same
// rows again without computing them anew; the CSV export and the tests read
// the same rows.

#include "model/cell_look.h"

#include <string>
#include <utility>
#include <vector>

enum class ViewAlign { Left = 0, Right = 1, Center = 2 };

struct CViewColumn
{
    CViewColumn(std::string header, int width, ViewAlign align, const ColorRef* background = nullptr)
        : header(std::move(header)), width(width), align(align), pBackground(background)
    {
    }

    std::string header;
    int width = 0; // pixels at the standard font
    ViewAlign align = ViewAlign::Left;
    // The colour setting of the column's cells; null for none.
    const ColorRef* pBackground = nullptr;
};

struct CViewCell
{
    CViewCell(std::string text = {}) : text(std::move(text)) {}

    std::string text;
    // Overrides the column's colour setting (a zone, say) when set.
    const ColorRef* pBackground = nullptr;
    // The cell takes the home-win, draw or away-win background by the sign of result.
    bool colorByResult = false;
    int result = 0;
    bool underline = false;
    // The cell of the team a list is about: drawn as the chosen home team's.
    bool markedTeam = false;
    // The cell keeps its own colours on the chosen teams' rows (a zone, say).
    bool ignoreChoice = false;
    // Bold whatever the choice (a heading inside the list).
    bool bold = false;
    // A team this cell alone stands for: marked as the chosen home or away
    // team's when the name equals the choice, whatever the row's team.
    std::string choiceName;
};

struct CViewRow
{
    // The team the row stands for: its index in the open competition's teams
    // (-1 for none) and its shown name, which the chosen-team marks compare.
    int team = -1;
    std::string teamName;
    std::vector<CViewCell> cells;
};

struct CViewTable
{
    std::vector<CViewColumn> columns;
    std::vector<CViewRow> rows;
};

// The shown name of a team of the open competition; empty for -1 or an index
// outside its teams.
std::string GetOpenTeamName(int team);

// Whether a row is the main window's chosen home or away team's (its shown
// name equals the choice exactly); with no team chosen no row is.
bool IsChosenHomeRow(const CViewRow& row);
bool IsChosenAwayRow(const CViewRow& row);

// The look of a cell with the colour settings and the choice as they are now.
CCellLook ResolveCellLook(const CViewTable& table, const CViewRow& row, size_t column);

// Whether a saved sort pair (order, column) orders the table: both are set (0
// or more) and the column is one of the table's (a pair saved under a wider
// layout of the same list may name a column this one lacks).
bool IsSavedSortApplicable(const CViewTable& table, int order, int column);

// Sorts the rows by a column as a list sorts (direction 0 descending) and
// returns the order applied: the former row at each new position; empty
// when nothing moved.
std::vector<int> SortViewRows(CViewTable& table, int column, int direction);

// Where a blank goes before a CSV cell, so that a spreadsheet keeps the text.
enum class ViewCsvBlank { None, BeforeEveryCell };

// The CSV of a view: the title followed by an empty line (no title: neither),
// each header line, then one line per row, every cell followed by ";". The
// title and a cell (with its blank) that hold ';', a double quote or a line
// break are quoted (FormatCsvCell); the header lines are written as given.
std::string FormatViewCsv(const CViewTable& table, const std::string& title, const std::vector<std::string>& headerLines,
                          ViewCsvBlank blank = ViewCsvBlank::None);
// The same with a blank before the cells of the columns flagged.
std::string FormatViewCsv(const CViewTable& table, const std::string& title, const std::vector<std::string>& headerLines,
                          const std::vector<bool>& blankColumns);
