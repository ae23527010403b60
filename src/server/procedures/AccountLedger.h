#pragma once
#include "db/ResultSet.h"
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <vector>

namespace kv::server {

class Database;

// Amounts of the ledger are summed in kuruş, so totals and balances agree to the kuruş
// whatever the order of summing.
qint64 toKurus(double amount);
double fromKurus(qint64 kurus);

// One movement of a customer's account (TBLCAHAR).
struct LedgerMovement {
    QDateTime date;
    QDateTime due;  // the date itself when the movement has no due date
    QString documentNo;
    QString text;
    QString representative;
    QString kind;   // HAREKET_TURU
    qint64 debit = 0;
    qint64 credit = 0;
};

// The statement of one calendar year: a carried-balance row for everything before the year
// (when there is anything before it), then the year's movements in date order.
struct Statement {
    std::vector<LedgerMovement> rows;
    qint64 totalDebit = 0;
    qint64 totalCredit = 0;
};

Statement yearStatement(Database& db, const QString& customer, int year);

// A debit document still open after the credits settled the oldest due debits first.
// Its number, text and dates are read only for the aging of one customer.
struct OpenDebt {
    QString documentNo;
    QString text;
    QDateTime date;
    QDateTime due;
    qint64 dueDay = 0;  // Julian day number of the due date
    qint64 open = 0;
    int days = 0;  // days past the due date (negative: not yet due)
};

// The aging of one customer's account on a given day.
struct Aging {
    std::vector<OpenDebt> open;  // by due date, oldest first
    qint64 balance = 0;          // debit minus credit
    qint64 openTotal() const;
    qint64 overdueBeyond(int days) const;  // open amount more than `days` past due
    // Round(Σ open × days / Σ open), ties to even; 0 without open debt.
    int averageDays() const;
};

// One routine for the aging report, the regional list and the overdue check.
class AgingBook {
public:
    // Reads the accounts of the given customers (all customers when empty) in two statements;
    // the documents' numbers, texts and dates for a single customer only.
    AgingBook(Database& db, const QStringList& customers, const QDate& today);
    const Aging& of(const QString& customer) const;  // an empty aging for an unknown code

private:
    QHash<QString, Aging> m_agings;  // keys upper-cased
    Aging m_empty;
};

}  // namespace kv::server
