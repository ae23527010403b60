/*
 * Shows one customer's orders with their lines beneath in a linked two-level grid. The kind given
 * at construction fixes the column set, the object names, the export menu and the ONAY value sent
 * to the database. Both levels are loaded together, one query for the orders and one for their
 * lines, and the grid pairs them by siparis_no. Loading runs when the page is shown with a session
 * open, and errors of the queries are passed on to the caller.
 */
#include "orders/SiparisTakipPage.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "widgets/DataGrid.h"
#include "widgets/GridExport.h"
#include "widgets/MasterDetailGrid.h"
#include <QShowEvent>
#include <QVBoxLayout>

namespace kv::orders {

namespace {

using widgets::ColumnKind;
using widgets::GridColumn;

// Builds the column name from the prefix and the field, so "grdOnay_" and "tarih" give
// "grdOnay_tarih". The prefix keeps the names of the two kinds and the two levels apart although
// they share fields such as siparis_not.
GridColumn column(const QString& prefix, const char* field, const char* caption, int width,
                  ColumnKind kind = ColumnKind::Text, const char* format = "")
{
    GridColumn c;
    c.name = prefix + QString::fromLatin1(field);
    c.field = QString::fromLatin1(field);
    c.caption = QString::fromUtf8(caption);
    c.width = width;
    c.kind = kind;
    c.format = QString::fromLatin1(format);
    // Missing numbers are shown as zero, while missing texts and dates are left alone.
    c.nullAsZero = kind == ColumnKind::Number;
    return c;
}

std::vector<GridColumn> orderColumns(SiparisTakipPage::Kind kind, const QString& prefix)
{
    const bool transferred = kind == SiparisTakipPage::Kind::Transferred;
    std::vector<GridColumn> columns = {column(prefix, "siparis_no", "Siparis No", 80),
                                       column(prefix, "tarih", "Tarih", 120, ColumnKind::DateTime, "dd.mm.yyyy hh:nn")};
    // Who approved and transferred an order, and when, is shown only for transferred orders. The
    // columns are pushed at this point so that they stand between the date and the total.
    if (transferred) {
        columns.push_back(column(prefix, "entegre_no", "Entegre No", 120));
        columns.push_back(column(prefix, "onaylayan", "Onaylayan", 90));
        columns.push_back(column(prefix, "AKTARAN", "Aktaran", 90));
        columns.push_back(column(prefix, "onay_tarih", "Aktarım Tarihi", 120, ColumnKind::DateTime, "dd.mm.yyyy hh:nn"));
    }
    columns.push_back(column(prefix, "genel_toplam", "Genel Toplam", 110, ColumnKind::Number, ",0.00"));
    columns.push_back(column(prefix, "siparis_not", "Mesaj", 260));
    // The reply follows the message it belongs to, so it is added after the shared columns and not
    // in the block above.
    if (transferred)
        columns.push_back(column(prefix, "siparis_yanit", "Yanıt", 260));
    return columns;
}

std::vector<GridColumn> lineColumns(SiparisTakipPage::Kind kind, const QString& prefix)
{
    std::vector<GridColumn> columns = {column(prefix, "stok_kodu", "Stok Kodu", 130),
                                       column(prefix, "stok_adi", "Stok Adı", 250),
                                       column(prefix, "URETICI_KODU", "Üretici Kodu", 120)};
    // Again only for transferred orders, placed between the product columns and the amounts.
    if (kind == SiparisTakipPage::Kind::Transferred) {
        columns.push_back(column(prefix, "KAYIT_ID", "Kaydeden", 90));
        columns.push_back(column(prefix, "GONDEREN_ID", "Gönderen", 90));
    }
    // "0.##" shows decimals only where there are some, so 3 stays "3", while the prices below have
    // two decimals throughout.
    columns.push_back(column(prefix, "miktar", "Miktar", 70, ColumnKind::Number, "0.##"));
    columns.push_back(column(prefix, "net_fiat", "Net Fiyat", 100, ColumnKind::Number, ",0.00"));
    columns.push_back(column(prefix, "nettutar", "Net Tutar", 110, ColumnKind::Number, ",0.00"));
    columns.push_back(column(prefix, "kdvnettutar", "Kdv Dahil Net Tutar ", 130, ColumnKind::Number, ",0.00"));
    return columns;
}

}  // namespace

SiparisTakipPage::SiparisTakipPage(AppContext& context, Kind kind, QWidget* parent)
    : QWidget(parent), m_context(context), m_kind(kind)
{
    const bool transferred = kind == Kind::Transferred;
    // The base name from which the page and the detail level take theirs: "Grid" gives "GridPage"
    // and "GridStokBilgileri".
    const QString gridName = transferred ? QStringLiteral("Grid") : QStringLiteral("grdOnaylanmamisSiparis");
    setObjectName(gridName + QStringLiteral("Page"));
    m_levels = new widgets::MasterDetailGrid(gridName, gridName + QStringLiteral("StokBilgileri"), this);
    m_levels->setDetailCaption(QStringLiteral("Stok Bilgileri"));
    // Both result sets need a siparis_no column, since the lines are assigned to their order by
    // it.
    m_levels->setLink(QStringLiteral("siparis_no"), QStringLiteral("siparis_no"));
    const QString prefix = transferred ? QStringLiteral("grdOnay_") : QStringLiteral("grdBekleyen_");
    for (widgets::DataGrid* grid : {&m_levels->master(), &m_levels->detail()}) {
        GridLook::apply(*grid, *context.properties);
        widgets::GridOptions options;
        options.readOnly = true;
        grid->setOptions(options);
    }
    m_levels->master().setColumns(orderColumns(kind, prefix));
    // The added "Stok_" separates line columns from order columns, as in
    // "grdBekleyen_Stok_miktar".
    m_levels->detail().setColumns(lineColumns(kind, prefix + QStringLiteral("Stok_")));
    if (transferred) {
        // ppSiparisler: the focused level (orders or their lines) to a spreadsheet.
        for (widgets::DataGrid* grid : {&m_levels->master(), &m_levels->detail()}) {
            grid->contextMenu(QStringLiteral("ppSiparisler"));
            // The focused level is looked up at the click and not when the menu is built, so the
            // same action exports the orders or the lines, whichever has the focus.
            grid->addMenuAction(QString::fromLatin1(widgets::GridExport::MenuCaption), [this] {
                widgets::GridExport::SaveToExcel(m_levels->focusedGrid(), m_context.dialogs);
            });
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_levels);
}

void SiparisTakipPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Window system shows, such as restoring a minimized window, do not query again.
    if (!event->spontaneous() && m_context.session.open)
        loadOrders();
}

void SiparisTakipPage::clear()
{
    m_levels->setMasterRows(db::ResultSet());
    // The empty detail set still carries the siparis_no column, because the link between the
    // levels refers to it by name.
    m_levels->setDetailRows(db::ResultSet({QStringLiteral("siparis_no")}, {}));
}

void SiparisTakipPage::loadOrders()
{
    // Takes the customer from the context's current user at the time of the call, so a later call
    // follows a change of customer.
    db::Query orders(m_context.data->dbSirket());
    orders.add(QStringLiteral("EXEC ap_Siparis :CARIKOD,:ONAY"));
    orders.setText(QStringLiteral("CARIKOD"), m_context.user->CariKodu);
    orders.setText(QStringLiteral("ONAY"), onay());
    m_levels->setMasterRows(orders.open());
    // Without orders there is nothing to put lines under, so the second query is spared.
    if (m_levels->master().rowCount() == 0)
        return;
    // Fetches the lines for the whole list at once, not per order. The customer and ONAY values
    // must be the same as above, or lines would arrive for orders that are not in the master
    // level.
    db::Query lines(m_context.data->dbSirket());
    lines.add(QStringLiteral("EXEC ap_SiparisDetay :CARIKOD,:ONAY"));
    lines.setText(QStringLiteral("CARIKOD"), m_context.user->CariKodu);
    lines.setText(QStringLiteral("ONAY"), onay());
    m_levels->setDetailRows(lines.open());
}

}  // namespace kv::orders
