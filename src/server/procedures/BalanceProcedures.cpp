#include "server/procedures/BalanceProcedures.h"
#include "server/engine/Database.h"
#include "server/engine/Procedure.h"
#include "server/procedures/ColumnChecks.h"
#include <QDate>
#include <QDateTime>
#include <iterator>

namespace kv::server {

namespace {

using db::ParamDirection;
using db::ParamType;

ProcParam input(const char* name, ParamType type = ParamType::Text)
{
    return {QString::fromLatin1(name), type, ParamDirection::Input};
}

// The start of a day as the tables store date-times; a date range runs from the start of its
// first day up to the start of the day after its last, so both days are included.
QString dayStart(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }

QDate dayOf(const QVariant& value)
{
    if (value.userType() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.userType() == QMetaType::QDate)
        return value.toDate();
    const QString text = value.toString().trimmed();
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    return date.isValid() ? date : QDateTime::fromString(text, Qt::ISODate).date();
}

// An empty or missing code: every representative resp. every branch.
QString optionalCode(const ProcContext& context, const char* name)
{
    return context.isNull(QString::fromLatin1(name)) ? QString() : context.text(QString::fromLatin1(name)).trimmed();
}

db::ResultSet customerBalances(ProcContext& context)
{
    const QDate first = dayOf(context.arg(QStringLiteral("ILKTARIH")));
    const QDate last = dayOf(context.arg(QStringLiteral("SONTARIH")));
    return context.db().query(
        QStringLiteral("SELECT b.FISNO, b.STHAR_TARIH AS sthar_tarih, b.STOK_KODU AS stok_kodu, l.stok_adi AS stok_Adi,"
                       " l.uretici_kodu AS URETICI_KODU, l.MARKA, l.stok_durum AS STOK_DURUM, l.stok_bakiye AS STOK_BAKIYE,"
                       " b.STHAR_GCMIK, b.TESLIMMIK, b.KALANMIK, b.NETTUTAR"
                       " FROM VW_SIPARIS_BAKIYE b JOIN VW_LISTE l ON l.stok_kodu = b.STOK_KODU WHERE b.CARI_KODU = :cari"
                       " AND b.STHAR_TARIH >= :from AND b.STHAR_TARIH < :until"
                       " ORDER BY b.STHAR_TARIH DESC, b.FISNO, b.STRA_SIPKONT, b.INCKEYNO"),
        {{QStringLiteral("cari"), context.text(QStringLiteral("CARKODS"))},
         {QStringLiteral("from"), first.isValid() ? dayStart(first) : QStringLiteral("0000")},
         {QStringLiteral("until"), last.isValid() ? dayStart(last.addDays(1)) : QStringLiteral("9999")}});
}

// The branch SUBEKODU names, as the int branch column takes it: NULL or empty for every
// branch; text that is no whole number is refused, not cast to a branch.
QVariant branchOf(const ProcContext& context)
{
    return ColumnChecks::wholeNumber(context, QStringLiteral("SUBEKODU"));
}

// The open balances of one product for every customer; SUBEKODU names the branch, NULL and 0
// (what the catalogue's window sends) every branch.
db::ResultSet productBalances(ProcContext& context)
{
    QVariant branch = branchOf(context);
    if (!branch.isNull() && branch.toInt() == 0)
        branch = QVariant();
    return context.db().query(
        QStringLiteral("SELECT b.STHAR_TARIH, b.FISNO, b.STOK_KODU, c.CARI_ISIM, b.STHAR_GCMIK, b.TESLIMMIK, b.KALANMIK"
                       " FROM VW_SIPARIS_BAKIYE b LEFT JOIN erp.TBLCASABIT c ON c.CARI_KOD = b.CARI_KODU"
                       " WHERE b.STOK_KODU = :stok AND (:sube IS NULL OR b.SUBE_KODU = :sube)"
                       " ORDER BY b.STHAR_TARIH DESC, b.FISNO, b.STRA_SIPKONT"),
        {{QStringLiteral("stok"), context.text(QStringLiteral("STOKKODU"))},
         {QStringLiteral("sube"), branch}});
}

// The balances of the customers `customers` selects (by :pls), of active products, with their
// stock in the first stock branch's depot, by customer, newest order first, then order and line.
db::ResultSet balancesOfCustomers(Database& db, const QString& customers, const QString& representative,
                                  const QVariant& branch)
{
    return db.query(
        QStringLiteral("SELECT c.plasiyer_kodu AS PLASIYER_KODU, c.cari_isim, c.il, c.ilce, b.CARI_KODU AS cari_kod,"
                       " b.FISNO AS fisno, b.STHAR_TARIH AS tarih, b.STOK_KODU AS stok_kodu, b.STOK_ADI AS stok_adi,"
                       " b.URETICI_KODU, b.MARKA, ifnull(d.BAKIYE, 0) AS STOK_BAKIYE,"
                       " b.STHAR_GCMIK AS miktar, b.TESLIMMIK, b.KALANMIK, b.NETTUTAR AS kalantutar"
                       " FROM tb_carisabit c CROSS JOIN VW_SIPARIS_BAKIYE b ON b.CARI_KODU = c.cari_kod"
                       " LEFT JOIN TB_STOKDEPO d ON d.STOK_KODU = b.STOK_KODU"
                       "  AND d.DEPO_KODU = (SELECT DEPO_KODU FROM TB_SUBELER WHERE STOK_SIRA = 0)"
                       " WHERE %1 AND b.AKTIF = 'E' AND (:sube IS NULL OR b.SUBE_KODU = :sube)"
                       " ORDER BY c.plasiyer_kodu, c.cari_kod, b.STHAR_TARIH DESC, b.FISNO, b.STRA_SIPKONT")
            .arg(customers),
        {{QStringLiteral("pls"), representative}, {QStringLiteral("sube"), branch}});
}

void appendRows(std::vector<db::ResultSet::Row>& rows, db::ResultSet part)
{
    std::vector<db::ResultSet::Row> more = part.takeRows();
    rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// The balances of every customer whose card names the representative (NULL: all customers).
// One statement per representative: with the representative fixed, SQLite takes his customers
// and each one's open lines from their indexes already in list order and sorts nothing. The
// customers without a representative come first, as NULL sorts first.
db::ResultSet representativeBalances(ProcContext& context)
{
    Database& db = context.db();
    const QString representative = optionalCode(context, "PLASIYERKODU");
    const QVariant branch = branchOf(context);
    const QString ofRepresentative = QStringLiteral("c.plasiyer_kodu = :pls");
    if (!representative.isEmpty())
        return balancesOfCustomers(db, ofRepresentative, representative, branch);
    db::ResultSet withoutRepresentative = balancesOfCustomers(db, QStringLiteral("c.plasiyer_kodu IS NULL"), {}, branch);
    std::vector<db::ResultSet::Row> rows = withoutRepresentative.takeRows();
    const db::ResultSet representatives = db.query(QStringLiteral(
        "SELECT DISTINCT plasiyer_kodu FROM tb_carisabit WHERE plasiyer_kodu IS NOT NULL ORDER BY plasiyer_kodu"));
    for (const db::ResultSet::Row& row : representatives.rows())
        appendRows(rows, balancesOfCustomers(db, ofRepresentative, row[0].toString(), branch));
    return db::ResultSet(withoutRepresentative.columns(), std::move(rows));
}

// Every open balance request of every customer, the oldest first.
db::ResultSet openRequests(ProcContext& context)
{
    return context.db().query(QStringLiteral(
        "SELECT r.inc_key_no, r.cari_kod, c.cari_isim, r.islem_tarih, r.stok_kodu, s.stok_adi, r.siparis_no,"
        " r.kalan_miktar, r.islem, r.ACIKLAMA, r.KAYITID"
        " FROM tb_siparisbakiyeislem r LEFT JOIN tb_carisabit c ON c.cari_kod = r.cari_kod"
        " LEFT JOIN tb_stoksabit s ON s.stok_kodu = r.stok_kodu"
        " WHERE r.durum = 'A' ORDER BY r.islem_tarih, r.inc_key_no"));
}

// Copies the lines of one order into its customer's basket at their ordered quantities, with
// the writing session's values; lines of products no longer in the catalogue are left out.
// One statement, so the order is copied whole or not at all.
db::ResultSet orderToBasket(ProcContext& context)
{
    const int copied = context.db().exec(
        QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk,"
                       " kayit_id, sp_not, OZELFIYAT)"
                       " SELECT d.cari_kodu, d.stok_kodu, d.miktar, :plasiyermi, :plasiyer, :terminal, 0, :kayit, '', 0"
                       " FROM tb_siparisdetay d JOIN tb_stoksabit s ON s.stok_kodu = d.stok_kodu"
                       " WHERE d.siparis_no = :sipno ORDER BY d.inckeyno"),
        {{QStringLiteral("sipno"), context.toInt(QStringLiteral("SIPNO"))},
         {QStringLiteral("plasiyermi"), context.text(QStringLiteral("PLASIYERMI"))},
         {QStringLiteral("plasiyer"), context.text(QStringLiteral("PLASIYERKODU"))},
         {QStringLiteral("terminal"), context.toInt(QStringLiteral("TERMINALNO"))},
         {QStringLiteral("kayit"), context.text(QStringLiteral("KAYITID"))}});
    return db::ResultSet({QStringLiteral("ADET")}, {{copied}});
}

// The customer's watched products with their stock state, the newest first.
db::ResultSet customerWatchList(ProcContext& context)
{
    return context.db().query(
        QStringLiteral("SELECT t.INCKEYNO, t.STOK_KODU AS stok_kodu, l.stok_adi AS stok_Adi, l.MARKA,"
                       " l.uretici_kodu AS URETICI_KODU, t.MIKTAR AS miktar, l.stok_durum, t.onay, t.KAYIT_ZAMANI"
                       " FROM tb_stoktakiplistesi t LEFT JOIN VW_LISTE l ON l.stok_kodu = t.STOK_KODU"
                       " WHERE t.CARI_KODU = :cari ORDER BY t.KAYIT_ZAMANI DESC, t.INCKEYNO DESC"),
        {{QStringLiteral("cari"), context.text(QStringLiteral("CARIKOD"))}});
}

// The watch lists of every customer of the representative (NULL: of all customers).
db::ResultSet representativeWatchLists(ProcContext& context)
{
    return context.db().query(
        QStringLiteral("SELECT t.CARI_KODU AS cari_kod, c.cari_isim, t.STOK_KODU AS stok_kodu, l.stok_adi,"
                       " l.uretici_kodu AS URETICI_KODU, c.plasiyer_kodu AS PLASIYER_KODU, t.KAYIT_ZAMANI, l.MARKA,"
                       " l.stok_bakiye AS STOK_BAKIYE, l.liste_fiat AS LISTE_FIAT, t.MIKTAR"
                       " FROM tb_stoktakiplistesi t JOIN tb_carisabit c ON c.cari_kod = t.CARI_KODU"
                       " LEFT JOIN VW_LISTE l ON l.stok_kodu = t.STOK_KODU"
                       " WHERE (:pls = '' OR c.plasiyer_kodu = :pls)"
                       " ORDER BY c.plasiyer_kodu, t.CARI_KODU, t.KAYIT_ZAMANI DESC"),
        {{QStringLiteral("pls"), optionalCode(context, "PLASIYERKODU")}});
}

}  // namespace

void registerBalanceProcedures(ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("ap_MSiparisBak"),
                  {input("CARKODS"), input("ILKTARIH", ParamType::DateTime), input("SONTARIH", ParamType::DateTime)},
                  customerBalances});
    registry.add({QStringLiteral("ap_StokMusteriSiparis"), {input("STOKKODU"), input("SUBEKODU")}, productBalances});
    registry.add({QStringLiteral("ap_PlsSiparisBakiye"), {input("PLASIYERKODU"), input("SUBEKODU")},
                  representativeBalances});
    registry.add({QStringLiteral("ap_SiparisBakiyeIslemleri"), {}, openRequests});
    registry.add({QStringLiteral("ap_SiparisToSepet"),
                  {input("SIPNO", ParamType::Int32), input("PLASIYERMI"), input("PLASIYERKODU"),
                   input("TERMINALNO", ParamType::Int32), input("KAYITID")},
                  orderToBasket});
    registry.add({QStringLiteral("ap_TakipListesi"), {input("CARIKOD")}, customerWatchList});
    registry.add({QStringLiteral("ap_TakipListesiTum"), {input("PLASIYERKODU")}, representativeWatchLists});
}

}  // namespace kv::server
