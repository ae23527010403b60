/*
 * Tests how a basket is sent as an order, the payment steps around it and the list of shipment
 * types, on the embedded backend over a temporary folder. addLineOn() fills the basket, saveOn()
 * turns its marked lines into an order, and queries then compare basket, order header and order
 * lines. Both helpers take the backend as an argument, so threads and child processes can use them
 * on their own connections. main() runs either the test class or, when KV_ORDER_ROLE is set, one
 * terminal of the multi-process test. The seed is written once, while init() empties basket and
 * orders before each test.
 */
#include "db/DbError.h"
#include "server/engine/Database.h"
#include "server/engine/EmbeddedBackend.h"
#include "server/procedures/AllProcedures.h"
#include "support/EmbeddedServer.h"
#include "support/TempHome.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

using namespace kv::server;
using kv::db::Param;
using kv::db::ParamDirection;
using kv::db::ParamType;

namespace {

// C1 pays on account with a 10 % general discount; C2 pays online first. Two products with
// different VAT rates and three shipment types, one for representatives only.
const char* const kSeedSql =
    "INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI, STOK_SIRA) VALUES ('1', 3, 'ANKARA', 0);"
    "INSERT INTO tb_marka (MARKA) VALUES ('BOSCH');"
    "INSERT INTO tb_carisabit (cari_kod, cari_isim, kosul_kodu, ISKONTO1, VADE_GUNU) VALUES"
    " ('C1', 'ÖZGÜVEN OTO', 'K1', 10, 30), ('C2', 'KAYA OTO', NULL, 0, 0);"
    "INSERT INTO TB_ONODEMELI_CARI (CARI_KOD) VALUES ('C2');"
    "INSERT INTO tb_stoksabit (stok_kodu, stok_adi, marka, liste_fiat, kdv_orani) VALUES"
    " ('P1', 'Yağ Filtresi', 'BOSCH', 100, 18), ('P2', 'Buji', 'BOSCH', 50, 8), ('P3', 'Silecek', 'BOSCH', 20, 18);"
    "INSERT INTO TB_SEVKTIPI (SEVK_TIPI, SEVK_ACIKLAMA, SEVK_DETAY, SIRA, SADECE_PLASIYER) VALUES"
    " ('KARGO', 'Anlaşmalı kargo', 'Ertesi gün teslim', 1, 0), ('SERVIS', 'Kendi aracımız', 'Aynı gün', 2, 0),"
    " ('ELDEN', 'Plasiyer teslim', 'Ziyarette', 3, 1);";

// The placeholder names have to match the parameter names that saveOn() builds.
const char* const kSaveCall = "EXEC ap_SiparisKaydetDepo :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,:SIPARISNOT,\n"
                              ":SEVKTIPI,:SEVKFIRMA,:GONDERENID,:NAKLIYE,:SUBEKODU,:DEPOKODU";

// sp_onay is not among the columns: a new line arrives marked for sending, and a test that needs
// an unmarked one has to clear the mark afterwards.
const char* const kInsertLine =
    "insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,sp_not,"
    "OZELFIYAT) values (:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,:cep_isk,:kayit_id,"
    ":sp_not,:OZELFIYAT)";

// Input parameters only; outputs are written out in full where a procedure has them.
Param in(const char* name, ParamType type, const QVariant& value) { return {name, type, ParamDirection::Input, value}; }

// Who sends: the customer on terminal 1 unless told otherwise.
struct Sender {
    // Sent as PLASIYERMI: 'H' with the customer's own lines, 'E' with those of a representative.
    QString flag = QStringLiteral("H");
    // Empty for a customer; addLineOn() and saveOn() then give C1 as the id of the writer or
    // sender, otherwise this code.
    QString representative;
    int terminal = 1;
    // Sent as TUMU. With true the save also takes lines of other terminals: the concurrent tests
    // send as terminal 9 what terminals 1 and 2 have written.
    bool whole = false;
};

// Lets a DbError from the backend through to the caller, which the refusal tests and the sender
// loops rely on.
kv::db::CommandResult runOn(EmbeddedBackend& backend, const QString& text, const kv::db::ParamList& params = {})
{
    kv::db::Command command;
    command.text = text;
    command.params = params;
    return backend.run(command);
}

// The line is for customer C1 even when a representative writes it, so lines of different writers
// lie side by side under one customer and differ by flag, representative, terminal and kayit_id.
void addLineOn(EmbeddedBackend& backend, const QString& code, double quantity, const QString& note,
               const Sender& writer = {})
{
    runOn(backend, QString::fromLatin1(kInsertLine),
          {in("cari_kodu", ParamType::Text, QStringLiteral("C1")), in("stok_kodu", ParamType::Text, code),
           in("miktar", ParamType::Double, quantity), in("plasiyermi", ParamType::Text, writer.flag),
           in("plasiyer_kodu", ParamType::Text, writer.representative),
           in("terminal_no", ParamType::Int32, writer.terminal), in("cep_isk", ParamType::Double, 0.0),
           in("kayit_id", ParamType::Text, writer.representative.isEmpty() ? QStringLiteral("C1") : writer.representative),
           in("sp_not", ParamType::Text, note), in("OZELFIYAT", ParamType::Double, 0.0)});
}

// The order save with the note given and any parameter replaced by the value given.
kv::db::CommandResult saveOn(EmbeddedBackend& backend, const Sender& sender, const QVariantMap& replaced)
{
    // The defaults make a save that succeeds when marked lines exist. SUBEKODU and DEPOKODU travel
    // as text although the order stores integers, which lets a test send a value that cannot be
    // converted.
    kv::db::ParamList params = {in("CARIKOD", ParamType::Text, QStringLiteral("C1")), in("PLASIYERMI", ParamType::Text, sender.flag),
                  in("PLASIYERKODU", ParamType::Text, sender.representative),
                  in("TERMINALNO", ParamType::Int32, sender.terminal), in("TUMU", ParamType::Bool, sender.whole),
                  in("SIPARISNOT", ParamType::Text, QString()), in("SEVKTIPI", ParamType::Text, QStringLiteral("BVAR")),
                  in("SEVKFIRMA", ParamType::Text, QStringLiteral("KARGO")),
                  in("GONDERENID", ParamType::Text, sender.representative.isEmpty() ? QStringLiteral("C1") : sender.representative),
                  in("NAKLIYE", ParamType::Bool, true), in("SUBEKODU", ParamType::Text, QStringLiteral("1")),
                  in("DEPOKODU", ParamType::Text, QStringLiteral("3"))};
    // The keys must be spelled exactly like the names above. A key that matches none of them
    // changes nothing and raises no error.
    for (Param& param : params)
        if (replaced.contains(param.name))
            param.value = replaced.value(param.name);
    return runOn(backend, QString::fromLatin1(kSaveCall), params);
}

// A call without a third argument lands here and sends an empty note.
kv::db::CommandResult saveOn(EmbeddedBackend& backend, const Sender& sender, const QString& note = QString())
{
    return saveOn(backend, sender, QVariantMap{{QStringLiteral("SIPARISNOT"), note}});
}

// Finds an output by name, ignoring case. A missing one gives NaN instead of 0, so it cannot pass
// for a total that happens to be zero.
double outputOf(const kv::db::CommandResult& result, const QString& name)
{
    for (const Param& p : result.outputs)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return p.value.toDouble();
    return qQNaN();
}

// One terminal of the two-process test, run as a child of this test program: an adder writes
// its lines (waiting half way until some order was sent), a sender sends the whole basket until
// the adders are done. Both stand on their own connection to the data folder.
constexpr int kLinesPerProcess = 120;

// Parent and children talk through two marker files in the data folder: a sender creates "sent"
// after a successful save, and the parent creates "adders-done" when both adders have ended. The
// exit code reports the outcome, with 1 for an unexpected database error in a sender.
int runTerminalProcess(const QString& role, const QString& folder, int terminal)
{
    const auto ownBackend = kv::test::openEmbeddedBackend(folder);
    EmbeddedBackend& backend = *ownBackend;
    const QDir marks(folder);
    if (role == QStringLiteral("adder")) {
        for (int i = 0; i < kLinesPerProcess; ++i) {
            for (int waited = 0; i == kLinesPerProcess / 2 && !marks.exists("sent") && waited < 10000; ++waited)
                QThread::msleep(1);
            // Terminal and counter make each note unique, for terminal 1 from P1-0 to P1-119, so
            // the parent can tell a lost line from a doubled one. Products alternate and
            // quantities run from 1 to 5.
            addLineOn(backend, i % 2 ? "P1" : "P2", 1 + i % 5, QStringLiteral("P%1-%2").arg(terminal).arg(i),
                      Sender{QStringLiteral("H"), QString(), terminal, false});
        }
        return 0;
    }
    // Terminal 9 writes no lines of its own, so the whole basket must be asked for or there would
    // be nothing to send.
    const Sender whole{QStringLiteral("H"), QString(), 9, true};
    while (!marks.exists("adders-done")) {
        try {
            saveOn(backend, whole);
            // Opening for writing creates the file, and its existence is the whole signal; it
            // stays empty. Later rounds just open it again.
            QFile(marks.filePath("sent")).open(QIODevice::WriteOnly);
        } catch (const kv::db::DbError& error) {
            // An empty basket is normal here, since the other sender may have taken the lines or
            // the adders may not have written new ones yet. The sender then simply tries again.
            if (!error.message().contains(QStringLiteral("işaretli satır yok")))
                return 1;
        }
    }
    return 0;
}

}  // namespace

