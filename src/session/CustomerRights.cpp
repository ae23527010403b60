/*
 * Reads a customer's rights and applies them in two places: the session user gets the right to
 * order, the shell gets the visibility of its tabs and buttons. The found flag travels with the
 * rights, so a customer without a row can be told apart from one who was granted everything.
 */
#include "session/CustomerRights.h"
#include "app/TfrmListeMain.h"
#include "core/TProgramUser.h"
#include "db/Query.h"

namespace kv {

// The row is chosen by code and terminal together, so one customer can have different rights on
// different terminals.
CustomerRights CustomerRights::load(db::Connection& connection, const QString& customerCode, int terminalNo)
{
    db::Query query(connection);
    query.add(QStringLiteral("SELECT SIPARIS_GECME,HAREKET_GORME,YASLANDIRMA_GORME,POS_KULLANIM,"
                             "BEKLEMEVRAK_GORME,ENCOKSATAN_GORME,REPXPERT_GORME"));
    query.add(QStringLiteral(" FROM dbo.TB_CARIYETKI WHERE CARIKOD = :CARIKOD AND TERMINALNO = :TERMINALNO"));
    query.setText(QStringLiteral("CARIKOD"), customerCode);
    query.setInt(QStringLiteral("TERMINALNO"), terminalNo);
    const db::ResultSet& row = query.open();
    CustomerRights rights;
    // The defaults grant every right and leave found false, so a missing row withholds nothing.
    if (row.isEmpty())
        return rights;
    rights.found = true;
    rights.siparisGecme = row.toBool(QStringLiteral("SIPARIS_GECME"));
    rights.hareketGorme = row.toBool(QStringLiteral("HAREKET_GORME"));
    rights.yaslandirmaGorme = row.toBool(QStringLiteral("YASLANDIRMA_GORME"));
    rights.posKullanim = row.toBool(QStringLiteral("POS_KULLANIM"));
    rights.beklemEvrakGorme = row.toBool(QStringLiteral("BEKLEMEVRAK_GORME"));
    rights.enCokSatanGorme = row.toBool(QStringLiteral("ENCOKSATAN_GORME"));
    rights.repxpertGorme = row.toBool(QStringLiteral("REPXPERT_GORME"));
    return rights;
}

// Without a row the right is set to true, not left alone, because the session user may still hold
// false from an earlier login.
void CustomerRights::applyTo(TProgramUser& user) const { user.SiparisGecebilme = found ? siparisGecme : true; }

void CustomerRights::applyTo(TfrmListeMain& shell) const
{
    if (!found)
        return;
    shell.setComponentVisible(QStringLiteral("tabCariHareket"), hareketGorme);
    shell.setComponentVisible(QStringLiteral("btnYaslandirma"), yaslandirmaGorme);
    // One right governs two tabs, this one and tabPosMakbuz.
    shell.setComponentVisible(QStringLiteral("tabPos"), posKullanim);
    shell.setComponentVisible(QStringLiteral("tabPosMakbuz"), posKullanim);
    shell.setComponentVisible(QStringLiteral("tabEvrakListesi"), beklemEvrakGorme);
    shell.setComponentVisible(QStringLiteral("tabEnCokSatan"), enCokSatanGorme);
    shell.setComponentVisible(QStringLiteral("tabMarkaSatis"), repxpertGorme);
}

}  // namespace kv
