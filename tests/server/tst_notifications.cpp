/*
 * Checks which messages, banners, scrolling texts and announcements the embedded back end hands to
 * a representative or a customer, and when a shown message comes back. Each test function, and
 * each data row, starts with a new folder, the fixture rows and a back end opened on them, so
 * recorded showings do not leak from one test to the next. Queries go through the back end, while
 * extra rows and changed times are written through a second handle on the same folder. The demo
 * data test uses a folder of its own.
 */
#include "core/Clock.h"
#include "server/demo/DemoData.h"
#include "server/engine/Database.h"
#include "server/engine/EmbeddedBackend.h"
#include "support/EmbeddedServer.h"
#include "support/TempHome.h"
#include <QImage>
#include <QtTest>

using namespace kv::server;
using kv::db::ParamDirection;
using kv::db::ParamType;

namespace {

// Customers 120.01.001 (representative PLS01) and 120.01.002 (PLS02); a product for the
// banners. Messages: 1-3 at login (3 only for 120.01.002), 4-10 periodic: 4 for everyone
// again after an hour, 5 for customers once, 6 for representatives, 7 for PLS02 and its
// customers, 8 passive, 9 expired, 10 not begun.
const char* const kFixture[] = {
    "INSERT INTO tb_carisabit (cari_kod, cari_isim, plasiyer_kodu) VALUES ('120.01.001', 'ÖZGÜVEN OTO', 'PLS01'),"
    " ('120.01.002', 'ASLAN OTO', 'PLS02')",
    "INSERT INTO tb_stoksabit (stok_kodu, stok_adi, uretici_kodu) VALUES ('BSH-0986', 'Fren Balatası', '0 986 494')",
    "INSERT INTO TB_REKLAM (INCKEYNO, TIP, ACIKLAMA, YERI, HEDEF, CARI_KOD) VALUES (1, 'M', 'eski giriş', 'A', 'H', NULL),"
    " (2, 'M', 'yeni giriş', 'A', 'H', NULL), (3, 'M', 'aslan için', 'A', 'C', '120.01.002')",
    "INSERT INTO TB_REKLAM (INCKEYNO, TIP, ACIKLAMA, YERI, HEDEF, PLASIYER_KODU, TEKRAR_DAKIKA) VALUES"
    " (4, 'M', 'herkese', 'P', 'H', NULL, 60), (5, 'R', '', 'P', 'C', NULL, 0), (6, 'M', 'plasiyerlere', 'P', 'P', NULL, 60),"
    " (7, 'M', 'PLS02 bölgesi', 'P', 'H', 'PLS02', 60)",
    "INSERT INTO TB_REKLAM (INCKEYNO, TIP, ACIKLAMA, YERI, AKTIF, BASLANGIC, BITIS) VALUES"
    " (8, 'M', 'pasif', 'P', 0, NULL, NULL), (9, 'M', 'bitti', 'P', 1, NULL, datetime('now', 'localtime', '-1 day')),"
    " (10, 'M', 'yarın', 'P', 1, datetime('now', 'localtime', '+1 day'), NULL)",
};

// Who is asking. The tests fill one of the two codes and leave the other empty, and that tells a
// representative from a customer.
struct Caller {
    QString plasiyer;
    QString cari;
};

// Keeps the order of the rows, so comparing the list checks the sorting as well as the choice. The
// column name is a parameter because ap_GetMessage2 returns it in lower case.
QList<int> keys(const kv::db::ResultSet& rows, const QString& column = QStringLiteral("INCKEYNO"))
{
    QList<int> found;
    const int index = rows.columnIndex(column);
    for (int i = 0; i < rows.rowCount(); ++i)
        found << rows.at(i, index).toInt();
    return found;
}

}  // namespace

class TestNotifications : public QObject {
    Q_OBJECT

private:
    // Declared before the back end, so it outlives it when the members are destroyed in reverse
    // order.
    std::unique_ptr<kv::test::TempHome> m_home;
    std::unique_ptr<EmbeddedBackend> m_backend;

    kv::db::CommandResult run(const QString& text, const std::vector<kv::db::Param>& params = {})
    {
        kv::db::Command command;
        command.text = text;
        command.params = params;
        return m_backend->run(command);
    }

    // The names must match the placeholders of both message procedures; the place is added only
    // for the one that takes it.
    static std::vector<kv::db::Param> callerParams(const Caller& caller, int terminal)
    {
        return {{"PLAKODU", ParamType::Text, ParamDirection::Input, caller.plasiyer},
                {"CARIKOD", ParamType::Text, ParamDirection::Input, caller.cari},
                {"TERMINALNO", ParamType::Int32, ParamDirection::Input, terminal}};
    }

