#include "ui/list_print_job.h"

#include "platform/messages.h"
#include "platform/qt/busy_run.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <algorithm>

namespace {

// Longest header text that is printed.
constexpr int kMaxHeaderTextLength = 127;
// The inset of a cell's text: a tenth of the cell's width, at most this.
constexpr int kMaxTextInset = 20;

// The printer the user chose last, so that the next job's dialog starts on it.
QString& LastPrinterName()
{
    static QString name;
    return name;
}

QWidget* MainWindowWidget()
{
    if (QWidget* main = dynamic_cast<QWidget*>(GetMainWindow()))
        return main;
    return QApplication::activeWindow();
}

QRect WholePage(const QPrinter& printer)
{
    return QRect(0, 0, printer.width(), printer.height());
}

// Windows kept out of reach while a job pumps events between pages; each is
// enabled again afterwards unless it was disabled already.
class CDisabledWindows
{
public:
    CDisabledWindows() = default;
    CDisabledWindows(const CDisabledWindows&) = delete;
    CDisabledWindows& operator=(const CDisabledWindows&) = delete;
    ~CDisabledWindows() { EnableAll(); }

    void Disable(QWidget* window)
    {
        if (!window || !window->isEnabled())
            return;
        window->setEnabled(false);
        m_arrWindows.emplace_back(window);
    }

