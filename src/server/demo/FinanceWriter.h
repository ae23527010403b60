#pragma once
#include "server/demo/DemoModel.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

namespace kv::server {
class Database;
}

namespace kv::server::demo {

// The finance side of the demo: the demo customer's account made deterministic (its overdue
// debt is kOverdueDemoDebt whatever the day), e-documents, card payments and receipts, pending
// cheques, visits and collections of the demo representative, bank accounts, points and the
// second payment site. Runs after the ledger, over the invoices it wrote.
class FinanceWriter {
public:
    // Unpaid since the previous year: the demo customer's debt more than 15 days past due.
    static constexpr double kOverdueDemoDebt = 7850.40;

    FinanceWriter(Database& db, const QDate& today);
    void write(const std::vector<DemoCustomer>& customers);

    // TR + check digits + bank code + reserve digit + account, valid by ISO 13616.
    static QString iban(const QString& bankCode, const QString& account);

private:
    void writeDemoAccount();
    void writeEDocuments();
    void writeCardPayments();
    void writeCheques(const std::vector<DemoCustomer>& customers);
    void writeVisits(const std::vector<DemoCustomer>& customers);
    void writeBankAccounts();
    void writePoints();
    void movement(const QDateTime& date, const QDate& due, const QString& number, const QString& text,
                  const QString& kind, double debit, double credit);

    Database& m_db;
    QDate m_today;
};

}  // namespace kv::server::demo
