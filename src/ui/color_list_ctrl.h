#pragma once

// The list of every view: a table whose cells carry their own text and
// background colours, bold and underline, with one sort state per column.

#include "platform/color.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <cstddef>
#include <vector>


// Column alignments of the list's header.
enum ListColumnFormat { kFormatLeft = 0, kFormatRight = 1, kFormatCenter = 2 };

// The look of one cell.
struct CListCellData
{
    int bEnabled = 1;
    int bBold = 0;
    int bUnderline = 0;
    int nImage = -1;
    ColorRef crText = kDefaultColor;
    ColorRef crBack = kDefaultColor;
    int dwRowData = 0;

    friend bool operator==(const CListCellData&, const CListCellData&) = default;
};

// The rows of a CColorListCtrl: per row its texts and cell looks.
class CColorListModel : public QAbstractTableModel
{
public:
    // Roles of the look of a cell beside Qt's own colour and font roles.
    enum Role { BoldRole = Qt::UserRole + 1, UnderlineRole, CellDataRole };

    explicit CColorListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void InsertColumn(int column, const QString& text, int format);
    void RemoveAllColumns();
    // A row whose first cell has the text and look; the row goes to the end
    // when the index lies beyond it.
    int InsertRow(int row, const QString& text, const CListCellData& firstLook);
    void RemoveAllRows();
    QString GetText(int row, int column) const;
    // Null when the cell does not exist.
    const CListCellData* GetCell(int row, int column) const;
    // Changes a cell's text and look through change(QString& text,
    // CListCellData& look) and tells the views; false when the cell does not
    // exist.
    template <typename Change>
    bool ChangeCell(int row, int column, Change&& change);
    int GetColumnFormat(int column) const;
    QString GetHeaderText(int column) const;
    // Puts the rows in a new order at once: order[i] is the present row that
    // moves to row i, and order holds every row exactly once. Selections,
    // the current row and every other persistent index follow their rows.
    void ReorderRows(const std::vector<int>& order);

private:
    struct Row
    {
        std::vector<QString> texts;
        std::vector<CListCellData> cells;
    };
    struct Column
    {
        QString text;
        int format = kFormatLeft;
    };

    bool HasCell(int row, int column) const;

    std::vector<Column> m_arrColumns;
    std::vector<Row> m_arrRows;
};

template <typename Change>
bool CColorListModel::ChangeCell(int row, int column, Change&& change)
{
    if (!HasCell(row, column))
        return false;
    Row& changed = m_arrRows[static_cast<size_t>(row)];
    change(changed.texts[static_cast<size_t>(column)], changed.cells[static_cast<size_t>(column)]);
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell);
    return true;
}

// Paints a cell with its own colours, bold and underline.
class CColorListDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class CColorListCtrl : public QTableView
{
    Q_OBJECT

public:
    explicit CColorListCtrl(QWidget* parent = nullptr);

    CColorListModel& GetModel() { return m_model; }
    const CColorListModel& GetModel() const { return m_model; }

    // Columns come before the first row.
    int InsertColumn(int column, const QString& text, int width, int format);
    // Removes every row and column for a new layout; the column count and the
    // sort states start afresh.
    void ResetColumns();
    int GetHeaderColumnCount() const { return m_model.columnCount(); }
    int GetItemCount() const { return m_model.rowCount(); }
    QString GetItemText(int row, int column) const { return m_model.GetText(row, column); }

    // A row with its first cell; -1 for a negative row. The row goes to the
    // end when the index lies beyond it.
    int InsertColorItem(int row, const QString& text, ColorRef textColor, ColorRef backColor);
    // 0 when row or column does not exist.
    int SetColorItemText(int row, int column, const QString& text, ColorRef textColor, ColorRef backColor);
    void SetCellTextColor(int row, int column, ColorRef color);
    void SetCellBackColor(int row, int column, ColorRef color);
    int SetCellBold(int row, int column, bool bold);
    int SetCellUnderline(int row, int column, bool underline);
    bool DeleteAllColorItems();
    // Widens each column whose text in that row would be cut short, with room
    // for it in bold, as a chosen team's row shows it, so that a recolour never
    // needs more. A column is never narrowed. True when one was widened.
    bool WidenColumnsForRow(int row);

    // The owner's bookkeeping of its columns and their sort states
    // (-1 unsorted, 0 descending, 1 ascending).
    void AddSortState(int state) { m_arrSortStates.push_back(state); }
    void SetSortState(int column, int state) { m_arrSortStates.at(static_cast<size_t>(column)) = state; }
    int GetSortState(int column) const { return m_arrSortStates.at(static_cast<size_t>(column)); }
    int GetColumnCount() const { return m_nColumnCount; }
    void IncrementColumnCount() { ++m_nColumnCount; }
    // 1: hand cursor over the cells of columns 2 to 5; 2 or 3: over column 0.
    void SetHandCursorMode(int mode) { m_nHandCursorMode = mode; }

signals:
    void columnClicked(int column);
    void rightClicked(const QPoint& globalPosition);
    void rowDoubleClicked(int row);
    void cellDoubleClicked(int row, int column);
    void cellClicked(int row, int column);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool IsOverHandCells(const QPoint& position) const;

    CColorListModel m_model;
    CColorListDelegate m_delegate;
    std::vector<int> m_arrSortStates;
    int m_nColumnCount = 0;
    int m_nHandCursorMode = 0;
};
