/*
 * Gives the finance lists a common grid and common money and date columns, so that their look,
 * options and formats are decided in one place.
 */
#include "finance/FinanceGrid.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "widgets/GridExport.h"
#include <QMenu>

namespace kv::finance {

widgets::DataGrid* makeFinanceGrid(AppContext& context, const QString& objectName,
                                   std::vector<widgets::GridColumn> columns, const QString& menuName,
                                   const QString& menuItem, QWidget* parent, bool footer)
{
    // The grid is created under parent, so the caller gets a pointer it need not delete.
    auto* grid = new widgets::DataGrid(objectName, parent);
    grid->setColumns(std::move(columns));
    grid->setOptions({.readOnly = true, .rowSelect = true, .fillWidth = true, .footer = footer});
    GridLook::apply(*grid, *context.properties);
    grid->contextMenu(menuName);
    widgets::GridExport::attachMenuItem(*grid, context.dialogs, menuItem);
    return grid;
}

widgets::GridColumn moneyColumn(const QString& name, const QString& field, const QString& caption, int width)
{
    // The part after the semicolon formats negative amounts, with a leading minus. nullAsZero
    // makes an empty amount count as zero instead of staying blank.
    return {.name = name, .field = field, .caption = caption, .width = width, .kind = widgets::ColumnKind::Number,
            .format = QStringLiteral(",0.00;-,0.00"), .nullAsZero = true};
}

widgets::GridColumn dateColumn(const QString& name, const QString& field, const QString& caption, int width)
{
    return {.name = name, .field = field, .caption = caption, .width = width, .kind = widgets::ColumnKind::DateTime,
            .format = QStringLiteral("dd.mm.yyyy")};
}

}  // namespace kv::finance
