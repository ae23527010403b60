#pragma once
#include "db/Param.h"
#include <QString>

namespace kv::server {

// A statement parameter given on the command line:
//   NAME=VALUE  NAME:text=VALUE  NAME:int=N  NAME:bool=true  NAME:float=X
//   NAME:datetime=YYYY-MM-DD HH:MM:SS  NAME:null
// Throws std::invalid_argument with the reason for a malformed one.
db::Param parseCommandLineParam(const QString& argument);

}  // namespace kv::server
