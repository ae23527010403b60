/*
 * Builds a row of tool buttons that drives a DataGrid from outside. A click goes to a grid move,
 * to a bookmark or the filter dialog, or to editAction, and followRows then re-reads the grid to
 * set which buttons are enabled. Filtering swaps the grid's result for a smaller one and keeps the
 * full one in m_unfiltered, whose presence is what "filtered" means. Those swaps run with
 * m_filtering set, so that resultReplaced can tell them from a new load, which ends the filter.
 */
#include "widgets/GridNavigator.h"
#include "widgets/DataGrid.h"
#include "widgets/ResultSetModel.h"

#include <QComboBox>
#include <algorithm>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace kv::widgets {

namespace {

// The name goes into the button's object name and is read as Latin-1; glyph and hint are read as
// UTF-8, so they can hold symbols and Turkish letters.
struct ButtonLook {
    GridNavigator::Button button;
    const char* name;
    const char* glyph;
    const char* hint;
};

// The order here is the order on screen, whatever the flag values: Append stands beside Insert
// although its bit is higher.
const ButtonLook kButtons[] = {
    {GridNavigator::Button::First, "First", "|◀", "İlk kayıt"},
    {GridNavigator::Button::PriorPage, "PriorPage", "◀◀", "Önceki sayfa"},
    {GridNavigator::Button::Prior, "Prior", "◀", "Önceki kayıt"},
    {GridNavigator::Button::Next, "Next", "▶", "Sonraki kayıt"},
    {GridNavigator::Button::NextPage, "NextPage", "▶▶", "Sonraki sayfa"},
    {GridNavigator::Button::Last, "Last", "▶|", "Son kayıt"},
    {GridNavigator::Button::Insert, "Insert", "+", "Kayıt ekle"},
    {GridNavigator::Button::Append, "Append", "+|", "Sona kayıt ekle"},
    {GridNavigator::Button::Delete, "Delete", "−", "Kayıt sil"},
    {GridNavigator::Button::Edit, "Edit", "✎", "Düzenle"},
    {GridNavigator::Button::Post, "Post", "✓", "Kaydet"},
    {GridNavigator::Button::Cancel, "Cancel", "✗", "Vazgeç"},
    {GridNavigator::Button::SetBookmark, "SetBookmark", "⚑", "İşaret koy"},
    {GridNavigator::Button::GotoBookmark, "GotoBookmark", "↪", "İşarete git"},
    {GridNavigator::Button::Filter, "Filter", "∇", "Filtrele"},
};

// 0xF and 0x3000 give 0x300F. GotoBookmark is not in it, so the click handler tests for that
// button separately.
constexpr GridNavigator::Buttons kStepping = GridNavigator::Moving | GridNavigator::Paging;

QString folded(const QString& text) { return QLocale(QLocale::Turkish, QLocale::Turkey).toLower(text); }

}  // namespace

