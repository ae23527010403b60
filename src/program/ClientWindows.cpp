/*
 * Builds the client's long-lived windows and joins them through callbacks, so that the pages need
 * not know each other. The constructor first fills the shared context with pointers to its
 * services, then registers the steps of the first showing and last creates the pages. Most links
 * are lambdas that capture this and look up a page when they run, which lets a step name a page
 * created later. Loading a customer is the central event: it runs the chain in
 * customers.refreshAfterLoad, to which the catalogue, the basket and the balances each add a link.
 */
#include "program/ClientWindows.h"
#include "analyses/AnalysisArea.h"
#include "basket/OpenBasketPickers.h"
#include "basket/OrderSubmission.h"
#include "basket/SepetPage.h"
#include "basket/StokSepeteEkle.h"
#include "catalogue/KolonAyarGridValues.h"
#include "finance/FinanceArea.h"
#include "finance/SanalPosArea.h"
#include "widgets/AlertSound.h"
#include "app/OnlineMusteriPage.h"
#include "catalogue/CatalogueExtras.h"
#include "orders/BalanceArea.h"
#include "orders/SiparisOnayPage.h"
#include "basket/MusteriSiparisWindows.h"
#include "basket/TakipListesi.h"
#include "widgets/DataGrid.h"
#include "widgets/DateBoxFormat.h"
#include "orders/SiparisTakipPage.h"
#include "notifications/NotificationArea.h"
#include "session/LockWarnings.h"
#include "session/RepresentativePickLists.h"
#include "session/ServerSettings.h"
#include "session/LoginService.h"
#include "session/TfrmGirisEkrani.h"
#include "session/TfrmUserPasswordChange.h"
#include "session/TfrmMusteriBilgi.h"
#include "support/SupportArea.h"
#include "db/ConnectionOptions.h"
#include "server/erp/StandInErpLibrary.h"
#include "erp/ErpPrintout.h"
#include "erp/IslemlerTab.h"
#include "erp/TfrmSiparisKapatma.h"
#include "orders/BakiyeIslemPages.h"
#include <QCheckBox>
#include <QLineEdit>
#include "erp/TransferPanelHost.h"
#include "orders/TFrmSiparisDetay.h"
#include <QTabWidget>
#include <QAction>
#include <QLayout>
#include <QPushButton>
#include <QToolButton>

