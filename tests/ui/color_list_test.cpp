/*
 * Tests the colour list control and the helpers that fill, colour, sort and export it. Each test
 * starts from three columns (left, right, centred) on a default configuration. A model tester
 * watches every insert, data change and layout change the list makes. Rows hold a marker in their
 * first cell's background, so the sorting tests can check that each row's look moves with its
 * texts. The sorting expectations are shared by a helper that runs twice, the second time under a
 * comma-decimal locale.
 */
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/qt/qt_ui_service.h"
#include "support/csv_reader.h"
#include "support/test_support.h"
#include "ui/color_list_ctrl.h"
#include "ui/list_helpers.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QImage>
#include <QPersistentModelIndex>
#include <QSignalSpy>

namespace {

// A list of three columns (left, right, centred) with colour settings at
// their defaults; a model tester checks every change the list makes against
// Qt's model rules.
class ColorListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before any column is added, so every test starts from the same configuration
        // whatever an earlier test changed.
        SetDefaultConfiguration();
        int column = 0;
        AddListColumn(m_list, column, "Date", 90, kFormatLeft);
        AddListColumn(m_list, column, "Value", 60, kFormatRight);
        AddListColumn(m_list, column, "Team", 80, kFormatCenter);
        // One sort state per column, each starting at -1, which NextSortDirection turns into 0 on
        // its first use.
        for (int i = 0; i < 3; ++i)
            m_list.AddSortState(-1);
    }

    // Appends a row of texts, the first cell carrying a marker colour.
    void AddRow(const QStringList& texts, ColorRef marker)
    {
        // Inserting at the row count appends, so rows keep the order of the calls.
        const int row = m_list.GetItemCount();
        // The marker becomes the first cell's stored background; ColorRef keeps red in its low
        // byte, so 0x0000FF reads back as QColor(255, 0, 0).
        m_list.InsertColorItem(row, texts[0], kDefaultColor, marker);
        for (int column = 1; column < texts.size(); ++column)
            m_list.SetColorItemText(row, column, texts[column], kDefaultColor, kDefaultColor);
    }

    // Texts of one column from the top row down, used to compare a sort's result in one step.
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            texts << m_list.GetItemText(row, column);
        return texts;
    }

    // Reads the stored background as it is, not the model's role, so kDefaultColor and plain
    // markers compare directly.
    ColorRef Back(int row, int column) const { return m_list.GetModel().GetCell(row, column)->crBack; }

    // The number rule and the sorts of each kind of column.
    void ExpectColumnsSortAsNumbersDatesOrTexts();

    CColorListCtrl m_list;
    // Declared after m_list, so it is built after the list and destroyed before it; Fatal mode
    // stops the test at the first broken model rule.
    QAbstractItemModelTester m_tester {&m_list.GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

void ColorListTest::ExpectColumnsSortAsNumbersDatesOrTexts()
{
    struct NumberCase
    {
        const char* text;
        bool number;
    };
    // Blanks around a number are allowed and a sign is kept; "2:1" counts as a number while "0:1"
    // does not, and so does not seven decimals in "1.1234567".
    const NumberCase numberCases[] = {
        {"2.5", true},  {"10", true},  {"0", true},          {"0.0", true},   {" 0.0 ", true}, {"-3", true},
        {"0:1", false}, {"2:1", true}, {"1.1234567", false}, {"Roma", false}, {"", false},
    };
    for (const NumberCase& c : numberCases)
        EXPECT_EQ(CListSortKey(c.text).isNumber, c.number) << '"' << c.text << '"';

    struct CompareCase
    {
        bool greater;
        int kind;
        std::string a, b;
        bool result;
    };
    // The kind decides the order: as numbers 10 is greater than 9.5, as texts "10" is not, since
    // '1' comes before '9'. 2.5 and 2.50 are equal, so neither is less. As dates 31-Dec-2006 is
    // earlier than 01-Jan-2007, though its text sorts later.
    const CompareCase compareCases[] = {
        {true, kCompareNumber, "10", "9.5", true},
        {true, kCompareText, "10", "9.5", false},
        {false, kCompareNumber, "2.5", "2.50", false},
        {false, kCompareDate, "31-Dec-2006", "01-Jan-2007", true},
    };
    for (const CompareCase& c : compareCases)
        EXPECT_EQ(CompareListTexts(c.greater, c.kind, c.a, c.b), c.result) << c.a;

    struct Case
    {
        QStringList texts;
        int direction;
        QStringList sorted;
    };
    // Direction 0 sorts descending and 1 ascending. A column with a text that is not a number
    // sorts as text: "1.1234567", "10", "9" keeps text order rather than 1.12, 9, 10. Texts
    // compare case-sensitively, so "lazio" comes after "Roma".
    const Case cases[] = {
        {{"2.5", "10", "7"}, 0, {"10", "7", "2.5"}},
        {{"2.5", "10", "0", "7"}, 1, {"0", "2.5", "7", "10"}},
        {{"2.5", "10", "0.0", "7"}, 1, {"0.0", "2.5", "7", "10"}},
        {{"2:1", "1:0", "3:3"}, 1, {"1:0", "2:1", "3:3"}},
        {{"2:1", "0:1", "1:0"}, 1, {"0:1", "1:0", "2:1"}},
        {{"05-Jan-2007", "17-Mar-2006", "28-Feb-2007"}, 0, {"28-Feb-2007", "05-Jan-2007", "17-Mar-2006"}},
        {{"1.1234567", "10", "9"}, 1, {"1.1234567", "10", "9"}},
        {{"Roma", "Bari", "lazio", "Atalanta"}, 1, {"Atalanta", "Bari", "Roma", "lazio"}},
        // Equal numbers keep the order the partitioning leaves them in.
        {{"1.0", "2", "1", "01", "2.0", "1.00"}, 1, {"01", "1.00", "1", "1.0", "2.0", "2"}},
    };
    for (const Case& c : cases) {
        // Columns stay; only the rows of the previous case go.
        m_list.DeleteAllColorItems();
        // The second cell holds each row's first position, which is also its marker, so the check
        // below can pair them again after the sort.
        for (int i = 0; i < c.texts.size(); ++i)
            AddRow({c.texts[i], QString::number(i), "x"}, static_cast<ColorRef>(i));
        // Sorts column 0 from row 0; a return of 1 means the rows were sorted.
        EXPECT_EQ(SortListRows(m_list, 0, c.direction, 0, -1), 1);
        EXPECT_EQ(Column(0), c.sorted) << c.texts.join(',').toStdString();
        // Each row's look travels with its texts.
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            EXPECT_EQ(Back(row, 0), static_cast<ColorRef>(m_list.GetItemText(row, 1).toInt()));
    }
}

} // namespace

