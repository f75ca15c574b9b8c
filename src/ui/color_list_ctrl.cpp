/*
 * CColorListModel keeps the column headers and, for each row, parallel vectors of texts and cell
 * looks, each as long as the column list. Its data() hands these out through Qt's colour, text and
 * alignment roles plus BoldRole and UnderlineRole. CColorListDelegate reads those roles back to
 * paint each cell. CColorListCtrl is a QTableView that owns the model and delegate as members,
 * changes cells only through ChangeCell so views are told, and turns the view's clicks into row
 * and column signals.
 */
#include "ui/color_list_ctrl.h"

#include "platform/qt/qt_ui_service.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

int CColorListModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_arrRows.size());
}

int CColorListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_arrColumns.size());
}

QVariant CColorListModel::data(const QModelIndex& index, int role) const
{
    const CListCellData* cell = GetCell(index.row(), index.column());
    if (!cell)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return GetText(index.row(), index.column());
    case Qt::ForegroundRole:
        // kDefaultColor yields an empty variant, so the delegate falls back to the palette colour.
        return cell->crText == kDefaultColor ? QVariant() : QVariant(ToQColor(cell->crText));
    case Qt::BackgroundRole:
        return cell->crBack == kDefaultColor ? QVariant() : QVariant(ToQColor(cell->crBack));
    case Qt::TextAlignmentRole: {
        const int format = GetColumnFormat(index.column());
        const Qt::Alignment horizontal =
            format == kFormatCenter ? Qt::AlignHCenter : format == kFormatLeft ? Qt::AlignLeft : Qt::AlignRight;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    case BoldRole:
        return cell->bBold != 0;
    case UnderlineRole:
        return cell->bUnderline != 0;
    default:
        return {};
    }
}

QVariant CColorListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal header has content; the constructor hides the vertical one.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_arrColumns[static_cast<size_t>(section)].text;
    if (role == Qt::TextAlignmentRole) {
        const int format = m_arrColumns[static_cast<size_t>(section)].format;
        return QVariant::fromValue(
            (format == kFormatCenter ? Qt::AlignHCenter : format == kFormatLeft ? Qt::AlignLeft : Qt::AlignRight) |
            Qt::AlignVCenter);
    }
    return {};
}

void CColorListModel::InsertColumn(int column, const QString& text, int format)
{
    // Example: with 4 columns, a column of -3 becomes 0, and 99 becomes 4, which appends.
    column = std::clamp(column, 0, columnCount());
    beginInsertColumns(QModelIndex(), column, column);
    m_arrColumns.insert(m_arrColumns.begin() + column, Column {text, format});
    // Every existing row gets an empty text and a default look in the new column. This keeps each
    // row's vectors at the column count that HasCell relies on.
    for (Row& row : m_arrRows) {
        row.texts.insert(row.texts.begin() + column, QString());
        row.cells.insert(row.cells.begin() + column, CListCellData());
    }
    endInsertColumns();
}

void CColorListModel::RemoveAllColumns()
{
    // The rows go too, since their vectors are sized to the old columns.
    beginResetModel();
    m_arrRows.clear();
    m_arrColumns.clear();
    endResetModel();
}

int CColorListModel::InsertRow(int row, const QString& text, const CListCellData& firstLook)
{
    // Only the upper end is clamped, so the row must not be negative here; InsertColorItem returns
    // -1 for negatives before calling.
    row = std::min(row, rowCount());
    beginInsertRows(QModelIndex(), row, row);
    Row inserted;
    inserted.texts.assign(m_arrColumns.size(), QString());
    inserted.cells.assign(m_arrColumns.size(), CListCellData());
    // With no columns the row has no cells and the text is dropped, so GetText returns empty for
    // it.
    if (!inserted.texts.empty()) {
        inserted.texts[0] = text;
        inserted.cells[0] = firstLook;
    }
    m_arrRows.insert(m_arrRows.begin() + row, std::move(inserted));
    endInsertRows();
    return row;
}

void CColorListModel::RemoveAllRows()
{
    beginResetModel();
    m_arrRows.clear();
    endResetModel();
}

bool CColorListModel::HasCell(int row, int column) const
{
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount();
}

QString CColorListModel::GetText(int row, int column) const
{
    if (!HasCell(row, column))
        return {};
    return m_arrRows[static_cast<size_t>(row)].texts[static_cast<size_t>(column)];
}

