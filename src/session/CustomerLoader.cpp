/*
 * Reads one customer's row from VW_CARI, copies it into the shared session user and then shows it
 * in the shell's name bar and status bar. The optional refresh callback runs last, so the page
 * showing finds the new customer already in place.
 */
#include "session/CustomerLoader.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "app/TfrmListeMain.h"
#include "db/Query.h"

namespace kv {

CustomerLoader::CustomerLoader(AppContext& context, TfrmListeMain& shell) : m_context(context), m_shell(shell) {}

void CustomerLoader::MusteriYukle(const QString& customerCode, int terminalNo)
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("select * from VW_CARI"));
    query.add(QStringLiteral(" where cari_kod=:cari_kod"));
    query.setText(QStringLiteral("cari_kod"), customerCode);
    db::ResultSet& row = query.open();

    TProgramUser& user = *m_context.user;
    // Code and terminal are set even when the view has no such customer. The texts below then
    // become empty and KargoLimitAktif false, so these fields keep nothing of the previous
    // customer.
    user.CariKodu = customerCode;
    user.TerninalNo = terminalNo;
    const bool found = !row.isEmpty();
    auto text = [&](const char* column) { return found ? row.text(QString::fromLatin1(column)) : QString(); };
    user.Cariisim = text("cari_isim");
    user.CariAdres = text("adres1");
    user.CariIl = text("il");
    user.CariIlce = text("ilce");
    user.CariTel = text("tel1");
    user.Durumu = text("cari_durumu");
    user.AyniCari = text("AYNICARI");
    user.KargoLimitAktif = found && row.toBool(QStringLiteral("IS_KARGOLIMIT"));

    m_shell.setCustomerName(user.Cariisim);
    m_shell.setStatusText(0, QStringLiteral("Cari Kodu : ") + customerCode);
    m_shell.setStatusText(1, QStringLiteral("Müşteri Ünvanı : ") + user.Cariisim);
    m_shell.setStatusText(2, QStringLiteral("Terminal No: ") + QString::number(user.TerninalNo));
    // The condition code is just displayed; it is not copied into the session user.
    m_shell.setStatusText(3, QStringLiteral("K1 : ") + text("kosul_kodu"));
    m_shell.setStatusText(4, QStringLiteral("Tel: ") + user.CariTel);
    if (refreshAfterLoad)
        refreshAfterLoad();
}

}  // namespace kv