TEST_F(ColorListTest, CellsCarryTheirOwnLook)
{
    EXPECT_EQ(m_list.GetColumnCount(), 3);
    // A negative row is refused with -1 and adds nothing.
    EXPECT_EQ(m_list.InsertColorItem(-1, "x", kDefaultColor, kDefaultColor), -1);
    AddRow({"a", "b", "c"}, 0x0000FF);
    const CColorListModel& model = m_list.GetModel();
    // Counts one dataChanged per cell change from here on.
    QSignalSpy cellChanges(&model, &QAbstractItemModel::dataChanged);
    m_list.SetCellBold(0, 1, true);
    m_list.SetCellUnderline(0, 2, true);
    m_list.SetCellTextColor(0, 2, 0x00FF00);
    // Each change tells the views of its cell.
    ASSERT_EQ(cellChanges.count(), 3);
    // The third signal names cell (0, 2), the one its text colour was set on.
    EXPECT_EQ(cellChanges.at(2).at(0).toModelIndex(), model.index(0, 2));

    EXPECT_EQ(model.data(model.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::BackgroundRole).isValid()) << "-1: the palette's colour";
    EXPECT_TRUE(model.data(model.index(0, 1), CColorListModel::BoldRole).toBool());
    EXPECT_TRUE(model.data(model.index(0, 2), CColorListModel::UnderlineRole).toBool());
    EXPECT_EQ(model.data(model.index(0, 2), Qt::ForegroundRole).value<QColor>(), QColor(0, 255, 0));
    // Column 1 was added with kFormatRight, so its cells report right alignment.
    EXPECT_EQ(static_cast<Qt::Alignment>(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt()) & Qt::AlignRight,
              Qt::AlignRight);

    // Cells that do not exist are refused.
    EXPECT_EQ(m_list.SetCellBold(1, 0, true), 0) << "a row index equal to the row count";
    // Column 3 equals the column count, so it is out of range like row 1.
    EXPECT_EQ(m_list.SetCellBold(0, 3, true), 0);
    EXPECT_EQ(m_list.SetColorItemText(0, 5, "x", 0, 0), 0);
    // Refused calls send no dataChanged: the count is still the three changes above.
    EXPECT_EQ(cellChanges.count(), 3);

    // The painted list shows the cell's background.
    m_list.resize(300, 120);
    m_list.show();
    // grab paints the whole widget, header included, so the cell's viewport point is mapped into
    // the widget's coordinates before the pixel is read.
    const QImage image = m_list.grab().toImage();
    const QRect cell = m_list.visualRect(model.index(0, 0));
    const QPoint inside = m_list.viewport()->mapTo(&m_list, cell.topLeft() + QPoint(2, 2));
    EXPECT_EQ(image.pixelColor(inside), QColor(255, 0, 0));
    EXPECT_TRUE(m_list.DeleteAllColorItems());
    EXPECT_EQ(m_list.GetItemCount(), 0);
}

