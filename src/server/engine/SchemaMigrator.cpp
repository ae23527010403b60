#include "core/Clock.h"
#include "server/engine/SchemaMigrator.h"
#include "server/engine/Database.h"
#include "db/DbError.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace kv::server {
namespace {

QString readScript(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("cannot read the schema file %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

bool hasColumn(Database& db, const QString& table, const QString& column)
{
    const db::ResultSet columns = db.query(QStringLiteral("SELECT name FROM pragma_table_info(:table)"),
                                           QVariantMap{{QStringLiteral("table"), table}});
    for (const auto& row : columns.rows())
        if (row[0].toString().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Column lines let a file change a table that earlier folders already hold, and still run
// again (and on folders that got the change another way) without harm:
//   "-- rename-column: table.old new"  renames the column where it still has its old name;
//   "-- add-column: table.name type"   adds the column where the table lacks it.
// Both run before the file's statements.
void applyColumnLines(Database& db, const QString& text)
{
    static const QRegularExpression rename(QStringLiteral(R"(^-- rename-column: (\w+)\.(\w+) (\w+)\s*$)"),
                                           QRegularExpression::MultilineOption);
    static const QRegularExpression add(QStringLiteral(R"(^-- add-column: (\w+)\.(\w+) ([\w ]+?)\s*$)"),
                                        QRegularExpression::MultilineOption);
    for (auto it = rename.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (hasColumn(db, match.captured(1), match.captured(2)))
            db.execScript(QStringLiteral("ALTER TABLE main.%1 RENAME COLUMN %2 TO %3;")
                              .arg(match.captured(1), match.captured(2), match.captured(3)));
    }
    for (auto it = add.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!hasColumn(db, match.captured(1), match.captured(2)))
            db.execScript(QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2 %3;")
                              .arg(match.captured(1), match.captured(2), match.captured(3)));
    }
}

void runScript(Database& db, const SchemaMigrator::Script& script)
{
    try {
        const QString text = readScript(script.path);
        applyColumnLines(db, text);
        db.execScript(text);
    } catch (const db::DbError& error) {
        throw db::DbError(QStringLiteral("%1: %2").arg(script.name, error.message()), error.kind());
    }
}

}  // namespace

SchemaMigrator::SchemaMigrator(Database& db, QString folder) : m_db(db), m_folder(std::move(folder)) {}

std::vector<SchemaMigrator::Script> SchemaMigrator::scripts(const QString& folder)
{
    static const QRegularExpression numbered(QStringLiteral(R"(^(\d+)_.+\.sql$)"));
    std::vector<Script> found;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        const QRegularExpressionMatch match = numbered.match(name);
        if (match.hasMatch())
            found.push_back({match.captured(1).toInt(), name, QDir(folder).filePath(name)});
    }
    std::sort(found.begin(), found.end(), [](const Script& a, const Script& b) { return a.version < b.version; });
    for (size_t i = 1; i < found.size(); ++i)
        if (found[i].version == found[i - 1].version)
            throw db::DbError(QStringLiteral("two schema files carry the number %1: %2, %3")
                                  .arg(found[i].version)
                                  .arg(found[i - 1].name, found[i].name));
    return found;
}

QStringList SchemaMigrator::apply()
{
    m_db.execScript(QStringLiteral("CREATE TABLE IF NOT EXISTS main.schema_version ("
                                   "version INTEGER PRIMARY KEY, name TEXT NOT NULL, applied DATETIME NOT NULL)"));
    QStringList applied;
    for (const Script& script : scripts(m_folder)) {
        if (!isApplied(script.version) && applyOne(script))
            applied << script.name;
    }
    return applied;
}

bool SchemaMigrator::isApplied(int version)
{
    return !m_db.query(QStringLiteral("SELECT 1 FROM main.schema_version WHERE version = :version"),
                       QVariantMap{{QStringLiteral("version"), version}})
                .isEmpty();
}

// Foreign keys are off while a file runs (SQLite ignores the switch inside a transaction),
// so a file may rebuild a table (create the new form, copy, drop the old, rename) without
// cascading deletes into the tables that refer to it; the keys are checked before the
// file's changes are committed.
class SchemaMigrator::RebuildMode {
public:
    explicit RebuildMode(Database& db) : m_db(db) { m_db.execScript(QStringLiteral("PRAGMA foreign_keys=OFF;")); }
    ~RebuildMode() { m_db.execScript(QStringLiteral("PRAGMA foreign_keys=ON;")); }
    RebuildMode(const RebuildMode&) = delete;
    RebuildMode& operator=(const RebuildMode&) = delete;

private:
    Database& m_db;
};

void SchemaMigrator::checkForeignKeys(const Script& script)
{
    const db::ResultSet broken = m_db.query(QStringLiteral("PRAGMA main.foreign_key_check"));
    if (!broken.isEmpty())
        throw db::DbError(QStringLiteral("%1: leaves rows whose foreign key has no parent (table %2)")
                              .arg(script.name, broken.at(0, 0).toString()));
}

// The indexes and triggers of a table live and die with it: when a file rebuilds a table
// (it then has a new root page), the ones it had and the file did not make again (made by a
// later-numbered file applied earlier on this folder) are made again as they were.
SchemaMigrator::TableObjects SchemaMigrator::tableObjects()
{
    TableObjects objects;
    const db::ResultSet tables = m_db.query(QStringLiteral("SELECT name, rootpage FROM main.sqlite_master WHERE type = 'table'"));
    for (const auto& row : tables.rows())
        objects.rootPages.insert(row[0].toString().toLower(), row[1].toLongLong());
    const db::ResultSet owned = m_db.query(QStringLiteral(
        "SELECT name, tbl_name, sql FROM main.sqlite_master WHERE type IN ('index', 'trigger') AND sql IS NOT NULL"));
    for (const auto& row : owned.rows())
        objects.owned.push_back({row[0].toString(), row[1].toString().toLower(), row[2].toString()});
    return objects;
}

void SchemaMigrator::restoreObjectsOfRebuiltTables(const TableObjects& before)
{
    const TableObjects after = tableObjects();
    QSet<QString> present;
    for (const TableObjects::Owned& object : after.owned)
        present.insert(object.name.toLower());
    for (const TableObjects::Owned& object : before.owned) {
        const bool rebuilt = after.rootPages.contains(object.table)
                             && after.rootPages.value(object.table) != before.rootPages.value(object.table);
        if (rebuilt && !present.contains(object.name.toLower()))
            m_db.execScript(object.sql + QStringLiteral(";"));
    }
}

// Another process may have applied the file meanwhile; the check inside the write lock decides.
bool SchemaMigrator::applyOne(const Script& script)
{
    RebuildMode rebuildMode(m_db);
    Database::Transaction transaction(m_db);
    if (isApplied(script.version))
        return false;
    const TableObjects before = tableObjects();
    runScript(m_db, script);
    restoreObjectsOfRebuiltTables(before);
    checkForeignKeys(script);
    m_db.exec(QStringLiteral("INSERT INTO main.schema_version (version, name, applied) VALUES (:version, :name, :applied)"),
              QVariantMap{{QStringLiteral("version"), script.version},
                          {QStringLiteral("name"), script.name},
                          {QStringLiteral("applied"), Clock::now()}});
    transaction.commit();
    return true;
}

void SchemaMigrator::createTemporaryObjects()
{
    for (const Script& script : scripts(QDir(m_folder).filePath(QStringLiteral("temp"))))
        runScript(m_db, script);
}

}  // namespace kv::server
