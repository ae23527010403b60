/*
 * Shows a read-only grid of connected customers, filled by a stored procedure on the order
 * database. The constructor only builds the widgets and columns, so the grid has no rows until
 * btnUpdateClick runs, from the button or from a caller. The context's properties must exist when
 * the page is built, while the session, the user and the data module are used only on the refresh.
 */
#include "app/OnlineMusteriPage.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "widgets/DataGrid.h"
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

using widgets::ColumnKind;
using widgets::GridColumn;
using widgets::SummaryKind;

std::vector<GridColumn> onlineColumns()
{
    // Built apart from the others because it also carries the footer, which counts the rows.
    GridColumn code{.name = "grdOnlineViewcari_kod", .field = "cari_kod", .caption = "Cari Kodu", .width = 110};
    code.footer = {SummaryKind::Count, "0", "Adet"};
    // Each column name is the grid's name followed by the field name. In the date masks nn stands
    // for minutes, since mm is the month.
    return {
        code,
        {.name = "grdOnlineViewcari_isim", .field = "cari_isim", .caption = "Cari Adı", .width = 260},
        {.name = "grdOnlineViewUIP", .field = "UIP", .caption = "İp Adresi", .width = 110},
        {.name = "grdOnlineViewUTERM", .field = "UTERM", .caption = "Terminal", .width = 60},
        {.name = "grdOnlineViewUVERSIYON", .field = "UVERSIYON", .caption = "Versiyon", .width = 80},
        {.name = "grdOnlineViewSORGU_SAYISI", .field = "SORGU_SAYISI", .caption = "Sorgu Adedi", .width = 80,
         .kind = ColumnKind::Number, .format = "#,##0"},
        {.name = "grdOnlineViewAKTIF_SURE", .field = "AKTIF_SURE", .caption = "Aktif Sure (dk)", .width = 90,
         .kind = ColumnKind::Number, .format = "#,##0"},
        {.name = "grdOnlineViewUTIME", .field = "UTIME", .caption = "Bağlantı Başlangıcı", .width = 130,
         .kind = ColumnKind::DateTime, .format = "dd.mm.yyyy hh:nn:ss"},
        {.name = "grdOnlineViewPERIOD", .field = "PERIOD", .caption = "Süre", .width = 80,
         .kind = ColumnKind::DateTime, .format = "hh:nn:ss"},
    };
}

}  // namespace

OnlineMusteriPage::OnlineMusteriPage(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("pnlOnline"));
    auto* update = new QPushButton(QStringLiteral("Yenile"), this);
    update->setObjectName(QStringLiteral("btnUpdate"));
    m_grid = new widgets::DataGrid(QStringLiteral("grdOnlineView"), this);
    m_grid->setColumns(onlineColumns());
    m_grid->setOptions({.readOnly = true, .rowSelect = true, .fillWidth = true, .footer = true});
    GridLook::apply(*m_grid, *context.properties);
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(update);
    // The stretch takes up the rest of the row and keeps the button at the left.
    buttons->addStretch();
    layout->addLayout(buttons);
    // The stretch factor of 1 gives the grid all the height the button row does not need.
    layout->addWidget(m_grid, 1);
    connect(update, &QPushButton::clicked, this, &OnlineMusteriPage::btnUpdateClick);
}

void OnlineMusteriPage::btnUpdateClick()
{
    // Without an open session nothing is queried, and the grid keeps the rows it has.
    if (!m_context.session.open)
        return;
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY"));
    const QString representative = m_context.user->CariPlasiyerKodu;
    // A user without a representative code sends NULL, not an empty text, so the procedure can
    // tell "no representative" from a code.
    if (representative.isEmpty())
        query.setNull(QStringLiteral("PLASIYERKODU"));
    else
        query.setText(QStringLiteral("PLASIYERKODU"), representative);
    query.setText(QStringLiteral("COMPANY"), m_context.properties->FCompanyBr);
    // An exception from open() leaves before the grid is touched, so the previous rows stay.
    m_grid->setResultSet(query.open());
}

}  // namespace kv
