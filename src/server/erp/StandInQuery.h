#pragma once
#include "db/ResultSet.h"
#include "erpapi/ErpApi.h"

namespace kv::server {

class StandInCompany;

// Statements in the company database, in the ERP's SQL: its short table names (SIPATRA,
// STHAR, ...) stand for the TBL... tables.
class StandInQuery : public erpapi::Query {
public:
    explicit StandInQuery(StandInCompany& company) : m_company(company) {}
    void open(const QString& sql) override;
    QString fieldText(const QString& column) const override;
    bool hasRow() const override { return !m_rows.isEmpty(); }
    void execute(const QString& sql) override;

    // The statement as the ERP file runs it.
    static QString resolved(const QString& sql);

private:
    StandInCompany& m_company;
    db::ResultSet m_rows;
};

}  // namespace kv::server
