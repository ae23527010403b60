/*
 * Keeps one TB_ONLINE row for each connected terminal: add returns the row's ID, which the caller
 * keeps and hands to touch and remove.
 */
#include "core/Clock.h"
#include "server/presence/OnlineTable.h"
#include "server/engine/Database.h"
#include <QDateTime>

namespace kv::server {

// Only a reference is kept, so the database must outlive this object.
OnlineTable::OnlineTable(Database& db) : m_db(db) {}

void OnlineTable::clear()
{
    m_db.exec(QStringLiteral("DELETE FROM TB_ONLINE"));
}

qint64 OnlineTable::add(const SessionIdentity& identity, const QString& address)
{
    // Read once, so the sign-on time and the first signal time of a new row are equal.
    const QDateTime now = Clock::now();
    m_db.exec(QStringLiteral("INSERT INTO TB_ONLINE (KULLANICI, UTERM, UVERSIYON, UIP, UTIME, SON_SINYAL) "
                             "VALUES (:user, :terminal, :version, :address, :now, :now)"),
              {{QStringLiteral("user"), identity.userCode},
               {QStringLiteral("terminal"), identity.terminal},
               {QStringLiteral("version"), identity.version},
               {QStringLiteral("address"), address},
               {QStringLiteral("now"), now}});
    // Must directly follow the insert, as another insert on this connection would change the ID.
    return m_db.lastInsertId();
}

void OnlineTable::touch(qint64 id)
{
    // An ID whose row is gone matches nothing, so no row is created again.
    m_db.exec(QStringLiteral("UPDATE TB_ONLINE SET SON_SINYAL = :now WHERE ID = :id"),
              {{QStringLiteral("now"), Clock::now()}, {QStringLiteral("id"), id}});
}

void OnlineTable::remove(qint64 id)
{
    m_db.exec(QStringLiteral("DELETE FROM TB_ONLINE WHERE ID = :id"), {{QStringLiteral("id"), id}});
}

}  // namespace kv::server
