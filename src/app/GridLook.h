#pragma once

namespace kv {

class TProperties;
namespace widgets { class DataGrid; }

// The grid styles shared by every grid, from the company profile's colours.
namespace GridLook {

void apply(widgets::DataGrid& grid, const TProperties& profile);

}  // namespace GridLook
}  // namespace kv
