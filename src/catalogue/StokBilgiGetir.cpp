/*
 * Refills the shared current product in context.stokBilgi with one query on the sales view.
 * StokKodu has to be set before the call, as it selects the product together with the session's
 * customer code.
 */
#include "catalogue/StokBilgiGetir.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"

namespace kv::catalogue {

bool BilgiGetir(AppContext& context)
{
    TStokBilgi& stok = *context.stokBilgi;
    // The query below still reads StokKodu, so clearProduct must leave that field alone.
    stok.clearProduct();
    db::Query query(context.data->dbSirket());
    query.add(QStringLiteral("SELECT LISTE_FIAT,STOK_DURUM,STOK_DURUM1,STOK_DURUM2,TSTOKDURUM,STOK_ADI,BR1_PAYDA,"
                             "OLCU_BR1,BR2_PAYDA,IMG,dbo.af_IskontoKisiti(STOK_KODU) as KISIT,"));
    // The seven discounts apply one after another, not as a sum: a price of 100 with rates 10 and
    // 5 gives 100 * 0.9 * 0.95 = 85.5. With a KDV_ORANI of 20 the next column gives 102.6. A null
    // rate makes the result null.
    query.add(QStringLiteral("((1 - ORAN1 / 100) * (1 - ORAN2 / 100) * (1 - ORAN3 / 100) * (1 - ORAN4 / 100) * "
                             "(1 - ORAN5 / 100) * (1 - ORAN6 / 100)* (1 - ORAN7 / 100)) * LISTE_FIAT AS NETMALIYET,"));
    query.add(QStringLiteral("((1 - ORAN1 / 100) * (1 - ORAN2 / 100) * (1 - ORAN3 / 100) * (1 - ORAN4 / 100) * "
                             "(1 - ORAN5 / 100) * (1 - ORAN6 / 100)* (1 - ORAN7 / 100)) * LISTE_FIAT * "
                             "(1  +KDV_ORANI/100) AS KDVNETMALIYET"));
    query.add(QStringLiteral("FROM VW_SATIS WHERE STOK_KODU=:STOK_KODU AND CARI_KOD=:CARIKOD"));
    query.setText(QStringLiteral("STOK_KODU"), stok.StokKodu);
    query.setText(QStringLiteral("CARIKOD"), context.user->CariKodu);
    const db::ResultSet& row = query.open();
    // No row leaves the product values cleared, so callers should check the result before using
    // them.
    if (row.isEmpty())
        return false;
    stok.ListeFiat = row.toDouble(QStringLiteral("LISTE_FIAT"));
    stok.NetFiat = row.toDouble(QStringLiteral("NETMALIYET"));
    stok.KdvliNetFiyat = row.toDouble(QStringLiteral("KDVNETMALIYET"));
    stok.StokDurum = row.text(QStringLiteral("STOK_DURUM"));
    stok.StokDurum1 = row.text(QStringLiteral("STOK_DURUM1"));
    stok.StokDurum2 = row.text(QStringLiteral("STOK_DURUM2"));
    stok.FabrikaDurum = row.toInt(QStringLiteral("TSTOKDURUM"));
    stok.StokAdi = row.text(QStringLiteral("STOK_ADI"));
    stok.MinSiparis = row.toInt(QStringLiteral("BR1_PAYDA"));
    stok.IskontoKisit = row.toInt(QStringLiteral("KISIT"));
    stok.Birim = row.text(QStringLiteral("OLCU_BR1"));
    stok.KoliAdedi = row.toInt(QStringLiteral("BR2_PAYDA"));
    stok.Image = row.toInt(QStringLiteral("IMG"));
    return true;
}

}  // namespace kv::catalogue
