#pragma once
#include <QWidget>
#include <functional>

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::orders {

// "Sipariş Bakiye İşlemleri" of the sales-support page: the open balance requests of all
// customers. A double click opens the dispatch window for a "SEVK" request and the order-closing
// window for an "IPTAL" one; "İşlemleri Kapat" closes every listed request.
class SiparisBakiyeIslemPage : public QWidget {
    Q_OBJECT
public:
    explicit SiparisBakiyeIslemPage(AppContext& context, QWidget* parent = nullptr);

    // The ERP windows for a customer's requests, shown modally (set by the program).
    std::function<void(const QString& cariKod)> openDispatch;
    std::function<void(const QString& cariKod)> openClosing;

    void yenile();
    void openFocusedRequest();
    void islemleriKapat();
    widgets::DataGrid& grid() const { return *m_grid; }

private:
    AppContext& m_context;
    widgets::DataGrid* m_grid;
};

// "Müşteri Sipariş Bakiyeleri" of the representatives' page: the balances of all customers of
// the session's representative, with footer sums.
class PlsSiparisBakiyePage : public QWidget {
    Q_OBJECT
public:
    explicit PlsSiparisBakiyePage(AppContext& context, QWidget* parent = nullptr);

    void yenile();
    widgets::DataGrid& grid() const { return *m_grid; }

private:
    AppContext& m_context;
    widgets::DataGrid* m_grid;
};

}  // namespace kv::orders
