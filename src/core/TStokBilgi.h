#pragma once
#include <QString>

namespace kv {

// The current product: the product load fills its values for StokKodu and the session's
// customer, the basket check fills the values of the customer's existing basket line.
// Values stay between calls until overwritten.
struct TStokBilgi {
    // Set by the caller.
    QString StokKodu;
    // "liste" from a product list, "sepet" from the basket; set by the caller.
    QString GonderimYeri;

    // Filled by the product load.
    QString StokAdi;
    double ListeFiat = 0.0;
    // Net price after the seven chained discounts, and that price with VAT.
    double NetFiat = 0.0;
    double KdvliNetFiyat = 0.0;
    // Stock-status codes at the three locations.
    QString StokDurum;
    QString StokDurum1;
    QString StokDurum2;
    // Supplier (factory) stock marker: 1 = available at the factory.
    int FabrikaDurum = 0;
    int MinSiparis = 0;
    // 1 when pictures exist.
    int Image = 0;
    // Pieces in a box.
    int KoliAdedi = 0;
    QString Birim;
    // Highest pocket discount in percent allowed for this product.
    int IskontoKisit = 0;

    // Empties what the product load fills, so no value of an earlier product is left.
    void clearProduct()
    {
        StokAdi.clear();
        ListeFiat = NetFiat = KdvliNetFiyat = 0.0;
        StokDurum.clear();
        StokDurum1.clear();
        StokDurum2.clear();
        FabrikaDurum = MinSiparis = Image = KoliAdedi = IskontoKisit = 0;
        Birim.clear();
    }

    // Filled by the basket check from the customer's existing basket line.
    bool Yeni = false;
    double SiparisMiktar = 0.0;
    double CepIsk = 0.0;
    int KayitNumarasi = 0;
    QString SatirNot;
    double OzelFiyat = 0.0;
};

}  // namespace kv
