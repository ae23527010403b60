#pragma once

namespace kv {

class AppContext;
class TfrmListeMain;

// The pages, buttons, menu entries and columns that office staff and representatives get
// on top of what every user sees.
namespace UserExtras {

void apply(const AppContext& context, TfrmListeMain& shell);

}  // namespace UserExtras
}  // namespace kv