TEST_F(ColorListTest, ColourRulesOfResultsAndChosenTeams)
{
    struct Case
    {
        bool home, away, byResult;
        int result;
        ColorRef fallback;
        ColorRef text, back;
        bool bold;
    };
    // A home team judged by result gets its result text, bold, on the draw background for result
    // 0. Result -2 by result gives the away-win background even with a fallback. Without a rule
    // the fallback becomes the background. When both home and away are set, the away colours are
    // chosen.
    const Case cases[] = {
        {true, false, true, 0, kDefaultColor, g_clrHomeTeamResultText, g_clrDraw, true},
        {false, false, false, 0, kDefaultColor, kDefaultColor, kDefaultColor, false},
        {false, false, false, 0, 0x123456, kDefaultColor, 0x123456, false},
        {false, false, true, -2, 0x123456, kDefaultColor, g_clrAwayWin, false},
        {true, true, false, 1, kDefaultColor, g_clrAwayTeamText, g_clrAwayTeamBack, true},
        {true, false, false, 1, kDefaultColor, g_clrHomeTeamText, g_clrHomeTeamBack, true},
    };
    for (const Case& c : cases) {
        const CCellLook look = ChooseCellLook(c.home, c.away, c.byResult, c.result, c.fallback);
        EXPECT_EQ(look.text, c.text);
        EXPECT_EQ(look.back, c.back);
        EXPECT_EQ(look.bold, c.bold);
    }
    // A ratio of 1 takes the profit colour; 0 leaves the default.
    EXPECT_EQ(GetBetRatioColor(1), g_clrBetRatioProfit);
    EXPECT_EQ(GetBetRatioColor(0), kDefaultColor);

    // A row built and then recoloured for a new choice.
    InsertColoredListItem(m_list, 0, false, false, true, 1, "Milan", kDefaultColor, false);
    int column = 1;
    // The column is passed by reference and advanced past the cell it set, from 1 to 2.
    SetColoredListSubItem(m_list, 0, column, false, false, true, 1, "2:1", kDefaultColor);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(Back(0, 0), g_clrHomeWin);
    // Only the away flag is set now, so the cell takes the away-team background.
    SetListCellColors(m_list, 0, 1, false, true, false, 1, kDefaultColor);
    EXPECT_EQ(Back(0, 1), g_clrAwayTeamBack);
    EXPECT_EQ(m_list.GetItemText(0, 1), "2:1") << "recolouring keeps the text";
}

