/*
 * Checks the stored procedure ap_LoginKontrol by calling it through an embedded backend on a
 * throwaway database. The fixture rows are written straight into the database first, then the
 * backend is opened on the same folder, and every login goes through the login() helper, which
 * sends the digest of the password. One table of cases pins the result code for each kind of
 * account, terminal and spelling of the code; further tests pin the values a row carries on
 * success and on refusal, and the declared parameter list. The tests share one database and only
 * read it, so they don't depend on each other's order.
 */
#include "core/PasswordDigest.h"
#include "server/engine/Database.h"
#include "server/engine/EmbeddedBackend.h"
#include "server/procedures/AllProcedures.h"
#include "support/EmbeddedServer.h"
#include "support/TempHome.h"
#include <QtTest>

using namespace kv::server;
using kv::db::ParamDirection;
using kv::db::ParamType;

namespace {

// Used both for the passwords stored by the fixture and for the one sent by login(), so the two
// sides can match only if they started from the same text.
QString digest(const QString& password) { return kv::PasswordDigest(password); }

// Customers: 120.01.001 with terminals 1 ("1234"), 2 ("5678") and 3 (passive, "1234"),
// terminal 4 has a password but no definition, terminal 5 a definition but no password;
// ABC.01 (letters in the code), a passive customer, one without a name, one whose code holds
// SQL characters. Staff: PLS01 (representative), OFIS (office), one without a type, one passive.
const char* const kFixture[] = {
    "INSERT INTO tb_carisabit (cari_kod, cari_isim, cari_durumu, plasiyer_kodu, IS_KARGOLIMIT, BYEDEK, FYEDEK, SYEDEK,"
    " sifre1, sifre2, sifre3, sifre4) VALUES ('120.01.001', 'ÖZGÜVEN OTO', 'B', 'PLS01', 1, 1, 2.5, 'yedek',"
    " :d1234, :d5678, :d1234, :d1234)",
    "INSERT INTO TB_CARITERMINAL (CARI_KOD, TERMINALNO, AKTIF) VALUES ('120.01.001', 1, 'E'), ('120.01.001', 2, 'E'),"
    " ('120.01.001', 3, 'H'), ('120.01.001', 5, 'E')",
    "INSERT INTO tb_carisabit (cari_kod, cari_isim, plasiyer_kodu, sifre1) VALUES ('ABC.01', 'ABC OTO', 'PLS02', :d1234)",
    "INSERT INTO tb_carisabit (cari_kod, cari_isim, AKTIF, sifre1) VALUES ('120.09.001', 'PASİF OTO', 'H', :d1234)",
    "INSERT INTO tb_carisabit (cari_kod, cari_isim, sifre1) VALUES ('120.09.002', '', :d1234)",
    "INSERT INTO tb_carisabit (cari_kod, cari_isim, sifre1) VALUES ('O''REILLY%--;', 'TIRNAK OTO', :d1234)",
    "INSERT INTO TB_CARITERMINAL (CARI_KOD, TERMINALNO) VALUES ('ABC.01', 1), ('120.09.001', 1), ('120.09.002', 1),"
    " ('O''REILLY%--;', 1)",
    "INSERT INTO tb_plasiyer (plasiyer_giris_kodu, plasiyer_kodu, plasiyer_adi, sifre, KULLANICITIPI, PLSKISIT,"
    " NETSISADI, NETSISFIFRE, ISK_ISACTIVE, ISKKISIT_ISACTIVE, ISOZELFIYAT, FYEDEK) VALUES ('PLS01', 'PLS01',"
    " 'Murat Aksoy', :d1234, 1, ' AND PLASIYER_KODU=''PLS01''', 'MURAT', 'xYz9', 1, 1, 1, 4.5)",
    "INSERT INTO tb_plasiyer (plasiyer_giris_kodu, plasiyer_adi, sifre, KULLANICITIPI, SIPARIS_MESSAGE, POS_MESSAGE)"
    " VALUES ('OFIS', 'Sipariş Ofisi', :d1234, 2, 1, 1)",
    "INSERT INTO tb_plasiyer (plasiyer_giris_kodu, sifre) VALUES ('TIPSIZ', :d1234)",
    "INSERT INTO tb_plasiyer (plasiyer_giris_kodu, sifre, KULLANICITIPI, AKTIF) VALUES ('ESKI', :d1234, 1, 'H')",
};

// Compared as a whole list, so names, letter case and order all count. resultCodes() checks it for
// each case, even those that give no row.
const QStringList kResultColumns = {"SONUC", "CARIDURUM", "PLSKODU", "IS_KARGOLIMIT", "BYEDEK", "FYEDEK", "SYEDEK",
                                    "NETSISADI", "NETSISFIFRE", "KULLANICITIPI", "PLSKISIT", "ISK_ISACTIVE",
                                    "ISKKISIT_ISACTIVE", "SIPARIS_MESSAGE", "POS_MESSAGE", "ISOZELFIYAT"};

// Stands outside the codes expected below (0, 2, 4, 5 and 7), so "no row at all" can share the
// result column with them.
constexpr int kNoRow = -1;

}  // namespace

