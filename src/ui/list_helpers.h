#pragma once

// The common vocabulary of the list views: columns, rows coloured by result
// and by the chosen teams, the sort by a column, and the CSV export.

#include "model/cell_look.h"
#include "model/list_sort.h"
#include "ui/color_list_ctrl.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Adds a column at the running index and moves the index on.
int AddListColumn(CColorListCtrl& list, int& column, const QString& text, int width, int format);

int InsertColoredListItem(CColorListCtrl& list, int row, bool isHomeTeam, bool isAwayTeam, bool colorByResult,
                          int result, const QString& text, ColorRef fallbackBack, bool underline);
void SetColoredListSubItem(CColorListCtrl& list, int row, int& column, bool isHomeTeam, bool isAwayTeam,
                           bool colorByResult, int result, const QString& text, ColorRef fallbackBack);
int SetListCellColors(CColorListCtrl& list, int row, int column, bool isHomeTeam, bool isAwayTeam, bool colorByResult,
                      int result, ColorRef fallbackBack);
// The background of a bet-ratio cell: 1 profit, 2 loss, -1 otherwise.
ColorRef GetBetRatioColor(int kind);

// The height in pixels of a list that shows every one of rows rows: 150 up
// to 9 rows, 15 per row and 15 more from 10 to 24, 390 (with a scroll bar)
// from 25.
int GetListHeightForRows(int rows);
// The width that shows every column of a list whole, with its frame and,
// when asked, a vertical scroll bar.
int GetWholeColumnsWidth(const CColorListCtrl& list, bool scrollBar);

// Unsorted becomes descending (0); then descending and ascending alternate.
void NextSortDirection(int& state);

// Sorts rows first..last (-1: the last row; rows beyond the list are left
// out) by the texts of a column, as dates when all are dates, as numbers when
// all are numbers, else as texts; the rows' looks, the selection and the
// current row travel with them. Direction 0 is descending. 1 when a range of
// at least two rows was sorted.
int SortListRows(CColorListCtrl& list, int column, int direction, int first, int last);

// Where the CSV puts a blank before a cell's text. The common matches have one
// before the first and the last cell, the team settings before every cell;
// each list keeps the form its files have always had.
enum class CsvCellBlank { None, BeforeEveryCell, BeforeFirstAndLastCell };
// The CSV form of a list: the title and an empty line, the header lines, then
// every row with each cell followed by ";". The title and a cell (with its
// blank) that hold ';', a double quote or a line break are quoted
// (FormatCsvCell); the header lines are written as given.
std::string FormatListCsv(const CColorListCtrl& list, const std::string& title,
                          const std::vector<std::string>& headerLines, CsvCellBlank blank = CsvCellBlank::None);
// Asks for a file ("CSV Export Files (*.csv)|*.csv||") and writes the text
// that format gives into it; a failure is reported ("File problem : <path>",
// caption "Error"). False when cancelled or failed.
bool ExportCsv(const std::function<std::string()>& format);
// ExportCsv of FormatListCsv.
bool ExportListAsCsv(const CColorListCtrl& list, const std::string& title,
                     const std::vector<std::string>& headerLines);
