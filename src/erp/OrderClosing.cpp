/*
 * Closes chosen order lines in the ERP by sending two UPDATE texts per line through one ERP
 * session, then closes the related balance requests in the order database if asked. The two text
 * builders only compose SQL; closeOrderLines reads their values from the listed rows, runs them
 * and turns a failure into an ErpError.
 */
#include "OrderClosing.h"

#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/ResultSet.h"
#include "db/SqlLiteral.h"
#include "erp/BalanceRequests.h"
#include "erp/ErpSession.h"

#include <QSet>

namespace kv::erp {

// All four values go into one arg call, which fills the slots in a single pass, so a code that
// itself contains %2 is not taken for a slot.
QString orderLineClosing(const QString& fisno, const QString& stockCode, const QString& lineNumber, const QString& customer) {
    return QStringLiteral("UPDATE SIPATRA SET STHAR_HTUR = 'K' WHERE FISNO = %1 AND STOK_KODU = %2 AND STRA_SIPKONT = %3AND "
                          "STHAR_ACIKLAMA = %4 AND STHAR_GCKOD = 'C'")
        .arg(db::quotedLiteral(fisno), db::quotedLiteral(stockCode), db::quotedLiteral(lineNumber), db::quotedLiteral(customer));
}

QString movementClosing(const QString& fisno, const QString& stockCode, const QString& lineNumber) {
    return QStringLiteral("UPDATE STHAR SET STHAR_SIP_TURU = 'K' WHERE STHAR_SIPNUM = %1 AND STOK_KODU = %2 AND STRA_SIPKONT = "
                          "%3AND STHAR_GCKOD = 'C'")
        .arg(db::quotedLiteral(fisno), db::quotedLiteral(stockCode), db::quotedLiteral(lineNumber));
}

void closeOrderLines(AppContext& context, const db::ResultSet& rows, const std::vector<int>& selected, int branch,
                     bool closeRequests, const std::function<void()>& closed) {
    // Opened outside the try block, so a failure to open the session reaches the caller without
    // the prefix added below.
    ErpSession session(context, branch);
    try {
        erpapi::Query& query = session.newQuery();
        const auto text = [&rows](int row, const QString& column) { return rows.at(row, rows.requireColumn(column)).toString(); };
        // Inside the try block this set hides the callback of the same name; the call after the
        // block means the callback again.
        QSet<QString> closed;
        for (int row : selected) {
            const QString fisno = text(row, QStringLiteral("FISNO"));
            const QString stockCode = text(row, QStringLiteral("STOK_KODU"));
            const QString lineNumber = text(row, QStringLiteral("STRA_SIPKONT"));
            if (closed.contains(fisno + u'/' + lineNumber)) continue;  // listed twice through two requests
            closed.insert(fisno + u'/' + lineNumber);
            query.execute(orderLineClosing(fisno, stockCode, lineNumber, text(row, QStringLiteral("STHAR_ACIKLAMA"))));
            query.execute(movementClosing(fisno, stockCode, lineNumber));
            if (!closeRequests) continue;
            // Runs after both ERP statements, so a line the ERP refuses keeps its requests open.
            // Skipping the line's later rows above loses no request, because this call looks
            // through all listed rows for the line's keys.
            for (int key : requestKeysOfLines(rows, {row})) closeBalanceRequest(context.data->dbSirket(), key, context.user->PlasiyerKodu);
        }
    } catch (const std::exception& error) {
        const QString message = QString::fromUtf8(error.what());
        session.close();
        throw erpapi::ErpError(QStringLiteral("Netsis Uyari Mesajı: %1").arg(message));
    }
    if (closed) closed();
    session.close();
}

}  // namespace kv::erp
