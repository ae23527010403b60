#include "core/Clock.h"
#include "server/demo/ErpOrderWriter.h"
#include "server/demo/DemoData.h"
#include "core/PasswordDigest.h"
#include "server/demo/BalanceWriter.h"
#include "server/demo/AnalysisWriter.h"
#include "server/demo/CatalogueWriter.h"
#include "server/demo/DemoRandom.h"
#include "server/demo/FinanceWriter.h"
#include "server/demo/LedgerWriter.h"
#include "server/demo/NotificationWriter.h"
#include "server/demo/OrderWriter.h"
#include "server/demo/PartyWriter.h"
#include "server/demo/PictureWriter.h"
#include "server/demo/SearchAidWriter.h"
#include "server/demo/SettingsWriter.h"
#include "server/demo/SupportWriter.h"
#include "server/engine/Database.h"
#include "server/procedures/CatalogueListCache.h"
#include "server/procedures/CatalogueSearchIndex.h"
#include <QRegularExpression>
#include <sqlite3.h>
#include <algorithm>
#include <stdexcept>

namespace kv::server {

namespace {

// Shared by all demo logins. The party and order writers receive only its digest, while the
// printed list shows it in plain text.
const QString kDemoPassword = QStringLiteral("1234");
constexpr int kPictureStride = 25;  // every 25th product has pictures

// One row in any of these five tables, in either database, counts as data. EXISTS stops at the
// first row, so the check stays quick on a full database.
bool holdsData(Database& db)
{
    return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM tb_ayarlar) OR EXISTS (SELECT 1 FROM tb_carisabit)"
                                    " OR EXISTS (SELECT 1 FROM tb_stoksabit) OR EXISTS (SELECT 1 FROM erp.TBLCASABIT)"
                                    " OR EXISTS (SELECT 1 FROM erp.TBLSTSABIT)"))
        .toBool();
}

// Settings for the bulk load: a large page cache keeps the index pages it reads back in memory,
// and the new pages of the fresh files are written once (a rollback journal holds only pages
// that existed before; WAL would write every page twice).
// The connection's own settings come back afterwards.
class BulkLoadSettings {
public:
    explicit BulkLoadSettings(Database& db) : m_db(db)
    {
        // Both sizes must be read before the script below replaces them.
        m_order = db.scalar(QStringLiteral("PRAGMA main.cache_size"));
        m_erp = db.scalar(QStringLiteral("PRAGMA erp.cache_size"));
        // A negative cache_size is in KiB, so each database gets 256 MiB. SQLite cannot switch to
        // or from WAL inside a transaction, so this object has to be created before the
        // transaction begins.
        db.execScript(QStringLiteral("PRAGMA main.cache_size = -262144; PRAGMA erp.cache_size = -262144;"
                                     " PRAGMA main.journal_mode = DELETE; PRAGMA erp.journal_mode = DELETE;"));
    }
    // Calls sqlite3_exec directly and ignores its result, because an exception must not leave a
    // destructor, least of all while another one is unwinding the load.
    ~BulkLoadSettings()
    {
        // The cache sizes go back as read, whether in pages or negative KiB. The journal mode was
        // not saved and is set to WAL in both databases.
        const QByteArray restore = QStringLiteral("PRAGMA main.cache_size = %1; PRAGMA erp.cache_size = %2;"
                                                  " PRAGMA main.journal_mode = WAL; PRAGMA erp.journal_mode = WAL;")
                                       .arg(m_order.toLongLong())
                                       .arg(m_erp.toLongLong())
                                       .toUtf8();
        sqlite3_exec(m_db.handle(), restore.constData(), nullptr, nullptr, nullptr);  // as far as it can
    }

private:
    Database& m_db;
    QVariant m_order;
    QVariant m_erp;
};

DemoLogins demoLogins()
{
    return {
        {QStringLiteral("Müşteri"), QString::fromLatin1(demo::kDemoCustomerCode), 1, {1, 2}, kDemoPassword},
        {QStringLiteral("Plasiyer"), QString::fromLatin1(demo::kDemoRepresentativeCode), 0, {1}, kDemoPassword},
        {QStringLiteral("Ofis"), QString::fromLatin1(demo::kDemoOfficeCode), 0, {1}, kDemoPassword},
    };
}

// The movement table of the year before, as the ERP keeps one per year: the same columns as
// the current year's TBLSTHAR, without its triggers (a closed year changes no balances).
QString writePreviousYearTable(Database& db, int year)
{
    const QString table = QStringLiteral("TBLSTHAR%1").arg(year);
    QString create = db.scalar(QStringLiteral("SELECT sql FROM erp.sqlite_master WHERE type = 'table' AND name = 'TBLSTHAR'"))
                         .toString();
    create.replace(QRegularExpression(QStringLiteral("^CREATE TABLE( IF NOT EXISTS)? TBLSTHAR\\b")),
                   QStringLiteral("CREATE TABLE erp.%1").arg(table));
    db.execScript(create);
    db.exec(QStringLiteral("CREATE INDEX erp.IX_%1_STOK ON %1 (STOK_KODU, STHAR_TARIH)").arg(table));
    db.exec(QStringLiteral("INSERT INTO TB_STOKTABLO (SIRKET, YIL) VALUES (:t, :yil)"),
            {{QStringLiteral("t"), table}, {QStringLiteral("yil"), year}});
    return table;
}