    // Messages for a place: "A" at login, "P" for the periodic ones. Periodic messages already
    // recorded for this terminal and user are left out.
    kv::db::ResultSet message(const Caller& caller, const QString& place, int terminal = 1)
    {
        auto params = callerParams(caller, terminal);
        params.push_back({"YERI", ParamType::Text, ParamDirection::Input, place});
        return run("EXEC ap_GetMessage :PLAKODU,:CARIKOD,:TERMINALNO,:YERI", params).rows;
    }

    // Messages that were shown before and whose repeat time has passed since. It takes no place.
    kv::db::ResultSet dueAgain(const Caller& caller, int terminal = 1)
    {
        return run("EXEC ap_GetMessage2 :PLAKODU,:CARIKOD,:TERMINALNO", callerParams(caller, terminal)).rows;
    }

    // The two recording statements exactly as the message window's caller sends them.
    void recordShown(const QString& statement, int message, int terminal, const QString& user)
    {
        const bool insert = statement == u"INSERT";
        const QString text = insert ? "insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id)\n"
                                      "values(:reklam_id,:terminal_no,:musteri_id)"
                                    : "UPDATE TB_REKLAMDETAY SET GOSTERIM_ZAMANI = GETDATE() WHERE REKLAM_ID=:REKLAM_ID "
                                      "AND TERMINAL_NO=:TERMINAL_NO AND MUSTERI_ID=:MUSTERI_ID";
        // The INSERT has its placeholders in lower case and the UPDATE in upper case, so the
        // parameter names follow the statement.
        const auto name = [insert](const char* column) {
            return insert ? QString::fromLatin1(column) : QString::fromLatin1(column).toUpper();
        };
        // One affected row is required. An UPDATE for a showing that was not inserted before would
        // touch none and fail here.
        QCOMPARE(run(text, {{name("reklam_id"), ParamType::Int32, ParamDirection::Input, message},
                            {name("terminal_no"), ParamType::Int32, ParamDirection::Input, terminal},
                            {name("musteri_id"), ParamType::Text, ParamDirection::Input, user}})
                     .rowsAffected,
                 1);
    }

    // Sets all recorded showings to the given number of minutes before now. The time is counted
    // from now and not from the stored value, so 59 followed by 61 gives 61 minutes, not 120.
    // Local time is used, as in the fixture.
    void backdateShowings(int minutes)
    {
        Database::openFolder(m_home->path())
            .exec(QStringLiteral("UPDATE tb_reklamdetay SET GOSTERIM_ZAMANI = datetime('now', 'localtime', '-%1 minutes')")
                      .arg(minutes));
    }

private slots:
    // Qt Test calls this before each test function and each data row. The fixture is written
    // before the back end opens.
    void init()
    {
        m_home = std::make_unique<kv::test::TempHome>();
        Database db = Database::openFolder(m_home->path());
        for (const char* statement : kFixture)
            db.exec(statement);
        m_backend = kv::test::openEmbeddedBackend(m_home->path());
    }

    void cleanup()
    {
        // The back end is closed before its folder is given up.
        m_backend.reset();
        m_home.reset();
    }

    void messagesReachTheirAudience_data()
    {
        QTest::addColumn<QString>("plasiyer");
        QTest::addColumn<QString>("cari");
        QTest::addColumn<QList<int>>("atLogin");
        QTest::addColumn<QList<int>>("periodic");
        // Login messages come with the highest key first, periodic ones with the lowest first.
        // Message 5 is for customers and 6 for representatives; 7 needs PLS02, either as the
        // caller or as the customer's representative, so it is missing here.
        QTest::newRow("customer of PLS01") << "" << "120.01.001" << QList<int>{2, 1} << QList<int>{4, 5};
        // The only caller that gets 3, which names this customer.
        QTest::newRow("customer of PLS02") << "" << "120.01.002" << QList<int>{3, 2, 1} << QList<int>{4, 5, 7};
        QTest::newRow("representative PLS01") << "PLS01" << "" << QList<int>{2, 1} << QList<int>{4, 6};
        QTest::newRow("representative PLS02") << "PLS02" << "" << QList<int>{2, 1} << QList<int>{4, 6, 7};
    }

    void messagesReachTheirAudience()
    {
        QFETCH(QString, plasiyer);
        QFETCH(QString, cari);
        QFETCH(QList<int>, atLogin);
        QFETCH(QList<int>, periodic);
        const Caller caller{plasiyer, cari};
        const kv::db::ResultSet login = message(caller, "A");
        QCOMPARE(login.columns(), (QStringList{"INCKEYNO", "TIP", "ACIKLAMA", "RESIM"}));
        QCOMPARE(keys(login), atLogin);
        QCOMPARE(keys(message(caller, "P")), periodic);
        // A place without messages gives an empty result, not an error.
        QCOMPARE(message(caller, "X").rowCount(), 0);
    }

