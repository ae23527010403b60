/*
 * Shows order balances in dialogs that share one layout. The base class builds the grid and the
 * button, each derived constructor sets its columns, and load() runs a stored procedure and hands
 * the rows to the grid. Constructing a window therefore runs no query; the grid has no rows until
 * load() is called.
 */
#include "basket/MusteriSiparisWindows.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "widgets/DataGrid.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::basket {

namespace {

using widgets::ColumnKind;
using widgets::GridColumn;

// Number columns show an empty value as 0.
GridColumn column(const char* name, const char* field, const char* caption, int width,
                  ColumnKind kind = ColumnKind::Text, const char* format = "")
{
    GridColumn c = widgets::gridColumn(name, field, caption, width, kind, format);
    c.nullAsZero = kind == ColumnKind::Number;
    return c;
}

}  // namespace

// Leaves the grid without columns, because these differ between the derived windows. Grid, button
// and layout belong to the dialog through Qt's parent mechanism and are deleted with it. The
// context is kept by reference and must outlive the window.
BalanceWindow::BalanceWindow(AppContext& context, const char* objectName, const QString& caption, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    resize(900, 420);
    m_grid = new widgets::DataGrid(QStringLiteral("grdBakiye"), this);
    GridLook::apply(*m_grid, *context.properties);
    widgets::GridOptions options;
    options.readOnly = true;
    m_grid->setOptions(options);
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnTamam"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
}

// The product code is copied, so the window goes on showing the same product whatever the caller
// does with its string.
TfrmMusteriSiparis::TfrmMusteriSiparis(AppContext& context, const QString& stokKodu, QWidget* parent)
    : BalanceWindow(context, "frmMusteriSiparis", QStringLiteral("Müşteri Sipariş Bakiyeleri"), parent),
      m_stokKodu(stokKodu)
{
    m_grid->setColumns({column("grdBakiyeTarih", "STHAR_TARIH", "Tarih", 85, ColumnKind::DateTime, "dd.mm.yyyy"),
                        column("grdBakiyeFisNo", "FISNO", "Fiş No", 135),
                        column("grdBakiyeStokKodu", "STOK_KODU", "Stok Kodu", 130),
                        column("grdBakiyeCariIsim", "CARI_ISIM", "Cari İsim", 240),
                        column("grdBakiyeSiparisMiktar", "STHAR_GCMIK", "Sipariş Miktarı", 90, ColumnKind::Number, ",0.;-,0."),
                        column("grdBakiyeTeslimMiktar", "TESLIMMIK", "Teslim Miktarı", 90, ColumnKind::Number, ",0.;-,0."),
                        column("grdBakiyeKalanMiktar", "KALANMIK", "Kalan Miktar", 90, ColumnKind::Number, ",0.;-,0.")});
}

// Queries the balances of the product given at construction. Calling it again runs the procedure
// anew and hands the grid the new rows.
void TfrmMusteriSiparis::load()
{
    db::Query balances(m_context.data->dbSirket());
    balances.add(QStringLiteral("EXEC ap_StokMusteriSiparis :STOKKODU,:SUBEKODU"));
    balances.setText(QStringLiteral("STOKKODU"), m_stokKodu);
    balances.setInt(QStringLiteral("SUBEKODU"), 0);
    // The query is local to this call, so its result is moved into the grid instead of being left
    // behind in it.
    m_grid->setResultSet(std::move(balances.open()));
}

TfrmMusteriSiparisCari::TfrmMusteriSiparisCari(AppContext& context, QWidget* parent)
    : BalanceWindow(context, "frmMusteriSiparisCari", QStringLiteral("Müşteri bazında sipariş bakiyeleri"), parent)
{
    m_grid->setColumns({column("grdBakiyeTarih", "sthar_tarih", "Tarihi", 85, ColumnKind::DateTime, "dd.mm.yyyy"),
                        column("grdBakiyeStokKodu", "stok_kodu", "Stok Kodu", 130),
                        column("grdBakiyeStokAdi", "stok_Adi", "Stok Adı", 260),
                        column("grdBakiyeSiparisMiktar", "STHAR_GCMIK", "Sipariş Miktarı", 90, ColumnKind::Number, ",0.;-,0."),
                        column("grdBakiyeTeslimMiktar", "TESLIMMIK", "Gönderilen Miktar", 90, ColumnKind::Number,
                               ",0.;-,0."),
                        column("grdBakiyeKalanMiktar", "KALANMIK", "Kalan Miktar", 90, ColumnKind::Number, ",0.;-,0.")});
}

// Reads the customer code from the context at the time of loading, not of construction, so a later
// call uses whichever customer the session then has.
void TfrmMusteriSiparisCari::load()
{
    db::Query balances(m_context.data->dbSirket());
    balances.add(QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"));
    balances.setText(QStringLiteral("CARKODS"), m_context.user->CariKodu);
    // The procedure expects a date range, so one wide enough to act as no limit is passed: from 1
    // January 1900 to the start of 31 December 2050.
    balances.setDateTime(QStringLiteral("ILKTARIH"), QDate(1900, 1, 1).startOfDay());
    balances.setDateTime(QStringLiteral("SONTARIH"), QDate(2050, 12, 31).startOfDay());
    m_grid->setResultSet(std::move(balances.open()));
}

}  // namespace kv::basket
