#pragma once
#include "db/ResultSet.h"

namespace kv::test {

// The result standing on its first row whose column holds the text; an empty result when none does.
inline db::ResultSet rowWhere(db::ResultSet rows, const QString& column, const QString& text)
{
    for (int i = 0; i < rows.rowCount(); ++i) {
        rows.setPosition(i);
        if (rows.text(column) == text)
            return rows;
    }
    return {};
}

}  // namespace kv::test
