/*
 * Two list pages for order balances. The first lists the requests, opens the focused one through
 * the callbacks openDispatch or openClosing, and can close all listed requests in one transaction.
 * The second lists a representative's open balances with sums. Neither page loads anything in its
 * constructor: the rows come with yenile, which replaces the grid's whole result set.
 */
#include "orders/BakiyeIslemPages.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Transaction.h"
#include "db/Query.h"
#include "orders/BakiyeIslemKayit.h"
#include "orders/OrdersColumns.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"
#include "widgets/GridExport.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::orders {

using widgets::ColumnKind;

namespace {

// Lays the buttons out from the left in the given order, above the grid. The layout is installed
// on the page by its constructor, so a page may call this only once and can ignore the returned
// pointer.
QVBoxLayout* pageLayout(QWidget* page, std::initializer_list<QPushButton*> buttons, widgets::DataGrid* grid)
{
    auto* top = new QHBoxLayout;
    for (QPushButton* button : buttons)
        top->addWidget(button);
    // The stretch takes the spare width and keeps the buttons at their own size on the left.
    top->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    return layout;
}

}  // namespace

SiparisBakiyeIslemPage::SiparisBakiyeIslemPage(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("SiparisBakiyeIslemPage"));
    QPushButton* refresh = namedButton("btnBakiyeIslem", "Yenile", this);
    QPushButton* close = namedButton("btnIslemKapat", "İşlemleri Kapat", this);
    m_grid = listGrid(context, "grdSipBakiye", this);
    // The columns are bound by field name. The key inc_key_no is not among them, yet the procedure
    // must return it, since islemleriKapat reads it from the result set.
    m_grid->setColumns({listColumn("grdSipBakiyeCariKod", "cari_kod", "Cari Kod", 100),
                        listColumn("grdSipBakiyeCariIsim", "cari_isim", "Cari İsim", 220),
                        listColumn("grdSipBakiyeTarih", "islem_tarih", "Tarih", 85, ColumnKind::DateTime, "dd.mm.yyyy"),
                        listColumn("grdSipBakiyeStokKodu", "stok_kodu", "Stok Kodu", 120),
                        listColumn("grdSipBakiyeStokAdi", "stok_adi", "Stok Adı", 220),
                        listColumn("grdSipBakiyeSiparisNo", "siparis_no", "Sipariş No", 135),
                        listColumn("grdSipBakiyeKalanMiktar", "kalan_miktar", "Kalan Miktar", 80, ColumnKind::Number,
                                   ",0.;-,0."),
                        islemColumn("grdSipBakiyeIslem", "islem", 80),
                        listColumn("grdSipBakiyeNot", "ACIKLAMA", "Not", 260)});
    widgets::GridExport::attachMenuItem(*m_grid, context.dialogs, QStringLiteral("mnSipBakiyeExcel"));
    pageLayout(this, {refresh, close}, m_grid);
    connect(refresh, &QPushButton::clicked, this, &SiparisBakiyeIslemPage::yenile);
    connect(close, &QPushButton::clicked, this, &SiparisBakiyeIslemPage::islemleriKapat);
    // The lambda drops the signal's arguments; openFocusedRequest works from the grid's current
    // row.
    connect(m_grid, &widgets::DataGrid::cellDoubleClicked, this, [this] { openFocusedRequest(); });
}

void SiparisBakiyeIslemPage::yenile()
{
    db::Query list(m_context.data->dbSirket());
    list.add(QStringLiteral("EXEC ap_SiparisBakiyeIslemleri"));
    m_grid->setResultSet(std::move(list.open()));
}

void SiparisBakiyeIslemPage::openFocusedRequest()
{
    if (m_grid->rowCount() == 0)
        return;
    // Trimmed so that padding from the database does not spoil the comparison: "SEVK  " still
    // equals IslemSevk. Both values are copied out before a callback runs, so they do not depend
    // on the grid afterwards.
    const QString islem = m_grid->currentValue(QStringLiteral("islem")).toString().trimmed();
    const QString cariKod = m_grid->currentValue(QStringLiteral("cari_kod")).toString();
    // A callback that has not been set is skipped, so the page also works without it.
    if (islem == IslemSevk && openDispatch)
        openDispatch(cariKod);
    else if (islem == IslemIptal && openClosing)
        openClosing(cariKod);
    // Reloads in every case, as the opened page may have changed or closed the request.
    yenile();
}

