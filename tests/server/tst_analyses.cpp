/*
 * Runs the reporting procedures against a small seeded database and checks the columns they
 * return. For each test, init fills a new temporary folder and opens an embedded backend on it, so
 * changes made by one test do not reach the next. The helpers send SQL and EXEC calls down the
 * same path as a client command and reduce a result to one column of strings. Expected figures can
 * be worked out by hand from the seed rows, so a change to the seed usually means new expectations
 * in several tests.
 */
#include "core/Clock.h"
#include "server/engine/Database.h"
#include "support/EmbeddedServer.h"
#include "support/TempHome.h"
#include <QtTest>

using namespace kv::server;
using kv::db::ParamDirection;
using kv::db::ParamType;

namespace {

// Two customers of two representatives; orders, ERP documents and movements of this year in
// March, with times of day at the edges of the days.
QString seedSql(int year)
{
    // The year replaces each %1, so the text may hold no other percent-number marker. Orders and
    // arrivals sit on the first and last moments of a range of 1 to 11 March: 23:30 and 23:59 on
    // the 11th belong to it, midnight on the 12th does not. The P1 movements come to 3 + 4 + 9 - 5
    // = 11 while the balance written for it is 2, so the two differ by 9 pieces, and the order of
    // these two inserts matters.
    return QStringLiteral(
               "INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI, STOK_SIRA) VALUES ('0', 1, 'Merkez', 0);"
               "INSERT INTO tb_marka (MARKA) VALUES ('BOSCH');"
               "INSERT INTO TB_CARIBOLGE (IL, BOLGE) VALUES ('İSTANBUL', 'MARMARA');"
               "INSERT INTO tb_carisabit (cari_kod, cari_isim, il, plasiyer_kodu) VALUES"
               " ('C1', 'ÖZGÜVEN OTO', 'İSTANBUL', 'PLS01'), ('C2', 'KAYA OTO', 'ANKARA', 'PLS02');"
               "INSERT INTO tb_stoksabit (stok_kodu, stok_adi, marka, liste_fiat) VALUES"
               " ('P1', 'Yağ Filtresi', 'BOSCH', 100), ('P2', 'Buji', 'BOSCH', 50);"
               "INSERT INTO tb_siparis (siparis_no, cari_kodu, tarih, onaylanmis, genel_toplam) VALUES"
               " (1, 'C1', '%1-03-01 08:00:00', 'H', 10), (2, 'C1', '%1-03-11 23:30:00', 'E', 20),"
               " (3, 'C1', '%1-03-12 00:00:00', 'E', 30), (4, 'C2', '%1-03-05 12:00:00', 'H', 40),"
               " (5, 'C1', '%1-03-05 12:00:00', 'S', 50);"
               "INSERT INTO erp.TBLFATUIRS (FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, GENELTOPLAM, KDV) VALUES"
               " ('1', 'F1', 'C1', '%1-03-02 10:00:00', 2, 1200, 200), ('2', 'R1', 'C1', '%1-03-03 10:00:00', 4, 120, 20),"
               " ('3', 'IR1', 'C1', '%1-03-04 10:00:00', 2, 60, 10), ('3', 'IR2', 'C1', '%1-03-04 11:00:00', 2, 60, 10);"
               "INSERT INTO erp.TBLCAHAR (CARI_KOD, TARIH, BELGE_NO, ACIKLAMA, HAREKET_TURU, BORC, ALACAK) VALUES"
               " ('C1', '%1-03-02 10:00:00', 'F1', 'Satış', 'B', 1200, 0), ('C1', '%1-03-03 10:00:00', 'R1', 'İade', 'C', 0, 120),"
               " ('C1', '%1-03-04 10:00:00', 'T1', 'Çek', 'E', 0, 300), ('C1', '%1-03-05 10:00:00', 'T2', 'Nakit', 'D', 0, 60);"
               "INSERT INTO erp.TBLSTHAR (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, STHAR_NF, STHAR_FTIRSIP,"
               " STHAR_CARIKOD, IRSALIYE_NO, DEPO_KODU) VALUES"
               " ('P1', 'AF1', 3, 'G', '%1-03-01 00:00:00', 60, '2', 'S1', NULL, 1),"
               " ('P1', 'AF2', 4, 'G', '%1-03-11 23:59:00', 60, '2', 'S1', NULL, 1),"
               " ('P1', 'AF3', 9, 'G', '%1-03-12 00:00:00', 60, '2', 'S1', NULL, 1),"
               " ('P1', 'F1', 5, 'C', '%1-03-05 10:00:00', 100, '1', 'C1', 'IR2', 1);"
               // Written after the movements: a warehouse balance is the ERP's, so writing one books
               // the difference to the movements as a count.
               "INSERT INTO TB_STOKDEPO (STOK_KODU, DEPO_KODU, BAKIYE) VALUES ('P1', 1, 2), ('P2', 1, 0);"
               "INSERT INTO erp.TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU, TARIH) VALUES ('6', 'S1', 'C1', '%1-03-06 10:00:00');"
               "INSERT INTO erp.TBLSIPATRA (STOK_KODU, FISNO, STHAR_GCMIK, FIRMA_DOVTUT, STHAR_GCKOD, STHAR_TARIH, STHAR_NF,"
               " STHAR_FTIRSIP, STHAR_HTUR, DEPO_KODU, STRA_SIPKONT, STHAR_ACIKLAMA, STHAR_CARIKOD) VALUES"
               " ('P1', 'S1', 5, 1, 'C', '%1-03-06 10:00:00', 10, '6', 'H', 1, 1, 'C1', 'C1'),"
               " ('P2', 'S1', 2, 0, 'C', '%1-03-06 10:00:00', 10, '6', 'H', 1, 2, 'C1', 'C1'),"
               " ('P1', 'S1', 3, 3, 'C', '%1-03-06 10:00:00', 10, '6', 'H', 1, 3, 'C1', 'C1'),"
               " ('P2', 'ST1', 7, 0, 'G', '%1-03-06 10:00:00', 5, '7', 'H', 1, 1, NULL, NULL);"
               "UPDATE KV_ANALIZAYAR SET SATIS_PRIM_ORANI = 2, IADE_PRIM_ORANI = 1, TAHSILAT_PRIM_ORANI = 0.5;")
        .arg(year);
}

// The members are filled by position, so this order must follow that of kv::db::Param.
kv::db::Param param(const char* name, ParamType type, const QVariant& value)
{
    return {name, type, ParamDirection::Input, value};
}

// Values come as text in row order, so the comparisons also check sorting, and a number such as
// 1.5 is expected as "1.5". The column is looked up per row; an empty result gives an empty list
// whatever the name.
QStringList column(const kv::db::ResultSet& rows, const QString& name)
{
    QStringList values;
    for (int row = 0; row < rows.rowCount(); ++row)
        values << rows.at(row, rows.requireColumn(name)).toString();
    return values;
}

}  // namespace

