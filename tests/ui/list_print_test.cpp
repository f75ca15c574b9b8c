/*
 * Tests printing the colour list with CListPrintJob and checks the hyperlink control. The fixture
 * installs a print dialog function that counts its calls, records its parent and sends the output
 * to a PDF file in a temporary folder; it can also set a page range, a page setup, or a refusal.
 * CTestListJob draws every page twice, once to the printer and once to a device that keeps the
 * drawn texts, so tests can read each page's title, headers and rows. Row counts come from a
 * one-row probe of the default paper, so the expectations follow whatever the printer's page
 * holds.
 */
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/qt/qt_ui_service.h"
#include "support/test_support.h"
#include "ui/color_list_ctrl.h"
#include "ui/hyperlink_ctrl.h"
#include "ui/list_print_job.h"
#include "ui/widget_events.h"
#include "ui/window_registry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

// Records messages, pumps, the quit request and what goes to the desktop.
class CTestMessages : public CRecordingMessages
{
public:
    // Every pump is counted; once the count reaches quitAfterPumps a quit is reported, and -1
    // never reports one.
    void PumpMessages() override { ++pumps; }
    bool IsQuitRequested() const override { return quitAfterPumps >= 0 && pumps >= quitAfterPumps; }
    bool OpenWithShell(const std::string& target) override
    {
        opened.push_back(target);
        // Refuses by default, yet the target is still recorded.
        return shellAccepts;
    }

    int pumps = 0;
    int quitAfterPumps = -1;
    bool shellAccepts = false;
    std::vector<std::string> opened;
};

// A paint device that keeps the texts drawn on it, in drawing order.
class CTextRecordingEngine : public QPaintEngine
{
public:
    // Claiming every feature keeps QPainter from emulating anything, so text reaches drawTextItem
    // as text items.
    CTextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawLines(const QLineF*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    // Keeps the text as drawn, with any '&' left as it is, as the "P&L" header shows.
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
};

class CTextRecordingDevice : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QStringList& Texts() const { return m_engine.texts; }

protected:
    // 9000 by 13000 pixels at 1200 dpi make 190.5 by 275.2 mm, matching the millimetre sizes
    // given.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 9000;
        case PdmHeight: return 13000;
        case PdmWidthMM: return 190;
        case PdmHeightMM: return 275;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 1200;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    // Mutable because paintEngine() is const and must hand out a non-const engine.
    mutable CTextRecordingEngine m_engine;
};

struct CPrintedPage
{
    int page = 0;
    QStringList texts;
};

// Keeps every page it prints, as texts, beside printing it.
class CTestListJob : public CListPrintJob
{
public:
    // The first pass prints for real. The second draws the same page into the recording device
    // from a copy of the print info, so nothing the second pass changes reaches the job. afterPage
    // then runs between pages.
    void OnPrint(QPainter& painter, CPrintInfo& info) override
    {
        CListPrintJob::OnPrint(painter, info);
        CTextRecordingDevice device;
        {
            QPainter recorder(&device);
            CPrintInfo copy = info;
            CListPrintJob::OnPrint(recorder, copy);
        }
        pages.push_back({info.m_nCurPage, device.Texts()});
        if (afterPage)
            afterPage(info.m_nCurPage);
    }

    std::vector<CPrintedPage> pages;
    std::function<void(int)> afterPage;
};

class CTestMainWindow : public QWidget, public IMainWindowSelection
{
public:
    void RecolorCommonMatches(bool) override {}
    void OpenCompetition(const std::string&, const std::string&, int) override {}
};

// Each page object carries "/Type /Page"; a match followed by 's' is the "/Type /Pages" tree and
// is skipped. -1 means the file could not be opened.
int CountPdfPages(const std::string& path)
{
    QFile file(ToQString(path));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    const QByteArray mark("/Type /Page");
    int pages = 0;
    for (qsizetype at = bytes.indexOf(mark); at >= 0; at = bytes.indexOf(mark, at + 1))
        if (at + mark.size() >= bytes.size() || bytes[at + mark.size()] != 's')
            ++pages;
    return pages;
}

// The numbers of the rows a page shows, from its first cells "Row <n>".
std::vector<int> RowsOf(const CPrintedPage& page)
{
    std::vector<int> rows;
    for (const QString& text : page.texts)
        if (text.startsWith(QStringLiteral("Row ")))
            rows.push_back(text.mid(4).toInt());
    return rows;
}

