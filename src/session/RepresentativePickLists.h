#pragma once

namespace kv {

class AppContext;
class TfrmListeMain;

// Fills the representative pick lists of the analysis pages (cmbPlsPrim, cmbPlasiyer)
// with the representatives that have customers.
namespace RepresentativePickLists {

void fill(AppContext& context, TfrmListeMain& shell);

}  // namespace RepresentativePickLists
}  // namespace kv
