/*
 * Runs a dialog that lists substitute products and puts one of them, with a quantity, into the
 * basket. The constructor builds the grid and the close button but queries nothing, so the opener
 * can still set the public members; the first show event then loads the rows and applies the
 * column visibility. The query's rows get an extra quantity column, which is the one made editable
 * here. A row's button leads to addRow, which checks the quantity, passes it to the basket
 * callback and closes the dialog as accepted.
 */
#include "catalogue/MuadilSiparisWindow.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "catalogue/ResultGridColumns.h"
#include "catalogue/StockStatusIcons.h"
#include "widgets/DataGrid.h"
#include "widgets/ResultSetModel.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace kv::catalogue {

namespace {

using widgets::ColumnKind;
using widgets::GridColumn;

constexpr auto CountFormat = ",0;-,0";
constexpr auto MoneyFormat = ",0.00;-,0.00";

// Adds to widgets::gridColumn the one setting it is not given here, the alignment; the default {}
// sets no alignment flag.
GridColumn column(const char* name, const char* field, const char* caption, int width,
                  ColumnKind kind = ColumnKind::Text, const char* format = "", Qt::Alignment alignment = {})
{
    GridColumn c = widgets::gridColumn(name, field, caption, width, kind, format);
    c.alignment = alignment;
    return c;
}

std::vector<GridColumn> columns(const StockStatusIcons& icons)
{
    std::vector<GridColumn> list;
    GridColumn picture = column("grdMuadilViewResim", "IMG", "Resim", 42, ColumnKind::Icon);
    // The icon belongs to the cell text "1", the same value the double-click handler in buildGrid
    // tests before it opens a picture.
    picture.icons = {{QStringLiteral("1"), icons.picture()}};
    list.push_back(picture);
    list.push_back(column("grdMuadilViewStokKodu", "STOK_KODU", "Stok Kodu", 110));
    list.push_back(column("grdMuadilViewStokAdi", "STOK_ADI", "Stok Adı", 230));
    list.push_back(column("grdMuadilViewMarka", "MARKA", "Marka", 80));
    list.push_back(column("grdMuadilViewUreticiKodu", "URETICI_KODU", "Üretici Kodu", 90));
    list.push_back(column("grdMuadilViewMinSip", "br1_payda", "Min Sip", 55, ColumnKind::Number, CountFormat,
                          Qt::AlignHCenter));
    // The three status columns share one icon set. Their names must match those in loadRows, which
    // shows or hides each of them by name.
    for (auto [name, field, caption] : {std::tuple{"grdMuadilViewStokDurum", "STOK_DURUM", "Stok Durum"},
                                        std::tuple{"grdMuadilViewDurum1", "STOK_DURUM1", "Durum 1"},
                                        std::tuple{"grdMuadilViewDurum2", "STOK_DURUM2", "Durum 2"}}) {
        GridColumn status = column(name, field, caption, 60, ColumnKind::Icon);
        status.icons = icons.stockStatuses();
        list.push_back(status);
    }
    // The last tuple member decides whether the balance gets the colouring style, which is built
    // for the column's own field; "Bakiye 2" stays plain.
    for (auto [name, field, caption, coloured] :
         {std::tuple{"grdMuadilViewBakiye", "STOK_BAKIYE", "Bakiye", true},
          std::tuple{"grdMuadilViewBakiye1", "STOK_BAKIYE1", "Bakiye 1", true},
          std::tuple{"grdMuadilViewBakiye2", "STOK_BAKIYE2", "Bakiye 2", false}}) {
        GridColumn balance = column(name, field, caption, 60, ColumnKind::Number, CountFormat, Qt::AlignHCenter);
        if (coloured)
            balance.style = ResultGridColumns::balanceStyle(balance.field);
        list.push_back(balance);
    }
    list.push_back(column("grdMuadilViewNetMaliyet", "NETMALIYET", "Net Maliyet", 90, ColumnKind::Number,
                          MoneyFormat, Qt::AlignRight));
    list.push_back(column("grdMuadilViewKdvNetMaliyet", "KDVNETMALIYET", "KDV'li Net Maliyet", 135,
                          ColumnKind::Number, MoneyFormat, Qt::AlignRight));
    GridColumn quantity = column("grdMuadilViewMiktar", "MIKTAR", "Miktar", 70, ColumnKind::Number, CountFormat,
                                 Qt::AlignRight);
    // MIKTAR does not come from the query: withQuantity appends it to the rows, and addRow reads
    // the typed number back from there.
    quantity.editable = true;
    quantity.nullAsZero = true;
    list.push_back(quantity);
    // The field is empty because the button shows no data; the column name is what the
    // buttonClicked handler compares to recognise it.
    GridColumn add = column("grdMuadilViewEkle", "", "", 36, ColumnKind::Button);
    // The style's down arrow is the fallback for when the icon theme has no "list-add".
    add.buttonIcon = QIcon::fromTheme(QStringLiteral("list-add"), QApplication::style()->standardIcon(QStyle::SP_ArrowDown));
    list.push_back(add);
    return list;
}

// The window's own copy of the rows with the quantity column "Miktar" at 0.
db::ResultSet withQuantity(const db::ResultSet& fetched)
{
    // The name goes to the end of the column list and the value to the end of each row, so both
    // get the same index: after 12 fetched columns, MIKTAR is index 12 in the names and in every
    // row.
    QStringList names = fetched.columns();
    names << QStringLiteral("MIKTAR");
    std::vector<db::ResultSet::Row> rows = fetched.rows();
    for (db::ResultSet::Row& row : rows)
        row.push_back(qlonglong(0));
    return db::ResultSet(names, std::move(rows));
}

}  // namespace