    // A periodic message is shown once per terminal and user until it is due again; login
    // messages come at every login whatever was recorded.
    void showingsDecideWhatComesNext()
    {
        const Caller customer{"", "120.01.001"};
        // Message 4 is now recorded for terminal 1, which leaves 5 as the only periodic one there.
        recordShown("INSERT", 4, 1, "120.01.001");
        QCOMPARE(keys(message(customer, "P")), QList<int>{5});
        recordShown("INSERT", 5, 1, "120.01.001");
        QCOMPARE(message(customer, "P").rowCount(), 0);
        QCOMPARE(keys(message(customer, "P", 2)), (QList<int>{4, 5}));  // the customer's other terminal
        QCOMPARE(keys(message(customer, "A")), (QList<int>{2, 1}));
        // Just shown, so the 60 minutes of message 4 have not passed.
        QCOMPARE(dueAgain(customer).rowCount(), 0);

        // One minute short of the repeat time, then one minute past it.
        backdateShowings(59);
        QCOMPARE(dueAgain(customer).rowCount(), 0);
        backdateShowings(61);
        const kv::db::ResultSet due = dueAgain(customer);
        QCOMPARE(due.columns(), (QStringList{"tip", "ACIKLAMA", "inckeyno", "RESIM"}));
        // Message 5 has a repeat time of 0, which means once and not at once again, though its
        // showing is 61 minutes old too.
        QCOMPARE(keys(due, "inckeyno"), QList<int>{4});  // 5 comes only once
        // The UPDATE moves the showing to now, so the hour starts again and neither procedure
        // returns the message.
        recordShown("UPDATE", 4, 1, "120.01.001");
        QCOMPARE(dueAgain(customer).rowCount(), 0);
        QCOMPARE(message(customer, "P").rowCount(), 0);
    }

