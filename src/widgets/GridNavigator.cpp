#include "widgets/GridNavigator.h"
#include "widgets/DataGrid.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace kv::widgets {

namespace {

struct ButtonLook {
    GridNavigator::Button button;
    const char* name;
    const char* glyph;
    const char* hint;
};

const ButtonLook kButtons[] = {
    {GridNavigator::Button::First, "First", "|◀", "İlk kayıt"},
    {GridNavigator::Button::Prior, "Prior", "◀", "Önceki kayıt"},
    {GridNavigator::Button::Next, "Next", "▶", "Sonraki kayıt"},
    {GridNavigator::Button::Last, "Last", "▶|", "Son kayıt"},
    {GridNavigator::Button::Insert, "Insert", "+", "Kayıt ekle"},
    {GridNavigator::Button::Append, "Append", "+|", "Sona kayıt ekle"},
    {GridNavigator::Button::Delete, "Delete", "−", "Kayıt sil"},
    {GridNavigator::Button::Edit, "Edit", "✎", "Düzenle"},
    {GridNavigator::Button::Post, "Post", "✓", "Kaydet"},
    {GridNavigator::Button::Cancel, "Cancel", "✗", "Vazgeç"},
};

}  // namespace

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
        connect(button, &QToolButton::clicked, this, [this, which = look.button] {
            if (Moving.testFlag(which))
                move(which);
            else if (editAction)
                editAction(which);
        });
    }
    row->addStretch(1);
    connect(&grid, &DataGrid::focusedRowChanged, this, &GridNavigator::followRows);
    followRows();
}

void GridNavigator::setButtonEnabled(Button which, bool enabled)
{
    if (QToolButton* found = button(which))
        found->setEnabled(enabled);
}

void GridNavigator::move(Button which)
{
    const int last = m_grid.rowCount() - 1;
    const int current = m_grid.currentRow();
    switch (which) {
    case Button::First: m_grid.setCurrentRow(0); break;
    case Button::Prior: m_grid.setCurrentRow(std::max(current - 1, 0)); break;
    case Button::Next: m_grid.setCurrentRow(std::min(current + 1, last)); break;
    case Button::Last: m_grid.setCurrentRow(last); break;
    default: break;
    }
}

// The moving buttons work while there is somewhere to go.
void GridNavigator::followRows()
{
    const int current = m_grid.currentRow();
    const int last = m_grid.rowCount() - 1;
    setButtonEnabled(Button::First, current > 0);
    setButtonEnabled(Button::Prior, current > 0);
    setButtonEnabled(Button::Next, current >= 0 && current < last);
    setButtonEnabled(Button::Last, current >= 0 && current < last);
}

}  // namespace kv::widgets
