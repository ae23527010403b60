#pragma once
#include "lookup/TRehber.h"
#include <QString>
#include <QStringList>

namespace kv {

class AppContext;

// Shows the lookup of the kind modally, restricted by every line of `restrictions` in
// order, and returns the chosen key: empty when nothing was chosen. `mandatory` only
// travels with the call: a caller that needs a choice checks the empty result itself.
QString RehberCreate(AppContext& context, TRehberListType kind, bool mandatory,
                     const QStringList& restrictions = {});

}  // namespace kv
