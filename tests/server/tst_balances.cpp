/*
 * Checks the open order balances that the order procedures report, running them through an
 * embedded backend on a temporary home folder. Each test gets its own folder seeded with the same
 * customers, products and ERP orders, so the expected lists can be worked out by hand from the
 * seed. Tests that need more rows write them straight into the same folder through a second
 * Database while the backend is open, then read them back through the backend. Most results are
 * reduced to "order/product/quantity left" strings, so one comparison checks the selection, the
 * arithmetic and the order of rows.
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

// Customer C1 (representative PLS01) with ERP orders: F1 on the range's first day with one
// line of every kind, F2 at the end of the range's last day, F3 a day before the range, F4
// marked "Y", F5 of type 1; customer C2 (PLS02) with F6.
const char* const kSeedSql =
    "INSERT INTO tb_carisabit (cari_kod, cari_isim, plasiyer_kodu, il, ilce) VALUES"
    " ('C1', 'ÖZGÜVEN OTO', 'PLS01', 'ANKARA', 'ÇANKAYA'), ('C2', 'KAYA OTO', 'PLS02', 'İZMİR', 'BORNOVA');"
    "INSERT INTO tb_marka (MARKA) VALUES ('BOSCH'), ('NGK');"
    "INSERT INTO erp.TBLCASABIT (CARI_KOD, CARI_ISIM) VALUES ('C1', 'ÖZGÜVEN OTO'), ('C2', 'KAYA OTO');"
    "INSERT INTO tb_stoksabit (stok_kodu, stok_adi, marka, uretici_kodu, liste_fiat) VALUES"
    " ('P1', 'Yağ Filtresi', 'BOSCH', 'F 026', 100), ('P2', 'Buji', 'NGK', 'BKR6', 50);"
    "INSERT INTO erp.TBLSTSABIT (STOK_KODU, STOK_ADI) VALUES ('P1', 'Yağ Filtresi'), ('P2', 'Buji');"
    "INSERT INTO erp.TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, UPDATE_KODU) VALUES"
    " (0, '6', 'F1', 'C1', '2026-01-01 08:00:00', 2, NULL), (0, '6', 'F2', 'C1', '2026-03-31 23:30:00', 2, NULL),"
    " (0, '6', 'F3', 'C1', '2025-12-31 12:00:00', 2, NULL), (0, '6', 'F4', 'C1', '2026-02-01 12:00:00', 2, 'Y'),"
    " (0, '6', 'F5', 'C1', '2026-02-01 12:00:00', 1, NULL), (0, '6', 'F6', 'C2', '2026-02-01 12:00:00', 2, NULL);"
    "INSERT INTO erp.TBLSIPATRA (STOK_KODU, FISNO, STHAR_TARIH, STHAR_FTIRSIP, STHAR_ACIKLAMA, STHAR_CARIKOD,"
    " STHAR_GCKOD, STHAR_HTUR, STRA_SIPKONT, STHAR_GCMIK, STHAR_GCMIK2, FIRMA_DOVTUT, STHAR_MALFISK, FIRMA_DOVMAL,"
    " L_YEDEK9, C_YEDEK6, STHAR_NF) VALUES"
    // F1: open 10 with 3 delivered; closed; wholly delivered; only free goods left; marked "P";
    // second unit with 4 left; an incoming line.
    " ('P1', 'F1', '2026-01-01 08:00:00', '6', 'C1', 'C1', 'C', 'H', 1, 10, 0, 3, 0, 0, 0, NULL, 20),"
    " ('P2', 'F1', '2026-01-01 08:00:00', '6', 'C1', 'C1', 'C', 'K', 2, 10, 0, 0, 0, 0, 0, NULL, 20),"
    " ('P2', 'F1', '2026-01-01 08:00:00', '6', 'C1', 'C1', 'C', 'H', 3, 4, 0, 4, 0, 0, 0, NULL, 20),"
    " ('P2', 'F1', '2026-01-01 08:00:00', '6', 'C1', 'C1', 'C', 'H', 4, 4, 0, 4, 1, 0, 0, NULL, 20),"
    " ('P2', 'F1', '2026-01-01 08:00:00', '6', 'C1', 'C1', 'C', 'H', 5, 6, 0, 0, 0, 0, 0, 'P', 20),"
    " ('P2', 'F1', '2026-01-01 08:00:00', '6', 'C1', 'C1', 'C', 'H', 6, 6, 5, 2, 0, 0, -1, NULL, 10),"
    " ('P2', 'F1', '2026-01-01 08:00:00', '6', 'C1', 'C1', 'G', 'H', 7, 6, 0, 0, 0, 0, 0, NULL, 20),"
    " ('P2', 'F2', '2026-03-31 23:30:00', '6', 'C1', 'C1', 'C', 'H', 1, 5, 0, 0, 0, 0, 0, NULL, 50),"
    " ('P1', 'F3', '2025-12-31 12:00:00', '6', 'C1', 'C1', 'C', 'H', 1, 2, 0, 0, 0, 0, 0, NULL, 20),"
    " ('P1', 'F4', '2026-02-01 12:00:00', '6', 'C1', 'C1', 'C', 'H', 1, 2, 0, 0, 0, 0, 0, NULL, 20),"
    " ('P1', 'F5', '2026-02-01 12:00:00', '6', 'C1', 'C1', 'C', 'H', 1, 2, 0, 0, 0, 0, 0, NULL, 20),"
    " ('P1', 'F6', '2026-02-01 12:00:00', '6', 'C2', 'C2', 'C', 'H', 1, 8, 0, 1, 0, 0, 0, NULL, 20);";

// The order lines the office's windows list, as they send it: by customer on the ERP
// database, and the dispatch requests of the balance operations on the order database.
const char* const kOpenLineSelect =
    "(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK FROM TBLSIPAMAS,%1,TBLSIPATRA%2 WHERE (TBLSIPATRA.SUBE_KODU = :SUBE_KODU)"
    " AND (STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND (TBLSIPAMAS.CARI_KODU = :CKOD1)%3"
    " AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = %1.STOK_KODU)"
    " AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1))"
    " OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))"
    " AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP)"
    " AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P')"
    " AND (STHAR_CARIKOD= :CKOD2) ORDER BY TBLSIPATRA.STHAR_TARIH DESC,TBLSIPATRA.INCKEYNO DESC";
// Fills the third placeholder of kOpenLineSelect, which stands between two conditions, so the text
// must begin with AND and must not end with one. It ties a request to order lines by customer,
// product and order number only; there is no line number, so one request for F1 and P2 can match
// several P2 lines of F1.
const char* const kRequestConditions =
    " AND (TBLSIPAMAS.CARI_KODU = TB_SIPARISBAKIYEISLEM.CARI_KOD) AND (TBLSIPATRA.STOK_KODU =  TB_SIPARISBAKIYEISLEM.STOK_KODU)"
    " AND (TBLSIPATRA.FISNO = TB_SIPARISBAKIYEISLEM.SIPARIS_NO) AND (DURUM = 'A') AND (ISLEM = 'SEVK')";

// Builds an input parameter. The name goes without the colon that marks it in the SQL text, and
// the type is text unless told, which is why branch numbers reach the procedures as strings such
// as "0". A default QVariant sends a null.
kv::db::Param param(const char* name, const QVariant& value, ParamType type = ParamType::Text)
{
    return {name, type, ParamDirection::Input, value};
}

// Turns each row into "FISNO/STOK_KODU/KALANMIK" and keeps the row order, so comparing the list
// also checks the sorting. The procedures name the columns in differing letter case, for example
// stok_kodu, so the lookup has to ignore case. The result must have all three columns.
QStringList lines(const kv::db::ResultSet& rows)
{
    QStringList found;
    for (int row = 0; row < rows.rowCount(); ++row)
        found << QStringLiteral("%1/%2/%3").arg(rows.at(row, rows.requireColumn("FISNO")).toString(),
                                               rows.at(row, rows.requireColumn("STOK_KODU")).toString(),
                                               rows.at(row, rows.requireColumn("KALANMIK")).toString());
    return found;
}

}  // namespace

// The home folder and the backend are shared by the helpers and replaced around each test function
// and each data row, so rows that one test adds are not seen by the next.
class TestBalances : public QObject {
    Q_OBJECT

    std::unique_ptr<kv::test::TempHome> m_home;
    std::unique_ptr<EmbeddedBackend> m_backend;

    // Sends the text as a statement, EXEC calls included, and keeps only the rows of the result.
    // Errors are not caught here: branchesThatAreNoNumberAreRefused depends on the DbError coming
    // through.
    kv::db::ResultSet run(const QString& text, const kv::db::ParamList& params = {})
    {
        kv::db::Command command;
        command.text = text;
        command.params = params;
        return m_backend->run(command).rows;
    }
    // The limits are variants so that a test can pass either a plain date or a date with a time;
    // both are sent as DateTime. The customer code goes out exactly as given, blanks included.
    kv::db::ResultSet balances(const QVariant& first, const QVariant& last, const char* customer = "C1")
    {
        return run(QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"),
                   {param("CARKODS", customer), param("ILKTARIH", first, ParamType::DateTime),
                    param("SONTARIH", last, ParamType::DateTime)});
    }

private slots:
    void init()
    {
        m_home = std::make_unique<kv::test::TempHome>();
        // The temporary Database lives only until the end of this statement, so the seed is
        // written and this handle is gone before the backend opens the folder.
        Database::openFolder(m_home->path()).execScript(QString::fromUtf8(kSeedSql));
        m_backend = kv::test::openEmbeddedBackend(m_home->path());
    }
    void cleanup()
    {
        // The backend works on the files in the home folder, so it has to go first, the reverse of
        // the order in init.
        m_backend.reset();
        m_home.reset();
    }

    // Only open outgoing lines with quantity left, of orders neither marked nor closed; a range
    // includes its first and its last day.
    void customerBalancesInRange()
    {
        // The last day is passed as midnight at its start, yet F2, dated 31 March 23:30, must be
        // found: the procedure has to take the upper limit as a whole day. F3, at noon on 31
        // December, lies before the first day and stays out.
        const auto rows = balances(QDateTime(QDate(2026, 1, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 31), QTime(0, 0)));
        // Newest order first. F1/P1/7 is 10 ordered less 3 delivered. F1/P2/4 is the second-unit
        // line: 6 in STHAR_GCMIK less 2 delivered, not the 5 in STHAR_GCMIK2 less 2.
        QCOMPARE(lines(rows), QStringList({"F2/P2/5", "F1/P1/7", "F1/P2/4"}));
        // Compares names, letter case and order of the columns, so renaming or moving one in the
        // procedure fails here even when the values are right.
        QCOMPARE(rows.columns(), QStringList({"FISNO", "sthar_tarih", "stok_kodu", "stok_Adi", "URETICI_KODU", "MARKA",
                                              "STOK_DURUM", "STOK_BAKIYE", "STHAR_GCMIK", "TESLIMMIK", "KALANMIK",
                                              "NETTUTAR"}));
        // The amount is for the quantity left, not for the quantity ordered: 7 × 20 = 140, where
        // the full 10 would give 200.
        QCOMPARE(rows.at(1, rows.requireColumn("NETTUTAR")).toDouble(), 140.0);
        QCOMPARE(rows.at(1, rows.requireColumn("stok_Adi")).toString(), QStringLiteral("Yağ Filtresi"));
        // With a range this wide only F3 is added. F4 and F5 are still missing, which shows that
        // the mark and the order type shut them out, not their dates.
        QCOMPARE(lines(balances(QDate(1900, 1, 1), QDate(2050, 12, 31))),
                 QStringList({"F2/P2/5", "F1/P1/7", "F1/P2/4", "F3/P1/2"}));
        QCOMPARE(lines(balances(QDate(2026, 1, 1), QDate(2026, 3, 31), "C2")), QStringList({"F6/P1/7"}));
    }

    // The balances a customer can mark are exactly the lines with quantity left that the
    // office's windows list for the customer, and those its dispatch requests bring up.
    void balancesAreTheOfficesOpenLines()
    {
        // Both sides are sorted before they are compared, because this test is about which lines
        // are open and not about their order; the office's query sorts by its own keys.
        QStringList expected = lines(balances(QDate(1900, 1, 1), QDate(2050, 12, 31)));
        std::sort(expected.begin(), expected.end());
        // The office's condition also accepts a line whose goods are all delivered but whose free
        // goods are not, such as the fourth line of F1: 4 ordered, 4 delivered, 1 free. It shows
        // up as F1/P2/0 and is dropped here. The slash in the pattern matters, since a quantity of
        // 10 also ends in 0.
        auto officeLines = [](const kv::db::ResultSet& rows) {
            QStringList open;
            for (const QString& line : lines(rows)) {
                if (!line.endsWith(QStringLiteral("/0")))
                    open << line;
            }
            std::sort(open.begin(), open.end());
            return open;
        };
        const kv::db::ParamList customer = {param("SUBE_KODU", 0, ParamType::Int32), param("CKOD1", "C1"), param("CKOD2", "C1")};
        // The office sends its customer query to the ERP database, so a second backend with that
        // target is opened on the same folder. It reads the rows that the seed wrote under the erp
        // prefix.
        auto erp = std::make_unique<EmbeddedBackend>(m_home->path(), EmbeddedBackend::Target::ErpDatabase,
                                                     std::make_shared<ProcedureRegistry>());
        erp->open();
        // kOpenLineSelect starts in the middle of a select list, so the caller puts the first
        // columns before it. Its placeholders are the product view, used twice, then further
        // tables with their leading comma, then further conditions; this query needs only the
        // first.
        kv::db::Command byCustomer;
        byCustomer.text = QStringLiteral("SELECT TBLSIPATRA.FISNO, TBLSIPATRA.STOK_KODU, ")
                          + QString::fromLatin1(kOpenLineSelect).arg("QOR_VW_STOKSABIT", "", "");
        byCustomer.params = customer;
        QCOMPARE(officeLines(erp->run(byCustomer).rows), expected);

        // Makes one open dispatch request for each of C1's balances, so the request query below
        // should bring up the same lines as the customer query did. The insert comes after the ERP
        // comparison and leaves the orders themselves unchanged.
        Database::openFolder(m_home->path()).execScript(QStringLiteral(
            "INSERT INTO tb_siparisbakiyeislem (cari_kod, stok_kodu, siparis_no, kalan_miktar, islem, durum)"
            " SELECT 'C1', stok_kodu, FISNO, KALANMIK, 'SEVK', 'A' FROM VW_SIPARIS_BAKIYE WHERE CARI_KODU = 'C1'"));
        // The joined F1/P2 request also meets the F1 line with only free goods left, because both
        // carry the same order and product. That row has quantity 0, so officeLines removes it and
        // the lists still agree.
        const QString requests = QStringLiteral("SELECT TB_SIPARISBAKIYEISLEM.INC_KEY_NO, TBLSIPATRA.FISNO, TBLSIPATRA.STOK_KODU, ")
                                 + QString::fromLatin1(kOpenLineSelect)
                                       .arg("VW_LISTE", ",TB_SIPARISBAKIYEISLEM", QString::fromLatin1(kRequestConditions));
        QCOMPARE(officeLines(run(requests, customer)), expected);
    }

    // Both procedures are called with the same placeholder names, so one test body serves them
    // all. The first value is a product or a representative, the second a branch; the arguments
    // are matched by their place in the call, not by name.
    void balancesOfAProductAndOfARepresentative_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("second");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("product, branch 0") << "EXEC ap_StokMusteriSiparis :A,:B" << QVariant("P1") << QVariant("0")
                                           << QStringList({"F6/P1/7", "F1/P1/7", "F3/P1/2"});
        // The seed has no order in branch 1, so the right answer is an empty list and not an
        // error.
        QTest::newRow("product, other branch") << "EXEC ap_StokMusteriSiparis :A,:B" << QVariant("P1") << QVariant("1")
                                               << QStringList();
        QTest::newRow("representative PLS02") << "EXEC ap_PlsSiparisBakiye :A,:B" << QVariant("PLS02") << QVariant()
                                              << QStringList({"F6/P1/7"});
        // A null representative means no filter. The rows come grouped by representative, so F6 of
        // PLS02 stands last although it is newer than F1 and F3 of PLS01.
        QTest::newRow("every representative") << "EXEC ap_PlsSiparisBakiye :A,:B" << QVariant() << QVariant()
                                              << QStringList({"F2/P2/5", "F1/P1/7", "F1/P2/4", "F3/P1/2", "F6/P1/7"});
    }
    void balancesOfAProductAndOfARepresentative()
    {
        QFETCH(QString, call);
        QFETCH(QVariant, first);
        QFETCH(QVariant, second);
        QFETCH(QStringList, found);
        QCOMPARE(lines(run(call, {param("A", first), param("B", second)})), found);
    }

    // The catalogue's window sends branch 0 and shows every branch's balances of the product;
    // another branch lists its own; codes are compared as sent, as on the server.
    void productBalancesOfEveryBranchForZero()
    {
        // F9 is the only order in branch 1. Its line gives no delivered quantity and no marks, and
        // the expected F9/P1/4 shows that the whole quantity then counts as open.
        Database::openFolder(m_home->path()).execScript(QStringLiteral(
            "INSERT INTO erp.TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI) VALUES"
            " (1, '6', 'F9', 'C2', '2026-02-03 12:00:00', 2);"
            "INSERT INTO erp.TBLSIPATRA (STOK_KODU, FISNO, STHAR_TARIH, STHAR_FTIRSIP, STHAR_ACIKLAMA, STHAR_CARIKOD,"
            " STHAR_GCKOD, STHAR_HTUR, STRA_SIPKONT, STHAR_GCMIK, SUBE_KODU) VALUES"
            " ('P1', 'F9', '2026-02-03 12:00:00', '6', 'C2', 'C2', 'C', 'H', 1, 4, 1)"));
        const QString call = QStringLiteral("EXEC ap_StokMusteriSiparis :A,:B");
        const QStringList every{"F9/P1/4", "F6/P1/7", "F1/P1/7", "F3/P1/2"};
        QCOMPARE(lines(run(call, {param("A", "P1"), param("B", "0")})), every);
        // A null branch gives the same list as branch 0, so a caller that sends no branch sees the
        // balances of them all.
        QCOMPARE(lines(run(call, {param("A", "P1"), param("B", QVariant())})), every);
        QCOMPARE(lines(run(call, {param("A", "P1"), param("B", "1")})), QStringList({"F9/P1/4"}));
        // The leading blank makes this a different code. The procedure must not trim it, and an
        // unknown code gives no rows instead of an error.
        QCOMPARE(run(call, {param("A", " P1"), param("B", "0")}).rowCount(), 0);
        QCOMPARE(balances(QDate(1900, 1, 1), QDate(2050, 12, 31), " C1").rowCount(), 0);
    }

    // Customers without a representative come first; a code written in other letter case
    // belongs to the same representative, and a branch filter applies to every group.
    void everyRepresentativeInGroups()
    {
        // Adds C3 without a representative and C0, whose "pls02" differs from C2's "PLS02" only in
        // case. F8 lies in branch 1 and the other orders in branch 0, so the branch filter has
        // exactly one line to find.
        Database::openFolder(m_home->path()).execScript(QStringLiteral(
            "INSERT INTO tb_carisabit (cari_kod, cari_isim, plasiyer_kodu) VALUES ('C3', 'ATA OTO', NULL),"
            " ('C0', 'EGE OTO', 'pls02');"
            "INSERT INTO erp.TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI) VALUES"
            " (0, '6', 'F7', 'C3', '2026-02-01 12:00:00', 2), (1, '6', 'F8', 'C0', '2026-02-02 12:00:00', 2);"
            "INSERT INTO erp.TBLSIPATRA (STOK_KODU, FISNO, STHAR_TARIH, STHAR_FTIRSIP, STHAR_ACIKLAMA, STHAR_CARIKOD,"
            " STHAR_GCKOD, STHAR_HTUR, STRA_SIPKONT, STHAR_GCMIK, SUBE_KODU) VALUES"
            " ('P2', 'F7', '2026-02-01 12:00:00', '6', 'C3', 'C3', 'C', 'H', 1, 3, 0),"
            " ('P1', 'F8', '2026-02-02 12:00:00', '6', 'C0', 'C0', 'C', 'H', 1, 9, 1)"));
        // Lists "customer/order" instead of the product, because the sequence of the groups is
        // what counts here. An order appears once for each open line, so C1/F1 stands twice.
        const auto customers = [this](const QVariant& branch) {
            const auto rows = run(QStringLiteral("EXEC ap_PlsSiparisBakiye :A,:B"), {param("A", QVariant()), param("B", branch)});
            QStringList found;
            for (int row = 0; row < rows.rowCount(); ++row)
                found << rows.at(row, rows.requireColumn("cari_kod")).toString() + "/" + rows.at(row, rows.requireColumn("fisno")).toString();
            return found;
        };
        QCOMPARE(customers(QVariant()), QStringList({"C3/F7", "C1/F2", "C1/F1", "C1/F1", "C1/F3", "C0/F8", "C2/F6"}));
        QCOMPARE(customers(QVariant("1")), QStringList({"C0/F8"}));
        // Asking for PLS02 must also find C0, stored as "pls02". Both customers' lines come back,
        // 9 from F8 and 8 - 1 = 7 from F6.
        const auto ofPls02 = run(QStringLiteral("EXEC ap_PlsSiparisBakiye :A,:B"), {param("A", "PLS02"), param("B", QVariant())});
        QCOMPARE(lines(ofPls02), QStringList({"F8/P1/9", "F6/P1/7"}));
    }

    // A branch that is no whole number is refused with SQL Server's wording, not cast to a branch.
    void branchesThatAreNoNumberAreRefused()
    {
        const QStringList calls = {QStringLiteral("EXEC ap_PlsSiparisBakiye :A,:B"), QStringLiteral("EXEC ap_StokMusteriSiparis :A,:B")};
        for (const QString& call : calls) {
            // SQLite's own cast would turn "1abc" into 1 and "O'Brien" into 0, and 0 stands for
            // all branches, so either would quietly return rows. The quote in the name also checks
            // that the value reaches the message unchanged.
            for (const QString& branch : {QStringLiteral("O'Brien"), QStringLiteral("1abc")}) {
                try {
                    run(call, {param("A", call.contains("Pls") ? QVariant() : QVariant("P1")), param("B", branch)});
                    // Reached only when the call did not throw; it names the procedure and the
                    // value that was accepted.
                    QFAIL(qPrintable(call + " took " + branch));
                } catch (const kv::db::DbError& error) {
                    QCOMPARE(error.message(), QStringLiteral("Conversion failed when converting the nvarchar value "
                                                             "'%1' to data type int.").arg(branch));
                }
            }
            // Blanks around a whole number are allowed, as in SQL Server's conversion, so " 0 "
            // must give as many rows as "0".
            QCOMPARE(run(call, {param("A", call.contains("Pls") ? QVariant() : QVariant("P1")), param("B", " 0 ")}).rowCount(),
                     run(call, {param("A", call.contains("Pls") ? QVariant() : QVariant("P1")), param("B", "0")}).rowCount());
        }
    }

    void representativeBalanceColumns()
    {
        // PLS02 has one open line, F6 with 8 ordered and 1 delivered, so row 0 is that line and
        // its amount is 7 × 20 = 140.
        const auto rows = run(QStringLiteral("EXEC ap_PlsSiparisBakiye :A,:B"), {param("A", "PLS02"), param("B", QVariant())});
        QCOMPARE(rows.columns(), QStringList({"PLASIYER_KODU", "cari_isim", "il", "ilce", "cari_kod", "fisno", "tarih",
                                              "stok_kodu", "stok_adi", "URETICI_KODU", "MARKA", "STOK_BAKIYE", "miktar",
                                              "TESLIMMIK", "KALANMIK", "kalantutar"}));
        QCOMPARE(rows.at(0, rows.requireColumn("kalantutar")).toDouble(), 140.0);
        QCOMPARE(rows.at(0, rows.requireColumn("il")).toString(), QStringLiteral("İZMİR"));
    }

    // Open requests only, with the customer's and the product's names.
    void openRequestsForTheOffice()
    {
        // Three requests, of which the one with durum 'K' must be left out. The two open ones are
        // of different kinds, IPTAL and SEVK, so the procedure must not filter by kind.
        Database::openFolder(m_home->path()).execScript(QStringLiteral(
            "INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum, ACIKLAMA)"
            " VALUES ('C1', '2026-02-01', 'P1', 'F1', 7, 'IPTAL', 'A', 'Gerek yok'),"
            " ('C2', '2026-02-02', 'P1', 'F6', 7, 'SEVK', 'K', NULL), ('C2', '2026-02-03', 'P1', 'F6', 7, 'SEVK', 'A', 'Acil')"));
        const auto rows = run(QStringLiteral("EXEC ap_SiparisBakiyeIslemleri"));
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(rows.at(0, rows.requireColumn("cari_isim")).toString(), QStringLiteral("ÖZGÜVEN OTO"));
        QCOMPARE(rows.at(0, rows.requireColumn("stok_adi")).toString(), QStringLiteral("Yağ Filtresi"));
        QCOMPARE(rows.at(1, rows.requireColumn("islem")).toString(), QStringLiteral("SEVK"));
    }

    // The lines of an order go into its customer's basket with the writing session's values.
    void reorderCopiesTheLines()
    {
        Database::openFolder(m_home->path()).execScript(QStringLiteral(
            "INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, onaylanmis) VALUES (7, 'C1', 'C1', 'E');"
            "INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, stok_kodu, miktar) VALUES (7, 'C1', 'P1', 3), (7, 'C1', 'P2', 2)"));
        // The order was recorded under C1, but the copy is made by a representative's session. The
        // new basket lines must therefore carry "E" and PLS01 from these arguments, while the
        // customer, products and quantities come from order 7.
        run(QStringLiteral("EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:KAYITID"),
            {param("SIPNO", 7, ParamType::Int32), param("PLASIYERMI", "E"), param("PLASIYERKODU", "PLS01"),
             param("TERMINALNO", 1, ParamType::Int32), param("KAYITID", "PLS01")});
        // Sorted by product so that the rows can be checked by position: row 0 is P1 with 3, row 1
        // is P2 with 2.
        const auto basket = run(QStringLiteral("SELECT cari_kodu, stok_kodu, miktar, plasiyermi, kayit_id, cep_isk FROM tb_sepet"
                                               " ORDER BY stok_kodu"));
        QCOMPARE(basket.rowCount(), 2);
        QCOMPARE(basket.at(0, 0).toString(), QStringLiteral("C1"));
        QCOMPARE(basket.at(0, 2).toDouble(), 3.0);
        QCOMPARE(basket.at(1, 3).toString(), QStringLiteral("E"));
        QCOMPARE(basket.at(1, 4).toString(), QStringLiteral("PLS01"));
    }

    void watchLists()
    {
        Database::openFolder(m_home->path()).execScript(QStringLiteral(
            "INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR, KAYIT_ZAMANI) VALUES"
            " ('C1', 'P1', 5, '2026-02-01 10:00:00'), ('C1', 'P2', 3, '2026-02-02 10:00:00'), ('C2', 'P1', 9, '2026-02-01 11:00:00')"));
        const auto own = run(QStringLiteral("EXEC ap_TakipListesi :CARIKOD"), {param("CARIKOD", "C1")});
        QCOMPARE(own.rowCount(), 2);
        QCOMPARE(own.at(0, own.requireColumn("stok_kodu")).toString(), QStringLiteral("P2"));  // the newest first
        // The seed gives no stock for either product, and this is the status text that such a
        // product must show.
        QCOMPARE(own.at(0, own.requireColumn("stok_durum")).toString(), QStringLiteral("5YOK"));
        // The code is compared as given, as every other procedure does.
        QCOMPARE(run(QStringLiteral("EXEC ap_TakipListesi :CARIKOD"), {param("CARIKOD", " C1 ")}).rowCount(), 0);
        // The argument is a representative: PLS02 has only C2, with one entry. Null lifts the
        // filter and brings all three.
        QCOMPARE(run(QStringLiteral("EXEC ap_TakipListesiTum :P"), {param("P", "PLS02")}).rowCount(), 1);
        QCOMPARE(run(QStringLiteral("EXEC ap_TakipListesiTum :P"), {param("P", QVariant())}).rowCount(), 3);
        // C1 already watches P1, so a second row for the pair must be refused even with another
        // quantity. The script goes to the Database directly and not through the backend, so only
        // a standard exception is expected.
        QVERIFY_THROWS_EXCEPTION(std::exception, Database::openFolder(m_home->path()).execScript(QStringLiteral(
            "INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR) VALUES ('C1', 'P1', 1)")));
    }
};

QTEST_MAIN(TestBalances)
#include "tst_balances.moc"
