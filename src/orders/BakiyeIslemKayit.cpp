/*
 * Writes and closes the balance requests in tb_siparisbakiyeislem. A request begins with durum 'A'
 * in qryIslemInsert and ends with 'K' in qryBakiyeIslemUpdate; the insert looks only at 'A' rows,
 * so a closed request no longer blocks a new one for the same line. Customer, writer and terminal
 * come from context.user, which must be set before either call.
 */
#include "orders/BakiyeIslemKayit.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"

namespace kv::orders {

// One statement decides: the row is written only while the line has no open request of the
// operation. The lock hints (SQL Server; the stand-in serialises writes itself) keep two
// terminals from both passing the check at once.
bool qryIslemInsert(AppContext& context, const BakiyeIslemi& islem)
{
    const TProgramUser& user = *context.user;
    db::Query insert(context.data->dbSirket());
    insert.add(QStringLiteral("INSERT INTO tb_siparisbakiyeislem"));
    insert.add(QStringLiteral("(cari_kod,islem_tarih,stok_kodu,siparis_no,kalan_miktar,islem,durum,ACIKLAMA,KAYITID,TERMINALNO)"));
    // A SELECT without FROM yields one row of the parameters, which the WHERE below lets through
    // or drops; a VALUES list could not carry that condition.
    insert.add(QStringLiteral("SELECT :cari_kod,:islem_tarih,:stok_kodu,:siparis_no,:kalan_miktar,:islem,:durum,:ACIKLAMA,:KAYITID,"
                              ":TERMINALNO"));
    insert.add(QStringLiteral("WHERE NOT EXISTS (SELECT 1 FROM tb_siparisbakiyeislem WITH (UPDLOCK, HOLDLOCK)"));
    // The line is matched by customer, order, product and operation, so an open SEVK request does
    // not stop an IPTAL one.
    insert.add(QStringLiteral(" WHERE cari_kod=:cari_kod AND siparis_no=:siparis_no AND stok_kodu=:stok_kodu AND islem=:islem"));
    insert.add(QStringLiteral(" AND durum='A')"));
    insert.setText(QStringLiteral("cari_kod"), user.CariKodu);
    insert.setDateTime(QStringLiteral("islem_tarih"), context.now().date().startOfDay());
    insert.setText(QStringLiteral("stok_kodu"), islem.stokKodu);
    insert.setText(QStringLiteral("siparis_no"), islem.siparisNo);
    insert.setDouble(QStringLiteral("kalan_miktar"), islem.kalanMiktar);
    insert.setText(QStringLiteral("islem"), islem.islem);
    insert.setText(QStringLiteral("durum"), QStringLiteral("A"));
    insert.setText(QStringLiteral("ACIKLAMA"), islem.aciklama);
    // A representative's session ("E") signs with the representative's code, any other with the
    // customer code.
    insert.setText(QStringLiteral("KAYITID"), user.Plasiyermi == QStringLiteral("E") ? user.PlasiyerKodu : user.CariKodu);
    insert.setInt(QStringLiteral("TERMINALNO"), user.TerninalNo);
    // 0 rows means that an open request was found; it is a normal outcome, not an error.
    return insert.execute() > 0;
}

void qryBakiyeIslemUpdate(AppContext& context, int incKeyNo)
{
    db::Query update(context.data->dbSirket());
    update.add(QStringLiteral("UPDATE tb_siparisbakiyeislem"));
    update.add(QStringLiteral("   SET durum ='K'"));
    update.add(QStringLiteral("      ,kapatan_kullanici = :kapatan_kullanici"));
    update.add(QStringLiteral("      ,kapatma_tarihi    = GETDATE()"));
    update.add(QStringLiteral(" WHERE inc_key_no=:inc_key_no"));
    update.setText(QStringLiteral("kapatan_kullanici"), context.user->PlasiyerKodu);
    update.setInt(QStringLiteral("inc_key_no"), incKeyNo);
    update.execute();
}

}  // namespace kv::orders
