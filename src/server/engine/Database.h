#pragma once
#include "db/ResultSet.h"
#include "server/engine/SqlFunctionDef.h"
#include <QDeadlineTimer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <initializer_list>
#include <utility>

struct sqlite3;

namespace kv::server {

// The stand-in's own access to its SQLite files, in SQLite's SQL (no T-SQL adapting).
// The order database is the main file; the ERP database is attached under the name "erp"
// and its TBL... tables are reachable unqualified. A view stored in the order file sees only
// order tables; views over ERP tables are written as TEMP views in schema/siparis/temp/ and
// created on every opening.
//
// Named parameters are written :NAME (also @NAME, $NAME) and given in the map without the
// prefix, letter case ignored; every parameter of a statement needs a value (a null QVariant
// is NULL). Values: integers come back as qlonglong, reals as double, text as QString, NULL as
// a null QVariant, columns declared DATETIME / DATE / SMALLDATETIME as QDateTime (stored as
// "YYYY-MM-DD HH:MM:SS[.zzz]"); bool, QDateTime and QDate parameters are stored the same way.
// Text columns declared COLLATE TRNOCASE compare without letter case, Turkish letters
// included (NOCASE folds only ASCII), and ignore trailing blanks, as SQL Server does. LIKE
// ignores letter case the same way. Functions: see SqlFunctions.h.
class Database {
public:
    static constexpr const char* orderFileName = "siparis.db";
    static constexpr const char* erpFileName = "netsis.db";

    // Opens DIR/siparis.db with DIR/netsis.db attached; creates the folder and files when
    // missing and applies the schema files not yet applied to each.
    static Database openFolder(const QString& dataFolder);
    // Opens DIR/netsis.db alone (the ERP connection), upgraded like openFolder.
    static Database openErp(const QString& dataFolder);
    // Opens (or creates) one SQLite file as it is, without applying schema files.
    static Database openFile(const QString& path);

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    // What one statement gave: its rows (none for statements without a result) and, for
    // INSERT / UPDATE / DELETE, the rows changed (-1 for other statements).
    struct Outcome {
        db::ResultSet rows;
        int rowsAffected = -1;
    };
    Outcome run(const QString& sql, const QVariantMap& named = {});

    // Named values written in place: query(sql, {{"kod", code}}) (a lone pair in braces
    // would otherwise read as a list as well as a map).
    using NamedValues = std::initializer_list<std::pair<QString, QVariant>>;

    db::ResultSet query(const QString& sql, const QVariantMap& named = {});
    db::ResultSet query(const QString& sql, NamedValues named);
    db::ResultSet query(const QString& sql, const QVariantList& positional);
    int exec(const QString& sql, const QVariantMap& named = {});  // rows changed
    int exec(const QString& sql, NamedValues named);
    int exec(const QString& sql, const QVariantList& positional);
    void execScript(const QString& sql);  // several statements, no parameters
    qint64 lastInsertId() const;
    QVariant scalar(const QString& sql, const QVariantMap& named = {});

    // Installs a SQL function on this connection (the built-in ones are always there).
    // The embedded back end installs every function of its ProcedureRegistry.
    void addFunction(const SqlFunctionDef& function);
    // Statements still running after the deadline are interrupted ("Query timeout expired").
    void setDeadline(QDeadlineTimer deadline);

    // Told the text of every statement run with values (run, query, exec) before it runs,
    // so the plan tests can read the query plans of what a procedure runs.
    using StatementObserver = std::function<void(const QString& sql)>;
    void setStatementObserver(StatementObserver observer);

    sqlite3* handle() const;
    const QString& folder() const;

    // A write transaction (BEGIN IMMEDIATE); rolled back unless commit() was called. Inside
    // another transaction it is a savepoint of it, so procedures can nest them.
    class Transaction {
    public:
        enum class Mode { Immediate, Deferred };
        explicit Transaction(Database& db, Mode mode = Mode::Immediate);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        Database& m_db;
        QString m_savepoint;  // empty for an outermost transaction
        bool m_done = false;
    };

private:
    Database();
    struct Impl;
    Impl* m_impl;
};

}  // namespace kv::server
