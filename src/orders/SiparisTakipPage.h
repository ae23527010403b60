#pragma once
#include <QString>
#include <QWidget>

namespace kv {
class AppContext;
namespace widgets { class MasterDetailGrid; }
}  // namespace kv

namespace kv::orders {

// One of the customer's order lists on the order page: "Onaylanmamış Siparişler" (orders not
// yet in the ERP, ONAY "H") or "Onaylanmış Siparişler" (transferred, ONAY "E"), each order
// with its lines beneath. Loaded each time the tab is shown while a session is open.
class SiparisTakipPage : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Waiting, Transferred };

    SiparisTakipPage(AppContext& context, Kind kind, QWidget* parent = nullptr);

    void loadOrders();
    // Empties both levels (another customer was chosen).
    void clear();
    widgets::MasterDetailGrid& levels() const { return *m_levels; }
    QString onay() const { return m_kind == Kind::Transferred ? QStringLiteral("E") : QStringLiteral("H"); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppContext& m_context;
    Kind m_kind;
    widgets::MasterDetailGrid* m_levels;
};

}  // namespace kv::orders
