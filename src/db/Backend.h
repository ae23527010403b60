#pragma once
#include "db/ConnectionOptions.h"
#include "db/Param.h"
#include "db/ResultSet.h"
#include <memory>

namespace kv::db {

// One statement or procedure call as the client issues it.
struct Command {
    enum class Kind {
        Text,       // statement text with :name parameters (also "EXEC ap_X :a,:b")
        Procedure   // stored-procedure object: text is the procedure name, @name parameters
    };
    Kind kind = Kind::Text;
    QString text;
    ParamList params;
    bool wantRows = true;
    int timeoutSeconds = 30;
};

struct CommandResult {
    ResultSet rows;
    int rowsAffected = -1;
    ParamList outputs;  // output parameters with their values after execution
};

// A database engine behind a connection: SQL Server over ODBC, or the embedded stand-in.
class Backend {
public:
    virtual ~Backend() = default;
    virtual void open() = 0;                       // throws DbError (Connection)
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual CommandResult run(const Command& command) = 0;  // throws DbError
};

// Chooses and creates the back end for a connection text.
class BackendProvider {
public:
    virtual ~BackendProvider() = default;
    virtual bool accepts(const ConnectionOptions& options) const = 0;
    virtual std::unique_ptr<Backend> create(const ConnectionOptions& options) const = 0;
    // The host a TCP peer (presence service, reachability check) is reached at.
    virtual QString networkHost(const QString& dataSource) const { return dataSource; }
    // The Data Source of the ERP connection that goes with an order connection on
    // orderDataSource, given the configured one; throws DbError (Connection) with a Turkish
    // message when the two cannot belong together.
    virtual QString erpDataSource(const QString& orderDataSource, const QString& configured) const
    {
        (void)orderDataSource;
        return configured;
    }
};

}  // namespace kv::db
