#pragma once
#include "erpapi/ErpApi.h"
#include "server/engine/Database.h"

namespace kv::server {

// An opened company: the ERP file on the stand-in's own connection, the branch and the user.
class StandInCompany : public erpapi::Company {
public:
    StandInCompany(Database database, int branch, QString user)
        : m_database(std::move(database)), m_branch(branch), m_user(std::move(user)) {}
    Database& database() { return m_database; }
    int branch() const { return m_branch; }
    const QString& user() const { return m_user; }

    static StandInCompany& of(erpapi::Company& company);

private:
    Database m_database;
    int m_branch;
    QString m_user;
};

}  // namespace kv::server
