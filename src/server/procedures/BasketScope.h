#pragma once
#include <QString>
#include <QVariantMap>

namespace kv::server {

class ProcContext;

// Which basket lines a call acts on: with TUMU every line of the customer, otherwise only the
// lines this user wrote on this terminal (same plasiyermi, plasiyer_kodu and terminal_no).
class BasketScope {
public:
    static BasketScope fromArguments(const ProcContext& context);

    // The condition on tb_sepet rows under the alias b, and the values it binds.
    QString condition() const;
    QVariantMap values() const;

    QString customer;
    QString representativeFlag;
    QString representativeCode;
    int terminal = 0;
    bool wholeCustomer = false;
};

}  // namespace kv::server