class TestAnalyses : public QObject {
    Q_OBJECT

    std::unique_ptr<kv::test::TempHome> m_home;
    // Works in the folder of m_home, so it is declared after it and goes first when the members
    // are destroyed.
    std::unique_ptr<EmbeddedBackend> m_backend;
    // Read once, so the seed and the dates passed as parameters agree even if the year changes
    // during the run.
    const int m_year = kv::Clock::today().year();

    // Takes plain statements as well as procedure calls; a statement without a result is simply
    // run for its effect.
    kv::db::ResultSet run(const QString& text, const kv::db::ParamList& params = {})
    {
        kv::db::Command command;
        command.text = text;
        command.params = params;
        return m_backend->run(command).rows;
    }
    QDateTime march(int day) const { return QDateTime(QDate(m_year, 3, day), QTime(0, 0)); }
    // The call must use the names :P, :B and :E. Both days are passed as midnight, so including
    // the whole last day is left to the procedure.
    kv::db::ResultSet dayRange(const char* call, const QVariant& representative, int from, int to)
    {
        return run(QString::fromLatin1(call), {param("P", ParamType::Text, representative),
                                               param("B", ParamType::DateTime, march(from)),
                                               param("E", ParamType::DateTime, march(to))});
    }

private slots:
    void init()
    {
        m_home = std::make_unique<kv::test::TempHome>();
        // The seed goes in before the backend opens the folder, so the backend starts on a filled
        // database.
        Database::openFolder(m_home->path()).execScript(seedSql(m_year));
        m_backend = kv::test::openEmbeddedBackend(m_home->path());
    }
    void cleanup()
    {
        // The backend works inside the folder, so it has to be released before the folder is.
        m_backend.reset();
        m_home.reset();
    }

