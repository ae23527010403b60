/*
 * Joins a table view, its model, a footer and an optional card view into one grid whose callers
 * name columns by name and rows by their place in the result set. As sorting changes the order
 * shown, sourceRow() translates on the way out to signals and modelRow() on the way in. Changes to
 * columns, rows or fonts go through measuring the needed widths and then through
 * fitColumnsToContent(), which passes on to fitColumnsToWidth() for a grid that fills its width.
 * m_fitting marks the widths set by this fitting, so that onSectionResized() does not keep them as
 * the columns' own. A changed cell waits in m_pendingEdit until the focus leaves it and is then
 * reported once.
 */
#include "widgets/DataGrid.h"

#include <algorithm>
#include "widgets/GridDelegate.h"
#include "widgets/GridFooter.h"
#include "widgets/ResultSetModel.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <stdexcept>

namespace kv::widgets {

namespace {
// Added once to the height of a table row and three times to that of a card.
constexpr int RowPadding = 6;
constexpr int HeaderPadding = 8;     // above and below the captions together
constexpr int CellTextRoom = 8;      // the cell's text margins and a little air
constexpr int FooterTextRoom = 12;   // the footer cell's frame and text margins
// Values up to this many characters (document numbers, codes, amounts, dates) are always shown
// whole; of a longer one (a name, a note) at least its start is.
constexpr int WholeTextChars = 20;

bool showsText(ColumnKind kind)
{
    // Only columns of these kinds are measured by their values; the others get their room from
    // caption and footer alone.
    return kind == ColumnKind::Text || kind == ColumnKind::Number || kind == ColumnKind::DateTime;
}
}

DataGrid::DataGrid(const QString& objectName, QWidget* parent)
    : QWidget(parent), m_model(new ResultSetModel(this)), m_view(new QTableView(this))
{
    setObjectName(objectName);
    m_view->setObjectName(objectName + QStringLiteral("Table"));
    m_view->setModel(m_model);
    auto* delegate = new GridDelegate(*m_model, this);
    // The card view later uses this same delegate, so both views draw their cells alike and its
    // button signals serve both.
    m_view->setItemDelegate(delegate);
    m_view->setShowGrid(false);
    m_view->setWordWrap(false);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->verticalHeader()->hide();
    // Rows cannot be resized one by one; their height comes from the default section size set in
    // applyOptions().
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setSectionsMovable(false);
    m_view->horizontalHeader()->setHighlightSections(false);
    // Two filters are needed: keys and focus changes arrive at the view, wheel and resize events
    // at its viewport.
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    setFocusProxy(m_view);

    m_footer = new GridFooter(*m_view, *m_model, this);
    m_footer->setObjectName(objectName + QStringLiteral("Footer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(m_footer);

    // Must follow setModel(), which gives the view a new selection model; a connection made
    // earlier would hang on the old one.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, &DataGrid::onCurrentChanged);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &DataGrid::onSelectionChanged);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, &DataGrid::onSectionResized);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::onHeaderClicked);
    connect(m_view, &QTableView::customContextMenuRequested, this, &DataGrid::showContextMenu);
    m_view->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view->horizontalHeader(), &QHeaderView::customContextMenuRequested, this, &DataGrid::showColumnChooser);
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        emit cellDoubleClicked(m_model->sourceRow(index.row()), columnNameOf(index));
    });
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        emit cellClicked(m_model->sourceRow(index.row()), columnNameOf(index));
    });
    // The cell becomes the current one first, so that a receiver asking for currentRow() gets the
    // row of the pressed button.
    connect(delegate, &GridDelegate::buttonClicked, this, [this](const QModelIndex& index) {
        m_view->setCurrentIndex(index);
        emit buttonClicked(m_model->sourceRow(index.row()), columnNameOf(index));
    });
    connect(delegate, &GridDelegate::ellipsisClicked, this, [this](const QModelIndex& index) {
        emit ellipsisClicked(m_model->sourceRow(index.row()), columnNameOf(index));
    });
    connect(m_model, &ResultSetModel::valueEdited, this, [this](int row, int column, const QVariant& value) {
        emit valueEdited(row, m_model->columns()[size_t(column)].field, value);
    });
    // Only remembers the cell. valueEdited reports a change at once; editPosted follows when the
    // focus leaves the cell.
    connect(m_model, &ResultSetModel::cellEdited, this, [this](int row, int column) {
        m_pendingEdit = Edit{row, column};
    });
    connect(m_model, &ResultSetModel::styleFailed, this, &DataGrid::styleFailed);
    applyOptions();
}

DataGrid::~DataGrid() = default;

void DataGrid::setColumns(std::vector<GridColumn> columns)
{
    // The pending edit and the sort column are column numbers, which would point at other columns
    // in the new list. The edit is dropped without being reported.
    m_pendingEdit.reset();
    m_sortColumn = -1;
    m_model->setColumns(std::move(columns));
    applyColumnLayout();
    applyOptions();
}

