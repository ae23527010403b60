#pragma once
#include <QWidget>

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::support {

class WebPageHost;

// "Kataloglar": the distributor's catalogue links (ap_KatalogListesi) beside the browser;
// a double click opens a link.
class CatalogueLinksPage : public QWidget {
    Q_OBJECT
public:
    explicit CatalogueLinksPage(AppContext& context, QWidget* parent = nullptr);
    void load();
    widgets::DataGrid* list() const { return m_list; }
    WebPageHost* browser() const { return m_browser; }

private:
    AppContext& m_context;
    widgets::DataGrid* m_list;
    WebPageHost* m_browser;
};

// The parts-catalogue page: its address (teccat_adres) is opened the first time the page is
// shown in a run; "Sayfayı Yenile" opens it again.
class PartsCataloguePage : public QWidget {
    Q_OBJECT
public:
    explicit PartsCataloguePage(AppContext& context, QWidget* parent = nullptr);
    WebPageHost* browser() const { return m_browser; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppContext& m_context;
    WebPageHost* m_browser;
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