    // Both days of a range count whatever the time of day; deleted orders never; an empty
    // representative covers them all.
    void orderAnalysisBounds_data()
    {
        QTest::addColumn<QVariant>("representative");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("orders");
        // Order 1 is from 08:00 on the 1st and order 2 from 23:30 on the 11th, so both are in.
        // Order 3, at midnight on the 12th, is just outside, and order 5 is left out for its
        // status S.
        QTest::newRow("both days kept") << QVariant("PLS01") << 1 << 11 << QStringList{"1", "2"};
        QTest::newRow("one day, late in the evening") << QVariant("PLS01") << 11 << 11 << QStringList{"2"};
        // A null representative adds order 4, which belongs to the customer of PLS02.
        QTest::newRow("every representative") << QVariant() << 1 << 11 << QStringList{"1", "2", "4"};
        // An empty string must act like null. Order 5 has the same date and time as order 4, so
        // only its status keeps it out.
        QTest::newRow("empty as every representative") << QVariant("") << 1 << 5 << QStringList{"1", "4"};
        // A reversed range gives no rows rather than an error.
        QTest::newRow("start after end") << QVariant() << 11 << 1 << QStringList{};
    }
    void orderAnalysisBounds()
    {
        QFETCH(QVariant, representative);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, orders);
        auto rows = dayRange("EXEC ap_SiparisAnaliz :P,:B,:E", representative, from, to);
        QStringList found = column(rows, "siparis_no");
        QCOMPARE(found, orders.isEmpty() ? QStringList{} : QStringList(orders));
        // In the non-empty cases the first order belongs to C1 in İSTANBUL, the one province with
        // a region in the seed.
        if (!rows.isEmpty())
            QCOMPARE(rows.at(0, rows.requireColumn("KOD1")).toString(), QString("MARMARA"));
    }

    void bonusRowsTakeTheirRates()
    {
        auto rows = dayRange("EXEC ap_PlasiyerPrim :P,:B,:E", "PLS01", 1, 31);
        QCOMPARE(column(rows, "TIPI"), QStringList({"Satis Prim", "Iade Prim", "Tahsilat Prim", "Tahsilat Prim"}));
        // Sales and returns count without tax: 1200 - 200 = 1000, and 120 - 20 = 100 with a minus
        // sign. The collections are the credits of 300 and 60, one row each.
        QCOMPARE(column(rows, "TUTAR"), QStringList({"1000", "-100", "300", "60"}));
        // The rates are percentages: 2% of 1000 is 20, 1% of -100 is -1, and 0.5% of 300 and 60
        // gives 1.5 and 0.3.
        QCOMPARE(column(rows, "PRIM"), QStringList({"20", "-1", "1.5", "0.3"}));
        // The only customer of PLS02 has no invoices or account movements.
        QVERIFY(dayRange("EXEC ap_PlasiyerPrim :P,:B,:E", "PLS02", 1, 31).isEmpty());
    }

    // Each kind of credit as a share of the sales; no sales give 0, never a division error.
    void paymentRatios()
    {
        // Here B and E are whole numbers from 1 to 12, not dates, so dayRange cannot be used.
        const auto ratios = [this](const QVariant& representative) {
            return column(run("EXEC ap_PlsOdemeAnalizi :P,:B,:E",
                              {param("P", ParamType::Text, representative), param("B", ParamType::Int32, 1),
                               param("E", ParamType::Int32, 12)}),
                          "MIKTAR");
        };
        // The base is the sales debit of 1200: returns 120 / 1200 = 10%, cheques 300 / 1200 = 25%,
        // cash 60 / 1200 = 5%. Kinds without a movement still give a row with 0, so the position
        // in the list identifies the kind.
        QCOMPARE(ratios("PLS01"), QStringList({"10", "25", "0", "5", "0", "0"}));
        QCOMPARE(ratios("PLS02"), QStringList({"0", "0", "0", "0", "0", "0"}));
        const auto codes = run("EXEC ap_PlsOdemeAnalizi :P,:B,:E", {param("P", ParamType::Text, QVariant()),
                                                                    param("B", ParamType::Int32, 3),
                                                                    param("E", ParamType::Int32, 3)});
        // Fixes the order of the six rows, on which the lists of figures above rely.
        QCOMPARE(column(codes, "ISLEM"), QStringList({"IADEYUZDE", "CEKODEMEYUZDE", "SENETODEMEYUZDE",
                                                      "NAKITODEMEYUZDE", "HAVALEODEMEYUZDE", "KKARTIODEMEYUZDE"}));
    }

    void dispatchNotesWaitUntilInvoiced()
    {
        auto rows = run("EXEC ap_PlsIrsaliye :P", {param("P", ParamType::Text, "")});
        // The movement of invoice F1 names IR2 as its dispatch note, so IR2 is done and only IR1
        // is left.
        QCOMPARE(column(rows, "FATIRS_NO"), QStringList({"IR1"}));
    }

    void arrivalsOfTheDays()
    {
        auto rows = run("EXEC ap_BUGUNGIREN :C,:B,:E", {param("C", ParamType::Text, "C1"),
                                                        param("B", ParamType::DateTime, march(1)),
                                                        param("E", ParamType::DateTime, march(11))});
        QCOMPARE(column(rows, "stok_kodu"), QStringList({"P1"}));
        // The arrivals of 3 and 4 are added up into one row. The 9 at midnight on the 12th is too
        // late, and the 5 sold on the 5th is an outgoing movement. Both arrivals carry S1, not the
        // C1 passed in, so that parameter does not select by supplier.
        QCOMPARE(column(rows, "STHAR_GCMIK"), QStringList({"7"}));
    }

    // Open lines split by what the line's warehouse holds; delivered lines are in neither.
    void shipmentLists()
    {
        auto ready = run("EXEC ap_SevkeHazirStok");
        QCOMPARE(column(ready, "stok_kodu"), QStringList({"P1"}));
        // Ordered 5, delivered 1, so 4 are open. The warehouse holds 2 of them, which makes the
        // line only partly deliverable. The line with 3 of 3 delivered does not appear.
        QCOMPARE(column(ready, "KALANMIK"), QStringList({"4"}));
        QCOMPARE(column(ready, "durumu"), QStringList({"Kısmen Sevk Edilebilir"}));
        QCOMPARE(column(ready, "kod1"), QStringList({"MARMARA"}));
        auto waiting = run("EXEC ap_SevkEdilemeyenStok");
        QCOMPARE(column(waiting, "stok_kodu"), QStringList({"P2"}));
        // This is the open quantity of the purchase order line ST1, not of the customer's line.
        QCOMPARE(column(waiting, "stok_satsipmik"), QStringList({"7"}));
        // Two open pieces at a price of 10.
        QCOMPARE(column(waiting, "kalantutar"), QStringList({"20"}));
    }

    // A product is critical while its stock summed over the warehouses is at or below its
    // summed critical quantity; every warehouse change counts at once.
    void criticalStockFollowsTheWarehouses()
    {
        run("INSERT INTO erp.TBLSTSABIT (STOK_KODU, STOK_ADI, KOD_2, ALIS_FIAT1) VALUES ('P1', 'Yağ Filtresi', 'FLT', 42)");
        run("UPDATE TB_STOKDEPO SET KRITIK_MIKTAR = 3 WHERE STOK_KODU = 'P1'");
        auto rows = run("EXEC ap_KritikStok");
        // P1 has 2 in stock against a critical 3. P2 has a balance of 0 but no critical quantity
        // has been set for it, and it is not listed.
        QCOMPARE(column(rows, "stok_kodu"), QStringList({"P1"}));
        QCOMPARE(column(rows, "STOK_BAKIYE"), QStringList({"2"}));
        QCOMPARE(column(rows, "AZAMI_STOK"), QStringList({"9"}));
        QCOMPARE(column(rows, "KOD_2"), QStringList({"FLT"}));
        QCOMPARE(column(rows, "ALIS_FIAT1"), QStringList({"42"}));
        // The open customer quantity: 5 ordered less 1 delivered, with the fully delivered line
        // adding nothing.
        QCOMPARE(column(rows, "STOK_MUSSIPMIK"), QStringList({"4"}));

        // A writer's own conflict clause (the demo's) must not stop the totals.
        run("INSERT OR FAIL INTO TB_STOKDEPO (STOK_KODU, DEPO_KODU, BAKIYE, KRITIK_MIKTAR) VALUES ('P1', 2, 5, 1), ('P2', 2, 1, 1)");
        // P1 now has 2 + 5 = 7 against 3 + 1 = 4 and leaves the list. P2 has 0 + 1 = 1 against 1
        // and enters it, since equal counts as critical.
        QCOMPARE(column(run("EXEC ap_KritikStok"), "stok_kodu"), QStringList({"P2"}));
        run("DELETE FROM TB_STOKDEPO WHERE STOK_KODU = 'P1' AND DEPO_KODU = 2");
        run("UPDATE TB_STOKDEPO SET BAKIYE = 2 WHERE STOK_KODU = 'P2' AND DEPO_KODU = 2");
        rows = run("EXEC ap_KritikStok");
        // Without the second warehouse P1 is back at 2 against 3, while P2 has risen to 2 against
        // 1 and drops out.
        QCOMPARE(column(rows, "stok_kodu"), QStringList({"P1"}));
        QCOMPARE(column(rows, "asgari_stok"), QStringList({"3"}));

        // By brand, then code; a product's new brand moves it.
        run("UPDATE TB_STOKDEPO SET KRITIK_MIKTAR = 1 WHERE STOK_KODU = 'P2' AND DEPO_KODU = 1");
        // P2 now stands at 2 against 1 + 1 = 2, so both are critical. They share a brand, and the
        // code decides their order.
        QCOMPARE(column(run("EXEC ap_KritikStok"), "stok_kodu"), QStringList({"P1", "P2"}));
        run("INSERT INTO tb_marka (MARKA) VALUES ('NGK'), ('ATE')");
        run("UPDATE tb_stoksabit SET marka = 'NGK' WHERE stok_kodu = 'P1'");
        run("UPDATE tb_stoksabit SET marka = 'ATE' WHERE stok_kodu = 'P2'");
        rows = run("EXEC ap_KritikStok");
        // ATE sorts before NGK, so the brands turn the order by code around.
        QCOMPARE(column(rows, "stok_kodu"), QStringList({"P2", "P1"}));
        QCOMPARE(column(rows, "marka"), QStringList({"ATE", "NGK"}));
    }

    // The critical and idle stock lists read the catalogue's list rows: what changes in the ERP
    // after a first call (the card, the order lines, the movements) shows in the next call.
    void stockListsFollowTheErp()
    {
        // A day after the fixture's March movements, so today's purchase is the latest.
        const kv::ClockMoved june(QDate(m_year, 6, 15));
        run("INSERT INTO erp.TBLSTSABIT (STOK_KODU, STOK_ADI, KOD_2, ALIS_FIAT1) VALUES ('P1', 'Yağ Filtresi', 'FLT', 42)");
        run("UPDATE TB_STOKDEPO SET KRITIK_MIKTAR = 3 WHERE STOK_KODU = 'P1'");
        // Calls the procedure anew for each check, so a value kept from an earlier call would be
        // noticed.
        const auto critical = [this](const char* name) { return column(run("EXEC ap_KritikStok"), name); };
        // The price on the purchase invoices in the seed, which is separate from the card's own
        // price of 42.
        QCOMPARE(critical("ALIS_FIAT2"), QStringList({"60"}));

        run("UPDATE erp.TBLSTSABIT SET KOD_2 = 'FLT.01', ALIS_FIAT1 = 45 WHERE STOK_KODU = 'P1'");
        QCOMPARE(critical("KOD_2"), QStringList({"FLT.01"}));
        QCOMPARE(critical("ALIS_FIAT1"), QStringList({"45"}));

        // The clock has been moved, so this is 15 June; the rows added below are dated after all
        // seeded movements.
        const QString today = kv::Clock::today().toString("yyyy-MM-dd");
        run(QStringLiteral("INSERT INTO erp.TBLSIPATRA (STOK_KODU, FISNO, STHAR_GCMIK, FIRMA_DOVTUT, STHAR_GCKOD, STHAR_TARIH,"
                           " STHAR_NF, STHAR_FTIRSIP, STHAR_HTUR, DEPO_KODU, STRA_SIPKONT, STHAR_ACIKLAMA, STHAR_CARIKOD) VALUES"
                           " ('P1', 'S1', 6, 0, 'C', '%1 10:00:00', 10, '6', 'H', 1, 4, 'C1', 'C1'),"
                           " ('P1', 'ST2', 8, 2, 'G', '%1 10:00:00', 5, '7', 'H', 1, 1, NULL, NULL)")
                .arg(today));
        // The new customer line adds 6 open pieces to the 4 from the seed.
        QCOMPARE(critical("STOK_MUSSIPMIK"), QStringList({"10"}));
        // The open purchase quantity of the new line ST2: 8 ordered less 2 delivered.
        QCOMPARE(critical("stok_satsipmik"), QStringList({"6"}));
        // The line is now delivered in full, 6 of 6, so the open quantity must fall back to 4.
        run("UPDATE erp.TBLSIPATRA SET FIRMA_DOVTUT = 6 WHERE FISNO = 'S1' AND STRA_SIPKONT = 4");
        QCOMPARE(critical("STOK_MUSSIPMIK"), QStringList({"4"}));

        // A later purchase dispatch note gives the purchase price and the balance; taken back,
        // the invoice before it counts again.
        run(QStringLiteral("INSERT INTO erp.TBLSTHAR (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, STHAR_NF,"
                           " STHAR_FTIRSIP, STHAR_CARIKOD, DEPO_KODU) VALUES ('P1', 'AI1', 1, 'G', '%1 09:00:00', 65, '4', 'S1', 1)")
                .arg(today));
        QCOMPARE(critical("ALIS_FIAT2"), QStringList({"65"}));
        // One piece arrived on top of the 2 in stock. The movement alone was inserted, so the
        // balance has to follow it without a write to TB_STOKDEPO.
        QCOMPARE(critical("STOK_BAKIYE"), QStringList({"3"}));
        run("DELETE FROM erp.TBLSTHAR WHERE FISNO = 'AI1'");
        QCOMPARE(critical("ALIS_FIAT2"), QStringList({"60"}));
        QCOMPARE(critical("STOK_BAKIYE"), QStringList({"2"}));

        // Idle: in stock and nothing out within the days; a sale today ends it, taken back it is
        // idle again; the March sale counts for a period that reaches back to it.
        const auto idle = [this](int days) {
            return column(run("EXEC ap_HareketsizStok :C,:D",
                              {param("C", ParamType::Text, "C1"), param("D", ParamType::Int32, days)}),
                          "stok_kodu");
        };
        // Thirty days back from 15 June ends in May, well after the sale of 5 March. P2 is not
        // listed, as it has nothing in stock.
        QCOMPARE(idle(30), QStringList({"P1"}));
        run(QStringLiteral("INSERT INTO erp.TBLSTHAR (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, STHAR_NF,"
                           " STHAR_FTIRSIP, STHAR_CARIKOD, DEPO_KODU) VALUES ('P1', 'F9', 1, 'C', '%1 10:00:00', 100, '1', 'C1', 1)")
                .arg(today));
        QCOMPARE(idle(30), QStringList());
        run("DELETE FROM erp.TBLSTHAR WHERE FISNO = 'F9'");
        QCOMPARE(idle(30), QStringList({"P1"}));
        // One more than the day of the year reaches back into the previous December, so the March
        // sale falls inside the period in any year.
        QCOMPARE(idle(kv::Clock::today().dayOfYear() + 1), QStringList());
    }

    // The search query comes without EXEC, as SQL Server takes it first in a batch; a word
    // that names no procedure is still a statement.
    void callWithoutExec()
    {
        run("INSERT INTO TB_ARAMA (KULLID, KISIT1, SONUC, TARIH) VALUES ('C1', 'Marka : BOSCH', 4, '"
            + QString::number(m_year) + "-03-11 22:00:00'), ('C2', 'x', 1, '" + QString::number(m_year)
            + "-03-11 22:00:00')");
        // Both searches were made at 22:00 on the 11th, so the single-day range covers them; C2
        // drops out because it belongs to PLS02.
        auto rows = dayRange("ap_AramaSorgulama :P,:B,:E", "PLS01", 11, 11);
        QCOMPARE(column(rows, "KISIT1"), QStringList({"Marka : BOSCH"}));
        QCOMPARE(column(rows, "cari_isim"), QStringList({"ÖZGÜVEN OTO"}));
        // Shows that both searches are stored, so the call above left one out by its own choice,
        // and that a bare SELECT is still run as a statement.
        QCOMPARE(run("SELECT count(*) AS N FROM TB_ARAMA").at(0, 0).toInt(), 2);
    }
};

// The moc output has to be included below, as the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestAnalyses)
#include "tst_analyses.moc"
