/*
 * Tailors the result grid to the edition named in FCompanyBr. Page, grid, legend, login role and
 * two menu actions are bundled into one value, and the single rule registered for the edition
 * changes captions, visibility, positions, fields and fonts through its helpers. Columns are
 * addressed by the names given in ResultGridColumns, so they must be in the grid beforehand. An
 * edition without a rule keeps the grid as built, with the stock movements action hidden.
 */
#include "catalogue/ResultGridVariants.h"
#include "app/AppContext.h"
#include "catalogue/ResultGridColumns.h"
#include "catalogue/SearchPage.h"
#include "catalogue/StockLegend.h"
#include "widgets/DataGrid.h"
#include "widgets/ResultSetModel.h"
#include <QAction>
#include <QHash>
#include <functional>

namespace kv::catalogue::ResultGridVariants {

namespace {

// What one edition's tailoring works on.
struct Tailoring {
    // The order of the members matters: apply fills them by position, and swapping the two flags
    // or the two actions would still compile. The references are valid only while apply runs, so a
    // rule must not keep them in a callback it stores.
    SearchPage& page;
    widgets::DataGrid& grid;
    StockLegend& legend;
    const AppContext& context;
    bool officeStaff;     // user type 2
    bool representative;  // any representative login
    // Both actions must already be children of the grid under their object names, since findChild
    // returns null for a missing one and the rules use the pointers directly.
    QAction* stockMovements;
    QAction* excel;

