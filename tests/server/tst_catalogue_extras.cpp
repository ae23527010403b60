/*
 * Runs the procedures ap_MuadilStok, ap_HizliStok and ap_GetStokHareket on demo data in a
 * temporary folder and compares their rows with the list search or with plain SQL on the same
 * tables. Codes, brands and groups are picked from the generated data by query, so the tests do
 * not depend on particular products. All statements go through the one backend opened in the init
 * step.
 */
#include "db/DbError.h"
#include "server/demo/DemoData.h"
#include "server/engine/Database.h"
#include "server/engine/EmbeddedBackend.h"
#include "support/EmbeddedServer.h"
#include "support/TempHome.h"
#include <QtTest>

using namespace kv::server;
using kv::db::ParamDirection;
using kv::db::ParamType;

// The procedures of the substitute, maintenance and movement windows on the demo data.
class TestCatalogueExtras : public QObject {
    Q_OBJECT

    std::unique_ptr<kv::test::TempHome> m_home;
    std::unique_ptr<EmbeddedBackend> m_backend;

    // Binds the values by position as p0, p1 and so on, which the statement must use as its
    // placeholders.
    kv::db::ResultSet call(const QString& text, const QVariantList& values)
    {
        kv::db::Command command;
        command.text = text;
        for (int i = 0; i < values.size(); ++i) {
            // Only an int is sent as Int32; all other types go as Text. {code, 0, "TBLSTHAR"} thus
            // becomes Text, Int32, Text, and a number written as "0" stays text.
            const bool isInt = values[i].userType() == QMetaType::Int;
            command.params.push_back({QStringLiteral("p%1").arg(i), isInt ? ParamType::Int32 : ParamType::Text,
                                      ParamDirection::Input, values[i]});
        }
        return m_backend->run(command).rows;
    }

    // Reads the first column of the first row, so the statement has to return at least one row.
    QVariant first(const QString& sql) { return call(sql, {}).at(0, 0); }

    // Keyed by product code, so two results compare equal whatever their row order. If a code
    // occurs twice, the later row replaces the earlier one.
    static QHash<QString, double> byCode(const kv::db::ResultSet& rows, const char* field)
    {
        QHash<QString, double> values;
        for (int row = 0; row < rows.rowCount(); ++row)
            values.insert(rows.at(row, rows.requireColumn("stok_kodu")).toString(),
                          rows.at(row, rows.requireColumn(field)).toDouble());
        return values;
    }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<kv::test::TempHome>();
        {
            Database db = Database::openFolder(m_home->path());
            loadDemoData(db, DemoOptions{3000, 7});
        }
        m_backend = kv::test::openEmbeddedBackend(m_home->path());
    }

    void cleanupTestCase()
    {
        m_backend.reset();
        m_home.reset();
    }

    // A group's substitutes carry exactly the list procedure's prices, statuses and balances.
    void substitutesArePricedAsTheList()
    {
        const QString group = first("SELECT TOP 1 MUADILID FROM tb_stoksabit WHERE MUADILID <> 0").toString();
        kv::db::Command list = kv::test::quickSearchCommand(QString(), "120.01.001");
        // Limits the list to the chosen group, so both results cover the same products. The index
        // relies on the parameter order of quickSearchCommand.
        list.params[8].value = group;
        const kv::db::ResultSet listed = m_backend->run(list).rows;
        const kv::db::ResultSet substitutes = call("EXEC ap_MuadilStok :p0,:p1", {"120.01.001", group});
        QVERIFY(substitutes.rowCount() >= 2);
        // Comparing whole hashes also fails when a product is present on one side only.
        for (const char* field : {"KDVNETMALIYET", "NETMALIYET", "STOK_BAKIYE", "br1_payda"})
            QCOMPARE(byCode(substitutes, field), byCode(listed, field));
        // Products with MUADILID 0 belong to no group, so asking for 0 must not return them as
        // substitutes of each other.
        QCOMPARE(call("EXEC ap_MuadilStok :p0,:p1", {"120.01.001", "0"}).rowCount(), 0);
    }

    void maintenanceSearchFiltersByBrandAndGroup()
    {
        const QString brand = first("SELECT TOP 1 marka FROM tb_stoksabit WHERE AKTIF = 'E' ORDER BY marka").toString();
        // The expected count has no condition on text or group, so the empty arguments must leave
        // those filters off. The group search below does the same with an empty brand.
        const kv::db::ResultSet rows = call("EXEC ap_HizliStok :p0,:p1,:p2", {"", brand, ""});
        QCOMPARE(rows.rowCount(), first("SELECT count(*) FROM tb_stoksabit WHERE AKTIF = 'E' AND marka = '" + brand + "'").toInt());
        for (const char* column : {"IMG", "SATIS1", "MUADIL_KOD", "GRUP_KODU", "KOD_5", "KULL8S"})
            QVERIFY2(rows.hasColumn(column), column);
        const QString group = first("SELECT TOP 1 MUADILID FROM tb_stoksabit WHERE MUADILID <> 0").toString();
        QCOMPARE(call("EXEC ap_HizliStok :p0,:p1,:p2", {"", "", group}).rowCount(),
                 first("SELECT count(*) FROM tb_stoksabit WHERE AKTIF = 'E' AND MUADILID = " + group).toInt());
    }

    // BAKIYE is each movement's signed quantity; a representative sees incoming movements and
    // his own sales; only a year table of TB_STOKTABLO is read.
    void movementsOfAYearTable()
    {
        // At least two representatives are needed, or one representative's view could equal the
        // full one and the row count check below would fail.
        const QString code = first("SELECT TOP 1 STOK_KODU FROM TBLSTHAR GROUP BY STOK_KODU HAVING count(DISTINCT PLASIYER_KODU) >= 2"
                                   " ORDER BY 1").toString();
        const auto total = [](const kv::db::ResultSet& rows) {
            double sum = 0;
            for (int row = 0; row < rows.rowCount(); ++row)
                sum += rows.at(row, rows.requireColumn("BAKIYE")).toDouble();
            return sum;
        };
        const kv::db::ResultSet all = call("EXEC ap_GetStokHareket :p0,:p1,:p2,NULL", {code, 0, "TBLSTHAR"});
        // Incoming rows, marked G, add and all others subtract: 10 in and 4 out give 6.
        QCOMPARE(total(all), first("SELECT sum(CASE STHAR_GCKOD WHEN 'G' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END)"
                                   " FROM TBLSTHAR WHERE STOK_KODU = '" + code + "'").toDouble());
        const QString rep = first("SELECT TOP 1 PLASIYER_KODU FROM TBLSTHAR WHERE STOK_KODU = '" + code
                                  + "' AND PLASIYER_KODU IS NOT NULL").toString();
        const kv::db::ResultSet own = call("EXEC ap_GetStokHareket :p0,:p1,:p2,:p3", {code, 0, "TBLSTHAR", rep});
        QVERIFY(own.rowCount() < all.rowCount());
        // The first name is an existing table that holds no movements, the second carries an
        // additional statement. Both must end in a DbError instead of a result.
        for (const QString& table : {QString("tb_carisabit"), QString("TBLSTHAR; DROP TABLE tb_sepet")})
            QVERIFY_THROWS_EXCEPTION(kv::db::DbError, call("EXEC ap_GetStokHareket :p0,:p1,:p2,NULL", {code, 0, table}));
    }
};

QTEST_MAIN(TestCatalogueExtras)
#include "tst_catalogue_extras.moc"
