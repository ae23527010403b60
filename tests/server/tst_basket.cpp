/*
 * Checks the basket from the client's side: lines are inserted with the client's statement, listed
 * and totalled by ap_Sepet, and removed by the delete procedures. The expected prices come mostly
 * from the catalogue list for the same customer, so the test holds basket and list to the same
 * arithmetic. One seeded database and one backend serve the whole class, and only the basket table
 * is emptied before each test. A test that changes another table therefore has to put it back
 * itself.
 */
#include "db/DbError.h"
#include "server/engine/Database.h"
#include "server/engine/EmbeddedBackend.h"
#include "support/EmbeddedServer.h"
#include "support/RowLookup.h"
#include "support/TempHome.h"
#include <QtTest>

using namespace kv::server;
using kv::db::Param;
using kv::db::ParamDirection;
using kv::db::ParamType;

namespace {

// A customer with two general discounts and a price condition for BOSCH; a plain product, a
// net-price campaign, a percentage campaign and a substitute without stock.
const char* const kSeedSql =
    "INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI, STOK_SIRA) VALUES ('0', 1, 'MERKEZ', 0);"
    "INSERT INTO tb_marka (MARKA) VALUES ('BOSCH'), ('TRW');"
    "INSERT INTO TB_KOSUL (KOSUL_KODU) VALUES ('K1');"
    "INSERT INTO TB_KOSULISKONTO (KOSUL_KODU, MARKA, ISKONTO) VALUES ('K1', 'BOSCH', 10);"
    "INSERT INTO tb_carisabit (cari_kod, cari_isim, kosul_kodu, ISKONTO1, ISKONTO2) VALUES ('C1', 'ÖZGÜVEN OTO', 'K1', 10, 5);"
    "INSERT INTO tb_stoksabit (stok_kodu, stok_adi, uretici_kodu, marka, liste_fiat, kdv_orani, KAMPANYA, KMP_ORAN,"
    " KMP_FIYAT, MUADILID) VALUES"
    " ('BSH-1', 'Yağ Filtresi', '0 986 452 041', 'BOSCH', 100, 18, 0, 0, 0, 7),"
    " ('TRW-2', 'Fren Balatası', 'GDB1330', 'TRW', 120, 18, 1, 0, 80, 0),"
    " ('TRW-3', 'Amortisör', 'JGM1013', 'TRW', 50, 18, 2, 10, 0, 0),"
    " ('BSH-4', 'Hava Filtresi', 'F 026 400 348', 'BOSCH', 200, 20, 0, 0, 0, 7);"
    "INSERT INTO tb_stoksabit (stok_kodu, stok_adi, marka, liste_fiat, kdv_orani, AKTIF) VALUES"
    " ('ESKI-5', 'Eski Ürün', 'BOSCH', 30, 18, 'H');"
    "INSERT INTO TB_STOKDEPO (STOK_KODU, DEPO_KODU, BAKIYE, KRITIK_MIKTAR) VALUES ('BSH-1', 1, 10, 2);";

// The basket page's result columns.
const QStringList kBasketColumns = {
    "sp_onay", "stok_kodu", "STOK_ADI", "IMG", "sp_not", "sepet_kayit", "uretici_kodu", "kayit_zamani", "marka",
    "muadil", "muadil_kod", "miktar", "stok_durum", "stok_durum1", "stok_durum2", "TSTOKDURUM", "STOK_BAKIYE",
    "STOK_BAKIYE1", "STOK_BAKIYE2", "olcu_br1", "Liste_fiat", "ORAN1", "ORAN2", "ORAN3", "ORAN4", "ORAN5", "ORAN6",
    "ORAN7", "cep_isk", "OZELFIYAT", "NETMALIYET", "KDVNETMALIYET", "NETTOPLAM", "KDVLINETTOPLAM", "KAMPANYA",
    "INCKEYNO"};

// Says who acts and how much of the basket is meant. The defaults are the customer on terminal 1
// looking at the whole basket. addLine uses the same type for the writer of a line and ignores the
// last field.
struct Scope {
    QString representativeFlag = QStringLiteral("H");
    QString representativeCode;
    int terminal = 1;
    // True takes in all of the customer's lines. False limits the call to lines whose
    // representative flag, representative code and terminal match the fields above.
    bool whole = true;
};

// The outputs are asked for without the "@" they are sent with. A name that is not found gives
// NaN, which fails a comparison with any number, so a missing total cannot pass for 0. A null
// value, however, reads as 0.
double outputOf(const kv::db::CommandResult& result, const QString& name)
{
    for (const Param& p : result.outputs)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return p.value.toDouble();
    return qQNaN();
}

}  // namespace

