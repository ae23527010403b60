/*
 * Works out the hint text for cells of the result grid. A hint comes from one of three sources: a
 * table that maps the cell's code to a sentence, other columns of the same row, or a query on the
 * company database. Edition and login decide between these for the first stock status, and an
 * empty string stands for no text. The object keeps references to the context and the grid, so
 * both must outlive it.
 */
#include "catalogue/ResultGridHints.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "core/DelphiFormat.h"
#include "db/Query.h"
#include "widgets/DataGrid.h"
#include <exception>

namespace kv::catalogue {

namespace {

// Separate from the constant of the same name in ResultGridColumns: this one is handed to
// DelphiFormat::formatFloat for hint text, the other formats grid cells.
const QString PriceFormat = QStringLiteral("###,##0.00");

// Not a statement but its tail: the first line starts with AND and needs a select line with a
// WHERE before it. Brackets opened in the first line close in the second, so the two belong
// together. L_YEDEK9 selects which pair of columns is compared, the one for -1 or the one for
// other values. Because of GROUP BY, a product without open orders yields no row instead of one
// row of nulls, and the callers' isEmpty checks depend on that.
const QStringList SupplyConditionLines = {
    QStringLiteral("AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))"),
    QStringLiteral("AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))"),
    QStringLiteral("AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND STOK_KODU=:STOKKODU"),
    QStringLiteral("GROUP BY STOK_KODU"),
};

// The open-order statement: its select line, then the movement kind ('G' incoming, 'C' customer).
QStringList openOrderStatement(const QString& selectLine, const QString& movementKind)
{
    QStringList lines = SupplyConditionLines;
    // Must happen while the first condition is still at the front; once the select line is
    // prepended, front would be that line. The kind is joined into the text and callers pass the
    // fixed letters G and C, while the stock code travels as a parameter.
    lines.front().prepend(QStringLiteral("AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='") + movementKind +
                          QStringLiteral("') "));
    lines.prepend(selectLine);
    return lines;
}

// 3YOL and 3ARA are absent because firstStatus answers them before it looks here.
const QHash<QString, QString> StatusHints = {
    {QStringLiteral("1VAR"), QStringLiteral("Stok Var")},
    {QStringLiteral("2KRT"), QStringLiteral("Stok Kritik Miktarda")},
    {QStringLiteral("3MAL"), QStringLiteral("Mal Kabul Aşamasında.")},
    {QStringLiteral("4SU"), QStringLiteral("Sipariş Üzerine Getirtilir.")},
    {QStringLiteral("5YOK"), QStringLiteral("Stok Yok")},
};

// The key joins the digits of the facts that apply in rising order: 1 this year, 2 last year, 3 in
// the basket. So "13" means bought this year and in the basket, while "31" would find nothing.
const QHash<QString, QString> PurchaseHints = {
    {QStringLiteral("1"), QStringLiteral("Bu sene almış")},
    {QStringLiteral("2"), QStringLiteral("Geçen sene almış")},
    {QStringLiteral("3"), QStringLiteral("Sepette var")},
    {QStringLiteral("12"), QStringLiteral("Bu Sene ve geçen sene almış")},
    {QStringLiteral("13"), QStringLiteral("Bu Sene almış ve sepette var")},
    {QStringLiteral("23"), QStringLiteral("Geçen Sene almış ve sepette var")},
    {QStringLiteral("123"), QStringLiteral("Bu Sene, geçen sene almış ve sepette var")},
};

// Blanks around a code would make the exact comparisons and table lookups miss. A null value
// becomes an empty string, which matches no code.
QString codeOf(const widgets::CellRef& cell) { return cell.value().toString().trimmed(); }

}  // namespace

ResultGridHints::ResultGridHints(AppContext& context, const widgets::DataGrid& grid)
    : m_context(context), m_grid(grid)
{
}

bool ResultGridHints::isRepresentative() const { return m_context.user->Plasiyermi == QStringLiteral("E"); }

// The comparison is case sensitive, so edition names must be spelt exactly as in FCompanyBr.
bool ResultGridHints::isEdition(const QString& edition) const { return m_context.properties->FCompanyBr == edition; }

// The order of the checks decides. In the tesmin edition a representative gets the order details
// whatever the code is; other users there get a fixed sentence for 3YOL. Elsewhere 3YOL leads to
// the order details for every login.
QString ResultGridHints::firstStatus(const widgets::CellRef& cell) const
{
    const QString code = codeOf(cell);
    const QString stokKodu = cell.valueOf(QStringLiteral("stok_kodu")).toString();
    if (isEdition(QStringLiteral("tesmin"))) {
        if (isRepresentative())
            return SupplyDetailsHint(stokKodu);
        // Has to return before the general 3YOL case below, or these users would be shown order
        // dates and quantities.
        if (code == QStringLiteral("3YOL"))
            return QStringLiteral("Stok Tedarik Sürecinde");
    }
    if (code == QStringLiteral("3YOL"))
        return SupplyDetailsHint(stokKodu);
    // Calling an empty std::function throws, so an unset caption source gives no text instead.
    if (code == QStringLiteral("3ARA"))
        return arayinizCaption ? arayinizCaption() : QString();
    return StatusHints.value(code);
}

QString ResultGridHints::purchaseMarker(const widgets::CellRef& cell) const { return PurchaseHints.value(codeOf(cell)); }

QString ResultGridHints::substitute(const widgets::CellRef& cell) const
{
    const QString code = codeOf(cell);
    // With the setting off both codes give the same sentence, in line with the single icon that
    // bindSubstituteIcons then uses.
    const bool byStock = m_context.properties->MuadilVarYok;
    if (code == QStringLiteral("1"))
        return byStock ? QStringLiteral("Muadili var, stokta mevcut") : QStringLiteral("Muadili var");
    if (code == QStringLiteral("2"))
        return byStock ? QStringLiteral("Muadili var, stokta mevcut değil") : QStringLiteral("Muadili var");
    return QString();
}

QString ResultGridHints::campaign(const widgets::CellRef& cell) const
{
    const QString code = codeOf(cell);
    if (code == QStringLiteral("1"))
        return QStringLiteral("Net Fiyat Kampanyası");
    if (code == QStringLiteral("2"))
        return QStringLiteral("Yüzde Kampanyası");
    return QString();
}

QString ResultGridHints::complement(const widgets::CellRef& cell) const
{
    // Read as a number, so any value above zero counts, where the campaign codes have to match as
    // text.
    return db::ResultSet::doubleOf(cell.value()) > 0 ? QStringLiteral("Tamamlayıcısı var") : QString();
}

QString ResultGridHints::supplierStock(const widgets::CellRef& cell) const
{
    // The last argument is true because this statement names PLASIYERMI. Unlike the note, a
    // database error passes on to the caller.
    return firstColumnOfProcedure(QStringLiteral("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"),
                                  cell.valueOf(QStringLiteral("stok_kodu")).toString(), true);
}

// A failing note lookup leaves the hint empty: a note is never worth an error window.
QString ResultGridHints::note(const widgets::CellRef& cell) const
{
    // Checked before the query, so hovering over a row without a note costs no database call.
    if (db::ResultSet::intOf(cell.value()) != 1)
        return QString();
    try {
        return firstColumnOfProcedure(QStringLiteral("EXEC ap_GetStokBilgi :STOKKODU"),
                                      cell.valueOf(QStringLiteral("stok_kodu")).toString(), false);
    } catch (const std::exception&) {
        return QString();
    }
}

QString ResultGridHints::sellingPrice(const widgets::CellRef& cell) const
{
    return DelphiFormat::formatFloat(PriceFormat, valueOfColumn(cell, QStringLiteral("grdAramaViewKDVDahilMaliyet")));
}

QString ResultGridHints::discountChain(const widgets::CellRef& cell) const
{
    // These editions get no discount hint, and the check comes before any rate is read.
    for (const char* edition : {"kelso", "Sorva", "dramo", "tesmin"}) {
        if (isEdition(QString::fromLatin1(edition)))
            return QString();
    }
    std::array<double, 7> rates{};
    for (int index = 0; index < 7; ++index)
        rates[size_t(index)] = valueOfColumn(cell, QStringLiteral("grdAramaViewIsk") + QString::number(index + 1));
    // All values are read through the columns and not by field name, so the text agrees with what
    // the grid is bound to.
    return discountChainText(rates, valueOfColumn(cell, QStringLiteral("grdAramaViewNetMaliyet")),
                             valueOfColumn(cell, QStringLiteral("grdAramaViewKDVDahilMaliyet")));
}

// Example: rates 10, 5, 0, 2, 8, 0, 0 give "%10+5+2+8". The first two add "10+" and "5+", the
// third is skipped, the fourth adds a bare "2" and the fifth adds "+8". The fourth rate is the
// pivot: earlier ones carry their plus behind, later ones in front.
QString ResultGridHints::discountChainText(const std::array<double, 7>& rates, double net, double vatNet)
{
    QString text = QStringLiteral("İskonto : %");
    for (int index = 0; index < 7; ++index) {
        const double rate = rates[size_t(index)];
        if (rate <= 0)
            continue;
        const QString value = DelphiFormat::general(rate);
        if (index < 3)
            text += value + QStringLiteral("+");
        else if (index == 3)
            text += value;
        else
            text += QStringLiteral("+") + value;
    }
    text += QStringLiteral("\n\nNet Fiyat : ") + DelphiFormat::formatFloat(PriceFormat, net) + QStringLiteral(" TL");
    text += QStringLiteral("\nKDV'li Net Fiyat : ") + DelphiFormat::formatFloat(PriceFormat, vatNet) +
            QStringLiteral(" TL");
    return text;
}

// Both parts query the database. An empty part leaves the line break between them in place.
QString ResultGridHints::SupplyDetailsHint(const QString& stokKodu) const
{
    return incomingSupplierOrders(stokKodu) + QStringLiteral("\n") + openCustomerOrders(stokKodu);
}

// The open ERP order lines of one kind ("G" supplier, "C" customer) of the product.
db::ResultSet ResultGridHints::openOrders(const QString& head, const QString& kind, const QString& stokKodu) const
{
    // The query ends with this method, so the rows are returned by value for the callers to read.
    db::Query query(m_context.data->dbSirket());
    for (const QString& line : openOrderStatement(head, kind))
        query.add(line);
    query.setText(QStringLiteral("STOKKODU"), stokKodu);
    return query.open();
}

QString ResultGridHints::incomingSupplierOrders(const QString& stokKodu) const
{
    // The columns are read by position below, the date at 0 and the open quantity at 1. The text
    // must end in its WHERE condition, since the shared conditions continue with AND.
    const db::ResultSet rows = openOrders(
        QStringLiteral("SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0)"),
        QStringLiteral("G"), stokKodu);
    if (rows.isEmpty())
        return QString();
    const QString date = DelphiFormat::formatDateTime(QStringLiteral("c"), DelphiFormat::dateTimeOf(rows.at(0, 0)));
    return QStringLiteral("Siparis Tarihi:") + date + QStringLiteral(" ") +
           DelphiFormat::general(db::ResultSet::doubleOf(rows.at(0, 1))) + QStringLiteral(" Adet");
}

QString ResultGridHints::openCustomerOrders(const QString& stokKodu) const
{
    // Tested before the query, so for other logins the customer orders are not even read.
    if (!isRepresentative())
        return QString();
    // Selects the sum alone, so the quantity is at position 0 here and not at 1 as for supplier
    // orders.
    const db::ResultSet rows = openOrders(
        QStringLiteral("SELECT SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0)"),
        QStringLiteral("C"), stokKodu);
    if (rows.isEmpty())
        return QString();
    return QStringLiteral("Müşteri Siparişi :") + DelphiFormat::general(db::ResultSet::doubleOf(rows.at(0, 0))) +
           QStringLiteral(" Adet");
}

QString ResultGridHints::firstColumnOfProcedure(const QString& statement, const QString& stokKodu,
                                                bool withRepFlag) const
{
    db::Query query(m_context.data->dbSirket());
    query.add(statement);
    query.setText(QStringLiteral("STOKKODU"), stokKodu);
    // The flag must agree with the statement: it is true only for the one that contains this
    // parameter.
    if (withRepFlag)
        query.setBool(QStringLiteral("PLASIYERMI"), isRepresentative());
    // The local query lives until the return, and the text is copied out before that.
    const db::ResultSet& rows = query.open();
    if (rows.isEmpty() || rows.columnCount() == 0)
        return QString();
    return rows.at(0, 0).toString();
}

// The value a column shows in the cell's row, by the field the column is bound to now.
double ResultGridHints::valueOfColumn(const widgets::CellRef& cell, const QString& columnName) const
{
    // Example: the torlu rule can bind grdAramaViewKDVDahilMaliyet to netmaliyet; the lookup then
    // reads netmaliyet, so hint and cell agree.
    return db::ResultSet::doubleOf(cell.valueOf(m_grid.column(columnName).field));
}

}  // namespace kv::catalogue
