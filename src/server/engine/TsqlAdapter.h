#pragma once
#include "server/engine/SqlTokenizer.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace kv::server {

// One argument of "EXEC name a, b": a parameter of the command, or a literal value.
struct ProcArgument {
    QString parameter;  // the name of :NAME / @NAME; empty for a literal
    QVariant literal;   // 'text', N'text', a number, NULL or DEFAULT (null)
};

// A client statement made ready for the stand-in: SQLite text, or a procedure call.
struct AdaptedStatement {
    QString sql;                 // empty for a procedure call
    QStringList parameterNames;  // the :NAME parameters of sql, without ':'
    QString procedure;           // the EXEC target without its schema
    std::vector<ProcArgument> arguments;
    // A client's BEGIN TRAN: the back end takes the write lock of its own main file only.
    bool beginsClientTransaction = false;

    bool isProcedureCall() const { return !procedure.isEmpty(); }
};

// Turns the T-SQL the client writes into what SQLite runs: drops "dbo." prefixes and
// WITH(NOLOCK) table hints, renames ISNULL( to IFNULL( and LEFT( / RIGHT( to kv_left( /
// kv_right(, turns N'...' into '...' and [name] into "name", an INSERT's "OUTPUT INSERTED.col"
// into "RETURNING col", maps BEGIN TRAN (BEGIN DEFERRED, flagged) / COMMIT TRAN /
// ROLLBACK TRAN, and reads "EXEC name args" as a procedure call. As SQL Server does for the
// first statement of a batch, "name args" without EXEC is a call too when name is a known
// procedure. SELECT TOP n becomes a LIMIT, and SQLite's own forms (LIMIT, ||, IFNULL, substr,
// ...) are refused with SQL Server's wording (TsqlForms.h). Text inside literals, quoted names
// and comments is never changed. Translations are cached by statement text.
class TsqlAdapter {
public:
    using KnownProcedure = std::function<bool(const QString& name)>;

    explicit TsqlAdapter(KnownProcedure knownProcedure = {});
    const AdaptedStatement& adapt(const QString& text);  // throws DbError for a malformed EXEC
    static AdaptedStatement translate(const QString& text, const KnownProcedure& knownProcedure = {});

private:
    KnownProcedure m_knownProcedure;
    QHash<QString, AdaptedStatement> m_cache;
};

}  // namespace kv::server
