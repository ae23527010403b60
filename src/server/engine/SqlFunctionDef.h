#pragma once
#include <QString>
#include <QVariant>
#include <functional>

namespace kv::server {

class Database;

// A scalar SQL function of the stand-in (dbo.af_... in the client's statements). The body
// may query the database it is called from.
using SqlFunctionBody = std::function<QVariant(Database& db, const QVariantList& arguments)>;

struct SqlFunctionDef {
    QString name;
    int argumentCount = -1;  // -1: any number
    SqlFunctionBody body;
    bool deterministic = true;  // same arguments, same result within one statement
};

}  // namespace kv::server
