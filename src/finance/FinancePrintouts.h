#pragma once
#include "finance/Printout.h"

class QWidget;

namespace kv {
class AppContext;
}

namespace kv::finance {

// Lays a finance printout out on its template ("<name>.json": the home folder's copy, else
// the one shipped with the program) and sends it to the context's preview.
void previewPrintout(AppContext& context, const Printout& printout, QWidget* parent);

}  // namespace kv::finance
