#include "core/Clock.h"
#include "server/procedures/OnlineProcedures.h"
#include "server/engine/Database.h"
#include "server/engine/Procedure.h"
#include <QDateTime>
#include <QTime>

namespace kv::server {

namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

// Every connected terminal with the customer's (or the staff member's) name, today's
// searches and the active minutes the terminal logged last since it connected. A
// representative's own searches are logged as terminal 1 whatever the installation's
// number, so only a customer's searches are matched by terminal.
const QString kOnlineSql = QStringLiteral(
    "SELECT o.KULLANICI AS cari_kod, coalesce(c.cari_isim, p.plasiyer_adi, '') AS cari_isim, o.UIP, o.UTERM,"
    " o.UVERSIYON,"
    " (SELECT count(*) FROM TB_ARAMA a WHERE a.KULLID = o.KULLANICI AND a.TARIH >= :today"
    "   AND (c.cari_kod IS NULL OR a.TERMINALNO = o.UTERM)) AS SORGU_SAYISI,"
    " ifnull((SELECT CAST(a.AKTIFSURE AS INTEGER) FROM TB_ARAMA a WHERE a.KULLID = o.KULLANICI AND a.TARIH >= o.UTIME"
    "   AND (c.cari_kod IS NULL OR a.TERMINALNO = o.UTERM) ORDER BY a.TARIH DESC, a.ID DESC LIMIT 1), 0) AS AKTIF_SURE,"
    " o.UTIME"
    " FROM TB_ONLINE o"
    " LEFT JOIN tb_carisabit c ON c.cari_kod = o.KULLANICI"
    " LEFT JOIN tb_plasiyer p ON c.cari_kod IS NULL AND p.plasiyer_giris_kodu = o.KULLANICI"
    " WHERE :representative IS NULL OR c.plasiyer_kodu = :representative COLLATE TRNOCASE"
    " ORDER BY o.UTIME, o.ID");

// How long the terminal has been connected, as a time of day (wrapping after 24 hours).
QVariant periodSince(const QVariant& connected, const QDateTime& now)
{
    if (connected.userType() != QMetaType::QDateTime)
        return QVariant(QMetaType::fromType<QTime>());
    const qint64 seconds = std::max<qint64>(0, connected.toDateTime().secsTo(now));
    return QTime(0, 0).addSecs(int(seconds % kSecondsPerDay));
}

// COMPANY is the caller's edition key. One stand-in database serves one distributor, so
// the key selects nothing; it is accepted so that the call is the one the client makes.
db::ResultSet onlineMusteri(ProcContext& context)
{
    const QDateTime now = Clock::now();
    const db::ResultSet online = context.db().query(
        kOnlineSql, QVariantMap{{QStringLiteral("today"), now.date().startOfDay()},
                                {QStringLiteral("representative"), context.arg(QStringLiteral("PLASIYERKODU"))}});
    QStringList columns = online.columns();
    columns << QStringLiteral("PERIOD");
    const int connectedColumn = online.columnIndex(QStringLiteral("UTIME"));
    std::vector<db::ResultSet::Row> rows;
    rows.reserve(size_t(online.rowCount()));
    for (db::ResultSet::Row row : online.rows()) {
        row.push_back(periodSince(row[size_t(connectedColumn)], now));
        rows.push_back(std::move(row));
    }
    return db::ResultSet(columns, std::move(rows));
}

}  // namespace

void registerOnlineProcedures(ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("ap_OnlineMusteri"),
                  {{QStringLiteral("PLASIYERKODU"), db::ParamType::Text}, {QStringLiteral("COMPANY"), db::ParamType::Text}},
                  onlineMusteri});
}

}  // namespace kv::server
