#pragma once
#include <QString>
#include <functional>
#include <vector>

namespace kv {
class AppContext;
namespace db { class ResultSet; }
}  // namespace kv

namespace kv::erp {

// Closes the given rows of an order-line list in the ERP, in the given order: two statements
// per line through the company's query (the order line and its stock movement), and, when
// asked, the cancellation requests of every listed row of the line (rows listed without a
// request key close none); a line listed twice is closed once. After the last line `closed`
// runs (the window's message and reset) while the ERP session is still open; the session
// closes after it. Throws "Netsis Uyari Mesajı: ..." on a failure; lines closed before it stay
// closed and `closed` does not run.
void closeOrderLines(AppContext& context, const db::ResultSet& rows, const std::vector<int>& selected, int branch,
                     bool closeRequests, const std::function<void()>& closed);

// The ERP statements for one line (values quoted as SQL string literals).
QString orderLineClosing(const QString& fisno, const QString& stockCode, const QString& lineNumber, const QString& customer);
QString movementClosing(const QString& fisno, const QString& stockCode, const QString& lineNumber);

}  // namespace kv::erp
