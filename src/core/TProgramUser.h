#pragma once
#include <QString>
#include <QStringList>

namespace kv {

// The session: who works at this terminal and for which customer. The user part is
// filled by the login, the customer part by each customer loading.
struct TProgramUser {
    // The installation's user code; the code typed at login must equal it.
    QString KullaniciKodu;
    // 0 customer; for representatives and staff the type from the login (2 = office staff).
    int KullaniciTipi = 0;
    // "E" representative or staff login, "H" customer login.
    QString Plasiyermi;
    // The representative's own code; empty for customers.
    QString PlasiyerKodu;

    // The customer the session works for.
    QString CariKodu;
    QString Cariisim;
    QString CariAdres;
    QString CariIl;
    QString CariIlce;
    QString CariTel;
    // Lock state: "B" locked for invoices, "C" locked for all operations.
    QString Durumu;
    // Groups the customer accounts of one firm.
    QString AyniCari;
    bool KargoLimitAktif = false;
    // The representative responsible for the customer, or the representative's own code.
    QString CariPlasiyerKodu;

    // Terminal number; always 1 for representatives and staff.
    int TerninalNo = 0;
    // The representative may give the extra "CEP" discount; that discount is limited.
    bool CepIsk = false;
    bool CepIskKisit = false;
    // The terminal may send orders; every login sets it.
    bool SiparisGecebilme = false;
    // The office user receives order-approval and virtual-POS alerts.
    bool SiparisMessage = false;
    bool PosMessage = false;
    // The representative sees the special-price column of the basket.
    bool IsOzelFiyat = false;
    // Spare values of the login procedure.
    bool bYedek = false;
    double FYedek = 0.0;
    QString SYedek;
    // The representative's ERP user name and password.
    QString TicarisetUser;
    QString TicarisetPassword;
    // Conditions restricting the customers a representative may pick.
    QStringList PlasiyerCariKisit;
};

}  // namespace kv
