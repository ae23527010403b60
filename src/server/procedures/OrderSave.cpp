/*
 * Turns marked basket lines into an order in four SQL steps: header, lines, totals, removal from
 * the basket. The number generated for the header ties them together: the lines are stored under
 * it, the totals are summed from those lines, and the basket rows to delete are found through the
 * key each line kept. The scope read in the constructor gives the header and the line selection
 * the same customer and terminal.
 */
#include "server/procedures/OrderSave.h"
#include "db/DbError.h"
#include "server/engine/Database.h"
#include "server/engine/Procedure.h"
#include "server/procedures/BasketPricing.h"
#include "server/procedures/OrderValues.h"

namespace kv::server {

namespace {

// Starting from (SELECT 1) stores a header even if tb_carisabit lacks the customer; kosul_kodu is
// then NULL and vade 0.
const char* const kHeaderSql =
    "INSERT INTO tb_siparis (cari_kodu, kayit_carikodu, plasiyermi, plasiyer_kodu, terminal_no, gonderen_id, kosul_kodu,"
    " siparis_not, SEVKTIPI, SEVKFIRMA, SUBE_KODU, DEPO_KODU, ISNAKLIYE, vade)"
    " SELECT :cari, :cari, :plasiyermi, :plasiyer, :terminal, :gonderen, c.kosul_kodu, :notu, :sevktipi, :sevkfirma,"
    "  :sube, :depo, :nakliye, ifnull(c.VADE_GUNU, 0)"
    " FROM (SELECT 1) LEFT JOIN tb_carisabit c ON c.cari_kod = :cari";

// %1 takes the basket's pricing query. kosul_kodu comes from the stored header, and the inner join
// yields no line without one, so the header must be inserted first. sepet_inckeyno keeps the
// basket row's key for the later removal.
const char* const kLinesSql =
    "INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, kosul_kodu, stok_kodu, miktar, liste_fiat, brutfiyat, netfiyat,"
    " kdv_orani, isk1, isk2, isk3, isk4, isk5, isk6, doviz_tipi, kayit_id, gonderen_id, terminal_no, sp_not, sepet_inckeyno)"
    " SELECT :siparis, q.cari_kodu, h.kosul_kodu, q.stok_kodu, q.miktar, q.Liste_fiat, q.BRUTFIYAT, q.NETMALIYET,"
    "  q.kdv_orani, q.ISK1, q.ISK2, q.ISK3, q.ISK4, q.ISK5, q.ISK6, q.doviz_tipi, q.kayit_id, :gonderen, :terminal,"
    "  q.sp_not, q.INCKEYNO"
    " FROM (%1) q JOIN tb_siparis h ON h.siparis_no = :siparis ORDER BY q.INCKEYNO";

// For one line of 2 pieces at gross 100, net 80 and 20 percent VAT: brut_toplam 200, iskonto 200 -
// 160 = 40, kdv 32 and genel_toplam 192.
const char* const kTotalsSql =
    "UPDATE tb_siparis SET (brut_toplam, iskonto, kdv, genel_toplam) ="
    " (SELECT sum(miktar * brutfiyat), sum(miktar * brutfiyat) - sum(miktar * netfiyat),"
    "   sum(miktar * netfiyat * kdv_orani / 100.0), sum(miktar * netfiyat * (1 + kdv_orani / 100.0))"
    "  FROM tb_siparisdetay WHERE siparis_no = :siparis)"
    " WHERE siparis_no = :siparis";

}  // namespace

OrderSave::OrderSave(ProcContext& context)
    : m_context(context), m_db(context.db()), m_scope(BasketScope::fromArguments(context))
{
}

qint64 OrderSave::run()
{
    const qint64 orderNumber = insertHeader();
    // The header is already in the table at this point, so it is the exception, ending the
    // transaction, that keeps an order without lines from remaining.
    if (insertLines(orderNumber) == 0)
        throw db::DbError(QStringLiteral("Sepette gönderilecek işaretli satır yok."));
    setTotals(orderNumber);
    removeSentLines(orderNumber);
    return orderNumber;
}

qint64 OrderSave::insertHeader()
{
    const ProcContext& c = m_context;
    const OrderValues order = OrderValues::read(c, QStringLiteral("tb_siparis"));
    m_db.exec(QString::fromLatin1(kHeaderSql),
              {{QStringLiteral("cari"), m_scope.customer},
               {QStringLiteral("plasiyermi"), m_scope.representativeFlag},
               {QStringLiteral("plasiyer"), m_scope.representativeCode},
               {QStringLiteral("terminal"), m_scope.terminal},
               {QStringLiteral("gonderen"), c.text(QStringLiteral("GONDERENID"))},
               {QStringLiteral("notu"), order.note},
               {QStringLiteral("sevktipi"), c.text(QStringLiteral("SEVKTIPI"))},
               {QStringLiteral("sevkfirma"), c.text(QStringLiteral("SEVKFIRMA"))},
               {QStringLiteral("sube"), order.branch},
               {QStringLiteral("depo"), order.warehouse},
               {QStringLiteral("nakliye"), c.toBool(QStringLiteral("NAKLIYE"))}});
    // Has to be read right after the header insert, before the lines are inserted and change the
    // last id.
    return m_db.lastInsertId();
}

int OrderSave::insertLines(qint64 orderNumber)
{
    // The scope's values fill the placeholders of its own condition; the three added below belong
    // to kLinesSql.
    QVariantMap values = m_scope.values();
    values.insert(QStringLiteral("siparis"), orderNumber);
    values.insert(QStringLiteral("gonderen"), m_context.text(QStringLiteral("GONDERENID")));
    values.insert(QStringLiteral("terminal"), m_scope.terminal);
    const QString marked = BasketPricing::linesSql(m_scope.condition() + QStringLiteral(" AND b.sp_onay = 1"));
    return m_db.exec(QString::fromLatin1(kLinesSql).arg(marked), values);
}

void OrderSave::setTotals(qint64 orderNumber)
{
    m_db.exec(QString::fromLatin1(kTotalsSql), {{QStringLiteral("siparis"), orderNumber}});
}

void OrderSave::removeSentLines(qint64 orderNumber)
{
    // Deleting by the keys kept on the order lines, not by the mark, removes exactly the rows that
    // were copied.
    m_db.exec(QStringLiteral("DELETE FROM tb_sepet WHERE inckeyno IN"
                             " (SELECT sepet_inckeyno FROM tb_siparisdetay WHERE siparis_no = :siparis)"),
              {{QStringLiteral("siparis"), orderNumber}});
}

}  // namespace kv::server