// Rows from first up to but not including end; empty when end is not above first.
std::vector<int> Range(int first, int end)
{
    std::vector<int> rows;
    for (int row = first; row < end; ++row)
        rows.push_back(row);
    return rows;
}

const QString kTitle = QStringLiteral("Home & Away table");

// The cases of the tables below arrange the fixture from outside: public.
class ListPrintTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // A child of m_window, which therefore owns it; deleting it by hand removes it from the
        // window.
        m_pList = new CColorListCtrl(&m_window);
        m_strPdf = m_folder.File("list.pdf");
        // Each call counts itself, keeps the parent and points the printer at the PDF. It applies
        // the optional page range and page setup, then records the resulting width and dpi for the
        // proportion test. Its result decides whether the job goes on.
        SetPrintDialogFunction([this](QPrinter& printer, QWidget* parent) {
            ++m_nDialogs;
            m_pDialogParent = parent;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(ToQString(m_strPdf));
            if (m_pageRange) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(m_pageRange->first, m_pageRange->second);
            }
            if (m_setUpPage)
                m_setUpPage(printer);
            m_nPrinterWidth = printer.width();
            m_nPrinterDpi = printer.logicalDpiX();
            return m_bDialogAccepts;
        });
    }

    // Cleared so no later test prints through this fixture's captures.
    void TearDown() override { SetPrintDialogFunction({}); }

    // Headers and alignments repeat every three columns: Team left, P&L right, Points centred.
    void AddColumns(const std::vector<int>& widths)
    {
        const QStringList headers = {QStringLiteral("Team"), QStringLiteral("P&L"), QStringLiteral("Points")};
        const int formats[] = {kFormatLeft, kFormatRight, kFormatCenter};
        for (int column = 0; column < static_cast<int>(widths.size()); ++column)
            m_pList->InsertColumn(column, headers[column % 3], widths[static_cast<size_t>(column)], formats[column % 3]);
    }

    // The first cell is "Row n", the others "n.c". With no columns only the first cell is set.
    void AddRows(int count)
    {
        for (int row = 0; row < count; ++row) {
            const int at = m_pList->InsertColorItem(m_pList->GetItemCount(), QStringLiteral("Row %1").arg(row),
                                                    kDefaultColor, kDefaultColor);
            for (int column = 1; column < m_pList->GetHeaderColumnCount(); ++column)
                m_pList->SetColorItemText(at, column, QStringLiteral("%1.%2").arg(row).arg(column), kDefaultColor,
                                          kDefaultColor);
        }
    }

    void Print(CTestListJob& job)
    {
        job.m_pListCtrl = m_pList;
        job.m_strTitle = kTitle;
        job.Print();
    }

    // Rows per page of the default paper, from a one-row job.
    int ProbeRowsPerPage()
    {
        QWidget window;
        CColorListCtrl list(&window);
        list.InsertColumn(0, QStringLiteral("Team"), 100, kFormatLeft);
        list.InsertColorItem(0, QStringLiteral("Row 0"), kDefaultColor, kDefaultColor);
        CTestListJob job;
        job.m_pListCtrl = &list;
        job.m_strTitle = kTitle;
        job.Print();
        std::filesystem::remove(m_strPdf);
        m_nDialogs = 0;
        return job.GetRowsPerPage();
    }

    bool PdfWritten() const { return std::filesystem::exists(m_strPdf); }

    CTempFolder m_folder;
    CTestMessages m_messages;
    QWidget m_window;
    CColorListCtrl* m_pList = nullptr;
    std::string m_strPdf;
    int m_nDialogs = 0;
    QWidget* m_pDialogParent = nullptr;
    bool m_bDialogAccepts = true;
    std::optional<std::pair<int, int>> m_pageRange;
    std::function<void(QPrinter&)> m_setUpPage;
    int m_nPrinterWidth = 0;
    int m_nPrinterDpi = 0;
};

} // namespace