    void EnableAll()
    {
        for (const QPointer<QWidget>& window : m_arrWindows)
            if (window)
                window->setEnabled(true);
        m_arrWindows.clear();
    }

private:
    std::vector<QPointer<QWidget>> m_arrWindows;
};

QFont MakePointFont(const QString& face, int pointSize)
{
    QFont font(face);
    font.setPointSize(pointSize);
    // Without the face, Qt takes a sans-serif one in its place.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

// --- CPrintJobBase ------------------------------------------------------------

CPrintJobBase::CPrintJobBase()
    : m_strDocName(QStringLiteral("senza nome"))
{
}

CPrintJobBase::~CPrintJobBase() = default;

void CPrintJobBase::OnPrint(QPainter& /*painter*/, CPrintInfo& /*info*/) {}
void CPrintJobBase::OnEndPrinting(QPrinter& /*printer*/, CPrintInfo& /*info*/) {}
void CPrintJobBase::OnBeginPrinting(QPrinter& /*printer*/, CPrintInfo& /*info*/) {}

bool CPrintJobBase::OnPreparePrinting(CPrintInfo& info)
{
    return DoPreparePrinting(info);
}

bool CPrintJobBase::DoPreparePrinting(CPrintInfo& info)
{
    if (info.m_nMaxPage < info.m_nMinPage)
        info.m_nMaxPage = info.m_nMinPage;
    QPrinter& printer = *info.m_pPrinter;
    // A printer that has gone would turn the printer into a PDF writer.
    if (!LastPrinterName().isEmpty() && QPrinterInfo::availablePrinterNames().contains(LastPrinterName()))
        printer.setPrinterName(LastPrinterName());
    printer.setFromTo(info.m_nMinPage, info.m_nMaxPage);
    QWidget* parent = GetJobWindow() ? GetJobWindow() : MainWindowWidget();
    if (!ExecPrintDialog(printer, parent) || !printer.isValid())
        return false;
    // Printing to a file is no printer choice.
    if (printer.outputFormat() == QPrinter::NativeFormat)
        LastPrinterName() = printer.printerName();
    return true;
}

void CPrintJobBase::OnPrepareDC(CPrintInfo& info) const
{
    info.m_bContinuePrinting = info.m_nMaxPage != CPrintInfo::kUnknownMaxPage || info.m_nCurPage == 1;
}

bool PrintAbortProc()
{
    PumpMessages();
    return !IsQuitRequested();
}

void CPrintJobBase::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    CPrintInfo info;
    info.m_pPrinter = &printer;
    // Printing to a file is an option of the print dialog, which asks for the
    // file itself: the printer then writes to it and nothing else is needed.
    if (!OnPreparePrinting(info))
        return;

    printer.setDocName(m_strDocName);
    info.m_rectDraw = WholePage(printer);
    OnBeginPrinting(printer, info);
    if (info.m_nMaxPage < info.m_nMinPage) {
        OnEndPrinting(printer, info);
        return;
    }

    // Events are pumped between pages: the windows that could start another
    // job or drop what is printed stay disabled until the job has ended, and
    // no other window takes input meanwhile.
    const CBusyRun busy;
    CDisabledWindows disabled;
    disabled.Disable(MainWindowWidget());
    disabled.Disable(GetJobWindow());

    QPainter painter;
    if (!painter.begin(&printer)) {
        disabled.EnableAll();
        OnEndPrinting(printer, info);
        ShowMessage("Could not start print job.", kApplicationTitle);
        return;
    }

    int fromPage = info.m_nMinPage;
    int toPage = info.m_nMaxPage;
    if (printer.printRange() == QPrinter::PageRange && !printer.pageRanges().isEmpty()) {
        fromPage = printer.fromPage();
        toPage = printer.toPage();
    }
    fromPage = std::clamp(fromPage, info.m_nMinPage, info.m_nMaxPage);
    toPage = std::clamp(toPage, info.m_nMinPage, info.m_nMaxPage);
    const int step = toPage >= fromPage ? 1 : -1;
    const int endPage = toPage == CPrintInfo::kUnknownMaxPage ? toPage : toPage + step;

    bool error = false;
    // QPainter::begin has started the first page.
    bool firstPage = true;
    for (info.m_nCurPage = fromPage; info.m_nCurPage != endPage; info.m_nCurPage += step) {
        OnPrepareDC(info);
        if (!info.m_bContinuePrinting)
            break;
        info.m_rectDraw = WholePage(printer);
        if (!firstPage && !printer.newPage()) {
            error = true;
            break;
        }
        firstPage = false;
        OnPrepareDC(info);
        painter.save();
        OnPrint(painter, info);
        painter.restore();
        if (!info.m_bContinuePrinting || !PrintAbortProc()) {
            error = true;
            break;
        }
    }

    // Qt's PDF engine cannot abort a document: when printing to a file, the
    // file of an aborted job is removed instead.
    const bool removeOutput = error && !printer.abort() && printer.outputFormat() == QPrinter::PdfFormat;
    painter.end();
    if (removeOutput && !printer.outputFileName().isEmpty())
        QFile::remove(printer.outputFileName());
    disabled.EnableAll();
    OnEndPrinting(printer, info);
}

// --- CListPrintJob --------------------------------------------------------------

CListPrintJob::CListPrintJob() = default;

CListPrintJob::~CListPrintJob() = default;

QWidget* CListPrintJob::GetJobWindow() const
{
    return m_pListCtrl ? m_pListCtrl->window() : nullptr;
}

bool CListPrintJob::OnPreparePrinting(CPrintInfo& info)
{
    info.m_nMinPage = 1;
    if (!m_pListCtrl || m_pListCtrl->GetItemCount() == 0 || m_pListCtrl->GetHeaderColumnCount() == 0)
        return false;
    m_nRowCount = m_pListCtrl->GetItemCount();
    m_nColumnCount = m_pListCtrl->GetHeaderColumnCount();

    m_arrColumnPositions.assign(1, 0);
    m_arrColumnFormats.clear();
    m_arrHeaderTexts.clear();
    const CColorListModel& model = m_pListCtrl->GetModel();
    for (int column = 0; column < m_nColumnCount; ++column) {
        m_arrColumnPositions.push_back(m_pListCtrl->columnWidth(column));
        m_arrColumnFormats.push_back(model.GetColumnFormat(column));
        m_arrHeaderTexts.push_back(model.GetHeaderText(column).left(kMaxHeaderTextLength));
    }
    return CPrintJobBase::OnPreparePrinting(info);
}

QRect CListPrintJob::ApplyMargins(const QRect& rect, const QPaintDevice& device) const
{
    // Millimetres to device units through hundredths of a millimetre.
    const auto toUnits = [](int millimetres, int dpi) { return millimetres * 100 * dpi / 2540; };
    return rect.adjusted(toUnits(m_nMargins[0], device.logicalDpiX()), toUnits(m_nMargins[1], device.logicalDpiY()),
                         -toUnits(m_nMargins[2], device.logicalDpiX()), -toUnits(m_nMargins[3], device.logicalDpiY()));
}

int CListPrintJob::GetTitleHeight(const QPaintDevice& device) const
{
    if (m_strTitle.isEmpty())
        return 0;
    return QFontMetrics(m_fontTitle, &device).height();
}

void CListPrintJob::OnBeginPrinting(QPrinter& printer, CPrintInfo& info)
{
    m_fontBody = MakePointFont(m_strBodyFace, m_nBodyPointSize);
    m_fontTitle = MakePointFont(m_strTitleFace, m_nTitlePointSize);
    const QFontMetrics body(m_fontBody, &printer);
    m_sizeRow = QSize(body.horizontalAdvance(QLatin1Char('X')), body.height());
    const int rowHeight = m_sizeRow.height() + 4;

    for (size_t i = 1; i < m_arrColumnPositions.size(); ++i)
        m_arrColumnPositions[i] += m_arrColumnPositions[i - 1];

    const QRect area = ApplyMargins(info.m_rectDraw, printer);
    const int totalWidth = m_arrColumnPositions.back();
    const int remainingHeight = area.height() - rowHeight - GetTitleHeight(printer);
    m_nRowsPerPage = remainingHeight / (rowHeight + 1) - 1;
    // Columns without width or paper without room for a row: nothing to print.
    if (totalWidth <= 0 || area.width() <= 0 || m_nRowsPerPage <= 0) {
        m_nRowsPerPage = 0;
        m_nPageCount = 0;
        info.m_nMaxPage = 0;
        return;
    }

    const double factor = static_cast<double>(area.width()) / totalWidth;
    for (int& position : m_arrColumnPositions)
        position = static_cast<int>(position * factor);

    m_nPageCount = (m_nRowCount + m_nRowsPerPage - 1) / m_nRowsPerPage;
    info.m_nMaxPage = m_nPageCount;
}

void CListPrintJob::PrintPageHeader(QPainter& painter, QRect& area) const
{
    const int height = GetTitleHeight(*painter.device());
    if (height == 0)
        return;
    painter.setFont(m_fontTitle);
    painter.drawText(QRect(area.left(), area.top(), area.width(), height),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_strTitle);
    area.setTop(area.top() + height);
}

void CListPrintJob::PrintCell(QPainter& painter, const QRect& area, int top, int column, const QString& text) const
{
    const int left = area.left() + m_arrColumnPositions[static_cast<size_t>(column)];
    const int right = area.left() + m_arrColumnPositions[static_cast<size_t>(column) + 1];
    const int bottom = top + m_sizeRow.height() + 4;
    const int inset = std::min((right - left) / 10, kMaxTextInset);
    const int format = m_arrColumnFormats[static_cast<size_t>(column)];
    const int alignment = (format & kFormatCenter) ? Qt::AlignHCenter : (format & kFormatRight) ? Qt::AlignRight : Qt::AlignLeft;
    // Drawn as it is: no mnemonic, so an "&" prints as itself.
    painter.drawText(QRect(left + inset, top, right - left - 2 * inset, bottom - top),
                     alignment | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.drawLine(left, bottom, left, top);
    painter.drawLine(left, top, right, top);
}

void CListPrintJob::PrintColumnHeaders(QPainter& painter, QRect& area) const
{
    const int rowHeight = m_sizeRow.height() + 4;
    painter.setFont(m_fontBody);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(area.left(), area.top(), area.width(), rowHeight));
    for (int column = 0; column < m_nColumnCount; ++column)
        PrintCell(painter, area, area.top(), column, m_arrHeaderTexts[static_cast<size_t>(column)]);
    area.setTop(area.top() + rowHeight);
}

void CListPrintJob::OnPrint(QPainter& painter, CPrintInfo& info)
{
    if (!m_pListCtrl) {
        info.m_bContinuePrinting = false;
        return;
    }
    if (m_nRowsPerPage <= 0 || m_nColumnCount == 0)
        return;

    QRect area = ApplyMargins(info.m_rectDraw, *painter.device());
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    PrintPageHeader(painter, area);
    PrintColumnHeaders(painter, area);

    painter.setFont(m_fontBody);
    const int rowHeight = m_sizeRow.height() + 4;
    const int firstRow = (info.m_nCurPage - 1) * m_nRowsPerPage;
    // Rows the list dropped while events were pumped are left out.
    const int endRow = std::min({info.m_nCurPage * m_nRowsPerPage, m_nRowCount, m_pListCtrl->GetItemCount()});
    const int lastRight = area.left() + m_arrColumnPositions.back();
    int rowOnPage = 0;
    for (int row = firstRow; row < endRow; ++row, ++rowOnPage) {
        const int top = area.top() + rowOnPage * (rowHeight + 1);
        for (int column = 0; column < m_nColumnCount; ++column)
            PrintCell(painter, area, top, column, m_pListCtrl->GetItemText(row, column));
        painter.drawLine(lastRight, top, lastRight, top + rowHeight);
    }
    const int closingLine = area.top() + rowOnPage * (rowHeight + 1);
    painter.drawLine(area.left(), closingLine, area.left() + area.width(), closingLine);
    painter.restore();
}

void CListPrintJob::OnEndPrinting(QPrinter& /*printer*/, CPrintInfo& /*info*/) {}