class TestOrder : public QObject {
    Q_OBJECT

private:
    // One folder serves the whole class. init() empties three tables, but the seed, stored payment
    // requests and marker files last from one test to the next.
    std::unique_ptr<kv::test::TempHome> m_home;
    // Filled once in initTestCase() before the first backend opens, then shared by each backend
    // that openBackend() creates.
    std::shared_ptr<ProcedureRegistry> m_registry;
    std::unique_ptr<EmbeddedBackend> m_backend;

    // Gives a separate connection to the same data folder. The concurrent test calls this inside
    // each thread, so no two threads work on one backend.
    std::unique_ptr<EmbeddedBackend> openBackend()
    {
        auto backend = std::make_unique<EmbeddedBackend>(m_home->path(), EmbeddedBackend::Target::OrderDatabase, m_registry);
        backend->open();
        return backend;
    }

    kv::db::ResultSet query(const QString& sql) { return runOn(*m_backend, sql).rows; }
    // A check in the stand-in's own SQL (SQLite's forms, refused in client statements).
    QVariant ownScalar(const QString& sql) { return m_backend->database().scalar(sql); }

    // Returns the first cell, or an invalid QVariant when there are no rows; toInt() turns that
    // into 0.
    QVariant scalar(const QString& sql)
    {
        const kv::db::ResultSet rows = query(sql);
        return rows.isEmpty() ? QVariant() : rows.at(0, 0);
    }
    // The inner query sorts the notes before they are joined, so the basket can be compared with a
    // fixed text such as "a,b,c,rep".
    QString basketNotes() { return ownScalar("SELECT group_concat(sp_not, ',') FROM (SELECT sp_not FROM tb_sepet ORDER BY sp_not)").toString(); }

