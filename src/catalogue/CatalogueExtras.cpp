/*
 * Opens the catalogue's side windows on request of the search page or of the maintenance buttons.
 * Each window is a local object run with exec(), so its inputs and callbacks are set before that
 * call, and a result is read after it, while the window still exists. Choices travel back through
 * callbacks or the window's result: a quantity to addToBasket, a filter or a brand to the search
 * page.
 */
#include "catalogue/CatalogueExtras.h"
#include "app/AppContext.h"
#include "app/TfrmListeMain.h"
#include "catalogue/MuadilSiparisWindow.h"
#include "catalogue/ResimWindow.h"
#include "catalogue/RobotWindow.h"
#include "catalogue/StokHareketWindow.h"
#include "catalogue/StokMuadilWindow.h"
#include "catalogue/TamamlayiciUrunWindow.h"
#include "catalogue/TamamlayiciWindow.h"
#include "catalogue/TedarikciWindow.h"
#include "catalogue/TumStokHareketWindow.h"
#include "widgets/DataGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kv::catalogue {

CatalogueExtras::CatalogueExtras(AppContext& context, TfrmListeMain& shell, SearchPage& search)
    : QObject(&shell), m_context(context), m_shell(shell), m_search(search)
{
    connectSearchPage();
    addMaintenanceButtons();
}

// Queued where a grid's double click starts the window, so the click is over before the
// window's own loop runs; the supplier list runs at once, as the search waits for its choice.
void CatalogueExtras::connectSearchPage()
{
    // A queued call stores copies of the signal's arguments, so their types, StockColumnsShown
    // among them, must be copyable by Qt's meta-object system.
    connect(&m_search, &SearchPage::substituteWindowRequested, this, &CatalogueExtras::openSubstitutes,
            Qt::QueuedConnection);
    connect(&m_search, &SearchPage::complementsRequested, this, &CatalogueExtras::openComplements,
            Qt::QueuedConnection);
    // The signal carries only the code. The name is read from the grid's current row while the
    // signal is being handled, so the two belong together only if the signal is sent for that row.
    connect(&m_search, &SearchPage::customerStockMovementsRequested, this,
            [this](const QString& code) { openCustomerMovements(code, currentName()); });
    connect(&m_search, &SearchPage::stockMovementsRequested, this,
            [this](const QString& code) { openAllMovements(code, currentName()); });
    connect(&m_search, &SearchPage::supplierListRequested, this, &CatalogueExtras::openSupplierList);
}

QString CatalogueExtras::currentName() const
{
    // Without a current row the name is empty, and the movement window still opens with the code
    // alone.
    return m_search.grid().currentRow() >= 0 ? m_search.grid().currentValue(QStringLiteral("stok_adi")).toString()
                                             : QString();
}

// The buttons of the sales-support tab's "İşlemler" page, made when no other feature has
// made the page yet.
void CatalogueExtras::addMaintenanceButtons()
{
    QTabWidget* pages = m_shell.pageControl(QStringLiteral("pgcSatisDestek"));
    // Without the sales-support page control there is no place for the buttons, so none are made.
    if (!pages)
        return;
    auto* page = pages->findChild<QWidget*>(QStringLiteral("tabIslemler"));
    // The page is found by its object name, so whichever feature comes first creates it and later
    // ones add to it. Its layout must be a box layout, as the cast below is unchecked.
    if (!page) {
        page = new QWidget(pages);
        page->setObjectName(QStringLiteral("tabIslemler"));
        (new QVBoxLayout(page))->addStretch(1);
        pages->addTab(page, QStringLiteral("İşlemler"));
    }
    // One column of buttons with the page's others, above the stretch that ends it.
    auto* layout = static_cast<QBoxLayout*>(page->layout());
    // A new page holds only the stretch: count is 1, the last item is a spacer, so position is 0
    // and the buttons go to 0, 1 and 2 with the stretch moving to 3. If the last item is no
    // spacer, they are appended. The count test keeps itemAt from being asked for index -1.
    int position = layout->count() > 0 && layout->itemAt(layout->count() - 1)->spacerItem() ? layout->count() - 1
                                                                                            : layout->count();
    // Each entry gives object name, UTF-8 caption and the method to run. The entries of the list
    // must share one tuple type, so a further method must also return void and take no arguments.
    for (auto [name, caption, open] :
         {std::tuple{"btnMuadil", "Muadil Ürün Tanımlama", &CatalogueExtras::openSubstituteMaintenance},
          std::tuple{"btnTamamlayici", "Tamamlayıcı Ürün Tanımlama", &CatalogueExtras::openComplementMaintenance},
          std::tuple{"btnRobot", "Robot Kelime Kayıtları", &CatalogueExtras::openRobot}}) {
        auto* button = new QPushButton(QString::fromUtf8(caption), page);
        button->setObjectName(QString::fromLatin1(name));
        button->setMinimumSize(260, 40);
        connect(button, &QPushButton::clicked, this, open);
        layout->insertWidget(position++, button);
    }
}