void DataGrid::setOptions(const GridOptions& options)
{
    m_options = options;
    applyOptions();
}

void DataGrid::setGridStyle(const GridStyle& style)
{
    m_model->setGridStyle(style);
    // Set before measuring, as row heights are taken from the view's font. A style without a row
    // font leaves the present font in place.
    if (style.rowFont)
        m_view->setFont(*style.rowFont);
    applyOptions();
    // Another font changes the room texts need, so the widths are measured anew before the columns
    // are fitted.
    measureNeededWidths();
    fitColumnsToContent();
}

void DataGrid::setRowStyle(CellStyler styler)
{
    m_model->setRowStyle(std::move(styler));
    m_view->viewport()->update();
}

void DataGrid::setResultSet(db::ResultSet rows)
{
    // The pending edit, the selection order and the searched text belong to the old rows. They go
    // before the model changes, so that the focus moving away cannot post an edit for a row that
    // no longer exists.
    m_pendingEdit.reset();
    m_selectionOrder.clear();
    m_searchText.clear();
    m_model->setResultSet(std::move(rows));
    applyColumnLayout();
    // Focuses the row shown first, which in a sorted grid need not be row 0 of the result set.
    // Without rows there is no cell to focus, so -1 is reported by hand.
    if (m_model->rowCount() > 0)
        setCurrentRow(m_model->sourceRow(0));
    else
        emit focusedRowChanged(-1);
}

const db::ResultSet& DataGrid::resultSet() const { return m_model->resultSet(); }

int DataGrid::rowCount() const { return m_model->rowCount(); }

int DataGrid::currentRow() const
{
    // The view knows only shown positions; callers get the row's place in the result set, or -1
    // without a focused cell.
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? m_model->sourceRow(current.row()) : -1;
}

void DataGrid::setCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Keeps the focused column while changing rows. If there is none or it is hidden, the first
    // visible column is used, since the focus would otherwise sit on a cell nobody can see.
    int column = m_view->currentIndex().column();
    if (column < 0 || m_view->isColumnHidden(column))
        column = firstVisibleColumn();
    m_view->setCurrentIndex(m_model->index(m_model->modelRow(row), column));
}

void DataGrid::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(m_model->modelRow(row), firstVisibleColumn());
    // Without a Clear flag the row is added to the selection: calling this for rows 2 and 5 leaves
    // both selected.
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Keeps the selection in the order it was made: newly selected rows go to the end.
void DataGrid::onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // A selected row comes as one index for each of its cells; this reduces them to one entry per
    // row.
    const auto rowsOf = [this](const QItemSelection& selection) {
        std::vector<int> rows;
        for (const QModelIndex& index : selection.indexes()) {
            const int row = m_model->sourceRow(index.row());
            if (std::find(rows.begin(), rows.end(), row) == rows.end())
                rows.push_back(row);
        }
        return rows;
    };
    // A row with a deselected cell is dropped only when it is no longer selected as a whole. With
    // the order 5, 2, 7, deselecting 2 leaves 5, 7, and selecting it again gives 5, 7, 2.
    const QModelIndexList stillSelected = m_view->selectionModel()->selectedRows();
    for (int row : rowsOf(deselected)) {
        const bool kept = std::any_of(stillSelected.begin(), stillSelected.end(),
                                      [&](const QModelIndex& index) { return m_model->sourceRow(index.row()) == row; });
        if (!kept)
            m_selectionOrder.erase(std::remove(m_selectionOrder.begin(), m_selectionOrder.end(), row), m_selectionOrder.end());
    }
    for (int row : rowsOf(selected))
        if (std::find(m_selectionOrder.begin(), m_selectionOrder.end(), row) == m_selectionOrder.end())
            m_selectionOrder.push_back(row);
    emit selectionChanged();
}

QVariant DataGrid::currentValue(const QString& field) const
{
    const int column = resultSet().requireColumn(field);
    const int row = currentRow();
    return row >= 0 ? resultSet().at(row, column) : QVariant();
}

QString DataGrid::currentColumnName() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? m_model->columns()[size_t(current.column())].name : QString();
}

void DataGrid::setCurrentColumn(const QString& name)
{
    const QModelIndex current = m_view->currentIndex();
    // Without a focused row there is nothing to move, and the name is then not looked up either.
    if (current.isValid())
        m_view->setCurrentIndex(m_model->index(current.row(), indexOf(name)));
}

QString DataGrid::currentCellText() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? m_model->displayText(m_model->sourceRow(current.row()), current.column()) : QString();
}

QString DataGrid::displayText(int row, const QString& columnName) const
{
    return m_model->displayText(row, indexOf(columnName));
}

QString DataGrid::cellHint(int row, const QString& columnName) const
{
    return m_model->index(m_model->modelRow(row), indexOf(columnName)).data(Qt::ToolTipRole).toString();
}