    void aShowingIsRecordedAtNow()
    {
        // The INSERT names no time, so the database has to fill in GOSTERIM_ZAMANI itself.
        recordShown("INSERT", 4, 3, "PLS01");
        const kv::db::ResultSet rows =
            run("SELECT reklam_id, terminal_no, musteri_id, GOSTERIM_ZAMANI FROM tb_reklamdetay").rows;
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.at(0, 2).toString(), "PLS01");
        // Five seconds leave room for a slow run, yet a stamp in UTC would still fail in a zone
        // with another offset.
        QVERIFY(qAbs(rows.at(0, 3).toDateTime().secsTo(kv::Clock::now())) < 5);
    }

    void bannersAndFooterGiveEveryColumnInKeyOrder()
    {
        // Key 12 is inserted before 11, so the result shows sorting by key. 16 is switched off, 17
        // ended an hour ago and 18 begins in an hour; none of them may appear.
        Database::openFolder(m_home->path())
            .execScript("INSERT INTO TB_BANNER (INCKEYNO, YERI, ISLINK, ARAMATEXT, MARKA, STOKKODU) VALUES"
                        " (12, 'L', 'A', 'BALATA', 'BOSCH', NULL), (11, 'L', 'W', NULL, NULL, NULL),"
                        " (13, 'R', 'A', 'BSH-0986', 'BOSCH', 'BSH-0986'), (14, 'F', 'W', NULL, NULL, NULL),"
                        " (15, 'F', '', NULL, NULL, NULL);"
                        "INSERT INTO TB_BANNER (INCKEYNO, YERI, AKTIF, BITIS, BASLANGIC) VALUES (16, 'L', 0, NULL, NULL),"
                        " (17, 'R', 1, datetime('now', 'localtime', '-1 hour'), NULL),"
                        " (18, 'F', 1, NULL, datetime('now', 'localtime', '+1 hour'));");
        const QStringList columns{"INCKEYNO", "RESIM", "ARAMATEXT", "MARKA", "LINK", "ISLINK", "STOKKODU", "URETICIKODU"};
        const kv::db::ResultSet left = run("EXEC ap_GetBannerNew 'L'").rows;
        const kv::db::ResultSet right = run("EXEC ap_GetBannerNew 'R'").rows;
        const kv::db::ResultSet footer = run("EXEC ap_GetFooter").rows;
        QCOMPARE(left.columns(), columns);
        QCOMPARE(right.columns(), columns);
        QCOMPARE(footer.columns(), columns);
        QCOMPARE(keys(left), (QList<int>{11, 12}));
        QCOMPARE(keys(right), QList<int>{13});
        // 15 has an empty ISLINK and is still listed.
        QCOMPARE(keys(footer), (QList<int>{14, 15}));
        QCOMPARE(right.at(0, 7).toString(), "0 986 494");  // from the product card
    }

    void scrollingTextsNeedSecondsAboveZero()
    {
        Database db = Database::openFolder(m_home->path());
        // The second text is inserted first, so SIRA has to decide the order. The third is for
        // representatives and must not reach the customer asking below.
        db.execScript("INSERT INTO TB_YURUYENYAZI (YAZI, SURE, SIRA, HEDEF) VALUES ('ikinci', 20, 2, 'H'),"
                      " ('birinci', 30, 1, 'H'), ('plasiyere', 15, 3, 'P')");
        // The table refuses 0 seconds, so such a text cannot be stored at all.
        QVERIFY_THROWS_EXCEPTION(std::exception, db.exec("INSERT INTO TB_YURUYENYAZI (YAZI, SURE) VALUES ('hemen', 0)"));
        const kv::db::ResultSet texts =
            run("EXEC ap_GetYuruyenYazi :PLAKODU,:CARIKOD", {{"PLAKODU", ParamType::Text, ParamDirection::Input, ""},
                                                              {"CARIKOD", ParamType::Text, ParamDirection::Input, "120.01.001"}})
                .rows;
        QCOMPARE(texts.columns(), (QStringList{"yazi", "sure"}));
        QCOMPARE(texts.rowCount(), 2);
        QCOMPARE(texts.at(0, 0).toString(), "birinci");
        QCOMPARE(texts.at(0, 1).toInt(), 30);
    }

    void announcementsNewestFirstUntilTheyExpire()
    {
        Database::openFolder(m_home->path())
            .execScript("INSERT INTO TB_PLASIYERBILDIRIM (BASLIK, ACIKLAMA, TARIH, BITIS) VALUES"
                        " ('eski', 'a', '2026-01-01 09:00:00', NULL), ('yeni', 'b', '2026-06-01 09:00:00', NULL),"
                        " ('süresi dolmuş', 'c', '2026-07-01 09:00:00', '2026-07-02 00:00:00')");
        const kv::db::ResultSet rows = run("EXEC ap_PlasiyerBildirim").rows;
        // The expired one has the latest TARIH, so it would stand first if BITIS were ignored.
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(rows.at(0, rows.columnIndex("BASLIK")).toString(), "yeni");
        QVERIFY(rows.hasColumn("ACIKLAMA"));
    }

    // A fresh demo shows every kind: pictures that decode, brands of the brand list, messages,
    // texts, announcements, and the switches that show them.
    void demoShowsEveryKind()
    {
        kv::test::TempHome home;
        Database db = Database::openFolder(home.path());
        DemoOptions options;
        options.scale = 300;
        loadDemoData(db, options);
        // The three switches are joined into one text; a NULL in one of them would make the whole
        // result NULL and fail the comparison.
        QCOMPARE(db.scalar("SELECT USTBANNER || ALTBANNER || YURUYENYAZI FROM tb_ayarlar").toString(), "EEE");
        QVERIFY(db.scalar("SELECT BANNER_SURE FROM tb_ayarlar").toInt() > 0);
        for (const char* place : {"L", "R", "F"}) {
            const kv::db::ResultSet rows =
                db.query("SELECT RESIM, ISLINK, MARKA FROM TB_BANNER WHERE YERI = :yeri", {{"yeri", QString(place)}});
            QVERIFY2(rows.rowCount() >= 3, place);
            // fromData gives a null image when the bytes are not a readable JPEG, so an empty
            // picture fails too.
            for (int i = 0; i < rows.rowCount(); ++i)
                QVERIFY(!QImage::fromData(rows.at(i, 0).toByteArray(), "JPEG").isNull());
        }
        // Counts the banners marked 'A' whose brand is not in the brand list. A NULL brand matches
        // nothing and is counted as well.
        QCOMPARE(db.scalar("SELECT count(*) FROM TB_BANNER b WHERE b.ISLINK = 'A'"
                           " AND NOT EXISTS (SELECT 1 FROM VW_MARKA m WHERE m.MARKA = b.MARKA)")
                     .toInt(),
                 0);
        // Exactly one, while the other kinds below only need a minimum.
        QCOMPARE(db.scalar("SELECT count(*) FROM TB_REKLAM WHERE YERI = 'A'").toInt(), 1);
        QVERIFY(db.scalar("SELECT count(*) FROM TB_REKLAM WHERE YERI = 'P' AND TIP = 'R'").toInt() >= 1);
        QVERIFY(db.scalar("SELECT count(*) FROM TB_YURUYENYAZI").toInt() >= 2);
        QVERIFY(db.scalar("SELECT count(*) FROM TB_PLASIYERBILDIRIM").toInt() >= 2);
    }
};

// No GUI application is needed: QImage decodes pictures without a window system.
QTEST_GUILESS_MAIN(TestNotifications)
#include "tst_notifications.moc"
