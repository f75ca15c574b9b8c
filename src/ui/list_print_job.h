#pragma once

// Printing: a print job that runs the print dialog and the page loop, and the
// job that prints a list as a ruled table with a title line and the column
// headers on every page.

#include "ui/color_list_ctrl.h"

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

class QPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

// The state of one print run that the job's hooks share.
struct CPrintInfo
{
    // The maximum page of a job that has not counted its pages.
    static constexpr int kUnknownMaxPage = 0xFFFF;

    QPrinter* m_pPrinter = nullptr;
    int m_nMinPage = 1;
    int m_nMaxPage = kUnknownMaxPage;
    int m_nCurPage = 1;
    // Cleared by a hook to stop the page loop; cleared while a page is printed,
    // it aborts the document.
    bool m_bContinuePrinting = true;
    // The whole printable page in device units.
    QRect m_rectDraw;
};

// A print job without a window of its own. Print() runs the print dialog and
// prints the pages the user chose through the hooks below.
class CPrintJobBase
{
public:
    CPrintJobBase();
    virtual ~CPrintJobBase();
    CPrintJobBase(const CPrintJobBase&) = delete;
    CPrintJobBase& operator=(const CPrintJobBase&) = delete;

    // Returns when the job has ended, was cancelled or found nothing to print.
    void Print();

    // Prints the page info.m_nCurPage.
    virtual void OnPrint(QPainter& painter, CPrintInfo& info);
    // After the last page, after a failed start, or when there is nothing to print.
    virtual void OnEndPrinting(QPrinter& printer, CPrintInfo& info);
    // After the print dialog, before the document starts; may set the page count
    // (info.m_nMaxPage); a maximum page below the minimum prints nothing.
    virtual void OnBeginPrinting(QPrinter& printer, CPrintInfo& info);
    // Runs the print dialog; false prints nothing.
    virtual bool OnPreparePrinting(CPrintInfo& info);

    // The name of the document in the printer queue.
    QString m_strDocName;

protected:
    // The print dialog over info.m_pPrinter, from and to preset to the minimum
    // and maximum pages; false when cancelled.
    bool DoPreparePrinting(CPrintInfo& info);
    // Sets the continue flag: a job without a page count prints one page.
    void OnPrepareDC(CPrintInfo& info) const;
    // The window that holds what is printed: the parent of the print dialog and
    // disabled, like the main window, while the job runs.
    virtual QWidget* GetJobWindow() const { return nullptr; }
};

// Lets waiting user input through between pages; false once the user asked
// the program to quit.
bool PrintAbortProc();

// Prints the rows of a list in the order the list shows them. The caller sets
// m_pListCtrl and m_strTitle and calls Print().
class CListPrintJob : public CPrintJobBase
{
public:
    CListPrintJob();
    ~CListPrintJob() override;

    bool OnPreparePrinting(CPrintInfo& info) override;
    void OnBeginPrinting(QPrinter& printer, CPrintInfo& info) override;
    void OnPrint(QPainter& painter, CPrintInfo& info) override;
    void OnEndPrinting(QPrinter& printer, CPrintInfo& info) override;

    // The layout of the last prepared job: 0 rows per page and no pages when
    // the paper leaves no room for a row or the columns have no width.
    int GetRowsPerPage() const { return m_nRowsPerPage; }
    int GetPageCount() const { return m_nPageCount; }
    // The left edge of every column on the paper, relative to the printable
    // area, and the right edge of the last one.
    const std::vector<int>& GetColumnPositions() const { return m_arrColumnPositions; }

    // Guarded: a list closed while the job pumps events ends the job.
    QPointer<CColorListCtrl> m_pListCtrl;
    QString m_strTitle;

protected:
    QWidget* GetJobWindow() const override;

private:
    QRect ApplyMargins(const QRect& rect, const QPaintDevice& device) const;
    int GetTitleHeight(const QPaintDevice& device) const;
    void PrintPageHeader(QPainter& painter, QRect& area) const;
    void PrintColumnHeaders(QPainter& painter, QRect& area) const;
    void PrintCell(QPainter& painter, const QRect& area, int top, int column, const QString& text) const;

    // Millimetres kept free at the left, top, right and bottom edges.
    int m_nMargins[4] = {10, 10, 10, 10};
    QFont m_fontBody;
    QFont m_fontTitle;
    // The extent of "X" in the body font; its height plus 4 is a row's height.
    QSize m_sizeRow;
    std::vector<int> m_arrColumnPositions;
    std::vector<int> m_arrColumnFormats;
    std::vector<QString> m_arrHeaderTexts;
    int m_nRowsPerPage = 1;
    int m_nPageCount = 0;
    int m_nColumnCount = 0;
    int m_nRowCount = 0;
    QString m_strTitleFace = QStringLiteral("Arial");
    int m_nTitlePointSize = 10;
    QString m_strBodyFace = QStringLiteral("Arial");
    int m_nBodyPointSize = 8;
};