QString DataGrid::footerText(const QString& columnName) const { return m_model->footerText(indexOf(columnName)); }

const GridColumn& DataGrid::column(const QString& name) const { return m_model->columns()[size_t(indexOf(name))]; }

bool DataGrid::hasColumn(const QString& name) const { return m_model->columnOf(name) >= 0; }

void DataGrid::setColumnCaption(const QString& name, const QString& caption)
{
    const int index = indexOf(name);
    m_model->changeColumn(index, [&](GridColumn& column) { column.caption = caption; });
    // A new caption may have a longer word, so the column may have to become wider.
    remeasure(index);
}

void DataGrid::setColumnField(const QString& name, const QString& field)
{
    m_model->changeColumn(indexOf(name), [&](GridColumn& column) { column.field = field; });
    updateFooterVisibility();
}

void DataGrid::setColumnFormat(const QString& name, const QString& format)
{
    const int index = indexOf(name);
    m_model->changeColumn(index, [&](GridColumn& column) { column.format = format; });
    remeasure(index);
}

void DataGrid::setColumnAlignment(const QString& name, Qt::Alignment alignment)
{
    m_model->changeColumn(indexOf(name), [&](GridColumn& column) { column.alignment = alignment; });
}

void DataGrid::setColumnStyle(const QString& name, CellStyler style)
{
    m_model->changeColumn(indexOf(name), [&](GridColumn& column) { column.style = std::move(style); });
}

void DataGrid::setColumnHeaderHint(const QString& name, const QString& hint)
{
    m_model->changeColumn(indexOf(name), [&](GridColumn& column) { column.headerHint = hint; });
}

void DataGrid::setColumnIcons(const QString& name, QHash<QString, QIcon> icons)
{
    m_model->changeColumn(indexOf(name), [&](GridColumn& column) { column.icons = std::move(icons); });
    // The row height follows the tallest icon and has to be worked out again.
    applyOptions();
}

void DataGrid::setColumnVisible(const QString& name, bool visible)
{
    const int index = indexOf(name);
    // Unhiding resizes the section to the view's default first; the column keeps its own width.
    const int width = m_model->columns()[size_t(index)].width;
    // The model keeps the wish and the view the effect; measuring and fitting read the model's
    // flag, so it has to be set before them.
    m_model->rememberVisible(index, visible);
    m_view->setColumnHidden(index, !visible);
    if (visible) {
        m_view->setColumnWidth(index, width);
        m_model->rememberWidth(index, width);
        // Needed widths of hidden columns are kept as 0, so a column that comes back must be
        // measured before it is fitted.
        remeasure(index);
    }
    // Hiding a column does not resize the viewport, so in a grid that fills its width the others
    // take over the freed room only through this call.
    fitColumnsToContent();
}

bool DataGrid::isColumnVisible(const QString& name) const { return column(name).visible; }

void DataGrid::setColumnWidth(const QString& name, int width)
{
    const int index = indexOf(name);
    // The given width is kept as the column's own, though fitting may show another. In a grid that
    // does not fill its width, 50 for a column that needs 80 is remembered as 50 and shown as 80.
    m_model->rememberWidth(index, width);
    m_view->setColumnWidth(index, width);
    fitColumnsToContent();
}

void DataGrid::moveColumn(const QString& name, int position)
{
    QHeaderView* header = m_view->horizontalHeader();
    // The header moves sections by place on screen, so the column's number is translated first. A
    // position out of range goes to the nearest end: in a grid of five columns, 9 means the last
    // place, 4.
    header->moveSection(header->visualIndex(indexOf(name)), std::clamp(position, 0, header->count() - 1));
}

int DataGrid::visualIndex(const QString& name) const
{
    return m_view->horizontalHeader()->visualIndex(indexOf(name));
}

std::vector<const GridColumn*> DataGrid::visibleColumns() const
{
    std::vector<const GridColumn*> shown;
    const QHeaderView* header = m_view->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // Walks the places on screen, so the result follows the order the columns were moved to.
        // The pointers lead into the model's column list and are of no use after setColumns().
        const int logical = header->logicalIndex(visual);
        if (!m_view->isColumnHidden(logical))
            shown.push_back(&m_model->columns()[size_t(logical)]);
    }
    return shown;
}