TEST_F(ColorListTest, SortDirections)
{
    // -1 goes to 0, then the state alternates between 0 and 1 and never returns to -1.
    int state = -1;
    NextSortDirection(state);
    EXPECT_EQ(state, 0);
    NextSortDirection(state);
    EXPECT_EQ(state, 1);
    NextSortDirection(state);
    EXPECT_EQ(state, 0);
}

TEST_F(ColorListTest, ColumnsSortAsNumbersDatesOrTexts)
{
    ExpectColumnsSortAsNumbersDatesOrTexts();
    // Column 7 does not exist, so nothing is sorted and 0 comes back.
    EXPECT_EQ(SortListRows(m_list, 7, 0, 0, -1), 0) << "no such column";
    m_list.DeleteAllColorItems();
    AddRow({"only", "0", "x"}, 0);
    // One row has nothing to reorder, so 0 comes back as well.
    EXPECT_EQ(SortListRows(m_list, 0, 0, 0, -1), 0) << "one row";
}

TEST_F(ColorListTest, NumbersDoNotFollowACommaDecimalLocale)
{
    // The same expectations hold while this object lives, so numbers are read the same way with a
    // comma as the decimal separator.
    CCommaLocale locale;
    ExpectColumnsSortAsNumbersDatesOrTexts();
}

TEST_F(ColorListTest, SelectionCurrentRowAndHeldIndexesTravelWithTheirRows)
{
    for (const char* text : {"3", "1", "2", "5", "4"})
        AddRow({text, "", ""}, kDefaultColor);
    const CColorListModel& model = m_list.GetModel();
    // The current cell lies on the row of "3".
    m_list.setCurrentIndex(model.index(0, 1));
    // A persistent index on the row of "2", third column.
    const QPersistentModelIndex held(model.index(2, 2));
    QSignalSpy aboutToChange(&model, &QAbstractItemModel::layoutAboutToBeChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::layoutChanged);

    // The rows after the first are sorted; row 0 stays where it is.
    ASSERT_EQ(SortListRows(m_list, 0, 1, 1, -1), 1);
    EXPECT_EQ(Column(0), QStringList({"3", "1", "2", "4", "5"}));
    ASSERT_EQ(SortListRows(m_list, 0, 1, 0, -1), 1);
    EXPECT_EQ(Column(0), QStringList({"1", "2", "3", "4", "5"}));

    // One layout change per sort, however many rows moved.
    EXPECT_EQ(aboutToChange.count(), 2);
    EXPECT_EQ(changed.count(), 2);
    // The current row was selected when it became current, and that selection moved with "3" to
    // row 2.
    const QModelIndexList selected = m_list.selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(m_list.GetItemText(selected.front().row(), 0), "3");
    EXPECT_EQ(m_list.currentIndex(), model.index(2, 1));
    EXPECT_EQ(held, model.index(1, 2)) << "the row of \"2\"";
}

