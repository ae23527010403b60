#include "server/procedures/OrderAdminProcedures.h"
#include "server/engine/Database.h"
#include "server/engine/Procedure.h"

namespace kv::server {

namespace {

using db::ParamDirection;
using db::ParamType;

ProcParam input(const char* name, ParamType type = ParamType::Text)
{
    return {QString::fromLatin1(name), type, ParamDirection::Input};
}

// The states a customer list shows: not yet in the ERP ("H" waiting, "X" failed transfer) or
// transferred ("E"). Deleted orders ("S") are in neither.
const char* const kStateFilter =
    " (CASE WHEN :onay = 'E' THEN s.onaylanmis = 'E' ELSE s.onaylanmis IN ('H', 'X') END)";

// The net unit price of a line after its own rates and the order's general rates.
const char* const kLineNetPrice =
    "d.netfiyat * (1 - s.genel_isk1o / 100.0) * (1 - s.genel_isk2o / 100.0) * (1 - s.genel_isk3o / 100.0)";

QVariantMap customerAndState(const ProcContext& context)
{
    return {{QStringLiteral("cari"), context.text(QStringLiteral("CARIKOD"))},
            {QStringLiteral("onay"), context.text(QStringLiteral("ONAY")).trimmed().toUpper()}};
}

db::ResultSet customerOrders(ProcContext& context)
{
    return context.db().query(
        QStringLiteral("SELECT s.siparis_no, s.tarih, s.entegre_no, s.onaylayan, s.aktaran AS AKTARAN, s.onay_tarih,"
                       " s.genel_toplam, s.siparis_not, s.siparis_yanit, s.onaylanmis"
                       " FROM tb_siparis s WHERE s.cari_kodu = :cari AND")
            + QString::fromLatin1(kStateFilter) + QStringLiteral(" ORDER BY s.siparis_no"),
        customerAndState(context));
}

db::ResultSet customerOrderLines(ProcContext& context)
{
    const QString net = QString::fromLatin1(kLineNetPrice);
    return context.db().query(
        QStringLiteral("SELECT d.siparis_no, d.stok_kodu, k.stok_adi, k.uretici_kodu AS URETICI_KODU,"
                       " d.kayit_id AS KAYIT_ID, d.gonderen_id AS GONDEREN_ID, d.miktar, %1 AS net_fiat,"
                       " %1 * d.miktar AS nettutar, %1 * d.miktar * (1 + d.kdv_orani / 100.0) AS kdvnettutar"
                       " FROM tb_siparis s JOIN tb_siparisdetay d ON d.siparis_no = s.siparis_no"
                       " LEFT JOIN tb_stoksabit k ON k.stok_kodu = d.stok_kodu"
                       " WHERE s.cari_kodu = :cari AND")
                .arg(net)
            + QString::fromLatin1(kStateFilter) + QStringLiteral(" ORDER BY d.siparis_no, d.inckeyno"),
        customerAndState(context));
}

// Every order not yet in the ERP, failed transfers included, the newest last. KILIT "H" leaves
// the locked ones out, "E" keeps only them, NULL or empty lists all.
db::ResultSet waitingOrders(ProcContext& context)
{
    return context.db().query(
        QStringLiteral(
            "SELECT CASE WHEN s.kilitli = 'H' THEN '' ELSE ifnull(s.kilit_aciklama, '') END AS KILIT_SEBEP,"
            " s.siparis_no, ifnull(b.SUBE_ADI, a.SUBE_ADI) AS SUBEADI, s.tarih, s.SEVKTIPI, s.SEVKFIRMA, s.kilitli,"
            " s.cari_kodu, s.kosul_kodu AS KOSUL_KODU,"
            " CASE WHEN ifnull(s.plasiyer_kodu, '') <> '' THEN s.plasiyer_kodu ELSE c.plasiyer_kodu END AS PLASIYER_KODU,"
            " s.muhasebe_onay, c.cari_isim, s.genel_toplam, s.siparis_not, s.onaylanmis AS ONAYLANMIS,"
            " s.kilit_sifre, s.kilit_aciklama AS KILIT_ACIKLAMA, s.HATAACK"
            " FROM tb_siparis s"
            " LEFT JOIN tb_carisabit c ON c.cari_kod = s.cari_kodu"
            " LEFT JOIN TB_SUBELER b ON b.SUBE_KODU = CAST(s.SUBE_KODU AS TEXT) AND b.DEPO_KODU = s.DEPO_KODU"
            " LEFT JOIN (SELECT SUBE_ADI FROM tb_ayarlar LIMIT 1) a"
            " WHERE s.onaylanmis IN ('H', 'X')"
            "  AND (ifnull(:kilit, '') = '' OR s.kilitli = :kilit)"
            " ORDER BY s.siparis_no"),
        {{QStringLiteral("kilit"), context.isNull(QStringLiteral("KILIT"))
                                       ? QVariant()
                                       : QVariant(context.text(QStringLiteral("KILIT")).trimmed().toUpper())}});
}

// The lines of one order: first the columns the ERP transfer reads, in its order, then those
// of the order detail window. SIRA counts the lines from 1; stok_bakiye is the product's
// balance in the order's warehouse.
db::ResultSet orderLines(ProcContext& context)
{
    return context.db().query(
        QStringLiteral(
            "SELECT d.stok_kodu AS STOK_KODU, d.miktar AS MIKTAR, s.DEPO_KODU, d.kdv_orani AS KDV_ORANI,"
            " d.isk1, d.isk2, d.isk3, d.isk4, d.isk5, d.isk6, d.brutfiyat, d.sp_not,"
            " row_number() OVER (ORDER BY d.inckeyno) AS SIRA, k.stok_adi, k.marka, k.uretici_kodu AS URETICI_KODU,"
            " k.raf_kodu AS RAF_KODU, d.genel_isk1, d.genel_isk2, d.genel_isk3, d.netfiyat,"
            " d.netfiyat * d.miktar AS nettoplam, ifnull(w.BAKIYE, 0) AS stok_bakiye, d.inckeyno,"
            " ifnull(k.br2_payda, 1) AS br1_payda"
            " FROM tb_siparisdetay d JOIN tb_siparis s ON s.siparis_no = d.siparis_no"
            " LEFT JOIN tb_stoksabit k ON k.stok_kodu = d.stok_kodu"
            " LEFT JOIN TB_STOKDEPO w ON w.STOK_KODU = d.stok_kodu AND w.DEPO_KODU = s.DEPO_KODU"
            " WHERE d.siparis_no = :siparis ORDER BY d.inckeyno"),
        {{QStringLiteral("siparis"), context.toInt(QStringLiteral("siparis_no"))}});
}

// Active representatives with a code, for the ERP document's representative.
db::ResultSet representatives(ProcContext& context)
{
    return context.db().query(
        QStringLiteral("SELECT plasiyer_kodu AS PLASIYER_KODU, plasiyer_adi AS PLASIYER_ACIKLAMA FROM tb_plasiyer"
                       " WHERE AKTIF = 'E' AND ifnull(plasiyer_kodu, '') <> '' ORDER BY plasiyer_kodu"));
}

}  // namespace

void registerOrderAdminProcedures(ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("ap_Siparis"), {input("CARIKOD"), input("ONAY")}, customerOrders});
    registry.add({QStringLiteral("ap_SiparisDetay"), {input("CARIKOD"), input("ONAY")}, customerOrderLines});
    registry.add({QStringLiteral("ap_BekleyenSiparis"), {input("KILIT")}, waitingOrders});
    registry.add({QStringLiteral("ap_SiparisDetayKalem"), {input("siparis_no", ParamType::Int32)}, orderLines});
    registry.add({QStringLiteral("ap_GetPlasiyer"), {}, representatives});
}

}  // namespace kv::server
