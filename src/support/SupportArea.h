#pragma once
#include <QObject>

namespace kv {
class AppContext;
class TfrmListeMain;
namespace platform { class WebView; }
}  // namespace kv

namespace kv::support {

class CatalogueLinksPage;
class OemPriceListPage;
class PartsCataloguePage;

// The support tools of the main window: request window, about window, remote support,
// calculator, shortcut list, the catalogue-link, parts-catalogue and OEM pages.
class SupportArea : public QObject {
    Q_OBJECT
public:
    SupportArea(AppContext& context, TfrmListeMain& shell);

    CatalogueLinksPage* catalogueLinks() const { return m_catalogueLinks; }
    PartsCataloguePage* partsCatalogue() const { return m_partsCatalogue; }
    OemPriceListPage* oemPriceList() const { return m_oemPriceList; }
    platform::WebView* oemBrowser() const { return m_oemBrowser; }

    // btnOemFiyatlar: the OEM web site when the server switches it on, else the local list.
    void btnOemFiyatlarClick();
    void startRemoteSupport();

private:
    void addPages();
    void connectButtons();

    AppContext& m_context;
    TfrmListeMain& m_shell;
    CatalogueLinksPage* m_catalogueLinks = nullptr;
    PartsCataloguePage* m_partsCatalogue = nullptr;
    OemPriceListPage* m_oemPriceList = nullptr;
    platform::WebView* m_oemBrowser = nullptr;
};

}  // namespace kv::support
