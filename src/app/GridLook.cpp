/*
 * Copies seven colours of the company profile into one GridStyle and hands it to the grid in a
 * single call, so a later profile change needs another call to show.
 */
#include "app/GridLook.h"
#include "core/TProperties.h"
#include "widgets/DataGrid.h"

namespace kv::GridLook {

void apply(widgets::DataGrid& grid, const TProperties& profile)
{
    widgets::GridStyle style;
    style.headerText = profile.FP_HeaderTextColor;
    style.firstRow = profile.FP_GridFirstColor;
    style.nextRow = profile.FP_GridNextColor;
    style.costColumn = profile.FP_GridCostCoulmn;
    style.campaignRow = profile.FP_GridKmpColor;
    style.selectedRow = profile.FP_GridActiveColor;
    style.selectedText = profile.FP_GridActiveTextColor;
    grid.setGridStyle(style);
}

}  // namespace kv::GridLook
