/*
 * Checks the product lists ap_Liste and ap_ListeNew, and the small lookups around them, against
 * one seeded folder that the test slots share. initTestCase writes five products and opens the
 * backend; list() and call() then send the client's statements through it, and rowOf() narrows a
 * list to one product. Expected rows and prices rest on that seed, so a slot that changes
 * products, stock or ERP rows through its own Database puts them back before it ends. Slots run in
 * declaration order, and the one that leaves a new product behind has to stay last.
 */
#include "core/Clock.h"
#include "db/DbError.h"
#include "server/engine/Database.h"
#include "server/engine/EmbeddedBackend.h"
#include "server/procedures/CatalogueListQuery.h"
#include "support/EmbeddedServer.h"
#include "support/RowLookup.h"
#include "support/TempHome.h"
#include <QtTest>

using namespace kv::server;
using kv::db::ParamDirection;
using kv::db::ParamType;

namespace {

// %1 takes the procedure's name, since both lists have the same fourteen parameters. The names
// here must match those that list() fills in; a criterion added to one has to be added to the
// other.
const char* const kListCall = "EXEC %1 :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,"
                              ":TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER";

// Every column the client's grid, detail panel and row actions read.
const QStringList kResultColumns = {
    "stok_kodu", "stok_adi", "STOKNOT", "uretici_kodu", "Marka", "ACIKLAMA", "ACIKLAMA1", "ACIKLAMA2", "STOKICON",
    "arac_marka", "muadil", "muadil_kod", "tamamlayici", "KMP_ACIKLAMA", "olcu_br1", "br1_payda", "br2_payda",
    "stok_durum", "stok_durum1", "stok_durum2", "TSTOKDURUM", "GIRISMIK", "CIKISMIK", "stok_bakiye", "stok_bakiye1",
    "stok_bakiye2", "KAMPANYA", "DOV_FIAT", "DOVIZ_ACIKLAMA", "LISTE_FIAT", "STOKPUAN", "STOKPUANDEGER", "oran1",
    "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7", "netmaliyet", "KDVNETMALIYET", "sizin_fiat", "raf_kodu",
    "IMG", "ORJINAL_KOD", "KULL1S", "LISTE_FIATKDV", "SATIS1", "S_YEDEK1"};

// Criteria of one search; unset fields are sent empty.
struct Search {
    // Matched against product codes, maker codes, OEM numbers, names and brands; rows that search
    // by text alone leave the other fields as they are.
    QString text;
    QString customer = QStringLiteral("C1");
    QString brand;
    QString mainCategory;
    // S1 to S5 pick one stock state; empty or blank text is no filter.
    QString stockStatus;
    // Quoted codes in brackets, as in " ('A','B')", passed on as one text and not as separate
    // parameters.
    QString complements;
    // Sent as text although the group in MUADILID is a number, so text that is not a number can
    // reach the procedure too.
    QString substituteGroup;
    QString vehicleMake;
    bool campaign = false;
    bool isNew = false;
};

// Reads the first column whatever its name: the product code in a list, but the brand, the
// category code or the hint's sentence when a loader's rows are passed. Row order is kept, so
// comparing with a list of codes checks the sorting as well.
QStringList codesOf(const kv::db::ResultSet& rows)
{
    QStringList codes;
    for (const auto& row : rows.rows())
        codes << row[0].toString();
    return codes;
}

}  // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

private:
    // Built once and shared by the slots. The backend works in this folder, so the folder is made
    // first and let go last.
    std::unique_ptr<kv::test::TempHome> m_home;
    std::unique_ptr<EmbeddedBackend> m_backend;

    // Runs one search the way the client does, as an EXEC text with named parameters. Both
    // subcategories and the vehicle model are sent empty and ISPLASIYER false, so those criteria
    // are not exercised here.
    kv::db::ResultSet list(const Search& s, const QString& procedure = "ap_Liste")
    {
        kv::db::Command command;
        command.text = QString::fromLatin1(kListCall).arg(procedure);
        const auto textParam = [](const char* name, const QString& value) {
            return kv::db::Param{name, ParamType::Text, ParamDirection::Input, value};
        };
        command.params = {textParam("METIN", s.text),
                          textParam("MARKA", s.brand),
                          textParam("CARIKOD", s.customer),
                          textParam("ANAGRUP", s.mainCategory),
                          textParam("ALTGRUP1", ""),
                          textParam("ALTGRUP2", ""),
                          textParam("ARACMARKA", s.vehicleMake),
                          textParam("ARACMODEL", ""),
                          textParam("MUADIL", s.substituteGroup),
                          textParam("TAMAMLAYICI", s.complements),
                          textParam("STOKDURUM", s.stockStatus),
                          {"KMP", ParamType::Bool, ParamDirection::Input, s.campaign},
                          {"YENI", ParamType::Bool, ParamDirection::Input, s.isNew},
                          {"ISPLASIYER", ParamType::Bool, ParamDirection::Input, false}};
        return m_backend->run(command).rows;
    }

    kv::db::ResultSet call(const QString& text, const kv::db::ParamList& params = {})
    {
        kv::db::Command command;
        command.text = text;
        command.params = params;
        return m_backend->run(command).rows;
    }

    // Searches by the code as text and then picks the row with that stok_kodu, so other products
    // the text may match do no harm. The result is empty when the search does not find the
    // product.
    kv::db::ResultSet rowOf(const QString& code, const QString& customer = "C1")
    {
        Search s;
        s.text = code;
        s.customer = customer;
        return kv::test::rowWhere(list(s), "stok_kodu", code);
    }

