/*
 * Shows the session customer's open order balances for a date range and lets the user act on the
 * focused line. Showing the tab or pressing "Getir" runs load, which fills the grid and sets
 * m_listOpen; clear undoes both. The actions that write or open the request window first check
 * that flag and the row count, since they read their values from the grid's current row. Moving a
 * balance to the basket joins a cancellation request and a basket line in one transaction.
 */
#include "orders/SiparisBakiyePage.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "app/TfrmListeMain.h"
#include "basket/BasketGridColumns.h"
#include "db/Transaction.h"
#include "basket/StokSepeteEkle.h"
#include "basket/TakipListesi.h"
#include "catalogue/ResultGridHints.h"
#include "catalogue/StockStatusIcons.h"
#include "core/DelphiFormat.h"
#include "db/Query.h"
#include "orders/BakiyeIslemKayit.h"
#include "orders/OrdersColumns.h"
#include "orders/TfrmSiparisBakiyeIslem.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"
#include "widgets/GridExport.h"
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::orders {

using widgets::ColumnKind;

SiparisBakiyePage::SiparisBakiyePage(AppContext& context, TfrmListeMain& shell, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("SiparisBakiyePage"));
    const QDate today = context.now().date();
    // The default range runs from 1 January of last year to 31 December of this year, so balances
    // carried over from the previous year are listed too.
    m_dtSipBas = new QDateEdit(QDate(today.year() - 1, 1, 1), this);
    m_dtSipBas->setObjectName(QStringLiteral("dtSipBas"));
    m_dtSipBit = new QDateEdit(QDate(today.year(), 12, 31), this);
    m_dtSipBit->setObjectName(QStringLiteral("dtSipBit"));
    for (QDateEdit* box : {m_dtSipBas, m_dtSipBit}) {
        box->setCalendarPopup(true);
        box->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    QPushButton* getir = namedButton("btnGetir", "Getir", this);
    QPushButton* islemler = namedButton("btnSiparisIslem", "Sipariş İşlemleri", this);
    islemler->hide();  // representatives' sessions show it
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi"), this));
    top->addWidget(m_dtSipBas);
    top->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), this));
    top->addWidget(m_dtSipBit);
    top->addWidget(getir);
    top->addWidget(islemler);
    top->addStretch();
    // Must run before the layout is filled below, because it creates m_grid.
    buildGrid();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    connect(getir, &QPushButton::clicked, this, [this] {
        // load reads the customer from the session's user, so without an open session the click
        // does nothing.
        if (m_context.session.open)
            load();
    });
    connect(islemler, &QPushButton::clicked, this, &SiparisBakiyePage::siparisIslemleri);
    // The shell reports each shown page by name; the list is fetched anew whenever this tab comes
    // into view, so it needs no loading at construction.
    connect(&shell, &TfrmListeMain::pageShown, this, [this](const QString& name) {
        if (name == QStringLiteral("tab_SiparisBakiye") && m_context.session.open)
            load();
    });
}

// Defined here, where StockStatusIcons and ResultGridHints are complete types, as deleting them
// through the smart pointers requires.
SiparisBakiyePage::~SiparisBakiyePage() = default;

void SiparisBakiyePage::buildGrid()
{
    m_grid = listGrid(m_context, "grdSiparisBakiye", this);
    // Icons and hints are kept as members because the status column goes on using them after this
    // method returns.
    m_icons = std::make_unique<catalogue::StockStatusIcons>();
    m_hints = std::make_unique<catalogue::ResultGridHints>(m_context, *m_grid);
    widgets::GridColumn status = listColumn("grdSiparisBakiyeStokDurum", "STOK_DURUM", "Stok Durumu", 80, ColumnKind::Icon);
    status.icons = m_icons->stockStatuses();
    // The user is looked up when the hint is asked for, not when the grid is built, so the answer
    // follows the session of that moment.
    status.hint = basket::BasketGridColumns::statusHint(
        *m_hints, [this] { return m_context.user->Plasiyermi != QStringLiteral("E"); });
    widgets::GridColumn stock = listColumn("grdSiparisBakiyeBakiye", "STOK_BAKIYE", "Bakiye", 70, ColumnKind::Number, ",0.;-,0.");
    // Hidden at first, though the column is still part of the grid.
    stock.visible = false;
    m_grid->setColumns({listColumn("grdSiparisBakiyeFisNo", "FISNO", "Sipariş No", 135),
                        listColumn("grdSiparisBakiyeTarih", "sthar_tarih", "Tarihi", 90, ColumnKind::DateTime, "dd.mm.yyyy"),
                        listColumn("grdSiparisBakiyeStokKodu", "stok_kodu", "Stok Kodu", 130),
                        listColumn("grdSiparisBakiyeStokAdi", "stok_Adi", "Stok Adı", 260),
                        listColumn("grdSiparisBakiyeUreticiKodu", "URETICI_KODU", "Üretici Kodu", 110),
                        listColumn("grdSiparisBakiyeMarka", "MARKA", "Marka", 90), status, stock,
                        listColumn("grdSiparisBakiyeSiparisMiktar", "STHAR_GCMIK", "Sipariş Miktarı", 90,
                                   ColumnKind::Number, ",0.;-,0."),
                        listColumn("grdSiparisBakiyeTeslimMiktar", "TESLIMMIK", "Gönderilen Miktar", 90,
                                   ColumnKind::Number, ",0.;-,0."),
                        listColumn("grdSiparisBakiyeKalanMiktar", "KALANMIK", "Kalan Miktar", 90, ColumnKind::Number,
                                   ",0.;-,0.")});
    buildMenu();
}

