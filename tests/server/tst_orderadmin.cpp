/*
 * Tests the office's side of orders: the waiting list, a customer's orders and lines by state, the
 * lines and header of one order, edits of discount rates and the list of representatives. Each
 * test gets a fresh data folder, which init seeds and opens and cleanup removes, so tests may
 * change data freely. They send statements through run and compare the rows with the seed, whose
 * order numbers and prices are chosen so that a wrong filter or join gives a different result.
 */
#include "db/DbError.h"
#include "server/engine/Database.h"
#include "support/EmbeddedServer.h"
#include "support/TempHome.h"
#include <QtTest>

using namespace kv::server;
using kv::db::ParamDirection;
using kv::db::ParamType;

namespace {

// Two customers; orders of C1 in every state (1 waiting, 2 waiting and locked, 3 failed,
// 4 transferred, 5 deleted) and a waiting order 6 of C2 sent by its representative.
const char* const kSeedSql =
    "INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI, STOK_SIRA) VALUES ('1', 3, 'Ankara Şube', 0);"
    "INSERT INTO tb_marka (MARKA) VALUES ('BOSCH');"
    "INSERT INTO tb_carisabit (cari_kod, cari_isim, kosul_kodu, plasiyer_kodu, CARI_SUBE_KODU) VALUES"
    " ('C1', 'ÖZGÜVEN OTO', 'K1', 'PLS01', '9'), ('C2', 'KAYA OTO', NULL, 'PLS02', '9');"
    "INSERT INTO tb_stoksabit (stok_kodu, stok_adi, marka, uretici_kodu, raf_kodu, br2_payda, liste_fiat, kdv_orani) VALUES"
    " ('P1', 'Yağ Filtresi', 'BOSCH', 'F 026', 'A-01', 12, 100, 20), ('P2', 'Buji', 'BOSCH', 'FR7', 'B-02', 4, 50, 20);"
    "INSERT INTO TB_STOKDEPO (STOK_KODU, DEPO_KODU, BAKIYE) VALUES ('P1', 3, 17), ('P1', 1, 99);"
    "INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, onaylanmis, kilitli, kilit_aciklama, HATAACK,"
    " SUBE_KODU, DEPO_KODU, genel_toplam, genel_isk1o, plasiyermi, plasiyer_kodu) VALUES"
    " (1, 'C1', 'C1', 'H', 'H', NULL, NULL, 1, 3, 120, 10, 'H', NULL),"
    " (2, 'C1', 'C1', 'H', 'E', 'Ödeme bekleniyor', NULL, 1, 3, 50, 0, 'H', NULL),"
    " (3, 'C1', 'C1', 'X', 'H', NULL, 'Stok kartı yok', 1, 3, 70, 0, 'H', NULL),"
    " (4, 'C1', 'C1', 'E', 'H', NULL, NULL, 1, 3, 80, 0, 'H', NULL),"
    " (5, 'C1', 'C1', 'S', 'H', NULL, NULL, 1, 3, 90, 0, 'H', NULL),"
    " (6, 'C2', 'C2', 'H', 'H', NULL, NULL, 1, 3, 10, 0, 'E', 'PLS09');"
    "INSERT INTO tb_siparisdetay (inckeyno, siparis_no, cari_kodu, stok_kodu, miktar, liste_fiat, brutfiyat, netfiyat,"
    " kdv_orani, isk1) VALUES"
    " (11, 1, 'C1', 'P1', 2, 100, 100, 90, 20, 10), (12, 1, 'C1', 'P2', 1, 50, 50, 50, 20, 0),"
    " (41, 4, 'C1', 'P2', 3, 50, 50, 50, 20, 0), (51, 5, 'C1', 'P1', 1, 100, 100, 100, 20, 0);";

// The office's order header statement, as the client sends it.
const char* const kHeaderSql =
    "select CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL,siparis_no,"
    "cari_kodu,cari_isim,tarih,plasiyermi,tb_siparis.plasiyer_kodu,muhasebe_onay,tb_siparis.kosul_kodu,ISNAKLIYE,\n"
    "  tb_carisabit.plasiyer_kodu as kart_plasiyer_kodu,siparis_not,brut_toplam,tb_siparis.iskonto,CARICARPAN,SUBE_KODU,"
    "DEPO_KODU,NAKLIYE_TUTAR,\n"
    "  (tb_siparis.iskonto-genel_isk1t-genel_isk2t-genel_isk3t) as satir_isk,(brut_toplam-tb_siparis.iskonto) as aratoplam,\n"
    "  kdv,genel_toplam,vade,genel_isk1t,genel_isk2t,genel_isk3t,genel_isk1o,genel_isk2o\n"
    "  ,genel_isk3o,kayit_carikodu,SEVKTIPI,SEVKFIRMA from tb_siparis,tb_carisabit where siparis_no=:siparis_no\n"
    "  and tb_siparis.cari_kodu=tb_carisabit.cari_kod";

kv::db::Param text(const char* name, const QVariant& value)
{
    return {name, ParamType::Text, ParamDirection::Input, value};
}

// Collects one column over all rows as integers, so that a list of order numbers can be compared
// in a single step, order included. A NULL would come out as 0.
QList<int> column(const kv::db::ResultSet& rows, const QString& name)
{
    QList<int> values;
    for (const auto& row : rows.rows())
        values << row[size_t(rows.requireColumn(name))].toInt();
    return values;
}

}  // namespace

