/*
 * Lists a product's stock movements for one customer and one year, and opens a modal window with
 * the details of a double-clicked movement. The base frame calls fillBand and then runQuery on the
 * first show; a new choice of year, customer or code calls runQuery again. That method turns the
 * chosen year and codes into a checked table name and bound patterns, and hands the rows to the
 * grid. The detail window reads the same result set without a query of its own, so a field it
 * shows must be in the SELECT text.
 */
#include "catalogue/StokHareketWindow.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "core/DelphiFormat.h"
#include "widgets/DataGrid.h"
#include "widgets/GridNavigator.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace kv::catalogue {

namespace {

using widgets::ColumnKind;
using widgets::GridColumn;

constexpr auto PriceFormat = ",0.00;-,0.00";

// Ends in "FROM " because runQuery appends the table name. KDVLI raises the net price by the KDV
// percentage, so 100 at 20 becomes 120. STHAR_GCKOD sends the quantity to one of two columns: 5
// with 'G' gives 5 in CLC_GIRIS_MIK and 0 in CLC_CIKIS_MIK, and with 'C' the other way round.
const char* const kMovementSql =
    "SELECT INCKEYNO,STOK_KODU,FISNO ,STHAR_GCMIK ,STHAR_GCKOD ,STHAR_TARIH,IRSALIYE_NO,IRSALIYE_TARIH,SUBE_KODU,"
    "STHAR_NF ,STHAR_BF ,STHAR_ACIKLAMA ,STHAR_SATISK ,STHAR_MALFISK,STHAR_KDV,STRA_SATISK5,STHAR_FTIRSIP,"
    "STHAR_DOVFIAT,STHAR_DOVTIP,STHAR_SATISK2,LISTE_FIAT ,STHAR_HTUR ,STHAR_ODEGUN,STRA_SATISK3,STRA_SATISK4,"
    "STHAR_BGTIP,STHAR_SIPNUM,STHAR_CARIKOD ,STHAR_SIP_TURU,STRA_SATISK6,PLASIYER_KODU,"
    "(STHAR_NF * (1+STHAR_KDV/100)) AS KDVLI,CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK ELSE 0 END CLC_GIRIS_MIK,"
    "CASE WHEN STHAR_GCKOD = 'C' THEN STHAR_GCMIK ELSE 0 END CLC_CIKIS_MIK FROM ";

GridColumn column(const char* name, const char* field, const char* caption, int width,
                  ColumnKind kind = ColumnKind::Text, const char* format = "")
{
    return widgets::gridColumn(name, field, caption, width, kind, format);
}

// The first argument names the column for code that addresses it later, as the constructor does to
// hide some; the second must match a column or alias of kMovementSql.
std::vector<GridColumn> columns()
{
    return {column("grdHareketViewTarih", "STHAR_TARIH", "Tarih", 80, ColumnKind::DateTime, "dd.mm.yyyy"),
            column("grdHareketViewBelgeNo", "FISNO", "Belge No", 100),
            column("grdHareketViewTip", "STHAR_HTUR", "Tip", 40),
            column("grdHareketViewFiyat", "STHAR_NF", "Fiyat", 80, ColumnKind::Number, PriceFormat),
            column("grdHareketViewKdvliFiyat", "KDVLI", "Kdv'li Fiyat", 80, ColumnKind::Number, PriceFormat),
            column("grdHareketViewDovizTipi", "STHAR_DOVTIP", "Döviz Tipi", 60),
            column("grdHareketViewDovizFiyat", "STHAR_DOVFIAT", "Döviz Fiyat", 80, ColumnKind::Number, PriceFormat),
            column("grdHareketViewSubeKodu", "SUBE_KODU", "Şube Kodu", 60),
            column("grdHareketViewGiris", "CLC_GIRIS_MIK", "Giriş Miktarı", 80, ColumnKind::Number, ",0.##;-,0.##"),
            column("grdHareketViewCikis", "CLC_CIKIS_MIK", "Çıkış Miktarı", 80, ColumnKind::Number, ",0.##;-,0.##")};
}

QString shown(const db::ResultSet& rows, int row, const char* field, const char* format = nullptr, double factor = 1)
{
    const QVariant value = rows.at(row, rows.requireColumn(QString::fromLatin1(field)));
    // Tested before the format, so a missing number stays blank instead of reading as zero.
    if (value.isNull())
        return {};
    if (format)
        return DelphiFormat::formatFloat(QString::fromLatin1(format), db::ResultSet::doubleOf(value) * factor);
    if (value.userType() == QMetaType::QDateTime)
        return DelphiFormat::formatDateTime(QStringLiteral("dd.mm.yyyy"), value.toDateTime());
    return value.toString();
}

}  // namespace

