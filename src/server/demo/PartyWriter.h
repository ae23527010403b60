#pragma once
#include "server/demo/DemoModel.h"
#include "server/demo/InsertStatement.h"
#include <QDate>
#include <QString>
#include <string>
#include <vector>

struct sqlite3;

namespace kv::server::demo {

class DemoRandom;

// The codes of the demo logins.
inline constexpr const char* kDemoCustomerCode = "120.01.001";
inline constexpr const char* kDemoRepresentativeCode = "PLS01";
inline constexpr const char* kDemoOfficeCode = "OFIS";

// Writes the people: representatives and office staff with their cards, and the customers
// with their terminals, terminal rights and column settings. Only the demo logins get the
// demo password; every other user gets the digest of a password nobody knows.
class PartyWriter {
public:
    PartyWriter(sqlite3* handle, DemoRandom& random, const QDate& today, std::string demoDigest);

    void writeStaff();
    std::vector<DemoCustomer> writeCustomers(int customerCount);

private:
    struct Terminals {
        int count;
        std::string digests[8];
    };

    DemoCustomer demoCustomer() const;
    DemoCustomer sisterOfDemoCustomer() const;
    DemoCustomer randomCustomer(const std::string& code, int regionIndex);
    void insertCustomer(const DemoCustomer& customer, const Terminals& terminals, const std::string& durum,
                        const std::string& sameFirm);
    void insertTerminals(const std::string& code, const Terminals& terminals);
    void insertRights(const std::string& code, int terminal, bool canPay);
    std::string unknownDigest();
    std::string phone(const char* areaCode);

    DemoRandom& m_random;
    QDate m_today;
    std::string m_demoDigest;
    InsertStatement m_staff;
    InsertStatement m_card;
    InsertStatement m_customer;
    InsertStatement m_terminal;
    InsertStatement m_rights;
};

}  // namespace kv::server::demo