private slots:
    // Five products of two brands: an oil filter and a second filter sharing its maker
    // number's start, a brake pad on a net-price campaign with an OEM number and a note, a new
    // shock absorber on a percentage campaign, and an air filter without stock. Two customers
    // with different conditions; a purchase this year, one last year and a basket line.
    void initTestCase()
    {
        m_home = std::make_unique<kv::test::TempHome>();
        Database db = Database::openFolder(m_home->path());
        // Years come from the application's clock, not from fixed dates, so one sale stays in the
        // list's current year and the other in the year before, whenever the tests run.
        const QString thisYear = QString::number(kv::Clock::today().year());
        const QString lastYear = QString::number(kv::Clock::today().year() - 1);
        // The filters and markers rest on small differences between these rows. BSH-0986452041 and
        // BSH-F026400 share substitute group 7, vehicle model 1 and complement set 1, while
        // MUADILID 0 means no group. TRW has no row in TB_KOSULISKONTO, so the customers'
        // conditions discount BOSCH alone. KAMPANYA 1 sells at KMP_FIYAT, KAMPANYA 2 takes
        // KMP_ORAN percent off.
        db.execScript(
            "INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI, STOK_SIRA) VALUES ('0', 1, 'MERKEZ', 0),"
            " ('1', 2, 'ANKARA', 1), ('2', 3, 'İZMİR', 2);"
            "INSERT INTO tb_tedarikci (TEDARIKCI_KODU, TEDARIKCI_ADI, TEMIN_SURESI) VALUES ('320.01', 'Yavuz Dış Ticaret', 7);"
            "INSERT INTO tb_marka (MARKA, TEDARIKCI_KODU) VALUES ('BOSCH', '320.01'), ('TRW', NULL);"
            "INSERT INTO TB_KOSUL (KOSUL_KODU) VALUES ('K1'), ('K2');"
            "INSERT INTO TB_KOSULISKONTO (KOSUL_KODU, MARKA, ISKONTO) VALUES ('K1', 'BOSCH', 10), ('K2', 'BOSCH', 20);"
            "INSERT INTO tb_carisabit (cari_kod, cari_isim, kosul_kodu, ISKONTO1, ISKONTO2) VALUES"
            " ('C1', 'ÖZGÜVEN OTO', 'K1', 10, 5), ('C2', 'KAYA OTO', 'K2', 0, 0);"
            "INSERT INTO TB_ANAKATEGORI (KOD, ACIKLAMA) VALUES ('FLT', 'Filtreler'), ('FRN', 'Fren');"
            "INSERT INTO TB_ALTKATEGORI (KOD, ANAKOD, ACIKLAMA) VALUES ('FLT.01', 'FLT', 'Yağ Filtresi'),"
            " ('FLT.02', 'FLT', 'Hava Filtresi'), ('FRN.01', 'FRN', 'Balata');"
            "INSERT INTO TB_ARACMARKA (ARACMARKA_ID, ARAC_MARKA) VALUES (1, 'FIAT');"
            "INSERT INTO TB_ARACMODEL (ARACMODEL_ID, ARACMARKA_ID, ARAC_MODEL) VALUES (1, 1, 'Doblo'), (2, 1, 'Linea');"
            "INSERT INTO tb_stoksabit (stok_kodu, stok_adi, uretici_kodu, marka, ana_kategori, alt_kategori, liste_fiat,"
            " kdv_orani, KAMPANYA, KMP_ORAN, KMP_FIYAT, KMP_ACIKLAMA, YENI, MUADILID, SIPARISLE, STOK_NOTU, TSTOKDURUM) VALUES"
            " ('BSH-0986452041', 'Yağ Filtresi Fiat Doblo', '0 986 452 041', 'BOSCH', 'FLT', 'FLT.01', 100, 18, 0, 0, 0, NULL, 'H', 7, 'H', NULL, 1),"
            " ('ABC-100', 'Yağ Filtresi Renault', '0986452041B', 'TRW', 'FLT', 'FLT.01', 60, 18, 0, 0, 0, NULL, 'H', 0, 'H', NULL, 0),"
            " ('TRW-GDB1330', 'Fren Balatası Ön', 'GDB1330', 'TRW', 'FRN', 'FRN.01', 120, 18, 1, 0, 80, 'Şubat kampanyası', 'H', 0, 'H', 'Son parti', 0),"
            " ('TRW-JGM1013', 'Amortisör Ön Sağ', 'JGM1013', 'TRW', 'AMR', 'AMR.01', 50, 18, 2, 10, 0, NULL, 'E', 0, 'E', NULL, 0),"
            " ('BSH-F026400', 'Hava Filtresi Doblo', 'F 026 400 348', 'BOSCH', 'FLT', 'FLT.02', 200, 18, 0, 0, 0, NULL, 'H', 7, 'H', NULL, 0);"
            "INSERT INTO TB_STOKDEPO (STOK_KODU, DEPO_KODU, BAKIYE, KRITIK_MIKTAR, YOLDAKI_MIKTAR) VALUES"
            " ('BSH-0986452041', 1, 10, 2, 0), ('ABC-100', 1, 1, 3, 0), ('TRW-GDB1330', 1, 0, 2, 5);"
            "INSERT INTO TB_STOKOEM (STOK_KODU, OEM_KODU, ARAC_MARKA) VALUES ('TRW-GDB1330', '7701 208 265', 'RENAULT');"
            "INSERT INTO TB_STOKARAC (STOK_KODU, ARACMODEL_ID) VALUES ('BSH-0986452041', 1), ('BSH-F026400', 1);"
            "INSERT INTO tb_tamamlayici_urun (tamamlayici_id, aciklama) VALUES (1, 'Doblo bakım seti');"
            "INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES (1, 'BSH-0986452041'), (1, 'BSH-F026400');"
            "INSERT INTO tb_robot (d_kelime, y_kelime) VALUES ('FILTRE', 'FILITRE FLTRE'), ('AMORTISOR', 'AMORTIZOR, AMORTISR');"
            "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES ('C1', 'BSH-0986452041', 2);"
            "INSERT INTO erp.TBLEVRAK (KOD, DOSYAADI, BILGI) VALUES ('BSH-0986452041', 'a.jpg', x'FFD8FFE0'),"
            " ('BSH-0986452041', 'b.png', x'89504E47');");
        const QString sale = "INSERT INTO erp.TBLSTHAR (STOK_KODU, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, STHAR_FTIRSIP,"
                             " STHAR_CARIKOD) VALUES (:kod, 1, 'C', :tarih, '1', 'C1')";
        db.exec(sale, {{"kod", "BSH-0986452041"}, {"tarih", thisYear + "-01-02 10:00:00"}});
        db.exec(sale, {{"kod", "ABC-100"}, {"tarih", lastYear + "-06-01 10:00:00"}});

        // Opened after the rows are written, and kept open for the whole run; later changes come
        // in through other connections, and the lists have to notice them.
        m_backend = kv::test::openEmbeddedBackend(m_home->path());
    }

    // The backend must be gone before the folder it has open.
    void cleanupTestCase()
    {
        m_backend.reset();
        m_home.reset();
    }

    void bothListProceduresReturnEveryColumn_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::newRow("list") << "ap_Liste";
        QTest::newRow("catalogue") << "ap_ListeNew";
    }

    void bothListProceduresReturnEveryColumn()
    {
        QFETCH(QString, procedure);
        Search s;
        s.text = "BSH-0986452041";
        const kv::db::ResultSet rows = list(s, procedure);
        for (const QString& column : kResultColumns)
            QVERIFY2(rows.hasColumn(column), qPrintable(column));
        // The two lists differ in this column: ap_ListeNew alone carries the picture itself. The
        // product has two files, and the bytes expected are those of a.jpg, not of b.png.
        QCOMPARE(rows.hasColumn("STOK_IMG"), procedure == "ap_ListeNew");
        if (procedure == "ap_ListeNew")
            QCOMPARE(rows.value("STOK_IMG").toByteArray(), QByteArray::fromHex("FFD8FFE0"));
    }

    void searchFindsProducts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");  // in order when exactOrder
        QTest::addColumn<bool>("exactOrder");
        QTest::newRow("product code as written") << "BSH-0986452041" << QStringList{"BSH-0986452041"} << true;
        QTest::newRow("product code without separators") << "bsh0986452041" << QStringList{"BSH-0986452041"} << true;
        // Without its blanks the text is 0986452041, the whole maker code of BSH-0986452041 and
        // the start of 0986452041B on ABC-100. The full match comes first, although ABC-100 would
        // lead by product code.
        QTest::newRow("maker code with blanks, exact first")
            << "0 986 452 041" << QStringList{"BSH-0986452041", "ABC-100"} << true;
        QTest::newRow("maker code compact, exact first") << "0986452041" << QStringList{"BSH-0986452041", "ABC-100"} << true;
        QTest::newRow("maker code with dots") << "F.026.400.348" << QStringList{"BSH-F026400"} << true;
        QTest::newRow("code prefix") << "GDB13" << QStringList{"TRW-GDB1330"} << true;
        QTest::newRow("OEM number compact") << "7701208265" << QStringList{"TRW-GDB1330"} << true;
        QTest::newRow("OEM number with slashes") << "7701/208/265" << QStringList{"TRW-GDB1330"} << true;
        // With no exact code among the matches the rows come in order of product code. The brand
        // is found in lower case too.
        QTest::newRow("brand") << "trw" << QStringList{"ABC-100", "TRW-GDB1330", "TRW-JGM1013"} << true;
        // tb_robot maps misspellings in y_kelime to the word in d_kelime: filitre is searched as
        // FILTRE and finds the three filters. The list may be parted by blanks, as here, or by
        // commas, as in the next row.
        QTest::newRow("misspelt word from robot")
            << "filitre" << QStringList{"ABC-100", "BSH-0986452041", "BSH-F026400"} << true;
        QTest::newRow("robot word in a list") << "amortisr" << QStringList{"TRW-JGM1013"} << true;
        QTest::newRow("Turkish letters typed") << "AMORTİSÖR" << QStringList{"TRW-JGM1013"} << true;
        QTest::newRow("Turkish letters stored, plain typed") << "balatasi" << QStringList{"TRW-GDB1330"} << true;
        // A product must match both words. ABC-100 has Yağ but not Doblo and BSH-F026400 has Doblo
        // but not Yağ, which leaves one.
        QTest::newRow("two words in any order") << "doblo yağ" << QStringList{"BSH-0986452041"} << true;
        // A word may match the brand while the others match the name, so ABC-100, a TRW filter for
        // Renault, drops out.
        QTest::newRow("words and brand") << "filtre bosch doblo" << QStringList{"BSH-0986452041", "BSH-F026400"} << true;
        // One word without a match empties the result, even though filtre alone finds three
        // products.
        QTest::newRow("word matching nothing") << "filtre kampana" << QStringList{} << true;
    }

    void searchFindsProducts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        Search s;
        s.text = text;
        QCOMPARE(codesOf(list(s)), expected);
    }

    void hostileTextNeverFails_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");  // -1: any number
        // Text made of signs alone is still a search and finds nothing; it does not count as an
        // empty criterion, which would list all five products. Percent and underscore do not act
        // as wildcards either.
        QTest::newRow("quote") << "'" << 0;
        QTest::newRow("double quote") << "\"" << 0;
        QTest::newRow("percent") << "%" << 0;
        QTest::newRow("underscore") << "_" << 0;
        QTest::newRow("bracket") << "[a-z]" << 0;
        QTest::newRow("sql") << "'; DELETE FROM tb_stoksabit; --" << 0;
        // The stray quote falls away and the word filtre is left, which finds the three filters;
        // the caret row below works the same way.
        QTest::newRow("unbalanced quote in word") << "\"filtre" << 3;
        QTest::newRow("prefix star") << "doblo*" << 2;
        // NEAR, AND and OR are words of the full-text query language, but here they are searched
        // as plain words. No product holds them, so these rows expect 0 although filtre and doblo
        // alone would match.
        QTest::newRow("NEAR") << "NEAR(filtre doblo)" << 0;
        QTest::newRow("AND operator") << "filtre AND" << 0;
        QTest::newRow("OR alone") << "OR" << 0;
        QTest::newRow("column filter") << "kod:0986452041" << 0;
        QTest::newRow("braces") << "{kod oem} : 7701208265" << 0;
        QTest::newRow("caret") << "^filtre" << 3;
        QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('x')) << 0;
        // Seven characters 1430 times make 10,010. A repeated word asks for nothing new, so the
        // result is that of a single filtre.
        QTest::newRow("10,000 characters of words") << QString("filtre ").repeated(1430) << 3;
        QString distinct;
        // Builds w0 w1 w2 and so on until the text reaches 10,000 characters, so that no word
        // repeats and the search has to cope with a great many different terms.
        for (int i = 0; distinct.size() < 10000; ++i)
            distinct += QStringLiteral("w%1 ").arg(i);
        QTest::newRow("10,000 characters of different words") << distinct << 0;
        QTest::newRow("10,000 characters of operators") << QString("\"*( OR ").repeated(1430) << -1;
    }

    void hostileTextNeverFails()
    {
        QFETCH(QString, text);
        QFETCH(int, rows);
        Search s;
        s.text = text;
        kv::db::ResultSet result;
        // Caught here so that the database's own message becomes the failure text of the row at
        // hand.
        try {
            result = list(s);
        } catch (const kv::db::DbError& error) {
            QFAIL(qPrintable(error.message()));
        }
        if (rows >= 0)
            QCOMPARE(result.rowCount(), rows);
        // Counted over a separate connection after each text: the five seeded products must still
        // be there, whatever the text contained. This is also why the slot that adds a sixth
        // product may not run earlier.
        QCOMPARE(Database::openFolder(m_home->path()).scalar("SELECT count(*) FROM tb_stoksabit").toInt(), 5);
    }

    void pricesFollowTheCustomersConditions_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("withVat");
        // 100 list price, 10 and 5 general, 10 condition for BOSCH: 100 * 0.9 * 0.95 * 0.9.
        QTest::newRow("C1 chained discounts") << "C1" << "BSH-0986452041" << 76.95 << 90.801;
        // C2 has no general discounts and condition K2 gives 20 percent on BOSCH: 100 * 0.8 = 80,
        // and with 18 percent VAT 80 * 1.18 = 94.4.
        QTest::newRow("C2 condition only") << "C2" << "BSH-0986452041" << 80.0 << 94.4;
        // The campaign's net price of 80 stands in place of the list price of 120, and C1's
        // general 10 and 5 percent are not taken off it. Both customers therefore pay the same.
        QTest::newRow("net-price campaign, C1") << "C1" << "TRW-GDB1330" << 80.0 << 94.4;
        QTest::newRow("net-price campaign, C2") << "C2" << "TRW-GDB1330" << 80.0 << 94.4;
        // 50 list price, 10 and 5 general, campaign 10 percent: 50 * 0.9 * 0.95 * 0.9.
        QTest::newRow("percentage campaign on top") << "C1" << "TRW-JGM1013" << 38.475 << 45.4005;
        // A code with no customer row must still bring the product, with no discount at all: 60,
        // and 60 * 1.18 = 70.8.
        QTest::newRow("unknown customer pays list") << "NONE" << "ABC-100" << 60.0 << 70.8;
    }

    void pricesFollowTheCustomersConditions()
    {
        QFETCH(QString, customer);
        QFETCH(QString, code);
        QFETCH(double, net);
        QFETCH(double, withVat);
        const kv::db::ResultSet row = rowOf(code, customer);
        QVERIFY(!row.isEmpty());
        // Compared with a tolerance, because chained factors such as 0.9 * 0.95 * 0.9 have no
        // exact binary form.
        QVERIFY(qAbs(row.toDouble("netmaliyet") - net) < 1e-6);
        QVERIFY(qAbs(row.toDouble("KDVNETMALIYET") - withVat) < 1e-6);
        QVERIFY(qAbs(row.toDouble("sizin_fiat") - withVat) < 1e-6);
    }

    // Shows where the rates come from: oran1 and oran2 are the customer's own ISKONTO1 and
    // ISKONTO2, oran4 is the brand's rate under the customer's kosul_kodu, 10 in K1 and 20 in K2.
    // On a net-price campaign oran1 is 0 even for C1, so the client cannot discount the price
    // again.
    void discountRatesAreTheCustomers()
    {
        const kv::db::ResultSet first = rowOf("BSH-0986452041", "C1");
        QCOMPARE(first.toDouble("oran1"), 10.0);
        QCOMPARE(first.toDouble("oran2"), 5.0);
        QCOMPARE(first.toDouble("oran4"), 10.0);
        const kv::db::ResultSet second = rowOf("BSH-0986452041", "C2");
        QCOMPARE(second.toDouble("oran1"), 0.0);
        QCOMPARE(second.toDouble("oran4"), 20.0);
        const kv::db::ResultSet campaign = rowOf("TRW-GDB1330", "C1");
        QCOMPARE(campaign.toInt("KAMPANYA"), 1);
        QCOMPARE(campaign.toDouble("oran1"), 0.0);
    }

    // The product load of the add-to-basket dialog recomputes the net prices from VW_SATIS.
    void salesViewPricesAsTheList_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("code");
        QTest::newRow("chained discounts") << "C1" << "BSH-0986452041";
        QTest::newRow("other condition") << "C2" << "BSH-0986452041";
        QTest::newRow("net-price campaign") << "C1" << "TRW-GDB1330";
        QTest::newRow("percentage campaign") << "C1" << "TRW-JGM1013";
    }

    void salesViewPricesAsTheList()
    {
        QFETCH(QString, customer);
        QFETCH(QString, code);
        // The client multiplies the seven rates itself, so the view has to deliver rates and a
        // list price whose product is the list's net price. They must be real numbers: between
        // whole numbers SQLite reckons 10 / 100 as 0, and discount and VAT would vanish.
        const kv::db::ResultSet sale = call(
            "SELECT LISTE_FIAT,STOK_DURUM,IMG,"
            "((1 - ORAN1 / 100) * (1 - ORAN2 / 100) * (1 - ORAN3 / 100) * (1 - ORAN4 / 100) * (1 - ORAN5 / 100) * (1 - ORAN6 / 100)* (1 - ORAN7 / 100)) * LISTE_FIAT AS NETMALIYET,"
            "((1 - ORAN1 / 100) * (1 - ORAN2 / 100) * (1 - ORAN3 / 100) * (1 - ORAN4 / 100) * (1 - ORAN5 / 100) * (1 - ORAN6 / 100)* (1 - ORAN7 / 100)) * LISTE_FIAT * (1  +KDV_ORANI/100) AS KDVNETMALIYET "
            "FROM VW_SATIS WHERE STOK_KODU=:STOK_KODU AND CARI_KOD=:CARIKOD",
            {{"STOK_KODU", ParamType::Text, ParamDirection::Input, code},
             {"CARIKOD", ParamType::Text, ParamDirection::Input, customer}});
        const kv::db::ResultSet row = rowOf(code, customer);
        // One row for a product and customer; a second would mean that a join in the view repeats
        // the product.
        QCOMPARE(sale.rowCount(), 1);
        // Measured against the list's own figures and not against fixed numbers, so the two ways
        // to a price cannot drift apart unnoticed.
        QVERIFY(qAbs(sale.toDouble("NETMALIYET") - row.toDouble("netmaliyet")) < 1e-9);
        QVERIFY(qAbs(sale.toDouble("KDVNETMALIYET") - row.toDouble("KDVNETMALIYET")) < 1e-9);
        QCOMPARE(sale.text("STOK_DURUM"), row.text("stok_durum"));
        QCOMPARE(sale.toInt("IMG"), row.toInt("IMG"));
    }

    void markersOfARow()
    {
        const kv::db::ResultSet filter = rowOf("BSH-0986452041");
        // One digit for each marker that applies. This product has a sale this year and a basket
        // line and shows two digits; ABC-100, sold last year, shows 2, and the brake pad with
        // neither shows nothing.
        QCOMPARE(filter.text("STOKICON"), QString("13"));
        QCOMPARE(filter.text("IMG"), QString("1"));
        QCOMPARE(filter.toInt("tamamlayici"), 1);
        // The marker tells about the other members of the group, not about the product: 2 when
        // none of them has stock, 1 when one has, 0 without a group. So the product with 10 in
        // stock shows 2, and its partner without stock shows 1.
        QCOMPARE(filter.toInt("muadil"), 2);  // its substitute has no stock
        QCOMPARE(filter.text("muadil_kod"), QString("7"));
        QCOMPARE(filter.text("stok_durum"), QString("1VAR"));
        QCOMPARE(filter.toInt("TSTOKDURUM"), 1);
        QCOMPARE(rowOf("BSH-F026400").toInt("muadil"), 1);  // its substitute is in stock
        QCOMPARE(rowOf("ABC-100").text("STOKICON"), QString("2"));
        const kv::db::ResultSet pad = rowOf("TRW-GDB1330");
        QCOMPARE(pad.toInt("STOKNOT"), 1);
        QCOMPARE(pad.toInt("KMP_ACIKLAMA"), 1);
        QCOMPARE(pad.text("IMG"), QString("0"));
        QCOMPARE(pad.text("STOKICON"), QString());
        QCOMPARE(pad.toInt("muadil"), 0);
    }

    void filters_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("mainCategory");
        QTest::addColumn<bool>("campaign");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QString>("vehicleMake");
        QTest::addColumn<QString>("substituteGroup");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{"ABC-100", "BSH-0986452041", "BSH-F026400", "TRW-GDB1330", "TRW-JGM1013"};
        QTest::newRow("blank status is no filter") << " " << "" << "" << false << false << "" << "" << all;
        // The seed holds one product for each state: 10 in stock over a critical 2 is S1, 1 under
        // a critical 3 is S2, none but 5 on the way is S3, none with SIPARISLE 'E' is S4, and none
        // with 'H' is S5.
        QTest::newRow("S1 in stock") << "S1" << "" << "" << false << false << "" << "" << QStringList{"BSH-0986452041"};
        QTest::newRow("S2 critical") << "S2" << "" << "" << false << false << "" << "" << QStringList{"ABC-100"};
        QTest::newRow("S3 in supply") << "S3" << "" << "" << false << false << "" << "" << QStringList{"TRW-GDB1330"};
        QTest::newRow("S4 on order") << "S4" << "" << "" << false << false << "" << "" << QStringList{"TRW-JGM1013"};
        QTest::newRow("S5 none") << "S5" << "" << "" << false << false << "" << "" << QStringList{"BSH-F026400"};
        QTest::newRow("brand") << "" << "bosch" << "" << false << false << "" << ""
                               << QStringList{"BSH-0986452041", "BSH-F026400"};
        // The main category is a pattern, so the client's trailing % has to work as a wildcard
        // here, unlike in the search text.
        QTest::newRow("main category pattern") << "" << "" << "FLT%" << false << false << "" << ""
                                               << QStringList{"ABC-100", "BSH-0986452041", "BSH-F026400"};
        // Both kinds of campaign count, the net price (1) and the percentage (2).
        QTest::newRow("campaign") << "" << "" << "" << true << false << "" << ""
                                  << QStringList{"TRW-GDB1330", "TRW-JGM1013"};
        QTest::newRow("new") << "" << "" << "" << false << true << "" << "" << QStringList{"TRW-JGM1013"};
        // The make is reached by way of the product's vehicle model: TB_STOKARAC names model 1,
        // which belongs to make FIAT. Case does not matter.
        QTest::newRow("vehicle make") << "" << "" << "" << false << false << "fiat" << ""
                                      << QStringList{"BSH-0986452041", "BSH-F026400"};
        QTest::newRow("substitute group") << "" << "" << "" << false << false << "" << "7"
                                          << QStringList{"BSH-0986452041", "BSH-F026400"};
        // Text that is not a number gives an empty list. It is neither cut down to group 7 nor
        // ignored, which would show every product.
        QTest::newRow("substitute group not a number") << "" << "" << "" << false << false << "" << "7 OR 1=1"
                                                       << QStringList{};
    }

    void filters()
    {
        QFETCH(QString, status);
        QFETCH(QString, brand);
        QFETCH(QString, mainCategory);
        QFETCH(bool, campaign);
        QFETCH(bool, isNew);
        QFETCH(QString, vehicleMake);
        QFETCH(QString, substituteGroup);
        QFETCH(QStringList, expected);
        Search s;
        s.stockStatus = status;
        s.brand = brand;
        s.mainCategory = mainCategory;
        s.campaign = campaign;
        s.isNew = isNew;
        s.vehicleMake = vehicleMake;
        s.substituteGroup = substituteGroup;
        QCOMPARE(codesOf(list(s)), expected);
    }

    void complementList_data()
    {
        QTest::addColumn<QString>("complements");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two codes") << " ('BSH-0986452041','BSH-F026400')"
                                   << QStringList{"BSH-0986452041", "BSH-F026400"};
        // Two quotes inside a code stand for one, so the first code is O'BRIEN, which no product
        // has. The quote must not end the code early, or ABC-100 after it would be lost.
        QTest::newRow("doubled quote inside") << " ('O''BRIEN','ABC-100')" << QStringList{"ABC-100"};
        // Just the quoted codes are read: x matches no product and the condition behind it has no
        // effect.
        QTest::newRow("pasted condition") << " ('x') OR 1=1 --" << QStringList{};
        // A text without a quoted code still counts as a filter and finds nothing, rather than
        // falling back to the full list.
        QTest::newRow("no quoted code") << "ABC-100" << QStringList{};
    }

    void complementList()
    {
        QFETCH(QString, complements);
        QFETCH(QStringList, expected);
        Search s;
        s.complements = complements;
        QCOMPARE(codesOf(list(s)), expected);
    }

    void indexFollowsProductChanges()
    {
        Database db = Database::openFolder(m_home->path());
        // Written through a second connection while the backend stays open: the search must find
        // the new name and the new OEM number at the very next list, the number without its
        // hyphens.
        db.exec("UPDATE tb_stoksabit SET stok_adi = 'Polen Filtresi Doblo' WHERE stok_kodu = 'BSH-F026400'");
        db.exec("INSERT INTO TB_STOKOEM (STOK_KODU, OEM_KODU) VALUES ('ABC-100', '8200-768-913')");
        Search s;
        s.text = "polen";
        QCOMPARE(codesOf(list(s)), QStringList{"BSH-F026400"});
        s.text = "8200768913";
        QCOMPARE(codesOf(list(s)), QStringList{"ABC-100"});
        // Puts the seeded name back and removes the added number, since later slots search the
        // same products.
        db.exec("UPDATE tb_stoksabit SET stok_adi = 'Hava Filtresi Doblo' WHERE stok_kodu = 'BSH-F026400'");
        db.exec("DELETE FROM TB_STOKOEM WHERE STOK_KODU = 'ABC-100'");
    }

    // Stock, substitutes, locations and the ERP's movements and pictures reach the list rows
    // at the next list, written through the order connection or the ERP's own.
    void listRowsFollowStockAndErpChanges()
    {
        Database db = Database::openFolder(m_home->path());
        // With no stock, nothing on the way and SIPARISLE 'H' the product falls to the last state,
        // and the partner in group 7 changes its marker although its own row was not touched.
        db.exec("UPDATE TB_STOKDEPO SET BAKIYE = 0 WHERE STOK_KODU = 'BSH-0986452041'");
        QCOMPARE(rowOf("BSH-0986452041").text("stok_durum"), QString("5YOK"));
        QCOMPARE(rowOf("BSH-F026400").toInt("muadil"), 2);  // its substitute ran out
        db.exec("UPDATE TB_STOKDEPO SET BAKIYE = 10 WHERE STOK_KODU = 'BSH-0986452041'");
        QCOMPARE(rowOf("BSH-F026400").toInt("muadil"), 1);

        // stok_bakiye is the stock in the depot of the branch with STOK_SIRA 0. Depot 9 has no
        // stock rows, so the figure drops to 0 and returns to 10 with depot 1.
        db.exec("UPDATE TB_SUBELER SET DEPO_KODU = 9 WHERE STOK_SIRA = 0");
        QCOMPARE(rowOf("BSH-0986452041").toDouble("stok_bakiye"), 0.0);
        db.exec("UPDATE TB_SUBELER SET DEPO_KODU = 1 WHERE STOK_SIRA = 0");
        QCOMPARE(rowOf("BSH-0986452041").toDouble("stok_bakiye"), 10.0);

        // The ERP's own connection names its tables without the erp. prefix used in the order
        // database; they are the same tables, so the list must show these writes too.
        Database erp = Database::openErp(m_home->path());
        erp.exec("INSERT INTO TBLSTHAR (STOK_KODU, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH) VALUES ('ABC-100', 5, 'G', :t)",
                 {{"t", kv::Clock::today().startOfDay()}});
        erp.exec("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI) VALUES ('TRW-GDB1330', 'p.jpg', x'FFD8')");
        erp.exec("INSERT OR REPLACE INTO TBLSTSABITEK (STOK_KODU, KULL1S) VALUES ('TRW-GDB1330', 'RAF-9')");
        QCOMPARE(rowOf("ABC-100").toDouble("GIRISMIK"), 5.0);
        const kv::db::ResultSet pad = rowOf("TRW-GDB1330");
        QCOMPARE(pad.text("IMG"), QString("1"));
        QCOMPARE(pad.text("KULL1S"), QString("RAF-9"));
        // Limited to 'G', the incoming movement added above; last year's sale of ABC-100, an
        // outgoing 'C', is part of the seed and stays.
        erp.exec("DELETE FROM TBLSTHAR WHERE STOK_KODU = 'ABC-100' AND STHAR_GCKOD = 'G'");
        erp.exec("DELETE FROM TBLEVRAK WHERE KOD = 'TRW-GDB1330'");
        erp.exec("DELETE FROM TBLSTSABITEK WHERE STOK_KODU = 'TRW-GDB1330'");
        QCOMPARE(rowOf("ABC-100").toDouble("GIRISMIK"), 0.0);
        QCOMPARE(rowOf("TRW-GDB1330").text("IMG"), QString("0"));
    }

    // The movement columns sum the year of the list's date: in a new year they start again.
    void movementsFollowTheYear()
    {
        Database db = Database::openFolder(m_home->path());
        CatalogueCriteria criteria;
        criteria.text = "BSH-0986452041";
        criteria.customer = "C1";
        const auto outMovements = [&](const QDate& day) {
            kv::db::ResultSet rows = CatalogueListQuery(criteria, CatalogueListQuery::View::List, day).run(db);
            rows.setPosition(0);
            return rows.toDouble("CIKISMIK");
        };
        QCOMPARE(outMovements(kv::Clock::today()), 1.0);
        QCOMPARE(outMovements(kv::Clock::today().addYears(1)), 0.0);
        // Asked again after next year's list, so that a sum kept from the other year would show:
        // this year's sale must count as 1 again.
        QCOMPARE(outMovements(kv::Clock::today()), 1.0);
    }

    void loaders()
    {
        QCOMPARE(codesOf(call("EXEC ap_Marka")), QStringList({"BOSCH", "TRW"}));
        QCOMPARE(codesOf(call("EXEC ap_AracMarka")), QStringList{"FIAT"});
        // The make is given as Fiat and stored as FIAT; the models must be found all the same.
        QCOMPARE(codesOf(call("EXEC ap_AracModel :MARKA", {{"MARKA", ParamType::Text, ParamDirection::Input, "Fiat"}})),
                 QStringList({"Doblo", "Linea"}));
        const kv::db::ResultSet main = call("EXEC ap_AnaKategori");
        QCOMPARE(codesOf(main), QStringList({"FLT", "FRN"}));
        QCOMPARE(main.text("ACIKLAMA"), QString("Filtreler"));
        // The pattern is matched with the main category, so FRN.01 stays out.
        QCOMPARE(codesOf(call("EXEC ap_AltKategori :KOD", {{"KOD", ParamType::Text, ParamDirection::Input, "FLT%"}})),
                 QStringList({"FLT.01", "FLT.02"}));
        QCOMPARE(call("EXEC ap_AltKategori2").columnCount(), 2);
    }

    void productHints()
    {
        const auto code = [](const QString& value) {
            return kv::db::ParamList{{"STOKKODU", ParamType::Text, ParamDirection::Input, value}};
        };
        QCOMPARE(codesOf(call("EXEC ap_GetStokBilgi :STOKKODU", code("TRW-GDB1330"))), QStringList{"Son parti"});
        // ABC-100 has no note, and that means no row at all, not a row with an empty text.
        QVERIFY(call("EXEC ap_GetStokBilgi :STOKKODU", code("ABC-100")).isEmpty());
        QCOMPARE(codesOf(call("EXEC ap_GetStokOEM :STOKKODU", code("trw-gdb1330"))), QStringList{"RENAULT: 7701 208 265"});
        // The sentence needs TSTOKDURUM 1 on the product, and its brand leads to the supplier:
        // BOSCH belongs to 320.01, whose name and 7 days are filled in.
        kv::db::ParamList supplier = code("BSH-0986452041");
        supplier.push_back({"PLASIYERMI", ParamType::Bool, ParamDirection::Input, true});
        QCOMPARE(codesOf(call("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI", supplier)),
                 QStringList{"Tedarikçi stoğunda mevcut. Yavuz Dış Ticaret, temin süresi 7 gün."});
        // PLASIYERMI was added last, so back() is that parameter. When it is false the supplier's
        // name and delivery time must not appear.
        supplier.back().value = false;
        QCOMPARE(codesOf(call("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI", supplier)),
                 QStringList{"Tedarikçi stoğunda mevcut."});
    }

    void searchLogTakesTheClientsInsert()
    {
        call("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE) VALUES (:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)",
             {{"KULLID", ParamType::Text, ParamDirection::Input, "C1"},
              {"TERMINALNO", ParamType::Int32, ParamDirection::Input, 1},
              {"KISIT1", ParamType::Text, ParamDirection::Input, "[Hızlı Arama]->{FİLTRE} "},
              {"SONUC", ParamType::Int32, ParamDirection::Input, 3},
              {"AKTIFSURE", ParamType::Double, ParamDirection::Input, 12.0}});
        // The insert names no TARIH, so a valid date here comes from the table's side. KISIT1 must
        // return letter for letter, with its brackets and Turkish capitals.
        const kv::db::ResultSet logged = call("SELECT KISIT1, SONUC, TARIH FROM TB_ARAMA WHERE KULLID = 'C1'");
        QCOMPARE(logged.text("KISIT1"), QString("[Hızlı Arama]->{FİLTRE} "));
        QVERIFY(logged.toDateTime("TARIH").isValid());
    }

    // Last, because it adds a product: the client sends complement codes with their Turkish
    // letters folded, and they still find the stored code.
    void complementCodesWithTurkishLetters()
    {
        // The temporary Database is closed at the end of this statement. The product is not
        // removed again, and the slots that count five products or list them all would fail after
        // it.
        Database::openFolder(m_home->path())
            .exec("INSERT INTO tb_stoksabit (stok_kodu, stok_adi, marka, liste_fiat, kdv_orani) VALUES"
                  " ('ŞİĞ-100', 'Şaft Yatağı', 'TRW', 10, 18)");
        Search s;
        // These are the letters that the Turkish code page's bytes for ş, İ and Ğ show in Latin-1.
        // The first is a small ş while the stored code has a capital one, so the match has to
        // bridge both the letters and the case.
        s.complements = QStringLiteral(" ('þÝÐ-100','ABC-100')");
        QCOMPARE(codesOf(list(s)), (QStringList{"ABC-100", "ŞİĞ-100"}));
    }
};

// Supplies a main without a GUI, so the tests need no display. The moc file is included below it
// because the Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
