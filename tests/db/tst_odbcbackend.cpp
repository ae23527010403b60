// The ODBC back end through the unixODBC driver manager and a real driver: Debian's SQLite
// ODBC driver (libsqliteodbc) on a file in a temporary folder. Statements, parameters and
// reading travel the same way as to SQL Server; procedure calls and output parameters need
// SQL Server itself (docs/ARCHITECTURE.md).
#include "db/BackendRegistry.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv::db;

namespace {

// A real PNG encoded in memory, so the binary column is tried with the kind of content a picture
// column holds. The buffer writes straight into bytes and needs no file.
QByteArray pngPicture()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Each byte value from 0 to 255, forty times over, 10240 bytes in all. Zero bytes and values above
// 127 show up a binary value that was cut off or passed through a text conversion on its way.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int round = 0; round < 40; ++round)
        for (int value = 0; value < 256; ++value)
            bytes.append(char(value));
    return bytes;
}

// At least 100000 UTF-16 units of text with letters outside ASCII. Each line ends with the offset
// it starts at (0 for the first), so no two lines are alike and a lost or repeated piece shows up
// in the comparison.
QString longTurkishText()
{
    QString text;
    while (text.size() < 100000)
        text += QStringLiteral("Şanzıman yağı, İğne rulman; Çekiç ölçüsü «Ü» %1\n").arg(text.size());
    return text;
}

}  // namespace

// The test functions share one open connection and one table, and Qt Test runs them in the order
// they are declared. Those that need an empty table delete its rows first, but
// faultsAreTheDataLayersErrors counts on the row its predecessor commits. Members are destroyed in
// reverse order, so the connection goes before the registry it was given and before the folder
// that holds its file.
class OdbcBackendTest : public QObject {
    Q_OBJECT
    QTemporaryDir folder;
    BackendRegistry registry;
    std::unique_ptr<Connection> connection;

    // Keeps the OLE DB shape used for SQL Server; only the catalog differs, as it carries the path
    // of the SQLite file that the driver opens.
    QString connectionText(const QString& file) const
    {
        return QStringLiteral("Provider=SQLOLEDB.1;Password=x;User ID=sa;Initial Catalog=%1;Data Source=localhost")
            .arg(file);
    }

    void exec(const QString& sql)
    {
        Query query(*connection);
        query.add(sql);
        query.execute();
    }

    // The table name is pasted into the statement, since a parameter can stand for a value but not
    // for a table. Pass fixed names only.
    int count(const QString& table)
    {
        Query query(*connection);
        query.add(QStringLiteral("SELECT count(*) AS n FROM ") + table);
        return query.open().toInt(QStringLiteral("n"));
    }

private slots:
    void initTestCase()
    {
        // The driver name has to be in the environment before the connection is opened. It must
        // match a driver registered with unixODBC.
        qputenv("KAVELTRA_ODBC_DRIVER", "SQLite3");
        connection = std::make_unique<Connection>(QStringLiteral("dbSirket"), registry);
        connection->setConnectionString(connectionText(folder.filePath(QStringLiteral("odbc.db"))));
        connection->open();
        // One column for each kind of value the tests bind. The id is SQLite's integer primary
        // key, so inserts that leave it out get a number by themselves.
        exec(QStringLiteral("CREATE TABLE tb_deger (id INTEGER PRIMARY KEY, ad VARCHAR(60), aciklama TEXT,"
                            " tarih TIMESTAMP, tutar NUMERIC(18,4), oran FLOAT, adet INTEGER, aktif BIT, resim BLOB)"));
    }