class TestBasket : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<kv::test::TempHome> m_home;
    std::unique_ptr<EmbeddedBackend> m_backend;

    kv::db::CommandResult run(kv::db::Command command) { return m_backend->run(command); }

    // Runs client SQL through the backend, so it passes the same checks as the application's own
    // statements. A refused statement throws DbError, and refusesBadQuantities depends on that.
    kv::db::CommandResult statement(const QString& text, const kv::db::ParamList& params = {})
    {
        kv::db::Command command;
        command.text = text;
        command.params = params;
        return run(command);
    }

    // Calls ap_Sepet as a procedure for customer C1, with its parameters named in SQL Server's
    // way. The result holds both the lines, in its rows, and the four totals, in its outputs.
    kv::db::CommandResult basket(const Scope& scope = {})
    {
        kv::db::Command command;
        command.kind = kv::db::Command::Kind::Procedure;
        command.text = QStringLiteral("ap_Sepet");
        command.params = {{"@CARIKOD", ParamType::Text, ParamDirection::Input, QStringLiteral("C1")},
                          {"@PLASIYERMI", ParamType::Text, ParamDirection::Input, scope.representativeFlag},
                          {"@PLASIYERKODU", ParamType::Text, ParamDirection::Input, scope.representativeCode},
                          {"@TERMINALNO", ParamType::Int32, ParamDirection::Input, scope.terminal},
                          {"@TUMU", ParamType::Bool, ParamDirection::Input, scope.whole}};
        // The totals are output parameters: they go in as nulls and are read back with outputOf.
        for (const char* name : {"@BRUTTUTAR", "@SATIRISK", "@TOPLAMISK", "@KDV"})
            command.params.push_back({name, ParamType::Double, ParamDirection::Output, QVariant()});
        return run(command);
    }

    // The client's basket-row insert; the line is written by the customer on terminal 1 unless told.
    void addLine(const QString& code, const QVariant& quantity, double pocket = 0, double special = 0, const Scope& writer = {})
    {
        // The insert does not set sp_onay, so the column's default decides;
        // totalsOfMarkedLinesOnly relies on new lines being marked. The quantity is a variant so
        // that a null can be sent too. kayit_id is C1 even when the writer is a representative.
        statement(QStringLiteral("insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,"
                                 "cep_isk,kayit_id,sp_not,OZELFIYAT) values (:cari_kodu,:stok_kodu,:miktar,:plasiyermi,"
                                 ":plasiyer_kodu,:terminal_no,:cep_isk,:kayit_id,:sp_not,:OZELFIYAT)"),
                  {{"cari_kodu", ParamType::Text, ParamDirection::Input, QStringLiteral("C1")},
                   {"stok_kodu", ParamType::Text, ParamDirection::Input, code},
                   {"miktar", ParamType::Double, ParamDirection::Input, quantity},
                   {"plasiyermi", ParamType::Text, ParamDirection::Input, writer.representativeFlag},
                   {"plasiyer_kodu", ParamType::Text, ParamDirection::Input, writer.representativeCode},
                   {"terminal_no", ParamType::Int32, ParamDirection::Input, writer.terminal},
                   {"cep_isk", ParamType::Double, ParamDirection::Input, pocket},
                   {"kayit_id", ParamType::Text, ParamDirection::Input, QStringLiteral("C1")},
                   {"sp_not", ParamType::Text, ParamDirection::Input, QString()},
                   {"OZELFIYAT", ParamType::Double, ParamDirection::Input, special}});
    }

    // A check in the stand-in's own SQL (SQLite's forms, refused in client statements).
    QVariant ownScalar(const QString& sql) { return m_backend->database().scalar(sql); }

    // Returns the first cell, or a null variant when there are no rows. After toInt, no row, a
    // null and a real 0 all look the same.
    QVariant scalar(const QString& sql)
    {
        const kv::db::ResultSet rows = statement(sql).rows;
        return rows.isEmpty() ? QVariant() : rows.at(0, 0);
    }

    // ap_Liste's row for one product code and customer C1.
    kv::db::ResultSet listRow(const QString& code)
    {
        // The search may bring other products as well, so the row is picked by its code. Callers
        // that need the row should check that it is there, as pricesLikeTheList does.
        return kv::test::rowWhere(run(kv::test::quickSearchCommand(code, QStringLiteral("C1"))).rows, "stok_kodu", code);
    }

