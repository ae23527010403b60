#pragma once
#include "db/ResultSet.h"
#include "widgets/GridColumn.h"
#include "widgets/GridOptions.h"
#include "widgets/GridStyle.h"

#include <QHash>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QAbstractItemView;
class QMenu;
class QAction;
class QListView;
class QTableView;
class QItemSelection;

namespace kv::widgets {

class ResultSetModel;
class GridFooter;

// The one data grid of the program: a table view over a ResultSet, declared by a table of
// GridColumn definitions, with the shared grid style, an optional footer of sums and counts,
// persisted column widths and a context menu that features add their items to.
//
// Rows in this interface are rows of the ResultSet (the order the query delivered them),
// whatever the current sorting. Hint callbacks are not guarded: an error thrown by one goes
// to the program's error handling. Style callbacks are guarded: the cell keeps its normal
// look and styleFailed() tells the page once per loaded result.
class DataGrid : public QWidget {
    Q_OBJECT

public:
    explicit DataGrid(const QString& objectName, QWidget* parent = nullptr);
    ~DataGrid() override;

    void setColumns(std::vector<GridColumn> columns);
    void setOptions(const GridOptions& options);
    const GridOptions& options() const { return m_options; }
    void setGridStyle(const GridStyle& style);
    // Style of whole rows (the campaign rows); cell styles of the columns apply over it.
    void setRowStyle(CellStyler styler);

    // Shows new rows; the first row becomes the focused one. Pass the result by value
    // (moved): the grid reads it in place.
    void setResultSet(db::ResultSet rows);
    const db::ResultSet& resultSet() const;
    int rowCount() const;

    int currentRow() const;  // -1 when the grid has no rows
    // Selected rows in the order the user selected them (a multi-select grid).
    const std::vector<int>& selectedRows() const { return m_selectionOrder; }
    // Adds a row to the selection, as a Ctrl+click does.
    void selectRow(int row);
    void setCurrentRow(int row);
    // A field of the focused row; throws the data layer's error for an unknown field and
    // gives an empty value when there is no focused row.
    QVariant currentValue(const QString& field) const;
    QString currentColumnName() const;
    void setCurrentColumn(const QString& name);  // the cell cursor moves there on its row
    QString currentCellText() const;
    // The letters typed so far in the incremental search; emptied when the cell cursor is
    // moved another way, by Escape or by a new result.
    QString incrementalSearchText() const { return m_searchText; }

    QString displayText(int row, const QString& columnName) const;
    QString cellHint(int row, const QString& columnName) const;
    QString footerText(const QString& columnName) const;

    const GridColumn& column(const QString& name) const;  // throws std::invalid_argument
    bool hasColumn(const QString& name) const;
    void setColumnCaption(const QString& name, const QString& caption);
    void setColumnField(const QString& name, const QString& field);
    void setColumnFormat(const QString& name, const QString& format);
    void setColumnAlignment(const QString& name, Qt::Alignment alignment);
    void setColumnStyle(const QString& name, CellStyler style);
    void setColumnHeaderHint(const QString& name, const QString& hint);
    // The icons of an icon column by code; rows grow to the tallest icon.
    void setColumnIcons(const QString& name, QHash<QString, QIcon> icons);
    void setColumnVisible(const QString& name, bool visible);
    bool isColumnVisible(const QString& name) const;
    void setColumnWidth(const QString& name, int width);
    void moveColumn(const QString& name, int position);
    // The shown columns from left to right, as an export writes them.
    std::vector<const GridColumn*> visibleColumns() const;
    int visualIndex(const QString& name) const;  // the column's place on the screen

    // The width that shows every visible column as it is now, without a horizontal scroll bar.
    int shownWidth() const;

    // Widths by column name, to be kept between runs by the caller.
    QHash<QString, int> columnWidths() const;
    void applyColumnWidths(const QHash<QString, int>& widths);

    // The right-click menu, created with the given component name on first use.
    QMenu* contextMenu(const QString& menuName);
    // Adds an item to the menu (created unnamed when needed); its shortcut works while the
    // grid has the focus.
    QAction* addMenuAction(const QString& text, std::function<void()> action, const QKeySequence& shortcut = {});
    // Right clicks in this grid open another grid's menu, whose shortcuts work here too.
    void shareContextMenu(DataGrid& owner);

    // Tells the owner now of an edited check box that has not been posted yet.
    void postPendingEdit();
    // Writes what an open cell editor holds into the rows (before a save reads them).
    void commitEdit();
    // Opens the editor of an editable cell on the row and puts the keyboard focus into it.
    void editCell(int row, const QString& columnName);
    // The marker of the row indicator per row (an editing view marks the edited row).
    void setRowIndicator(std::function<QString(int row)> indicator);
    // The view that has the rows on screen: the table, or the cards in a card view.
    QAbstractItemView* activeView() const;
    bool hasPendingEdit() const { return m_pendingEdit.has_value(); }

    QTableView* view() const { return m_view; }
    ResultSetModel* model() const { return m_model; }

signals:
    void cellDoubleClicked(int row, const QString& columnName);
    void cellClicked(int row, const QString& columnName);
    // The button of a button column, the "..." of an ellipsis cell.
    void buttonClicked(int row, const QString& columnName);
    void ellipsisClicked(int row, const QString& columnName);
    // An editable text or number cell took a new value (written into the grid's rows already).
    void valueEdited(int row, const QString& field, const QVariant& value);
    void enterPressed(int row);
    void focusedRowChanged(int row);
    // The set of selected rows changed.
    void selectionChanged();
    // An edited cell was posted: the focus left it for another column or row.
    void editPosted(int row, const QString& field);
    void styleFailed(const QString& message);
    // The grid got (true) or lost (false) the keyboard focus, e.g. to take Enter from a
    // default button meanwhile.
    void focusChanged(bool hasFocus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Edit {
        int row;
        int column;
    };

    GridOptions m_options;
    ResultSetModel* m_model;
    QTableView* m_view;
    QListView* m_cards = nullptr;
    GridFooter* m_footer;
    QPointer<QMenu> m_menu;
    std::optional<Edit> m_pendingEdit;
    std::vector<int> m_selectionOrder;
    bool m_fitting = false;
    std::vector<int> m_neededWidths;  // by column: the narrowest it may be shown (see widthNeeded)
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_sortColumn = -1;
    QString m_searchText;
    bool m_searching = false;

    int indexOf(const QString& name) const;
    int firstVisibleColumn() const;
    void applyColumnLayout();
    void applyOptions();
    void applyCardView();
    QString columnNameOf(const QModelIndex& index) const;
    int widthNeeded(int column) const;
    void measureNeededWidths();
    void remeasure(int column);
    std::vector<int> scaledWidths(int available) const;
    void fitColumnsToWidth();
    void fitColumnsToContent();
    void fitHeaderHeight();
    int contentRowHeight() const;
    void updateFooterVisibility();
    void onCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void onSectionResized(int column, int oldSize, int newSize);
    void onHeaderClicked(int column);
    void showContextMenu(const QPoint& position);
    void showColumnChooser(const QPoint& position);
    bool handleKey(QKeyEvent* event);
    bool handleSearchKey(QKeyEvent* event);
    bool searchFor(const QString& text);
    bool handleWheel(QWheelEvent* event);
};

}  // namespace kv::widgets