TEST_F(ListPrintTest, RowsFillThePagesInTheListsOrder)
{
    const int perPage = ProbeRowsPerPage();
    ASSERT_GT(perPage, 1);
    struct Case
    {
        int rows;
        int pages;
    };
    // Exactly one page, one row over, and one row into a third page.
    for (const Case& c : {Case {perPage, 1}, Case {perPage + 1, 2}, Case {2 * perPage + 1, 3}}) {
        SCOPED_TRACE(c.rows);
        m_pList->DeleteAllColorItems();
        // Clearing rows keeps columns, so they are added on the first case only.
        if (m_pList->GetHeaderColumnCount() == 0)
            AddColumns({120, 60, 200});
        AddRows(c.rows);
        CTestListJob job;
        Print(job);

        EXPECT_EQ(job.GetRowsPerPage(), perPage);
        EXPECT_EQ(job.GetPageCount(), c.pages);
        EXPECT_EQ(CountPdfPages(m_strPdf), c.pages);
        ASSERT_EQ(job.pages.size(), static_cast<size_t>(c.pages));
        for (int page = 1; page <= c.pages; ++page) {
            const CPrintedPage& printed = job.pages[static_cast<size_t>(page - 1)];
            EXPECT_EQ(printed.page, page);
            // The title and the headers head every page, drawn as they are.
            ASSERT_GE(printed.texts.size(), 4);
            EXPECT_EQ(printed.texts.mid(0, 4),
                      QStringList({kTitle, QStringLiteral("Team"), QStringLiteral("P&L"), QStringLiteral("Points")}));
            // Page p holds rows (p - 1) * perPage up to p * perPage, cut at the row count; with 40
            // per page and 81 rows, page 3 holds row 80 alone.
            EXPECT_EQ(RowsOf(printed), Range((page - 1) * perPage, std::min(page * perPage, c.rows)));
        }
        EXPECT_TRUE(m_messages.messages.empty());
    }
}

TEST_F(ListPrintTest, PrintsOnlyTheChosenPages)
{
    const int perPage = ProbeRowsPerPage();
    AddColumns({120, 60, 200});
    // One row over four full pages makes five pages.
    AddRows(4 * perPage + 1);
    m_pageRange = std::make_pair(2, 3);
    CTestListJob job;
    Print(job);

    // The count covers the whole list; the PDF and the recorded pages hold only pages 2 and 3.
    EXPECT_EQ(job.GetPageCount(), 5);
    EXPECT_EQ(CountPdfPages(m_strPdf), 2);
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.pages[0].page, 2);
    EXPECT_EQ(job.pages[1].page, 3);
    for (const CPrintedPage& printed : job.pages) {
        EXPECT_EQ(printed.texts.value(0), kTitle);
        EXPECT_EQ(RowsOf(printed), Range((printed.page - 1) * perPage, printed.page * perPage));
    }
}

TEST_F(ListPrintTest, PrintsNothingWithoutRowsColumnsOrRoom)
{
    struct Case
    {
        const char* name;
        std::function<void(ListPrintTest&, CTestListJob&)> arrange;
        int dialogs;
    };
    // A missing list, no rows or no columns stop the job before the dialog, hence 0 dialogs. A
    // cancelled dialog, zero-width columns or a page with no room stop it after, hence 1.
    const std::vector<Case> cases = {
        {"no list", [](ListPrintTest&, CTestListJob& job) { job.m_pListCtrl = nullptr; }, 0},
        {"no rows", [](ListPrintTest& t, CTestListJob&) { t.AddColumns({100, 100}); }, 0},
        {"rows without columns", [](ListPrintTest& t, CTestListJob&) { t.AddRows(3); }, 0},
        {"dialog cancelled",
         [](ListPrintTest& t, CTestListJob&) {
             t.AddColumns({100, 100});
             t.AddRows(3);
             t.m_bDialogAccepts = false;
         },
         1},
        {"every column without width",
         [](ListPrintTest& t, CTestListJob&) {
             t.AddColumns({0, 0, 0});
             t.AddRows(3);
         },
         1},
        {"no room for a row",
         [](ListPrintTest& t, CTestListJob&) {
             t.AddColumns({100, 100});
             t.AddRows(3);
             t.m_setUpPage = [](QPrinter& printer) {
                 printer.setFullPage(true);
                 // A 30 by 25 mm full page leaves no room for one row under the title and headers.
                 printer.setPageSize(QPageSize(QSizeF(30, 25), QPageSize::Millimeter));
             };
         },
         1},
    };
    // A fresh list each case, with the dialog settings reset, so no case sees another's rows or
    // choices.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete m_pList;
        m_pList = new CColorListCtrl(&m_window);
        m_nDialogs = 0;
        m_bDialogAccepts = true;
        m_setUpPage = nullptr;
        CTestListJob job;
        job.m_pListCtrl = m_pList;
        job.m_strTitle = kTitle;
        c.arrange(*this, job);
        job.Print();

        EXPECT_EQ(m_nDialogs, c.dialogs);
        EXPECT_TRUE(job.pages.empty());
        EXPECT_EQ(job.GetPageCount(), 0);
        EXPECT_FALSE(PdfWritten());
        EXPECT_TRUE(m_messages.messages.empty());
        // Nothing printed, no file and no message, and the window is enabled again.
        EXPECT_TRUE(m_window.isEnabled());
    }
}