// Products whose code was changed at the turn of the year were sold to the demo customer under
// their previous code late in the year before, so the movement windows' previous-code switch
// shows rows in that year's table (the current year knows only the new codes).
void writePreviousCodeSales(Database& db, const QDate& today)
{
    const int year = today.year() - 1;
    const QString table = writePreviousYearTable(db, year);
    db.exec(QStringLiteral(
                "INSERT INTO erp.%1 (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, STHAR_NF, STHAR_BF,"
                " STHAR_KDV, DEPO_KODU, STHAR_ACIKLAMA, STHAR_FTIRSIP, LISTE_FIAT, STHAR_HTUR, STHAR_BGTIP, STHAR_CARIKOD)"
                " SELECT s.ONCEKI_KOD, 'ESK' || printf('%012d', s.rowid), 2, 'C', :tarih, s.liste_fiat, s.liste_fiat,"
                " s.kdv_orani, 1, :cari, '1', s.liste_fiat, 'H', 'F', :cari"
                " FROM tb_stoksabit s WHERE ifnull(s.ONCEKI_KOD, '') <> '' ORDER BY s.stok_kodu LIMIT 10")
                .arg(table),
            {{QStringLiteral("tarih"), QDateTime(QDate(year, 11, 15), QTime(10, 0))},
             {QStringLiteral("cari"), QString::fromLatin1(demo::kDemoCustomerCode)}});
}

}  // namespace

// One customer per 20 products, kept between 40 and 3000: 100 products give 40 customers, 2000
// give 100 and 100000 give 3000.
int demoCustomerCount(int scale) { return std::clamp(scale / 20, 40, 3000); }

DemoLogins loadDemoData(Database& db, const DemoOptions& options)
{
    if (options.scale < 0)
        throw std::runtime_error("Demo verisi için ürün sayısı negatif olamaz.");
    if (holdsData(db))
        throw std::runtime_error(QStringLiteral("Demo verisi yalnızca boş bir veri klasörüne yüklenir; %1 zaten veri içeriyor.")
                                     .arg(db.folder())
                                     .toStdString());
    const QDate today = Clock::today();
    demo::DemoRandom random(options.seed);
    const BulkLoadSettings bulkLoad(db);
    Database::Transaction transaction(db);
    demo::SettingsWriter(db, today).write();
    const std::vector<demo::DemoProduct> products = demo::CatalogueWriter(db.handle(), random, today).write(options.scale);
    demo::PartyWriter parties(db.handle(), random, today, PasswordDigest(kDemoPassword).toStdString());
    parties.writeStaff();
    const std::vector<demo::DemoCustomer> customers = parties.writeCustomers(demoCustomerCount(options.scale));
    demo::LedgerWriter(db.handle(), random, today).write(customers, products);
    writePreviousCodeSales(db, today);
    demo::FinanceWriter(db, today).write(customers);
    demo::PictureWriter(db.handle()).write(products, kPictureStride);
    demo::SearchAidWriter aids(db.handle(), random);
    aids.writeRobotWords();
    aids.writeBaskets(customers, products);
    demo::DemoRandom orderRandom(options.seed * 7919u + 10u);  // its own stream: other writers' draws do not move it
    demo::OrderWriter(db.handle(), orderRandom, today, PasswordDigest(kDemoPassword).toStdString())
        .write(customers, products);
    demo::writeErpOrders(db, today);
    demo::NotificationWriter(db, today).write();
    demo::SupportWriter(db, today).write();
    demo::writeBalances(db, today);
    demo::AnalysisWriter(db, today).write(customers, products);
    CatalogueSearchIndex::installFunctions(db);
    CatalogueSearchIndex::refresh(db);
    CatalogueListCache::refresh(db, today.year());
    transaction.commit();
    return demoLogins();
}

void printDemoLogins(const DemoLogins& logins, QTextStream& out)
{
    out << "Demo girişleri:\n";
    for (const DemoLogin& login : logins) {
        QStringList terminals;
        for (const int terminal : login.terminals)
            terminals << QString::number(terminal);
        // The first arg call fills %1 to %3 in one go, so a percent sign in those texts is not
        // taken for a placeholder; the next two fill %4 and %5. leftJustified pads short values
        // into columns but does not cut longer ones.
        out << QStringLiteral("  %1  kullanıcı kodu %2  şifre %3  giriş türü %4  terminal %5\n")
                   .arg(login.role.leftJustified(8), login.code.leftJustified(10), login.password)
                   .arg(login.loginKind)
                   .arg(terminals.join(QStringLiteral(", ")));
    }
    out.flush();
}

void printDemoLogins(const DemoLogins& logins)
{
    QTextStream out(stdout);
    printDemoLogins(logins, out);
}

}  // namespace kv::server
