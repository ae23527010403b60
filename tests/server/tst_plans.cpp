// The query plans of the hot statements on a demo of realistic size, read through the engine
// (EXPLAIN QUERY PLAN of every statement a call runs). A statement fails when it scans a table,
// or reads an index range, far larger than what it needs (its result, or the rows it must sum),
// or builds an automatic index on every call. The planner statistics come with the schema, so
// these plans are the plans of every folder, small or big. Nothing here is timed.
#include "core/Clock.h"
#include "server/demo/DemoData.h"
#include "server/engine/Database.h"
#include "server/engine/EmbeddedBackend.h"
#include "support/EmbeddedServer.h"
#include "support/StockListFirstForms.h"
#include "support/TempHome.h"
#include <QRegularExpression>
#include <QtTest>
#include <sqlite3.h>

using namespace kv::server;
using kv::db::Param;
using kv::db::ParamDirection;
using kv::db::ParamType;

namespace {

constexpr int kProducts = 50000;
// A read may be this many times what the statement needs, and never fails below kFloor rows.
constexpr double kSlack = 10;
constexpr double kFloor = 2000;

Param text(const char* name, const QVariant& value) { return {name, ParamType::Text, ParamDirection::Input, value}; }
Param number(const char* name, int value) { return {name, ParamType::Int32, ParamDirection::Input, value}; }
Param flag(const char* name, bool value) { return {name, ParamType::Bool, ParamDirection::Input, value}; }
Param day(const char* name, const QDate& value)
{
    return {name, ParamType::DateTime, ParamDirection::Input, QDateTime(value, QTime(0, 0))};
}

// One plan of one statement run by a call.
struct Plan {
    QString sql;
    QStringList lines;
};

QStringList explain(sqlite3* handle, const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = "EXPLAIN QUERY PLAN " + sql.toUtf8();
    QStringList lines;
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        return lines;
    while (sqlite3_step(statement) == SQLITE_ROW)
        lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
    sqlite3_finalize(statement);
    return lines;
}

// Records the plan of every statement the database runs while it lives, as the schema stood then.
class PlanWatch {
public:
    explicit PlanWatch(Database& db) : m_db(db)
    {
        m_db.setStatementObserver([this](const QString& sql) { m_plans.push_back({sql, explain(m_db.handle(), sql)}); });
    }
    ~PlanWatch() { m_db.setStatementObserver({}); }
    PlanWatch(const PlanWatch&) = delete;
    PlanWatch& operator=(const PlanWatch&) = delete;
    const std::vector<Plan>& plans() const { return m_plans; }

private:
    Database& m_db;
    std::vector<Plan> m_plans;
};

// A hot call: what it needs to read is its row count unless `needs` counts it (the rows a sum
// goes over); `uses` names indexes its plans must take; `skewed` names indexes whose first
// column's values are far from equally common (document kinds), so their average range says
// nothing about the range read; `prepare` runs before the call (then there is no first call).
struct HotCall {
    QString name;
    QString text;
    kv::db::ParamList params;
    QString needs;
    QStringList uses;
    QStringList skewed = {};
    QString prepare = {};
};

std::vector<HotCall> hotCalls()
{
    const QDate today = kv::Clock::today();
    const QDate yearStart(today.year(), 1, 1), yearEnd(today.year(), 12, 31);
    const QString customer = QStringLiteral("120.01.001"), rep = QStringLiteral("PLS01");
    const QString list = QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,"
                                        ":ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER");
    const auto listOf = [&](const QString& words) {
        kv::db::ParamList params{text("METIN", words), text("MARKA", ""), text("CARIKOD", customer)};
        for (const char* name : {"ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA", "ARACMODEL", "MUADIL", "TAMAMLAYICI", "STOKDURUM"})
            params.push_back(text(name, ""));
        for (const char* name : {"KMP", "YENI", "ISPLASIYER"})
            params.push_back(flag(name, false));
        return params;
    };
    // The year's sales lines, the movements every sum over the year goes through.
    const QString yearSales = QStringLiteral("SELECT count(*) FROM TBLSTHAR WHERE STHAR_FTIRSIP = '1' AND STHAR_GCKOD = 'C'");
    const QStringList customerLines{QStringLiteral("INDEX IX_STHAR_CARI")};
    return {
        {"ap_Liste GDB1", list, listOf("GDB1"), {}, customerLines},
        {"ap_Liste BALATA DOBLO", list, listOf("BALATA DOBLO"), {}, customerLines},
        {"ap_Liste BILSTEIN", list, listOf("BILSTEIN"), {}, customerLines},
        {"ap_Sepet", "EXEC ap_Sepet :C,:P,:K,:T,:U",
         {text("C", customer), text("P", "H"), text("K", ""), number("T", 1), flag("U", true)}, {}, {}},
        {"ap_BekleyenSiparis", "EXEC ap_BekleyenSiparis :K", {text("K", "")}, {}, {}},
        {"ap_SiparisAnaliz", "EXEC ap_SiparisAnaliz :P,:B,:E", {text("P", rep), day("B", yearStart), day("E", yearEnd)}, {}, {}},
        {"ap_SiparisAnalizDetay", "EXEC ap_SiparisAnalizDetay :P,:B,:E",
         {text("P", rep), day("B", yearStart), day("E", yearEnd)}, {}, {}},
        {"ap_HareketsizStok", "EXEC ap_HareketsizStok :C,:D", {text("C", customer), number("D", 30)},
         "SELECT count(*) FROM TB_STOKLISTE", {QStringLiteral("IX_STOKLISTE_HAREKETSIZ")}},
        {"ap_FiyatiDegisen", "EXEC ap_FiyatiDegisen :C,:D", {text("C", customer), number("D", 10)}, {}, {}},
        {"ap_PlasiyerPrim", "EXEC ap_PlasiyerPrim :P,:B,:E", {text("P", rep), day("B", yearStart), day("E", yearEnd)},
         "SELECT (SELECT count(*) FROM TBLFATUIRS) + (SELECT count(*) FROM TBLCAHAR)", {}},
        {"ap_PlsMarkaAnaliz", "EXEC ap_PlsMarkaAnaliz :P,:B,:E", {text("P", rep), number("B", 1), number("E", 12)}, yearSales, {}},
        {"ap_PlsOdemeAnalizi", "EXEC ap_PlsOdemeAnalizi :P,:B,:E", {text("P", rep), number("B", 1), number("E", 12)},
         "SELECT count(*) FROM TBLCAHAR", {}},
        {"ap_AramaSorgulama", "ap_AramaSorgulama :P,:B,:E", {text("P", rep), day("B", yearStart), day("E", yearEnd)},
         "SELECT count(*) FROM TB_ARAMA", {}},
        {"ap_PlsIrsaliye", "EXEC ap_PlsIrsaliye :P", {text("P", rep)}, "SELECT count(*) FROM TBLFATUIRS WHERE FTIRSIP = '3'", {},
         {"IX_FATUIRS_TARIH"}},
        {"ap_SevkeHazirStok", "EXEC ap_SevkeHazirStok", {}, "SELECT count(*) FROM VW_SIPARIS_BAKIYE", {}},
        {"ap_SevkEdilemeyenStok", "EXEC ap_SevkEdilemeyenStok", {}, "SELECT count(*) FROM VW_SIPARIS_BAKIYE", {}},
        {"ap_KritikStok", "EXEC ap_KritikStok", {}, {}, {QStringLiteral("IX_STOKLISTE_KRITIK")}},
        {"ap_BUGUNGIREN", "EXEC ap_BUGUNGIREN :C,:B,:E", {text("C", customer), day("B", today.addDays(-10)), day("E", today)},
         "SELECT count(*) FROM TBLSTHAR WHERE STHAR_FTIRSIP IN ('2', '4')", {}, {"IX_STHAR_FTIRSIP_TARIH"}},
        {"ap_CokSatan", "EXEC ap_CokSatan :C", {text("C", customer)}, yearSales, {}},
        {"ap_CariMarkaAnaliz", "EXEC ap_CariMarkaAnaliz :C,:B,:E", {text("C", customer), number("B", 1), number("E", 12)},
         {}, customerLines},
        {"ap_CariMarkaAnalizDetay", "EXEC ap_CariMarkaAnalizDetay :C,:B,:E",
         {text("C", customer), number("B", 1), number("E", 12)}, {}, customerLines},
        {"ap_MSiparisBak", "EXEC ap_MSiparisBak :C,:B,:E", {text("C", customer), day("B", today.addYears(-3)), day("E", today)},
         {}, {}},
        {"ap_PlsSiparisBakiye", "EXEC ap_PlsSiparisBakiye :P,:S", {text("P", rep), text("S", "")},
         "SELECT count(*) FROM VW_SIPARIS_BAKIYE", {}},
        // The list after ERP movements of products with substitutes: the list rows of their groups are
        // queued and rebuilt before the search.
        {"ap_Liste after ERP movements", list, listOf("GDB1"), {}, customerLines, {},
         "INSERT INTO erp.TBLSTHAR (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, STHAR_HTUR, DEPO_KODU)"
         " SELECT stok_kodu, 'PLAN', 1, 'G', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'A', 1"
         " FROM tb_stoksabit WHERE MUADILID <> 0 ORDER BY stok_kodu LIMIT 40"},
        // Last: it turns the demo customer's basket into an order.
        {"ap_SiparisKaydetDepo",
         "EXEC ap_SiparisKaydetDepo :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,:SIPARISNOT,:SEVKTIPI,:SEVKFIRMA,"
         ":GONDERENID,:NAKLIYE,:SUBEKODU,:DEPOKODU",
         {text("CARIKOD", customer), text("PLASIYERMI", "H"), text("PLASIYERKODU", ""), number("TERMINALNO", 1),
          flag("TUMU", true), text("SIPARISNOT", "plan"), text("SEVKTIPI", ""), text("SEVKFIRMA", ""),
          text("GONDERENID", customer), flag("NAKLIYE", false), text("SUBEKODU", ""), text("DEPOKODU", "")},
         "SELECT count(*) FROM tb_sepet WHERE cari_kodu = '120.01.001'", {}, {},
         "UPDATE tb_sepet SET sp_onay = 1 WHERE cari_kodu = '120.01.001'"},
    };
}

