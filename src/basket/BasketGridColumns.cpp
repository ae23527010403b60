/*
 * Builds the column set of the basket grid and then adapts it to the session, the column settings
 * and the edition. build() fixes the order, fields, default captions and default visibility; the
 * apply functions afterwards address columns by the name given there, so a renamed column must be
 * renamed in each of them. applySession() sets captions and applyColumnSettings() sets visibility,
 * and applyEdition() overrides both, so it has to come last of the three. followCatalogueBalance()
 * can then switch the extra balance columns in a few editions. The hint callbacks keep a reference
 * to the hints object, which must outlive the columns.
 */
#include "basket/BasketGridColumns.h"
#include "catalogue/KolonAyarValues.h"
#include "catalogue/ResultGridHints.h"
#include "catalogue/StockStatusIcons.h"
#include "core/TProgramUser.h"
#include "core/TProperties.h"
#include "widgets/DataGrid.h"
#include <array>

namespace kv::basket::BasketGridColumns {

namespace {

using widgets::CellRef;
using widgets::ColumnKind;
using widgets::GridColumn;
using widgets::SummaryKind;

// Hint texts keyed by the whole status code, since the leading digit alone is ambiguous: 3YOL and
// 3MAL both start with 3. The code 3ARA has no entry because statusHint() takes its text from a
// callback.
const QHash<QString, QString> StatusTexts = {
    {QStringLiteral("1VAR"), QStringLiteral("Stok Var")},
    {QStringLiteral("5YOK"), QStringLiteral("Stok Yok")},
    {QStringLiteral("2KRT"), QStringLiteral("Stok Kritik Miktarda")},
    {QStringLiteral("3YOL"), QStringLiteral("Stok Tedarik Sürecinde")},
    {QStringLiteral("4SU"), QStringLiteral("Sipariş Üzerine Getirtilir.")},
    {QStringLiteral("3MAL"), QStringLiteral("Mal Kabul Aşamasında.")},
};

// The position in this array ties a column to its name in applySession(): index 0 takes IskKolon1
// and index 5, grdv_spt_KmpIsk, takes IskKolon6. Changing the order here without changing it there
// puts names on the wrong discounts.
const std::array<const char*, 7> DiscountColumns = {"grdv_spt_isk1", "grdv_spt_isk2", "grdv_spt_isk3",
                                                    "grdv_spt_isk4", "grdv_spt_isk5", "grdv_spt_KmpIsk",
                                                    "grdv_spt_isk7"};

// Base of the other column helpers, which start from this and change the kind. Name and field go
// through fromLatin1 and so must stay plain ASCII or Latin-1; the caption is a QString because
// Turkish letters such as "ı" and "ş" lie outside Latin-1.
GridColumn text(const char* name, const char* field, const QString& caption, int width, bool visible = true)
{
    GridColumn column;
    column.name = QString::fromLatin1(name);
    column.field = QString::fromLatin1(field);
    column.caption = caption;
    column.width = width;
    column.visible = visible;
    return column;
}

// The width is fixed at 70; a caller that needs another one changes it on the returned column.
GridColumn number(const char* name, const char* field, const QString& caption, const char* format, bool visible = true)
{
    GridColumn column = text(name, field, caption, 70, visible);
    column.kind = ColumnKind::Number;
    column.format = QString::fromLatin1(format);
    return column;
}

// The icons are keyed by the cell's value as text, so a flag of 1 is looked up as "1". The width
// of 40 suits a bare icon; columns with a longer caption widen it after the call.
GridColumn icon(const char* name, const char* field, const QString& caption, QHash<QString, QIcon> icons,
                bool visible = true)
{
    GridColumn column = text(name, field, caption, 40, visible);
    column.kind = ColumnKind::Icon;
    column.icons = std::move(icons);
    return column;
}

// Only a balance above zero counts as stock: 3 gives black on green, while 0 and -2 both give
// white on red.
widgets::CellStyler balanceColours()
{
    return [](const CellRef& cell) {
        if (db::ResultSet::doubleOf(cell.value()) > 0)
            return widgets::CellStyle::colours(QColor(121, 255, 121), Qt::black);
        return widgets::CellStyle::colours(QColor(255, 91, 91), Qt::white);
    };
}

// Balance columns start hidden. The first is switched by the kl_bakiye setting, and the other two
// appear only through the edition rules or followCatalogueBalance().
GridColumn balance(const char* name, const char* field, const QString& caption)
{
    GridColumn column = number(name, field, caption, ",0.;-,0.", false);
    column.style = balanceColours();
    return column;
}

// Appends the columns that identify a line: tick box, product, picture, note, user, date and
// supplier. The tick box is the one column marked editable here, and the product code carries the
// footer that counts the lines.
void addIdentity(std::vector<GridColumn>& columns, const catalogue::StockStatusIcons& icons)
{
    GridColumn onay = text("grdv_spt_onay", "sp_onay", QStringLiteral("Onay"), 40);
    onay.kind = ColumnKind::Check;
    onay.editable = true;
    columns.push_back(onay);
    GridColumn code = text("grdv_Spt_StokKodu", "stok_kodu", QStringLiteral("Stok Kodu"), 110);
    code.footer = {SummaryKind::Count, QString(), QString()};
    columns.push_back(code);
    columns.push_back(text("Grdv_Spt_StokAdi", "STOK_ADI", QStringLiteral("Ürün Adı"), 220));
    // The header shows the same picture icon as the cells in place of a caption, so the caption is
    // empty and the header hint names the column.
    GridColumn picture = icon("grdSepetViewResim", "IMG", QString(), {{QStringLiteral("1"), icons.picture()}});
    picture.headerHint = QStringLiteral("Resim");
    picture.headerIcon = icons.picture();
    columns.push_back(picture);
    columns.push_back(text("grdv_spt_not", "sp_not", QStringLiteral("Not"), 100));
    columns.push_back(text("grdv_spt_kullanici", "sepet_kayit", QStringLiteral("Sepete atan"), 90));
    columns.push_back(text("grdv_spt_ureticikodu", "uretici_kodu", QStringLiteral("ORJİNAL KODU"), 100));
    GridColumn date = text("grdv_spt_tarih", "kayit_zamani", QStringLiteral("Tarih Saat"), 80);
    date.kind = ColumnKind::DateTime;
    date.format = QStringLiteral("dd.mm.yyyy");
    columns.push_back(date);
    columns.push_back(text("Grdv_Spt_Marka", "marka", QStringLiteral("Tedarikçi"), 100));
}

// Appends substitute, quantity, stock status and balance columns. The three status columns and the
// three balance columns run in parallel, one pair for each stock location, and applySession()
// later gives both members of a pair the same caption.
void addStock(std::vector<GridColumn>& columns, const catalogue::StockStatusIcons& icons,
              const catalogue::ResultGridHints& hints, std::function<bool()> customerSession)
{
    GridColumn substitute = icon("grdv_spt_Muadil", "muadil", QStringLiteral("M"),
                                 {{QStringLiteral("1"), icons.substituteInStock()},
                                  {QStringLiteral("2"), icons.substituteOutOfStock()}});
    substitute.headerHint = QStringLiteral("Muadil");
    // The hint codes must match the icon codes above: 1 is a substitute in stock, 2 a substitute
    // out of stock.
    substitute.hint = widgets::hintByCode({{QStringLiteral("1"), QStringLiteral("Muadili var, stokta mevcut")},
                                           {QStringLiteral("2"), QStringLiteral("Muadili var, stokta mevcut değil")}});
    columns.push_back(substitute);
    GridColumn quantity = number("Grdv_Spt_Miktar", "miktar", QStringLiteral("Miktar"), ",0.;-,0.");
    quantity.footer = {SummaryKind::Sum, QString::fromLatin1(QuantitySumFormat), QStringLiteral("T.Miktar")};
    columns.push_back(quantity);
    GridColumn status = icon("grdv_Spt_stokdurum", "stok_durum", QStringLiteral("Stok Durumu"), icons.stockStatuses());
    status.width = 80;
    // The session callback is handed on uncalled, so a column built before the session is known
    // still gives the right hint later.
    status.hint = statusHint(hints, customerSession);
    columns.push_back(status);
    // The second and third locations start hidden and without a caption or hint. They share the
    // icon set of the first, so a status code looks the same in each location.
    columns.push_back(icon("grdv_Spt_stokdurum1", "stok_durum1", QString(), icons.stockStatuses(), false));
    columns.push_back(icon("grdv_Spt_stokdurum2", "stok_durum2", QString(), icons.stockStatuses(), false));
    GridColumn factory = icon("grdSepetViewFabrikaStok", "TSTOKDURUM", QStringLiteral("Fabrika Stok"),
                              {{QStringLiteral("1"), icons.supplierStock()}});
    factory.width = 80;
    // Captures the hints by reference and asks them at hint time, which again requires the object
    // to live as long as the column.
    factory.hint = [&hints](const CellRef& cell) { return hints.supplierStock(cell); };
    columns.push_back(factory);
    columns.push_back(balance("Grdv_Spt_Bakiye", "STOK_BAKIYE", QStringLiteral("Bakiye")));
    columns.push_back(balance("Grdv_Spt_Bakiye1", "STOK_BAKIYE1", QString()));
    columns.push_back(balance("Grdv_Spt_Bakiye2", "STOK_BAKIYE2", QString()));
}

// Appends unit, prices, discounts and totals. Unit prices use the format with three decimals, list
// price and line totals the one with two. The visibility given to the seven discount columns is
// only a starting value, because applyColumnSettings() sets each of them from its own setting, and
// their captions are replaced by applySession().
void addPrices(std::vector<GridColumn>& columns)
{
    columns.push_back(text("grdv_Spt_birim", "olcu_br1", QStringLiteral("Birim"), 50));
    columns.push_back(number("Grdv_Spt_ListeFiyati", "Liste_fiat", QStringLiteral("Liste Fiyatı"), PriceFormat));
    columns.push_back(number("grdv_spt_isk1", "ORAN1", QStringLiteral("İsk1 %"), "", false));
    columns.push_back(number("grdv_spt_isk2", "ORAN2", QStringLiteral("İsk2 %"), "", false));
    columns.push_back(number("grdv_spt_isk3", "ORAN3", QStringLiteral("İsk3 %"), "", false));
    columns.push_back(number("grdv_spt_isk4", "ORAN4", QStringLiteral("İsk1 %"), ""));
    columns.push_back(number("grdv_spt_isk5", "ORAN5", QStringLiteral("Kmp %"), ""));
    columns.push_back(number("grdv_spt_KmpIsk", "ORAN6", QStringLiteral("KMP %"), "", false));
    columns.push_back(number("grdv_spt_isk7", "ORAN7", QString(), ""));
    columns.push_back(number("grdv_spt_CepIsk", "cep_isk", QStringLiteral("CEP %"), ""));
    columns.push_back(number("grdv_spt_OzelFiyat", "OZELFIYAT", QStringLiteral("Özel Fiyat"), PriceFormat, false));
    columns.push_back(number("Grdv_Spt_NetFiyat", "NETMALIYET", QStringLiteral("Net Fiyat"), UnitPriceFormat));
    columns.push_back(number("grdv_Spt_KDVNetFiyat", "KDVNETMALIYET", QStringLiteral("KDV'li Net Fiyat"), UnitPriceFormat));
    columns.push_back(number("Grdv_Spt_NetToplam", "NETTOPLAM", QStringLiteral("Net Toplam"), PriceFormat));
    columns.push_back(number("Grdv_Spt_KDVNetToplam", "KDVLINETTOPLAM", QStringLiteral("KDV'li Net Toplam"), PriceFormat));
    columns.push_back(text("grdSepetViewKampanya", "KAMPANYA", QString(), 40, false));
}

}  // namespace

// The returned callback decides on each call which kind of hint to give, so it follows a change of
// session without rebuilding the columns. The hints object is held by reference and must outlive
// the callback; customerSession is owned by it and must not be empty, since calling an empty
// std::function throws.
widgets::CellHint statusHint(const catalogue::ResultGridHints& hints, std::function<bool()> customerSession)
{
    return [&hints, customerSession = std::move(customerSession)](const CellRef& cell) {
        // Trimming lets a code padded with blanks still match: "1VAR " becomes "1VAR" and gives
        // "Stok Var".
        const QString code = cell.value().toString().trimmed();
        // Outside a customer session the status code plays no part; the product code is read from
        // another field of the same row.
        if (!customerSession())
            return hints.SupplyDetailsHint(cell.valueOf(QStringLiteral("stok_kodu")).toString());
        // The text for this code is supplied by a callback that may be unset, in which case the
        // hint is empty.
        if (code == QStringLiteral("3ARA"))
            return hints.arayinizCaption ? hints.arayinizCaption() : QString();
        // A code that is not in the table gives an empty string, because QHash::value returns a
        // default value for a missing key.
        return StatusTexts.value(code);
    };
}

// The three groups are appended in display order, so moving a call moves its whole group in the
// grid. The session callback can be moved because only the stock group uses it.
std::vector<GridColumn> build(const catalogue::StockStatusIcons& icons, const catalogue::ResultGridHints& hints,
                              std::function<bool()> customerSession)
{
    std::vector<GridColumn> columns;
    addIdentity(columns, icons);
    addStock(columns, icons, hints, std::move(customerSession));
    addPrices(columns);
    return columns;
}

// Replaces the captions from build() with the configured names. It must run before applyEdition(),
// which rewrites some of the balance captions set here; run afterwards, it would overwrite
// "İSTANBUL" with the second location's name.
void applySession(widgets::DataGrid& grid, const TProperties& properties, const TProgramUser& user)
{
    const QStringList locations = {properties.StokDurumCaption, properties.StokDurumCaption1,
                                   properties.StokDurumCaption2};
    const QStringList statusColumns = {"grdv_Spt_stokdurum", "grdv_Spt_stokdurum1", "grdv_Spt_stokdurum2"};
    const QStringList balanceColumns = {"Grdv_Spt_Bakiye", "Grdv_Spt_Bakiye1", "Grdv_Spt_Bakiye2"};
    // Index 1, for example, gives StokDurumCaption1 to both grdv_Spt_stokdurum1 and
    // Grdv_Spt_Bakiye1. The three lists must keep the same length and order.
    for (int index = 0; index < 3; ++index) {
        grid.setColumnCaption(statusColumns[index], locations[index]);
        grid.setColumnCaption(balanceColumns[index], locations[index]);
    }
    const QStringList discountNames = {properties.IskKolon1, properties.IskKolon2, properties.IskKolon3,
                                       properties.IskKolon4, properties.IskKolon5, properties.IskKolon6,
                                       properties.IskKolon7};
    for (int index = 0; index < 7; ++index)
        grid.setColumnCaption(QString::fromLatin1(DiscountColumns[index]), discountNames[index]);
    // "E" marks a representative. CEP % needs only that, the special price also needs the user's
    // own permission; both are hidden explicitly otherwise, because build() creates CEP % visible.
    const bool representative = user.Plasiyermi == QStringLiteral("E");
    grid.setColumnVisible(QStringLiteral("grdv_spt_CepIsk"), representative);
    grid.setColumnVisible(QStringLiteral("grdv_spt_OzelFiyat"), representative && user.IsOzelFiyat);
}

// Sets the visibility of each listed column both ways, so the defaults from build() no longer
// matter for them. Columns that are not listed stay as they are.
void applyColumnSettings(widgets::DataGrid& grid, const catalogue::KolonAyarValues& values)
{
    struct Governed {
        const char* setting;
        const char* column;
    };
    // A setting may govern several columns: kl_kdv_dahil_net_maliyet switches both the unit price
    // and the line total with VAT. The name pairs do not always match by number, as kl_isk6
    // belongs to grdv_spt_KmpIsk.
    static constexpr Governed governed[] = {
        {"kl_ureticikodu", "grdv_spt_ureticikodu"},
        {"kl_stok_durumu", "grdv_Spt_stokdurum"},
        {"kl_TedarikciDurum", "grdSepetViewFabrikaStok"},
        {"kl_bakiye", "Grdv_Spt_Bakiye"},
        {"kl_liste_fiyati", "Grdv_Spt_ListeFiyati"},
        {"kl_isk1", "grdv_spt_isk1"},
        {"kl_isk2", "grdv_spt_isk2"},
        {"kl_isk3", "grdv_spt_isk3"},
        {"kl_isk4", "grdv_spt_isk4"},
        {"kl_isk5", "grdv_spt_isk5"},
        {"kl_isk6", "grdv_spt_KmpIsk"},
        {"kl_isk7", "grdv_spt_isk7"},
        {"kl_net_maliyet", "Grdv_Spt_NetFiyat"},
        {"kl_kdv_dahil_net_maliyet", "grdv_Spt_KDVNetFiyat"},
        {"kl_kdv_dahil_net_maliyet", "Grdv_Spt_KDVNetToplam"},
    };
    for (const Governed& entry : governed)
        grid.setColumnVisible(QString::fromLatin1(entry.column), values.shows(QString::fromLatin1(entry.setting)));
}

namespace {

// The first two status columns, or for the given sessions "Bakiye" and the second balance column instead.
void statusOrBalances(widgets::DataGrid& grid, bool balancesInstead)
{
    for (const char* status : {"grdv_Spt_stokdurum", "grdv_Spt_stokdurum1"})
        grid.setColumnVisible(QString::fromLatin1(status), !balancesInstead);
    for (const char* balance : {"Grdv_Spt_Bakiye", "Grdv_Spt_Bakiye1"})
        grid.setColumnVisible(QString::fromLatin1(balance), balancesInstead);
}

// The firm's own branch (the first stock location), Istanbul and the other branch side by side.
void branchBalances(widgets::DataGrid& grid, const TProperties& properties)
{
    grid.setColumnCaption(QStringLiteral("Grdv_Spt_Bakiye"), properties.StokDurumCaption + QStringLiteral(" Bakiye"));
    grid.setColumnVisible(QStringLiteral("Grdv_Spt_Bakiye2"), true);
    grid.setColumnCaption(QStringLiteral("Grdv_Spt_Bakiye2"), properties.StokDurumCaption2);
    const QString istanbul = QStringLiteral("Grdv_Spt_Bakiye1");
    grid.setColumnVisible(istanbul, true);
    grid.setColumnCaption(istanbul, QStringLiteral("İSTANBUL"));
    // The column is reused for another value: it now reads S_YEDEK1 instead of STOK_BAKIYE1, hence
    // the fixed caption and narrower width.
    grid.setColumnField(istanbul, QStringLiteral("S_YEDEK1"));
    grid.setColumnWidth(istanbul, 40);
    // The target is worked out from where the status column stands at this moment: if its visual
    // index is 11, the column goes to 10.
    grid.moveColumn(istanbul, grid.visualIndex(QStringLiteral("grdv_Spt_stokdurum")) - 1);
}

}  // namespace

// At most one branch runs, chosen by an exact, case-sensitive match of the edition name; other
// editions keep the grid as it is. It has to follow applyColumnSettings(), because both set
// visibility: in "virta" the status column must end up hidden even when kl_stok_durumu shows it.
void applyEdition(widgets::DataGrid& grid, const TProperties& properties, const TProgramUser& user)
{
    const QString& edition = properties.FCompanyBr;
    const bool representative = user.Plasiyermi == QStringLiteral("E");
    // For these users the two VAT columns read the same fields as the net columns, so both pairs
    // show the net amounts, and the product name column shows ORJINAL_KOD.
    if (edition == QStringLiteral("TORLU") && user.bYedek) {
        grid.setColumnField(QStringLiteral("Grdv_Spt_StokAdi"), QStringLiteral("ORJINAL_KOD"));
        grid.setColumnField(QStringLiteral("grdv_Spt_KDVNetFiyat"), QStringLiteral("NETMALIYET"));
        grid.setColumnField(QStringLiteral("Grdv_Spt_KDVNetToplam"), QStringLiteral("NETTOPLAM"));
    } else if (edition == QStringLiteral("zolvane")) {
        // "zolvane" and "Pemarok" pass the condition as the argument, so the columns are set for
        // every user; "Gomsa" tests it first and leaves other users' columns alone.
        statusOrBalances(grid, user.KullaniciTipi == 2);
    } else if (edition == QStringLiteral("KorbaTelevin")) {
        grid.setColumnField(QStringLiteral("grdv_Spt_StokKodu"), QStringLiteral("KULL1S"));
    } else if (edition == QStringLiteral("virta")) {
        grid.setColumnCaption(QStringLiteral("Grdv_Spt_Marka"), QStringLiteral("Ürün"));
        grid.setColumnVisible(QStringLiteral("grdv_Spt_stokdurum"), false);
        grid.setColumnVisible(QStringLiteral("Grdv_Spt_NetToplam"), false);
    } else if (edition == QStringLiteral("Pemarok")) {
        statusOrBalances(grid, representative);
    } else if (edition == QStringLiteral("Gomsa") && representative) {
        statusOrBalances(grid, true);
    } else if (edition == QStringLiteral("tesmin") && representative) {
        branchBalances(grid, properties);
    }
}

// Copies the catalogue's balance visibility to the basket, so it needs calling again whenever that
// visibility changes. "Olvar" follows for every user, "Nilo" and "virta" only for representatives;
// elsewhere the list stays empty and nothing is changed.
void followCatalogueBalance(widgets::DataGrid& grid, const TProperties& properties, const TProgramUser& user,
                            bool catalogueBalanceShown)
{
    const QString& edition = properties.FCompanyBr;
    const bool representative = user.Plasiyermi == QStringLiteral("E");
    QStringList following;
    if (edition == QStringLiteral("Nilo") && representative)
        following = {"Grdv_Spt_Bakiye1"};
    else if ((edition == QStringLiteral("virta") && representative) || edition == QStringLiteral("Olvar"))
        following = {"Grdv_Spt_Bakiye1", "Grdv_Spt_Bakiye2"};
    for (const QString& column : following)
        grid.setColumnVisible(column, catalogueBalanceShown);
}

}  // namespace kv::basket::BasketGridColumns