int DataGrid::shownWidth() const
{
    // The frame on both sides and the row indicator, to which the visible columns are added: a
    // frame of 1 and columns of 70 and 135 without an indicator or a scroll bar give 2 + 0 + 205 =
    // 207.
    int width = 2 * m_view->frameWidth() + m_view->verticalHeader()->width();
    for (int column = 0; column < m_model->columnCount(); ++column)
        width += m_view->isColumnHidden(column) ? 0 : m_view->columnWidth(column);
    if (m_view->verticalScrollBar()->isVisible() || m_view->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        width += m_view->verticalScrollBar()->sizeHint().width();
    return width;
}

QHash<QString, int> DataGrid::columnWidths() const
{
    // Returns the columns' own widths, not the fitted ones on the screen, so saving and applying
    // them does not wear in a widening made by the grid.
    QHash<QString, int> widths;
    for (const GridColumn& column : m_model->columns())
        widths.insert(column.name, column.width);
    return widths;
}

void DataGrid::applyColumnWidths(const QHash<QString, int>& widths)
{
    for (auto width = widths.begin(); width != widths.end(); ++width) {
        const int index = m_model->columnOf(width.key());
        // Names this grid does not have and widths of 0 or less are skipped, so a set of widths
        // saved for other columns can be applied.
        if (index >= 0 && width.value() > 0) {
            m_model->rememberWidth(index, width.value());
            m_view->setColumnWidth(index, width.value());
        }
    }
    fitColumnsToContent();
}

QMenu* DataGrid::contextMenu(const QString& menuName)
{
    // Made on first use. Until then showContextMenu() finds no menu and only moves the focus.
    if (!m_menu)
        m_menu = new QMenu(this);
    if (!menuName.isEmpty())
        m_menu->setObjectName(menuName);
    return m_menu;
}

QAction* DataGrid::addMenuAction(const QString& text, std::function<void()> action, const QKeySequence& shortcut)
{
    QAction* item = contextMenu(QString())->addAction(text);
    item->setShortcut(shortcut);
    // Together with adding the action to the view below, this makes the shortcut work while the
    // focus is in the table, also with the menu closed.
    item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_view->addAction(item);
    connect(item, &QAction::triggered, this, [action = std::move(action)] { action(); });
    return item;
}

QString DataGrid::columnNameOf(const QModelIndex& index) const
{
    return index.isValid() ? m_model->columns()[size_t(index.column())].name : QString();
}

void DataGrid::commitEdit()
{
    const QModelIndex current = m_view->currentIndex();
    // Writes the value of an editor still open on the focused cell into the model without closing
    // it. With no editor nothing happens.
    if (QWidget* editor = current.isValid() ? m_view->indexWidget(current) : nullptr)
        m_view->itemDelegate()->setModelData(editor, m_model, current);
}

void DataGrid::editCell(int row, const QString& columnName)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex cell = m_model->index(m_model->modelRow(row), indexOf(columnName));
    // The cell becomes current and the view gets the focus before the editor opens, so leaving
    // another edited cell posts that edit first.
    m_view->setCurrentIndex(cell);
    m_view->setFocus();
    m_view->edit(cell);
}

void DataGrid::setRowIndicator(std::function<QString(int)> indicator)
{
    m_model->setRowIndicator(std::move(indicator));
}

QAbstractItemView* DataGrid::activeView() const
{
    // isVisible() is true only when the grid's window is on screen too; before that the table is
    // returned even with card options set.
    if (m_cards && m_cards->isVisible())
        return m_cards;
    return m_view;
}

void DataGrid::shareContextMenu(DataGrid& owner)
{
    // The menu stays the property of the other grid. Only the entries it has now get their
    // shortcuts on this view, so share it after they have been added.
    m_menu = owner.contextMenu(QString());
    m_view->addActions(m_menu->actions());
}

void DataGrid::postPendingEdit()
{
    if (!m_pendingEdit)
        return;
    const Edit edit = *m_pendingEdit;
    // Cleared before the signal, so that a receiver that moves the focus or calls this again
    // cannot make the same edit be reported twice.
    m_pendingEdit.reset();
    emit editPosted(edit.row, m_model->columns()[size_t(edit.column)].field);
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::KeyPress)
            return handleKey(static_cast<QKeyEvent*>(event));
        // Focus changes are only reported; the event still goes on to the view.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            emit focusChanged(event->type() == QEvent::FocusIn);
    }
    // Letters do not search the cards on their own: the window decides where a key jumps.
    if (m_cards && watched == m_cards && event->type() == QEvent::KeyPress
        && !static_cast<QKeyEvent*>(event)->text().trimmed().isEmpty())
        return true;
    if (watched == m_view->viewport()) {
        if (event->type() == QEvent::Wheel)
            return handleWheel(static_cast<QWheelEvent*>(event));
        // A new window size or a scroll bar that appears changes the room for the columns; the
        // event itself is passed on.
        if (event->type() == QEvent::Resize)
            fitColumnsToWidth();
    }
    return QWidget::eventFilter(watched, event);
}

int DataGrid::firstVisibleColumn() const
{
    const QHeaderView* header = m_view->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        if (!m_view->isColumnHidden(header->logicalIndex(visual)))
            return header->logicalIndex(visual);
    }
    // With all columns hidden, column 0 stands in, so callers still get a number.
    return 0;
}

