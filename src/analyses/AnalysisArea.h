#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QDateTime>
#include <QString>
#include <functional>

class QDateEdit;

namespace kv {
class AppContext;
class TfrmListeMain;
namespace widgets {
class DataGrid;
class MasterDetailGrid;
}  // namespace widgets
}  // namespace kv

namespace kv::analyses {

class AnalysisPage;

// The analysis pages of the representatives ("Plasiyer"), the sales support ("Satış Destek")
// and the customer's products area ("Stok"), put into the shell's page controls. Each page
// runs its one procedure with parameters from the session and its filters.
class AnalysisArea {
public:
    AnalysisArea(AppContext& context, TfrmListeMain& shell);

    // The add-to-basket operation behind the product lists' row actions.
    std::function<void(const QString& stokKodu)> addToBasket;
    // The invoice window behind the bonus list's sales rows and the waiting dispatch notes.
    std::function<void(const QString& invoiceNo, const QString& customerCode, const QDateTime& date,
                       const QString& customerName)>
        openInvoice;
    // The dispatch window for a customer's open order lines (balance operations unchecked).
    std::function<void(const QString& customerCode)> openDispatch;

    // After login: the date ranges' presets and the representatives' own columns.
    void applyLoginPresets();

    AnalysisPage* page(const QString& name) const { return m_pages.value(name); }

private:
    AnalysisPage& addPage(const char* control, const char* tab, const char* caption);
    QString repScope() const;  // the session's CariPlasiyerKodu; empty covers every representative

    void addOrderAnalysis();
    void addIdleStock();
    void addChangedPrices();
    void addBonus(const char* tab, const char* caption, const char* button, const char* grid, const char* menu,
                  bool chosenRepresentative);
    void addBrandAnalysis(const char* control, const char* tab, const char* caption, const char* button,
                          const char* grid, const char* menu, bool chosenRepresentative);
    void addPaymentRatios();
    void addSearches();
    void addDispatchNotes();
    void addShipmentList(bool ready);
    void addCriticalStock();
    void addArrivals();
    void addBestSellers();
    void addCustomerBrands();
    // The product lists' row actions: the picture on the first column, elsewhere and on Enter
    // the product into the basket. withList: the picture window steps through the list.
    void addProductRowActions(widgets::DataGrid& grid, bool withList);
    // A double click opens the invoice window for the row's document (fields in this order:
    // number, customer, date, customer name) when the row passes the check.
    void addInvoiceOpening(widgets::DataGrid& grid, const QStringList& fields,
                           std::function<bool(const widgets::DataGrid&)> applies);
    void addExport(widgets::DataGrid& grid, const char* menuItem, bool hiddenAtStart = false);
    void addLevelExport(widgets::MasterDetailGrid& levels, const char* menuItem, bool hiddenAtStart = false);

    AppContext& m_context;
    TfrmListeMain& m_shell;
    QHash<QString, AnalysisPage*> m_pages;
    QList<QDateEdit*> m_todays;                       // preset to today at login
    QList<QPair<QDateEdit*, QDateEdit*>> m_wholeYears;  // preset to the current year at login
};

}  // namespace kv::analyses