    void valuesComeBackThroughResultSet_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<QDateTime>("tarih");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<double>("oran");
        QTest::addColumn<int>("adet");
        QTest::addColumn<bool>("aktif");
        QTest::addColumn<QByteArray>("resim");
        // The 123 milliseconds are there on purpose: a binding that rounds to whole seconds fails
        // this row.
        const QDateTime evening(QDate(2026, 12, 24), QTime(21, 45, 7, 123));
        QTest::newRow("turkish letters, picture") << QStringLiteral("ŞİĞÇÖÜ şığçöü Iı") << QStringLiteral("Yağ filtresi")
                                                  << evening << 1234567.8912 << 12.5 << 42 << true << pngPicture();
        // Pairs the two large values in one row, so text and binary data that are likely to need
        // more than one read are fetched side by side.
        QTest::newRow("long text, every byte") << QStringLiteral("uzun") << longTurkishText()
                                               << QDateTime(QDate(1999, 1, 1), QTime(0, 0)) << -0.01 << 0.0
                                               << std::numeric_limits<int>::max() << false << everyByte();
        // The edges: a one-letter name, an empty text, the smallest int and a single zero byte. As
        // a double 99999999999999.9999 is already 100000000000000, because neighbouring doubles
        // are about 0.016 apart there.
        QTest::newRow("limits") << QString(QChar(u'ğ')) << QString() << QDateTime(QDate(2038, 6, 30), QTime(23, 59, 59))
                                << 99999999999999.9999 << -1e-3 << std::numeric_limits<int>::min() << true
                                << QByteArray(1, '\0');
    }

    // Runs once for each data row: writes the values through typed parameters, reads them back by
    // column name and compares. The delete at the start keeps the row count at 1 even when an
    // earlier data row used the same name.
    void valuesComeBackThroughResultSet()
    {
        QFETCH(QString, ad);
        QFETCH(QString, aciklama);
        QFETCH(QDateTime, tarih);
        QFETCH(double, tutar);
        QFETCH(double, oran);
        QFETCH(int, adet);
        QFETCH(bool, aktif);
        QFETCH(QByteArray, resim);
        exec(QStringLiteral("DELETE FROM tb_deger"));
        Query insert(*connection);
        insert.add(QStringLiteral("INSERT INTO tb_deger (ad, aciklama, tarih, tutar, oran, adet, aktif, resim)"));
        insert.add(QStringLiteral("VALUES (:ad, :aciklama, :tarih, :tutar, :oran, :adet, :aktif, :resim)"));
        insert.setText(QStringLiteral("ad"), ad).setText(QStringLiteral("aciklama"), aciklama);
        insert.setDateTime(QStringLiteral("tarih"), tarih).setDouble(QStringLiteral("tutar"), tutar);
        insert.setDouble(QStringLiteral("oran"), oran).setInt(QStringLiteral("adet"), adet);
        insert.setBool(QStringLiteral("aktif"), aktif).setValue(QStringLiteral("resim"), ParamType::Binary, resim);
        // execute() gives the number of rows written, so a statement that ran without inserting is
        // caught here and not in the reading below.
        QCOMPARE(insert.execute(), 1);

        // Found again by its Turkish name travelling as a parameter.
        Query select(*connection);
        select.add(QStringLiteral("SELECT ad, aciklama, tarih, tutar, oran, adet, aktif, resim FROM tb_deger"));
        select.add(QStringLiteral("WHERE ad = :ad"));
        select.setText(QStringLiteral("ad"), ad);
        ResultSet& row = select.open();
        QCOMPARE(row.rowCount(), 1);
        QCOMPARE(row.text(QStringLiteral("ad")), ad);
        QCOMPARE(row.text(QStringLiteral("aciklama")), aciklama);
        QCOMPARE(row.toDateTime(QStringLiteral("tarih")), tarih);
        // QCOMPARE allows doubles a tiny relative difference, so the trip through NUMERIC(18,4)
        // need not be exact to the last bit.
        QCOMPARE(row.toDouble(QStringLiteral("tutar")), tutar);
        QCOMPARE(row.toDouble(QStringLiteral("oran")), oran);
        QCOMPARE(row.toInt(QStringLiteral("adet")), adet);
        QCOMPARE(row.toBool(QStringLiteral("aktif")), aktif);
        QCOMPARE(row.value(QStringLiteral("resim")).toByteArray(), resim);
    }

    // Binds NULL once for each column type, as a driver is told the type of a parameter even when
    // it has no value. The fixed id 7 finds the row again, since a NULL name would match no
    // comparison.
    void nullsOfEveryTypeStayNull()
    {
        exec(QStringLiteral("DELETE FROM tb_deger"));
        Query insert(*connection);
        insert.add(QStringLiteral("INSERT INTO tb_deger (id, ad, aciklama, tarih, tutar, oran, adet, aktif, resim)"));
        insert.add(QStringLiteral("VALUES (7, :ad, :aciklama, :tarih, :tutar, :oran, :adet, :aktif, :resim)"));
        insert.setNull(QStringLiteral("ad")).setNull(QStringLiteral("aciklama"));
        insert.setNull(QStringLiteral("tarih"), ParamType::DateTime).setNull(QStringLiteral("tutar"), ParamType::Double);
        insert.setNull(QStringLiteral("oran"), ParamType::Double).setNull(QStringLiteral("adet"), ParamType::Int32);
        insert.setNull(QStringLiteral("aktif"), ParamType::Bool).setNull(QStringLiteral("resim"), ParamType::Binary);
        insert.execute();
        Query select(*connection);
        select.add(QStringLiteral("SELECT * FROM tb_deger WHERE id = :id"));
        select.setInt(QStringLiteral("id"), 7);
        ResultSet& row = select.open();
        QCOMPARE(row.rowCount(), 1);
        // The column name doubles as the failure message, which tells the columns of this loop
        // apart.
        for (const char* column : {"ad", "aciklama", "tarih", "tutar", "oran", "adet", "aktif", "resim"})
            QVERIFY2(row.isNull(QString::fromLatin1(column)), column);
        // The typed readers turn NULL into false and 0 instead of throwing, so callers that must
        // tell NULL from zero have to ask isNull().
        QCOMPARE(row.toBool(QStringLiteral("aktif")), false);
        QCOMPARE(row.toDouble(QStringLiteral("tutar")), 0.0);
    }

    // Several writes as one (the quick order's): a failure on the way leaves none of them.
    void transactionsCommitOrLeaveNothing()
    {
        exec(QStringLiteral("DELETE FROM tb_deger"));
        try {
            // exec() uses the same connection, so its statements fall inside this transaction
            // without being handed it.
            Transaction transaction(*connection);
            exec(QStringLiteral("INSERT INTO tb_deger (ad) VALUES ('geri alınacak')"));
            // tb_yok does not exist. The error skips commit(), and leaving the try block destroys
            // the transaction, which must take the first insert back.
            exec(QStringLiteral("INSERT INTO tb_yok (ad) VALUES ('x')"));
            transaction.commit();
            QFAIL("a write to a missing table passed");
        } catch (const DbError&) {
        }
        QCOMPARE(count(QStringLiteral("tb_deger")), 0);

        // Started on the same connection after the failure, which also shows that the rolled back
        // transaction has really ended.
        Transaction transaction(*connection);
        exec(QStringLiteral("INSERT INTO tb_deger (ad) VALUES ('kalacak')"));
        transaction.commit();
        QCOMPARE(count(QStringLiteral("tb_deger")), 1);
    }

    void faultsAreTheDataLayersErrors()
    {
        // The broken statement must arrive as a DbError of kind Statement with a text to show.
        // QFAIL returns from the function, so nothing after it runs if no error comes.
        try {
            exec(QStringLiteral("SELEC bozuk"));
            QFAIL("a broken statement passed");
        } catch (const DbError& error) {
            QCOMPARE(error.kind(), DbError::Kind::Statement);
            QVERIFY(!error.message().isEmpty());
        }
        // The one row is the one transactionsCommitOrLeaveNothing committed; clearing the table in
        // between would break this line.
        QCOMPARE(count(QStringLiteral("tb_deger")), 1);  // the connection is still usable

        Connection unreachable(QStringLiteral("dbSirket"), registry);
        unreachable.setConnectionString(connectionText(folder.filePath(QStringLiteral("yok/klasor/odbc.db"))));
        try {
            unreachable.open();
            // A driver may put off touching the file until the first statement, so both steps are
            // inside the try and either may fail.
            Query(unreachable).add(QStringLiteral("SELECT 1")).open();
            QFAIL("a file in a missing folder opened");
        } catch (const DbError& error) {
            QCOMPARE(error.kind(), DbError::Kind::Connection);
        }
    }
};

QTEST_GUILESS_MAIN(OdbcBackendTest)
#include "tst_odbcbackend.moc"
