#pragma once
#include <QString>

namespace kv {

namespace db { class Connection; }
struct TProgramUser;
class TfrmListeMain;

// The rights row of a customer on one terminal: which pages and buttons it has.
struct CustomerRights {
    bool found = false;
    bool siparisGecme = true;
    bool hareketGorme = true;
    bool yaslandirmaGorme = true;
    bool posKullanim = true;
    bool beklemEvrakGorme = true;
    bool enCokSatanGorme = true;
    bool repxpertGorme = true;

    static CustomerRights load(db::Connection& connection, const QString& customerCode, int terminalNo);
    void applyTo(TProgramUser& user) const;
    // Without a rights row every page keeps its default visibility.
    void applyTo(TfrmListeMain& shell) const;
};

}  // namespace kv