int DataGrid::indexOf(const QString& name) const
{
    const int index = m_model->columnOf(name);
    // A misspelt column name is an error in the program, so it throws instead of being ignored.
    // Where a name may be absent, ask hasColumn() first.
    if (index < 0)
        throw std::invalid_argument("grid " + objectName().toStdString() + " has no column " + name.toStdString());
    return index;
}

void DataGrid::applyColumnLayout()
{
    // Widths set from the definitions raise the same signal as a user's drag; the flag keeps them
    // from being stored again and holds back fitting until all columns are set.
    m_fitting = true;
    const auto& columns = m_model->columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        m_view->setColumnHidden(int(i), !columns[i].visible);
        if (columns[i].visible)
            m_view->setColumnWidth(int(i), columns[i].width);
    }
    m_fitting = false;
    // Measuring has to come before fitting, which reads one needed width per column. The header
    // comes last, as the wrapping of captions depends on the final widths.
    measureNeededWidths();
    fitColumnsToContent();
    fitHeaderHeight();
}

void DataGrid::applyOptions()
{
    m_model->setReadOnly(m_options.readOnly);
    m_view->setSelectionBehavior(m_options.rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    m_view->setSelectionMode(m_options.multiSelect ? QAbstractItemView::ExtendedSelection
                                                   : QAbstractItemView::SingleSelection);
    QHeaderView* header = m_view->horizontalHeader();
    header->setSectionsClickable(m_options.sortable);
    // The arrow appears only once a column has been sorted; setColumns() sets m_sortColumn back to
    // -1.
    header->setSortIndicatorShown(m_options.sortable && m_sortColumn >= 0);
    if (m_options.headerHeight > 0)
        header->setFixedHeight(m_options.headerHeight);
    else
        fitHeaderHeight();
    const int rowHeight = m_options.rowHeight > 0 ? m_options.rowHeight : contentRowHeight();
    m_view->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_view->verticalHeader()->setVisible(m_options.rowIndicator);
    // The width is set to 0 as well as the header hidden, because shownWidth() adds it in both
    // cases.
    m_view->verticalHeader()->setFixedWidth(m_options.rowIndicator ? 18 : 0);
    // One editable column is enough to let clicks and keys open an editor; without any, typing
    // must not try to edit.
    bool editable = false;
    for (int column = 0; column < m_model->columnCount(); ++column)
        editable = editable || m_model->isEditable(column);
    m_view->setEditTriggers(editable ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                           | QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
    applyCardView();
    updateFooterVisibility();
    // At the end, as the settings above can change the room left for the columns.
    fitColumnsToWidth();
}

// A card view shows the first visible column of every row as a card; it shares the table's
// model and selection, so rows, the focused row and the signals stay those of the grid.
void DataGrid::applyCardView()
{
    // No card width means the table. Cards made earlier are only hidden, so they can come back
    // without being built again.
    if (m_options.cardWidth <= 0) {
        if (m_cards)
            m_cards->hide();
        m_view->show();
        return;
    }
    if (!m_cards) {
        m_cards = new QListView(this);
        m_cards->setObjectName(objectName() + QStringLiteral("Cards"));
        m_cards->setModel(m_model);
        // Must follow setModel(), which gives the list a selection model of its own. With the
        // table's one, focus and selection reach the same handlers whichever view is shown.
        m_cards->setSelectionModel(m_view->selectionModel());
        m_cards->setItemDelegate(m_view->itemDelegate());
        m_cards->setViewMode(QListView::IconMode);
        m_cards->setMovement(QListView::Static);
        m_cards->setResizeMode(QListView::Adjust);
        m_cards->setWrapping(true);
        m_cards->setUniformItemSizes(true);
        m_cards->setSpacing(2);
        m_cards->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_cards->installEventFilter(this);
        // Place 0 puts the cards above the table and the footer. The cast holds because the
        // constructor gave the grid a QVBoxLayout.
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_cards);
        connect(m_cards, &QListView::clicked, this, [this](const QModelIndex& index) {
            emit cellClicked(m_model->sourceRow(index.row()), columnNameOf(index));
        });
        connect(m_cards, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
            emit cellDoubleClicked(m_model->sourceRow(index.row()), columnNameOf(index));
        });
    }
    m_cards->setModelColumn(firstVisibleColumn());
    // Without a set row height a card gets the text height plus three paddings: 16 + 18 = 34.
    const int height = m_options.rowHeight > 0 ? m_options.rowHeight : m_view->fontMetrics().height() + 3 * RowPadding;
    m_cards->setGridSize(QSize(m_options.cardWidth, height));
    m_cards->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cards->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->hide();
    m_cards->show();
    setFocusProxy(m_cards);
}

