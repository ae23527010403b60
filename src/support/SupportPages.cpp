/*
 * Builds three pages: a link list beside a browser, a browser with a refresh button, and a price
 * grid. The two lists stay empty until load() runs a query on the company connection and hands the
 * result to the grid. Addresses from a list row or from the settings go through one helper, which
 * trims them and turns them into a URL before the web view sees them.
 */
#include "support/SupportPages.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "platform/WebView.h"
#include "widgets/DataGrid.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace kv::support {

namespace {
platform::WebView* webView(const QString& name, QWidget* parent)
{
    auto* view = new platform::WebView(parent);
    view->setObjectName(name);
    return view;
}
}  // namespace

bool openServerAddress(platform::WebView& view, const QString& address)
{
    const QString trimmed = address.trimmed();
    return !trimmed.isEmpty() && view.open(QUrl::fromUserInput(trimmed));
}

CatalogueLinksPage::CatalogueLinksPage(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("pnlKatalog"));
    m_list = new widgets::DataGrid(QStringLiteral("view_kataloglar"), this);
    m_list->setOptions({.readOnly = true, .fillWidth = true});
    // The address column is hidden but still needed: the double-click handler reads the address
    // from the grid by that field name.
    m_list->setColumns({
        {.name = "view_kataloglarkatalogisim", .field = "katalogisim", .caption = "Katalog Adresleri", .width = 260},
        {.name = "view_kataloglarkatalogadres", .field = "katalogadres", .caption = "Adres", .width = 200, .visible = false},
    });
    m_browser = webView(QStringLiteral("WebBrowserKatalog"), this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_list);
    splitter->addWidget(m_browser);
    // Only the browser has a stretch factor, so it takes the extra width when the window grows and
    // the list keeps its size.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 900});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    // A negative row means that no data row was hit, so nothing is opened. The address is then
    // read from the grid's current row, not by the row number passed in.
    connect(m_list, &widgets::DataGrid::cellDoubleClicked, this, [this](int row, const QString&) {
        if (row >= 0)
            openServerAddress(*m_browser, m_list->currentValue(QStringLiteral("katalogadres")).toString());
    });
}

// Runs the procedure again on each call, so a repeated click on the button brings the list up to
// date.
void CatalogueLinksPage::load()
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_KatalogListesi"));
    m_list->setResultSet(query.open());
}

PartsCataloguePage::PartsCataloguePage(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("pnlTeccat"));
    m_browser = webView(QStringLiteral("WebBrowserTeccat"), this);
    auto* refresh = new QPushButton(QStringLiteral("Sayfayı Yenile"), this);
    refresh->setObjectName(QStringLiteral("btnTeccatRefresh"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refresh);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);
    // Goes straight to the view's reload, past the once-only check in pageShown().
    connect(refresh, &QPushButton::clicked, m_browser, &platform::WebView::reload);
}

// Once per run, even when the address is empty; later showings keep the page.
void PartsCataloguePage::pageShown()
{
    if (m_loaded)
        return;
    // Set before the address is opened, so a failed opening is not tried again when the tab is
    // shown later; the refresh button remains for that.
    m_loaded = true;
    openServerAddress(*m_browser, m_context.ayar->katalogAdresi);
}

OemPriceListPage::OemPriceListPage(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("pnlOemFiyatlar"));
    m_list = new widgets::DataGrid(QStringLiteral("grdOemFiyat"), this);
    m_list->setOptions({.readOnly = true, .sortable = true});
    using widgets::ColumnKind;
    // Each field must match a column of the SELECT in load(); renaming one means changing both.
    m_list->setColumns({
        {.name = "grdOemFiyatoem", .field = "oem", .caption = "Araç", .width = 110},
        {.name = "grdOemFiyatoem_kodu", .field = "oem_kodu", .caption = "Oem Kodu", .width = 140},
        {.name = "grdOemFiyatoem_adi", .field = "oem_adi", .caption = "Ürün Adı", .width = 320},
        {.name = "grdOemFiyatoem_fiat", .field = "oem_fiat", .caption = "Fiyatı", .width = 100, .kind = ColumnKind::Number,
         .format = ",0.00"},
        {.name = "grdOemFiyatOEM_BIRIM", .field = "OEM_BIRIM", .caption = "Birim", .width = 60},
        {.name = "grdOemFiyatOEM_TARIH", .field = "OEM_TARIH", .caption = "Güncelleme Tarihi", .width = 130,
         .kind = ColumnKind::DateTime, .format = "dd.mm.yyyy"},
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
}

// Reads the whole table without a filter, sorted by vehicle and then by code. The user can sort it
// differently in the grid afterwards.
void OemPriceListPage::load()
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("SELECT oem, oem_kodu, oem_adi, oem_fiat, OEM_BIRIM, OEM_TARIH FROM TB_OEMFIYAT"));
    query.add(QStringLiteral("ORDER BY oem, oem_kodu"));
    m_list->setResultSet(query.open());
}

}  // namespace kv::support
