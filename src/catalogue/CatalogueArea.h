#pragma once
#include <QObject>
#include <memory>

namespace kv {

class AppContext;
class TfrmListeMain;

namespace catalogue {

class CatalogueExtras;
class KolonAyarGridValues;
class ProductDetailOemPage;
class ProductDetailPanel;
class SearchPage;

// The catalogue in the main window: the search page with its detail panel and OEM page,
// the column settings and the picture window, and their first-showing steps.
class CatalogueArea : public QObject {
    Q_OBJECT
public:
    CatalogueArea(AppContext& context, TfrmListeMain& shell);
    ~CatalogueArea() override;

    SearchPage& searchPage() { return *m_searchPage; }
    CatalogueExtras& extras() { return *m_extras; }
    // GetGridValues, which other grids governed by the column settings receive too.
    KolonAyarGridValues& gridValues() { return *m_gridValues; }

protected:
    // Enter in the OEM list adds the result list's focused product to the basket.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addDetail();
    void registerSteps();
    void connectRowActions();

    AppContext& m_context;
    TfrmListeMain& m_shell;
    SearchPage* m_searchPage = nullptr;
    ProductDetailPanel* m_detail = nullptr;
    ProductDetailOemPage* m_oem = nullptr;
    CatalogueExtras* m_extras = nullptr;
    std::unique_ptr<KolonAyarGridValues> m_gridValues;
};

}  // namespace catalogue
}  // namespace kv