// The narrowest a column may be shown: its longest caption word, its footer on one line and
// its widest value (of a long text its first characters; a fitted column its whole value).
int DataGrid::widthNeeded(int column) const
{
    const GridColumn& definition = m_model->columns()[size_t(column)];
    int needed = m_model->captionWidthNeeded(column);
    const QString footer = m_model->footerText(column);
    if (!footer.isEmpty())
        needed = std::max(needed, m_footer->fontMetrics().horizontalAdvance(footer) + FooterTextRoom);
    // Without text values to measure, caption and footer alone decide.
    if (!showsText(definition.kind) || m_model->rowCount() == 0)
        return needed;
    QFont font = m_model->gridStyle().rowFont.value_or(m_view->font());
    font.setBold(font.bold() || definition.cost || m_model->isStyled(column));  // a styled row may be bold
    const QFontMetrics metrics(font);
    // The limit 0 stands for the whole value. With a widest value of 150, a caption needing 60 and
    // a footer text of 58, the result is the larger of 58 + 12 = 70 and 150 + 8, so 158.
    const int widest = m_model->widestShownWidth(column, definition.fitContent ? 0 : WholeTextChars,
                                                 [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
    return std::max(needed, widest + CellTextRoom);
}

void DataGrid::measureNeededWidths()
{
    // One entry per column, hidden ones included with 0, so a column's number is also its index
    // here.
    m_neededWidths.assign(m_model->columns().size(), 0);
    for (size_t i = 0; i < m_neededWidths.size(); ++i)
        if (m_model->columns()[i].visible)
            m_neededWidths[i] = widthNeeded(int(i));
}

// One column's needed width again, after its caption, format or visibility changed.
void DataGrid::remeasure(int column)
{
    // Before the columns have been measured for the first time there is no entry to renew.
    if (size_t(column) < m_neededWidths.size())
        m_neededWidths[size_t(column)] = widthNeeded(column);
    fitColumnsToContent();
}

// Columns are widened, never narrowed, so that no caption word, short value or footer is cut;
// the widths kept between runs stay the users' own. A grid that fills its width does this in
// its scaling.
void DataGrid::fitColumnsToContent()
{
    if (m_options.fillWidth) {
        fitColumnsToWidth();
        return;
    }
    const auto& columns = m_model->columns();
    // The former state is put back at the end instead of false, so a call from within another
    // fitting does not end that one's protection.
    const bool fitting = m_fitting;
    m_fitting = true;
    for (size_t i = 0; i < columns.size(); ++i) {
        // Relies on m_neededWidths having an entry for each column, so after a change of the
        // column list measureNeededWidths() must run first.
        if (columns[i].visible && m_neededWidths[i] > m_view->columnWidth(int(i)))
            m_view->setColumnWidth(int(i), m_neededWidths[i]);
    }
    m_fitting = fitting;
    fitHeaderHeight();
}

// A line of text or the tallest icon of the columns, whichever is higher.
int DataGrid::contentRowHeight() const
{
    int content = m_view->fontMetrics().height();
    for (const GridColumn& column : m_model->columns()) {
        for (const QIcon& icon : column.icons) {
            // The first size an icon lists is taken; icons that list none do not count. With text
            // 15 high and an icon of 24 the row becomes 24 + 6 = 30.
            const QList<QSize> sizes = icon.availableSizes();
            if (!sizes.isEmpty())
                content = std::max(content, sizes.first().height());
        }
    }
    return content + RowPadding;
}

// Scales the visible columns' own widths so that together they fill the view; a column whose
// share is narrower than it needs gets what it needs and the others share the rest (a
// horizontal scroll bar when even that does not fit).
void DataGrid::fitColumnsToWidth()
{
    // Setting widths can make a scroll bar come or go, which resizes the viewport and leads back
    // here; the flag stops that circle.
    if (!m_options.fillWidth || m_fitting)
        return;
    const auto& columns = m_model->columns();
    const int available = m_view->viewport()->width();
    // Before the grid is laid out it has no width to share; the viewport's resize event calls this
    // again later.
    if (available <= 0)
        return;
    std::vector<int> widths = scaledWidths(available);
    if (widths.empty())
        return;
    m_fitting = true;
    // A share of 0 is raised to 1 pixel, because a section of size 0 would look the same as a
    // hidden one to onSectionResized().
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].visible)
            m_view->setColumnWidth(int(i), std::max(widths[i], 1));
    m_fitting = false;
    fitHeaderHeight();
}

