/*
 * Holds the one list of editable column settings that the settings window, the reading of values
 * and the UPDATE statement all loop over. An entry added here therefore gets a check row, is
 * selected and is saved without further code, but its name must exist as a column in both
 * tb_plasiyer and tb_carisabit. To affect the catalogue grid it also needs a pairing in
 * KolonAyarGridValues.cpp.
 */
#include "catalogue/KolonAyarTable.h"

namespace kv::catalogue {

const std::vector<KolonAyarSetting>& kolonAyarSettings()
{
    // Built on the first call and constant afterwards, so callers may keep the reference and rely
    // on the positions. The order is the order of the rows on screen. The discount entries have an
    // empty caption and a number from 1 to 7, which the settings window uses to look up the
    // caption; entries without a number get 0.
    static const std::vector<KolonAyarSetting> settings = {
        {QStringLiteral("kl_resim"), QStringLiteral("Resim")},
        {QStringLiteral("kl_stok_kodu"), QStringLiteral("Stok Kodu")},
        {QStringLiteral("kl_stok_adi"), QStringLiteral("Ürün Adı")},
        {QStringLiteral("kl_marka"), QStringLiteral("Marka")},
        {QStringLiteral("kl_arac"), QStringLiteral("Araç")},
        {QStringLiteral("kl_ureticikodu"), QStringLiteral("Üretici Kodu")},
        {QStringLiteral("kl_muadil"), QStringLiteral("Muadil")},
        {QStringLiteral("kl_stoknot"), QStringLiteral("Stok Not")},
        {QStringLiteral("kl_tamamlayici"), QStringLiteral("Tamamlayıcı ")},
        {QStringLiteral("kl_birim"), QStringLiteral("Birim")},
        {QStringLiteral("kl_min_siparisadet"), QStringLiteral("Min Sip. Adet")},
        {QStringLiteral("KL_KOLIADEDI"), QStringLiteral("Koli Adet")},
        {QStringLiteral("kl_stok_durumu"), QStringLiteral("Stok Durumu")},
        {QStringLiteral("kl_bakiye"), QStringLiteral("Bakiye")},
        {QStringLiteral("kl_kampanya"), QStringLiteral("Kampanya")},
        {QStringLiteral("kl_liste_fiyati"), QStringLiteral("Liste Fiyatı")},
        {QStringLiteral("kl_kampanya_fiyati"), QStringLiteral("Kampanya Fiyatı")},
        {QStringLiteral("kl_dovizfiat"), QStringLiteral("Döviz Fiyatı")},
        {QStringLiteral("kl_doviztipi"), QStringLiteral("Döviz Tipi")},
        {QStringLiteral("kl_isk1"), QString(), 1},
        {QStringLiteral("kl_isk2"), QString(), 2},
        {QStringLiteral("kl_isk3"), QString(), 3},
        {QStringLiteral("kl_isk4"), QString(), 4},
        {QStringLiteral("kl_isk5"), QString(), 5},
        {QStringLiteral("kl_isk6"), QString(), 6},
        {QStringLiteral("kl_isk7"), QString(), 7},
        {QStringLiteral("kl_net_maliyet"), QStringLiteral("Net Maliyet")},
        {QStringLiteral("kl_kdv_dahil_net_maliyet"), QStringLiteral("KDV Dahil Net Maliyet")},
        {QStringLiteral("kl_sizin_fiyatiniz"), QStringLiteral("Sizin Fiyatınız")},
        {QStringLiteral("kl_rafkodu"), QStringLiteral("Raf Kodu")},
    };
    return settings;
}

}  // namespace kv::catalogue
