/*
 * Describes the result grid as data and rebinds parts of it later. Small factories fill one
 * GridColumn each, three add functions append those in display order, and build returns the joined
 * list. The factories stack: number and icon columns start from the text column and override what
 * differs. Column names are the keys by which hints, money formats and edition rules find a column
 * again, so renaming one here means renaming it there. The two bind functions work on a live grid
 * and go through one helper that rewrites a single entry.
 */
#include "catalogue/ResultGridColumns.h"
#include "catalogue/ResultGridHints.h"
#include "catalogue/StockStatusIcons.h"
#include "widgets/DataGrid.h"
#include "widgets/ResultSetModel.h"

namespace kv::catalogue::ResultGridColumns {

namespace {

using widgets::CellRef;
using widgets::CellStyle;
using widgets::ColumnKind;
using widgets::GridColumn;

// The other factories call this first, so a default set here reaches number, icon and balance
// columns too. Name and field are read as Latin-1, while the caption arrives as a QString because
// it carries Turkish letters.
GridColumn textColumn(const char* name, const char* field, const QString& caption, int width,
                      Qt::Alignment alignment = {})
{
    GridColumn column;
    column.name = QString::fromLatin1(name);
    column.field = QString::fromLatin1(field);
    column.caption = caption;
    column.width = width;
    column.alignment = alignment;
    column.visible = false;
    return column;
}

GridColumn numberColumn(const char* name, const char* field, const QString& caption, int width, const char* format,
                        Qt::Alignment alignment = {})
{
    GridColumn column = textColumn(name, field, caption, width, alignment);
    column.kind = ColumnKind::Number;
    // Latin-1 is enough for the formats in the header, whose suffix is plain TL. A euro sign is
    // not part of Latin-1, so a format with one has to be set as a QString.
    column.format = QString::fromLatin1(format);
    return column;
}

// The hash is keyed by the cell's value as text, such as "1", and not by a number.
GridColumn iconColumn(const char* name, const char* field, const QString& caption, int width,
                      QHash<QString, QIcon> icons)
{
    GridColumn column = textColumn(name, field, caption, width);
    column.kind = ColumnKind::Icon;
    column.icons = std::move(icons);
    return column;
}

// A balance cell in green when its own balance field is above zero, red otherwise; a column
// that an edition bound to another field keeps the row's colours.
widgets::CellStyler balanceColours(const QString& ownField)
{
    // Captures the field name by value, because the styler is stored in a column and outlives this
    // call; a reference would dangle.
    return [ownField](const CellRef& cell) {
        // Example: the tesmin edition binds grdAramaViewBakiye1 to S_YEDEK1, while its styler was
        // made for stok_bakiye1. The names differ, so the cell gets the default style. Letter case
        // does not count as a difference.
        if (cell.field.compare(ownField, Qt::CaseInsensitive) != 0)
            return CellStyle();
        const QVariant value = cell.valueOf(ownField);
        // Null is ruled out before the number is read and counts as no stock: 3 turns green, while
        // 0, -2 and null turn red.
        if (!value.isNull() && db::ResultSet::doubleOf(value) > 0)
            return CellStyle::colours(QColor(121, 255, 121), Qt::black);
        return CellStyle::colours(QColor(255, 91, 91), Qt::white);
    };
}

// Codes and money are never cut: the column grows to its widest value.
GridColumn fitted(GridColumn column)
{
    column.fitContent = true;
    return column;
}

GridColumn balanceColumn(const char* name, const char* field, const QString& caption)
{
    GridColumn column = numberColumn(name, field, caption, 50, NumberFormat);
    // Taken from the finished column, so styler and column start out with the same field name. The
    // captured name does not follow a later rebinding, and the styler's comparison relies on that.
    column.style = balanceColours(column.field);
    return column;
}

template <typename Method>
widgets::CellHint hintOf(const ResultGridHints& hints, Method method)
{
    // The hints object is held by reference and only the method pointer is copied, so the object
    // must live as long as any column that carries the callback. The call goes through a const
    // reference, so only const methods fit.
    return [&hints, method](const CellRef& cell) { return (hints.*method)(cell); };
}

// The sequence of push_back calls is the column order. Inserting a column here shifts the ones
// behind it, and with them the fixed positions that the edition rules move columns to.
void addIdentityColumns(std::vector<GridColumn>& columns, const StockStatusIcons& icons,
                        const ResultGridHints& hints)
{
    // Starts in its list view form, a marker icon for "1"; bindPicture switches it to the picture
    // itself and back.
    GridColumn picture = iconColumn("grdAramaViewResim", "IMG", QString(), ListPictureWidth,
                                    {{QStringLiteral("1"), icons.picture()}});
    // Has to be set before push_back, which stores a copy; a change to the local afterwards would
    // not reach the list.
    picture.headerIcon = icons.picture();
    columns.push_back(picture);
    columns.push_back(fitted(textColumn("grdAramaViewstokkodu", "stok_kodu", QStringLiteral("STOK KODU"), 110)));
    columns.push_back(textColumn("grdAramaViewStokAdi", "stok_adi", QStringLiteral("ÜRÜN ADI"), 280));
    GridColumn note = iconColumn("grdAramaViewStokNot", "STOKNOT", QStringLiteral("Not"), 30,
                                 {{QStringLiteral("1"), icons.note()}});
    // The hint returns text only for the value 1, the same value that has an icon, so icon and
    // note text appear together.
    note.hint = hintOf(hints, &ResultGridHints::note);
    columns.push_back(note);
    columns.push_back(fitted(textColumn("grdAramaViewUreticiKodu", "uretici_kodu", QStringLiteral("ORJİNAL KODU"), 80)));
    columns.push_back(textColumn("grdAramaViewMarka", "Marka", QStringLiteral("TEDARİKÇİ"), 80));
    columns.push_back(textColumn("grdAramaViewAciklama", "ACIKLAMA", QStringLiteral("AÇIKLAMA"), 100));
    columns.push_back(textColumn("grdAramaViewAciklama1", "ACIKLAMA1", QString(), 80));
    columns.push_back(textColumn("grdAramaViewAciklama2", "ACIKLAMA2", QString(), 80));
    GridColumn purchase = iconColumn("grdAramaViewStokIcon", "STOKICON", QStringLiteral("Alım / Sepet"), 60,
                                     icons.purchaseMarkers());
    // Overrides the hidden start that the text factory gives.
    purchase.visible = true;
    purchase.sortable = false;
    purchase.hint = hintOf(hints, &ResultGridHints::purchaseMarker);
    columns.push_back(purchase);
    columns.push_back(textColumn("grdAramaViewArac", "arac_marka", QStringLiteral("ARAÇ"), 80));
    // Created without icons because the choice depends on a setting; bindSubstituteIcons fills
    // them in for the codes 1 and 2.
    GridColumn substitute = iconColumn("grdAramaViewmuadil", "muadil", QStringLiteral("MUADİL"), 100, {});
    substitute.headerHint = QStringLiteral("Muadillerin gelmesi için çif tıklayınız..");
    substitute.hint = hintOf(hints, &ResultGridHints::substitute);
    columns.push_back(substitute);
    GridColumn complement = iconColumn("grdAramaViewtamamlayici", "tamamlayici", QStringLiteral("T"), 30,
                                       {{QStringLiteral("1"), icons.complement()}});
    complement.headerHint = QStringLiteral("Tamamlayıcı Ürün");
    complement.hint = hintOf(hints, &ResultGridHints::complement);
    columns.push_back(complement);
    // Shares the caption KMP with the column bound to KAMPANYA in the price group, so the two can
    // be told apart only by name and field.
    columns.push_back(iconColumn("grdAramaViewKampanyaAciklama", "KMP_ACIKLAMA", QStringLiteral("KMP"), 36,
                                 {{QStringLiteral("1"), icons.netPriceCampaign()}}));
}

// Holds both ways of showing stock: status icons and coloured balances. Some editions swap the
// first two statuses for the first two balances, so these columns are meant to be read as
// alternatives.
void addStockColumns(std::vector<GridColumn>& columns, const StockStatusIcons& icons, const ResultGridHints& hints)
{
    columns.push_back(textColumn("grdAramaViewBirim", "olcu_br1", QStringLiteral("BİRİM"), 45, Qt::AlignCenter));
    columns.push_back(numberColumn("grdAramaViewMinSipAdet", "br1_payda", QStringLiteral("MİN. SİP. ADET"), 60,
                                   NumberFormat, Qt::AlignCenter));
    columns.push_back(numberColumn("grdAramaViewKoliAdet", "br2_payda", QStringLiteral("KOLİ ADET"), 40,
                                   NumberFormat, Qt::AlignCenter));
    GridColumn first = iconColumn("grdAramaViewStokDurumu", "stok_durum", QStringLiteral("Stok "), 50,
                                  icons.stockStatuses());
    first.hint = hintOf(hints, &ResultGridHints::firstStatus);
    columns.push_back(first);
    columns.push_back(iconColumn("grdAramaViewStokDurumu1", "stok_durum1", QStringLiteral("2"), 50,
                                 icons.stockStatuses()));
    GridColumn third = iconColumn("grdAramaViewStokDurumu2", "stok_durum2", QStringLiteral("3"), 50,
                                  icons.stockStatuses());
    // The text is the same for each row, so the callback ignores the cell and, unlike the other
    // hints, depends on no hints object.
    third.hint = [](const CellRef&) { return ResultGridHints::ThirdStatusHint; };
    columns.push_back(third);
    GridColumn supplier = iconColumn("grdAramaViewFabrikaStok", "TSTOKDURUM", QStringLiteral("Fabrika Stok"), 50,
                                     {{QStringLiteral("1"), icons.supplierStock()}});
    supplier.alignment = Qt::AlignRight | Qt::AlignVCenter;
    supplier.hint = hintOf(hints, &ResultGridHints::supplierStock);
    columns.push_back(supplier);
    columns.push_back(numberColumn("grdAramaViewGiris", "GIRISMIK", QStringLiteral("GİRİŞ"), 35, NumberFormat,
                                   Qt::AlignCenter));
    columns.push_back(numberColumn("grdAramaViewCikis", "CIKISMIK", QStringLiteral("ÇIKIŞ"), 35, NumberFormat,
                                   Qt::AlignCenter));
    // Each balance is coloured by its own field, so one row can show green for one warehouse and
    // red for the next.
    columns.push_back(balanceColumn("grdAramaViewBakiye", "stok_bakiye", QStringLiteral("BAKIYE")));
    columns.push_back(balanceColumn("grdAramaViewBakiye1", "stok_bakiye1", QStringLiteral("DEPO")));
    columns.push_back(balanceColumn("grdAramaViewBakiye2", "stok_bakiye2", QStringLiteral("DEPO 3")));
}

void addPriceColumns(std::vector<GridColumn>& columns, const StockStatusIcons& icons, const ResultGridHints& hints)
{
    GridColumn campaign = iconColumn("grdAramaViewKampanya", "KAMPANYA", QStringLiteral("KMP"), 40,
                                     {{QStringLiteral("1"), icons.netPriceCampaign()},
                                      {QStringLiteral("2"), icons.percentCampaign()}});
    campaign.hint = hintOf(hints, &ResultGridHints::campaign);
    columns.push_back(campaign);
    columns.push_back(fitted(numberColumn("grdAramaViewDovizFiat", "DOV_FIAT", QStringLiteral("DÖVİZ FİYATI"), 60,
                                          PriceFormat)));
    columns.push_back(textColumn("grdAramaViewDovizTipi", "DOVIZ_ACIKLAMA", QStringLiteral("DÖVİZ TİPİ"), 50));
    GridColumn listPrice = numberColumn("grdAramaViewListeFiyati", "LISTE_FIAT", QStringLiteral("LİSTE FİYATI"), 60,
                                        PriceFormat);
    // The hint is attached before fitted takes its copy of the column.
    listPrice.hint = hintOf(hints, &ResultGridHints::discountChain);
    columns.push_back(fitted(listPrice));
    columns.push_back(numberColumn("grdAramaViewKampanyaFiyati", "", QStringLiteral("KAMPANYA FIYATI"), 64,
                                   PriceFormat));
    columns.push_back(textColumn("grdAramaViewPuan", "STOKPUAN", QStringLiteral("Puan"), 40));
    columns.push_back(textColumn("grdAramaViewPuanDeger", "STOKPUANDEGER", QStringLiteral("Stok puan Değeri"), 60));
    // The loop below runs to seven and ResultGridHints::discountChain reads the same seven
    // columns, so all three places must change together.
    const char* discountFields[] = {"oran1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7"};
    for (int index = 0; index < 7; ++index) {
        // Numbers start at 1 while the array starts at 0: index 4 gives grdAramaViewIsk5, bound to
        // ORAN5 and captioned "KMP %". The byte array is kept in a local so that its data stays
        // valid during the call, which copies it.
        const QByteArray name = "grdAramaViewIsk" + QByteArray::number(index + 1);
        columns.push_back(numberColumn(name.constData(), discountFields[index],
                                       index == 4 ? QStringLiteral("KMP %") : QString(), 30, NumberFormat));
    }
    columns.push_back(fitted(numberColumn("grdAramaViewNetMaliyet", "netmaliyet", QStringLiteral("NET MALİYET"), 60,
                                          MoneyFormat)));
    GridColumn vatNet = numberColumn("grdAramaViewKDVDahilMaliyet", "KDVNETMALIYET",
                                     QStringLiteral("KDV DAHİL NET MALİYET"), 85, MoneyFormat);
    // The only column built here that carries the cost mark.
    vatNet.cost = true;
    columns.push_back(fitted(vatNet));
    GridColumn own = numberColumn("grdAramaViewSizinFiat", "sizin_fiat", QStringLiteral("SATIŞ FİYATINIZ"), 70,
                                  MoneyFormat);
    // This hint shows the cost including VAT of the same row and not the selling price in the
    // cell.
    own.hint = hintOf(hints, &ResultGridHints::sellingPrice);
    columns.push_back(fitted(own));
    columns.push_back(textColumn("grdAramaViewRafKodu", "raf_kodu", QStringLiteral("Raf Kodu"), 70,
                                 Qt::AlignLeft | Qt::AlignVCenter));
}

// Replaces one column's definition; the grid keeps the others with their visibility and widths.
void changeColumn(widgets::DataGrid& grid, const QString& name, const std::function<void(GridColumn&)>& change)
{
    // Edits a copy, because the model's own list is to change only through setColumns. A name that
    // matches nothing leaves the copy as it was, and the same list is set again.
    std::vector<GridColumn> columns = grid.model()->columns();
    for (GridColumn& column : columns) {
        if (column.name == name)
            change(column);
    }
    grid.setColumns(std::move(columns));
}

}  // namespace

const QStringList& moneyColumns()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList names = {QStringLiteral("grdAramaViewNetMaliyet"),
                                      QStringLiteral("grdAramaViewKDVDahilMaliyet"),
                                      QStringLiteral("grdAramaViewSizinFiat")};
    return names;
}

