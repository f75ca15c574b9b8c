#include "support/csv_reader.h"
#include "views/view_table.h"

#include <gtest/gtest.h>

namespace {

CViewTable MakeTextTable(const std::vector<std::vector<std::string>>& rows)
{
    CViewTable table;
    for (size_t column = 0; column < rows.front().size(); ++column)
        table.columns.emplace_back("C" + std::to_string(column), 50, ViewAlign::Left);
    for (const auto& texts : rows) {
        CViewRow row;
        for (const std::string& text : texts)
            row.cells.emplace_back(text);
        table.rows.push_back(row);
    }
    return table;
}

} // namespace

// A name that holds ';', a double quote or a line break (a team, a player, a
// competition in the title) stays one cell for a standard CSV reader, blank
// and all; every other cell is written as it is, so the rows read back cell
// for cell.
TEST(ViewCsv, CellsWithSeparatorsQuotesAndLineBreaksReadBackCellForCell)
{
    const std::vector<std::vector<std::string>> cells = {
        {"Arsenal", "Bayer; 04", "2:1"},
        {"The \"Saints\"", "two\nlines", "\"quoted\""},
        {"", "Windows\r\nline", "a;\"b\";\nc"},
    };
    const CViewTable table = MakeTextTable(cells);
    const std::string title = "Matches (Cup; \"North\")";
    const std::string csv = FormatViewCsv(table, title, {"C0;C1;C2;"}, {false, true, false});

    CsvRows expected = {{title}, {}, {"C0", "C1", "C2", ""}};
    for (const auto& row : cells)
        expected.push_back({row[0], " " + row[1], row[2], ""});
    ExpectCsvReadsBack(csv, expected);

    // The cells without such characters are as they always were; the others
    // are quoted, their quotes doubled, the blank inside.
    EXPECT_EQ(csv.substr(0, csv.find("\"The ")), "\"Matches (Cup; \"\"North\"\")\"\n\nC0;C1;C2;\n"
                                               "Arsenal;\" Bayer; 04\";2:1;\n");
    EXPECT_EQ(FormatViewCsv(MakeTextTable({{"Milan & Co", "1.50", "x y"}}), "Serie A", {}, ViewCsvBlank::BeforeEveryCell),
              "Serie A\n\n Milan & Co; 1.50; x y;\n");
}
