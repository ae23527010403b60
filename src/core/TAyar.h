#pragma once
#include <QByteArray>
#include <QString>

namespace kv {

// Server settings not kept in the company profile; empty, false or 0 until loaded.
struct TAyar {
    // Address of the parts-catalogue web page.
    QString katalogAdresi;
    // Document series of the ERP bookings.
    QString SeriNo;
    // Program version the server requires.
    QString Versiyon;
    // The ERP booking takes the document series automatically.
    bool SeriOtomatik = false;
    // The accounting-approval step exists.
    bool MuhasebeOnay = false;
    // Switch of the accounting approval.
    bool Yaslandirma = false;
    // Ask about open orders when a product is added to the basket.
    bool SiparisUyarisi = false;
    // Scroll delay of the scrolling text.
    int YaziHizi = 0;
    // The OEM-price button opens a web page instead of the local OEM page.
    bool WebOem = false;
    // Seconds each banner and footer picture stays.
    int BannerSure = 0;
    // Picture changes after which the banner lists are reloaded.
    int BannerTekrar = 0;
    // Timer rounds after which the scrolling text is reloaded.
    int YYaziTekrar = 0;
    // The footer exists and may be toggled.
    bool FooterIsActive = false;
    // Open order balances are shown at start.
    bool SiparisBakiyeGorunsun = false;
    // PNG picture of the virtual POS announcement page; empty when the server has none.
    QByteArray PosImage;
};

}  // namespace kv