TEST_F(ListPrintTest, ColumnsKeepTheirProportionsAcrossThePaper)
{
    AddColumns({100, 0, 300});
    AddRows(2);
    CTestListJob job;
    Print(job);

    // 10 mm in printer pixels: 1000 hundredths of a millimetre over 2540 per inch, times the dpi,
    // so 472 at 1200 dpi.
    const int margin = 10 * 100 * m_nPrinterDpi / 2540;
    const std::vector<int>& positions = job.GetColumnPositions();
    ASSERT_EQ(positions.size(), 4u);
    // Left edges of the three columns, then the right edge of the last.
    EXPECT_EQ(positions[0], 0);
    EXPECT_GT(positions[1], 0);
    // The zero-width column takes no room, so its left edge equals its right neighbour's.
    EXPECT_EQ(positions[2], positions[1]);
    // 300 against 100 keeps three times the first column's span, within 3 pixels of rounding.
    EXPECT_NEAR(positions[3] - positions[2], 3 * positions[1], 3);
    // The columns fill the printer's width less a margin on each side.
    EXPECT_NEAR(positions[3], m_nPrinterWidth - 2 * margin, 1);
}

TEST_F(ListPrintTest, LongHeaderTextsAreCut)
{
    const QString header = QString(100, QLatin1Char('a')) + QString(100, QLatin1Char('b'));
    m_pList->InsertColumn(0, header, 100, kFormatLeft);
    AddRows(1);
    CTestListJob job;
    Print(job);

    ASSERT_EQ(job.pages.size(), 1u);
    // A 200-character header is drawn as its first 127 characters.
    EXPECT_TRUE(job.pages[0].texts.contains(header.left(127)));
}