// Adds the customer fields in band rows 2 and 3, below the two rows the base class fills. No query
// runs here, because the product and the years are not known until the window is shown.
TfrmStokHareket::TfrmStokHareket(AppContext& context, QWidget* parent)
    : StockMovementWindow(context, QStringLiteral("grdHareketView"), parent)
{
    setObjectName(QStringLiteral("frmStokHareket"));
    setWindowTitle(QStringLiteral("Cari Bazda Stok Hareket"));
    m_cmbCariKod = new QComboBox;
    m_cmbCariKod->setObjectName(QStringLiteral("cmbCariKod"));
    m_edtCariAdi = readOnlyField("edtCariAdi");
    band()->addWidget(new QLabel(QStringLiteral("Cari Kodu")), 2, 0);
    band()->addWidget(m_cmbCariKod, 3, 0);
    band()->addWidget(new QLabel(QStringLiteral("Cari Adı")), 2, 1);
    band()->addWidget(m_edtCariAdi, 3, 1);
    grid().setColumns(columns());
    widgets::GridOptions options;
    options.readOnly = true;
    options.headerHeight = 25;
    options.fillWidth = true;
    grid().setOptions(options);
    // These names must match those given in columns(), and the columns must already be set when
    // they are hidden.
    if (context.properties->FCompanyBr.compare(QStringLiteral("Merdo"), Qt::CaseInsensitive) == 0) {
        for (const char* hidden : {"grdHareketViewKdvliFiyat", "grdHareketViewDovizTipi", "grdHareketViewDovizFiyat"})
            grid().setColumnVisible(QString::fromLatin1(hidden), false);
    }
    addBelowGrid(new widgets::GridNavigator(grid(), widgets::GridNavigator::Moving, this));
    connect(&grid(), &widgets::DataGrid::cellDoubleClicked, this, [this] { openDetail(); });
}

// The base class calls this once, on the first show, so the signal is connected a single time.
// Connecting after the combo is filled keeps the filling from starting a query before the years
// are loaded.
void TfrmStokHareket::fillBand()
{
    m_cmbCariKod->addItem(m_context.user->CariKodu);
    m_cmbCariKod->setCurrentIndex(0);
    m_edtCariAdi->setText(m_context.user->Cariisim);
    connect(m_cmbCariKod, &QComboBox::currentIndexChanged, this, [this] { runQuery(); });
}

// The table name comes only from TB_STOKTABLO and is checked as a name; a listed name that
// is not one goes to the error handling as a missing table does. The codes match only
// themselves.
void TfrmStokHareket::runQuery()
{
    // Emptied first, so that neither the early return nor an error leaves the rows of an earlier
    // year or code under the new choice.
    grid().setResultSet(db::ResultSet());
    const QString sirket = yearTable();
    if (sirket.isEmpty())
        return;  // no year listed
    const QString table = quotedMovementTable(sirket);
    if (table.isEmpty())
        throw db::DbError(QStringLiteral("Stok hareket tablosu bulunamadı: %1").arg(sirket.trimmed()));
    db::Query query(m_context.data->dbSirket());
    // The <> 'N' test also drops rows whose STHAR_HTUR is null, since SQL doesn't count a
    // comparison with null as true. INCKEYNO comes last in the order to give movements of the same
    // date a fixed sequence.
    query.add(QString::fromLatin1(kMovementSql) + table
              + QStringLiteral(" WHERE (((STOK_KODU LIKE :STOKKOD) AND (STHAR_HTUR <> 'N')))"
                               " AND STHAR_CARIKOD LIKE :CARIKOD ORDER BY  STOK_KODU ASC , STHAR_TARIH ASC , INCKEYNO ASC"));
    // Without the quoting, a code such as "AB_1" would also bring in the movements of "ABX1".
    query.setText(QStringLiteral("STOKKOD"), exactLikePattern(queriedCode()));
    query.setText(QStringLiteral("CARIKOD"), exactLikePattern(m_cmbCariKod->currentText()));
    grid().setResultSet(query.open());
}

