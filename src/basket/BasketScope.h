#pragma once
#include <QString>

namespace kv {
struct TProgramUser;
namespace db {
class Query;
class StoredProc;
}  // namespace db
}  // namespace kv

namespace kv::basket {

// Which basket lines a statement acts on: the session's customer, who writes (customer or
// representative, on which terminal) and whether all lines of the customer count ("Tüm Sepet")
// or only this user's on this terminal ("Kullanıcı Sepeti").
struct BasketScope {
    QString cariKodu;
    QString plasiyermi;
    QString plasiyerKodu;
    int terminalNo = 0;
    bool tumu = true;

    static BasketScope ofSession(const TProgramUser& user, bool tumu);

    // The writer of the order: the customer in a customer session, the representative otherwise.
    QString gonderenId() const;

    // @CARIKOD, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, @TUMU in this order.
    void addParams(db::StoredProc& procedure) const;
    // :CARIKOD, :PLASIYERMI, :PLASIYERKODU, :TERMINALNO, :TUMU.
    void bind(db::Query& query) const;
};

}  // namespace kv::basket