// The first forms of statements rewritten to read less (the stock lists' in StockListFirstForms.h):
// the same rows must come out.

// The supplier quantities of the lines that cannot ship, as first summed for every product.
const char* const kSupplierOrderedBefore =
    "SELECT STOK_KODU, sum(STHAR_GCMIK - FIRMA_DOVTUT) AS MIKTAR FROM erp.TBLSIPATRA"
    " WHERE STHAR_GCKOD = 'G' AND STHAR_FTIRSIP = '7' AND STHAR_HTUR = 'H' AND STHAR_GCMIK > FIRMA_DOVTUT GROUP BY STOK_KODU";

// The products the customer was invoiced this year and last year, as the list first joined them.
const char* const kInvoicedBefore =
    "SELECT STOK_KODU, max(STHAR_TARIH >= :y) AS buyil, max(STHAR_TARIH < :y) AS gecenyil FROM TBLSTHAR"
    " WHERE STHAR_CARIKOD = :c AND STHAR_GCKOD = 'C' AND STHAR_FTIRSIP = '1' AND STHAR_TARIH >= :l GROUP BY STOK_KODU";

QString rowText(const kv::db::ResultSet::Row& row)
{
    QStringList values;
    for (const QVariant& value : row)
        values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
    return values.join(u'|');
}

}  // namespace