// The database is built once in initTestCase() and kept for all tests. A test that writes to it
// would change what the later ones see.
class TestLogin : public QObject {
    Q_OBJECT

private:
    // Declared before m_backend, so the backend is also destroyed first if the members are torn
    // down without cleanupTestCase().
    std::unique_ptr<kv::test::TempHome> m_home;
    std::unique_ptr<EmbeddedBackend> m_backend;

    // The call exactly as the login window makes it.
    kv::db::ResultSet login(const QString& code, const QString& password, int terminal, bool staff)
    {
        kv::db::Command command;
        command.text = "EXEC ap_LoginKontrol :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER";
        // The password leaves here as a digest; the procedure is never given the plain text.
        command.params = {{"GIRISKODU", ParamType::Text, ParamDirection::Input, code},
                          {"PASS", ParamType::Text, ParamDirection::Input, digest(password)},
                          {"TERMINALNO", ParamType::Int32, ParamDirection::Input, terminal},
                          {"ISPLASIYER", ParamType::Bool, ParamDirection::Input, staff}};
        return m_backend->run(command).rows;
    }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<kv::test::TempHome>();
        // No fixture statement creates a table, so the schema has to be in place once the folder
        // is open.
        Database db = Database::openFolder(m_home->path());
        for (const char* statement : kFixture) {
            QVariantMap values;
            // Each statement gets only the values it has placeholders for. The first one names
            // :d1234 three times and :d5678 once and so gets two values; the TB_CARITERMINAL rows
            // get none.
            if (QByteArray(statement).contains(":d1234"))
                values.insert("d1234", digest("1234"));
            if (QByteArray(statement).contains(":d5678"))
                values.insert("d5678", digest("5678"));
            db.exec(statement, values);
        }
        // Opened after the fixture is written, so the first login already finds all accounts.
        m_backend = kv::test::openEmbeddedBackend(m_home->path());
    }

    void cleanupTestCase()
    {
        // The backend works on the folder held by m_home, so it has to go first.
        m_backend.reset();
        m_home.reset();
    }

    // Qt runs resultCodes() once for each row added here, under the row's name.
    void resultCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("terminal");
        QTest::addColumn<bool>("staff");
        QTest::addColumn<int>("result");  // kNoRow: the procedure returns no row

        QTest::newRow("customer, right password") << "120.01.001" << "1234" << 1 << false << 0;
        QTest::newRow("customer, wrong password") << "120.01.001" << "4321" << 1 << false << 7;
        QTest::newRow("terminal 2, its own password") << "120.01.001" << "5678" << 2 << false << 0;
        // The terminal number selects the password: terminal 2 is compared with sifre2, which
        // holds the digest of "5678", so "1234" is refused there although it opens terminal 1.
        QTest::newRow("terminal 2, terminal 1's password") << "120.01.001" << "1234" << 2 << false << 7;
        // sifre4 matches, but TB_CARITERMINAL has no row for terminal 4, and that gives an empty
        // result instead of a code.
        QTest::newRow("terminal 4 not defined") << "120.01.001" << "1234" << 4 << false << kNoRow;
        QTest::newRow("terminal 5 without password") << "120.01.001" << "1234" << 5 << false << 2;
        // Terminals 9 and 0 have neither a password nor a definition, yet 2 is expected and not
        // kNoRow: the lack of a password is reported ahead of the lack of a definition.
        QTest::newRow("terminal 9") << "120.01.001" << "1234" << 9 << false << 2;
        QTest::newRow("terminal 0") << "120.01.001" << "1234" << 0 << false << 2;
        QTest::newRow("passive terminal") << "120.01.001" << "1234" << 3 << false << 5;
        // Together with the row above this fixes the order of the checks: 5 is told only to
        // someone who knows the password, otherwise the answer is 7.
        QTest::newRow("passive terminal, wrong password") << "120.01.001" << "0000" << 3 << false << 7;
        QTest::newRow("code in small letters") << "abc.01" << "1234" << 1 << false << 0;
        // Blanks at the end of the code don't count, while the blank in front in the next case
        // makes it a different code.
        QTest::newRow("code with trailing blanks") << "ABC.01  " << "1234" << 1 << false << 0;
        QTest::newRow("code with a leading blank") << " ABC.01" << "1234" << 1 << false << kNoRow;
        QTest::newRow("unknown customer") << "120.99.999" << "1234" << 1 << false << kNoRow;
        QTest::newRow("passive customer") << "120.09.001" << "1234" << 1 << false << 4;
        // Password and terminal are both in order here; the empty cari_isim alone turns 0 into 2.
        QTest::newRow("customer without a name") << "120.09.002" << "1234" << 1 << false << 2;
        // The fixture doubles the quote only as SQL escaping; the stored code has a single one, as
        // typed here.
        QTest::newRow("code with quote, % and --;") << "O'REILLY%--;" << "1234" << 1 << false << 0;
        // Under LIKE this would find the customer O'REILLY%--; and the next case would find
        // 120.01.001, so both fail if the lookup stops comparing for equality.
        QTest::newRow("% is no pattern") << "O'REILLY%" << "1234" << 1 << false << kNoRow;
        QTest::newRow("_ is no pattern") << "120_01_001" << "1234" << 1 << false << kNoRow;
        QTest::newRow("injected condition") << "x' OR '1'='1" << "1234" << 1 << false << kNoRow;
        // Terminal 3 is passive for customer 120.01.001, but staff have no rows in TB_CARITERMINAL
        // and log in from it all the same.
        QTest::newRow("representative") << "PLS01" << "1234" << 3 << true << 0;
        QTest::newRow("representative, wrong password") << "PLS01" << "12345" << 1 << true << 7;
        QTest::newRow("representative in small letters") << "pls01" << "1234" << 1 << true << 0;
        QTest::newRow("office") << "OFIS" << "1234" << 1 << true << 0;
        QTest::newRow("staff without a type") << "TIPSIZ" << "1234" << 1 << true << 2;
        QTest::newRow("passive representative") << "ESKI" << "1234" << 1 << true << 4;
        // The staff flag decides which table is searched, with no fallback to the other: a valid
        // code and password of the wrong kind give no row.
        QTest::newRow("representative on a customer terminal") << "PLS01" << "1234" << 1 << false << kNoRow;
        QTest::newRow("customer on a staff terminal") << "120.01.001" << "1234" << 1 << true << kNoRow;
    }

    void resultCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(int, terminal);
        QFETCH(bool, staff);
        QFETCH(int, result);
        const kv::db::ResultSet rows = login(code, password, terminal, staff);
        // Checked before the row count, because an empty result must still carry the full set of
        // columns.
        QCOMPARE(rows.columns(), kResultColumns);
        if (result == kNoRow) {
            QCOMPARE(rows.rowCount(), 0);
            return;
        }
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.toInt("SONUC"), result);
    }

    void customerRowCarriesTheSessionValues()
    {
        const kv::db::ResultSet row = login("120.01.001", "1234", 1, false);
        // The type is checked on the raw value, since a conversion such as toInt() would also
        // accept a number that arrived as text.
        QCOMPARE(row.value("SONUC").userType(), int(QMetaType::Int));
        QCOMPARE(row.text("CARIDURUM"), QString("B"));
        QCOMPARE(row.text("PLSKODU"), QString("PLS01"));
        QCOMPARE(row.value("IS_KARGOLIMIT"), QVariant(true));
        QCOMPARE(row.value("BYEDEK"), QVariant(true));
        QCOMPARE(row.value("FYEDEK"), QVariant(2.5));
        QCOMPARE(row.text("SYEDEK"), QString("yedek"));
        // The customer table stores no user type; 0 marks a customer, where the staff rows below
        // give 1 or 2.
        QCOMPARE(row.value("KULLANICITIPI"), QVariant(0));
        QCOMPARE(row.text("PLSKISIT"), QString());
    }

    void staffRowCarriesTheSessionValues()
    {
        const kv::db::ResultSet rep = login("PLS01", "1234", 1, true);
        QCOMPARE(rep.text("PLSKODU"), QString("PLS01"));
        QCOMPARE(rep.value("KULLANICITIPI"), QVariant(1));
        // The doubled quotes in the fixture are SQL escaping, so the text comes back with single
        // ones.
        QCOMPARE(rep.text("PLSKISIT"), QString(" AND PLASIYER_KODU='PLS01'"));
        QCOMPARE(rep.text("NETSISADI"), QString("MURAT"));
        QCOMPARE(rep.text("NETSISFIFRE"), QString("xYz9"));
        QCOMPARE(rep.value("ISK_ISACTIVE"), QVariant(true));
        QCOMPARE(rep.value("ISKKISIT_ISACTIVE"), QVariant(true));
        QCOMPARE(rep.value("ISOZELFIYAT"), QVariant(true));
        QCOMPARE(rep.value("SIPARIS_MESSAGE"), QVariant(false));
        QCOMPARE(rep.value("FYEDEK"), QVariant(4.5));

        const kv::db::ResultSet office = login("OFIS", "1234", 1, true);
        QCOMPARE(office.value("KULLANICITIPI"), QVariant(2));
        // The OFIS row has no plasiyer_kodu, and the login code is not put in its place.
        QCOMPARE(office.text("PLSKODU"), QString());
        QCOMPARE(office.value("SIPARIS_MESSAGE"), QVariant(true));
        QCOMPARE(office.value("POS_MESSAGE"), QVariant(true));
    }

    // Someone without the password learns nothing of the account from the refusal.
    void refusalCarriesOnlyTheCode()
    {
        // The same account gives 'B', 'PLS01' and true in these columns after a right password, so
        // the blanks below come from the refusal and not from empty data.
        const kv::db::ResultSet row = login("120.01.001", "9999", 1, false);
        QCOMPARE(row.toInt("SONUC"), 7);
        QCOMPARE(row.text("CARIDURUM"), QString());
        QCOMPARE(row.text("PLSKODU"), QString());
        QCOMPARE(row.value("IS_KARGOLIMIT"), QVariant(false));
        const kv::db::ResultSet staff = login("PLS01", "9999", 1, true);
        QCOMPARE(staff.text("PLSKISIT"), QString());
        QCOMPARE(staff.text("NETSISFIFRE"), QString());
    }

    void signatureIsDeclaredInTheCallersOrder()
    {
        ProcedureRegistry registry;
        registerAllProcedures(registry);
        const ProcedureDef* def = registry.find("AP_LOGINKONTROL");
        // Leaves the test when the lookup gives null, before def is dereferenced below.
        QVERIFY(def);
        QStringList names;
        QList<ParamType> types;
        for (const ProcParam& param : def->params) {
            names << param.name;
            types << param.type;
        }
        // Order matters as much as names, since a caller may pass arguments by position.
        QCOMPARE(names, QStringList({"GIRISKODU", "PASS", "TERMINALNO", "ISPLASIYER"}));
        QCOMPARE(types, QList<ParamType>({ParamType::Text, ParamType::Text, ParamType::Int32, ParamType::Bool}));
    }
};

// Runs on QCoreApplication, so no display is needed. The class is defined in this source file,
// which is why its moc output is included below.
QTEST_GUILESS_MAIN(TestLogin)
#include "tst_login.moc"
