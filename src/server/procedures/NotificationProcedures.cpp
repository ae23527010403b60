#include "server/procedures/NotificationProcedures.h"
#include "server/engine/Database.h"
#include "server/engine/Procedure.h"

namespace kv::server {

namespace {

const QString kNow = QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')");

// Not yet past an end: an end given as a day (midnight) runs to the end of that day.
QString notPast(const QString& end)
{
    return QStringLiteral("(%1 IS NULL OR datetime(%1, CASE WHEN time(%1) = '00:00:00' THEN '+1 day' ELSE '+0 days' END) > %2)")
        .arg(end, kNow);
}

// Active and within its dates now.
QString runningNow(const QString& alias)
{
    return QStringLiteral("%1.AKTIF = 1 AND (%1.BASLANGIC IS NULL OR %1.BASLANGIC <= %2) AND %3")
        .arg(alias, kNow, notPast(alias + QStringLiteral(".BITIS")));
}

// The rows meant for the caller, who is a customer (:cari set) or a representative or staff
// member (:plasiyer set): by HEDEF, then by the one customer or representative a row names; a
// representative's rows also reach the customers whose card names that representative.
QString meantFor(const QString& alias)
{
    return QStringLiteral(
               "(%1.HEDEF = 'H' OR (%1.HEDEF = 'C' AND :cari <> '') OR (%1.HEDEF = 'P' AND :plasiyer <> ''))"
               " AND (ifnull(%1.CARI_KOD, '') = '' OR %1.CARI_KOD = :cari)"
               " AND (ifnull(%1.PLASIYER_KODU, '') = '' OR %1.PLASIYER_KODU = :plasiyer"
               "      OR %1.PLASIYER_KODU = (SELECT c.plasiyer_kodu FROM tb_carisabit c WHERE c.cari_kod = :cari))"
               " AND %2")
        .arg(alias, runningNow(alias));
}

struct Caller {
    QString plasiyer;
    QString cari;
    // The user the showings are recorded for: the customer code, else the representative's.
    QString user() const { return cari.isEmpty() ? plasiyer : cari; }
    QVariantMap values() const
    {
        return {{QStringLiteral("plasiyer"), plasiyer}, {QStringLiteral("cari"), cari}};
    }
};

Caller callerOf(ProcContext& context)
{
    return {context.text(QStringLiteral("PLAKODU")).trimmed(), context.text(QStringLiteral("CARIKOD")).trimmed()};
}

const QString kPictureColumns = QStringLiteral(
    "b.INCKEYNO, b.RESIM, ifnull(b.ARAMATEXT, '') AS ARAMATEXT, ifnull(b.MARKA, '') AS MARKA,"
    " ifnull(b.LINK, '') AS LINK, ifnull(b.ISLINK, '') AS ISLINK, ifnull(b.STOKKODU, '') AS STOKKODU,"
    " coalesce(nullif(b.URETICIKODU, ''), s.uretici_kodu, '') AS URETICIKODU");

// The running pictures of one place with every column, by key.
db::ResultSet pictures(ProcContext& context, const QString& place)
{
    return context.db().query(QStringLiteral("SELECT %1 FROM TB_BANNER b"
                                             " LEFT JOIN tb_stoksabit s ON s.stok_kodu = b.STOKKODU"
                                             " WHERE b.YERI = :yeri AND %2 ORDER BY b.INCKEYNO")
                                  .arg(kPictureColumns, runningNow(QStringLiteral("b"))),
                              {{QStringLiteral("yeri"), place}});
}

db::ResultSet getBannerNew(ProcContext& context)
{
    const QString side = context.text(QStringLiteral("TIP")).trimmed().toUpper();
    return pictures(context, side == QStringLiteral("R") ? side : QStringLiteral("L"));
}

db::ResultSet getFooter(ProcContext& context) { return pictures(context, QStringLiteral("F")); }

// Login messages (YERI "A") are never recorded: the newest one meant for the caller comes
// first, at every login. Periodic ones ("P") come while this terminal and user have no
// showing of them yet, oldest first; the client records the showing (INSERT).
db::ResultSet getMessage(ProcContext& context)
{
    const Caller caller = callerOf(context);
    QVariantMap values = caller.values();
    values.insert(QStringLiteral("kullanici"), caller.user());
    values.insert(QStringLiteral("terminal"), context.toInt(QStringLiteral("TERMINALNO")));
    values.insert(QStringLiteral("yeri"), context.text(QStringLiteral("YERI")).trimmed().toUpper());
    return context.db().query(
        QStringLiteral("SELECT r.INCKEYNO, r.TIP, ifnull(r.ACIKLAMA, '') AS ACIKLAMA, r.RESIM FROM TB_REKLAM r"
                       " WHERE r.YERI = :yeri AND %1"
                       " AND (:yeri = 'A' OR NOT EXISTS (SELECT 1 FROM tb_reklamdetay d WHERE d.reklam_id = r.INCKEYNO"
                       "      AND d.terminal_no = :terminal AND d.musteri_id = :kullanici))"
                       " ORDER BY CASE WHEN :yeri = 'A' THEN -r.INCKEYNO ELSE r.INCKEYNO END")
            .arg(meantFor(QStringLiteral("r"))),
        values);
}

// Periodic messages due again: shown on this terminal to this user at least TEKRAR_DAKIKA
// minutes ago (messages with 0 come once). The client moves the showing to now (UPDATE).
db::ResultSet getMessage2(ProcContext& context)
{
    const Caller caller = callerOf(context);
    QVariantMap values = caller.values();
    values.insert(QStringLiteral("kullanici"), caller.user());
    values.insert(QStringLiteral("terminal"), context.toInt(QStringLiteral("TERMINALNO")));
    return context.db().query(
        QStringLiteral("SELECT r.TIP AS tip, ifnull(r.ACIKLAMA, '') AS ACIKLAMA, r.INCKEYNO AS inckeyno, r.RESIM"
                       " FROM TB_REKLAM r JOIN tb_reklamdetay d ON d.reklam_id = r.INCKEYNO"
                       "  AND d.terminal_no = :terminal AND d.musteri_id = :kullanici"
                       " WHERE r.YERI = 'P' AND r.TEKRAR_DAKIKA > 0 AND %1"
                       " AND d.GOSTERIM_ZAMANI <= datetime(%2, '-' || r.TEKRAR_DAKIKA || ' minutes')"
                       " ORDER BY d.GOSTERIM_ZAMANI, r.INCKEYNO")
            .arg(meantFor(QStringLiteral("r")), kNow),
        values);
}

// The caller's scrolling texts in their order, each with its seconds above 0.
db::ResultSet getYuruyenYazi(ProcContext& context)
{
    return context.db().query(QStringLiteral("SELECT y.YAZI AS yazi, y.SURE AS sure FROM TB_YURUYENYAZI y"
                                             " WHERE y.SURE > 0 AND ifnull(y.YAZI, '') <> '' AND %1"
                                             " ORDER BY y.SIRA, y.INCKEYNO")
                                  .arg(meantFor(QStringLiteral("y"))),
                              callerOf(context).values());
}

// The announcements that have not expired, newest first.
db::ResultSet plasiyerBildirim(ProcContext& context)
{
    return context.db().query(QStringLiteral("SELECT b.INCKEYNO, b.BASLIK, ifnull(b.ACIKLAMA, '') AS ACIKLAMA, b.TARIH"
                                             " FROM TB_PLASIYERBILDIRIM b WHERE b.AKTIF = 1 AND %1"
                                             " ORDER BY b.TARIH DESC, b.INCKEYNO DESC")
                                  .arg(notPast(QStringLiteral("b.BITIS"))));
}

}  // namespace

void registerNotificationProcedures(ProcedureRegistry& registry)
{
    const auto text = db::ParamType::Text;
    registry.add({QStringLiteral("ap_GetBannerNew"), {{QStringLiteral("TIP"), text}}, getBannerNew});
    registry.add({QStringLiteral("ap_GetFooter"), {}, getFooter});
    registry.add({QStringLiteral("ap_GetMessage"),
                  {{QStringLiteral("PLAKODU"), text},
                   {QStringLiteral("CARIKOD"), text},
                   {QStringLiteral("TERMINALNO"), db::ParamType::Int32},
                   {QStringLiteral("YERI"), text}},
                  getMessage});
    registry.add({QStringLiteral("ap_GetMessage2"),
                  {{QStringLiteral("PLAKODU"), text},
                   {QStringLiteral("CARIKOD"), text},
                   {QStringLiteral("TERMINALNO"), db::ParamType::Int32}},
                  getMessage2});
    registry.add({QStringLiteral("ap_GetYuruyenYazi"),
                  {{QStringLiteral("PLAKODU"), text}, {QStringLiteral("CARIKOD"), text}},
                  getYuruyenYazi});
    registry.add({QStringLiteral("ap_PlasiyerBildirim"), {}, plasiyerBildirim});
}

}  // namespace kv::server