namespace kv {

ClientWindows::ClientWindows(const QString& home, const InstallationSettings& installation, Dialogs& dialogs,
                             const db::BackendRegistry& backends, const QString& windowStateFile)
    : context(home, installation, dialogs),
      shell(context),
      data(context, backends),
      errors(context),
      customers(context, shell),
      customerChange(context, customers),
      updates(context, shell)
{
    widgets::DateBoxFormat::install();
    const QString storage = context.properties->FCompanyBr;
    // An empty file name selects the one-argument constructor; otherwise the window state is given
    // the named file. The context only borrows the object, which m_windowState owns.
    m_windowState = windowStateFile.isEmpty() ? std::make_unique<platform::WindowState>(storage)
                                              : std::make_unique<platform::WindowState>(storage, windowStateFile);
    context.windowState = m_windowState.get();
    context.data = &data;
    context.preloader = &preloader;
    context.arkaplan = &arkaplan;
    // The host is parsed from the connection string at each call, so the library sees the
    // connection in force then, not the one at construction.
    auto erpLibrary = std::make_unique<server::StandInErpLibrary>([this] {
        return db::ConnectionOptions::parse(data.dbSirket().connectionString()).host();
    });
    // The stand-in ERP prints into the preview, where the vendor's library prints on paper.
    erpLibrary->setPrintoutShown([this](const erpapi::Printout& printout) { erp::showErpPrintout(context, printout); });
    // The printout hook is set before the move, since the local pointer is null afterwards.
    m_erpLibrary = std::move(erpLibrary);
    context.erpLibrary = m_erpLibrary.get();
    QObject::connect(&data, &TDataListeModul::sessionLost, &shell, &QWidget::close);
    // Steps are set before the pages are added, because addBasketPage, addFinance and addAnalyses
    // append further functions to them. The steps use pages that addPages creates, so the first
    // showing must not start before the constructor has finished.
    wireFirstShowing();
    addPages();
}

ClientWindows::~ClientWindows()
{
    // This body runs before any member is destroyed. Clearing the borrowed pointers here means
    // that code reading the context during the members' destruction finds null instead of a freed
    // object.
    context.data = nullptr;
    context.preloader = nullptr;
    context.arkaplan = nullptr;
    context.windowState = nullptr;
    context.erpLibrary = nullptr;
}

void ClientWindows::wireFirstShowing()
{
    shell.setStep(TfrmListeMain::Step::Login, [this] {
        TfrmGirisEkrani login(context, &shell);
        // The hooks are set before exec(), as the dialog may need them while it is open. Capturing
        // the local login by reference in runUpdateWizard works because the hook is stored in that
        // same dialog and is gone with it.
        login.loadCustomer = [this](const QString& code, int terminal) { customers.MusteriYukle(code, terminal); };
        login.startRemoteSupport = [this] { supportArea->startRemoteSupport(); };
        login.newerVersionAvailable = [this] { return updates.newerVersionAvailable(); };
        login.runUpdateWizard = [this, &login] { updates.runWizard(&login); };
        login.exec();
        // Rights are applied only after a login that opened a session, and not for users whose
        // Plasiyermi is "E". The step's result is the session state, whatever way the dialog was
        // closed.
        if (context.session.open && context.user->Plasiyermi != QStringLiteral("E"))
            login.login().rights().applyTo(shell);
        return context.session.open;
    });
    shell.updateWizard = [this] { return updates.runWizard(&shell); };
    shell.setStep(TfrmListeMain::Step::CustomerPick, [this] {
        // The pick runs only for users whose Plasiyermi is "E", and its result becomes the step's;
        // for others the step is true at once.
        return context.user->Plasiyermi != QStringLiteral("E") || customerChange.pickAtStart();
    });
    shell.setStep(TfrmListeMain::Step::RepPickLists, [this] {
        RepresentativePickLists::fill(context, shell);
        return true;
    });
    shell.setStep(TfrmListeMain::Step::LockWarnings, [this] {
        LockWarnings::atStart(context);
        return true;
    });
    shell.setStep(TfrmListeMain::Step::PasswordChange, [this] {
        if (context.session.passwordChangeRequired)
            TfrmUserPasswordChange::open(context, true, &shell);
        return true;
    });
    shell.setStep(TfrmListeMain::Step::ServerSettings, [this] {
        ServerSettings settings(context, shell, {*representativeCard, *exchangeRates, *shippingPlaces});
        // The callback is in place before load() and applySwitches(), so that a switch reported by
        // either reaches the notification area. The settings object is local, and the callback
        // ends with it.
        settings.switched = [this](const QString& column, bool on) { notificationArea->settingSwitched(column, on); };
        settings.load();
        settings.applySwitches();
        if (context.user->KullaniciTipi == 2 && context.user->SiparisMessage)
            siparisOnayPage->tmrSiparisOnay().start();
        return true;
    });
}

// The order of the calls matters. The basket and analyses take the search page from catalogueArea,
// so the catalogue comes first; addFinance comes last because it sets hooks on m_orderSubmission,
// m_payFirst and siparisOnayPage, which addBasketPage and addOrders create.
void ClientWindows::addPages()
{
    representativeCard = new RepresentativeCard(context);
    exchangeRates = new ExchangeRatePanel(context);
    shippingPlaces = new SevkiyatYeriGroup(context);
    shell.setPageContent(QStringLiteral("tabSepet"), shippingPlaces);
    shell.pageControl(QStringLiteral("pgcSatisDestek"))->addTab(new erp::IslemlerTab(context), QStringLiteral("İşlemler"));
    auto* customerInfo = new QPushButton(QStringLiteral("Müşteri Bilgileri"));
    customerInfo->setObjectName(QStringLiteral("btnMusteriBilgi"));
    customerInfo->hide();
    shell.addBesideNameBar(exchangeRates);
    shell.addBesideNameBar(representativeCard);
    shell.addBesideNameBar(customerInfo);
    // One lambda serves both the button and the menu action, so the two entries cannot drift
    // apart. The button starts hidden, while the action is connected regardless.
    auto openCustomerInfo = [this] { TfrmMusteriBilgi::open(*context.user, &shell); };
    QObject::connect(customerInfo, &QPushButton::clicked, &shell, openCustomerInfo);
    QObject::connect(shell.action(QStringLiteral("actMusteriBilgileri")), &QAction::triggered, &shell, openCustomerInfo);
    QObject::connect(shell.action(QStringLiteral("ackCariSecim")), &QAction::triggered, &shell,
                     [this] { customerChange.ackCariSecimExecute(); });
    shell.setPageContent(QStringLiteral("tabOnline"), new OnlineMusteriPage(context));
    addCatalogue();
    addBasket();
    addBasketPage();
    addOrders();
    addAnalyses();
    notificationArea = new notifications::NotificationArea(context, shell, catalogueArea->searchPage());
    supportArea = new support::SupportArea(context, shell);
    addFinance();
    shell.showPage(QStringLiteral("tabArama"));
    QObject::connect(shell.toolButton(QStringLiteral("btnPasswordChange")), &QToolButton::clicked, &shell,
                     [this] { TfrmUserPasswordChange::open(context, false, &shell); });
}

// The catalogue and the customer-change hooks that refresh or clear its search.
void ClientWindows::addCatalogue()
{
    catalogueArea = new catalogue::CatalogueArea(context, shell);
    catalogue::SearchPage& search = catalogueArea->searchPage();
    customerChange.clearSearch = [&search] { search.actTemizleExecute(); };
    // The first link of the refresh chain. While the basket page is in front the search is left
    // alone, since addBasketPage reloads the basket in that case.
    customers.refreshAfterLoad = [this, &search] {
        if (context.session.open && shell.currentPage() != QStringLiteral("tabSepet"))
            search.refreshForCustomer();
    };
}

// The add-to-basket dialog behind the catalogue's row actions. Queued, so the grid's double
// click or key press is finished before the dialog's modal loop starts.
void ClientWindows::addBasket()
{
    catalogue::SearchPage& search = catalogueArea->searchPage();
    QObject::connect(
        &search, &catalogue::SearchPage::addToBasketRequested, &shell,
        [this, &search](const QString& stokKodu, const QString& origin) {
            basket::StokSepeteEkle(context, search.grid(), stokKodu, origin, &shell);
        },
        Qt::QueuedConnection);
}

// The basket page with the order submission, the open-basket pickers and the hooks that
// reload it after a customer change and answer the closing question.
void ClientWindows::addBasketPage()
{
    // addPages has put the shipping group on this page already. It is taken out of the layout
    // before SepetPage receives it; removeWidget does not delete it, so the reference stays valid.
    shell.page(QStringLiteral("tabSepet"))->layout()->removeWidget(shippingPlaces);
    sepetPage = new basket::SepetPage(context, *shippingPlaces);
    shell.setPageContent(QStringLiteral("tabSepet"), sepetPage);
    catalogue::SearchPage& search = catalogueArea->searchPage();
    // The same dialog as from the catalogue, with "sepet" as its origin. It is called directly
    // here, so it runs before the basket page's call returns.
    sepetPage->openAddToBasket = [this, &search](const QString& stokKodu) {
        basket::StokSepeteEkle(context, search.grid(), stokKodu, QStringLiteral("sepet"), &shell);
    };
    connectSubstitutes();
    m_payFirst = std::make_unique<basket::PayFirst>(context, shell);
    // The submission holds references to the basket page and to PayFirst, so both must exist
    // first. Its vadeKontrol and logError hooks are left to addFinance, as the finance area does
    // not exist yet.
    m_orderSubmission = std::make_unique<basket::OrderSubmission>(context, *sepetPage, *m_payFirst);
    m_orderSubmission->reloadCustomer = [this] { customers.MusteriYukle(context.user->CariKodu, context.user->TerninalNo); };
    sepetPage->sendOrder = [this] { m_orderSubmission->actHemenSiparisExecute(); };
    new basket::OpenBasketPickers(context, shell, [this](const QString& code, int terminal) {
        customers.MusteriYukle(code, terminal);
    });
    shell.basketHasLines = [this] { return sepetPage->SepetDoluMu(); };
    catalogueArea->gridValues().addReceiver(
        [this](const catalogue::KolonAyarValues& values) { sepetPage->applyColumnSettings(values); });
    // Each showing of the page reloads the basket (a restore of the window is no showing).
    QObject::connect(&shell, &TfrmListeMain::pageShown, sepetPage, [this](const QString& name) {
        if (name == QStringLiteral("tabSepet") && context.session.open)
            sepetPage->actSepetOpenExecute();
    });
    shell.appendStep(TfrmListeMain::Step::ColumnSettings, [this] {
        sepetPage->applyStartupVariants();
        return true;
    });
    // The present hook is copied into the new one before the assignment replaces it, so both run.
    // With tabArama in front the first refreshes the search and this one does nothing; with
    // tabSepet in front it is the other way round. Assigning without the copy would silently cut
    // off the catalogue.
    customers.refreshAfterLoad = [this, searchRefresh = customers.refreshAfterLoad] {
        if (searchRefresh)
            searchRefresh();
        if (context.session.open && shell.currentPage() == QStringLiteral("tabSepet"))
            sepetPage->actSepetOpenExecute();
    };
}

// The substitute window writes its lines with the basket's own insert and is opened from the
// basket as from the result grid.
void ClientWindows::connectSubstitutes()
{
    catalogue::CatalogueExtras& extras = catalogueArea->extras();
    // Lines are inserted directly with the given quantity, without the add-to-basket dialog.
    extras.addToBasket = [this](const QString& stokKodu, double miktar) {
        basket::qrySepetInsert(context, stokKodu, miktar, 0, QString(), 0);
    };
    sepetPage->openSubstitutes = [this, &extras](const QString& muadilKod, const catalogue::StockColumnsShown& shown) {
        extras.openSubstitutes(muadilKod, shown);
        // The inserts bypass the basket page, so it is reopened once openSubstitutes returns, to
        // show lines added by then.
        sepetPage->actSepetOpenExecute();
    };
}

// The customer's two order lists and the office's approval list.
void ClientWindows::addOrders()
{
    using orders::SiparisTakipPage;
    auto* waiting = new SiparisTakipPage(context, SiparisTakipPage::Kind::Waiting);
    auto* transferred = new SiparisTakipPage(context, SiparisTakipPage::Kind::Transferred);
    shell.setPageContent(QStringLiteral("tab_bekleyensiparistakibi"), waiting);
    shell.setPageContent(QStringLiteral("tab_onaylanmissiparistakibi"), transferred);
    siparisOnayPage = new orders::SiparisOnayPage(context, shell);
    siparisOnayPage->prepareDetail = [this](orders::TFrmSiparisDetay& detail) { erp::hostTransferPanel(context, detail); };
    shell.setPageContent(QStringLiteral("tabSiparisOnay"), siparisOnayPage);
    // The two list pages are passed on because BalanceArea works with the same objects that the
    // shell shows, not with copies of its own.
    addBalances(*waiting, *transferred);
}

// Order balances, balance requests and the watch list; the catalogue's menu items that open
// them, and the order page's lists refreshed after a customer change.
void ClientWindows::addBalances(orders::SiparisTakipPage& waiting, orders::SiparisTakipPage& transferred)
{
    balanceArea = new orders::BalanceArea(context, shell, waiting, transferred);
    // A shipping request opens the dispatch window, a cancellation the order-closing window,
    // each for the request's customer with the requested lines listed.
    balanceArea->requests().openDispatch = [this](const QString& cariKod) {
        erp::IslemlerTab::openDispatch(context, &shell, cariKod, true);
    };
    balanceArea->requests().openClosing = [this](const QString& cariKod) {
        erp::TfrmSiparisKapatma window(context, &shell);
        // The option and the customer code are entered before btnStokGetirClick() is called, so
        // the fetch works with them; exec() comes last and the window opens already filled.
        window.chkSiparisBakiyeIslem->setChecked(true);
        window.edtCariKodu->setText(cariKod);
        window.btnStokGetirClick();
        window.exec();
    };
    catalogue::SearchPage& search = catalogueArea->searchPage();
    auto queued = Qt::QueuedConnection;  // the grid's menu is closed before a modal window starts
    QObject::connect(&search, &catalogue::SearchPage::watchListRequested, &shell, [this, &search](const QString& stokKodu) {
        // The stock code travels with the queued signal, while the name is read from the grid's
        // current row when the call is delivered.
        basket::TfrmTakipListesiEkle::open(context, stokKodu, search.grid().currentValue(QStringLiteral("STOK_ADI")).toString(),
                                           &shell);
    }, queued);
    QObject::connect(&search, &catalogue::SearchPage::productOrderBalancesRequested, &shell, [this](const QString& stokKodu) {
        basket::TfrmMusteriSiparis window(context, stokKodu, &shell);
        window.load();
        window.exec();
    }, queued);
    QObject::connect(&search, &catalogue::SearchPage::customerOrderBalancesRequested, &shell, [this] {
        basket::TfrmMusteriSiparisCari window(context, &shell);
        window.load();
        window.exec();
    }, queued);
    // The last link, again wrapping a copy of the earlier hook. Unlike the other two it tests
    // neither the session nor the page in front, so the balances hear of each customer load.
    customers.refreshAfterLoad = [this, earlier = customers.refreshAfterLoad] {
        if (earlier)
            earlier();
        balanceArea->customerChanged();
    };
}

// The finance area: its first-showing step, the customer-change and order-submission hooks
// and the POS opener of the payment before an order.
void ClientWindows::addFinance()
{
    financeArea = new finance::FinanceArea(context, shell);
    // The step returns what firstShowingStep() returns, so the finance area decides its outcome,
    // where many other steps simply return true.
    shell.setStep(TfrmListeMain::Step::OverdueWarning, [this] { return financeArea->firstShowingStep(); });
    // TimerPos starts when the server settings are applied, before any start-up dialog.
    shell.appendStep(TfrmListeMain::Step::ServerSettings, [this] {
        financeArea->pos()->enableAlerts();
        return true;
    });
    customerChange.resetAccountStatement = [this] { financeArea->resetAccountStatement(); };
    // Changing the customer and submitting an order share one overdue check, so a change to
    // VadeKontrol affects both.
    customerChange.overdueCheck = [this] { financeArea->VadeKontrol(); };
    m_orderSubmission->vadeKontrol = [this] { financeArea->VadeKontrol(); };
    // A submission error passed here is written to the log under the name frmListeMain; it does
    // not go through errors.handle(), which serves the program-wide handler.
    m_orderSubmission->logError = [this](const std::exception& error) {
        errors.appendLogLine(QStringLiteral("frmListeMain"), ErrorHandler::errorClassName(error), ErrorHandler::errorMessage(error));
    };
    m_payFirst->openPosAddress = [this](const QUrl& address) { financeArea->pos()->openPosAddress(address); };
    siparisOnayPage->openAgingReport = [this](const QString& code) { financeArea->YaslandirmaRaporu(code); };
    financeArea->pos()->playAlertSound = [this] {
        // The shell may have no alert sound, so the pointer is tested at each alert.
        if (widgets::AlertSound* sound = shell.alertSound())
            sound->play();
    };
}

// The analysis pages; their product lists add to the basket as the catalogue's rows do.
void ClientWindows::addAnalyses()
{
    m_analyses = std::make_unique<analyses::AnalysisArea>(context, shell);
    catalogue::SearchPage& search = catalogueArea->searchPage();
    m_analyses->addToBasket = [this, &search](const QString& stokKodu) {
        // Queued, so the grid's double click or key press is finished before the dialog opens.
        QMetaObject::invokeMethod(&shell, [this, &search, stokKodu] {
            basket::StokSepeteEkle(context, search.grid(), stokKodu, QStringLiteral("liste"), &shell);
        }, Qt::QueuedConnection);
    };
    m_analyses->openInvoice = [this](const QString& invoiceNo, const QString& customerCode, const QDateTime& date,
                                     const QString& customerName) {
        // financeArea is assigned only in addFinance, which runs after this method; reading it
        // through this at the time of the call makes that order harmless.
        financeArea->openInvoice(invoiceNo, customerCode, date, customerName);
    };
    m_analyses->openDispatch = [this](const QString& customerCode) {
        // The final false is the difference from the balance requests, which pass true to have the
        // requested lines listed.
        erp::IslemlerTab::openDispatch(context, &shell, customerCode, false);
    };
    shell.appendStep(TfrmListeMain::Step::RepPickLists, [this] {
        m_analyses->applyLoginPresets();
        return true;
    });
}

}  // namespace kv
