/*
 * Draws caption texts over groups of a CColorListCtrl's columns, in a strip of its own above the
 * list. The constructor ties a repaint to each header change that can move sections (resize,
 * count, geometry) and to horizontal scrolling, so paintEvent always works out positions from the
 * live header rather than from stored ones. GetCaptionRect turns a caption's span, which is given
 * directly, counted from the end or as runs of titled columns, into this widget's coordinates.
 * GetCaptionTextRect centres the text in that span and keeps it inside the widget.
 */
#include "views/column_captions.h"

#include "ui/color_list_ctrl.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

CColumnCaptions::CColumnCaptions(CColorListCtrl& list, std::vector<CColumnCaption> captions, QWidget* parent)
    : QWidget(parent), m_list(list), m_captions(std::move(captions))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QHeaderView* header = list.horizontalHeader();
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionCountChanged, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(list.horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

void CColumnCaptions::SetCaptions(std::vector<CColumnCaption> captions)
{
    m_captions = std::move(captions);
    update();
}

namespace {

// The first and last column of each run of titled columns after column 0.
std::vector<std::pair<int, int>> FindColumnRuns(const CColorListCtrl& list)
{
    std::vector<std::pair<int, int>> runs;
    const int count = list.GetHeaderColumnCount();
    // Column 0 is never part of a run, and an untitled column ends a run; e.g. titles on columns
    // 1, 2, 4 and 5 give the runs (1,2) and (4,5).
    for (int column = 1; column < count; ++column) {
        if (list.GetModel().GetHeaderText(column).isEmpty())
            continue;
        if (runs.empty() || runs.back().second != column - 1)
            runs.emplace_back(column, column);
        else
            runs.back().second = column;
    }
    return runs;
}

} // namespace

QRect CColumnCaptions::GetCaptionRect(size_t index) const
{
    if (index >= m_captions.size())
        return {};
    const CColumnCaption& caption = m_captions[index];
    int first = caption.first;
    int last = caption.last;
    const int count = m_list.GetHeaderColumnCount();
    if (caption.runs) {
        const std::vector<std::pair<int, int>> runs = FindColumnRuns(m_list);
        // The run indices must name existing runs; the span then runs from the first column of the
        // first run to the last column of the last run.
        if (first < 0 || last >= static_cast<int>(runs.size()) || first > last)
            return {};
        first = runs[static_cast<size_t>(first)].first;
        last = runs[static_cast<size_t>(last)].second;
    } else {
        // A negative index counts from the end: with seven columns, -1 becomes 6 and -3 becomes 4.
        first = first < 0 ? count + first : first;
        last = last < 0 ? count + last : last;
    }
    if (first < 0 || last >= count || first > last)
        return {};
    const QHeaderView* header = m_list.horizontalHeader();
    // The header's sections, from the list's viewport into this widget.
    const int left = header->sectionViewportPosition(first);
    const int right = header->sectionViewportPosition(last) + header->sectionSize(last);
    // Section positions are relative to the list's viewport, so the offset between the viewport's
    // origin and this widget's origin, both mapped into the window, moves them here; after a
    // sideways scroll they can be negative.
    const QPoint origin = m_list.viewport()->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
    return QRect(origin.x() + left, 0, right - left, height());
}

QRect CColumnCaptions::GetCaptionTextRect(size_t index) const
{
    const QRect columns = GetCaptionRect(index);
    if (columns.isEmpty())
        return {};
    const int width = fontMetrics().horizontalAdvance(m_captions[index].text);
    // Over the first or last columns of a narrow window the text would be cut
    // at the window's edge: it moves inside instead.
    const int left = std::max(0, std::min(columns.left() + (columns.width() - width) / 2, this->width() - width));
    return QRect(left, 0, width, height());
}

QSize CColumnCaptions::sizeHint() const
{
    // The height fits one text line plus 4 pixels; width 0 leaves the width to the layout.
    return {0, fontMetrics().height() + 4};
}

QSize CColumnCaptions::minimumSizeHint() const
{
    return sizeHint();
}

void CColumnCaptions::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    for (size_t i = 0; i < m_captions.size(); ++i) {
        // Centred over its columns, moved only as far as it must to stay whole.
        const QRect text = GetCaptionTextRect(i);
        if (!text.isEmpty())
            painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, m_captions[i].text);
    }
}