TEST_F(ListPrintTest, DocumentIsNamedSenzaNome)
{
    AddColumns({100});
    AddRows(1);
    CTestListJob job;
    Print(job);

    QFile file(ToQString(m_strPdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The document information holds the name as UTF-16 with its byte order mark.
    QByteArray title("/Title (\xFE\xFF");
    // UTF-16 big-endian: each ASCII character is preceded by a zero byte.
    for (const char c : std::string("senza nome"))
        title.append('\0').append(c);
    EXPECT_TRUE(bytes.contains(title + ')'));
}

TEST_F(ListPrintTest, WindowsAreDisabledWhileTheJobRuns)
{
    const int perPage = ProbeRowsPerPage();
    m_messages.pumps = 0;
    CTestMainWindow main;
    // Registered so the job can disable the main window too; unregistered straight after printing.
    SetMainWindow(&main);
    AddColumns({100, 100});
    AddRows(perPage + 1);
    std::vector<std::pair<bool, bool>> enabledOnPages;
    CTestListJob job;
    // Records, after each page, whether both windows were enabled.
    job.afterPage = [&](int) { enabledOnPages.emplace_back(main.isEnabled(), m_window.isEnabled()); };
    Print(job);
    SetMainWindow(nullptr);

    // The dialog opens over the window that holds the list.
    EXPECT_EQ(m_pDialogParent, &m_window);
    // Two pages, and both windows disabled during each of them; both are enabled again once the
    // job ends.
    EXPECT_EQ(enabledOnPages, (std::vector<std::pair<bool, bool>> {{false, false}, {false, false}}));
    EXPECT_TRUE(main.isEnabled());
    EXPECT_TRUE(m_window.isEnabled());
    // Events are let through after every page.
    EXPECT_EQ(m_messages.pumps, 2);
}

TEST_F(ListPrintTest, StopsEarlyWhenInterrupted)
{
    const int perPage = ProbeRowsPerPage();
    struct Case
    {
        const char* name;
        std::function<void(ListPrintTest&, CTestListJob&)> arrange;
        std::vector<int> rowsOnPages;
    };
    const std::vector<Case> cases = {
        {"quit requested", [](ListPrintTest& t, CTestListJob&) { t.m_messages.quitAfterPumps = 1; }, {perPage}},
        {"list closed",
         [](ListPrintTest& t, CTestListJob& job) {
             // Deleting the list after page 1 leaves page 2 printed with no rows.
             job.afterPage = [&t](int page) {
                 if (page == 1) {
                     delete t.m_pList;
                     t.m_pList = nullptr;
                 }
             };
         },
         {perPage, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list each case, since the previous one was deleted at the end of the case or
        // during it.
        m_pList = new CColorListCtrl(&m_window);
        AddColumns({100, 100});
        AddRows(3 * perPage);
        m_messages.pumps = 0;
        m_messages.quitAfterPumps = -1;
        CTestListJob job;
        c.arrange(*this, job);
        Print(job);

        std::vector<int> rowsOnPages;
        for (const CPrintedPage& page : job.pages)
            rowsOnPages.push_back(static_cast<int>(RowsOf(page).size()));
        EXPECT_EQ(rowsOnPages, c.rowsOnPages);
        // The aborted document is dropped.
        EXPECT_FALSE(PdfWritten());
        EXPECT_TRUE(m_window.isEnabled());
        EXPECT_TRUE(m_messages.messages.empty());
        // In the closed-list case the pointer is already null and delete does nothing.
        delete m_pList;
    }
    m_pList = nullptr;
}

TEST_F(ListPrintTest, FailedStartIsReported)
{
    AddColumns({100, 100});
    AddRows(3);
    // The folder does not exist, so the PDF cannot be started.
    m_strPdf = m_folder.File("missing/list.pdf");
    CTestListJob job;
    Print(job);

    EXPECT_TRUE(job.pages.empty());
    ASSERT_EQ(m_messages.messages.size(), 1u);
    // The failure is told once, and no page is printed.
    EXPECT_EQ(m_messages.messages[0].text, "Could not start print job.");
    EXPECT_EQ(m_messages.messages[0].caption, "Quorlin");
    EXPECT_TRUE(m_window.isEnabled());
}

// --- The link --------------------------------------------------------------------

TEST(HyperlinkCtrlTest, ColoursFollowHoverAndVisit)
{
    CTestMessages messages;
    CHyperlinkCtrl link;
    link.setText(QStringLiteral("quorlin.example.org"));
    link.resize(200, 20);
    link.SetURL(QStringLiteral("https://quorlin.example.org/news"));
    // Colours the link is expected to show in each state.
    constexpr ColorRef kLink = 0xFF0000, kHover = 0x0000FF, kVisited = 0x8F2205;

    struct Step
    {
        const char* name;
        std::function<void()> act;
        ColorRef color;
    };
    const std::vector<Step> steps = {
        {"start", [] {}, kLink},
        {"enter", [&] { SendEnter(link); }, kHover},
        {"leave", [&] { SendLeave(link); }, kLink},
        {"released outside", [&] { SendClick(link, QPointF(2, 2), QPointF(500, 2)); }, kLink},
        {"click", [&] { SendClick(link); }, kVisited},
        {"enter after the visit", [&] { SendEnter(link); }, kVisited},
        {"leave after the visit", [&] { SendLeave(link); }, kVisited},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(TextColor(link), step.color);
    }
    // Only the full click opened the address; the refusal of the desktop
    // still left the link visited.
    EXPECT_EQ(messages.opened, std::vector<std::string> {"https://quorlin.example.org/news"});
    EXPECT_TRUE(link.IsVisited());
    EXPECT_TRUE(messages.messages.empty());
}

TEST(HyperlinkCtrlTest, ToolTipOnlyWhileEnabledAndHandCursor)
{
    CHyperlinkCtrl link;
    // Before EnableToolTip the text is dropped, not kept for later.
    link.SetToolTipText(QStringLiteral("ignored"));
    EXPECT_TRUE(link.toolTip().isEmpty());
    link.EnableToolTip(true);
    link.SetToolTipText(QStringLiteral("Open it"));
    EXPECT_EQ(link.toolTip(), QStringLiteral("Open it"));
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(link.font().underline());
}
