/*
 * Reads and writes the balance requests in tb_siparisbakiyeislem on the company connection. A
 * request is inserted with durum "A", found by that mark while it is open, and set to "K" when it
 * is closed.
 */
#include "orders/BakiyeIslemKayit.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"

namespace kv::orders {

bool acikIslemVar(AppContext& context, const BakiyeIslemi& islem)
{
    db::Query open(context.data->dbSirket());
    // Customer, order, stock code and operation must all match, so an open "SEVK" request does not
    // count when "IPTAL" is asked for. Closed requests are left out by durum='A'.
    open.add(QStringLiteral("SELECT inc_key_no FROM tb_siparisbakiyeislem WHERE cari_kod=:cari_kod AND siparis_no=:siparis_no"));
    open.add(QStringLiteral(" AND stok_kodu=:stok_kodu AND islem=:islem AND durum='A'"));
    open.setText(QStringLiteral("cari_kod"), context.user->CariKodu);
    open.setText(QStringLiteral("siparis_no"), islem.siparisNo);
    open.setText(QStringLiteral("stok_kodu"), islem.stokKodu);
    open.setText(QStringLiteral("islem"), islem.islem);
    return open.open().rowCount() > 0;
}

// Inserts without looking for an open request of the same kind; that question is answered
// separately by acikIslemVar.
void qryIslemInsert(AppContext& context, const BakiyeIslemi& islem)
{
    const TProgramUser& user = *context.user;
    db::Query insert(context.data->dbSirket());
    insert.add(QStringLiteral("INSERT INTO tb_siparisbakiyeislem"));
    insert.add(QStringLiteral("(cari_kod,islem_tarih,stok_kodu,siparis_no,kalan_miktar,islem,durum,ACIKLAMA,KAYITID,TERMINALNO)"));
    insert.add(QStringLiteral("VALUES"));
    insert.add(QStringLiteral("(:cari_kod,:islem_tarih,:stok_kodu,:siparis_no,:kalan_miktar,:islem,:durum,:ACIKLAMA,:KAYITID,"
                              ":TERMINALNO)"));
    insert.setText(QStringLiteral("cari_kod"), user.CariKodu);
    // Stores the day only: a request made at 14:35 gets 00:00 of that date.
    insert.setDateTime(QStringLiteral("islem_tarih"), context.now().date().startOfDay());
    insert.setText(QStringLiteral("stok_kodu"), islem.stokKodu);
    insert.setText(QStringLiteral("siparis_no"), islem.siparisNo);
    insert.setDouble(QStringLiteral("kalan_miktar"), islem.kalanMiktar);
    insert.setText(QStringLiteral("islem"), islem.islem);
    insert.setText(QStringLiteral("durum"), QStringLiteral("A"));
    insert.setText(QStringLiteral("ACIKLAMA"), islem.aciklama);
    // The writer can differ from the customer in cari_kod: a representative ("E") is recorded by
    // his own code, while a customer's own request has the same code in both.
    insert.setText(QStringLiteral("KAYITID"), user.Plasiyermi == QStringLiteral("E") ? user.PlasiyerKodu : user.CariKodu);
    insert.setInt(QStringLiteral("TERMINALNO"), user.TerninalNo);
    insert.execute();
}

void qryBakiyeIslemUpdate(AppContext& context, int incKeyNo)
{
    db::Query update(context.data->dbSirket());
    update.add(QStringLiteral("UPDATE tb_siparisbakiyeislem"));
    update.add(QStringLiteral("   SET durum ='K'"));
    update.add(QStringLiteral("      ,kapatan_kullanici = :kapatan_kullanici"));
    update.add(QStringLiteral("      ,kapatma_tarihi    = GETDATE()"));
    // The key alone selects the row. The statement runs on the same connection as a caller's
    // transaction, so several closings can be committed together.
    update.add(QStringLiteral(" WHERE inc_key_no=:inc_key_no"));
    update.setText(QStringLiteral("kapatan_kullanici"), context.user->PlasiyerKodu);
    update.setInt(QStringLiteral("inc_key_no"), incKeyNo);
    update.execute();
}

}  // namespace kv::orders