// Every listed request is closed, or none of them.
void SiparisBakiyeIslemPage::islemleriKapat()
{
    if (m_grid->rowCount() == 0)
        return;
    if (!m_context.dialogs.confirm(QStringLiteral("Sipariş Bakiye İşlemleri Kapatılacak Eminmisiniz..")))
        return;
    // Works on the rows as listed, without reading them again: a request that reached the server
    // after the last refresh stays open. This is a reference into the grid, so yenile may run only
    // after the loop.
    const db::ResultSet& rows = m_grid->resultSet();
    {
        // The block ends the transaction before the message appears, so it is not held open while
        // the user reads. If an update throws, commit is not reached, and the message and the
        // reload are skipped too.
        db::Transaction transaction(m_context.data->dbSirket());
        // One update for each row and a single commit: keys 11, 12 and 13 give three updates that
        // take effect together.
        for (int row = 0; row < rows.rowCount(); ++row)
            qryBakiyeIslemUpdate(m_context, rows.at(row, rows.requireColumn(QStringLiteral("inc_key_no"))).toInt());
        transaction.commit();
    }
    m_context.dialogs.message(QStringLiteral("İşlemler tamamlandı.."), MessageKind::Positive);
    yenile();
}

PlsSiparisBakiyePage::PlsSiparisBakiyePage(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("PlsSiparisBakiyePage"));
    QPushButton* refresh = namedButton("btnSiparisBakiye", "Yenile", this);
    m_grid = listGrid(context, "grdPlsMusteriSiparisBakiye", this);
    // Starts from the options listGrid has set and changes one of them, so the others are kept.
    widgets::GridOptions options = m_grid->options();
    options.fillWidth = true;  // all fifteen columns in view, the sums under the last four
    m_grid->setOptions(options);
    m_grid->setColumns(
        {listColumn("grdPlsBakiyePlasiyerKodu", "PLASIYER_KODU", "Plasiyer Kodu", 80),
         listColumn("grdPlsBakiyeCariIsim", "cari_isim", "Cari İsim", 200),
         listColumn("grdPlsBakiyeIl", "il", "İl", 80),
         listColumn("grdPlsBakiyeIlce", "ilce", "İlçe", 80),
         listColumn("grdPlsBakiyeFisNo", "fisno", "Siparis No", 135),
         listColumn("grdPlsBakiyeTarih", "tarih", "Tarih", 80, ColumnKind::DateTime, "dd.mm.yyyy"),
         listColumn("grdPlsBakiyeStokKodu", "stok_kodu", "Stok Kodu", 110),
         listColumn("grdPlsBakiyeStokAdi", "stok_adi", "Stok Adı", 200),
         listColumn("grdPlsBakiyeUreticiKodu", "URETICI_KODU", "Üretici Kodu", 100),
         listColumn("grdPlsBakiyeMarka", "MARKA", "Marka", 80),
         listColumn("grdPlsBakiyeStokBakiye", "STOK_BAKIYE", "Stok Bakiye", 70, ColumnKind::Number, ",0.;-,0."),
         summedColumn("grdPlsBakiyeMiktar", "miktar", "Sipariş Miktarı", 80, ",0.;-,0.", "###,##0"),
         summedColumn("grdPlsBakiyeTeslim", "TESLIMMIK", "Sevk Edilen", 80, ",0.;-,0.", "###,##0"),
         summedColumn("grdPlsBakiyeKalan", "KALANMIK", "Kalan Miktar", 80, ",0.;-,0.", "###,##0"),
         summedColumn("grdPlsBakiyeKalanTutar", "kalantutar", "Kalan Tutar", 100, ",0.00;-,0.00", "###,##0.00")});
    widgets::GridExport::attachMenuItem(*m_grid, context.dialogs, QStringLiteral("mnPlsSiparisBakiyeExcel"));
    pageLayout(this, {refresh}, m_grid);
    // The session is tested here and not in yenile, so other callers of yenile must have an open
    // session themselves.
    connect(refresh, &QPushButton::clicked, this, [this] {
        if (m_context.session.open)
            yenile();
    });
}

void PlsSiparisBakiyePage::yenile()
{
    db::Query list(m_context.data->dbSirket());
    list.add(QStringLiteral("EXEC ap_PlsSiparisBakiye :PLASIYERKODU,:SUBEKODU"));
    // An empty representative code is sent as NULL rather than as an empty text, so the procedure
    // can tell a missing code from a given one.
    if (m_context.user->CariPlasiyerKodu.isEmpty())
        list.setNull(QStringLiteral("PLASIYERKODU"));
    else
        list.setText(QStringLiteral("PLASIYERKODU"), m_context.user->CariPlasiyerKodu);
    // The branch parameter is part of the call and must be bound, but this page sets no branch.
    list.setNull(QStringLiteral("SUBEKODU"));
    m_grid->setResultSet(std::move(list.open()));
}

}  // namespace kv::orders
