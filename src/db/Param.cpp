/*
 * Finds parameters by bare name, so :Id, @id and ID all reach the same entry.
 */
#include "db/Param.h"

namespace kv::db {

QString bareParamName(const QString& name)
{
    if (name.startsWith(u':') || name.startsWith(u'@'))
        return name.mid(1);
    return name;
}

namespace {
// One body serves both overloads: the pointer is const when the list is. It goes stale once the
// list grows.
template <typename List>
auto findIn(List& params, const QString& name) -> decltype(&params.front())
{
    const QString wanted = bareParamName(name);
    for (auto& param : params) {
        if (param.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &param;
    }
    return nullptr;
}
}  // namespace

Param* findParam(ParamList& params, const QString& name) { return findIn(params, name); }

const Param* findParam(const ParamList& params, const QString& name) { return findIn(params, name); }

}  // namespace kv::db
