#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QTextStream>
#include <vector>

namespace kv::server {

class Database;

struct DemoOptions {
    int scale = 2000;   // number of products
    quint32 seed = 1;
};

// One login of the demo data with the installation identity its terminal needs.
struct DemoLogin {
    QString role;          // "Müşteri", "Plasiyer", "Ofis"
    QString code;          // the user code to type
    int loginKind = 0;     // installation login kind: 1 customer terminal, 0 staff terminal
    QList<int> terminals;  // terminal numbers the user may log in on
    QString password;
};
using DemoLogins = std::vector<DemoLogin>;

// Fills an empty data folder with a spare-parts distributor: settings, a catalogue of
// options.scale products, representatives, office staff, customers with terminals and the
// ERP's books of the last year up to the clock's today, all decided by options.seed. Refuses (std::runtime_error)
// a database that already holds settings, customers or products, so nothing is lost.
DemoLogins loadDemoData(Database& db, const DemoOptions& options);

// How many customers a catalogue of that many products comes with.
int demoCustomerCount(int scale);

void printDemoLogins(const DemoLogins& logins, QTextStream& out);
void printDemoLogins(const DemoLogins& logins);  // to standard output

}  // namespace kv::server
