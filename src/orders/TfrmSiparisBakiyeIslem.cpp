/*
 * Lets the user mark balance rows with an operation and a note, and stores the marked ones as open
 * requests. The constructor copies the given grid's rows into a result set of this dialog's own
 * grid, so the edits live here until they are saved. Changes in that grid's model lead back to
 * showSelectedTotal(), which keeps the sum under the grid current. Saving runs validate(), a
 * confirmation and save() in that order, and validate() and save() both read the rows straight
 * from the grid.
 */
#include "orders/TfrmSiparisBakiyeIslem.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "app/TDataListeModul.h"
#include "db/Transaction.h"
#include "catalogue/StockStatusIcons.h"
#include "core/DelphiFormat.h"
#include "orders/BakiyeIslemKayit.h"
#include "orders/OrdersColumns.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"
#include "widgets/ResultSetModel.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::orders {

namespace {

using widgets::ColumnKind;
using widgets::GridColumn;

// The window's own rows: the balance list's values and the two cells the user fills.
const QStringList RowFields = {"sthar_tarih", "fisno",      "stok_kodu", "stok_adi", "URETICI_KODU", "MARKA",
                               "stok_durum",  "STOK_BAKIYE", "kalanmik", "islem",    "NETTUTAR",     "ACIKLAMA"};
// Paired with RowFields by position, so both lists must keep the same length and order. Entry 6,
// for example, reads STOK_DURUM from the list and lands in stok_durum here. The two blank names
// stand at the places of islem and ACIKLAMA, which have no source column and start empty.
const QStringList SourceFields = {"sthar_tarih", "FISNO",      "stok_kodu", "stok_Adi", "URETICI_KODU", "MARKA",
                                  "STOK_DURUM",  "STOK_BAKIYE", "KALANMIK", "",         "NETTUTAR",     ""};

std::vector<GridColumn> requestColumns(bool balanceShown)
{
    // Built on the first call and kept until the program ends, so later dialogs reuse the same
    // icons.
    static const catalogue::StockStatusIcons icons;
    GridColumn status = listColumn("grdIslemDurumu", "stok_durum", "Durumu", 60, ColumnKind::Icon);
    status.icons = icons.stockStatuses();
    GridColumn stock = listColumn("grdIslemBakiye", "STOK_BAKIYE", "Bakiye", 70, ColumnKind::Number, ",0.;-,0.");
    stock.visible = balanceShown;
    GridColumn islem = islemColumn("grdIslemIslem", "islem", 90);
    islem.editable = true;
    // showSelectedTotal() compares the cell with IslemSevk, so the choices must stay these same
    // constants.
    islem.choices = {IslemIptal, IslemSevk};
    GridColumn net = listColumn("grdIslemNetTutar", "NETTUTAR", "Net Tutar", 90, ColumnKind::Number, ",0.00;-,0.00");
    // The column is hidden, but its field must stay in the rows because showSelectedTotal() adds
    // it up.
    net.visible = false;
    GridColumn note = listColumn("grdIslemAciklama", "ACIKLAMA", "Açıklama", 260);
    note.editable = true;
    note.maxLength = TfrmSiparisBakiyeIslem::NoteLength;
    return {listColumn("grdIslemTarih", "sthar_tarih", "Tarih", 85, ColumnKind::DateTime, "dd.mm.yyyy"),
            listColumn("grdIslemSiparisNo", "fisno", "Sipariş No", 135),
            listColumn("grdIslemStokKodu", "stok_kodu", "Stok Kodu", 120),
            listColumn("grdIslemStokAdi", "stok_adi", "Stok Adı", 220),
            listColumn("grdIslemUreticiKodu", "URETICI_KODU", "Üretici Kodu", 100),
            listColumn("grdIslemMarka", "MARKA", "Marka", 80),
            status,
            stock,
            listColumn("grdIslemKalanMiktar", "kalanmik", "Kalan Miktar", 80, ColumnKind::Number, ",0.;-,0."),
            islem,
            net,
            note};
}

}  // namespace

