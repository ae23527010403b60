#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace kv::server {

class Database;

// Brings one database file up to date with the numbered schema files of a folder
// (NNN_name.sql, applied in number order, each inside its own transaction). The numbers
// already applied are kept in the file's table schema_version. Files in the folder's temp/
// subfolder hold TEMP objects (views over both files) and run on every opening.
class SchemaMigrator {
public:
    struct Script {
        int version;
        QString name;
        QString path;
    };

    SchemaMigrator(Database& db, QString folder);

    QStringList apply();  // the file names applied now
    void createTemporaryObjects();

    static std::vector<Script> scripts(const QString& folder);  // sorted by number

private:
    bool isApplied(int version);
    bool applyOne(const Script& script);  // false when found applied meanwhile
    void checkForeignKeys(const Script& script);
    class RebuildMode;

    struct TableObjects {
        struct Owned {
            QString name;
            QString table;  // lower case
            QString sql;
        };
        QHash<QString, qint64> rootPages;  // table (lower case) -> root page
        std::vector<Owned> owned;          // indexes and triggers made by a statement
    };
    TableObjects tableObjects();
    void restoreObjectsOfRebuiltTables(const TableObjects& before);

    Database& m_db;
    QString m_folder;
};

}  // namespace kv::server
