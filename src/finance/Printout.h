#pragma once
#include "db/ResultSet.h"
#include <QString>
#include <QVariantMap>
#include <functional>

namespace kv::finance {

// What a finance printout shows: its template name, its variables (values as they are, never
// read as expressions) and the rows of its row band.
struct Printout {
    QString name;
    QVariantMap variables;
    db::ResultSet rows;
};

// Shows a printout in the preview.
using PrintoutPreview = std::function<void(const Printout&)>;

}  // namespace kv::finance