TfrmSiparisBakiyeIslem::TfrmSiparisBakiyeIslem(AppContext& context, const widgets::DataGrid& balances, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_context(context)
{
    setObjectName(QStringLiteral("frmSiparisBakiyeIslem"));
    setWindowTitle(QStringLiteral("Sipariş Bakiye İşlemleri"));
    resize(1250, 480);
    m_grid = new widgets::DataGrid(QStringLiteral("grdSiparisBakiyeIslem"), this);
    GridLook::apply(*m_grid, *context.properties);
    widgets::GridOptions options;
    options.fillWidth = true;
    m_grid->setOptions(options);
    // The stock balance is shown here only if the caller's grid shows it at this moment; a later
    // change there does not reach this dialog.
    m_grid->setColumns(requestColumns(balances.isColumnVisible(QStringLiteral("grdSiparisBakiyeBakiye"))));
    fillRows(balances);
    m_lblToplam = new QLabel(this);
    m_lblToplam->setObjectName(QStringLiteral("lblToplam"));
    QFont bold = m_lblToplam->font();
    bold.setBold(true);
    m_lblToplam->setFont(bold);
    QPushButton* save = namedButton("btnKaydet", "Kaydet", this);
    QPushButton* cancel = namedButton("btnIptal", "İptal", this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_lblToplam);
    bottom->addStretch();
    bottom->addWidget(save);
    bottom->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    connect(save, &QPushButton::clicked, this, &TfrmSiparisBakiyeIslem::btnKaydetClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connected only now because showSelectedTotal() writes to m_lblToplam, which does not exist
    // yet while fillRows() puts the rows into the grid.
    connect(m_grid->model(), &QAbstractItemModel::dataChanged, this, &TfrmSiparisBakiyeIslem::showSelectedTotal);
    // The rows were filled before the connection was made, so the first total has to be asked for
    // here.
    showSelectedTotal();
}

// Builds one row for each source row, with the values in RowFields order. The source grid is only
// read.
void TfrmSiparisBakiyeIslem::fillRows(const widgets::DataGrid& balances)
{
    const db::ResultSet& source = balances.resultSet();
    std::vector<db::ResultSet::Row> rows;
    for (int row = 0; row < source.rowCount(); ++row) {
        db::ResultSet::Row values;
        for (const QString& field : SourceFields)
            values.push_back(field.isEmpty() ? QVariant(QString()) : source.at(row, source.requireColumn(field)));
        rows.push_back(std::move(values));
    }
    // The values are handed over under the names of RowFields, and from here on the other methods
    // look columns up by those names.
    m_grid->setResultSet(db::ResultSet(RowFields, std::move(rows)));
}

QString TfrmSiparisBakiyeIslem::lblToplamText() const { return m_lblToplam->text(); }

// Adds the net amounts of the rows marked IslemSevk and recomputes the sum from scratch each time.
// With two such rows of 120 and 80 and one IslemIptal row of 40 the total is 200; with none chosen
// it is 0.
void TfrmSiparisBakiyeIslem::showSelectedTotal()
{
    const db::ResultSet& rows = m_grid->resultSet();
    double total = 0;
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.at(row, rows.requireColumn(QStringLiteral("islem"))).toString() == IslemSevk)
            total += db::ResultSet::doubleOf(rows.at(row, rows.requireColumn(QStringLiteral("NETTUTAR"))));
    }
    m_lblToplam->setText(QStringLiteral("Seçilenlerin Tutarı : ") + DelphiFormat::formatFloat(QStringLiteral("0.00"), total));
}

// At least one row must have an operation, and the first such row a note.
bool TfrmSiparisBakiyeIslem::validate()
{
    const db::ResultSet& rows = m_grid->resultSet();
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.at(row, rows.requireColumn(QStringLiteral("islem"))).toString().isEmpty())
            continue;
        // Trimmed for the test only: a note of nothing but spaces counts as missing, while save()
        // passes the text on as typed.
        if (!rows.at(row, rows.requireColumn(QStringLiteral("ACIKLAMA"))).toString().trimmed().isEmpty())
            return true;
        m_context.dialogs.message(QStringLiteral("Açıklama kısmını doldurmalısınız..."), MessageKind::Caution);
        return false;
    }
    // Reached only when the loop found no row with an operation, which includes an empty list.
    m_context.dialogs.message(QStringLiteral("En az bir sipariş için işlem seçmelisiniz..."), MessageKind::Caution);
    return false;
}

void TfrmSiparisBakiyeIslem::btnKaydetClick()
{
    m_grid->setFocus();  // an open cell editor hands its text to the row first
    if (!validate())
        return;
    // A "no" here, like a failed validation, leaves the dialog open with the edits still in the
    // grid.
    if (!m_context.dialogs.confirm(QStringLiteral("Sipariş Bakiye İşlemleri kaydedilecek eminmisiniz?.")))
        return;
    const int skipped = save();
    if (skipped > 0)
        m_context.dialogs.message(skippedText(skipped), MessageKind::Caution);
    // The dialog closes even when rows were skipped, since the others are already committed by
    // then.
    accept();
}

QString TfrmSiparisBakiyeIslem::skippedText(int skipped)
{
    return QStringLiteral("%1 satır için aynı işlemin açık talebi zaten bulunduğundan bu satırlar kaydedilmedi.").arg(skipped);
}

// All chosen rows in one transaction; a row whose line already has the same open request is
// not written a second time. Gives the number of rows so skipped.
int TfrmSiparisBakiyeIslem::save()
{
    int skipped = 0;
    const db::ResultSet& rows = m_grid->resultSet();
    // One transaction spans the whole loop. An exception on the way leaves the method before the
    // commit, so btnKaydetClick() does not get as far as accept().
    db::Transaction transaction(m_context.data->dbSirket());
    for (int row = 0; row < rows.rowCount(); ++row) {
        BakiyeIslemi islem;
        islem.islem = rows.at(row, rows.requireColumn(QStringLiteral("islem"))).toString();
        // Rows without an operation are passed over and do not count as skipped.
        if (islem.islem.isEmpty())
            continue;
        islem.stokKodu = rows.at(row, rows.requireColumn(QStringLiteral("stok_kodu"))).toString();
        islem.siparisNo = rows.at(row, rows.requireColumn(QStringLiteral("fisno"))).toString();
        islem.kalanMiktar = db::ResultSet::doubleOf(rows.at(row, rows.requireColumn(QStringLiteral("kalanmik"))));
        islem.aciklama = rows.at(row, rows.requireColumn(QStringLiteral("ACIKLAMA"))).toString();
        // A false result means the same request is already open, which is not an error: the loop
        // goes on with the next row. If one of three chosen rows is turned down this way, the
        // method returns 1.
        if (!qryIslemInsert(m_context, islem))
            ++skipped;
    }
    transaction.commit();
    return skipped;
}

}  // namespace kv::orders
