#pragma once
#include "app/AppContext.h"
#include "app/ErrorHandler.h"
#include "app/TDataListeModul.h"
#include "app/TfrmListeMain.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/SearchPage.h"
#include "platform/WindowState.h"
#include "session/CustomerChange.h"
#include "session/CustomerLoader.h"
#include "session/ExchangeRatePanel.h"
#include "session/RepresentativeCard.h"
#include "session/SevkiyatYeriGroup.h"
#include "support/ProgramUpdateHooks.h"
#include "widgets/TFormArkaplan.h"
#include "widgets/TfrmPreloader.h"
#include "widgets/WindowStacking.h"
#include <memory>

namespace kv {

namespace db { class BackendRegistry; }
namespace erpapi { class Library; }
namespace support { class SupportArea; }
namespace finance { class FinanceArea; }
namespace basket {
class OrderSubmission;
class PayFirst;
class SepetPage;
}  // namespace basket
namespace orders {
class BalanceArea;
class SiparisOnayPage;
class SiparisTakipPage;
}  // namespace orders
namespace notifications { class NotificationArea; }
namespace analyses { class AnalysisArea; }

// The long-lived objects of one run, created in their fixed order: the main window (which
// creates the profile and the session objects), the data module, the busy window and the
// dimming background; then the error handler and the first-showing steps are wired.
class ClientWindows {
public:
    // windowStateFile empty: the user's own settings store.
    ClientWindows(const QString& home, const InstallationSettings& installation, Dialogs& dialogs,
                  const db::BackendRegistry& backends, const QString& windowStateFile = QString());
    ~ClientWindows();

    AppContext context;
    widgets::WindowStacking stacking;  // every window above the modal window it opens from
    TfrmListeMain shell;
    TDataListeModul data;
    widgets::TfrmPreloader preloader;
    widgets::TFormArkaplan arkaplan;
    ErrorHandler errors;
    CustomerLoader customers;
    CustomerChange customerChange;
    RepresentativeCard* representativeCard = nullptr;
    ExchangeRatePanel* exchangeRates = nullptr;
    SevkiyatYeriGroup* shippingPlaces = nullptr;
    catalogue::CatalogueArea* catalogueArea = nullptr;
    basket::SepetPage* sepetPage = nullptr;
    orders::SiparisOnayPage* siparisOnayPage = nullptr;
    orders::BalanceArea* balanceArea = nullptr;
    notifications::NotificationArea* notificationArea = nullptr;
    support::ProgramUpdateHooks updates;
    support::SupportArea* supportArea = nullptr;
    finance::FinanceArea* financeArea = nullptr;

private:
    void wireFirstShowing();
    void addPages();
    void addCatalogue();
    void addBasket();
    void addBasketPage();
    void connectSubstitutes();
    void addOrders();
    void addFinance();
    void addBalances(orders::SiparisTakipPage& waiting, orders::SiparisTakipPage& transferred);
    void addAnalyses();
    std::unique_ptr<platform::WindowState> m_windowState;
    std::unique_ptr<basket::PayFirst> m_payFirst;
    std::unique_ptr<basket::OrderSubmission> m_orderSubmission;
    std::unique_ptr<erpapi::Library> m_erpLibrary;
    std::unique_ptr<analyses::AnalysisArea> m_analyses;
};

}  // namespace kv
