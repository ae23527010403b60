/*
 * Puts the search page into the shell's tabArama page and hangs the detail panel, the OEM list and
 * the column settings on its result grid. The constructor's order matters: the page comes first
 * because the other parts attach to its grid, and the steps and signal handlers come after the
 * parts they use. What needs loaded data or the edition is left to the step callbacks given to the
 * shell, which run when the shell calls them and not during construction.
 */
#include "catalogue/CatalogueArea.h"
#include "app/AppContext.h"
#include "catalogue/CatalogueExtras.h"
#include "app/TfrmListeMain.h"
#include "catalogue/KolonAyar.h"
#include "catalogue/KolonAyarGridValues.h"
#include "catalogue/ProductDetailOemPage.h"
#include "catalogue/ProductDetailPanel.h"
#include "catalogue/ProductDetailToggle.h"
#include "catalogue/ResimWindow.h"
#include "catalogue/SearchPage.h"
#include "widgets/DataGrid.h"
#include <QKeyEvent>
#include <QTabWidget>
#include <QTableView>

namespace kv::catalogue {

CatalogueArea::CatalogueArea(AppContext& context, TfrmListeMain& shell)
    : QObject(&shell), m_context(context), m_shell(shell)
{
    m_searchPage = new SearchPage(context, shell);
    shell.setPageContent(QStringLiteral("tabArama"), m_searchPage);
    addDetail();
    registerSteps();
    connectRowActions();
    m_extras = new CatalogueExtras(context, shell, *m_searchPage);
}

// Defined here because the header only forward-declares KolonAyarGridValues, and the unique_ptr
// needs the complete type to delete it.
CatalogueArea::~CatalogueArea() = default;

void CatalogueArea::addDetail()
{
    m_detail = new ProductDetailPanel(m_context);
    m_searchPage->addBelowResults(m_detail);
    m_detail->attach(m_searchPage->grid());
    m_oem = new ProductDetailOemPage(m_context);
    m_oem->attach(m_searchPage->grid());
    m_searchPage->pgcAna()->insertTab(1, m_oem, ProductDetailOemPage::caption(*m_context.properties));
    // The OEM list acts on the result list's focused row as the result grid does.
    m_oem->grid().shareContextMenu(m_searchPage->grid());
    // Key events go to the view that has the focus, so the filter sits on the view and not on the
    // OEM page around it.
    m_oem->grid().view()->installEventFilter(this);
    connectDetailPanelShortcut(m_shell);
    m_gridValues = std::make_unique<KolonAyarGridValues>(m_context, m_searchPage->grid());
    m_gridValues->attachDetailPanel(*m_detail);
    m_gridValues->attachShell(m_shell);
}

bool CatalogueArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_oem->grid().view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the one on the keypad. Returning true ends the event
        // here, so the table view does not act on the key as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_searchPage->addCurrentRowToBasket();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CatalogueArea::registerSteps()
{
    // Each callback captures this and reports success by returning true, whatever the calls inside
    // it did.
    m_shell.setStep(TfrmListeMain::Step::SearchLists, [this] {
        m_searchPage->loadSearchLists();
        m_detail->setDiscountCaptions();
        return true;
    });
    m_shell.setStep(TfrmListeMain::Step::ColumnSettings, [this] {
        m_gridValues->GetGridValues();
        return true;
    });
    m_shell.setStep(TfrmListeMain::Step::CatalogueVariants, [this] {
        m_searchPage->applyCatalogueVariants();
        applyDetailPanelShortcutEdition(m_context, m_shell);
        m_oem->applyEdition();
        return true;
    });
}

void CatalogueArea::connectRowActions()
{
    // The settings window gets GetGridValues as a callback, so the grids can take over changed
    // settings without being built again.
    connect(m_searchPage, &SearchPage::columnSettingsRequested, this,
            [this] { TfrmKolonAyar::open(m_context, [this] { m_gridValues->GetGridValues(); }, &m_shell); });
    connect(m_searchPage, &SearchPage::pictureRequested, this,
            [this](const QString& code, const QString& name, bool stepThroughList) {
                // Passing the result grid lets the picture window step through its rows; null
                // limits it to the one product.
                TfrmResim::open(m_context, code, name, stepThroughList ? &m_searchPage->grid() : nullptr, &m_shell);
            });
}

}  // namespace kv::catalogue