// The order of the three calls fixes the overall order: 14 identity columns at indexes 0 to 13,
// stock from 14, prices from 26. The icons are only read during the call, while the hints stay
// referenced by the columns.
std::vector<GridColumn> build(const StockStatusIcons& icons, const ResultGridHints& hints)
{
    std::vector<GridColumn> columns;
    addIdentityColumns(columns, icons, hints);
    addStockColumns(columns, icons, hints);
    addPriceColumns(columns, icons, hints);
    return columns;
}

// Field, kind, icons and width are set together in both directions, so the view can be toggled any
// number of times without remains of the other form. The header icon is left alone and serves
// both.
void bindPicture(widgets::DataGrid& grid, const StockStatusIcons& icons, bool catalogueView)
{
    changeColumn(grid, QStringLiteral("grdAramaViewResim"), [&](GridColumn& column) {
        column.field = catalogueView ? QStringLiteral("STOK_IMG") : QStringLiteral("IMG");
        column.kind = catalogueView ? ColumnKind::Picture : ColumnKind::Icon;
        column.icons = catalogueView ? QHash<QString, QIcon>() : QHash<QString, QIcon>{{QStringLiteral("1"), icons.picture()}};
        column.width = catalogueView ? CataloguePictureWidth : ListPictureWidth;
    });
}

// Without the stock distinction both codes still need an entry, or products with code 2 would lose
// their marker. ResultGridHints::substitute words its text by the same distinction, read from
// MuadilVarYok.
void bindSubstituteIcons(widgets::DataGrid& grid, const StockStatusIcons& icons, bool byStock)
{
    changeColumn(grid, QStringLiteral("grdAramaViewmuadil"), [&](GridColumn& column) {
        if (byStock)
            column.icons = {{QStringLiteral("1"), icons.substituteInStock()},
                            {QStringLiteral("2"), icons.substituteOutOfStock()}};
        else
            column.icons = {{QStringLiteral("1"), icons.substitutePlain()}, {QStringLiteral("2"), icons.substitutePlain()}};
    });
}

// Lets other grids use the same colours. The field passed must be the one the column is bound to,
// otherwise the styler returns the default style.
widgets::CellStyler balanceStyle(const QString& field) { return balanceColours(field); }

}  // namespace kv::catalogue::ResultGridColumns
