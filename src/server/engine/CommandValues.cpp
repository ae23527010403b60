/*
 * Finds a command parameter's value by a linear search in which the first match wins if names
 * repeat.
 */
#include "server/engine/CommandValues.h"

namespace kv::server {

QVariant commandValue(const db::ParamList& params, const QString& name)
{
    const QString wanted = db::bareParamName(name);
    for (const db::Param& param : params)
        if (db::bareParamName(param.name).compare(wanted, Qt::CaseInsensitive) == 0)
            return param.value;
    return {};
}

}  // namespace kv::server