private slots:
    // Runs once for the class. The seed has to be in the folder before the backend is opened, and
    // the tests share the products and prices from here on.
    void initTestCase()
    {
        m_home = std::make_unique<kv::test::TempHome>();
        Database db = Database::openFolder(m_home->path());
        db.execScript(QString::fromUtf8(kSeedSql));
        m_backend = kv::test::openEmbeddedBackend(m_home->path());
    }

    // Runs before each test and each data row, so row counts and totals always start from an empty
    // basket. Other tables keep what a test leaves in them.
    void init() { statement(QStringLiteral("DELETE FROM tb_sepet")); }

    // A line without pocket discount or special price costs what the catalogue list says; the
    // pocket discount comes on top of the list's rates and a special price replaces them.
    void pricesLikeTheList_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("pocket");
        QTest::addColumn<double>("special");
        QTest::addColumn<double>("factor");  // basket net price / list net price; 0: the special price
        QTest::newRow("condition and general discounts") << "BSH-1" << 0.0 << 0.0 << 1.0;
        QTest::newRow("net-price campaign") << "TRW-2" << 0.0 << 0.0 << 1.0;
        QTest::newRow("percentage campaign") << "TRW-3" << 0.0 << 0.0 << 1.0;
        QTest::newRow("other VAT rate") << "BSH-4" << 0.0 << 0.0 << 1.0;
        // The factor is 1 - 12.5 / 100 = 0.875, applied to the list's net price and not to its
        // gross price.
        QTest::newRow("pocket discount") << "BSH-1" << 12.5 << 0.0 << 0.875;
        // The line has a pocket discount of 10 as well, which must have no effect: the net price
        // is 75, not 67.5.
        QTest::newRow("special price") << "BSH-4" << 10.0 << 75.0 << 0.0;
    }

    void pricesLikeTheList()
    {
        QFETCH(QString, code);
        QFETCH(double, pocket);
        QFETCH(double, special);
        QFETCH(double, factor);
        addLine(code, 3, pocket, special);
        kv::db::ResultSet lines = basket().rows;
        QCOMPARE(lines.rowCount(), 1);
        lines.first();
        const kv::db::ResultSet listed = listRow(code);
        QVERIFY(!listed.isEmpty());
        // A factor of 0 is a marker and not a rate; it selects the special price as the expected
        // net.
        const double expectedNet = factor == 0 ? special : listed.toDouble("netmaliyet") * factor;
        // Taken from the list row, so the test needs no VAT rate of its own: it comes to 1.18 for
        // a product with 18 and 1.2 for BSH-4 with 20. The list's net price must not be 0 here.
        const double vatFactor = listed.toDouble("KDVNETMALIYET") / listed.toDouble("netmaliyet");
        QCOMPARE(lines.toDouble("Liste_fiat"), listed.toDouble("LISTE_FIAT"));
        // The seven rates must equal the list's in all the cases, also where a pocket discount or
        // a special price changes the net price. Those two act on the price without altering the
        // rates shown.
        for (const char* rate : {"ORAN1", "ORAN2", "ORAN3", "ORAN4", "ORAN5", "ORAN6", "ORAN7"})
            QCOMPARE(lines.toDouble(rate), listed.toDouble(rate));
        QCOMPARE(lines.toDouble("NETMALIYET"), expectedNet);
        QCOMPARE(lines.toDouble("KDVNETMALIYET"), expectedNet * vatFactor);
        QCOMPARE(lines.toDouble("NETTOPLAM"), expectedNet * 3);
        QCOMPARE(lines.toDouble("KDVLINETTOPLAM"), expectedNet * vatFactor * 3);
    }

    void returnsTheBasketColumns()
    {
        addLine("BSH-1", 2);
        const kv::db::ResultSet lines = basket().rows;
        // Looks only for presence, so further columns or another order are accepted, and a failure
        // names the missing column.
        for (const QString& column : kBasketColumns)
            QVERIFY2(lines.hasColumn(column), qPrintable(column));
        // BSH-1 has 10 in stock with a critical quantity of 2, and this is the status such a
        // product must show.
        QCOMPARE(lines.text("stok_durum"), QStringLiteral("1VAR"));
        QCOMPARE(lines.toInt("muadil"), 2);  // BSH-4 shares the group but has no stock
        QCOMPARE(lines.text("muadil_kod"), QStringLiteral("7"));
        QCOMPARE(lines.text("sepet_kayit"), QStringLiteral("C1"));
    }

    // Totals cover the marked lines only; with none marked every total is 0.
    void totalsOfMarkedLinesOnly()
    {
        addLine("BSH-1", 2);
        addLine("TRW-2", 1);
        addLine("TRW-3", 4);
        // Takes the mark off the two TRW lines, leaving only BSH-1 to be counted. All three lines
        // must still be listed.
        statement(QStringLiteral("update tb_sepet set sp_onay=0 where stok_kodu <> 'BSH-1'"));
        const kv::db::CommandResult result = basket();
        QCOMPARE(result.rows.rowCount(), 3);
        // Gives 76.95. Two pieces are 200 gross and 153.90 net, so the discount is 46.10 and the
        // VAT 153.90 × 0.18 = 27.702.
        const double net = listRow("BSH-1").toDouble("netmaliyet");  // 100 × 0.9 × 0.95 × 0.9
        QCOMPARE(outputOf(result, "BRUTTUTAR"), 200.0);
        QCOMPARE(outputOf(result, "TOPLAMISK"), 200.0 - 2 * net);
        QCOMPARE(outputOf(result, "SATIRISK"), 200.0 - 2 * net);
        QCOMPARE(outputOf(result, "KDV"), 2 * net * 0.18);

        statement(QStringLiteral("update tb_sepet set sp_onay=0"));
        const kv::db::CommandResult none = basket();
        QCOMPARE(none.rows.rowCount(), 3);
        for (const char* name : {"BRUTTUTAR", "SATIRISK", "TOPLAMISK", "KDV"})
            QCOMPARE(outputOf(none, name), 0.0);
    }

    void emptyBasketHasZeroTotals()
    {
        const kv::db::CommandResult result = basket();
        QVERIFY(result.rows.isEmpty());
        // Gross less discount plus VAT is the amount to pay. A total that did not come back at all
        // would make this NaN and fail the check.
        QCOMPARE(outputOf(result, "BRUTTUTAR") - outputOf(result, "TOPLAMISK") + outputOf(result, "KDV"), 0.0);
    }

    // A line whose product left the active catalogue stays listed and counted, at its list
    // price without discounts, so it can still be sent or deleted.
    void keepsLinesOutsideTheCatalogue()
    {
        // Two ways of being outside the catalogue: ESKI-5 has a product row that is not active,
        // while GONE-6 has no product row at all.
        addLine("ESKI-5", 2);
        addLine("GONE-6", 1);
        const kv::db::CommandResult result = basket();
        QCOMPARE(result.rows.rowCount(), 2);
        kv::db::ResultSet lines = result.rows;
        lines.first();
        QCOMPARE(lines.text("STOK_ADI"), QStringLiteral("Eski Ürün"));
        // C1's general discounts and the BOSCH condition would lower the price of an active
        // product; here it stays at the list's 30.
        QCOMPARE(lines.toDouble("NETMALIYET"), 30.0);
        QCOMPARE(lines.toDouble("KDVLINETTOPLAM"), 2 * 30.0 * 1.18);
        // Only ESKI-5 adds to the gross, 2 × 30 = 60. GONE-6 has no price to take, so it counts as
        // 0 and must not spoil the sum.
        QCOMPARE(outputOf(result, "BRUTTUTAR"), 60.0);
        QCOMPARE(outputOf(result, "TOPLAMISK"), 0.0);
    }

    // "Kullanıcı Sepeti" lists and deletes only this user's lines on this terminal.
    void userScopeListsAndDeletesOwnLines()
    {
        // Three writers for the same customer: the customer on terminal 1, a representative on
        // terminal 1 and the customer on terminal 2. Each differs from the first in just the
        // fields that the user scope has to tell apart.
        const Scope customerOnTerminal1;
        Scope rep{QStringLiteral("E"), QStringLiteral("PLS01"), 1, false};
        Scope otherTerminal{QStringLiteral("H"), QString(), 2, false};
        addLine("BSH-1", 1, 0, 0, customerOnTerminal1);
        addLine("TRW-2", 1, 0, 0, rep);
        addLine("TRW-3", 1, 0, 0, otherTerminal);
        Scope own{QStringLiteral("H"), QString(), 1, false};
        kv::db::ResultSet lines = basket(own).rows;
        QCOMPARE(lines.rowCount(), 1);
        QCOMPARE(lines.text("stok_kodu"), QStringLiteral("BSH-1"));
        QCOMPARE(basket(rep).rows.rowCount(), 1);
        QCOMPARE(basket().rows.rowCount(), 3);

        // Uses the same values as the scope "own" above, so it must remove exactly the line that
        // scope listed, BSH-1, and leave the other two.
        statement(QStringLiteral("EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU"),
                  {{"CARIKOD", ParamType::Text, ParamDirection::Input, QStringLiteral("C1")},
                   {"PLASIYERMI", ParamType::Text, ParamDirection::Input, QStringLiteral("H")},
                   {"PLASIYERKODU", ParamType::Text, ParamDirection::Input, QString()},
                   {"TERMINALNO", ParamType::Int32, ParamDirection::Input, 1},
                   {"TUMU", ParamType::Bool, ParamDirection::Input, false}});
        // The inner query sorts the codes first, so that the joined text can be compared whatever
        // order the rows are stored in.
        QCOMPARE(ownScalar(QStringLiteral("SELECT group_concat(stok_kodu, ',') FROM (SELECT stok_kodu FROM tb_sepet"
                                       " ORDER BY stok_kodu)")).toString(),
                 QStringLiteral("TRW-2,TRW-3"));
    }

    void deletesWholeBasketAndOneLine()
    {
        addLine("BSH-1", 1);
        addLine("TRW-2", 1);
        // The key is assigned by the database on insert, so it has to be read back before the line
        // can be deleted by it.
        const qlonglong key = scalar(QStringLiteral("SELECT inckeyno FROM tb_sepet WHERE stok_kodu = 'TRW-2'")).toLongLong();
        statement(QStringLiteral("EXEC ap_SepetDeleteID :KEY"), {{"KEY", ParamType::Int32, ParamDirection::Input, key}});
        QCOMPARE(ownScalar(QStringLiteral("SELECT group_concat(stok_kodu) FROM tb_sepet")).toString(), QStringLiteral("BSH-1"));
        // Sent as a representative, while the remaining line was written by the customer. It must
        // go all the same, because with TUMU true the writer's fields do not count.
        statement(QStringLiteral("EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU"),
                  {{"CARIKOD", ParamType::Text, ParamDirection::Input, QStringLiteral("C1")},
                   {"PLASIYERMI", ParamType::Text, ParamDirection::Input, QStringLiteral("E")},
                   {"PLASIYERKODU", ParamType::Text, ParamDirection::Input, QStringLiteral("PLS01")},
                   {"TERMINALNO", ParamType::Int32, ParamDirection::Input, 1},
                   {"TUMU", ParamType::Bool, ParamDirection::Input, true}});
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tb_sepet")).toInt(), 0);
    }

    // Zero, negative, huge or missing quantities never reach the basket, by insert or update.
    void refusesBadQuantities_data()
    {
        QTest::addColumn<QVariant>("quantity");
        QTest::newRow("zero") << QVariant(0.0);
        QTest::newRow("negative") << QVariant(-5.0);
        QTest::newRow("huge") << QVariant(1e12);
        QTest::newRow("infinite") << QVariant(qInf());
        QTest::newRow("missing") << QVariant();
    }

    void refusesBadQuantities()
    {
        QFETCH(QVariant, quantity);
        // A good line is put in first, so that the failed update has something it could damage and
        // the final check can show that it did not.
        addLine("BSH-1", 2);
        QVERIFY_THROWS_EXCEPTION(kv::db::DbError, addLine("TRW-2", quantity));
        QVERIFY_THROWS_EXCEPTION(kv::db::DbError,
                                 statement(QStringLiteral("update tb_sepet set miktar=:miktar where stok_kodu='BSH-1'"),
                                           {{"miktar", ParamType::Double, ParamDirection::Input, quantity}}));
        // One comparison covers both refusals: TRW-2 is not there and BSH-1 still has its 2. The
        // quantity is stored as a real number, so SQLite writes it as 2.0.
        QCOMPARE(ownScalar(QStringLiteral("SELECT group_concat(stok_kodu || '=' || miktar) FROM tb_sepet")).toString(),
                 QStringLiteral("BSH-1=2.0"));
    }

    // A product's own ceiling wins over its brand's; without either no pocket discount is allowed.
    void discountCeiling()
    {
        // A row of type 'M' is keyed by brand and one of type 'S' by product. BSH-4 is a BOSCH
        // product too, so it falls under both, and its own 15 must win over the brand's 5.
        statement(QStringLiteral("INSERT INTO TB_ISKONTOKISIT (KOD_TIPI, KOD, KISIT) VALUES ('M', 'BOSCH', 5), ('S', 'BSH-4', 15)"));
        QCOMPARE(scalar(QStringLiteral("SELECT dbo.af_IskontoKisiti('BSH-1')")).toInt(), 5);
        QCOMPARE(scalar(QStringLiteral("SELECT dbo.af_IskontoKisiti('BSH-4')")).toInt(), 15);
        QCOMPARE(scalar(QStringLiteral("SELECT dbo.af_IskontoKisiti('TRW-2')")).toInt(), 0);
        // The same function, now called on a column for each row of a view, as part of a larger
        // query and not with a fixed code.
        QCOMPARE(scalar(QStringLiteral("SELECT dbo.af_IskontoKisiti(STOK_KODU) as KISIT FROM VW_SATIS"
                                       " WHERE STOK_KODU='BSH-4' AND CARI_KOD='C1'")).toInt(), 15);
        // init clears only tb_sepet, so the ceilings are removed here to keep them out of later
        // tests.
        statement(QStringLiteral("DELETE FROM TB_ISKONTOKISIT"));
    }
};

QTEST_GUILESS_MAIN(TestBasket)
#include "tst_basket.moc"
