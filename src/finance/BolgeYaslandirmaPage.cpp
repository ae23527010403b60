/*
 * Shows a grid of customers with their balance and six aging amounts, and lets other code react to
 * a chosen customer. The constructor builds the columns, popup menu and navigator once, with
 * captions picked by company branch; rows arrive when the refresh handler runs the stored
 * procedure. The two popup items pass the current row's customer code to callbacks that the owner
 * of the page sets, so the page itself does not know what opens.
 */
#include "finance/BolgeYaslandirmaPage.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "finance/FinanceGrid.h"
#include "widgets/DataGrid.h"
#include "widgets/GridNavigator.h"
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::finance {

namespace {

using widgets::GridColumn;
using widgets::SummaryKind;

const QString kFooterFormat = QStringLiteral("###,###,##0.00");

// The column is taken by value, so the caller's description stays unchanged and the copy with a
// sum footer can be used directly in an initializer list.
GridColumn summed(GridColumn column)
{
    column.footer = {SummaryKind::Sum, kFooterFormat, QString()};
    return column;
}

// The list must hold at least six captions, because the loop below reads indexes 0 to 5 without
// checking the size.
std::vector<GridColumn> regionalColumns(const QStringList& buckets)
{
    std::vector<GridColumn> columns = {
        {.name = "grdBolgeYaslandirmaViewKOD_ACIKLAMA", .field = "KOD_ACIKLAMA", .caption = "Bölge", .width = 120},
        {.name = "grdBolgeYaslandirmaViewPLASIYER_KODU", .field = "PLASIYER_KODU", .caption = "Plasiyer Kodu", .width = 70},
        {.name = "grdBolgeYaslandirmaViewIL", .field = "IL", .caption = "İl", .width = 80},
        {.name = "grdBolgeYaslandirmaViewILCE", .field = "ILCE", .caption = "İlçe", .width = 80},
        {.name = "grdBolgeYaslandirmaViewCARI_KOD", .field = "CARI_KOD", .caption = "Cari Kod", .width = 90},
        {.name = "grdBolgeYaslandirmaViewCARI_ISIM", .field = "CARI_ISIM", .caption = "Cari İsim", .width = 220},
        {.name = "grdBolgeYaslandirmaViewKOSUL_KODU", .field = "KOSUL_KODU", .caption = "Koşul Kodu", .width = 60},
        {.name = "grdBolgeYaslandirmaViewVADE", .field = "VADE", .caption = "Vade", .width = 45,
         .kind = widgets::ColumnKind::Number, .format = ",0.;-,0."},
        summed(moneyColumn("grdBolgeYaslandirmaViewBAKIYE", "BAKIYE", "Bakiye", 105)),
        {.name = "grdBolgeYaslandirmaViewKILIT", .field = "KILIT", .caption = "Kilit", .width = 35},
    };
    for (int i = 0; i < 6; ++i) {
        // Field numbers start at 1 while captions start at 0: for i = 0 the column shows field S1
        // under buckets[0], and for i = 5 field S6 under buckets[5]. The order of the captions
        // therefore decides which amount each one labels.
        const QString field = QStringLiteral("S%1").arg(i + 1);
        columns.push_back(summed(moneyColumn(QStringLiteral("grdBolgeYaslandirmaView") + field, field, buckets[i], 95)));
    }
    return columns;
}

}  // namespace

// The server's buckets take every open amount: the first everything not yet due, the last
// everything past 90 days, so the default captions leave those two ends open.
QStringList BolgeYaslandirmaPage::bucketCaptions(const QString& companyBranch)
{
    // These are labels for the columns and are not sent to the server. The branch names below are
    // compared case-sensitively, and a name that matches none of them keeps this default list.
    QStringList captions = {"[..0]", "[1..15]", "[16..30]", "[31..45]", "[46..90]", "[91..]"};
    if (companyBranch == QStringLiteral("Varnesko"))
        return {"[-120,0]", "[1,30]", "[31-60]", "[61-90]", "[91-180", "[180-700]"};
    if (companyBranch == QStringLiteral("kelso"))
        return {"[-120,0]", "[1,30]", "[31-60]", "[61-90]", "[91-360", "[361-700]"};
    if (companyBranch == QStringLiteral("torvesk"))
        return {"[-360,0]", "[1,30]", "[31-60]", "[61-90]", "[91-120", "[121-1800]"};
    if (companyBranch == QStringLiteral("Merdo"))
        return {"[1,15]", "[16,30]", "[31-45]", "[46-60]", "[61-90", "[91-360]"};
    if (companyBranch == QStringLiteral("Pemarok")) {
        // Just two entries change here, so the result reads [..0], [1..15], [16..30], [31-60],
        // [61-90], [91..].
        captions[3] = QStringLiteral("[31-60]");
        captions[4] = QStringLiteral("[61-90]");
    }
    return captions;
}

BolgeYaslandirmaPage::BolgeYaslandirmaPage(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("pnlBolgeYaslandirma"));
    auto* yenile = new QPushButton(QStringLiteral("Yenile"), this);
    yenile->setObjectName(QStringLiteral("btnYaslandirmaYenile"));
    // The captions are read once, while the grid is built, so a later change of the company branch
    // does not relabel an existing page.
    m_grid = makeFinanceGrid(context, QStringLiteral("grdBolgeYaslandirmaView"),
                             regionalColumns(bucketCaptions(context.properties->FCompanyBr)),
                             QStringLiteral("mmBolgeYaslandirma"), QStringLiteral("mmBolgeYaslandirmaExcel"), this, true);
    // The options are copied, changed and written back, which keeps the other settings that
    // makeFinanceGrid made.
    auto options = m_grid->options();
    options.incrementalSearch = true;
    m_grid->setOptions(options);
    // The code is looked up when a menu item is clicked, not when the menu is built, so it belongs
    // to the row that is current then.
    auto rowCode = [this] { return m_grid->currentValue(QStringLiteral("CARI_KOD")).toString(); };
    m_grid->addMenuAction(QStringLiteral("Cari Hareket Göster"), [this, rowCode] {
        // Without a current row there is no customer to pass on, and calling an unset
        // std::function would throw, so both are tested first.
        if (m_grid->currentRow() >= 0 && cariHareketGoster)
            cariHareketGoster(rowCode());
    });
    m_grid->addMenuAction(QStringLiteral("Yaşlandırma Göster"), [this, rowCode] {
        if (m_grid->currentRow() >= 0 && yaslandirmaGoster)
            yaslandirmaGoster(rowCode());
    });
    // The export item closes the popup, after the two row items.
    QMenu* menu = m_grid->contextMenu(QString());
    if (QAction* excel = menu->findChild<QAction*>(QStringLiteral("mmBolgeYaslandirmaExcel"))) {
        // removeAction takes the item off the menu without deleting it, so the same action can be
        // appended again and lands last.
        menu->removeAction(excel);
        menu->addAction(excel);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(yenile);
    buttons->addStretch();
    // The row indicator marks the focused customer; the navigator steps through the list by
    // rows and pages, goes back to a marked customer and filters the list.
    m_grid->setRowIndicator([this](int row) { return row == m_grid->currentRow() ? QStringLiteral("▸") : QString(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    using widgets::GridNavigator;
    m_navigator = new GridNavigator(*m_grid,
                                    GridNavigator::Moving | GridNavigator::Paging | GridNavigator::Bookmarks
                                        | GridNavigator::Button::Filter,
                                    this);
    layout->addWidget(m_navigator);
    // Nothing is loaded by the constructor; the grid gets its first rows when this button is
    // clicked or the owner calls the handler.
    connect(yenile, &QPushButton::clicked, this, &BolgeYaslandirmaPage::btnYaslandirmaYenileClick);
}

void BolgeYaslandirmaPage::btnYaslandirmaYenileClick()
{
    // Without an open session the handler returns before touching the database, and the rows
    // already shown stay.
    if (!m_context.session.open)
        return;
    db::Query query(m_context.data->dbSirket());
    query.setTimeout(90);
    query.add(QStringLiteral("EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU"));
    const QString representative = m_context.user->CariPlasiyerKodu;
    // An empty representative code is passed as NULL, not as empty text. This is the case of a
    // user who is not tied to one representative.
    if (representative.isEmpty())
        query.setNull(QStringLiteral("PLASIYERKODU"));
    else
        query.setText(QStringLiteral("PLASIYERKODU"), representative);
    // The new rows replace the grid's result set after the query has returned, so a query that
    // throws leaves the earlier list in place.
    m_grid->setResultSet(query.open());
}

}  // namespace kv::finance
