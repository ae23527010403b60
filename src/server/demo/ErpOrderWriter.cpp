/*
 * Books two four-line orders for up to six customers straight into the ERP tables. For each order
 * the lines go in first and build up the total, then the head with that total, then an extra row
 * under the same number. A closing statement reads the first order back and turns two of its lines
 * into balance requests. Customer cards, product cards and stock balances must already be in the
 * ERP, since both lists are read from there.
 */
#include "ErpOrderWriter.h"

#include "server/demo/DemoModel.h"
#include "server/engine/Database.h"

namespace kv::server::demo {

namespace {

constexpr int OrderedCustomers = 6;
constexpr int LinesPerOrder = 4;

}  // namespace

void writeErpOrders(Database& db, const QDate& today) {
    const db::ResultSet customers = db.query(QStringLiteral(
        "SELECT CARI_KOD, PLASIYER_KODU FROM erp.TBLCASABIT WHERE CARI_TIP = 'A' ORDER BY CARI_KOD LIMIT %1").arg(OrderedCustomers));
    // Six customers with two orders of four lines make 48 lines, so with a full list no product is
    // ordered twice.
    const db::ResultSet products = db.query(QStringLiteral(
        "SELECT s.STOK_KODU, s.SATIS_FIAT1, s.KDV_ORANI FROM erp.TBLSTSABIT s JOIN erp.KV_STOKBAKIYE b ON b.STOK_KODU = s.STOK_KODU "
        "WHERE b.STOK_BAKIYE >= 5 ORDER BY s.STOK_KODU LIMIT 48"));
    // An empty list would make the modulo in the line loop divide by zero.
    if (products.isEmpty()) return;
    // Both counters run on across orders and customers, so order numbers stay unique and an order
    // starts with the product after the previous one's last.
    int product = 0, number = 0;
    for (int c = 0; c < customers.rowCount(); ++c) {
        const QString customer = customers.at(c, 0).toString();
        for (int order = 0; order < 2; ++order) {
            // Padded to 14 digits, so the first order is D00000000000001, the number the last
            // statement looks for.
            const QString fisno = QStringLiteral("D%1").arg(++number, 14, 10, QChar(u'0'));
            // The first customer's orders lie 3 and 10 days back, the sixth's 8 and 15.
            const QDateTime date = demoMoment(today.addDays(-3 - 7 * order - c), 9);
            double total = 0;
            for (int line = 1; line <= LinesPerOrder; ++line, ++product) {
                const int p = product % products.rowCount();
                // Runs through 2, 4, 6, 8 and 10; being even, half of it is a whole number for the
                // partial delivery.
                const double quantity = 2 + (product % 5) * 2;
                const double delivered = line == 1 ? quantity / 2 : 0;  // the first line is half delivered
                const double price = products.at(p, 1).toDouble();
                // Uses the same 0.8 as STHAR_NF below, so the head agrees with its lines: 2 pieces
                // at 100 add 160. KDV is not included.
                total += quantity * price * 0.8;
                db.exec(QStringLiteral(
                            "INSERT INTO erp.TBLSIPATRA (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, STHAR_NF, STHAR_BF, "
                            "STHAR_KDV, DEPO_KODU, STHAR_ACIKLAMA, STHAR_SATISK, STHAR_SATISK2, STHAR_FTIRSIP, LISTE_FIAT, "
                            "STHAR_HTUR, STHAR_CARIKOD, STRA_SIPKONT, FIRMA_DOVTUT, SUBE_KODU, STHAR_TESTAR, PLASIYER_KODU, "
                            "VADE_TARIHI, STHAR_ODEGUN) VALUES (:STOK, :FIS, :MIK, 'C', :TARIH, :NF, :BF, :KDV, 1, :CARI, "
                            "0.0002, 0, '6', :BF, 'H', :CARI, :SIRA, :TESLIM, 0, :TESTAR, :PLA, :VADE, 30)"),
                        {{QStringLiteral("STOK"), products.at(p, 0)},
                         {QStringLiteral("FIS"), fisno},
                         {QStringLiteral("MIK"), quantity},
                         {QStringLiteral("TARIH"), date},
                         {QStringLiteral("NF"), price * 0.8},
                         {QStringLiteral("BF"), price},
                         {QStringLiteral("KDV"), products.at(p, 2)},
                         {QStringLiteral("CARI"), customer},
                         {QStringLiteral("SIRA"), line},
                         {QStringLiteral("TESLIM"), delivered},
                         {QStringLiteral("TESTAR"), date.addDays(2)},
                         {QStringLiteral("PLA"), customers.at(c, 1)},
                         {QStringLiteral("VADE"), date.addDays(30)}});
            }
            // Written after the lines because the total is complete only now; both amount columns
            // take the same sum.
            db.exec(QStringLiteral(
                        "INSERT INTO erp.TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, BRUTTUTAR, GENELTOPLAM, "
                        "ACIKLAMA, FATKALEM_ADEDI, PLA_KODU, KAYITYAPANKUL, KAYITTARIHI) VALUES (0, '6', :FIS, :CARI, :TARIH, 2, "
                        ":TOPLAM, :TOPLAM, '', :ADET, :PLA, 'NETSIS', :TARIH)"),
                    {{QStringLiteral("FIS"), fisno},
                     {QStringLiteral("CARI"), customer},
                     {QStringLiteral("TARIH"), date},
                     {QStringLiteral("TOPLAM"), total},
                     {QStringLiteral("ADET"), LinesPerOrder},
                     {QStringLiteral("PLA"), customers.at(c, 1)}});
            db.exec(QStringLiteral("INSERT INTO erp.TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK3, ACIK4, ACIK8) "
                                   "VALUES (0, '6', :FIS, :CARI, 'N', 'Yurtiçi Kargo', 'Hafta içi teslim')"),
                    {{QStringLiteral("FIS"), fisno}, {QStringLiteral("CARI"), customer}});
        }
    }
    db.exec(QStringLiteral(
        "INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum, ACIKLAMA, "
        "KAYITID, TERMINALNO) SELECT STHAR_CARIKOD, date('now'), STOK_KODU, FISNO, STHAR_GCMIK - FIRMA_DOVTUT, "
        "CASE STRA_SIPKONT WHEN 2 THEN 'SEVK' ELSE 'IPTAL' END, 'A', 'Müşteri isteği', STHAR_CARIKOD, 1 "
        "FROM erp.TBLSIPATRA WHERE STHAR_FTIRSIP = '6' AND FISNO = 'D00000000000001' AND STRA_SIPKONT IN (2, 3)"));
}

}  // namespace kv::server::demo
