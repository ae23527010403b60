/*
 * Reads customer accounts in two ways: yearStatement lists one year's movements after the balance
 * carried into it, and AgingBook sets credits against debits to find what is still open. Both
 * round each amount to whole kuruş before adding, in SQL or through toKurus. AgingBook does its
 * reading and settling in the constructor, so of is only a lookup and shows the accounts as they
 * stood then. The methods of Aging work from the open debts that settle left.
 */
#include "server/procedures/AccountLedger.h"
#include "server/engine/Database.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace kv::server {

// Rounds instead of cutting off, since 0.29 * 100 is slightly below 29 in binary and would
// otherwise lose a kuruş.
qint64 toKurus(double amount) { return qint64(std::llround(amount * 100.0)); }
double fromKurus(qint64 kurus) { return double(kurus) / 100.0; }

namespace {

// The upper bound is exclusive, so movements at any time on 31 December belong to the year;
// INCKEYNO settles the order of equal times.
const QString kMovementsSql = QStringLiteral(
    "SELECT TARIH, ifnull(VADE_TARIHI, TARIH) AS VADE, BELGE_NO, ACIKLAMA, PLASIYER_KODU, HAREKET_TURU, BORC, ALACAK"
    " FROM TBLCAHAR WHERE CARI_KOD = :cari AND TARIH >= :from AND TARIH < :to ORDER BY TARIH, INCKEYNO");
const QString kCarriedSql = QStringLiteral(
    "SELECT count(*), ifnull(sum(round(BORC * 100)), 0) - ifnull(sum(round(ALACAK * 100)), 0)"
    " FROM TBLCAHAR WHERE CARI_KOD = :cari AND TARIH < :from");

QDateTime asDateTime(const QVariant& value)
{
    if (value.userType() == QMetaType::QDateTime)
        return value.toDateTime();
    return QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

LedgerMovement movementOf(const db::ResultSet::Row& row)
{
    // Read by position, so the order here must match the columns of kMovementsSql.
    return {asDateTime(row[0]), asDateTime(row[1]),  row[2].toString(),     row[3].toString(),
            row[4].toString(),  row[5].toString(),   toKurus(row[6].toDouble()), toKurus(row[7].toDouble())};
}

}  // namespace

Statement yearStatement(Database& db, const QString& customer, int year)
{
    const QDateTime from = QDate(year, 1, 1).startOfDay();
    const QDateTime to = QDate(year + 1, 1, 1).startOfDay();
    Statement statement;
    const db::ResultSet carried = db.query(kCarriedSql, {{QStringLiteral("cari"), customer}, {QStringLiteral("from"), from}});
    // Tests the count and not the balance: earlier movements that cancel out still give a carried
    // row, with zero on both sides.
    if (carried.at(0, 0).toLongLong() > 0) {
        const qint64 balance = carried.at(0, 1).toLongLong();
        // The sign picks the column: a balance of -12500 becomes debit 0 and credit 12500.
        statement.rows.push_back({from, from, QStringLiteral("DEVIR"), QStringLiteral("Devir Bakiyesi"), QString(),
                                  QStringLiteral("A"), std::max<qint64>(balance, 0), std::max<qint64>(-balance, 0)});
    }
    const db::ResultSet rows = db.query(
        kMovementsSql, {{QStringLiteral("cari"), customer}, {QStringLiteral("from"), from}, {QStringLiteral("to"), to}});
    for (const db::ResultSet::Row& row : rows.rows())
        statement.rows.push_back(movementOf(row));
    // The carried row is included, so total debit minus total credit is the balance at the end of
    // the year.
    for (const LedgerMovement& row : statement.rows) {
        statement.totalDebit += row.debit;
        statement.totalCredit += row.credit;
    }
    return statement;
}

qint64 Aging::openTotal() const
{
    qint64 total = 0;
    for (const OpenDebt& debt : open)
        total += debt.open;
    return total;
}

qint64 Aging::overdueBeyond(int days) const
{
    qint64 total = 0;
    for (const OpenDebt& debt : open)
        if (debt.days > days)
            total += debt.open;
    return total;
}

int Aging::averageDays() const
{
    const qint64 total = openTotal();
    if (total <= 0)
        return 0;
    double weighted = 0;
    for (const OpenDebt& debt : open)
        weighted += double(debt.open) * debt.days;
    // Equal amounts at 10 and 15 days average 12.5, which gives 12. Debts not yet due pull the
    // average down with their negative days.
    return int(std::nearbyint(weighted / double(total)));  // the default rounding mode: ties to even
}

namespace {

// Debits by due date; the credits settle them from the oldest due one on.
void settle(Aging& aging, std::vector<OpenDebt> debits, qint64 credits, qint64 todayDay)
{
    // Needs the debits sorted by due date. Debits of 100, 50 and 80 with credits of 120 leave the
    // second open with 30 and the third with 80.
    for (OpenDebt& debt : debits) {
        const qint64 settled = std::min(credits, debt.open);
        credits -= settled;
        debt.open -= settled;
        if (debt.open <= 0)
            continue;
        debt.days = int(todayDay - debt.dueDay);
        aging.open.push_back(std::move(debt));
    }
}

// Day numbers and kuruş come from the engine as integers; the documents' texts and dates only
// when one customer's documents are asked for.
const QString kDebitColumns = QStringLiteral(
    "SELECT CARI_KOD, CAST(julianday(date(ifnull(VADE_TARIHI, TARIH))) + 0.5 AS INTEGER), CAST(round(BORC * 100) AS INTEGER)");
const QString kDocumentColumns = QStringLiteral(", BELGE_NO, ACIKLAMA, TARIH, ifnull(VADE_TARIHI, TARIH)");

}  // namespace

AgingBook::AgingBook(Database& db, const QStringList& customers, const QDate& today)
{
    const bool documents = !customers.isEmpty() && customers.size() == 1;
    // The codes travel as one JSON parameter, so the statement stays the same for any number of
    // customers.
    const QString filter = customers.isEmpty() ? QString() : QStringLiteral(" WHERE CARI_KOD IN (SELECT value FROM json_each(:codes))");
    QVariantMap named;
    if (!customers.isEmpty())
        named.insert(QStringLiteral("codes"), QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(customers)).toJson()));
    const db::ResultSet totals = db.query(
        QStringLiteral("SELECT CARI_KOD, ifnull(sum(round(BORC * 100)), 0), ifnull(sum(round(ALACAK * 100)), 0)"
                       " FROM TBLCAHAR") + filter + QStringLiteral(" GROUP BY CARI_KOD"), named);
    const db::ResultSet debits = db.query(
        kDebitColumns + (documents ? kDocumentColumns : QString()) + QStringLiteral(" FROM TBLCAHAR")
            + (filter.isEmpty() ? QStringLiteral(" WHERE") : filter + QStringLiteral(" AND"))
            + QStringLiteral(" BORC > 0 ORDER BY CARI_KOD, ifnull(VADE_TARIHI, TARIH), TARIH, INCKEYNO"), named);
    QHash<QString, std::vector<OpenDebt>> byCustomer;
    for (const db::ResultSet::Row& row : debits.rows()) {
        OpenDebt debt;
        // SQLite's Julian day at midnight ends in .5; the half day added in the query makes it
        // equal to toJulianDay, 2451545 for 1 January 2000.
        debt.dueDay = row[1].toLongLong();
        debt.open = row[2].toLongLong();
        if (documents) {
            debt.documentNo = row[3].toString();
            debt.text = row[4].toString();
            debt.date = asDateTime(row[5]);
            debt.due = asDateTime(row[6]);
        }
        // Upper-cased here, for the totals and in of alike, so that lookups ignore case.
        byCustomer[row[0].toString().toUpper()].push_back(std::move(debt));
    }
    const qint64 todayDay = today.toJulianDay();
    for (const db::ResultSet::Row& row : totals.rows()) {
        const QString key = row[0].toString().toUpper();
        Aging& aging = m_agings[key];
        const qint64 debit = row[1].toLongLong();
        const qint64 credit = row[2].toLongLong();
        // Taken from the full totals, so it turns negative when credits exceed debits, while the
        // open list is then empty.
        aging.balance = debit - credit;
        settle(aging, std::move(byCustomer[key]), credit, todayDay);
    }
}

const Aging& AgingBook::of(const QString& customer) const
{
    const auto found = m_agings.constFind(customer.toUpper());
    // The result refers into the book, even for an unknown code, and must not outlive it.
    return found == m_agings.constEnd() ? m_empty : *found;
}

}  // namespace kv::server