void SiparisBakiyePage::buildMenu()
{
    m_grid->contextMenu(QStringLiteral("ppSiparisBakiye"));
    widgets::GridExport::attachMenuItem(*m_grid, m_context.dialogs, QStringLiteral("mnSiparisBakiyeExcel"));
    m_grid->addMenuAction(QStringLiteral("Takip Listesine Ekle"), [this] {
        // The menu can be opened over an empty list, where there is no current row to take the
        // product from.
        if (m_grid->rowCount() > 0)
            basket::TfrmTakipListesiEkle::open(m_context, m_grid->currentValue(QStringLiteral("stok_kodu")).toString(),
                                               m_grid->currentValue(QStringLiteral("stok_Adi")).toString(), this);
    })->setObjectName(QStringLiteral("mnSiparisBakiyeTakip"));
    m_grid->addMenuAction(QStringLiteral("Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)"), [this] { sepeteEkle(); })
        ->setObjectName(QStringLiteral("mnSiparisBakiyeSepet"));
}

int SiparisBakiyePage::load()
{
    db::Query balances(m_context.data->dbSirket());
    balances.add(QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"));
    balances.setText(QStringLiteral("CARKODS"), m_context.user->CariKodu);
    balances.setDateTime(QStringLiteral("ILKTARIH"), m_dtSipBas->date().startOfDay());
    balances.setDateTime(QStringLiteral("SONTARIH"), m_dtSipBit->date().startOfDay());
    // The rows are moved out of the query, which ends with this method, so the grid has to own
    // them.
    m_grid->setResultSet(std::move(balances.open()));
    // Set only once the query has succeeded. It stays true for a result without rows, which is why
    // the actions test rowCount as well.
    m_listOpen = true;
    return m_grid->rowCount();
}

void SiparisBakiyePage::clear()
{
    // An empty result set removes the former customer's rows, so no action can pick up a line of
    // theirs.
    m_grid->setResultSet(db::ResultSet());
    m_listOpen = false;
}

// The balance goes into the basket as a new line and a cancellation request is left for the
// office, both or neither. A line with an open cancellation request (moved before, or marked
// "İptal Et" in the request window) is not moved.
void SiparisBakiyePage::sepeteEkle()
{
    if (!m_context.dialogs.confirm(QStringLiteral("Sipariş bakiyesi sepete eklenecek onaylıyormusunuz")))
        return;
    if (!m_listOpen || m_grid->rowCount() == 0)
        return;
    // The values are copied from the current row once, so request, basket line and closing message
    // all speak of the same product and quantity: with KALANMIK 12 the request records 12 and the
    // basket receives 12.
    BakiyeIslemi islem;
    islem.stokKodu = m_grid->currentValue(QStringLiteral("stok_kodu")).toString();
    islem.siparisNo = m_grid->currentValue(QStringLiteral("FISNO")).toString();
    islem.kalanMiktar = db::ResultSet::doubleOf(m_grid->currentValue(QStringLiteral("KALANMIK")));
    islem.islem = IslemIptal;
    islem.aciklama = QStringLiteral("Sepete eklendi.");
    // Declared outside the block because the result is needed after the transaction has ended.
    bool moved = false;
    {
        db::Transaction transaction(m_context.data->dbSirket());
        // The request goes first, since its result tells whether the line may be moved at all. The
        // basket line written first would have to be taken back when an open request exists.
        moved = qryIslemInsert(m_context, islem);
        if (moved)
            basket::qrySepetInsert(m_context, islem.stokKodu, islem.kalanMiktar, 0, QStringLiteral("Sipariş Bakiyeden"), 0);
        // Reached on the refused path too, where nothing was written. An exception from either
        // insert skips it, so neither row is kept.
        transaction.commit();
    }
    // The messages wait until the transaction is over: the locks taken by the check in
    // qryIslemInsert last until then, and a dialog inside the block would hold up other terminals
    // while the user reads. The list is not loaded again here, so a moved line stays visible; a
    // second try on it ends in this caution while its request is open.
    if (!moved) {
        m_context.dialogs.message(OpenCancelRequestText, MessageKind::Caution);
        return;
    }
    m_context.dialogs.message(QStringLiteral("Sipariş Bakiyesi ") + islem.stokKodu + QStringLiteral(" Kodlu stok ")
                                  + DelphiFormat::general(islem.kalanMiktar) + QStringLiteral(" adet olarak eklendi"),
                              MessageKind::Positive);
}

void SiparisBakiyePage::siparisIslemleri()
{
    if (!m_listOpen || m_grid->rowCount() == 0)
        return;
    // The window works on this page's grid, not on a copy, and exec keeps this method waiting
    // until it is closed.
    TfrmSiparisBakiyeIslem window(m_context, *m_grid, this);
    window.exec();
}

}  // namespace kv::orders
