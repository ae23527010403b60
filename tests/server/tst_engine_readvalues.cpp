// Values read through the client's data layer on the embedded back end, in a time zone with
// summer time: date-times keep the zone's offset of their own moment (also in the hours next
// to a change), go back out as the text they were stored as, and NULLs, Turkish texts and
// repeated values come back as stored after the reader stops comparing texts with the row above.
#include "db/BackendRegistry.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "server/engine/Database.h"
#include "server/engine/EmbeddedBackendProvider.h"
#include "support/TempHome.h"
#include <QTimeZone>
#include <QtTest>
#include <ctime>

using kv::server::Database;

namespace {

// Before anything reads the system zone.
const bool zoneWithSummerTime = [] {
    qputenv("TZ", "Europe/Berlin");
    tzset();
    return true;
}();

QDateTime berlin(int y, int m, int d, int h, int min, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms), QTimeZone("Europe/Berlin"));
}

}  // namespace

class TestEngineReadValues : public QObject {
    Q_OBJECT

    kv::test::TempHome m_home;
    kv::db::BackendRegistry m_registry;
    std::unique_ptr<kv::db::Connection> m_connection;

    kv::db::ResultSet& open(kv::db::Query& query, const QString& statement)
    {
        query.add(statement);
        return query.open();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(zoneWithSummerTime);
        Database db = Database::openFolder(m_home.path());
        db.execScript("CREATE TABLE T_OKU (ID INTEGER PRIMARY KEY, AT DATETIME, AD TEXT, TUTAR REAL, ADET INTEGER)");
        m_registry.add(std::make_unique<kv::server::EmbeddedBackendProvider>(std::make_shared<kv::server::ProcedureRegistry>()));
        m_connection = std::make_unique<kv::db::Connection>("dbSirket", m_registry);
        m_connection->setConnectionString("Provider=SQLOLEDB.1;Initial Catalog=B2B;Data Source=" + m_home.path());
        m_connection->open();
    }

    void dateTimesKeepTheOffsetOfTheirMoment_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDateTime>("read");
        QTest::addColumn<QString>("written");
        QTest::newRow("winter") << "2027-01-15 10:00:00" << berlin(2027, 1, 15, 10, 0) << "2027-01-15 10:00:00";
        QTest::newRow("summer, same hour of the day") << "2027-07-15 10:00:00" << berlin(2027, 7, 15, 10, 0) << "2027-07-15 10:00:00";
        QTest::newRow("day only") << "2027-06-15" << berlin(2027, 6, 15, 0, 0) << "2027-06-15 00:00:00";
        QTest::newRow("last second before spring change") << "2027-03-28 01:59:59" << berlin(2027, 3, 28, 1, 59, 59) << "2027-03-28 01:59:59";
        QTest::newRow("first hour after spring change") << "2027-03-28 03:00:00.5" << berlin(2027, 3, 28, 3, 0, 0, 500)
                                                   << "2027-03-28 03:00:00.500";
        QTest::newRow("hour before autumn change") << "2027-10-31 01:30:00" << berlin(2027, 10, 31, 1, 30) << "2027-10-31 01:30:00";
        QTest::newRow("hour after autumn change") << "2027-10-31 03:30:00" << berlin(2027, 10, 31, 3, 30) << "2027-10-31 03:30:00";
    }

    // Each value is read in a list of its neighbours, so an offset kept from another row shows.
    void dateTimesKeepTheOffsetOfTheirMoment()
    {
        QFETCH(QString, stored);
        QFETCH(QDateTime, read);
        QFETCH(QString, written);
        Database db = Database::openFolder(m_home.path());
        db.execScript("DELETE FROM T_OKU");
        const QStringList neighbours{"2027-01-15 10:00:00", "2027-07-15 10:00:00", stored, "2027-03-28 03:30:00",
                                     "2027-10-31 00:30:00"};
        for (const QString& at : neighbours)
            db.exec("INSERT INTO T_OKU (AT) VALUES (?)", QVariantList{at});

        kv::db::Query query(*m_connection);
        kv::db::ResultSet& rows = open(query, "SELECT AT FROM dbo.T_OKU ORDER BY ID");
        rows.setPosition(2);
        const QDateTime value = rows.toDateTime("AT");
        QCOMPARE(value.date(), read.date());
        QCOMPARE(value.time(), read.time());
        QCOMPARE(value.toMSecsSinceEpoch(), read.toMSecsSinceEpoch());
        QCOMPARE(value.offsetFromUtc(), read.offsetFromUtc());

        // Sent back as a parameter it is written as the same moment of the day.
        kv::db::Query back(*m_connection);
        back.add("SELECT :AT AS T");
        back.setDateTime("AT", value);
        QCOMPARE(back.open().text("T"), written);
    }

    // More rows than the reader compares before it stops looking at the row above: NULLs,
    // Turkish texts that differ only in a late letter, repeated and changing values.
    void longListsComeBackAsStored()
    {
        Database db = Database::openFolder(m_home.path());
        db.execScript("DELETE FROM T_OKU");
        const QStringList names{QString::fromUtf8("ŞİŞLİ BALATA Ş"), QString::fromUtf8("ŞİŞLİ BALATA Ğ"),
                                QString::fromUtf8("çğıöşü ÇĞİÖŞÜ"), QString()};
        constexpr int kRows = 700;
        std::vector<QVariantList> expected;
        {
            Database::Transaction transaction(db);
            for (int id = 1; id <= kRows; ++id) {
                const QString name = id % 5 == 0 ? names[id % 4] : names[id / 7 % 4] + QString::number(id % 3);
                const QDateTime at(QDate(2027, id % 12 + 1, 15), QTime(8, id % 60));
                QVariantList row{id, id % 6 == 0 ? QVariant() : QVariant(at),
                                 name.isEmpty() && id % 2 ? QVariant() : QVariant(name),
                                 id % 4 == 0 ? QVariant() : QVariant(id * 0.25), id % 9 == 0 ? QVariant() : QVariant(id)};
                db.exec("INSERT INTO T_OKU VALUES (?, ?, ?, ?, ?)", row);
                expected.push_back(row);
            }
            transaction.commit();
        }
        kv::db::Query query(*m_connection);
        kv::db::ResultSet& rows = open(query, "SELECT ID, AT, AD, TUTAR, ADET FROM T_OKU ORDER BY ID");
        QCOMPARE(rows.rowCount(), kRows);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 1; column < 5; ++column) {
                const QVariant& value = rows.at(row, column);
                const QVariant& wanted = expected[size_t(row)][column];
                QCOMPARE(value.isNull(), wanted.isNull());
                if (wanted.isNull())
                    continue;
                if (column == 1)
                    QCOMPARE(value.toDateTime(), wanted.toDateTime());
                else
                    QCOMPARE(value.toString(), wanted.toString());
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestEngineReadValues)
#include "tst_engine_readvalues.moc"
