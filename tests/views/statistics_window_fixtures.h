#pragma once

#include "platform/byte_stream.h"
#include "view_window_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The CSV a statistics window writes to that path, with no message shown.
template <class Window>
std::string ExportStatisticsCsv(Window& window, const std::string& path)
{
    CScriptedDialogs dialogs;
    dialogs.answer = path;
    window.OnExportCsv();
    EXPECT_TRUE(dialogs.messages.empty());
    return ReadWholeFile(path);
}

// The number of cells (";") of each row line of a statistics CSV: the lines
// after the title, the empty line and the header line.
inline std::vector<long> CountRowCells(const std::string& csv)
{
    std::vector<long> cells;
    size_t start = csv.find('\n', csv.find("\n\n") + 2) + 1;
    for (size_t end = csv.find('\n', start); end != std::string::npos; end = csv.find('\n', start)) {
        cells.push_back(std::count(csv.begin() + static_cast<long>(start), csv.begin() + static_cast<long>(end), ';'));
        start = end + 1;
    }
    return cells;
}

// Switches the window through the statistic kinds in that order: after each,
// the list shows the recorded headers' columns and every CSV row line has
// one cell per column, whatever was shown before.
template <class Window>
void ExpectOneCellPerColumnAfterSwitches(Window& window, const std::vector<int>& kinds, const std::string& path)
{
    for (int kind : kinds) {
        window.OnSelEndOkStatistic(kind);
        CColorListCtrl& list = window.GetList();
        EXPECT_EQ(list.GetHeaderColumnCount(), static_cast<int>(window.GetHeaderTexts().size())) << kind;
        EXPECT_EQ(CountRowCells(ExportStatisticsCsv(window, path)),
                  std::vector<long>(static_cast<size_t>(list.GetItemCount()), list.GetHeaderColumnCount()))
            << kind;
    }
}
