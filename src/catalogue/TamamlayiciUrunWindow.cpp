/*
 * Shows the complement groups of one product and passes the members of the chosen group on as
 * filter text. The groups are loaded on the first showEvent for the product code given to the
 * constructor. A double click or Enter leads to chooseCurrentGroup, which reads the member codes,
 * has complementFilter format them, calls the callback and closes the dialog.
 */
#include "catalogue/TamamlayiciUrunWindow.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "core/EngChange.h"
#include "widgets/DataGrid.h"

#include <QVBoxLayout>

namespace kv::catalogue {

// For the codes A1 and B'2, if folding leaves them as they are, the result is " ('A1','B''2')",
// with the leading space. An empty list would give " ()", which is why chooseCurrentGroup stops
// before calling this without members.
QString complementFilter(const QStringList& codes)
{
    QStringList quoted;
    for (const QString& code : codes) {
        // Folding comes first so that the quotes are doubled in the final form of the code.
        QString folded = EngChange(code);
        quoted << QLatin1Char('\'') + folded.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    }
    return QStringLiteral(" (") + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}

TfrmTamamlayiciUrun::TfrmTamamlayiciUrun(AppContext& context, const QString& stokKodu,
                                         std::function<void(const QString&)> showMembers, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_context(context), m_stokKodu(stokKodu), m_showMembers(std::move(showMembers))
{
    setObjectName(QStringLiteral("frmTamamlayiciUrun"));
    setWindowTitle(QStringLiteral("Tamamlayıcı Ürün"));
    resize(360, 260);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_grid = new widgets::DataGrid(QStringLiteral("view_kataloglar"), this);
    widgets::GridColumn name;
    name.name = QStringLiteral("view_kataloglaraciklama");
    name.field = QStringLiteral("aciklama");
    name.caption = QStringLiteral("Tamamlayıcı Ürün");
    name.width = 300;
    // Kept out of sight: the field is the group key that chooseCurrentGroup reads from the current
    // row.
    widgets::GridColumn id;
    id.name = QStringLiteral("view_kataloglartamamlayici_id");
    id.field = QStringLiteral("tamamlayici_id");
    id.visible = false;
    m_grid->setColumns({name, id});
    GridLook::apply(*m_grid, *m_context.properties);
    widgets::GridOptions options;
    options.readOnly = true;
    options.fillWidth = true;
    m_grid->setOptions(options);
    layout->addWidget(m_grid);
    connect(m_grid, &widgets::DataGrid::cellDoubleClicked, this, [this] { chooseCurrentGroup(); });
    connect(m_grid, &widgets::DataGrid::enterPressed, this, [this] { chooseCurrentGroup(); });
}

void TfrmTamamlayiciUrun::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("select * from vw_tamamlayici_grupstok where stok_kodu=:stok_kodu"));
    query.setText(QStringLiteral("stok_kodu"), m_stokKodu);
    m_grid->setResultSet(query.open());
}

// Does nothing, and leaves the dialog open, when there is no current row or the group has no
// members. Otherwise the callback runs before accept(), so the filter has been handed over by the
// time the dialog closes.
void TfrmTamamlayiciUrun::chooseCurrentGroup()
{
    if (m_grid->rowCount() == 0 || m_grid->currentRow() < 0)
        return;
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("select stok_kodu from tb_tamamlayici_urundetay where tamamlayici_id=:id"));
    query.setInt(QStringLiteral("id"), db::ResultSet::intOf(m_grid->currentValue(QStringLiteral("tamamlayici_id"))));
    const db::ResultSet& members = query.open();
    if (members.isEmpty())
        return;
    QStringList codes;
    for (int row = 0; row < members.rowCount(); ++row)
        codes << members.at(row, 0).toString();
    m_showMembers(complementFilter(codes));
    accept();
}

}  // namespace kv::catalogue
