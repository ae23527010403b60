#pragma once
#include <QObject>
#include <functional>

namespace kv {
class AppContext;
class TfrmListeMain;
}  // namespace kv

namespace kv::basket {

// The pickers of customers with an open basket (Ctrl+M, Ctrl+N, Ctrl+B): the picked
// customer is loaded into the session, which reloads the basket when its page is showing.
class OpenBasketPickers : public QObject {
    Q_OBJECT
public:
    using LoadCustomer = std::function<void(const QString& customerCode, int terminalNo)>;

    OpenBasketPickers(AppContext& context, TfrmListeMain& shell, LoadCustomer loadCustomer);

    // ackSepetSecim: a representative's customers' open baskets.
    void ackSepetSecimExecute();
    // ackTumSepetSecim: every open basket, for office users.
    void ackTumSepetSecimExecute();
    // ackMusteriSepetSecim: customers' open baskets within the representative's restriction.
    void ackMusteriSepetSecimExecute();

private:
    bool isRepresentative() const;
    void load(const QString& customerCode);

    AppContext& m_context;
    LoadCustomer m_loadCustomer;
};

}  // namespace kv::basket
