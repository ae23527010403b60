#include "widgets/EditingGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::widgets {

namespace {

struct ButtonLook {
    EditingGrid::NavigatorButton button;
    const char* name;
    const char* glyph;
    const char* hint;
};

const ButtonLook kButtons[] = {
    {EditingGrid::NavigatorButton::First, "First", "|◀", "İlk kayıt"},
    {EditingGrid::NavigatorButton::Prior, "Prior", "◀", "Önceki kayıt"},
    {EditingGrid::NavigatorButton::Next, "Next", "▶", "Sonraki kayıt"},
    {EditingGrid::NavigatorButton::Last, "Last", "▶|", "Son kayıt"},
    {EditingGrid::NavigatorButton::Insert, "Insert", "+", "Kayıt ekle"},
    {EditingGrid::NavigatorButton::Delete, "Delete", "−", "Kayıt sil"},
    {EditingGrid::NavigatorButton::Edit, "Edit", "✎", "Düzenle"},
    {EditingGrid::NavigatorButton::Post, "Post", "✓", "Kaydet"},
    {EditingGrid::NavigatorButton::Cancel, "Cancel", "✗", "Vazgeç"},
};

}  // namespace

EditingGrid::EditingGrid(const QString& objectName, db::EditableDataSet& data, NavigatorButtons buttons,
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
    if (buttons)
        addNavigator(buttons);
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
        if (m_syncing || row != m_data.currentRow())
            return;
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

QToolButton* EditingGrid::navigatorButton(NavigatorButton button) const { return m_buttons.value(int(button)); }

void EditingGrid::addNavigator(NavigatorButtons buttons)
{
    auto* bar = new QWidget(this);
    bar->setObjectName(m_grid->objectName() + QStringLiteral("Navigator"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    for (const ButtonLook& look : kButtons) {
        if (!buttons.testFlag(look.button))
            continue;
        auto* button = new QToolButton(bar);
        button->setObjectName(m_grid->objectName() + QStringLiteral("Nav") + QString::fromLatin1(look.name));
        button->setText(QString::fromUtf8(look.glyph));
        button->setToolTip(QString::fromUtf8(look.hint));
        button->setAutoRaise(true);
        button->setFixedSize(26, 22);
        row->addWidget(button);
        m_buttons.insert(int(look.button), button);
        connect(button, &QToolButton::clicked, this, [this, which = look.button] {
            const int count = m_data.rowCount();
            switch (which) {
            case NavigatorButton::First: m_data.setCurrentRow(0); break;
            case NavigatorButton::Prior: m_data.setCurrentRow(std::max(m_data.currentRow() - 1, 0)); break;
            case NavigatorButton::Next: m_data.setCurrentRow(std::min(m_data.currentRow() + 1, count - 1)); break;
            case NavigatorButton::Last: m_data.setCurrentRow(count - 1); break;
            case NavigatorButton::Insert: appendRow(); return;
            case NavigatorButton::Delete: m_data.remove(); return;
            case NavigatorButton::Edit: m_data.edit(); return;
            case NavigatorButton::Post: post(); return;
            case NavigatorButton::Cancel: m_data.cancel(); return;
            }
            m_syncing = true;
            m_grid->setCurrentRow(m_data.currentRow());
            m_syncing = false;
        });
    }
    row->addStretch(1);
    layout()->addWidget(bar);
}

bool EditingGrid::post()
{
    m_grid->commitEdit();
    return m_data.post();
}

void EditingGrid::appendRow()
{
    m_data.append();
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
    const auto enable = [this](NavigatorButton button, bool on) {
        if (QToolButton* found = navigatorButton(button))
            found->setEnabled(on);
    };
    for (NavigatorButton moving : {NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next,
                                   NavigatorButton::Last})
        enable(moving, state != State::Closed && m_data.rowCount() > 1);
    enable(NavigatorButton::Insert, browsing);
    enable(NavigatorButton::Delete, browsing && hasRow);
    enable(NavigatorButton::Edit, browsing && hasRow);
    enable(NavigatorButton::Post, m_data.isEditing());
    enable(NavigatorButton::Cancel, m_data.isEditing());
    if (m_newRow)
        m_newRow->setEnabled(state != State::Closed);
    m_grid->view()->verticalHeader()->viewport()->update();
}

void EditingGrid::onFocusedRow(int row)
{
    if (m_syncing || row < 0 || row == m_data.currentRow())
        return;
    m_grid->commitEdit();
    m_syncing = true;
    if (!m_data.setCurrentRow(row))
        m_grid->setCurrentRow(m_data.currentRow());
    m_syncing = false;
    followState();
}

}  // namespace kv::widgets
