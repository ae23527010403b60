/*
 * Lays out a list page from its Spec: a button row on top and the grid below, with loading left to
 * the owner.
 */
#include "finance/FinanceListPage.h"
#include "finance/FinanceGrid.h"
#include "widgets/DataGrid.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::finance {

FinanceListPage::FinanceListPage(AppContext& context, Spec spec, QWidget* parent) : QWidget(parent)
{
    setObjectName(spec.pageName);
    // Only the columns are moved out of spec, so gridName is still intact for the menu and export
    // item names.
    m_grid = makeFinanceGrid(context, spec.gridName, std::move(spec.columns), spec.gridName + QStringLiteral("Menu"),
                             spec.gridName + QStringLiteral("Excel"), this, spec.footer);
    auto* layout = new QVBoxLayout(this);
    m_buttonRow = new QHBoxLayout;
    // Without a button name m_button stays null, so callers must know their Spec before using
    // button().
    if (!spec.buttonName.isEmpty()) {
        m_button = new QPushButton(spec.buttonCaption, this);
        m_button->setObjectName(spec.buttonName);
        m_buttonRow->addWidget(m_button);
    }
    m_buttonRow->addStretch();
    layout->addLayout(m_buttonRow);
    layout->addWidget(m_grid, 1);
}

}  // namespace kv::finance
