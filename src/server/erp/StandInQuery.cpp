/*
 * Runs SQL on the company's database after resolved() has turned it into the form the ERP file
 * takes. open() keeps the result in m_rows for fieldText and hasRow, while execute() leaves that
 * result alone. Exceptions from either become ErpError with the same text.
 */
#include "StandInQuery.h"

#include "server/engine/SqlTokenizer.h"
#include "server/engine/TsqlAdapter.h"
#include "server/erp/StandInCompany.h"

#include <QHash>

namespace kv::server {

namespace {

const QHash<QString, QString>& shortTableNames() {
    // Built once, on the first call. Since every call returns this same table, an iterator from
    // one call can be compared with cend() from another.
    static const QHash<QString, QString> names{
        {QStringLiteral("SIPATRA"), QStringLiteral("TBLSIPATRA")}, {QStringLiteral("SIPAMAS"), QStringLiteral("TBLSIPAMAS")},
        {QStringLiteral("STHAR"), QStringLiteral("TBLSTHAR")},     {QStringLiteral("FATUIRS"), QStringLiteral("TBLFATUIRS")},
        {QStringLiteral("FATUEK"), QStringLiteral("TBLFATUEK")},   {QStringLiteral("CASABIT"), QStringLiteral("TBLCASABIT")},
        {QStringLiteral("CAHAR"), QStringLiteral("TBLCAHAR")},     {QStringLiteral("STSABIT"), QStringLiteral("TBLSTSABIT")},
    };
    return names;
}

QString failureText(const std::exception& error) { return QString::fromUtf8(error.what()); }

}  // namespace

QString StandInQuery::resolved(const QString& sql) {
    QString text;
    for (const SqlToken& token : tokenizeSql(sql)) {
        // Only whole words are compared, in upper case: "sipatra" becomes TBLSIPATRA, while
        // TBLSIPATRA is no key and stays as it is. Other tokens match nothing and keep their text.
        const QString word = token.kind == SqlToken::Kind::Word ? token.text.toString().toUpper() : QString();
        const auto found = shortTableNames().constFind(word);
        text += found != shortTableNames().cend() ? *found : token.text.toString();
    }
    return TsqlAdapter().adapt(text).sql;
}

void StandInQuery::open(const QString& sql) {
    try {
        // If the statement throws, the assignment doesn't happen and m_rows still holds the
        // earlier result.
        m_rows = m_company.database().query(resolved(sql));
    } catch (const std::exception& error) {
        throw erpapi::ErpError(failureText(error));
    }
}

QString StandInQuery::fieldText(const QString& column) const {
    const int index = m_rows.columnIndex(column);
    // Checked before the row test, so an unknown column is an error even when the result is empty.
    // With no rows the text is empty; otherwise it comes from the first row.
    if (index < 0) throw erpapi::ErpError(QStringLiteral("Alan bulunamadı: %1").arg(column));
    if (m_rows.isEmpty()) return QString();
    return m_rows.at(0, index).toString();
}

void StandInQuery::execute(const QString& sql) {
    try {
        m_company.database().exec(resolved(sql));
    } catch (const std::exception& error) {
        throw erpapi::ErpError(failureText(error));
    }
}

}  // namespace kv::server
