#pragma once
#include <QWidget>

class QLabel;

namespace kv {
class AppContext;
class TProperties;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::catalogue {

// The page "OEM Numaraları" beside the result list: the OEM numbers of the list's focused
// product, loaded each time the page is shown (not when the row moves while it stays shown).
class ProductDetailOemPage : public QWidget {
    Q_OBJECT
public:
    explicit ProductDetailOemPage(AppContext& context, QWidget* parent = nullptr);

    // The result list whose focused row the page shows.
    void attach(widgets::DataGrid& list);
    // The page caption of the edition.
    static QString caption(const TProperties& properties);

    // Edition Brumo hides the page from customers; applied with the edition's other catalogue
    // variants after login, once the page is a page of its page control.
    void applyEdition();

    void tabOemNumaralariShow();
    widgets::DataGrid& grid() const { return *m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppContext& m_context;
    widgets::DataGrid* m_list = nullptr;
    QLabel* m_stokKodu = nullptr;
    QLabel* m_stokAdi = nullptr;
    widgets::DataGrid* m_grid = nullptr;
};

}  // namespace kv::catalogue