// The fill-width share of every visible column, never below its needed width; empty when no
// column has a width.
std::vector<int> DataGrid::scaledWidths(int available) const
{
    const auto& columns = m_model->columns();
    const auto needed = [&](size_t i) { return i < m_neededWidths.size() ? m_neededWidths[i] : 0; };
    std::vector<bool> atNeeded(columns.size(), false);
    std::vector<int> widths(columns.size(), 0);
    // Room 301, own widths 100, 100, 200, needs 90, 50, 60: the first pass gives 75, 75, 150, so
    // the first column is set to 90. The second shares 211 as 70 and 140, and the last column
    // takes the odd pixel: 141. Each repeat settles at least one more column, so the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        int weight = 0;
        int space = available;
        for (size_t i = 0; i < columns.size(); ++i) {
            if (!columns[i].visible)
                continue;
            if (atNeeded[i])
                space -= needed(i);
            else
                weight += columns[i].width;
        }
        // No column is left to scale: those still open have no width of their own, or all are
        // settled at what they need.
        if (weight <= 0)
            break;
        int last = -1;
        for (size_t i = 0; i < columns.size(); ++i) {
            if (!columns[i].visible || atNeeded[i])
                continue;
            // When the settled columns already take more than the view has, the rest share 0
            // instead of a negative width, and then settle at their own needs.
            widths[i] = std::max(space, 0) * columns[i].width / weight;
            last = int(i);
            if (widths[i] < needed(i)) {
                atNeeded[i] = true;
                changed = true;
            }
        }
        if (!changed && last >= 0) {  // the last scaled column takes what rounding left over
            int used = 0;
            for (size_t i = 0; i < columns.size(); ++i)
                if (columns[i].visible && int(i) != last)
                    used += atNeeded[i] ? needed(i) : widths[i];
            widths[size_t(last)] = std::max(available - used, needed(size_t(last)));
        }
    }
    int total = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!columns[i].visible)
            continue;
        // Replaces the too narrow share left by the pass in which the column was settled.
        if (atNeeded[i])
            widths[i] = needed(i);
        total += columns[i].width;
    }
    // Without own widths there is no proportion to share by; the empty result makes the caller
    // leave the columns as they are.
    if (total <= 0)
        return {};
    return widths;
}

// Without a set header height the header is as tall as its most wrapped caption needs, so
// two-line captions are never cut.
void DataGrid::fitHeaderHeight()
{
    if (m_options.headerHeight > 0)
        return;
    QHeaderView* header = m_view->horizontalHeader();
    // Starts from one line of text, so a header without captions still has a height.
    int height = QFontMetrics(m_model->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>()).height();
    const auto& columns = m_model->columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!columns[i].visible || columns[i].caption.isEmpty())
            continue;
        const QFontMetrics metrics(m_model->headerData(int(i), Qt::Horizontal, Qt::FontRole).value<QFont>());
        // The caption is wrapped into the column's width less the text margin, with 10000 as a
        // height it will not reach. A caption of two lines, each 15 high, gives 30 + 8 = 38 for
        // the whole header.
        const QRect room(0, 0, std::max(header->sectionSize(int(i)) - ResultSetModel::HeaderTextMargin, 1), 10000);
        height = std::max(height, metrics.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, columns[i].caption).height());
    }
    header->setFixedHeight(height + HeaderPadding);
}

void DataGrid::updateFooterVisibility()
{
    // The option alone shows the footer; so does a single column with a summary, hidden or not.
    bool summaries = m_options.footer;
    for (const GridColumn& column : m_model->columns())
        summaries = summaries || column.footer.kind != SummaryKind::None;
    m_footer->setVisible(summaries);
}

void DataGrid::onCurrentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (m_pendingEdit) {
        // Moving to another column of the same row also posts the edit. Rows are compared by their
        // place in the result set, the way the edit was stored.
        const bool sameCell = current.isValid() && m_model->sourceRow(current.row()) == m_pendingEdit->row
                              && current.column() == m_pendingEdit->column;
        if (!sameCell)
            postPendingEdit();
    }
    // A move by mouse, arrow key or program starts a new search; one made by searchFor() itself
    // must keep the text typed so far.
    if (!m_searching)
        m_searchText.clear();
    // Moving sideways within a row is not reported. The first cell to get the focus is, as there
    // was none before.
    if (current.row() != previous.row() || !previous.isValid())
        emit focusedRowChanged(current.isValid() ? m_model->sourceRow(current.row()) : -1);
}

void DataGrid::onSectionResized(int column, int, int newSize)
{
    // Size 0 comes from hiding a section and must not wipe out the known width. The model learns
    // each other size, fitted ones too.
    if (newSize > 0)
        m_model->setShownWidth(column, newSize);
    if (!m_fitting && newSize > 0) {
        // Outside fitting the new size, such as a user's drag, becomes the column's own width, and
        // captions may wrap differently.
        m_model->rememberWidth(column, newSize);
        fitHeaderHeight();
    }
}

void DataGrid::onHeaderClicked(int column)
{
    if (!m_options.sortable || !m_model->columns()[size_t(column)].sortable)
        return;
    // The first click on a column sorts upwards and a second one downwards; a click on another
    // column begins upwards again.
    m_sortOrder = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                              : Qt::AscendingOrder;
    m_sortColumn = column;
    m_model->sort(column, m_sortOrder);
    m_view->horizontalHeader()->setSortIndicator(column, m_sortOrder);
    m_view->horizontalHeader()->setSortIndicatorShown(true);
}