void CatalogueExtras::openSubstitutes(const QString& muadilKod, const StockColumnsShown& shown)
{
    // addToBasket is tested when a product is ordered and not when the window opens, because it is
    // assigned from outside after construction. While it is unset, the order does nothing.
    TfrmMuadilSiparis window(m_context, [this](const QString& code, double quantity) {
        if (addToBasket)
            addToBasket(code, quantity);
    }, &m_shell);
    window.fMuadilID = muadilKod;
    window.shown = shown;
    // The window follows the visibility of the grid's own movement action; a missing action counts
    // as hidden.
    const QAction* movements = m_search.grid().findChild<QAction*>(QStringLiteral("mmStokHareket"));
    window.movementsVisible = movements && movements->isVisible();
    // Capturing the window by reference is sound because exec() returns before the local goes out
    // of scope. The inner windows take it as parent, so they open above it and not behind it.
    window.openMovements = [this, &window](const QString& code, const QString& name) {
        TfrmTumStokHareket all(m_context, &window);
        all.fStokKodu = code;
        all.fStokAdi = name;
        all.exec();
    };
    window.openPicture = [this, &window](const QString& code, const QString& name) {
        TfrmResim::open(m_context, code, name, nullptr, &window);
    };
    window.exec();
}

void CatalogueExtras::openComplements(const QString& stokKodu)
{
    // The window hands its filter to the search page through this callback, so the complements are
    // listed by the page's own search.
    TfrmTamamlayiciUrun window(m_context, stokKodu, [this](const QString& filter) { m_search.complementSearch(filter); },
                               &m_shell);
    window.exec();
}

void CatalogueExtras::openCustomerMovements(const QString& stokKodu, const QString& stokAdi)
{
    TfrmStokHareket window(m_context, &m_shell);
    window.fStokKodu = stokKodu;
    window.fStokAdi = stokAdi;
    window.exec();
}

void CatalogueExtras::openAllMovements(const QString& stokKodu, const QString& stokAdi)
{
    TfrmTumStokHareket window(m_context, &m_shell);
    window.fStokKodu = stokKodu;
    window.fStokAdi = stokAdi;
    window.exec();
}

void CatalogueExtras::openSupplierList()
{
    TfrmTedarikci window(m_context, &m_shell);
    // A cancelled window or an empty brand leaves the supplier criterion as it was.
    if (window.exec() == QDialog::Accepted && !window.chosenBrand().isEmpty())
        m_search.setSupplier(window.chosenBrand());
}

void CatalogueExtras::openSubstituteMaintenance()
{
    TfrmStokMuadil window(m_context, &m_shell);
    window.exec();
}

void CatalogueExtras::openComplementMaintenance()
{
    TfrmTamamlayici window(m_context, &m_shell);
    window.exec();
}

void CatalogueExtras::openRobot()
{
    TfrmRobot window(m_context, &m_shell);
    window.exec();
}

}  // namespace kv::catalogue