const CListCellData* CColorListModel::GetCell(int row, int column) const
{
    if (!HasCell(row, column))
        return nullptr;
    return &m_arrRows[static_cast<size_t>(row)].cells[static_cast<size_t>(column)];
}

int CColorListModel::GetColumnFormat(int column) const
{
    if (column < 0 || column >= columnCount())
        return kFormatLeft;
    return m_arrColumns[static_cast<size_t>(column)].format;
}

QString CColorListModel::GetHeaderText(int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    return m_arrColumns[static_cast<size_t>(column)].text;
}

void CColorListModel::ReorderRows(const std::vector<int>& order)
{
    // An order of the wrong size leaves the rows untouched.
    if (order.size() != m_arrRows.size())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Row> reordered;
    reordered.reserve(order.size());
    // newRowOf is the inverse of order. Example: order {2,0,1} gives newRowOf[2]=0, newRowOf[0]=1
    // and newRowOf[1]=2, so a selection on old row 0 moves to row 1.
    std::vector<int> newRowOf(order.size());
    for (size_t row = 0; row < order.size(); ++row) {
        const auto from = static_cast<size_t>(order[row]);
        reordered.push_back(std::move(m_arrRows[from]));
        newRowOf[from] = static_cast<int>(row);
    }
    m_arrRows = std::move(reordered);
    // Persistent indexes still carry their old rows at this point. index() builds the new ones
    // against the reordered rows, all between the two layout signals.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& moved : before)
        after.append(index(newRowOf[static_cast<size_t>(moved.row())], moved.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CColorListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant back = index.data(Qt::BackgroundRole);
    const QVariant fore = index.data(Qt::ForegroundRole);
    // An empty variant, meaning the default colour, takes the palette's base and text colours.
    QColor background = back.isValid() ? back.value<QColor>() : option.palette.color(QPalette::Base);
    QColor text = fore.isValid() ? fore.value<QColor>() : option.palette.color(QPalette::Text);
    // A selected row shows the highlight only while the list has the focus;
    // otherwise its cells keep their own colours.
    const QWidget* widget = option.widget;
    if ((option.state & QStyle::State_Selected) && widget && widget->hasFocus()) {
        background = option.palette.color(QPalette::Highlight);
        text = option.palette.color(QPalette::HighlightedText);
    }
    painter->save();
    // The background is filled even for an empty cell; text is drawn only when there is some.
    painter->fillRect(option.rect, background);
    const QString content = index.data(Qt::DisplayRole).toString();
    if (!content.isEmpty()) {
        QFont font = option.font;
        font.setBold(index.data(CColorListModel::BoldRole).toBool());
        font.setUnderline(index.data(CColorListModel::UnderlineRole).toBool());
        painter->setFont(font);
        painter->setPen(text);
        // A 3-pixel inset on each side, which WidenColumnsForRow's margin allows for.
        const QRect area = option.rect.adjusted(3, 0, -3, 0);
        const auto alignment = static_cast<Qt::Alignment>(index.data(Qt::TextAlignmentRole).toInt());
        // One line; an "&" is drawn as it is.
        painter->drawText(area, static_cast<int>(alignment | Qt::TextSingleLine),
                          painter->fontMetrics().elidedText(content, Qt::ElideRight, area.width()));
    }
    painter->restore();
}

// The model and delegate are members with this widget as their parent, so setModel and
// setItemDelegate get pointers that live as long as the view.
CColorListCtrl::CColorListCtrl(QWidget* parent)
    : QTableView(parent)
    , m_model(this)
    , m_delegate(this)
{
    setModel(&m_model);
    setItemDelegate(&m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setMouseTracking(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row height: the font height plus 4 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CColorListCtrl::columnClicked);
    // A double click emits the row signal first, then the cell signal.
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        emit rowDoubleClicked(index.row());
        emit cellDoubleClicked(index.row(), index.column());
    });
    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex& index) { emit cellClicked(index.row(), index.column()); });
}

int CColorListCtrl::InsertColumn(int column, const QString& text, int width, int format)
{
    if (column < 0)
        return -1;
    // A column past the end is appended; only a negative column is refused with -1.
    column = std::min(column, GetHeaderColumnCount());
    m_model.InsertColumn(column, text, format);
    // Widths are given for a small dialog font of about 5 pixels a character;
    // a wider font widens the columns alike.
    const double scale = std::max(1.0, fontMetrics().averageCharWidth() / 5.0);
    setColumnWidth(column, static_cast<int>(width * scale));
    return column;
}

