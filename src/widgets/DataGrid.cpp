#include "widgets/DataGrid.h"
#include "widgets/GridDelegate.h"
#include "widgets/GridFooter.h"
#include "widgets/ResultSetModel.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <stdexcept>

namespace kv::widgets {

namespace {
constexpr int RowPadding = 6;
constexpr int HeaderPadding = 8;     // above and below the captions together
constexpr int HeaderTextMargin = 6;  // left and right of a caption together
}

DataGrid::DataGrid(const QString& objectName, QWidget* parent)
    : QWidget(parent), m_model(new ResultSetModel(this)), m_view(new QTableView(this))
{
    setObjectName(objectName);
    m_view->setObjectName(objectName + QStringLiteral("Table"));
    m_view->setModel(m_model);
    m_view->setItemDelegate(new GridDelegate(*m_model, m_view));
    m_view->setShowGrid(false);
    m_view->setWordWrap(false);
    // Only editable text cells open an editor; check boxes are toggled by the delegate.
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setSectionsMovable(false);
    m_view->horizontalHeader()->setHighlightSections(false);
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

    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, &DataGrid::onCurrentChanged);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, &DataGrid::onSectionResized);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::onHeaderClicked);
    connect(m_view, &QTableView::customContextMenuRequested, this, &DataGrid::showContextMenu);
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        emit cellDoubleClicked(m_model->sourceRow(index.row()), m_model->columns()[size_t(index.column())].name);
    });
    connect(m_model, &ResultSetModel::cellEdited, this, [this](int row, int column) {
        m_pendingEdit = Edit{row, column};
    });
    connect(m_model, &ResultSetModel::styleFailed, this, &DataGrid::styleFailed);
    applyOptions();
}

DataGrid::~DataGrid() = default;

void DataGrid::setColumns(std::vector<GridColumn> columns)
{
    m_pendingEdit.reset();
    m_sortColumn = -1;
    m_model->setColumns(std::move(columns));
    applyColumnLayout();
    updateFooterVisibility();
}

void DataGrid::setOptions(const GridOptions& options)
{
    m_options = options;
    applyOptions();
}

void DataGrid::setGridStyle(const GridStyle& style)
{
    m_model->setGridStyle(style);
    if (style.rowFont)
        m_view->setFont(*style.rowFont);
    applyOptions();
}

void DataGrid::setRowStyle(CellStyler styler)
{
    m_model->setRowStyle(std::move(styler));
    m_view->viewport()->update();
}

void DataGrid::setResultSet(db::ResultSet rows)
{
    m_pendingEdit.reset();
    m_searchText.clear();
    m_model->setResultSet(std::move(rows));
    applyColumnLayout();
    if (m_model->rowCount() > 0)
        setCurrentRow(m_model->sourceRow(0));
    else
        emit focusedRowChanged(-1);
}

const db::ResultSet& DataGrid::resultSet() const { return m_model->resultSet(); }

int DataGrid::rowCount() const { return m_model->rowCount(); }

int DataGrid::currentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? m_model->sourceRow(current.row()) : -1;
}

void DataGrid::setCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    int column = m_view->currentIndex().column();
    if (column < 0 || m_view->isColumnHidden(column))
        column = firstVisibleColumn();
    m_view->setCurrentIndex(m_model->index(m_model->modelRow(row), column));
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
    m_model->changeColumn(indexOf(name), [&](GridColumn& column) { column.caption = caption; });
}

void DataGrid::setColumnField(const QString& name, const QString& field)
{
    m_model->changeColumn(indexOf(name), [&](GridColumn& column) { column.field = field; });
    updateFooterVisibility();
}

