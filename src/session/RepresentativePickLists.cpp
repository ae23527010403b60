#include "session/RepresentativePickLists.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "app/TfrmListeMain.h"
#include "db/Query.h"
#include <QComboBox>

namespace kv::RepresentativePickLists {

namespace {

// Each item shows the description and carries the value. The list starts with no choice, so
// the pages that need a representative do nothing until one is chosen.
void fillCombo(QComboBox& combo, db::ResultSet& rows)
{
    combo.clear();
    for (rows.first(); !rows.eof(); rows.next())
        combo.addItem(rows.text(QStringLiteral("PLS1")), rows.text(QStringLiteral("PLASIYER_KODU")));
    combo.setCurrentIndex(-1);
}

}  // namespace

void fill(AppContext& context, TfrmListeMain& shell)
{
    db::Query query(context.data->dbSirket());
    query.add(QStringLiteral("SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT WHERE "
                             "ISNULL(PLASIYER_KODU,'') <> '' GROUP BY (PLASIYER_KODU) ORDER BY (PLASIYER_KODU)"));
    db::ResultSet& rows = query.open();
    if (rows.isEmpty())
        return;
    for (const char* name : {"cmbPlsPrim", "cmbPlasiyer"}) {
        for (auto* combo : shell.findChildren<QComboBox*>(QString::fromLatin1(name)))
            fillCombo(*combo, rows);
    }
}

}  // namespace kv::RepresentativePickLists