class TestOrderAdmin : public QObject {
    Q_OBJECT

    std::unique_ptr<kv::test::TempHome> m_home;
    // Holds an open connection to the folder of m_home, so it has to be released before that
    // folder.
    std::unique_ptr<EmbeddedBackend> m_backend;

    // Covers statements with and without parameters and returns the rows alone. A refused
    // statement surfaces as a DbError, which netPriceFollowsEditedRates relies on.
    kv::db::ResultSet run(const QString& text, const kv::db::ParamList& params = {})
    {
        kv::db::Command command;
        command.text = text;
        command.params = params;
        return m_backend->run(command).rows;
    }

private slots:
    void init()
    {
        m_home = std::make_unique<kv::test::TempHome>();
        // The seeding connection is a temporary and is gone at the end of this statement, before
        // the backend opens the folder.
        Database::openFolder(m_home->path()).execScript(QString::fromUtf8(kSeedSql));
        m_backend = kv::test::openEmbeddedBackend(m_home->path());
    }
    void cleanup()
    {
        // The backend goes first, so that no connection is open when the folder's owner is
        // destroyed.
        m_backend.reset();
        m_home.reset();
    }

    void waitingListByLockFilter_data()
    {
        QTest::addColumn<QVariant>("kilit");
        QTest::addColumn<QList<int>>("orders");
        // Order 3 failed its transfer but still counts as waiting, while 4 (transferred) and 5
        // (deleted) appear in none of the rows.
        QTest::newRow("locked left out") << QVariant(QStringLiteral("H")) << QList<int>{1, 3, 6};
        QTest::newRow("NULL lists all") << QVariant() << QList<int>{1, 2, 3, 6};
        QTest::newRow("only locked") << QVariant(QStringLiteral("E")) << QList<int>{2};
    }
    void waitingListByLockFilter()
    {
        QFETCH(QVariant, kilit);
        QFETCH(QList<int>, orders);
        const auto rows = run(QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"), {text("KILIT", kilit)});
        QCOMPARE(column(rows, QStringLiteral("siparis_no")), orders);
    }

    void waitingListColumns()
    {
        auto rows = run(QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"), {text("KILIT", QVariant())});
        // The first fifteen columns are pinned by position as well as by name. HATAACK, read
        // further down, comes after them.
        QCOMPARE(rows.columns().mid(0, 15),
                 QStringList({"KILIT_SEBEP", "siparis_no", "SUBEADI", "tarih", "SEVKTIPI", "SEVKFIRMA", "kilitli",
                              "cari_kodu", "KOSUL_KODU", "PLASIYER_KODU", "muhasebe_onay", "cari_isim", "genel_toplam",
                              "siparis_not", "ONAYLANMIS"}));
        // With NULL as the filter the rows are orders 1, 2, 3 and 6, so positions 0 to 3 stand for
        // these.
        rows.setPosition(1);  // order 2, locked
        QCOMPARE(rows.text("KILIT_SEBEP"), QStringLiteral("Ödeme bekleniyor"));
        QCOMPARE(rows.text("SUBEADI"), QStringLiteral("Ankara Şube"));
        QCOMPARE(rows.text("PLASIYER_KODU"), QStringLiteral("PLS01"));  // the card's, sent by the customer
        rows.setPosition(0);
        // Order 1 has no lock text. The NULL reads as an empty string.
        QCOMPARE(rows.text("KILIT_SEBEP"), QString());
        rows.setPosition(2);
        QCOMPARE(rows.text("HATAACK"), QStringLiteral("Stok kartı yok"));
        rows.setPosition(3);
        QCOMPARE(rows.text("PLASIYER_KODU"), QStringLiteral("PLS09"));  // the representative who sent it
    }

    void customerListsByState_data()
    {
        QTest::addColumn<QString>("onay");
        QTest::addColumn<QList<int>>("orders");
        QTest::addColumn<QList<int>>("lineOrders");
        // State "H" also brings the failed order 3, whose own state is "X". The line list names
        // order 1 twice for its two lines, and 2 and 3 not at all because they have none.
        QTest::newRow("not yet in the ERP") << "H" << QList<int>{1, 2, 3} << QList<int>{1, 1};
        QTest::newRow("transferred") << "E" << QList<int>{4} << QList<int>{4};
    }
    void customerListsByState()
    {
        QFETCH(QString, onay);
        QFETCH(QList<int>, orders);
        QFETCH(QList<int>, lineOrders);
        const kv::db::ParamList params = {text("CARIKOD", "C1"), text("ONAY", onay)};
        // Both procedures get the same parameters. The deleted order 5 has a line of its own in
        // the seed, so either list would show it if the state were ignored.
        QCOMPARE(column(run(QStringLiteral("EXEC ap_Siparis :CARIKOD,:ONAY"), params), "siparis_no"), orders);
        QCOMPARE(column(run(QStringLiteral("EXEC ap_SiparisDetay :CARIKOD,:ONAY"), params), "siparis_no"), lineOrders);
    }

    // Order 1 has a general rate of 10: the line's net 90 becomes 81, with VAT 97.2 a piece.
    void customerLinesAfterGeneralRates()
    {
        auto lines = run(QStringLiteral("EXEC ap_SiparisDetay :CARIKOD,:ONAY"), {text("CARIKOD", "C1"), text("ONAY", "H")});
        QVERIFY(qFuzzyCompare(lines.toDouble("net_fiat"), 81.0));
        // The line's quantity is 2: 81 times 2 is 162, and with 20 % VAT 194.4.
        QVERIFY(qFuzzyCompare(lines.toDouble("nettutar"), 162.0));
        QVERIFY(qFuzzyCompare(lines.toDouble("kdvnettutar"), 194.4));
        QCOMPARE(lines.text("stok_adi"), QStringLiteral("Yağ Filtresi"));
    }

    void orderLinesOfOneOrder()
    {
        auto lines = run(QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no "),
                         {{"siparis_no", ParamType::Int32, ParamDirection::Input, 1}});
        // As in the waiting list, the leading columns are checked by position too.
        QCOMPARE(lines.columns().mid(0, 12),
                 QStringList({"STOK_KODU", "MIKTAR", "DEPO_KODU", "KDV_ORANI", "isk1", "isk2", "isk3", "isk4", "isk5",
                              "isk6", "brutfiyat", "sp_not"}));
        // SIRA numbers the lines within the order, starting at 1.
        QCOMPARE(column(lines, "SIRA"), QList<int>({1, 2}));
        // P1 also has 99 pieces in warehouse 1, so a lookup that ignored the warehouse would not
        // give 17.
        QCOMPARE(lines.toDouble("stok_bakiye"), 17.0);  // in the order's warehouse 3
        // The net price of 90 times 2. The order's general rate of 10 is not taken off here,
        // unlike in ap_SiparisDetay, which gives 162 for the same line.
        QCOMPARE(lines.toDouble("nettoplam"), 180.0);
        // The 12 is the value the seed puts into br2_payda of P1.
        QCOMPARE(lines.toInt("br1_payda"), 12);
        QCOMPARE(lines.text("RAF_KODU"), QStringLiteral("A-01"));
        lines.next();
        // P2 has no row in TB_STOKDEPO. Its line must still be listed, with a balance of 0.
        QCOMPARE(lines.toDouble("stok_bakiye"), 0.0);  // no stock row
    }

    void headerStatementRunsAsWritten()
    {
        // The statement uses SQL Server's ISNULL and BIT and mixes upper and lower case in its
        // names, so this also checks that the embedded backend accepts such text.
        auto header = run(QString::fromLatin1(kHeaderSql), {{"siparis_no", ParamType::Int32, ParamDirection::Input, 1}});
        QCOMPARE(header.rowCount(), 1);
        QCOMPARE(header.toInt("SUBE_KODU"), 1);  // the order's branch, not the card's 9
        QCOMPARE(header.text("kart_plasiyer_kodu"), QStringLiteral("PLS01"));
        // C1 has the condition code K1 on its card, so the CASE gives 1.
        QVERIFY(header.toBool("ISKOSUL"));
    }

    void netPriceFollowsEditedRates()
    {
        // The update sets only quantity and rates, not netfiyat. The new net price has to come
        // from the database itself.
        run(QStringLiteral("update  tb_siparisdetay set miktar=:miktar, ISK1 =:ISK1, ISK2 =:ISK2 where inckeyno =:k"),
            {{"miktar", ParamType::Double, ParamDirection::Input, 5.0}, {"ISK1", ParamType::Double, ParamDirection::Input, 20.0},
             {"ISK2", ParamType::Double, ParamDirection::Input, 50.0}, {"k", ParamType::Int32, ParamDirection::Input, 11}});
        auto line = run(QStringLiteral("SELECT netfiyat, miktar FROM tb_siparisdetay WHERE inckeyno = 11"));
        // The rates apply one after the other: 100 less 20 % is 80, and less 50 % is 40. Added up
        // to 70 % they would give 30.
        QVERIFY(qFuzzyCompare(line.toDouble("netfiyat"), 40.0));
        QCOMPARE(line.toDouble("miktar"), 5.0);
        // A rate above 100 would make the price negative, and the update is refused with an error.
        QVERIFY_THROWS_EXCEPTION(kv::db::DbError, run(QStringLiteral("UPDATE tb_siparisdetay SET isk3 = 101 WHERE inckeyno = 11")));
    }

    void representativesWithCodes()
    {
        // The rows go in with PLS02 first, so that the sorting by code can be seen, and OFIS has
        // no code.
        Database::openFolder(m_home->path())
            .execScript(QStringLiteral("INSERT INTO tb_plasiyer (plasiyer_giris_kodu, plasiyer_kodu, plasiyer_adi) VALUES"
                                       " ('PLS02', 'PLS02', 'Ali'), ('OFIS', NULL, 'Ofis'), ('PLS01', 'PLS01', 'Ayşe')"));
        const auto rows = run(QStringLiteral("EXEC ap_GetPlasiyer"));
        QCOMPARE(rows.columns(), QStringList({"PLASIYER_KODU", "PLASIYER_ACIKLAMA"}));
        // OFIS is left out for its missing code, and PLS01 comes first although it was inserted
        // last.
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(rows.text("PLASIYER_KODU"), QStringLiteral("PLS01"));
    }
};

QTEST_MAIN(TestOrderAdmin)
#include "tst_orderadmin.moc"