void DataGrid::setColumnFormat(const QString& name, const QString& format)
{
    m_model->changeColumn(indexOf(name), [&](GridColumn& column) { column.format = format; });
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

void DataGrid::setColumnVisible(const QString& name, bool visible)
{
    const int index = indexOf(name);
    // Unhiding resizes the section to the view's default first; the column keeps its own width.
    const int width = m_model->columns()[size_t(index)].width;
    m_model->rememberVisible(index, visible);
    m_view->setColumnHidden(index, !visible);
    if (visible) {
        m_view->setColumnWidth(index, width);
        m_model->rememberWidth(index, width);
    }
    fitColumnsToWidth();
}

bool DataGrid::isColumnVisible(const QString& name) const { return column(name).visible; }

void DataGrid::setColumnWidth(const QString& name, int width)
{
    const int index = indexOf(name);
    m_model->rememberWidth(index, width);
    m_view->setColumnWidth(index, width);
    fitColumnsToWidth();
}

void DataGrid::moveColumn(const QString& name, int position)
{
    QHeaderView* header = m_view->horizontalHeader();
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
        const int logical = header->logicalIndex(visual);
        if (!m_view->isColumnHidden(logical))
            shown.push_back(&m_model->columns()[size_t(logical)]);
    }
    return shown;
}

QHash<QString, int> DataGrid::columnWidths() const
{
    QHash<QString, int> widths;
    for (const GridColumn& column : m_model->columns())
        widths.insert(column.name, column.width);
    return widths;
}

void DataGrid::applyColumnWidths(const QHash<QString, int>& widths)
{
    for (auto width = widths.begin(); width != widths.end(); ++width) {
        const int index = m_model->columnOf(width.key());
        if (index >= 0 && width.value() > 0) {
            m_model->rememberWidth(index, width.value());
            m_view->setColumnWidth(index, width.value());
        }
    }
    fitColumnsToWidth();
}

QMenu* DataGrid::contextMenu(const QString& menuName)
{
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
    item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_view->addAction(item);
    connect(item, &QAction::triggered, this, [action = std::move(action)] { action(); });
    return item;
}

void DataGrid::postPendingEdit()
{
    if (!m_pendingEdit)
        return;
    const Edit edit = *m_pendingEdit;
    m_pendingEdit.reset();
    emit editPosted(edit.row, m_model->columns()[size_t(edit.column)].field);
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::KeyPress)
            return handleKey(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            emit focusChanged(event->type() == QEvent::FocusIn);
    }
    if (watched == m_view->viewport()) {
        if (event->type() == QEvent::Wheel)
            return handleWheel(static_cast<QWheelEvent*>(event));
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
    return 0;
}

int DataGrid::indexOf(const QString& name) const
{
    const int index = m_model->columnOf(name);
    if (index < 0)
        throw std::invalid_argument("grid " + objectName().toStdString() + " has no column " + name.toStdString());
    return index;
}

void DataGrid::applyColumnLayout()
{
    m_fitting = true;
    const auto& columns = m_model->columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        m_view->setColumnHidden(int(i), !columns[i].visible);
        if (columns[i].visible)
            m_view->setColumnWidth(int(i), columns[i].width);
    }
    m_fitting = false;
    fitColumnsToWidth();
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
    header->setSortIndicatorShown(m_options.sortable && m_sortColumn >= 0);
    if (m_options.headerHeight > 0)
        header->setFixedHeight(m_options.headerHeight);
    else
        fitHeaderHeight();
    const int rowHeight = m_options.rowHeight > 0 ? m_options.rowHeight
                                                  : m_view->fontMetrics().height() + RowPadding;
    m_view->verticalHeader()->setDefaultSectionSize(rowHeight);
    updateFooterVisibility();
    fitColumnsToWidth();
}

// Scales the visible columns' own widths so that together they fill the view.
void DataGrid::fitColumnsToWidth()
{
    if (!m_options.fillWidth || m_fitting)
        return;
    const auto& columns = m_model->columns();
    int total = 0;
    int last = -1;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].visible) {
            total += columns[i].width;
            last = int(i);
        }
    }
    const int available = m_view->viewport()->width();
    if (total <= 0 || available <= 0)
        return;
    m_fitting = true;
    int used = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!columns[i].visible)
            continue;
        const int width = int(i) == last ? available - used : columns[i].width * available / total;
        m_view->setColumnWidth(int(i), std::max(width, 1));
        used += width;
    }
    m_fitting = false;
    fitHeaderHeight();
}

