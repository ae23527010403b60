#pragma once
#include <QWidget>

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
namespace platform { class WebView; }
}  // namespace kv

namespace kv::support {

// Opens an address given by the server in a web view: http and https only; an address
// without a scheme is taken as http.
bool openServerAddress(platform::WebView& view, const QString& address);

// "Kataloglar": the distributor's catalogue links (ap_KatalogListesi) beside the browser;
// a double click opens a link.
class CatalogueLinksPage : public QWidget {
    Q_OBJECT
public:
    explicit CatalogueLinksPage(AppContext& context, QWidget* parent = nullptr);
    void load();
    widgets::DataGrid* list() const { return m_list; }
    platform::WebView* browser() const { return m_browser; }

private:
    AppContext& m_context;
    widgets::DataGrid* m_list;
    platform::WebView* m_browser;
};

// The parts-catalogue page: its address (teccat_adres) is opened the first time the page is
// shown in a run; "Sayfayı Yenile" opens it again.
class PartsCataloguePage : public QWidget {
    Q_OBJECT
public:
    explicit PartsCataloguePage(AppContext& context, QWidget* parent = nullptr);
    platform::WebView* browser() const { return m_browser; }
    // The page became the current one.
    void pageShown();

private:
    AppContext& m_context;
    platform::WebView* m_browser;
    bool m_loaded = false;
};

// The local OEM price list.
class OemPriceListPage : public QWidget {
    Q_OBJECT
public:
    explicit OemPriceListPage(AppContext& context, QWidget* parent = nullptr);
    void load();
    widgets::DataGrid* list() const { return m_list; }

private:
    AppContext& m_context;
    widgets::DataGrid* m_list;
};

}  // namespace kv::support
