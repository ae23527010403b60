#pragma once
#include "finance/Printout.h"
#include "finance/TfrmNetsisSifre.h"
#include "finance/Yaslandirma.h"
#include <QDateTime>
#include <QObject>
#include <memory>

class QDateEdit;

namespace kv {
class AppContext;
class TfrmListeMain;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::finance {

class BolgeYaslandirmaPage;
class CariHareketPage;
class FinanceListPage;
class SanalPosArea;

// The finance area of the main window and the representative's finance pages: the account
// statement with its password guard, the aging report and overdue warning, the invoice
// window, the visits and collections, the due-date calculator, the virtual POS and the other
// finance lists. Pages load when the main window tells that they are shown.
class FinanceArea : public QObject {
    Q_OBJECT
public:
    FinanceArea(AppContext& context, TfrmListeMain& shell);
    ~FinanceArea() override;

    // YaslandirmaRaporu of the main window.
    void YaslandirmaRaporu(const QString& customerCode);
    void VadeKontrol();
    // The first showing's step after the catalogue: the overdue warning and the second
    // payment site. (The payment alerts start with the server settings.)
    bool firstShowingStep();
    // A customer change empties the statement.
    void resetAccountStatement();

    // The invoice window for a document (also for the analyses).
    void openInvoice(const QString& invoiceNo, const QString& customerCode, const QDateTime& date,
                     const QString& customerName);
    void openEDocument(const QString& address);
    void openCargoTracking(const QString& cargoNo);
    void openVisit(const QString& customerCode, const QString& customerName, const QDate& date);
    void openCalculator();
    void showPrintout(const Printout& printout);

    CariHareketPage* statementPage() const { return m_statement; }
    BolgeYaslandirmaPage* regionalPage() const { return m_regional; }
    SanalPosArea* pos() const { return m_pos; }
    StatementGuard& guard() { return m_guard; }

private:
    void addStatement();
    void addOtherViews();
    void addVisits();
    void onPageShown(const QString& page);
    void onPageLeft(const QString& page);
    void onPageButtonClicked(const QString& page);
    void loadVisits();
    void loadList(FinanceListPage* page, const QString& statement, const QVariant& customer);

    AppContext& m_context;
    TfrmListeMain& m_shell;
    StatementGuard m_guard;
    Yaslandirma m_yaslandirma;
    CariHareketPage* m_statement = nullptr;
    BolgeYaslandirmaPage* m_regional = nullptr;
    SanalPosArea* m_pos = nullptr;
    FinanceListPage* m_evrak = nullptr;
    FinanceListPage* m_babs = nullptr;
    FinanceListPage* m_babsAll = nullptr;
    FinanceListPage* m_banka = nullptr;
    FinanceListPage* m_puan = nullptr;
    FinanceListPage* m_visits = nullptr;
    QDateEdit* m_visitStart = nullptr;
    QDateEdit* m_visitEnd = nullptr;
};

}  // namespace kv::finance