// Without a set header height the header is as tall as its most wrapped caption needs, so
// two-line captions are never cut.
void DataGrid::fitHeaderHeight()
{
    if (m_options.headerHeight > 0)
        return;
    QHeaderView* header = m_view->horizontalHeader();
    const QFontMetrics metrics(m_model->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>());
    int height = metrics.height();
    const auto& columns = m_model->columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!columns[i].visible || columns[i].caption.isEmpty())
            continue;
        const QRect room(0, 0, std::max(header->sectionSize(int(i)) - HeaderTextMargin, 1), 10000);
        height = std::max(height, metrics.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, columns[i].caption).height());
    }
    header->setFixedHeight(height + HeaderPadding);
}

void DataGrid::updateFooterVisibility()
{
    bool summaries = m_options.footer;
    for (const GridColumn& column : m_model->columns())
        summaries = summaries || column.footer.kind != SummaryKind::None;
    m_footer->setVisible(summaries);
}

void DataGrid::onCurrentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (m_pendingEdit) {
        const bool sameCell = current.isValid() && m_model->sourceRow(current.row()) == m_pendingEdit->row
                              && current.column() == m_pendingEdit->column;
        if (!sameCell)
            postPendingEdit();
    }
    if (!m_searching)
        m_searchText.clear();
    if (current.row() != previous.row() || !previous.isValid())
        emit focusedRowChanged(current.isValid() ? m_model->sourceRow(current.row()) : -1);
}

void DataGrid::onSectionResized(int column, int, int newSize)
{
    if (!m_fitting && newSize > 0) {
        m_model->rememberWidth(column, newSize);
        fitHeaderHeight();
    }
}

void DataGrid::onHeaderClicked(int column)
{
    if (!m_options.sortable)
        return;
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
    if (clicked.isValid())
        m_view->setCurrentIndex(clicked);
    if (!m_menu)
        return;
    const auto items = m_menu->actions();
    if (std::any_of(items.begin(), items.end(), [](const QAction* item) { return item->isVisible(); }))
        m_menu->popup(m_view->viewport()->mapToGlobal(position));
}

// Enter belongs to the grid: it never moves to the next cell, and with rows it is reported.
bool DataGrid::handleKey(QKeyEvent* event)
{
    if (m_options.incrementalSearch && handleSearchKey(event))
        return true;
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (m_model->rowCount() > 0 && currentRow() >= 0)
        emit enterPressed(currentRow());
    return true;
}

// Letters extend the searched text, Backspace shortens it, Escape drops it. A text that no
// row matches is not taken, so the focus stays on the last match.
bool DataGrid::handleSearchKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !m_searchText.isEmpty()) {
        m_searchText.clear();
        return true;
    }
    if (event->key() == Qt::Key_Backspace && !m_searchText.isEmpty()) {
        m_searchText.chop(1);
        if (!m_searchText.isEmpty())
            searchFor(m_searchText);
        return true;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || !typed.at(0).isPrint() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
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
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QString wanted = turkish.toLower(text);
    const int rows = m_model->rowCount();
    for (int step = 0; step < rows; ++step) {
        const int modelRow = (current.row() + step) % rows;
        const QString cell = turkish.toLower(m_model->displayText(m_model->sourceRow(modelRow), current.column()));
        if (!cell.startsWith(wanted))
            continue;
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
    if (delta == 0)
        return false;
    QScrollBar* bar = m_view->verticalScrollBar();
    bar->setValue(bar->value() + (delta > 0 ? -bar->singleStep() : bar->singleStep()));
    return true;
}

}  // namespace kv::widgets