// Buttons left out of the set are not created at all, so later code reaches them through button(),
// which gives null for them. The grid is held by reference and must outlive its use here.
GridNavigator::GridNavigator(DataGrid& grid, Buttons buttons, QWidget* parent) : QWidget(parent), m_grid(grid)
{
    setObjectName(grid.objectName() + QStringLiteral("Navigator"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    for (const ButtonLook& look : kButtons) {
        if (!buttons.testFlag(look.button))
            continue;
        auto* button = new QToolButton(this);
        button->setObjectName(grid.objectName() + QStringLiteral("Nav") + QString::fromLatin1(look.name));
        button->setText(QString::fromUtf8(look.glyph));
        button->setToolTip(QString::fromUtf8(look.hint));
        button->setAutoRaise(true);
        button->setFixedSize(26, 22);
        row->addWidget(button);
        m_buttons.insert(int(look.button), button);
        // An editing button with no editAction set does nothing. followRows comes last so that a
        // bookmark just set enables GotoBookmark at once.
        connect(button, &QToolButton::clicked, this, [this, which = look.button] {
            if (kStepping.testFlag(which) || which == Button::GotoBookmark)
                move(which);
            else if (which == Button::SetBookmark)
                setBookmark();
            else if (which == Button::Filter)
                filterDialog();
            else if (editAction)
                editAction(which);
            followRows();
        });
    }
    // The label exists only together with the Filter button, hence the null check in
    // showFilterState. Plain text keeps typed words such as "<b>" from being shown as markup.
    if (buttons.testFlag(Button::Filter)) {
        button(Button::Filter)->setCheckable(true);
        m_filterLabel = new QLabel(this);
        m_filterLabel->setObjectName(grid.objectName() + QStringLiteral("NavFilterText"));
        m_filterLabel->setTextFormat(Qt::PlainText);
        row->addSpacing(6);
        row->addWidget(m_filterLabel);
    }
    row->addStretch(1);
    // The focused row can also change by mouse or keyboard in the grid, so the buttons follow its
    // signal and not just their own clicks.
    connect(&grid, &DataGrid::focusedRowChanged, this, &GridNavigator::followRows);
    connect(grid.model(), &QAbstractItemModel::modelReset, this, &GridNavigator::resultReplaced);
    followRows();
}

// Does nothing for a button that was not created, which lets followRows name its buttons without
// checking the chosen set.
void GridNavigator::setButtonEnabled(Button which, bool enabled)
{
    if (QToolButton* found = button(which))
        found->setEnabled(enabled);
}

// The focused row is marked by its values.
void GridNavigator::setBookmark()
{
    const int current = m_grid.currentRow();
    if (current >= 0)
        m_bookmark = m_grid.resultSet().row(current);
}

// Whole division drops a partly visible row: a 200 pixel viewport with 24 pixel rows gives 8. Both
// lower limits of 1 matter, the first against division by zero, the second so that a very low grid
// still moves.
int GridNavigator::pageRows() const
{
    const QTableView* view = m_grid.view();
    const int rowHeight = std::max(1, view->verticalHeader()->defaultSectionSize());
    return std::max(1, view->viewport()->height() / rowHeight);
}

// Steps are clamped to the ends. With 20 rows and a page of 8, NextPage from row 15 gives min(23,
// 19) = 19, and PriorPage from row 5 gives max(-3, 0) = 0.
void GridNavigator::move(Button which)
{
    const int last = m_grid.rowCount() - 1;
    const int current = m_grid.currentRow();
    switch (which) {
    case Button::First: m_grid.setCurrentRow(0); break;
    case Button::PriorPage: m_grid.setCurrentRow(std::max(current - pageRows(), 0)); break;
    case Button::Prior: m_grid.setCurrentRow(std::max(current - 1, 0)); break;
    case Button::Next: m_grid.setCurrentRow(std::min(current + 1, last)); break;
    case Button::NextPage: m_grid.setCurrentRow(std::min(current + pageRows(), last)); break;
    case Button::Last: m_grid.setCurrentRow(last); break;
    case Button::GotoBookmark: {
        // The marked row, found by its values: also after a filter or a new load.
        const std::vector<db::ResultSet::Row>& rows = m_grid.resultSet().rows();
        // Of several rows with equal values the first is taken. If the marked row is filtered out
        // or its values have changed, nothing matches and the focus stays where it is.
        const auto found = m_bookmark ? std::find(rows.begin(), rows.end(), *m_bookmark) : rows.end();
        if (found != rows.end())
            m_grid.setCurrentRow(int(found - rows.begin()));
        break;
    }
    default: break;
    }
}

// The moving buttons work while there is somewhere to go.
void GridNavigator::followRows()
{
    // With no focused row current is -1 and each test on it fails. In a grid of 10 rows, row 9
    // enables the backward buttons only, and a single row enables neither direction.
    const int current = m_grid.currentRow();
    const int last = m_grid.rowCount() - 1;
    setButtonEnabled(Button::First, current > 0);
    setButtonEnabled(Button::PriorPage, current > 0);
    setButtonEnabled(Button::Prior, current > 0);
    setButtonEnabled(Button::Next, current >= 0 && current < last);
    setButtonEnabled(Button::NextPage, current >= 0 && current < last);
    setButtonEnabled(Button::Last, current >= 0 && current < last);
    setButtonEnabled(Button::SetBookmark, current >= 0);
    setButtonEnabled(Button::GotoBookmark, m_bookmark.has_value());
}

void GridNavigator::setFilter(const QString& columnName, const QString& words)
{
    const QString wanted = folded(words.trimmed());
    // Blank words or a column the grid lacks count as a request to remove the filter.
    if (wanted.isEmpty() || !m_grid.hasColumn(columnName)) {
        clearFilter();
        return;
    }
    // A new filter looks at every row again: the grid gets its own rows back first.
    if (m_unfiltered) {
        // The flag keeps resultReplaced from dropping m_unfiltered while its rows are being handed
        // back. Without this step, a filter "b" after "a" would search only the rows that "a" had
        // kept.
        m_filtering = true;
        m_grid.setResultSet(std::move(*m_unfiltered));
        m_filtering = false;
        m_unfiltered.reset();
    }
    // A copy, since the grid's result is replaced below. Rows must be picked before that, while
    // row numbers in the grid and in the copy still agree.
    db::ResultSet all = m_grid.resultSet();
    std::vector<db::ResultSet::Row> kept;
    for (int row = 0; row < all.rowCount(); ++row)
        if (folded(m_grid.displayText(row, columnName)).contains(wanted))
            kept.push_back(all.row(row));
    m_filtering = true;
    m_grid.setResultSet(db::ResultSet(all.columns(), std::move(kept)));
    m_filtering = false;
    m_unfiltered = std::move(all);
    m_filterColumn = columnName;
    m_filterWords = words.trimmed();
    showFilterState();
}

// Without a filter this returns at once and leaves the grid's result untouched.
void GridNavigator::clearFilter()
{
    if (!m_unfiltered)
        return;
    // The rows are taken out and m_unfiltered emptied before the grid gets them, so isFiltered()
    // is already false for code that reacts to the change.
    db::ResultSet all = std::move(*m_unfiltered);
    m_unfiltered.reset();
    m_filtering = true;
    m_grid.setResultSet(std::move(all));
    m_filtering = false;
    showFilterState();
}

// A result the grid was given from elsewhere (a new load) ends the filter.
void GridNavigator::resultReplaced()
{
    // m_filtering marks a swap made by setFilter or clearFilter, which is not a new load.
    if (m_filtering || !m_unfiltered)
        return;
    // The kept rows belong to the old result, so they are dropped and not put back over the new
    // one.
    m_unfiltered.reset();
    showFilterState();
}

void GridNavigator::showFilterState()
{
    if (QToolButton* filter = button(Button::Filter))
        filter->setChecked(isFiltered());
    if (!m_filterLabel)
        return;
    // The counts are rows kept and rows in full: 3 matches out of 10 show as "3 / 10".
    // m_unfiltered is read only on the filtered branch, where it holds a value.
    m_filterLabel->setText(isFiltered() ? QStringLiteral("Filtre : %1 içinde \"%2\"  (%3 / %4 kayıt)")
                                              .arg(m_grid.column(m_filterColumn).caption, m_filterWords)
                                              .arg(m_grid.rowCount())
                                              .arg(m_unfiltered->rowCount())
                                        : QString());
}

// "Filtrele": a column of the grid and the words its text must hold; "Filtreyi Kaldır" shows
// every row again.
void GridNavigator::filterDialog()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("frmGridFiltre"));
    dialog.setWindowTitle(QStringLiteral("Filtrele"));
    auto* column = new QComboBox(&dialog);
    column->setObjectName(QStringLiteral("cmbFiltreKolon"));
    // The list shows captions but carries column names as data, because setFilter and findData
    // work by name.
    for (const GridColumn* shown : m_grid.visibleColumns())
        column->addItem(shown->caption, shown->name);
    // Starts on the filtered column, or else the grid's current one. If that column is not among
    // those shown, findData gives -1 and the first entry is chosen.
    const int current = column->findData(isFiltered() ? m_filterColumn : m_grid.currentColumnName());
    column->setCurrentIndex(std::max(current, 0));
    auto* words = new QLineEdit(isFiltered() ? m_filterWords : QString(), &dialog);
    words->setObjectName(QStringLiteral("edtFiltreMetin"));
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* apply = buttons->addButton(QStringLiteral("Uygula"), QDialogButtonBox::AcceptRole);
    apply->setObjectName(QStringLiteral("btnFiltreUygula"));
    QPushButton* remove = buttons->addButton(QStringLiteral("Filtreyi Kaldır"), QDialogButtonBox::ResetRole);
    remove->setObjectName(QStringLiteral("btnFiltreKaldir"));
    buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnFiltreIptal"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A reset-role button triggers neither accepted nor rejected, so it closes the dialog itself
    // with 2, distinct from Rejected (0) and Accepted (1).
    connect(remove, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(2); });
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("Kolon"), column);
    form->addRow(QStringLiteral("İçeren"), words);
    form->addRow(buttons);
    const int result = dialog.exec();
    if (result == QDialog::Accepted)
        setFilter(column->currentData().toString(), words->text());
    else if (result == 2)
        clearFilter();
    // Clicking the checkable Filter button has already toggled it, so even after a cancel its
    // checked state must be set back to match the real filter.
    showFilterState();
}

}  // namespace kv::widgets