TEST_F(ColorListTest, CsvExportBytes)
{
    AddRow({"07-Aug-2005", "2:1", "Milan & Co"}, kDefaultColor);
    AddRow({"", "x", ""}, kDefaultColor);
    struct Case
    {
        CsvCellBlank blank;
        std::string rows;
    };
    // None ends every cell with ';'. BeforeEveryCell puts a blank before each cell,
    // BeforeFirstAndLastCell only before the first and the last. The second row, "", "x", "",
    // gives ";x;;", " ; x; ;" and " ;x; ;".
    const Case cases[] = {
        {CsvCellBlank::None, "07-Aug-2005;2:1;Milan & Co;\n;x;;\n"},
        {CsvCellBlank::BeforeEveryCell, " 07-Aug-2005; 2:1; Milan & Co;\n ; x; ;\n"},
        {CsvCellBlank::BeforeFirstAndLastCell, " 07-Aug-2005;2:1; Milan & Co;\n ;x; ;\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatListCsv(m_list, "League matches (Serie A)", {"Date;Score;Team;", "x;y"}, c.blank),
                  "League matches (Serie A)\n\nDate;Score;Team;\nx;y\n" + c.rows);

    CTempFolder folder;
    // Answers the save dialog with whatever file is set, after checking the filter and extension
    // it is asked with.
    struct Answers : CRecordingMessages
    {
        std::string file;
        std::string AskSaveFileName(const std::string&, const std::string& filter, const std::string& extension,
                                    const std::string&) override
        {
            EXPECT_EQ(filter, "CSV Export Files (*.csv)|*.csv||");
            EXPECT_EQ(extension, "csv");
            return file;
        }
    } answers;
    answers.file = folder.File("list.csv");
    ASSERT_TRUE(ExportListAsCsv(m_list, "Title", {}));
    // An empty header list writes only the title, the empty line and the rows.
    EXPECT_EQ(ReadWholeFile(answers.file), "Title\n\n07-Aug-2005;2:1;Milan & Co;\n;x;;\n");
    answers.file.clear();
    // An empty name is a cancel: false, and no message.
    EXPECT_FALSE(ExportListAsCsv(m_list, "Title", {})) << "cancelled";
    answers.file = folder.File("missing/list.csv");
    // A folder that does not exist makes the write fail; the single message recorded belongs to
    // this failure alone.
    EXPECT_FALSE(ExportListAsCsv(m_list, "Title", {}));
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "File problem : " + answers.file);
}

// A cell holding ';', a double quote or a line break stays one cell, with its
// blank, when a standard CSV reader reads the export back.
TEST_F(ColorListTest, CsvCellsWithSeparatorsReadBackCellForCell)
{
    AddRow({"01-Dec-2024", "Bayer; 04", "The \"Saints\""}, kDefaultColor);
    AddRow({"two\nlines", "", "3:1"}, kDefaultColor);
    // The title holds a ';' too, so it must read back as one cell.
    const std::string csv = FormatListCsv(m_list, "Common matches Bayer; 04 - Saints", {"Date;Home;Away;"},
                                          CsvCellBlank::BeforeFirstAndLastCell);
    // Every row ends with ';' and so reads back with an empty last cell. Header lines pass as
    // given, without blanks. Each data row keeps a blank before its first and its last column
    // only.
    ExpectCsvReadsBack(csv, {{"Common matches Bayer; 04 - Saints"},
                             {},
                             {"Date", "Home", "Away", ""},
                             {" 01-Dec-2024", "Bayer; 04", " The \"Saints\"", ""},
                             {" two\nlines", "", " 3:1", ""}});
}

TEST_F(ColorListTest, ColumnsWidenToTheirRowsBoldTextButNeverNarrow)
{
    // Width before any row, compared after widening.
    const int valueWidth = m_list.columnWidth(1);
    const QString name = QStringLiteral("Kestrelbay Rangers Football and Athletic Club");
    AddRow({"01-Aug-2024", "7", name}, kDefaultColor);
    // True because the name's column was made wider.
    EXPECT_TRUE(m_list.WidenColumnsForRow(0));
    // Room for the name in bold, should the row become a chosen team's.
    QFont bold = m_list.font();
    bold.setBold(true);
    EXPECT_GT(m_list.columnWidth(2), QFontMetrics(bold).horizontalAdvance(name));
    // A short text leaves its wider column as it was.
    EXPECT_EQ(m_list.columnWidth(1), valueWidth);
    // A second call finds nothing narrower than needed and returns false; row 5 does not exist and
    // changes nothing.
    EXPECT_FALSE(m_list.WidenColumnsForRow(0));
    EXPECT_FALSE(m_list.WidenColumnsForRow(5));
}
