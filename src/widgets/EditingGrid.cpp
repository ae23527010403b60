/*
 * Keeps a grid and an editable data set in step, in both directions. Cell edits go from the grid
 * into the data set's current row, and changes of rows or values come back through its callbacks,
 * which reload the grid. m_syncing marks changes made here, so that the echo from the other side
 * is ignored. Each path ends in followState, which sets the buttons and the row indicator from the
 * data set's state.
 */
#include "widgets/EditingGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::widgets {

EditingGrid::EditingGrid(const QString& objectName, db::EditableDataSet& data, GridNavigator::Buttons buttons,
                         const QString& newRowText, QWidget* parent)
    : QWidget(parent), m_data(data)
{
    setObjectName(objectName + QStringLiteral("Editor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!newRowText.isEmpty()) {
        m_newRow = new QPushButton(newRowText, this);
        m_newRow->setObjectName(objectName + QStringLiteral("NewRow"));
        m_newRow->setFlat(true);
        m_newRow->setStyleSheet(QStringLiteral("text-align: left; padding: 3px; color: #808080;"
                                               " border-bottom: 1px solid #d0d0d0;"));
        connect(m_newRow, &QPushButton::clicked, this, &EditingGrid::appendRow);
        layout->addWidget(m_newRow);
    }
    m_grid = new DataGrid(objectName, this);
    layout->addWidget(m_grid, 1);
    // With no button flags there is no navigator, and navigator() returns null.
    if (buttons) {
        m_navigator = new GridNavigator(*m_grid, buttons, this);
        m_navigator->editAction = [this](GridNavigator::Button button) { onEditButton(button); };
        layout->addWidget(m_navigator);
    }
    m_grid->setRowIndicator([this](int row) {
        if (row != m_data.currentRow())
            return QString();
        switch (m_data.state()) {
        case db::EditableDataSet::State::Edit: return QStringLiteral("✎");
        case db::EditableDataSet::State::Insert: return QStringLiteral("*");
        default: return QStringLiteral("▸");
        }
    });
    connect(m_grid, &DataGrid::focusedRowChanged, this, &EditingGrid::onFocusedRow);
    connect(m_grid, &DataGrid::valueEdited, this, [this](int row, const QString& field, const QVariant& value) {
        // Only the data set's current row can take a value, so an edit reported for another row is
        // dropped.
        if (m_syncing || row != m_data.currentRow())
            return;
        // setValue may call onValueChanged back; the flag keeps that from reloading the grid in
        // the middle of the user's edit.
        m_syncing = true;
        m_data.setValue(field, value);
        m_syncing = false;
        followState();
    });
    m_data.onValueChanged([this](const QString&) {
        if (!m_syncing)
            showRows();
    });
    m_data.onRowsChanged([this] { showRows(); });
    m_data.onStateChanged([this] { followState(); });
    followState();
}

void EditingGrid::onEditButton(GridNavigator::Button button)
{
    using Button = GridNavigator::Button;
    switch (button) {
    case Button::Insert:
    case Button::Append: appendRow(); break;  // new rows of the data set always go to its end
    case Button::Delete: m_data.remove(); break;
    case Button::Edit: m_data.edit(); break;
    case Button::Post: post(); break;
    case Button::Cancel: m_data.cancel(); break;
    default: break;
    }
}

bool EditingGrid::post()
{
    // Must come before the post: it sends the open editor's text through valueEdited into the data
    // set, otherwise the last typed value would be missing from the row.
    m_grid->commitEdit();
    return m_data.post();
}

void EditingGrid::appendRow()
{
    m_data.append();
    // When the data set did not enter Insert, no cell editor is opened; otherwise the first
    // visible editable column gets it.
    if (m_data.state() != db::EditableDataSet::State::Insert)
        return;
    for (const GridColumn* column : m_grid->visibleColumns()) {
        if (column->editable) {
            m_grid->editCell(m_data.currentRow(), column->name);
            return;
        }
    }
}

void EditingGrid::showRows()
{
    // Loading rows and moving the focus can report a focus change, which onFocusedRow must not
    // take for the user's.
    m_syncing = true;
    m_grid->setResultSet(m_data.rows());
    m_grid->setCurrentRow(m_data.currentRow());
    m_syncing = false;
    followState();
}

void EditingGrid::followState()
{
    using State = db::EditableDataSet::State;
    const State state = m_data.state();
    const bool browsing = state == State::Browse;
    const bool hasRow = m_data.currentRow() >= 0;
    if (m_navigator) {
        using Button = GridNavigator::Button;
        m_navigator->setButtonEnabled(Button::Insert, browsing);
        m_navigator->setButtonEnabled(Button::Append, browsing);
        m_navigator->setButtonEnabled(Button::Delete, browsing && hasRow);
        m_navigator->setButtonEnabled(Button::Edit, browsing && hasRow);
        m_navigator->setButtonEnabled(Button::Post, m_data.isEditing());
        m_navigator->setButtonEnabled(Button::Cancel, m_data.isEditing());
    }
    // Unlike the navigator's Insert button, this line stays enabled during an edit or insert; only
    // a closed data set disables it.
    if (m_newRow)
        m_newRow->setEnabled(state != State::Closed);
    // A state change alone alters no cell, so the header is repainted to show the new indicator.
    m_grid->view()->verticalHeader()->viewport()->update();
}

void EditingGrid::onFocusedRow(int row)
{
    if (m_syncing || row < 0 || row == m_data.currentRow())
        return;
    // Commits while the data set is still on the old row and m_syncing is false; in any other
    // order the valueEdited handler would drop the value.
    m_grid->commitEdit();
    m_syncing = true;
    // On a refused move from row 2 to row 5, the data set stays on 2 and the grid's focus is put
    // back there.
    if (!m_data.setCurrentRow(row))
        m_grid->setCurrentRow(m_data.currentRow());
    m_syncing = false;
    followState();
}

}  // namespace kv::widgets