// The context is kept as a reference and must outlive the window. addToBasket has to be callable,
// since addRow calls it without testing it.
TfrmMuadilSiparis::TfrmMuadilSiparis(AppContext& context, BasketWriter addToBasket, QWidget* parent)
    : QDialog(parent), m_context(context), m_addToBasket(std::move(addToBasket))
{
    setObjectName(QStringLiteral("frmMuadilSiparis"));
    setWindowTitle(QStringLiteral("Muadil"));
    resize(1400, 420);
    auto* layout = new QVBoxLayout(this);
    buildGrid();
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("btnKapat"));
    // Push buttons in a QDialog are auto-default, so without this the Enter key could press
    // "Kapat" and close the window while a quantity is being entered.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

void TfrmMuadilSiparis::buildGrid()
{
    m_grid = new widgets::DataGrid(QStringLiteral("grdMuadilView"), this);
    widgets::GridOptions options;
    options.headerHeight = 25;
    options.fillWidth = true;
    m_grid->setOptions(options);
    m_grid->setColumns(columns(StockStatusIcons()));
    GridLook::apply(*m_grid, *m_context.properties);
    // The options are set a second time so that the header height and fill width above are applied
    // after whatever GridLook::apply did to the grid.
    m_grid->setOptions(options);
    m_grid->contextMenu(QStringLiteral("pmMuadil"));
    // The row checks keep currentValue from being asked without a current row. openMovements is
    // optional, and calling an empty std::function would throw, so it is tested as well.
    m_movements = m_grid->addMenuAction(QStringLiteral("Stok Hareket"), [this] {
        if (m_grid->rowCount() > 0 && m_grid->currentRow() >= 0 && openMovements)
            openMovements(m_grid->currentValue(QStringLiteral("STOK_KODU")).toString(),
                          m_grid->currentValue(QStringLiteral("STOK_ADI")).toString());
    });
    m_movements->setObjectName(QStringLiteral("mnStokHareket"));
    connect(m_grid, &widgets::DataGrid::buttonClicked, this, [this](int row, const QString& name) {
        if (name == QStringLiteral("grdMuadilViewEkle"))
            addRow(row);
    });
    connect(m_grid, &widgets::DataGrid::cellDoubleClicked, this, [this](int row, const QString& name) {
        if (name != QStringLiteral("grdMuadilViewResim") || row < 0 || !openPicture)
            return;
        // The picture flag is read from the double-clicked row, but the code and name come from
        // the current row, so this counts on the double-click having made that row current.
        if (m_grid->resultSet().at(row, m_grid->resultSet().requireColumn(QStringLiteral("IMG"))).toString()
            == QStringLiteral("1"))
            openPicture(m_grid->currentValue(QStringLiteral("STOK_KODU")).toString(),
                        m_grid->currentValue(QStringLiteral("STOK_ADI")).toString());
    });
}