// The grid's current row is used as the row index in its result set, so both must count rows
// alike. The guard covers a double click with no rows or no current one.
void TfrmStokHareket::openDetail()
{
    if (grid().rowCount() == 0 || grid().currentRow() < 0)
        return;
    TFrmStokHareketDetay detail(m_context, grid().resultSet(), grid().currentRow(), this);
    detail.exec();
}

// Copies the values into read-only fields during construction and keeps no reference to the result
// set, so the window shows the movement as it was when opened.
TFrmStokHareketDetay::TFrmStokHareketDetay(AppContext& context, const db::ResultSet& rows, int row, QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("FrmStokHareketDetay"));
    setWindowTitle(QStringLiteral("Stok Hareket Detay"));
    setSizeGripEnabled(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, context.properties->FP_FormColor);
    setPalette(background);
    auto* layout = new QGridLayout(this);
    // One line of the window: the edit's object name, its caption, the result column and how
    // shown() formats it. A null format leaves the value as text or as a date, and the factor then
    // has no effect.
    struct Field {
        const char* name;
        const char* caption;
        const char* field;
        const char* format;
        double factor;
    };
    static const Field left[] = {
        {"edtNetFiyat", "Net Fiyat", "STHAR_NF", PriceFormat, 1},
        {"edtBrutFiyat", "Brüt Fiyat", "STHAR_BF", PriceFormat, 1},
        {"edtKdvOrani", "KDV Oranı", "STHAR_KDV", ",0;-,0", 1},
        {"edtPlasiyerKodu", "Plasiyer Kodu", "PLASIYER_KODU", nullptr, 1},
        {"edtHarAciklama", "Har.Açıklama", "STHAR_ACIKLAMA", nullptr, 1},
        {"edtHarTipi", "Har.Tipi", "STHAR_HTUR", nullptr, 1},
        {"edtFisNo", "Fiş No", "FISNO", nullptr, 1},
        {"edtIrsaliyeNo", "İrsaliye No", "IRSALIYE_NO", nullptr, 1},
        {"edtIrsaliyeTarihi", "İrsaliye Tarihi", "IRSALIYE_TARIH", nullptr, 1}};
    // The first sales discount is kept as the rate divided by 100000.
    static const Field right[] = {
        {"edtSatIsk1", "Sat. İsk.1 ", "STHAR_SATISK", PriceFormat, 100000},
        {"edtSatIsk2", "Sat. İsk.2", "STHAR_SATISK2", PriceFormat, 1},
        {"edtSatIsk3", "Sat. İsk.3", "STRA_SATISK3", PriceFormat, 1},
        {"edtSatIsk4", "Sat. İsk.4", "STRA_SATISK4", PriceFormat, 1},
        {"edtSatIsk5", "Sat. İsk.5", "STRA_SATISK5", PriceFormat, 1},
        {"edtSatIsk6", "Sat. İsk.6", "STRA_SATISK6", PriceFormat, 1},
        {"edtMalFazlasiIsk", "Mal Fazlası İsk.", "STHAR_MALFISK", PriceFormat, 1},
        {"edtOdemeGunu", "Ödeme Günü", "STHAR_ODEGUN", nullptr, 1}};
    // Takes the array by reference to auto because the two lists differ in length, nine and eight
    // lines. Labels go in the given grid column and edits in the next, so the calls with 0 and 2
    // fill columns 0 to 3 side by side.
    const auto addColumn = [&](const auto& fields, int column) {
        int line = 0;
        for (const Field& field : fields) {
            auto* label = new QLabel(QString::fromUtf8(field.caption));
            label->setTextFormat(Qt::PlainText);
            QLineEdit* edit = readOnlyField(field.name);
            edit->setText(shown(rows, row, field.field, field.format, field.factor));
            if (field.format)
                edit->setAlignment(Qt::AlignRight);
            layout->addWidget(label, line, column);
            layout->addWidget(edit, line++, column + 1);
        }
    };
    addColumn(left, 0);
    addColumn(right, 2);
    // Columns 1 and 3 are the ones that hold the edits.
    layout->setColumnMinimumWidth(1, 180);
    layout->setColumnMinimumWidth(3, 120);
}

}  // namespace kv::catalogue