    // Asks for the totals of the user's basket without sending it. To compare them with an order,
    // call this before saveOn(), which removes the sent lines.
    kv::db::CommandResult basketTotals(const Sender& sender)
    {
        kv::db::Command command;
        command.kind = kv::db::Command::Kind::Procedure;
        command.text = QStringLiteral("ap_Sepet");
        command.params = {in("@CARIKOD", ParamType::Text, QStringLiteral("C1")), in("@PLASIYERMI", ParamType::Text, sender.flag),
                          in("@PLASIYERKODU", ParamType::Text, sender.representative),
                          in("@TERMINALNO", ParamType::Int32, sender.terminal), in("@TUMU", ParamType::Bool, sender.whole)};
        // Outputs go in without a value. The tests read them back with outputOf() under the name
        // without the '@'.
        for (const char* name : {"@BRUTTUTAR", "@SATIRISK", "@TOPLAMISK", "@KDV"})
            command.params.push_back({name, ParamType::Double, ParamDirection::Output, QVariant()});
        return m_backend->run(command);
    }

    // Three lines of the customer on terminal 1 (the third unmarked) and one of its representative.
    void fillBasket()
    {
        addLineOn(*m_backend, "P1", 2, "a");
        addLineOn(*m_backend, "P2", 3, "b");
        addLineOn(*m_backend, "P3", 1, "c");
        addLineOn(*m_backend, "P1", 5, "rep", Sender{QStringLiteral("E"), QStringLiteral("PLS01"), 1, false});
        // Afterwards a, b and rep are marked, so sp_onay adds up to 3 over the basket.
        runOn(*m_backend, "update tb_sepet set sp_onay=0 where sp_not='c'");
    }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<kv::test::TempHome>();
        Database db = Database::openFolder(m_home->path());
        // The seed contains Turkish letters and is read as UTF-8; the plain ASCII statements above
        // can use fromLatin1().
        db.execScript(QString::fromUtf8(kSeedSql));
        m_registry = std::make_shared<ProcedureRegistry>();
        registerAllProcedures(*m_registry);
        m_backend = openBackend();
    }

    void init()
    {
        // Qt Test calls init() before each test function and again before each data row, so each
        // starts with an empty basket and no orders. TB_ODEMEISTEK is not emptied, which matters
        // to a test that counts its rows.
        m_backend->run({kv::db::Command::Kind::Text, "DELETE FROM tb_sepet", {}, false});
        m_backend->run({kv::db::Command::Kind::Text, "DELETE FROM tb_siparisdetay", {}, false});
        m_backend->run({kv::db::Command::Kind::Text, "DELETE FROM tb_siparis", {}, false});
    }

    // The marked lines of this user's basket become one waiting order priced as the basket
    // showed it; unmarked lines and other users' lines stay.
    void savesMarkedLinesAsOneOrder()
    {
        fillBasket();
        const Sender customer;
        // Taken before the save, because afterwards lines a and b are no longer in the basket.
        const kv::db::CommandResult shown = basketTotals(customer);
        const qlonglong number = saveOn(*m_backend, customer, "Acil").rows.at(0, 0).toLongLong();
        QVERIFY(number > 0);

        kv::db::ResultSet header = query("SELECT * FROM tb_siparis");
        QCOMPARE(header.rowCount(), 1);
        QCOMPARE(header.value("siparis_no").toLongLong(), number);
        const QStringList expected = {"cari_kodu=C1", "kayit_carikodu=C1", "plasiyermi=H", "kosul_kodu=K1", "siparis_not=Acil",
                                      "SEVKTIPI=BVAR", "SEVKFIRMA=KARGO", "SUBE_KODU=1", "DEPO_KODU=3", "ISNAKLIYE=1",
                                      "vade=30", "onaylanmis=H", "muhasebe_onay=H", "kilitli=H", "gonderen_id=C1"};
        // Each entry is split at '=' into column and value. The column name is put in front of the
        // stored value again, so a failed comparison shows which column differs.
        for (const QString& pair : expected) {
            const QString column = pair.section('=', 0, 0);
            QCOMPARE(column + '=' + header.text(column), pair);
        }
        QCOMPARE(header.toDouble("brut_toplam"), outputOf(shown, "BRUTTUTAR"));
        QCOMPARE(header.toDouble("iskonto"), outputOf(shown, "TOPLAMISK"));
        QCOMPARE(header.toDouble("kdv"), outputOf(shown, "KDV"));
        QCOMPARE(header.toDouble("genel_toplam"),
                 outputOf(shown, "BRUTTUTAR") - outputOf(shown, "TOPLAMISK") + outputOf(shown, "KDV"));
        // 2 x 100 for line a plus 3 x 50 for line b. The fixed number is needed because the
        // comparisons above would also pass if basket and order were wrong in the same way.
        QCOMPARE(header.toDouble("brut_toplam"), 350.0);

        kv::db::ResultSet lines = query("SELECT stok_kodu, miktar, brutfiyat, netfiyat, isk1, kayit_id, gonderen_id,"
                                        " siparis_no, sp_not FROM tb_siparisdetay ORDER BY stok_kodu");
        QCOMPARE(lines.rowCount(), 2);
        // Product P1, quantity 2 and note a of the first row, joined into one text.
        QCOMPARE(lines.text("stok_kodu") + lines.text("miktar") + lines.text("sp_not"), QStringLiteral("P12a"));
        // The list price of 100 less the customer's 10 % general discount.
        QCOMPARE(lines.toDouble("netfiyat"), 90.0);
        QCOMPARE(lines.toDouble("isk1"), 10.0);
        QCOMPARE(lines.value("siparis_no").toLongLong(), number);
        QCOMPARE(basketNotes(), QStringLiteral("c,rep"));

        // The 2 pieces of the order just saved. The representative's 5 pieces of P1 are still in
        // the basket and do not count.
        QCOMPARE(scalar("EXEC ap_BekleyenSiparisMiktar 'P1', 'C1'").toDouble(), 2.0);
        // A new line is needed since c is unmarked and rep belongs to another user, so a second
        // save would find nothing to send.
        addLineOn(*m_backend, "P2", 1, "d");
        QVERIFY(saveOn(*m_backend, customer).rows.at(0, 0).toLongLong() > number);
    }

    void refusesWhenNothingIsMarked()
    {
        fillBasket();
        // Takes the mark from the lines of all users, the representative's included.
        runOn(*m_backend, "update tb_sepet set sp_onay=0");
        QVERIFY_THROWS_EXCEPTION(kv::db::DbError, saveOn(*m_backend, Sender{}));
        QCOMPARE(scalar("SELECT count(*) FROM tb_siparis").toInt(), 0);
        QCOMPARE(basketNotes(), QStringLiteral("a,b,c,rep"));
    }

    // The save refuses what the order's declared column types would refuse on SQL Server,
    // and stores nothing.
    void refusesValuesTheColumnsRuleOut_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("branch not a number")
            << "SUBEKODU" << "A" << "Conversion failed when converting the nvarchar value 'A' to data type int.";
        QTest::newRow("warehouse not a number")
            << "DEPOKODU" << "3x" << "Conversion failed when converting the nvarchar value '3x' to data type int.";
        // One character more than storesANoteOfTheFullLength() stores, so the two tests pin the
        // limit at 280 from both sides.
        QTest::newRow("note of 281 characters")
            << "SIPARISNOT" << QString(281, 'n') << "String or binary data would be truncated in table 'tb_siparis'";
        QTest::newRow("note of 100 KB")
            << "SIPARISNOT" << QString(100 * 1024, 'n') << "String or binary data would be truncated in table 'tb_siparis'";
    }

    void refusesValuesTheColumnsRuleOut()
    {
        QFETCH(QString, parameter);
        QFETCH(QString, value);
        QFETCH(QString, message);
        fillBasket();
        try {
            // Only the named parameter differs from a save that works, so the refusal can be
            // traced to its value.
            saveOn(*m_backend, Sender{}, QVariantMap{{parameter, value}});
            QFAIL("saved");
        } catch (const kv::db::DbError& error) {
            // Compares the beginning only, which leaves open what follows the table name in the
            // message.
            QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
        }
        QCOMPARE(scalar("SELECT count(*) FROM tb_siparis").toInt(), 0);
        QCOMPARE(basketNotes(), QStringLiteral("a,b,c,rep"));
    }

    void storesANoteOfTheFullLength()
    {
        fillBasket();
        saveOn(*m_backend, Sender{}, QVariantMap{{"SIPARISNOT", QString(280, 'n')}});
        QCOMPARE(ownScalar("SELECT length(siparis_not) FROM tb_siparis").toInt(), 280);
        // Branch and warehouse were sent as the texts "1" and "3" and must be stored as integers.
        // The two type names are joined without a separator.
        QCOMPARE(ownScalar("SELECT typeof(SUBE_KODU) || typeof(DEPO_KODU) FROM tb_siparis").toString(),
                 QStringLiteral("integerinteger"));
    }

    // A database error at any step of the save leaves no order and the basket as it was.
    void errorLeavesBasketAndNoOrder_data()
    {
        QTest::addColumn<QString>("trigger");
        // Each text completes the CREATE TRIGGER statement below and chooses where the save
        // breaks: inserting an order line, updating the header or deleting a basket line. The WHEN
        // conditions spare the other line, so part of the step may already be done when the error
        // comes.
        QTest::newRow("second line") << "BEFORE INSERT ON tb_siparisdetay WHEN NEW.stok_kodu = 'P2'";
        QTest::newRow("header totals") << "BEFORE UPDATE ON tb_siparis";
        QTest::newRow("basket removal") << "BEFORE DELETE ON tb_sepet WHEN OLD.sp_not = 'b'";
    }

    void errorLeavesBasketAndNoOrder()
    {
        QFETCH(QString, trigger);
        fillBasket();
        // Keeps the row keys, because equal contents would not show that lines had been deleted
        // and inserted again under new keys.
        const QString keys = ownScalar("SELECT group_concat(inckeyno) FROM tb_sepet").toString();
        // A trigger belongs to the database and not to a connection, so the one created here also
        // fires for m_backend.
        Database db = Database::openFolder(m_home->path());
        db.execScript("CREATE TRIGGER TR_FAIL " + trigger + " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;");
        QVERIFY_THROWS_EXCEPTION(kv::db::DbError, saveOn(*m_backend, Sender{}));
        // It would stay in the database and break the saves of later tests.
        db.execScript("DROP TRIGGER TR_FAIL;");
        QCOMPARE(scalar("SELECT count(*) FROM tb_siparis").toInt(), 0);
        QCOMPARE(ownScalar("SELECT count(*) FROM tb_siparisdetay").toInt(), 0);
        QCOMPARE(ownScalar("SELECT group_concat(inckeyno) FROM tb_sepet").toString(), keys);
        // The marks on a, b and rep must survive too, or the user could not simply send again.
        QCOMPARE(scalar("SELECT sum(sp_onay) FROM tb_sepet").toInt(), 3);
    }

    // Two terminals add lines while two others send the whole basket, each on its own
    // connection: every line ends in exactly one order or still in the basket, and every order
    // is whole (its header totals are those of its lines).
    void concurrentAddAndSend()
    {
        constexpr int kLinesPerAdder = 150;
        // Set to 2 before a thread starts, so a sender that runs first does not see 0 and leave at
        // once.
        std::atomic<int> addersRunning{2};
        std::atomic<int> ordersSaved{0};
        std::atomic<int> unexpectedErrors{0};
        QStringList errorTexts;
        // Both senders may append to errorTexts, and a QStringList does not allow that at the same
        // time. The atomic counters need no lock.
        std::mutex errorMutex;
        const auto adder = [&](int terminal) {
            auto backend = openBackend();
            for (int i = 0; i < kLinesPerAdder; ++i) {
                // Half way, wait for a send so that adding and sending surely overlap.
                for (int waited = 0; i == kLinesPerAdder / 2 && ordersSaved == 0 && waited < 10000; ++waited)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                addLineOn(*backend, i % 2 ? "P1" : "P2", 1 + i % 5, QStringLiteral("T%1-%2").arg(terminal).arg(i),
                          Sender{QStringLiteral("H"), QString(), terminal, false});
            }
            // Counted down after the last line is written, so the senders stay in their loop until
            // both adders are through.
            --addersRunning;
        };
        const auto sender = [&] {
            auto backend = openBackend();
            const Sender whole{QStringLiteral("H"), QString(), 9, true};
            while (addersRunning > 0) {
                try {
                    saveOn(*backend, whole);
                    ++ordersSaved;
                } catch (const kv::db::DbError& error) {
                    if (!error.message().contains(QStringLiteral("işaretli satır yok"))) {
                        ++unexpectedErrors;
                        std::lock_guard lock(errorMutex);
                        errorTexts << error.message();
                    }
                }
            }
        };
        std::vector<std::thread> threads;
        threads.emplace_back(adder, 1);
        threads.emplace_back(adder, 2);
        threads.emplace_back(sender);
        threads.emplace_back(sender);
        // Join before the first check: a failed QVERIFY returns from the function, and destroying
        // a thread that is still joinable ends the program. It also makes errorTexts readable
        // without the lock.
        for (std::thread& thread : threads)
            thread.join();
        QVERIFY2(unexpectedErrors == 0, qPrintable(errorTexts.join('\n')));
        // Lines written after the senders' last round are still in the basket and go out here. The
        // count comes first because a save with nothing marked throws.
        if (scalar("SELECT count(*) FROM tb_sepet").toInt() > 0)
            saveOn(*m_backend, Sender{QStringLiteral("H"), QString(), 9, true});

        QCOMPARE(scalar("SELECT count(*) FROM tb_sepet").toInt(), 0);
        // 2 x 150 = 300 lines. The plain count shows lost or additional lines, the count of
        // distinct notes below shows one that was stored twice in place of another.
        QCOMPARE(scalar("SELECT count(*) FROM tb_siparisdetay").toInt(), 2 * kLinesPerAdder);
        QCOMPARE(scalar("SELECT count(DISTINCT sp_not) FROM tb_siparisdetay").toInt(), 2 * kLinesPerAdder);
        // An adder waits half way for a saved order, so the lines it writes afterwards can only be
        // in a later one.
        QVERIFY(scalar("SELECT count(*) FROM tb_siparis").toInt() >= 2);
        QCOMPARE(scalar("SELECT count(*) FROM tb_siparis h WHERE NOT EXISTS"
                        " (SELECT 1 FROM tb_siparisdetay d WHERE d.siparis_no = h.siparis_no)").toInt(), 0);
        // An order without lines would slip through this check, since its sum is NULL and the
        // comparison is then not true; the query above catches that case. The small tolerance
        // allows for rounding of doubles.
        QCOMPARE(scalar("SELECT count(*) FROM tb_siparis h WHERE abs(h.brut_toplam -"
                        " (SELECT sum(miktar * brutfiyat) FROM tb_siparisdetay d WHERE d.siparis_no = h.siparis_no)) > 1e-6").toInt(), 0);
    }

    // The same with each terminal a process of its own, as several client programs on one
    // machine share the embedded database.
    void concurrentTerminalsInSeparateProcesses()
    {
        // QProcess cannot be copied, so the vectors hold pointers. If a check fails early,
        // destroying them also kills children that still run.
        std::vector<std::unique_ptr<QProcess>> adders;
        std::vector<std::unique_ptr<QProcess>> senders;
        // Role, folder and terminal go into a copy of the environment that only the child
        // receives, so the parent's own variables stay as they are.
        const auto start = [&](const char* role, int terminal) {
            auto process = std::make_unique<QProcess>();
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("KV_ORDER_ROLE", role);
            environment.insert("KV_ORDER_FOLDER", m_home->path());
            environment.insert("KV_ORDER_TERMINAL", QString::number(terminal));
            process->setProcessEnvironment(environment);
            // Starts this same program again without arguments; main() sees the role and runs one
            // terminal instead of the tests.
            process->start(QCoreApplication::applicationFilePath(), {});
            return process;
        };
        adders.push_back(start("adder", 1));
        adders.push_back(start("adder", 2));
        senders.push_back(start("sender", 9));
        senders.push_back(start("sender", 9));
        for (auto& process : adders) {
            QVERIFY(process->waitForFinished(60000));
            QCOMPARE(process->exitCode(), 0);
        }
        // Created only after both adders have ended. The senders loop until this file exists, so
        // waiting for them any earlier would run into the time limit.
        QFile(QDir(m_home->path()).filePath("adders-done")).open(QIODevice::WriteOnly);
        for (auto& process : senders) {
            QVERIFY(process->waitForFinished(60000));
            QCOMPARE(process->exitCode(), 0);
        }
        if (scalar("SELECT count(*) FROM tb_sepet").toInt() > 0)
            saveOn(*m_backend, Sender{QStringLiteral("H"), QString(), 9, true});

        // The same accounting as with threads, here for 2 x 120 = 240 lines.
        QCOMPARE(scalar("SELECT count(*) FROM tb_sepet").toInt(), 0);
        QCOMPARE(scalar("SELECT count(*) FROM tb_siparisdetay").toInt(), 2 * kLinesPerProcess);
        QCOMPARE(scalar("SELECT count(DISTINCT sp_not) FROM tb_siparisdetay").toInt(), 2 * kLinesPerProcess);
        QVERIFY(scalar("SELECT count(*) FROM tb_siparis").toInt() >= 2);
        QCOMPARE(scalar("SELECT count(*) FROM tb_siparis h WHERE NOT EXISTS"
                        " (SELECT 1 FROM tb_siparisdetay d WHERE d.siparis_no = h.siparis_no)").toInt(), 0);
    }

    // Customers listed for online payment pay an order with a positive total first.
    void paymentFirst_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("payFirst");
        QTest::addColumn<double>("amount");
        // C2 is the customer the seed puts into TB_ONODEMELI_CARI. Both the listing and a total
        // above zero are needed; if either is missing, the amount must be 0 as well.
        QTest::newRow("listed customer") << "C2" << 250.5 << true << 250.5;
        QTest::newRow("listed, nothing to pay") << "C2" << 0.0 << false << 0.0;
        QTest::newRow("customer on account") << "C1" << 250.5 << false << 0.0;
        QTest::newRow("unknown customer") << "X9" << 250.5 << false << 0.0;
    }

    void paymentFirst()
    {
        QFETCH(QString, customer);
        QFETCH(double, total);
        QFETCH(bool, payFirst);
        QFETCH(double, amount);
        const kv::db::ResultSet answer = runOn(*m_backend, "EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE",
                                               {in("CARIKOD", ParamType::Text, customer), in("TUTAR", ParamType::Double, total),
                                                in("NAKLIYE", ParamType::Bool, false)}).rows;
        // One row is expected even for an unknown customer: first the yes or no, then the amount
        // to pay.
        QCOMPARE(answer.rowCount(), 1);
        QCOMPARE(kv::db::ResultSet::boolOf(answer.at(0, 0)), payFirst);
        QCOMPARE(answer.at(0, 1).toDouble(), amount);
    }

    // Each request of a known customer is stored and numbered; an unknown customer gets 0.
    void storesPaymentRequests()
    {
        // Sends a complete request and returns its number. Keys in changed are written without the
        // '@', which mid(1) cuts from the parameter name before the lookup.
        const auto request = [&](const QString& customer, double amount, const QVariantMap& changed = {}) {
            kv::db::Command command;
            command.kind = kv::db::Command::Kind::Procedure;
            command.text = QStringLiteral("ap_OdemeIstekKaydet");
            command.params = {in("@CARIKOD", ParamType::Text, customer), in("@PLASIYERMI", ParamType::Text, "H"),
                              in("@PLASIYERKODU", ParamType::Text, ""), in("@TERMINALNO", ParamType::Int32, 2),
                              in("@TUMU", ParamType::Bool, true), in("@SIPARISNOT", ParamType::Text, "DIREK POS"),
                              in("@SEVKTIPI", ParamType::Text, ""), in("@SEVKFIRMA", ParamType::Text, ""),
                              in("@GONDERENID", ParamType::Text, customer), in("@NAKLIYE", ParamType::Double, 1.0),
                              in("@SUBEKODU", ParamType::Text, "1"), in("@DEPOKODU", ParamType::Text, "3"),
                              in("@TUTAR", ParamType::Double, amount),
                              {"@ODEMENO", ParamType::Int32, ParamDirection::Output, QVariant()}};
            for (auto& param : command.params) {
                if (changed.contains(param.name.mid(1)))
                    param.value = changed.value(param.name.mid(1));
            }
            // outputOf() returns a double, so the number is rounded back to an int.
            return qRound(outputOf(m_backend->run(command), "ODEMENO"));
        };
        const int first = request("C2", 120.0);
        QVERIFY(first > 0);
        // A request over 0 is stored like any other and takes the next number.
        QCOMPARE(request("C2", 0.0), first + 1);
        QCOMPARE(request("X9", 10.0), 0);
        const kv::db::ResultSet stored = query(QStringLiteral("SELECT CARI_KOD, TERMINAL_NO, TUMU, SIPARIS_NOT, NAKLIYE,"
                                                              " SUBE_KODU, DEPO_KODU, TUTAR FROM TB_ODEMEISTEK WHERE ODEMENO = %1").arg(first));
        QCOMPARE(stored.rowCount(), 1);
        QStringList values;
        for (const QVariant& value : stored.row(0))
            values << value.toString();
        // The columns in the order of the SELECT. TUMU was sent as true and NAKLIYE as 1.0, and
        // both read back as 1.
        QCOMPARE(values.join('|'), QStringLiteral("C2|2|1|DIREK POS|1|1|3|120"));

        // What the request's declared columns refuse is refused with SQL Server's wording.
        const QList<QPair<QVariantMap, QString>> refused = {
            {{{"PLASIYERMI", "EVET"}}, "String or binary data would be truncated in table 'TB_ODEMEISTEK', column 'PLASIYERMI'."},
            {{{"PLASIYERKODU", QString(10000, 'P')}}, "String or binary data would be truncated in table 'TB_ODEMEISTEK', column 'PLASIYER_KODU'."},
            {{{"GONDERENID", QString(36, 'G')}}, "String or binary data would be truncated in table 'TB_ODEMEISTEK', column 'GONDERENID'."},
            {{{"SEVKFIRMA", QString(36, 'S')}}, "String or binary data would be truncated in table 'TB_ODEMEISTEK', column 'SEVKFIRMA'."},
            {{{"CARIKOD", QString(10000, 'C')}}, "String or binary data would be truncated in table 'TB_ODEMEISTEK', column 'CARI_KOD'."},
            {{{"SUBEKODU", "O'Brien"}}, "Conversion failed when converting the nvarchar value 'O'Brien' to data type int."},
        };
        // Each entry overrides one parameter of a request that would otherwise be stored. The
        // overlong CARIKOD must raise an error, not return 0 as the unknown X9 does.
        for (const auto& [values, message] : refused) {
            try {
                request("C2", 5.0, values);
                QFAIL(qPrintable("stored " + values.firstKey()));
            } catch (const kv::db::DbError& error) {
                QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
            }
        }
        // The two requests for C2 above; X9 and the refused ones left no row. A test that stored
        // requests earlier would change this number, as the table is not emptied in between.
        QCOMPARE(scalar("SELECT count(*) FROM TB_ODEMEISTEK").toInt(), 2);
        QVERIFY(request("C2", 5.0, {{"GONDERENID", QString(35, 'G')}}) > 0);  // the full length fits
    }

    // Customers see the common shipment types, representatives also theirs; the customer's
    // last used type comes first.
    void shipmentTypes()
    {
        // Joins the first column in the order returned, so the comparisons below check the order
        // of the types as well as the selection.
        const auto types = [&](bool representative) {
            const kv::db::ResultSet rows = runOn(*m_backend, "EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP",
                                                 {in("CARIKOD", ParamType::Text, QStringLiteral("C1")),
                                                  in("TIP", ParamType::Bool, representative)}).rows;
            QStringList names;
            for (const auto& row : rows.rows())
                names << row[0].toString();
            return names.join(',');
        };
        // The order follows SIRA in the seed, 1 for KARGO and 2 for SERVIS. ELDEN is reserved for
        // representatives and appears only in the next check.
        QCOMPARE(types(false), QStringLiteral("KARGO,SERVIS"));
        QCOMPARE(types(true), QStringLiteral("KARGO,SERVIS,ELDEN"));
        // A bare order header is enough to make SERVIS the last used type; it moves ahead of KARGO
        // although its SIRA is higher. The next init() removes the row.
        runOn(*m_backend, "INSERT INTO tb_siparis (cari_kodu, SEVKFIRMA) VALUES ('C1', 'SERVIS')");
        QCOMPARE(types(false), QStringLiteral("SERVIS,KARGO"));
    }
};

// Written by hand instead of using a Qt Test macro, because the program also has to serve as a
// child process.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QString role = qEnvironmentVariable("KV_ORDER_ROLE");
    // Decided before the test object exists. A child that went on to the tests would run the whole
    // suite and start further children itself.
    if (!role.isEmpty())
        return runTerminalProcess(role, qEnvironmentVariable("KV_ORDER_FOLDER"),
                                  qEnvironmentVariableIntValue("KV_ORDER_TERMINAL"));
    TestOrder test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_order.moc"