void DataGrid::showContextMenu(const QPoint& position)
{
    const QModelIndex clicked = m_view->indexAt(position);
    // The clicked cell gets the focus before the menu opens, so its entries act on the row under
    // the mouse.
    if (clicked.isValid())
        m_view->setCurrentIndex(clicked);
    if (!m_menu)
        return;
    const auto items = m_menu->actions();
    // Asked after the focus has moved, so entries shown or hidden by a receiver of that move are
    // counted. A menu with nothing visible is not opened.
    if (std::any_of(items.begin(), items.end(), [](const QAction* item) { return item->isVisible(); }))
        m_menu->popup(m_view->viewport()->mapToGlobal(position));
}

// The quick column chooser: every column with a caption, ticked while shown.
void DataGrid::showColumnChooser(const QPoint& position)
{
    if (!m_options.columnChooser)
        return;
    auto* chooser = new QMenu(this);
    chooser->setObjectName(objectName() + QStringLiteral("ColumnChooser"));
    // popup() returns at once, so the menu has to outlive this method and delete itself when it
    // closes.
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    for (const GridColumn& column : m_model->columns()) {
        // A column without a caption would give an entry that nobody could recognise.
        if (column.caption.trimmed().isEmpty())
            continue;
        QAction* item = chooser->addAction(column.caption);
        item->setCheckable(true);
        item->setChecked(column.visible);
        // The name is copied, as the menu can outlast the loop and the column list.
        connect(item, &QAction::toggled, this, [this, name = column.name](bool shown) { setColumnVisible(name, shown); });
    }
    chooser->popup(m_view->horizontalHeader()->mapToGlobal(position));
}

// Enter belongs to the grid: it never moves to the next cell, and with rows it is reported.
bool DataGrid::handleKey(QKeyEvent* event)
{
    // The search comes first, but Enter gets past it because its text is not a printable
    // character.
    if (m_options.incrementalSearch && handleSearchKey(event))
        return true;
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (m_model->rowCount() > 0 && currentRow() >= 0)
        emit enterPressed(currentRow());
    // Reporting the key as handled keeps it from the view and from the window, also when the grid
    // has no rows.
    return true;
}

// Letters extend the searched text, Backspace shortens it, Escape drops it. A text that no
// row matches is not taken, so the focus stays on the last match.
bool DataGrid::handleSearchKey(QKeyEvent* event)
{
    // Escape and Backspace are taken only while there is a searched text; otherwise they go on, so
    // Escape can still close a window.
    if (event->key() == Qt::Key_Escape && !m_searchText.isEmpty()) {
        m_searchText.clear();
        return true;
    }
    if (event->key() == Qt::Key_Backspace && !m_searchText.isEmpty()) {
        m_searchText.chop(1);
        // The focused row also begins with the shortened text, so the focus normally stays where
        // it is.
        if (!m_searchText.isEmpty())
            searchFor(m_searchText);
        return true;
    }
    const QString typed = event->text();
    // Keys pressed with Ctrl or Alt are left alone, so that the shortcuts of menus and windows
    // still work.
    if (typed.isEmpty() || !typed.at(0).isPrint() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // With BALATA and BANT, "BA" stays on BALATA and "BAN" goes to BANT; a following "X" is
    // swallowed and the text stays "BAN".
    if (searchFor(m_searchText + typed))
        m_searchText += typed;
    return true;
}

// From the focused row on (the focused row first), in the order shown, wrapping around.
bool DataGrid::searchFor(const QString& text)
{
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid() || m_model->rowCount() == 0)
        return false;
    // Turkish rules turn "İ" into "i" and "I" into "ı", so "istanbul" finds "İSTANBUL", which
    // other rules would miss.
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QString wanted = turkish.toLower(text);
    const int rows = m_model->rowCount();
    for (int step = 0; step < rows; ++step) {
        // With five rows and the focus on position 3, the order is 3, 4, 0, 1, 2. Comparison uses
        // the text as shown, in the focused column.
        const int modelRow = (current.row() + step) % rows;
        const QString cell = turkish.toLower(m_model->displayText(m_model->sourceRow(modelRow), current.column()));
        if (!cell.startsWith(wanted))
            continue;
        // Tells onCurrentChanged() that this move belongs to the search, or it would clear the
        // text after the first letter.
        m_searching = true;
        m_view->setCurrentIndex(m_model->index(modelRow, current.column()));
        m_searching = false;
        return true;
    }
    return false;
}

// One wheel step moves the content by one row.
bool DataGrid::handleWheel(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // A purely sideways movement is left to the view.
    if (delta == 0)
        return false;
    QScrollBar* bar = m_view->verticalScrollBar();
    // Only the direction counts, not the size of the turn. With scrolling per item a single step
    // is one row, and the bar itself stops at both ends.
    bar->setValue(bar->value() + (delta > 0 ? -bar->singleStep() : bar->singleStep()));
    return true;
}

}  // namespace kv::widgets