bool CColorListCtrl::WidenColumnsForRow(int row)
{
    if (row < 0 || row >= m_model.rowCount())
        return false;
    QFont boldFont = font();
    boldFont.setBold(true);
    // Measured in the widget font made bold, so the width also fits the cell when it is shown
    // bold.
    const QFontMetrics metrics(boldFont);
    // The delegate keeps 3 pixels each side; a little more keeps text off the grid.
    constexpr int kMargin = 10;
    bool widened = false;
    for (int column = 0; column < m_model.columnCount(); ++column) {
        const QString text = m_model.GetText(row, column);
        if (text.isEmpty())
            continue;
        // Example: text 80 pixels wide wants 90, so a column 85 wide is widened to 90 and one 95
        // wide is left.
        const int wanted = metrics.horizontalAdvance(text) + kMargin;
        if (wanted > columnWidth(column)) {
            setColumnWidth(column, wanted);
            widened = true;
        }
    }
    return widened;
}

void CColorListCtrl::ResetColumns()
{
    m_model.RemoveAllColumns();
    // The owner keeps sort states and its column count per column, so they are cleared with the
    // columns.
    m_arrSortStates.clear();
    m_nColumnCount = 0;
}

int CColorListCtrl::InsertColorItem(int row, const QString& text, ColorRef textColor, ColorRef backColor)
{
    if (row < 0)
        return -1;
    CListCellData look;
    look.crText = textColor;
    look.crBack = backColor;
    // The colours apply to the first cell only; the row's other cells start with the default look.
    return m_model.InsertRow(row, text, look);
}

int CColorListCtrl::SetColorItemText(int row, int column, const QString& text, ColorRef textColor, ColorRef backColor)
{
    const bool changed = m_model.ChangeCell(row, column, [&](QString& cellText, CListCellData& look) {
        cellText = text;
        look.crText = textColor;
        look.crBack = backColor;
    });
    return changed ? 1 : 0;
}

void CColorListCtrl::SetCellTextColor(int row, int column, ColorRef color)
{
    // A missing cell is ignored without any result.
    m_model.ChangeCell(row, column, [color](QString&, CListCellData& look) { look.crText = color; });
}

void CColorListCtrl::SetCellBackColor(int row, int column, ColorRef color)
{
    m_model.ChangeCell(row, column, [color](QString&, CListCellData& look) { look.crBack = color; });
}

int CColorListCtrl::SetCellBold(int row, int column, bool bold)
{
    const bool changed = m_model.ChangeCell(row, column, [bold](QString&, CListCellData& look) { look.bBold = bold; });
    return changed ? 1 : 0;
}

int CColorListCtrl::SetCellUnderline(int row, int column, bool underline)
{
    const bool changed =
        m_model.ChangeCell(row, column, [underline](QString&, CListCellData& look) { look.bUnderline = underline; });
    return changed ? 1 : 0;
}

bool CColorListCtrl::DeleteAllColorItems()
{
    m_model.RemoveAllRows();
    // Always true: clearing rows cannot fail here.
    return true;
}

void CColorListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    // Only the global position is passed on; the owner builds any menu.
    emit rightClicked(event->globalPos());
}

bool CColorListCtrl::IsOverHandCells(const QPoint& position) const
{
    if (GetItemCount() == 0)
        return false;
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return false;
    // Mode 1 needs at least 6 columns before columns 2 to 5 count. Modes 2 and 3 act alike, and
    // any other mode gives false.
    if (m_nHandCursorMode == 1)
        return GetHeaderColumnCount() >= 6 && index.column() >= 2 && index.column() <= 5;
    if (m_nHandCursorMode == 2 || m_nHandCursorMode == 3)
        return index.column() == 0;
    return false;
}

void CColorListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // In mode 0 the cursor is left alone; the base handler runs in every mode so hover and
    // selection keep working.
    if (m_nHandCursorMode != 0) {
        if (IsOverHandCells(event->position().toPoint()))
            viewport()->setCursor(Qt::PointingHandCursor);
        else
            viewport()->unsetCursor();
    }
    QTableView::mouseMoveEvent(event);
}