    // The helpers are const because they change the grid behind the reference and not this struct,
    // which lets rules take it as const.
    void show(const char* column, bool visible = true) const { grid.setColumnVisible(name(column), visible); }
    // Captions are decoded as UTF-8 for their Turkish letters; names and fields hold only Latin-1
    // characters.
    void caption(const char* column, const char* text) const { grid.setColumnCaption(name(column), QString::fromUtf8(text)); }
    void move(const char* column, int position) const { grid.moveColumn(name(column), position); }
    void width(const char* column, int value) const { grid.setColumnWidth(name(column), value); }
    void align(const char* column, Qt::Alignment alignment) const { grid.setColumnAlignment(name(column), alignment); }
    void field(const char* column, const char* value) const { grid.setColumnField(name(column), QString::fromLatin1(value)); }
    // For columns that start hidden and have no place in the grid until an edition gives them a
    // meaning.
    void captioned(const char* column, const char* text) const
    {
        show(column);
        caption(column, text);
    }
    // Sets the state both ways, so a login of the other kind ends with the action hidden.
    void stockMovementsForOffice() const { stockMovements->setVisible(officeStaff); }
    void stockMovementsForReps() const { stockMovements->setVisible(representative); }
    // Balance columns in place of the first two status columns.
    void balancesInsteadOfStatuses() const
    {
        show("grdAramaViewBakiye");
        show("grdAramaViewBakiye1");
        show("grdAramaViewStokDurumu", false);
        show("grdAramaViewStokDurumu1", false);
    }
    // Starts from the current style, so line colours and other settings survive. When no row font
    // is set yet, the grid's own font is the base and only size and weight change.
    void fonts(bool bold) const
    {
        widgets::GridStyle style = grid.model()->gridStyle();
        QFont font = style.rowFont.value_or(grid.font());
        font.setPointSize(10);
        font.setBold(bold);
        style.rowFont = font;
        grid.setGridStyle(style);
    }
    static QString name(const char* column) { return QString::fromLatin1(column); }
};

// Used by kelso, Sorva and dramo, three of the four editions for which discountChain returns no
// text.
void noListPriceHintDetail(const Tailoring& t)
{
    t.captioned("grdAramaViewAciklama", "Detay");
    t.width("grdAramaViewAciklama", 100);
}

void torlu(const Tailoring& t)
{
    // For these logins the name column shows ORJINAL_KOD, and the cost including VAT takes its
    // value from netmaliyet, so both cost columns show the same figure. The money columns change
    // to euros along with it.
    if (t.context.user->bYedek) {
        t.field("grdAramaViewStokAdi", "ORJINAL_KOD");
        t.field("grdAramaViewKDVDahilMaliyet", "netmaliyet");
        // Takes the shared list, so a money column added there is switched to euros as well.
        for (const QString& money : ResultGridColumns::moneyColumns())
            t.grid.setColumnFormat(money, QStringLiteral(",0.00 €;-,0.00 €"));
    }
    t.stockMovementsForOffice();
}

void tivel(const Tailoring& t)
{
    t.show("grdAramaViewKoliAdet");
    t.captioned("grdAramaViewAciklama", "");
    t.move("grdAramaViewAciklama", 34);
    t.width("grdAramaViewAciklama", 30);
    t.align("grdAramaViewAciklama", Qt::AlignCenter);
    // Ignores the cell and gives each row the same bold text, and captures nothing, so it can
    // outlive the rule.
    t.grid.setColumnStyle(QStringLiteral("grdAramaViewAciklama"), [](const widgets::CellRef&) {
        widgets::CellStyle style;
        style.bold = true;
        style.pixelSize = 15;
        return style;
    });
    t.stockMovementsForOffice();
}

// Status and balance columns of the same place get the same caption, because either may be the
// visible one.
void korvendalis(const Tailoring& t)
{
    t.caption("grdAramaViewStokDurumu", "MERKEZ");
    t.caption("grdAramaViewBakiye", "MERKEZ");
    t.caption("grdAramaViewStokDurumu1", "ŞUBE");
    t.caption("grdAramaViewBakiye1", "ŞUBE");
    t.show("grdAramaViewStokDurumu1");
    t.caption("grdAramaViewRafKodu", "M.Raf Kodu");
    t.captioned("grdAramaViewAciklama", "Ş.Raf Kodu");
    t.move("grdAramaViewAciklama", 37);
    t.align("grdAramaViewAciklama", Qt::AlignRight | Qt::AlignVCenter);
    // Only the branch balance is turned on here; the visibility of the MERKEZ balance stays as it
    // was.
    if (t.representative)
        t.show("grdAramaViewBakiye1");
    t.stockMovementsForOffice();
}

// Uses two free text columns for edition data. The measurement is aligned right so that numbers
// line up.
void varnesko(const Tailoring& t)
{
    t.page.setLargeIcons();
    t.fonts(false);
    t.captioned("grdAramaViewAciklama", "TEDARİKÇİ NO");
    t.captioned("grdAramaViewAciklama1", "ÖLÇÜ (MM)");
    t.move("grdAramaViewAciklama1", 4);
    t.align("grdAramaViewAciklama1", Qt::AlignRight | Qt::AlignVCenter);
    t.stockMovementsForOffice();
}

void sivren(const Tailoring& t)
{
    t.caption("grdAramaViewUreticiKodu", "OEM NO");
    // Each move counts positions in the order left by the one before, so these calls cannot be
    // rearranged freely. In the order build gives, this column goes from index 4 to 2, between the
    // code and the product name.
    t.move("grdAramaViewUreticiKodu", 2);
    t.captioned("grdAramaViewAciklama", "MOTOR HACMİ");
    t.move("grdAramaViewAciklama", 7);
    t.move("grdAramaViewResim", 8);
    t.align("grdAramaViewstokkodu", Qt::AlignCenter);
    t.stockMovementsForOffice();
}

void zolvane(const Tailoring& t)
{
    // The names shift by one column: the price without VAT is labelled as such, and NET MALİYET
    // now heads the price including VAT.
    t.caption("grdAramaViewNetMaliyet", "KDVSİZ MALİYET");
    t.caption("grdAramaViewKDVDahilMaliyet", "NET MALİYET");
    t.show("grdAramaViewStokDurumu");
    t.show("grdAramaViewStokDurumu1");
    // Has to follow the two calls above, because it hides the same status columns again. In
    // reverse order office staff would see statuses and balances together.
    if (t.officeStaff)
        t.balancesInsteadOfStatuses();
    t.stockMovementsForOffice();
}

void virta(const Tailoring& t)
{
    t.caption("grdAramaViewMarka", "Ürün");
    t.caption("grdAramaViewArac", "Ebat");
    t.captioned("grdAramaViewAciklama", "Marka");
    t.captioned("grdAramaViewAciklama1", "Tipi");
    // Only the binding changes; caption and format stay those of the list price.
    t.field("grdAramaViewListeFiyati", "LISTE_FIATKDV");
    if (t.representative) {
        t.show("grdAramaViewBakiye1");
        t.show("grdAramaViewBakiye2");
        t.excel->setVisible(true);
    }
    t.stockMovementsForOffice();
}

void ferin(const Tailoring& t)
{
    t.caption("grdAramaViewMarka", "Marka");
    t.show("grdAramaViewKoliAdet");
    t.captioned("grdAramaViewAciklama", "Kdv");
    t.width("grdAramaViewAciklama", 40);
    const auto& columns = t.grid.model()->columns();
    // Finds neighbours by name instead of a fixed index, so the rule holds when columns are added
    // before them. A name that is not found gives 0, the first position.
    auto positionOf = [&](const char* column) {
        for (size_t index = 0; index < columns.size(); ++index) {
            if (columns[index].name == Tailoring::name(column))
                return int(index);
        }
        return 0;
    };
    // The subtraction allows for the column leaving its old place on the left. In the order of
    // build the list price is at index 29 and this column at 6, so the target is 28.
    t.move("grdAramaViewAciklama", positionOf("grdAramaViewListeFiyati") - 1);
    t.move("grdAramaViewAciklama1", positionOf("grdAramaViewBakiye"));
    t.stockMovementsForOffice();
}

void tesmin(const Tailoring& t)
{
    t.caption("grdAramaViewUreticiKodu", "Üretici Kodu");
    t.caption("grdAramaViewArac", "Orjinal Kodu");
    // Representatives, not office staff, get the action in this edition.
    t.stockMovementsForReps();
    t.show("grdAramaViewBakiye2");
    // The header texts come from the properties, so they can differ between installations, while
    // the one for the second balance is fixed below.
    t.grid.setColumnHeaderHint(QStringLiteral("grdAramaViewBakiye"), t.context.properties->StokDurumCaption);
    t.grid.setColumnHeaderHint(QStringLiteral("grdAramaViewBakiye2"), t.context.properties->StokDurumCaption2);
    t.show("grdAramaViewBakiye1");
    // The new field no longer matches the one its styler was made for, so this balance loses the
    // red and green and keeps the row's colours.
    t.field("grdAramaViewBakiye1", "S_YEDEK1");
    t.grid.setColumnHeaderHint(QStringLiteral("grdAramaViewBakiye1"), QStringLiteral("İSTANBUL"));
    t.width("grdAramaViewBakiye1", 40);
    // Index 17 is where build places the first status column.
    t.move("grdAramaViewBakiye1", 17);
}

void torvesk(const Tailoring& t)
{
    // Works on a copy of the current style and replaces only the line colour, keeping fonts.
    widgets::GridStyle style = t.grid.model()->gridStyle();
    style.gridLine = QColor(58, 58, 58);
    t.grid.setGridStyle(style);
    if (t.representative) {
        t.show("grdAramaViewGiris");
        t.show("grdAramaViewCikis");
    }
    // Removes legend entries for states this edition does not explain; they are addressed by their
    // control names.
    for (const char* entry : {"pnlKritik", "lblStokDurumInfoArayiniz", "pnlTedarik", "pnlSiparisIle"})
        t.legend.hideEntry(QString::fromLatin1(entry));
}

void olvar(const Tailoring& t)
{
    // The other two balances follow the first one, so its visibility must be settled before this
    // rule runs. When it is hidden they are hidden too.
    const bool balance = t.grid.isColumnVisible(QStringLiteral("grdAramaViewBakiye"));
    t.show("grdAramaViewBakiye1", balance);
    t.show("grdAramaViewBakiye2", balance);
    t.show("grdAramaViewKoliAdet");
}

void quelmari(const Tailoring& t)
{
    // Other logins keep the default captions, and the action for stock movements stays hidden
    // because no line here shows it.
    if (!t.representative)
        return;
    t.captioned("grdAramaViewBakiye", "Esenyurt");
    t.captioned("grdAramaViewBakiye1", "İkitelli");
    t.captioned("grdAramaViewBakiye2", "Küçük çekmece");
}

using Rule = std::function<void(const Tailoring&)>;

// The table is built once, on first use. Keys are case sensitive and a misspelt one simply finds
// no rule; for a key listed twice the later entry would win.
const QHash<QString, Rule>& rules()
{
    static const QHash<QString, Rule> table = {
        {"TORLU", torlu},
        {"Tivel", tivel},
        {"Korvendalis", korvendalis},
        {"Ekrom", [](const Tailoring& t) { t.move("grdAramaViewResim", 11); t.stockMovementsForOffice(); }},
        {"lumra", [](const Tailoring& t) { t.stockMovementsForOffice(); }},
        {"VinKel", [](const Tailoring& t) { t.stockMovementsForOffice(); }},
        {"vadromelk", [](const Tailoring& t) { t.stockMovementsForOffice(); }},
        {"Pirel", [](const Tailoring& t) { t.stockMovementsForOffice(); if (!t.officeStaff) t.excel->setVisible(false); }},
        {"Varnesko", varnesko},
        {"Sivren", sivren},
        {"zolvane", zolvane},
        {"KorbaTelevin", [](const Tailoring& t) { t.field("grdAramaViewstokkodu", "KULL1S"); t.stockMovementsForOffice(); }},
        {"Nilo", [](const Tailoring& t) {
             t.caption("grdAramaViewKDVDahilMaliyet", "Net Maliyet");
             if (t.representative) t.show("grdAramaViewBakiye1");
             t.stockMovementsForOffice();
         }},
        {"virta", virta},
        {"Pemarok", [](const Tailoring& t) {
             t.show("grdAramaViewStokDurumu");
             t.show("grdAramaViewStokDurumu1");
             // Same order as in zolvane: the statuses are shown first, then replaced for
             // representatives.
             if (t.representative) t.balancesInsteadOfStatuses();
         }},
        {"Lorvinta", [](const Tailoring& t) { t.stockMovementsForReps(); }},
        {"kelso", [](const Tailoring& t) {
             noListPriceHintDetail(t);
             t.stockMovementsForOffice();
             // Only ever hides the export: for office staff its visibility stays as the page set
             // it, where virta and pusko switch it on.
             if (!t.officeStaff) t.excel->setVisible(false);
         }},
        {"Sorva", [](const Tailoring& t) {
             noListPriceHintDetail(t);
             if (t.representative) t.show("grdAramaViewBakiye1");
             t.stockMovementsForOffice();
             if (!t.officeStaff) t.excel->setVisible(false);
         }},
        {"dramo", [](const Tailoring& t) {
             noListPriceHintDetail(t);
             t.stockMovementsForOffice();
             if (!t.officeStaff) t.excel->setVisible(false);
         }},
        {"Gomsa", [](const Tailoring& t) {
             t.caption("grdAramaViewMarka", "Marka");
             if (t.representative) t.balancesInsteadOfStatuses();
             t.stockMovementsForOffice();
         }},
        {"ferin", ferin},
        {"tesmin", tesmin},
        {"Merdo", [](const Tailoring& t) { t.stockMovementsForReps(); }},
        {"pusko", [](const Tailoring& t) { t.stockMovementsForReps(); if (t.representative) t.excel->setVisible(true); }},
        {"Temuzo", [](const Tailoring& t) { t.field("grdAramaViewListeFiyati", "SATIS1"); }},
        {"torvesk", torvesk},
        {"DelmoVask", [](const Tailoring& t) { t.fonts(true); }},
        {"Pendrovaluks", [](const Tailoring& t) { t.fonts(true); t.stockMovementsForReps(); }},
        {"Hormalek", [](const Tailoring& t) { t.page.setLargeIcons(); t.fonts(true); t.stockMovementsForReps(); }},
        {"Olvar", olvar},
        {"Brumo", [](const Tailoring& t) { if (t.representative) t.captioned("grdAramaViewArac", "KOD1"); }},
        {"Quelmari", quelmari},
    };
    return table;
}

}  // namespace

// Needs a grid that already has its columns, visibility settings and context menu actions, since
// the rules read and change all three.
void apply(SearchPage& page, StockLegend& legend, AppContext& context)
{
    widgets::DataGrid& grid = page.grid();
    const Tailoring tailoring{page,
                              grid,
                              legend,
                              context,
                              context.user->KullaniciTipi == 2,
                              context.user->Plasiyermi == QStringLiteral("E"),
                              grid.findChild<QAction*>(QStringLiteral("mmStokHareket")),
                              grid.findChild<QAction*>(QStringLiteral("mnItemArama_Excel"))};
    // Hidden first, so rules that do not mention the action, such as Olvar and Temuzo, and
    // editions without a rule end with it hidden.
    tailoring.stockMovements->setVisible(false);
    // Both calls return the same static table, which makes comparing the iterator with end valid.
    if (const auto rule = rules().find(context.properties->FCompanyBr); rule != rules().end())
        (*rule)(tailoring);
    // Runs last so that the enabled state follows what the rule decided about visibility.
    tailoring.stockMovements->setEnabled(tailoring.stockMovements->isVisible());
}

}  // namespace kv::catalogue::ResultGridVariants