class TestPlans : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<kv::test::TempHome> m_home;
    std::unique_ptr<EmbeddedBackend> m_backend;
    QHash<QString, double> m_sizes;

    Database& db() { return m_backend->database(); }

    // The table of a plan's name: an alias of the statement or of a view, else the name itself;
    // empty for a CTE, a subquery or anything else that is not a table.
    QString tableOf(const QString& name, const QString& sql)
    {
        static const QRegularExpression aliasForm(QStringLiteral(R"(\b(?:FROM|JOIN)\s+(?:\w+\.)?(\w+)\s+(?:AS\s+)?(\w+))"),
                                                  QRegularExpression::CaseInsensitiveOption);
        QString texts = sql;
        const kv::db::ResultSet views = db().query("SELECT sql FROM sqlite_temp_master WHERE type = 'view'"
                                                   " UNION ALL SELECT sql FROM main.sqlite_master WHERE type = 'view'");
        for (const auto& row : views.rows())
            texts += QLatin1Char('\n') + row[0].toString();
        for (auto it = aliasForm.globalMatch(texts); it.hasNext();) {
            const auto match = it.next();
            if (match.captured(2).compare(name, Qt::CaseInsensitive) == 0 && isTable(match.captured(1)))
                return match.captured(1);
        }
        return isTable(name) ? name : QString();
    }

    bool isTable(const QString& name)
    {
        return !db().query("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = :n COLLATE NOCASE"
                           " UNION ALL SELECT 1 FROM erp.sqlite_master WHERE type = 'table' AND name = :n COLLATE NOCASE",
                           {{"n", name}})
                    .isEmpty();
    }

    double rowsOf(const QString& table)
    {
        const QString key = table.toUpper();
        if (!m_sizes.contains(key))
            m_sizes.insert(key, db().scalar("SELECT count(*) FROM " + table).toDouble());
        return m_sizes.value(key);
    }

    // The average range of an index read with its first columns given: rows per distinct
    // value of those columns (over the rows a partial index holds).
    double averageRange(const QString& index, const QStringList& equalColumns)
    {
        const QString key = index.toUpper() + u'|' + equalColumns.join(u',');
        if (m_sizes.contains(key))
            return m_sizes.value(key);
        const kv::db::ResultSet found = db().query(
            "SELECT tbl_name, sql FROM main.sqlite_master WHERE type = 'index' AND name = :n COLLATE NOCASE"
            " UNION ALL SELECT tbl_name, sql FROM erp.sqlite_master WHERE type = 'index' AND name = :n COLLATE NOCASE",
            {{"n", index}});
        if (found.isEmpty())
            return 1;
        const QString sql = found.at(0, 1).toString();
        const qsizetype where = sql.lastIndexOf(QStringLiteral(" WHERE "), -1, Qt::CaseInsensitive);
        const QString partial = where > sql.lastIndexOf(u')') ? sql.mid(where) : QString();
        const QString from = found.at(0, 0).toString() + partial;
        const double rows = db().scalar("SELECT count(*) FROM " + from).toDouble();
        const double groups = equalColumns.isEmpty() ? 1.0
            : db().scalar("SELECT count(*) FROM (SELECT 1 FROM " + from + " GROUP BY " + equalColumns.join(u',') + ")").toDouble();
        const double range = rows / std::max(1.0, groups);
        m_sizes.insert(key, range);
        return range;
    }

    // What is wrong with one line of a plan, empty when nothing is.
    QString faultOf(const QString& line, const Plan& plan, double limit, const QStringList& skewed)
    {
        const QString& sql = plan.sql;
        static const QRegularExpression scan(QStringLiteral(R"(^SCAN (\w+)(?: USING (?:COVERING )?INDEX (\w+))?$)"));
        static const QRegularExpression made(QStringLiteral(R"(^(?:CO-ROUTINE|MATERIALIZE) (\w+)$)"));
        static const QRegularExpression search(QStringLiteral(R"(^SEARCH (\w+) USING (?:COVERING )?INDEX (\w+) \((.*)\)$)"));
        if (line.contains(QStringLiteral("AUTOMATIC")))
            return QStringLiteral("AUTOMATIC");
        if (const auto match = scan.match(line); match.hasMatch()) {
            for (const QString& other : plan.lines)
                if (made.match(other).captured(1) == match.captured(1))
                    return {};  // a subquery or CTE of the statement, judged by its own lines
            const QString table = tableOf(match.captured(1), sql);
            if (table.isEmpty())
                return {};
            // A partial index holds fewer rows than its table.
            const double rows = match.captured(2).isEmpty() ? rowsOf(table) : averageRange(match.captured(2), {});
            if (rows > limit)
                return QStringLiteral("scans %1 rows of %2").arg(rows).arg(table);
            return {};
        }
        if (const auto match = search.match(line); match.hasMatch()) {
            QStringList equal;
            for (const QString& term : match.captured(3).split(QStringLiteral(" AND "))) {
                if (!term.endsWith(QStringLiteral("=?")))
                    break;
                equal << term.chopped(2);
            }
            // A range read without a leading value is bounded by its values; not judged here.
            if (!equal.isEmpty() && !skewed.contains(match.captured(2)) && averageRange(match.captured(2), equal) > limit)
                return QStringLiteral("reads %1 entries of %2 per value").arg(averageRange(match.captured(2), equal)).arg(match.captured(2));
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<kv::test::TempHome>();
        {
            Database db = Database::openFolder(m_home->path());
            loadDemoData(db, DemoOptions{kProducts, 1});
        }
        m_backend = kv::test::openEmbeddedBackend(m_home->path());
    }

    // Every index of both files has its planner statistics, so no plan rests on the planner's
    // guesses; a new index comes with its row in sqlite_stat1.
    void everyIndexHasStatistics()
    {
        kv::test::TempHome fresh;
        Database db = Database::openFolder(fresh.path());
        for (const QString schema : {"main", "erp"}) {
            const kv::db::ResultSet missing = db.query(
                QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'index' AND name NOT IN"
                               " (SELECT idx FROM %1.sqlite_stat1 WHERE idx IS NOT NULL)"
                               " AND tbl_name NOT LIKE 'TB\\_STOKARAMA\\_%' ESCAPE '\\'")
                    .arg(schema));
            QStringList names;
            for (const auto& row : missing.rows())
                names << row[0].toString();
            QVERIFY2(names.isEmpty(), qPrintable(schema + ": " + names.join(", ")));
        }
    }

    // The critical stock list, the idle stock list, the lines that cannot ship and the list's
    // purchase markers give what their first forms gave, on the demo (where several products
    // have open orders of both kinds, purchases, sales across the year, and the customer bought
    // this year and last year).
    void rewrittenStatementsGiveTheirFirstRows()
    {
        kv::db::Command critical;
        critical.text = QStringLiteral("EXEC ap_KritikStok");
        const kv::db::ResultSet now = m_backend->run(critical).rows;
        const kv::db::ResultSet before = db().query(QString::fromLatin1(kv::test::kCriticalStockFirstForm));
        QCOMPARE(now.rowCount(), before.rowCount());
        QVERIFY(now.rowCount() > 100);
        int withOrders = 0, withPurchase = 0;
        for (int i = 0; i < now.rowCount(); ++i) {
            QCOMPARE(rowText(now.rows()[size_t(i)]), rowText(before.rows()[size_t(i)]));
            withOrders += now.at(i, now.requireColumn("stok_satsipmik")).toDouble() > 0 ? 1 : 0;
            withPurchase += now.at(i, now.requireColumn("ALIS_FIAT2")).toDouble() > 0 ? 1 : 0;
        }
        QVERIFY(withOrders > 0 && withPurchase > 0);

        // The idle stock over several periods, from none (every sale counts) to a year.
        for (const int days : {0, 7, 30, 365}) {
            kv::db::Command idle;
            idle.text = QStringLiteral("EXEC ap_HareketsizStok :C,:D");
            idle.params = {text("C", "120.01.001"), number("D", days)};
            const kv::db::ResultSet idleNow = m_backend->run(idle).rows;
            const QString since = kv::Clock::today().addDays(-days).toString("yyyy-MM-dd 00:00:00");
            const kv::db::ResultSet idleBefore = db().query(
                kv::test::idleStockFirstForm(),
                {{"since", since}});
            QCOMPARE(idleNow.rowCount(), idleBefore.rowCount());
            QVERIFY(idleNow.rowCount() > 100);
            for (int i = 0; i < idleNow.rowCount(); ++i)
                QCOMPARE(rowText(idleNow.rows()[size_t(i)]), rowText(idleBefore.rows()[size_t(i)]));
        }

        kv::db::Command cannotShip;
        cannotShip.text = QStringLiteral("EXEC ap_SevkEdilemeyenStok");
        const kv::db::ResultSet lines = m_backend->run(cannotShip).rows;
        QHash<QString, double> ordered;
        const kv::db::ResultSet sums = db().query(QString::fromLatin1(kSupplierOrderedBefore));
        for (const auto& row : sums.rows())
            ordered.insert(row[0].toString().toUpper(), row[1].toDouble());
        QVERIFY(lines.rowCount() > 0);
        for (int i = 0; i < lines.rowCount(); ++i)
            QCOMPARE(lines.at(i, lines.requireColumn("stok_satsipmik")).toDouble(),
                     ordered.value(lines.at(i, lines.requireColumn("stok_kodu")).toString().toUpper()));

        const QDate today = kv::Clock::today();
        const kv::db::ResultSet bought = db().query(
            QString::fromLatin1(kInvoicedBefore),
            {{"c", "120.01.001"}, {"y", QDate(today.year(), 1, 1).toString("yyyy-MM-dd 00:00:00")},
             {"l", QDate(today.year() - 1, 1, 1).toString("yyyy-MM-dd 00:00:00")}});
        QVERIFY(bought.rowCount() > 0);
        for (const auto& row : bought.rows()) {
            const QString expected = QString(row[1].toBool() ? "1" : "") + (row[2].toBool() ? "2" : "");
            kv::db::Command list;
            list.text = hotCalls()[0].text;
            list.params = hotCalls()[0].params;
            list.params[0].value = row[0].toString();
            const kv::db::ResultSet listed = m_backend->run(list).rows;
            const int code = listed.requireColumn("stok_kodu"), icon = listed.requireColumn("STOKICON");
            for (int i = 0; i < listed.rowCount(); ++i)
                if (listed.at(i, code).toString().compare(row[0].toString(), Qt::CaseInsensitive) == 0)
                    QCOMPARE(listed.at(i, icon).toString().remove(u'3'), expected);
        }
    }

    void hotStatementsReadWhatTheyNeed_data()
    {
        QTest::addColumn<int>("call");
        const std::vector<HotCall> calls = hotCalls();
        for (size_t i = 0; i < calls.size(); ++i)
            QTest::newRow(qPrintable(calls[i].name)) << int(i);
    }

    void hotStatementsReadWhatTheyNeed()
    {
        QFETCH(int, call);
        const HotCall hot = hotCalls()[size_t(call)];
        kv::db::Command command;
        command.text = hot.text;
        command.params = hot.params;
        if (hot.prepare.isEmpty())
            m_backend->run(command);  // a first call brings the list rows and the search index up to date
        else
            db().exec(hot.prepare);
        std::vector<Plan> plans;
        int rows = 0;
        {
            PlanWatch watch(db());
            rows = m_backend->run(command).rows.rowCount();
            plans = watch.plans();
        }
        const double needed = hot.needs.isEmpty() ? rows : db().scalar(hot.needs).toDouble();
        const double limit = std::max(kFloor, kSlack * needed);
        QStringList faults, all;
        for (const Plan& plan : plans) {
            for (const QString& line : plan.lines) {
                all << line;
                QString fault = faultOf(line, plan, limit, hot.skewed);
                if (fault == QStringLiteral("AUTOMATIC"))
                    fault = QStringLiteral("builds an automatic index on every call");
                if (!fault.isEmpty())
                    faults << fault + QStringLiteral(": ") + line + QStringLiteral("\n    in ") + plan.sql.left(300);
            }
        }
        for (const QString& index : hot.uses)
            if (!all.join(u'\n').contains(index))
                faults << QStringLiteral("never reads through %1").arg(index);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 (needs %2 rows):\n  ").arg(hot.name).arg(needed)
                                              + faults.join(QStringLiteral("\n  ")) + QStringLiteral("\nplan:\n  ")
                                              + all.join(QStringLiteral("\n  "))));
    }
};

QTEST_GUILESS_MAIN(TestPlans)
#include "tst_plans.moc"
