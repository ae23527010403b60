#pragma once
#include "finance/Printout.h"
#include <QWidget>
#include <functional>

class QGroupBox;
class QPushButton;

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::finance {

class MoneyBox;

// The page "Cari Hareket": the session customer's account statement with its totals and the
// side of the balance, its printouts, and the way from a movement to its invoice or
// e-document.
class CariHareketPage : public QWidget {
    Q_OBJECT
public:
    explicit CariHareketPage(AppContext& context, QWidget* parent = nullptr);

    void btnCariHesapClick();
    void btnCariPrintClick();
    void btnOncekiSeneClick();
    // Empties the grid and the three totals (a customer change).
    void reset();

    // The statement printout for a customer code (also the regional list's "Cari Hareket Göster").
    void printStatement(const QString& customerCode);

    widgets::DataGrid* grid() const { return m_grid; }

    // Set by the finance area.
    PrintoutPreview preview;
    std::function<void(const QString& customerCode)> yaslandirmaRaporu;
    std::function<void(const QString& address)> openEDocument;
    std::function<void(const QString& invoiceNo, const QString& customerCode, const QDateTime& date)> openInvoice;

private:
    void showTotals(double debit, double credit);
    void grdCarihareketViewCellDblClick(int row, const QString& column);

    AppContext& m_context;
    widgets::DataGrid* m_grid = nullptr;
    MoneyBox* m_borc = nullptr;
    MoneyBox* m_alacak = nullptr;
    MoneyBox* m_bakiye = nullptr;
    QGroupBox* m_bakiyeGroup = nullptr;
};

}  // namespace kv::finance
