/*
 * Lists the stock movements of one product with totals for incoming and outgoing quantities. The
 * base class StockMovementWindow supplies the grid, the product code and the year value; this
 * class adds the columns, the row colours and runQuery, which binds those values to the procedure
 * and shows its result. The row colour and the balance footer read result fields by name, so the
 * procedure has to return STHAR_GCKOD and BAKIYE.
 */
#include "catalogue/TumStokHareketWindow.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "widgets/DataGrid.h"

namespace kv::catalogue {

namespace {

using widgets::ColumnKind;
using widgets::GridColumn;
using widgets::SummaryKind;

// Used for the quantity cells and the footer sums alike, so that a total looks like the values
// above it: at most two decimals, and none for whole numbers.
constexpr auto QuantityFormat = ",0.##;-,0.##";

GridColumn column(const char* name, const char* field, const char* caption, int width,
                  ColumnKind kind = ColumnKind::Text, const char* format = "")
{
    return widgets::gridColumn(name, field, caption, width, kind, format);
}

// Builds the columns in display order. Footers and visibility are set afterwards by position, so
// adding or moving a column means adjusting the indexes below.
std::vector<GridColumn> columns()
{
    std::vector<GridColumn> list{
        column("grdTumHareketViewTarih", "STHAR_TARIH", "Tarih", 80, ColumnKind::DateTime, "dd.mm.yyyy"),
        column("grdTumHareketViewFisNo", "FISNO", "Fiş No", 100),
        column("grdTumHareketViewTipi", "STHAR_HTUR", "Tipi", 40),
        column("grdTumHareketViewFiyat", "STHAR_NF", "Fiyat", 90, ColumnKind::Number, ",0.0000;-,0.0000"),
        column("grdTumHareketViewKdvliFiyat", "KDVLI", "Kdv'li Fiyat", 80, ColumnKind::Number, ",0.00;-,0.00"),
        column("grdTumHareketViewDovizTipi", "STHAR_DOVTIP", "Doviz Tipi", 60),
        column("grdTumHareketViewDovizFiyat", "STHAR_DOVFIAT", "Döviz Fiyat", 80, ColumnKind::Number, ",0.00;-,0.00"),
        column("grdTumHareketViewDepoKodu", "DEPO_KODU", "Depo Kodu", 60),
        column("grdTumHareketViewGiris", "CLC_GIRIS_MIK", "Giriş Miktarı", 80, ColumnKind::Number, QuantityFormat),
        column("grdTumHareketViewCikis", "CLC_CIKIS_MIK", "Çıkış Miktarı", 80, ColumnKind::Number, QuantityFormat),
        column("grdTumHareketViewAciklama", "ACIKLAMA", "Açıklama", 220),
        column("grdTumHareketViewGcKod", "STHAR_GCKOD", "", 20)};
    // Positions 8 and 9 are the incoming and outgoing quantities, each summed over its own field.
    list[8].footer = {SummaryKind::Sum, QString::fromLatin1(QuantityFormat), {}, {}};
    list[9].footer = {SummaryKind::Sum, QString::fromLatin1(QuantityFormat), {}, {}};
    // Position 10 is the description, which has nothing of its own to add up, so its footer names
    // the field BAKIYE and the label "Bakiye" instead.
    list[10].footer = {SummaryKind::Sum, QString::fromLatin1(QuantityFormat), QStringLiteral("Bakiye"),
                       QStringLiteral("BAKIYE")};
    // The movement code is not shown as text; the user sees it as the row colour.
    list[11].visible = false;
    return list;
}

}  // namespace

TfrmTumStokHareket::TfrmTumStokHareket(AppContext& context, QWidget* parent)
    : StockMovementWindow(context, QStringLiteral("grdTumHareketView"), parent)
{
    setObjectName(QStringLiteral("frmTumStokHareket"));
    setWindowTitle(QStringLiteral("Stok Hareket"));
    grid().setColumns(columns());
    widgets::GridOptions options;
    options.readOnly = true;
    options.rowHeight = 20;
    options.fillWidth = true;
    options.footer = true;
    grid().setOptions(options);
    // Incoming movements StyleStokGiris, all others StyleStokCikis.
    grid().setRowStyle([](const widgets::CellRef& row) {
        // The comparison is exact: "G" gives light red, while an empty value or any other code
        // gives light green.
        if (row.valueOf(QStringLiteral("STHAR_GCKOD")).toString() == QStringLiteral("G"))
            return widgets::CellStyle::colours(QColor(255, 191, 191), Qt::black);
        return widgets::CellStyle::colours(QColor(193, 255, 193), Qt::black);
    });
}

// Takes the product code and the year from the base class, so both must be set there before this
// runs. The new result replaces the rows on display.
void TfrmTumStokHareket::runQuery()
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL,:PLASIYERKODU"));
    query.setText(QStringLiteral("STOKKODU"), queriedCode());
    query.setInt(QStringLiteral("SUBEKODU"), 0);
    query.setText(QStringLiteral("YIL"), yearTable());
    // A user without a representative code, or with one made up of spaces, sends NULL and not
    // empty text, so the procedure can tell "none" from a real code.
    const QString representative = m_context.user->CariPlasiyerKodu.trimmed();
    if (representative.isEmpty())
        query.setNull(QStringLiteral("PLASIYERKODU"));
    else
        query.setText(QStringLiteral("PLASIYERKODU"), representative);
    grid().setResultSet(query.open());
}

}  // namespace kv::catalogue
