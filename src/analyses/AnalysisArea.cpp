/*
 * Builds the analysis pages of the main window in code: for each one a tab, its date, month or day
 * inputs, a grid with columns and totals, an export menu item and a button. The constructor lays
 * the pages out, and the ap_ procedures run later, from the button handlers, which read the inputs
 * and the user's codes at the moment of the press. Columns are tied to the data by field name, so
 * a procedure and its column list must change together. Double clicks hand the row to the basket,
 * the picture window, an invoice or the dispatch window. applyLoginPresets fills the date fields
 * collected in m_todays and m_wholeYears while the pages were built.
 */
#include "analyses/AnalysisArea.h"
#include "analyses/AnalysisColumns.h"
#include "analyses/AnalysisPage.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "app/TfrmListeMain.h"
#include "basket/SevkTipi.h"
#include "catalogue/ResimWindow.h"
#include "core/TProgramUser.h"
#include "db/Query.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"
#include "widgets/GridExport.h"
#include "widgets/MasterDetailGrid.h"
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLayout>
#include <QPushButton>
#include <QSpinBox>

namespace kv::analyses {

namespace {

namespace col = columns;
using widgets::DataGrid;
using widgets::GridColumn;
using widgets::MasterDetailGrid;

// Gives the prefix handed to the column builders, so that "grdHareketsiz" becomes
// "grdHareketsiz_". The arrivals page does not use it and passes a prefix without the underscore.
QString prefixOf(const char* grid) { return QString::fromLatin1(grid) + u'_'; }

// Drops the time of day: a range from 1 to 31 December reaches the procedure as 1 December 00:00
// and 31 December 00:00. The procedure therefore receives the start of the last day, not its end.
QDateTime dayOf(const QDateEdit& edit) { return QDateTime(edit.date(), QTime(0, 0)); }

// The text of an order's SEVKTIPI: a shipping type or the order's balance-tracking choice.
GridColumn shipmentType(const QString& prefix)
{
    // The column is built as plain text first; the texts map set after it then gives the wording
    // for the stored codes, in the same way as the ISLEM column of the payment page.
    GridColumn column = col::text(prefix, "SEVKTIPI", "Sevk Tipi", 170);
    column.texts = basket::sevkTipiTexts(QStringLiteral("NORMAL SEVK"), QStringLiteral("ACİL SEVK"));
    return column;
}

// Columns of the master level of the order analysis. The totals below address columns by position,
// so a column inserted in the list shifts them.
std::vector<GridColumn> orderColumns(const QString& p)
{
    std::vector<GridColumn> c = {col::text(p, "KOD1", "Bölge", 90),
                                 col::text(p, "siparis_no", "Siparis No", 80),
                                 col::text(p, "PLSKODU", "Cari Plasiyer Kodu", 90),
                                 col::text(p, "cari_kod", "Cari Kod", 100),
                                 col::text(p, "cari_isim", "Cari İsim", 220),
                                 col::date(p, "tarih", "Tarih", 120, "dd.mm.yyyy hh:nn"),
                                 shipmentType(p),
                                 col::text(p, "SEVKFIRMA", "Sevk Firma", 110),
                                 col::text(p, "entegre_no", "Entegre No", 120),
                                 col::text(p, "onaylanmis", "Onaylanmışmı?", 80),
                                 col::text(p, "plasiyermi", "Plasiyermi?", 70),
                                 col::text(p, "plasiyer_kodu", "Plasiyer Kodu", 80),
                                 col::number(p, "genel_toplam", "Genel Toplam", 110),
                                 col::text(p, "siparis_not", "Mesaj", 200),
                                 col::text(p, "siparis_yanit", "Yanıt", 200)};
    // Position 1 is siparis_no, which carries the count of orders, and position 12 is
    // genel_toplam, which carries the sum. Adding a column before either one means moving these
    // indexes too.
    col::withCount(c[1]);
    col::withSum(c[12], "#,###.##");
    return c;
}

// Columns of the detail level of the order analysis. The field siparis_no, which links a line to
// its order, is not among them, so the link does not rest on a shown column.
std::vector<GridColumn> orderLineColumns(const QString& p)
{
    std::vector<GridColumn> c = {col::text(p, "stok_kodu", "Stok Kodu", 120), col::text(p, "stok_adi", "Stok Adı", 220),
                                 col::text(p, "CARI_KODU", "Cari Kodu", 100),
                                 col::number(p, "miktar", "Miktar", 60, col::Quantity),
                                 col::stockStatus(p, "STOK_DURUM", "Stok Durumu")};
    // Field and caption pairs for the six discount columns, kept in a table so that they share one
    // width and the Discount format. They land between the stock state and the two user columns,
    // because columns are appended in the order they are to appear.
    const char* const discounts[][2] = {{"ISK1", "İsk 1"}, {"ISK2", "İsk 2"}, {"ISK3", "İsk 3"},
                                        {"ISK4", "İsk 4"}, {"ISK5", "İsk 5"}, {"ISK6", "İsk 6"}};
    for (const auto& [field, caption] : discounts)
        c.push_back(col::number(p, field, caption, 45, col::Discount));
    c.push_back(col::text(p, "KAYIT_ID", "Kaydeden", 90));
    c.push_back(col::text(p, "GONDEREN_ID", "Gönderen", 90));
    c.push_back(col::number(p, "net_fiat", "Net Fiyat", 90));
    c.push_back(col::number(p, "nettutar", "Net Tutar", 100));
    c.push_back(col::number(p, "kdvnettutar", "Kdv Dahil Net Tutar ", 120));
    return c;
}

// The product pages' columns: picture, code, name, maker's code, then what the page adds.
std::vector<GridColumn> productColumns(const QString& p, const char* makerField)
{
    // The picture column has to stay first: addProductRowActions takes the first visible column of
    // the grid for the picture and treats a double click on any other column as an order.
    return {col::picture(p), col::text(p, "stok_kodu", "Stok Kodu", 120), col::text(p, "stok_adi", "Ürün Adı", 260),
            col::text(p, makerField, "Üretici Kodu", 110)};
}

// Appends the closing columns of a product page to c, so a page can put its own columns in
// between. Idle stock adds its balance before this call and passes false, which leaves out the
// stock state; the other product pages pass true.
void addProductTail(std::vector<GridColumn>& c, const QString& p, bool status)
{
    if (status)
        c.push_back(col::stockStatus(p, "stok_durum", "Stok Durum"));
    c.push_back(col::text(p, "marka", "Marka", 100));
    c.push_back(col::text(p, "arac_marka", "Araç", 120));
}

// Shared by both bonus pages. The fields TIPI, BELGE_NO, TARIH, CARI_KOD and CARI_ISIM are also
// read by name when a row's invoice is opened, so renaming one here is not enough.
std::vector<GridColumn> bonusColumns(const QString& p)
{
    std::vector<GridColumn> c = {col::text(p, "TIPI", "Tipi"),          col::text(p, "BELGE_NO", "Belge No"),
                                 col::date(p, "TARIH", "Tarih"),         col::text(p, "CARI_KOD", "Cari Kod"),
                                 col::text(p, "CARI_ISIM", "Cari İsim", 250), col::text(p, "ACIKLAMA", "Açıklama", 150),
                                 col::number(p, "TUTAR", "Tutar", 100),  col::number(p, "PRIM", "Prim", 100)};
    // Positions 6 and 7 are TUTAR and PRIM, the two amounts that get a sum captioned Toplam.
    col::withSum(c[6], "#,###.##", "Toplam");
    col::withSum(c[7], "#,###.##", "Toplam");
    return c;
}

// Used by both brand analysis pages and by the upper level of the customer's brand page, where the
// field marka is also the link to the products below.
std::vector<GridColumn> brandColumns(const QString& p)
{
    std::vector<GridColumn> c = {col::text(p, "marka", "MARKA", 160), col::number(p, "satis_tutari", "SATIŞ TUTARI", 140)};
    col::withSum(c[1], "#,###.##", "Toplam");
    return c;
}

// Open ERP order lines; the list that can ship adds the state and the balance, the other the
// supplier's open quantity.
std::vector<GridColumn> shipmentColumns(const QString& p, bool ready)
{
    // The 14 columns both lists share. With ready set, two more follow here, then three quantities
    // and the amount, 20 in all; without it, three quantities, the supplier's quantity and the
    // amount make 19.
    std::vector<GridColumn> c = {
        col::text(p, "kod1", "Bölge", 90),          col::text(p, "PLASIYER_KODU", "Plasiyer Kodu", 80),
        col::text(p, "CARI_KOD", "Cari Kod", 100),  col::text(p, "cari_isim", "Cari İsim", 200),
        col::text(p, "fisno", ready ? "Siparis No" : "Sipariş No", 120), col::date(p, "tarih", "Tarih"),
        col::text(p, "stok_kodu", "Stok Kodu", 120), col::text(p, "stok_adi", "Stok Adı", 200),
        col::text(p, "URETICI_KODU", "Üretici Kodu", 100), col::text(p, "MARKA", "Marka", 90),
        col::text(p, "GRUP_KODU", "Grup Kodu", 80), col::text(p, "KOD_1", "Kod 1", 70),
        col::text(p, "KOD_2", "Kod 2", 70),         col::text(p, "KOD_3", "Kod 3", 70)};
    if (ready) {
        c.push_back(col::text(p, "durumu", "Durumu", 150));
        c.push_back(col::number(p, "BAKIYE", "Bakiye", 70, col::Quantity));
    }
    const std::pair<const char*, const char*> quantities[] = {
        {"miktar", "Sipariş Miktarı"}, {"TESLIMMIK", "Sevk Edilen"}, {"KALANMIK", "Kalan Miktar"}};
    for (const auto& [field, caption] : quantities) {
        // The sum is attached through c.back(), so it must follow its push_back directly, before
        // another column is appended. The same pattern is used for the supplier's quantity and the
        // remaining amount.
        c.push_back(col::number(p, field, caption, 80, col::Quantity));
        col::withSum(c.back(), "###,##0");
    }
    if (!ready) {
        c.push_back(col::number(p, "stok_satsipmik", "Satıcı Siparişi", 80, col::Quantity));
        col::withSum(c.back(), "###,##0");
    }
    // The amount comes last in both lists and is the one total here with two fixed decimals; the
    // quantity sums are shown as whole numbers.
    c.push_back(col::number(p, "kalantutar", ready ? "Kalan Tutar" : "Kalan Sip. Tutarı", 110));
    col::withSum(c.back(), "###,##0.00");
    return c;
}

}  // namespace

// Keeps references to the context and the main window, and the button handlers use them long
// afterwards, so both must outlive this object. The calls below also fix the order in which the
// tabs are requested from the shell.
AnalysisArea::AnalysisArea(AppContext& context, TfrmListeMain& shell) : m_context(context), m_shell(shell)
{
    addOrderAnalysis();
    addIdleStock();
    addChangedPrices();
    addBonus("tabPlasiyerPrim", "Plasiyer Prim Hesabı", "btnPlasiyerPrim", "grdPlasiyerPrim", "mmPrimExcel", false);
    addBrandAnalysis("pgcPlasiyer", "tabPlsMarkaAnaliz", "Marka Satış Analizi", "btnMarkaPlasiyer", "grdPlsMarkaAnaliz",
                     "mmPlsMarkaAnaliz", false);
    addPaymentRatios();
    addSearches();
    addDispatchNotes();
    addShipmentList(true);
    addShipmentList(false);
    addBonus("tabTumPlsPrim", "Tüm Plasiyer Prim Hesabı", "btnTumPlsPrim", "grdTumPlsPrim", "mmPrimExcelSD", true);
    addCriticalStock();
    addBrandAnalysis("pgcSatisDestek", "tabMarkaAnaliz", "Marka Satiş Analizi", "btnMarkaAnaliz", "grdMarkaAnaliz",
                     "mmStdMarkaAnaliz", true);
    addArrivals();
    addBestSellers();
    addCustomerBrands();
}

// Finds or creates the tab and puts a new AnalysisPage in it. A tab the shell already has is
// reused, and then control and caption play no part; otherwise a sub page is added under control.
// The tab name is also the key in m_pages, and the page's object name is derived from it:
// "tabKritikStok" gives "tabKritikStokSayfa".
AnalysisPage& AnalysisArea::addPage(const char* control, const char* tab, const char* caption)
{
    const QString name = QString::fromLatin1(tab);
    QWidget* holder = m_shell.page(name);
    if (!holder)
        holder = m_shell.addSubPage(QString::fromLatin1(control), name, QString::fromUtf8(caption));
    auto* page = new AnalysisPage(m_context, name + QStringLiteral("Sayfa"));
    m_shell.setPageContent(name, page);
    m_pages.insert(name, page);
    return *page;
}

// The representative's code, read anew at each call so that it follows the current user. It is
// trimmed, so a code made of blanks counts as empty. The order, brand, payment and search pages
// turn an empty code into NULL; the bonus and dispatch note pages send it as text.
QString AnalysisArea::repScope() const { return m_context.user->CariPlasiyerKodu.trimmed(); }

void AnalysisArea::addExport(DataGrid& grid, const char* menuItem, bool hiddenAtStart)
{
    // The item is created even when it is to start hidden, so it can be shown later without being
    // built again. The two product pages under pgcStok start that way.
    QAction* item = widgets::GridExport::attachMenuItem(grid, m_context.dialogs, QString::fromLatin1(menuItem));
    item->setVisible(!hiddenAtStart);
}

// The focused level with every field of its data, in the older Excel format.
void AnalysisArea::addLevelExport(MasterDetailGrid& levels, const char* menuItem, bool hiddenAtStart)
{
    // Both levels get an action of their own, since each grid has its own menu. Which level is
    // exported is not tied to the menu used but decided when the item is chosen.
    for (DataGrid* grid : {&levels.master(), &levels.detail()}) {
        QAction* item = grid->addMenuAction(QString::fromUtf8(widgets::GridExport::MenuCaption), [this, &levels] {
            const QString chosen = m_context.dialogs.saveFileName(
                QString(), QString(), QString::fromUtf8(widgets::GridExport::FileFilter), QStringLiteral("xls"));
            // An empty name means that the file dialog was cancelled, so nothing is written.
            if (chosen.isEmpty())
                return;
            // The focus is asked for here, after the dialog. For the lower level allDetailRows()
            // is exported rather than the detail grid's own result set; the upper level gives its
            // whole result set.
            const bool master = levels.focusedLevel() == MasterDetailGrid::Level::Master;
            widgets::GridExport::ExportViewToExcel(master ? levels.master().resultSet() : levels.allDetailRows(), chosen);
        });
        // The two actions carry the same object name. Code that looks the item up to show or hide
        // it has to handle both, for example with findChildren, as findChild returns a single
        // match.
        item->setObjectName(QString::fromLatin1(menuItem));
        item->setVisible(!hiddenAtStart);
    }
}

// A master and detail page: orders above, their lines below, each level filled by its own
// procedure from the same representative and dates.
void AnalysisArea::addOrderAnalysis()
{
    AnalysisPage& page = addPage("pgcPlasiyer", "tabPlasiyerSiparisAnaliz", "Plasiyer Sipariş Analiz");
    QDateEdit* start = page.addDate(QStringLiteral("edtPAnalizBaslangic"), QStringLiteral("Başlangıç"));
    QDateEdit* end = page.addDate(QStringLiteral("edtPAnalizBitis"), QStringLiteral("Bitiş"));
    // Registers both fields to be set to today by applyLoginPresets; a date field that is not put
    // in one of the two lists gets no preset there.
    m_todays << start << end;
    MasterDetailGrid& levels = page.addLevels(QStringLiteral("grdPAnaliz"), QStringLiteral("grdPAnalizStokBilgileri"));
    // Master field first, detail field second. Here they have the same name; on the customer's
    // brand page they differ in case.
    levels.setLink(QStringLiteral("siparis_no"), QStringLiteral("siparis_no"));
    levels.master().setColumns(orderColumns(prefixOf("grdPAnaliz")));
    levels.detail().setColumns(orderLineColumns(prefixOf("grdPAnalizStokBilgileri")));
    addLevelExport(levels, "mmPlsSiparisAnaliz");
    page.addButton(QStringLiteral("btnPAnalizGetir"), QStringLiteral("Getir"), {}, [this, start, end, &levels] {
        // One binding for both queries, so that orders and lines are asked for with the same
        // parameters. It refers to the handler's locals and must not be kept beyond the handler.
        const auto bind = [&](db::Query& query) {
            const QString rep = repScope();
            if (rep.isEmpty())
                query.setNull(QStringLiteral("PLASIYERKODU"));
            else
                query.setText(QStringLiteral("PLASIYERKODU"), rep);
            query.setDateTime(QStringLiteral("BASLANGIC"), dayOf(*start));
            query.setDateTime(QStringLiteral("BITIS"), dayOf(*end));
        };
        // Emptied before the queries, so that rows of an earlier range do not stay on the screen
        // when the new range has no orders and the handler returns early.
        AnalysisPage::clear(levels);
        db::Query orders(m_context.data->dbSirket());
        orders.add(QStringLiteral("EXEC ap_SiparisAnaliz :PLASIYERKODU,:BASLANGIC,:BITIS"));
        bind(orders);
        // open() gives a reference to the result held by the query; std::move lets the grid take
        // the rows over. The query must not be read after this.
        levels.setMasterRows(std::move(orders.open()));
        if (levels.master().rowCount() == 0)
            return;
        // The second procedure runs only when there are orders for its lines to belong to.
        db::Query lines(m_context.data->dbSirket());
        lines.add(QStringLiteral("EXEC ap_SiparisAnalizDetay :PLASIYERKODU,:BASLANGIC,:BITIS"));
        bind(lines);
        levels.setDetailRows(std::move(lines.open()));
    });
}

void AnalysisArea::addIdleStock()
{
    AnalysisPage& page = addPage("pgcPlasiyer", "tabHareketsizStok", "Hareketsiz Stok");
    QSpinBox* days = page.addDays(QStringLiteral("edtHareketsizGun"), QStringLiteral("Belirtilen gün içinde hareketsiz stok"), 30);
    DataGrid& grid = page.addGrid(QStringLiteral("grdHareketsiz"));
    const QString p = prefixOf("grdHareketsiz");
    std::vector<GridColumn> c = productColumns(p, "URETICI_KODU");
    c.push_back(col::number(p, "stok_bakiye", "Stok Bakiye", 80, col::Quantity));
    addProductTail(c, p, false);
    c.push_back(col::number(p, "LISTE_FIAT", "Liste Fiyatı ", 90));
    grid.setColumns(std::move(c));
    addExport(grid, "mmHareketsizStok");
    // Has to come after setColumns, because it reads the name of the first visible column at once
    // and a grid without columns has none.
    addProductRowActions(grid, false);
    page.addButton(QStringLiteral("btnHareketsiz"), QStringLiteral("Getir"), {.login = true}, [this, days, &grid] {
        db::Query query(m_context.data->dbSirket());
        query.add(QStringLiteral("EXEC ap_HareketsizStok :CARIKOD,:DAY"));
        // The customer code is read at the press, not when the page is built, so the same page
        // serves whoever is logged in at that time.
        query.setText(QStringLiteral("CARIKOD"), m_context.user->CariKodu);
        query.setInt(QStringLiteral("DAY"), days->value());
        AnalysisPage::load(grid, query);
    });
}

void AnalysisArea::addChangedPrices()
{
    AnalysisPage& page = addPage("pgcPlasiyer", "tabFiyatiDegisen", "Fiyatı Değişen Ürünler");
    QSpinBox* days = page.addDays(QStringLiteral("edtDegisenGun"), QStringLiteral("Belirtilen Gün içinde Fiyatı değişenler"), 10);
    DataGrid& grid = page.addGrid(QStringLiteral("grdDegisen"));
    const QString p = prefixOf("grdDegisen");
    std::vector<GridColumn> c = productColumns(p, "URETICI_KODU");
    addProductTail(c, p, true);
    // The earlier price is placed just before the list price so that the two can be compared side
    // by side.
    c.push_back(col::number(p, "FIAT1", "Önceki Fiyat", 90));
    c.push_back(col::number(p, "LISTE_FIAT", "Liste Fiyatı ", 90));
    grid.setColumns(std::move(c));
    addExport(grid, "mmFiyatiDegisen");
    addProductRowActions(grid, false);
    page.addButton(QStringLiteral("btnDegisenGetir"), QStringLiteral("Getir"), {}, [this, days, &grid] {
        db::Query query(m_context.data->dbSirket());
        query.add(QStringLiteral("EXEC ap_FiyatiDegisen :CARIKOD,:DAY"));
        query.setText(QStringLiteral("CARIKOD"), m_context.user->CariKodu);
        query.setInt(QStringLiteral("DAY"), days->value());
        AnalysisPage::load(grid, query);
    });
}

// Builds two pages from one procedure. Without chosenRepresentative the page sits under
// pgcPlasiyer, uses the user's own code and opens invoices; with it the page sits under
// pgcSatisDestek, takes the code from a combo box and has no invoice opening.
void AnalysisArea::addBonus(const char* tab, const char* caption, const char* button, const char* gridName,
                            const char* menu, bool chosenRepresentative)
{
    AnalysisPage& page = addPage(chosenRepresentative ? "pgcSatisDestek" : "pgcPlasiyer", tab, caption);
    QComboBox* representative =
        chosenRepresentative ? page.addChoice(QStringLiteral("cmbPlsPrim"), QStringLiteral("Plasiyer Kodu")) : nullptr;
    // The names of the date fields are made from the tab name, so the two pages do not clash:
    // "tabTumPlsPrim" gives "tabTumPlsPrimBaslangic" and "tabTumPlsPrimBitis".
    const QString key = QString::fromLatin1(tab);
    QDateEdit* start = page.addDate(key + QStringLiteral("Baslangic"), QStringLiteral("Başlangıç"));
    QDateEdit* end = page.addDate(key + QStringLiteral("Bitis"), QStringLiteral("Bitiş"));
    m_wholeYears.append(qMakePair(start, end));
    DataGrid& grid = page.addGrid(QString::fromLatin1(gridName));
    grid.setColumns(bonusColumns(prefixOf(gridName)));
    addExport(grid, menu);
    // The list mixes several kinds of row. The predicate lets just those whose TIPI is exactly
    // "Satis Prim" open an invoice; a double click on another kind does nothing.
    if (!chosenRepresentative)
        addInvoiceOpening(grid, {"BELGE_NO", "CARI_KOD", "TARIH", "CARI_ISIM"}, [](const DataGrid& list) {
            return list.currentValue(QStringLiteral("TIPI")).toString() == QStringLiteral("Satis Prim");
        });
    AnalysisPage::Guards guards;
    guards.login = true;
    // Null on the representative's own page, where there is no combo box and so no choice to
    // require.
    guards.requiredChoice = representative;
    page.addButton(QString::fromLatin1(button), QStringLiteral("Getir"), guards, [this, representative, start, end, &grid] {
        db::Query query(m_context.data->dbSirket());
        query.add(QStringLiteral("EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS"));
        // The combo box's item data is the code that is sent, not the text shown for it.
        query.setText(QStringLiteral("PLASIYERKODU"), representative ? representative->currentData().toString() : repScope());
        query.setDateTime(QStringLiteral("BASLAMA"), dayOf(*start));
        query.setDateTime(QStringLiteral("BITIS"), dayOf(*end));
        AnalysisPage::load(grid, query);
    });
}

// Builds two pages from one procedure, like addBonus, but the parent tab control comes from the
// caller. The parameter chosenRepresentative must match it, as it decides whether the combo box
// exists and which guards apply.
void AnalysisArea::addBrandAnalysis(const char* control, const char* tab, const char* caption, const char* button,
                                    const char* gridName, const char* menu, bool chosenRepresentative)
{
    AnalysisPage& page = addPage(control, tab, caption);
    QComboBox* representative =
        chosenRepresentative ? page.addChoice(QStringLiteral("cmbPlasiyer"), QStringLiteral("Plasiyer Kodu")) : nullptr;
    const QString key = QString::fromLatin1(tab);
    QComboBox* start = page.addMonth(key + QStringLiteral("Baslangic"), QStringLiteral("Başlangıç"), 1);
    QComboBox* end = page.addMonth(key + QStringLiteral("Bitis"), QStringLiteral("Bitiş"), 12);
    DataGrid& grid = page.addGrid(QString::fromLatin1(gridName));
    grid.setColumns(brandColumns(prefixOf(gridName)));
    addExport(grid, menu);
    AnalysisPage::Guards guards;
    // The two variants are guarded differently: the user's own page sets the busy guard, the one
    // with a combo box requires a choice instead.
    guards.busy = !chosenRepresentative;
    guards.requiredChoice = representative;
    page.addButton(QString::fromLatin1(button), QStringLiteral("Getir"), guards, [this, representative, start, end, &grid] {
        db::Query query(m_context.data->dbSirket());
        query.add(QStringLiteral("EXEC ap_PlsMarkaAnaliz :PLASIYERKODU,:STARTMONTH,:ENDMONTH"));
        const QString rep = representative ? representative->currentData().toString() : repScope();
        if (rep.isEmpty())
            query.setNull(QStringLiteral("PLASIYERKODU"));
        else
            query.setText(QStringLiteral("PLASIYERKODU"), rep);
        // The procedure gets two month numbers and no year. With the presets 1 and 12 the whole
        // range of months is asked for.
        query.setInt(QStringLiteral("STARTMONTH"), AnalysisPage::monthOf(*start));
        query.setInt(QStringLiteral("ENDMONTH"), AnalysisPage::monthOf(*end));
        AnalysisPage::load(grid, query);
    });
}

void AnalysisArea::addPaymentRatios()
{
    AnalysisPage& page = addPage("pgcPlasiyer", "tabTahsilatAnalizi", "Tahsilat ve İade Analizi");
    QComboBox* start = page.addMonth(QStringLiteral("cmbTahsilatBaslangic"), QStringLiteral("Başlangıç"), 1);
    QComboBox* end = page.addMonth(QStringLiteral("cmbTahsilatBitis"), QStringLiteral("Bitiş"), 12);
    DataGrid& grid = page.addGrid(QStringLiteral("grdTahsilatAnalizi"));
    const QString p = prefixOf("grdTahsilatAnalizi");
    GridColumn kind = col::text(p, "ISLEM", "Tahsilat ve İadenin Toplam satışa Oranı", 300);
    // Maps the codes in ISLEM to what the user reads, so a row with IADEYUZDE is shown as İADE.
    // The keys must match the procedure's values exactly.
    kind.texts = {{QStringLiteral("IADEYUZDE"), QStringLiteral("İADE")},
                  {QStringLiteral("CEKODEMEYUZDE"), QStringLiteral("ÇEK TAHSİLATI")},
                  {QStringLiteral("SENETODEMEYUZDE"), QStringLiteral("SENET TAHSİLATI")},
                  {QStringLiteral("NAKITODEMEYUZDE"), QStringLiteral("NAKİT TAHSİLAT")},
                  {QStringLiteral("HAVALEODEMEYUZDE"), QStringLiteral("HAVALE TAHSİLATI")},
                  {QStringLiteral("KKARTIODEMEYUZDE"), QStringLiteral("K.KARTI TAHSİLATI")}};
    grid.setColumns({kind, col::number(p, "MIKTAR", "Yüzde", 100)});
    addExport(grid, "mmTahsilatAnalizi");
    page.addButton(QStringLiteral("btnTahsilatAnalizi"), QStringLiteral("Getir"), {}, [this, start, end, &grid] {
        db::Query query(m_context.data->dbSirket());
        query.add(QStringLiteral("EXEC ap_PlsOdemeAnalizi :PLASIYERKODU,:BAS,:BIT"));
        const QString rep = repScope();
        if (rep.isEmpty())
            query.setNull(QStringLiteral("PLASIYERKODU"));
        else
            query.setText(QStringLiteral("PLASIYERKODU"), rep);
        query.setInt(QStringLiteral("BAS"), AnalysisPage::monthOf(*start));
        query.setInt(QStringLiteral("BIT"), AnalysisPage::monthOf(*end));
        AnalysisPage::load(grid, query);
    });
}

void AnalysisArea::addSearches()
{
    AnalysisPage& page = addPage("pgcPlasiyer", "tabAramaSorgulama", "Arama Sorgulama");
    QDateEdit* start = page.addDate(QStringLiteral("edtSorguBaslangic"), QStringLiteral("Başlangıç"));
    QDateEdit* end = page.addDate(QStringLiteral("edtSorguBitis"), QStringLiteral("Bitiş"));
    m_wholeYears.append(qMakePair(start, end));
    DataGrid& grid = page.addGrid(QStringLiteral("grdAramaSorgulama"));
    const QString p = prefixOf("grdAramaSorgulama");
    std::vector<GridColumn> c = {col::text(p, "KULLID", "Cari Kodu", 100), col::text(p, "cari_isim", "Cari İsim", 220),
                                 col::date(p, "ZAMANI", "Arama Zamanı", 130, "dd.mm.yyyy hh:nn:ss"),
                                 col::text(p, "KISIT1", "Arama Kısıtı", 320), col::number(p, "SONUC", "Sonuç", 70, col::Quantity)};
    // Position 0 is KULLID, which here serves as the place for the row count, one row per search.
    col::withCount(c[0]);
    grid.setColumns(std::move(c));
    addExport(grid, "mmAramaSorgulama");
    page.addButton(QStringLiteral("btnSorguGetir"), QStringLiteral("Getir"), {}, [this, start, end, &grid] {
        db::Query query(m_context.data->dbSirket());
        // Called without EXEC, which Transact-SQL accepts only for the first statement of a batch,
        // so no other statement can be put in front of it.
        query.add(QStringLiteral("ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH"));
        const QString rep = repScope();
        if (rep.isEmpty())
            query.setNull(QStringLiteral("PLAKODU"));
        else
            query.setText(QStringLiteral("PLAKODU"), rep);
        query.setDateTime(QStringLiteral("BASTARIH"), dayOf(*start));
        query.setDateTime(QStringLiteral("BITTARIH"), dayOf(*end));
        AnalysisPage::load(grid, query);
    });
}

void AnalysisArea::addDispatchNotes()
{
    AnalysisPage& page = addPage("pgcPlasiyer", "tabPlasiyerIrsaliye", "Bekleyen İrsaliyeler");
    DataGrid& grid = page.addGrid(QStringLiteral("grdPlasiyerIrsaliye"));
    const QString p = prefixOf("grdPlasiyerIrsaliye");
    std::vector<GridColumn> c = {col::date(p, "TARIH", "Tarih"), col::text(p, "FATIRS_NO", "Belge No"),
                                 col::text(p, "ACIK4", "Sevk Tipi", 200), col::text(p, "CARI_KODU", "Cari Kod", 140),
                                 col::text(p, "CARI_ISIM", "Cari İsim", 300), col::text(p, "ACIKLAMA", "Sevk No", 60),
                                 col::number(p, "FATKALEM_ADEDI", "Kalem Adedi", 50, col::Quantity),
                                 col::number(p, "GENELTOPLAM", "Genel toplam", 120)};
    // Position 1 is FATIRS_NO with the count of notes, position 7 is GENELTOPLAM with the sum.
    col::withCount(c[1], "Adet");
    col::withSum(c[7], "#,###.##", "Toplam");
    grid.setColumns(std::move(c));
    addExport(grid, "mmPrimExcel");
    // The order of the names matters: document number, customer code, date, customer name. This
    // procedure calls them differently from the bonus list, where the first two are BELGE_NO and
    // CARI_KOD. Every row can be opened here.
    addInvoiceOpening(grid, {"FATIRS_NO", "CARI_KODU", "TARIH", "CARI_ISIM"}, [](const DataGrid&) { return true; });
    page.addButton(QStringLiteral("btnPlasiyerIrsaliye"), QStringLiteral("Yenile"), {.login = true}, [this, &grid] {
        db::Query query(m_context.data->dbSirket());
        query.add(QStringLiteral("EXEC ap_PlsIrsaliye :PLASIYERKODU"));
        query.setText(QStringLiteral("PLASIYERKODU"), repScope());
        AnalysisPage::load(grid, query);
    });
}

// Builds one of two sister pages. They differ in procedure, names and columns, and only the ready
// list gets the double click that leads to dispatch.
void AnalysisArea::addShipmentList(bool ready)
{
    AnalysisPage& page = ready ? addPage("pgcSatisDestek", "tabSevkHazir", "Sevke Hazır")
                               : addPage("pgcSatisDestek", "tabSevkEdilemeyen", "Sevk Edilemeyen");
    const char* gridName = ready ? "grdSevkHazir" : "grdSevkEdilemeyen";
    DataGrid& grid = page.addGrid(QString::fromLatin1(gridName));
    grid.setColumns(shipmentColumns(prefixOf(gridName), ready));
    addExport(grid, ready ? "ExceleAktar1" : "MenuItem2");
    // Chosen once here and copied into the handler, which runs after this function has returned.
    const QString statement = ready ? QStringLiteral("EXEC ap_SevkeHazirStok") : QStringLiteral("EXEC ap_SevkEdilemeyenStok");
    page.addButton(ready ? QStringLiteral("btnSevkHazir") : QStringLiteral("btnSevkEdilemeyen"), QStringLiteral("Yenile"),
                   {.login = true}, [this, statement, &grid] {
                       db::Query query(m_context.data->dbSirket());
                       query.add(statement);
                       AnalysisPage::load(grid, query);
                   });
    if (!ready)
        return;
    // The dispatch window for the row's customer; the list is refreshed after it in every case.
    QObject::connect(&grid, &DataGrid::cellDoubleClicked, &grid, [this, &grid, &page](int, const QString&) {
        // The callback may be unset and the list empty; in both cases the dispatch window is
        // skipped and the list is still reloaded.
        if (grid.rowCount() > 0 && openDispatch)
            openDispatch(grid.currentValue(QStringLiteral("CARI_KOD")).toString());
        // Reloading by a click on the page's own button keeps one path for the query, the same as
        // when the user presses it.
        page.button()->click();
    });
}

void AnalysisArea::addCriticalStock()
{
    // The procedure takes no parameters, so the page has no inputs, and its button carries no
    // guards.
    AnalysisPage& page = addPage("pgcSatisDestek", "tabKritikStok", "Kritik Stok Raporu");
    DataGrid& grid = page.addGrid(QStringLiteral("grdKritikStok"));
    const QString p = prefixOf("grdKritikStok");
    grid.setColumns({col::text(p, "stok_kodu", "Stok Kodu", 120), col::text(p, "stok_adi", "Stok Adı", 220),
                     col::text(p, "URETICI_KODU", "Üretici Kodu", 100), col::text(p, "marka", "Marka", 90),
                     col::text(p, "KOD_2", "Kod 2", 70), col::text(p, "KOD_3", "Kod 3", 70),
                     col::number(p, "GIRIS_MIK", "Giriş Mik.", 70, col::Quantity),
                     col::number(p, "CIKIS_MIK", "Çıkış Mik.", 70, col::Quantity),
                     col::number(p, "STOK_BAKIYE", "Stok Bakiye", 70, col::Quantity),
                     col::number(p, "asgari_stok", "Asgari Miktar", 70, col::Quantity),
                     col::number(p, "AZAMI_STOK", "Azami Miktar", 70, col::Quantity),
                     col::number(p, "STOK_MUSSIPMIK", "Müşteri Sipariş", 70, col::Quantity),
                     col::number(p, "stok_satsipmik", "Satıcı Sipariş", 70, col::Quantity),
                     col::number(p, "SATIS_FIAT1", "Liste Fiyatı"), col::number(p, "SATIS_FIAT2", "Kampanya Fiyat"),
                     col::number(p, "ALIS_FIAT1", "Alış Fiyatı 1"), col::number(p, "ALIS_FIAT2", "Alış Fiyatı 2")});
    addExport(grid, "MenuItem6");
    page.addButton(QStringLiteral("btnKritikStok"), QStringLiteral("Yenile"), {}, [this, &grid] {
        db::Query query(m_context.data->dbSirket());
        query.add(QStringLiteral("EXEC ap_KritikStok"));
        AnalysisPage::load(grid, query);
    });
}

void AnalysisArea::addArrivals()
{
    AnalysisPage& page = addPage("pgcStok", "tabBugunGirenler", "Bugün Giren Ürünler");
    QDateEdit* start = page.addDate(QStringLiteral("edtBugunBaslangic"), QStringLiteral("Başlangıç Tarihi"));
    QDateEdit* end = page.addDate(QStringLiteral("edtBugunBitis"), QStringLiteral("Bitiş Tarihi"));
    m_todays << start << end;
    DataGrid& grid = page.addGrid(QStringLiteral("grdBugun"));
    // The prefix has no underscore here, unlike what prefixOf would give.
    const QString p = QStringLiteral("grdBugunView");
    std::vector<GridColumn> c = productColumns(p, "uretici_kodu");
    GridColumn arrived = col::number(p, "STHAR_GCMIK", "Bakiye", 70, col::Quantity);
    // The name is set by hand because applyLoginPresets looks the column up by exactly this text;
    // change both together. The column starts hidden and is shown after a login where Plasiyermi
    // is "E".
    arrived.name = QStringLiteral("grdBugunViewBugunMiktar");
    arrived.visible = false;
    c.push_back(arrived);
    addProductTail(c, p, true);
    c.push_back(col::number(p, "LISTE_FIAT", "Liste Fiyatı ", 90));
    grid.setColumns(std::move(c));
    addExport(grid, "mmBugungiren", true);
    addProductRowActions(grid, true);
    page.addButton(QStringLiteral("btnGetir"), QStringLiteral("Getir"), {}, [this, start, end, &grid] {
        // Limits the distance between the dates to 10 days: 1 to 11 March is a distance of 10 and
        // passes, 1 to 12 March is 11 and is refused. The return comes before the load, so the
        // rows already in the grid stay.
        if (start->date().daysTo(end->date()) > 10) {
            m_context.dialogs.message(QStringLiteral("En Fazla 10 Gün aralık sorgulayabilirsiniz..."), MessageKind::Caution);
            return;
        }
        db::Query query(m_context.data->dbSirket());
        query.add(QStringLiteral("EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON"));
        query.setText(QStringLiteral("CARIKOD"), m_context.user->CariKodu);
        query.setDateTime(QStringLiteral("ILK"), dayOf(*start));
        query.setDateTime(QStringLiteral("SON"), dayOf(*end));
        AnalysisPage::load(grid, query);
    });
}

void AnalysisArea::addBestSellers()
{
    AnalysisPage& page = addPage("pgcStok", "tabEnCokSatan", "En Çok Satan Ürünler");
    DataGrid& grid = page.addGrid(QStringLiteral("grdEnCokSatan"));
    const QString p = prefixOf("grdEnCokSatan");
    std::vector<GridColumn> c = productColumns(p, "URETICI_KODU");
    addProductTail(c, p, true);
    c.push_back(col::number(p, "LISTE_FIAT", "Liste Fiyatı ", 90));
    grid.setColumns(std::move(c));
    addExport(grid, "mmEnCokSatan", true);
    // With true the picture window is also given the grid, which the idle stock and changed price
    // pages do not do.
    addProductRowActions(grid, true);
    page.addButton(QStringLiteral("btnEnCokSatan"), QStringLiteral("Getir"), {.login = true}, [this, &grid] {
        db::Query query(m_context.data->dbSirket());
        query.add(QStringLiteral("EXEC ap_CokSatan :CARIKOD"));
        query.setText(QStringLiteral("CARIKOD"), m_context.user->CariKodu);
        AnalysisPage::load(grid, query);
    });
}

void AnalysisArea::addCustomerBrands()
{
    AnalysisPage& page = addPage("pgcStok", "tabMarkaSatis", "Marka Satış Analizi");
    QComboBox* start = page.addMonth(QStringLiteral("cmbMarkaSatisBaslangic"), QStringLiteral("Başlangıç"), 1);
    QComboBox* end = page.addMonth(QStringLiteral("cmbMarkaSatisBitis"), QStringLiteral("Bitiş"), 12);
    MasterDetailGrid& levels = page.addLevels(QStringLiteral("grdMarkaSatis"), QStringLiteral("grdMarkaSatisStokBilgileri"));
    // The brand is called marka in the first procedure's rows and MARKA in the second's, so each
    // side is named as its own data has it.
    levels.setLink(QStringLiteral("marka"), QStringLiteral("MARKA"));
    levels.master().setColumns(brandColumns(prefixOf("grdMarkaSatis")));
    const QString p = prefixOf("grdMarkaSatisStokBilgileri");
    levels.detail().setColumns({col::text(p, "STOK_KODU", "Stok Kodu", 130), col::text(p, "STOK_ADI", "Stok Adı", 260),
                                col::number(p, "MIKTAR", "Toplam Miktar", 90, col::Quantity)});
    // Every level expanded: the brands with their products.
    widgets::GridExport::attachMenuItem(levels, m_context.dialogs, QStringLiteral("mmMarkaSatis"))->setVisible(false);
    AnalysisPage::Guards guards;
    guards.busy = true;
    page.addButton(QStringLiteral("btnMarkaSatis"), QStringLiteral("Getir"), guards, [this, start, end, &levels] {
        // Shared by both procedures so that brands and products cover the same customer and
        // months, as on the order analysis page.
        const auto bind = [&](db::Query& query) {
            query.setText(QStringLiteral("CARIKOD"), m_context.user->CariKodu);
            query.setInt(QStringLiteral("STARTMONTH"), AnalysisPage::monthOf(*start));
            query.setInt(QStringLiteral("ENDMONTH"), AnalysisPage::monthOf(*end));
        };
        AnalysisPage::clear(levels);
        db::Query brands(m_context.data->dbSirket());
        brands.add(QStringLiteral("EXEC ap_CariMarkaAnaliz :CARIKOD,:STARTMONTH,:ENDMONTH"));
        bind(brands);
        levels.setMasterRows(std::move(brands.open()));
        // Without brands there is nothing to hang products on; both levels were cleared above and
        // stay empty.
        if (levels.master().rowCount() == 0)
            return;
        db::Query products(m_context.data->dbSirket());
        products.add(QStringLiteral("EXEC ap_CariMarkaAnalizDetay :CARIKOD,:STARTMONTH,:ENDMONTH"));
        bind(products);
        levels.setDetailRows(std::move(products.open()));
    });
}

// Gives a product grid its mouse and keyboard actions. The rows need the fields stok_kodu,
// stok_adi and IMG, whether or not they are shown as columns.
void AnalysisArea::addProductRowActions(DataGrid& grid, bool withList)
{
    // Copied by value into the handler, so the picture column stays the one that was first at this
    // moment, even if the visible columns change later.
    const QString pictureColumn = grid.visibleColumns().front()->name;
    QObject::connect(&grid, &DataGrid::cellDoubleClicked, &grid,
                     [this, &grid, withList, pictureColumn](int, const QString& column) {
                         if (grid.rowCount() == 0)
                             return;
                         // Three outcomes: a double click outside the picture column orders the
                         // product; on the picture column it opens the picture if IMG is "1"; on
                         // the picture column of a product without one it does nothing.
                         if (column != pictureColumn) {
                             addToBasket(grid.currentValue(QStringLiteral("stok_kodu")).toString());
                         } else if (grid.currentValue(QStringLiteral("IMG")).toString() == QStringLiteral("1")) {
                             catalogue::TfrmResim::open(m_context, grid.currentValue(QStringLiteral("stok_kodu")).toString(),
                                                        grid.currentValue(QStringLiteral("stok_adi")).toString(),
                                                        withList ? &grid : nullptr, &m_shell);
                         }
                     });
    // Enter orders the current product without looking at the column, so the keyboard does not
    // open pictures.
    QObject::connect(&grid, &DataGrid::enterPressed, &grid, [this, &grid](int) {
        addToBasket(grid.currentValue(QStringLiteral("stok_kodu")).toString());
    });
}

// Expects exactly four field names, read by position. The predicate is copied into the handler and
// must not refer to locals of the caller.
void AnalysisArea::addInvoiceOpening(DataGrid& grid, const QStringList& fields,
                                     std::function<bool(const DataGrid&)> applies)
{
    QObject::connect(&grid, &DataGrid::cellDoubleClicked, &grid, [this, &grid, fields, applies](int, const QString&) {
        // The row count is tested first, so the predicate is asked only when there is a row.
        // openInvoice is tested at the click, which allows it to be set after the pages are built.
        if (grid.rowCount() == 0 || !applies(grid) || !openInvoice)
            return;
        openInvoice(grid.currentValue(fields[0]).toString(), grid.currentValue(fields[1]).toString(),
                    grid.currentValue(fields[2]).toDateTime(), grid.currentValue(fields[3]).toString());
    });
}

// Meant to run once the user is known, as it reads Plasiyermi; it overwrites whatever dates the
// fields hold.
void AnalysisArea::applyLoginPresets()
{
    // Taken once from the context's clock, so all fields agree on the day even if midnight passes
    // meanwhile.
    const QDate today = m_context.now().date();
    for (QDateEdit* edit : std::as_const(m_todays))
        edit->setDate(today);
    // The bonus and search pages start with the whole calendar year: on 15 May 2024 they are set
    // to 1 January and 31 December 2024, so the end may lie in the future.
    for (const auto& [start, end] : std::as_const(m_wholeYears)) {
        start->setDate(QDate(today.year(), 1, 1));
        end->setDate(QDate(today.year(), 12, 31));
    }
    // Looks the grid up by object name and skips the step if it is not found. The quantity column
    // is set both ways, so it is hidden again when a user without "E" follows one who had it.
    if (DataGrid* arrivals = m_shell.findChild<DataGrid*>(QStringLiteral("grdBugun")))
        arrivals->setColumnVisible(QStringLiteral("grdBugunViewBugunMiktar"), m_context.user->Plasiyermi == QStringLiteral("E"));
}

}  // namespace kv::analyses
