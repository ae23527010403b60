#pragma once
#include "db/Param.h"

namespace kv::server {

// The value a command gives for a parameter; names are compared without ':' / '@' and
// letter case, and a parameter the command does not give is NULL (as ADO sends it).
QVariant commandValue(const db::ParamList& params, const QString& name);

}  // namespace kv::server
