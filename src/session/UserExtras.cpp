/*
 * Makes named components of the shell visible according to the user in the context. The check on
 * type 2 and the check on Plasiyermi are independent, so one user can pass both and get both sets.
 * Nothing here hides a component again.
 */
#include "session/UserExtras.h"
#include "app/AppContext.h"
#include "app/TfrmListeMain.h"
#include <QAction>

namespace kv::UserExtras {

namespace {

void showAll(TfrmListeMain& shell, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        shell.setComponentVisible(QString::fromLatin1(name), true);
}

}  // namespace

void apply(const AppContext& context, TfrmListeMain& shell)
{
    const TProgramUser& user = *context.user;
    if (user.KullaniciTipi == 2)
        showAll(shell, {"mnItemArama_Excel", "mnItemSepet_Excel", "grdEvrakViewCiroAdi", "btnSatisDestek"});
    // Compared exactly: an empty value or a lower-case "e" ends here too, before the special-price
    // check.
    if (user.Plasiyermi != QStringLiteral("E"))
        return;
    showAll(shell, {"btnPlasiyer", "btnSiparisIslem", "mmSiparisBakiye", "mmSiparisBakiyeCari", "mmBugungiren",
                    "mmEnCokSatan", "mmMarkaSatis", "grdEvrakViewCiroTarih", "grdBugunViewBugunMiktar",
                    "btnMusteriBilgi", "grdv_spt_CepIsk"});
    shell.action(QStringLiteral("actMusteriBilgileri"))->setEnabled(true);
    if (user.IsOzelFiyat)
        shell.setComponentVisible(QStringLiteral("grdv_spt_OzelFiyat"), true);
}

}  // namespace kv::UserExtras