void TfrmMuadilSiparis::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;  // a restore of the window shows it again without a new load
    // Set before the load, so a query that throws is not run again by a later show.
    m_loaded = true;
    // Read here and not in buildGrid, because the opener sets movementsVisible only after
    // construction.
    m_movements->setVisible(movementsVisible);
    loadRows();
}

void TfrmMuadilSiparis::loadRows()
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_MuadilStok :CARIKOD,:MUADILID"));
    query.setText(QStringLiteral("CARIKOD"), m_context.user->CariKodu);
    query.setText(QStringLiteral("MUADILID"), fMuadilID);
    m_grid->setResultSet(withQuantity(query.open()));
    // The numbering of the flags is one ahead of the column names: status1 governs "StokDurum",
    // status2 "Durum1" and status3 "Durum2", and the balances follow the same pattern.
    m_grid->setColumnVisible(QStringLiteral("grdMuadilViewStokDurum"), shown.status1);
    m_grid->setColumnVisible(QStringLiteral("grdMuadilViewDurum1"), shown.status2);
    m_grid->setColumnVisible(QStringLiteral("grdMuadilViewDurum2"), shown.status3);
    m_grid->setColumnVisible(QStringLiteral("grdMuadilViewBakiye"), shown.balance1);
    m_grid->setColumnVisible(QStringLiteral("grdMuadilViewBakiye1"), shown.balance2);
    m_grid->setColumnVisible(QStringLiteral("grdMuadilViewBakiye2"), shown.balance3);
}

// A quantity that is not a whole multiple of the minimum (both rounded up), or below 1, puts
// the cursor back into "Miktar" without a message. A minimum of 0 or less imposes no multiple.
bool TfrmMuadilSiparis::addRow(int row)
{
    // Brings a number still in the cell editor into the rows first; otherwise the reads below
    // could see the earlier value, such as the initial 0.
    m_grid->postPendingEdit();
    const db::ResultSet& rows = m_grid->resultSet();
    const double quantity = std::ceil(db::ResultSet::doubleOf(rows.at(row, rows.requireColumn(QStringLiteral("MIKTAR")))));
    const double minimum = std::ceil(db::ResultSet::doubleOf(rows.at(row, rows.requireColumn(QStringLiteral("br1_payda")))));
    // A minimum of 4.5 counts as 5, so a quantity of 10 passes and 12 fails with a remainder of 2.
    // The test for 0 or less must come first: fmod by zero gives NaN, which equals nothing, and
    // every quantity would be refused.
    const bool multiple = minimum <= 0 || std::fmod(quantity, minimum) == 0;
    // Zero is a multiple of any minimum, so the check against 1 is what stops a row whose quantity
    // was left at 0.
    if (!multiple || quantity < 1) {
        m_grid->editCell(row, QStringLiteral("grdMuadilViewMiktar"));
        return false;
    }
    // The basket gets the rounded quantity, so a typed 2.3 is written as 3. The dialog closes only
    // after the callback returns; if it throws, the window stays open.
    m_addToBasket(rows.at(row, rows.requireColumn(QStringLiteral("STOK_KODU"))).toString(), quantity);
    accept();
    return true;
}

}  // namespace kv::catalogue
