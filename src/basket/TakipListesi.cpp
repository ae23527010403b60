/*
 * Lets a customer watch products, tells when watched ones are in stock and moves the chosen ones
 * into the basket. The windows and pages share no rows in memory: they meet in
 * tb_stoktakiplistesi, where CARI_KODU and STOK_KODU name a watch, INCKEYNO addresses its row and
 * onay keeps its tick. The add window writes a row, WatchListCheck regularly looks for arrivals
 * and opens their window, and accepting there turns ticked rows into basket lines. The order
 * page's tab lists and deletes the current customer's watches, and the representatives' page shows
 * the result of its own procedure on request.
 */
#include "basket/TakipListesi.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "app/TDataListeModul.h"
#include "app/TfrmListeMain.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "basket/StokSepeteEkle.h"
#include "catalogue/StockStatusIcons.h"
#include "db/Query.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"
#include "widgets/GridExport.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::basket {

namespace {

using widgets::ColumnKind;
using widgets::GridColumn;

// QuickOrderInput::MaxQuantity holds the same limit for quick orders; a change here does not reach
// it.
constexpr int MaxQuantity = 1000000;  // the basket's own ceiling

// Number columns show an empty value as 0.
GridColumn column(const char* name, const char* field, const char* caption, int width,
                  ColumnKind kind = ColumnKind::Text, const char* format = "")
{
    GridColumn c = widgets::gridColumn(name, field, caption, width, kind, format);
    c.nullAsZero = kind == ColumnKind::Number;
    return c;
}

GridColumn statusColumn(const char* name)
{
    // Created on the first call and kept until the program ends, so the grids with a status column
    // draw on one set of icons.
    static const catalogue::StockStatusIcons icons;
    GridColumn status = column(name, "stok_durum", "Stok Durumu", 80, ColumnKind::Icon);
    status.icons = icons.stockStatuses();
    return status;
}

// The grid belongs to its Qt parent, which deletes it. Read-only is the default; the arrivals
// window passes false because its tick column must take input.
widgets::DataGrid* newGrid(AppContext& context, const char* name, QWidget* parent, bool readOnly = true)
{
    auto* grid = new widgets::DataGrid(QString::fromLatin1(name), parent);
    GridLook::apply(*grid, *context.properties);
    widgets::GridOptions options;
    options.readOnly = readOnly;
    grid->setOptions(options);
    return grid;
}

QPushButton* button(const char* name, const char* caption, QWidget* parent)
{
    // Captions are decoded as UTF-8 because they hold Turkish letters such as "İptal"; object
    // names are plain ASCII, so Latin-1 is enough for them.
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

// --- add window -------------------------------------------------------------------------

TfrmTakipListesiEkle::TfrmTakipListesiEkle(AppContext& context, const QString& stokKodu, const QString& stokAdi,
                                           QWidget* parent)
    : QDialog(parent, Qt::Tool), m_context(context), fStokKodu(stokKodu)
{
    setObjectName(QStringLiteral("frmTakipListesiEkle"));
    setWindowTitle(QStringLiteral("Takip Listesine Ekle"));
    auto* product = new QGroupBox(QStringLiteral("Ürün Bilgileri"), this);
    auto* productLayout = new QGridLayout(product);
    edtStokKodu = new QLineEdit(stokKodu, product);
    edtStokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    edtStokAdi = new QLineEdit(stokAdi, product);
    edtStokAdi->setObjectName(QStringLiteral("edtStokAdi"));
    edtStokAdi->setMinimumWidth(320);
    for (QLineEdit* box : {edtStokKodu, edtStokAdi}) {
        box->setReadOnly(true);
        // Shows the beginning of a text longer than its box rather than the end.
        box->setCursorPosition(0);
    }
    productLayout->addWidget(new QLabel(QStringLiteral("Stok Kodu"), product), 0, 0);
    productLayout->addWidget(edtStokKodu, 0, 1);
    productLayout->addWidget(new QLabel(QStringLiteral("Ürün Adı"), product), 1, 0);
    productLayout->addWidget(edtStokAdi, 1, 1);
    auto* amount = new QGroupBox(QStringLiteral("Sipariş Miktarı"), this);
    auto* amountLayout = new QHBoxLayout(amount);
    numMiktar = new QSpinBox(amount);
    numMiktar->setObjectName(QStringLiteral("numMiktar"));
    // The range includes 0 so that the box can open without a proposed quantity;
    // btnSepeteEkleClick does not accept that 0.
    numMiktar->setRange(0, MaxQuantity);
    numMiktar->setValue(0);
    amountLayout->addWidget(new QLabel(QStringLiteral("Miktar"), amount));
    amountLayout->addWidget(numMiktar, 1);
    QPushButton* add = button("btnSepeteEkle", "Takibe Ekle", this);
    QPushButton* cancel = button("btnIptal", "İptal", this);
    // Enter in the quantity box then adds the product without a mouse click.
    add->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(product);
    layout->addWidget(amount);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &TfrmTakipListesiEkle::btnSepeteEkleClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    numMiktar->setFocus();
    // With the 0 selected, the first digit typed replaces it.
    numMiktar->selectAll();
}

void TfrmTakipListesiEkle::open(AppContext& context, const QString& stokKodu, const QString& stokAdi, QWidget* parent)
{
    TfrmTakipListesiEkle window(context, stokKodu, stokAdi, parent);
    // The result of exec is not needed: by the time the window closes, btnSepeteEkleClick has
    // written the row or told the user why not.
    window.exec();
}

void TfrmTakipListesiEkle::btnSepeteEkleClick()
{
    // This look-up comes before the quantity check, so a customer who already watches the product
    // is told at once and need not enter a number first. It does not replace the check inside
    // insertWatch, since another terminal can add the row after this point.
    db::Query watched(m_context.data->dbSirket());
    watched.add(QStringLiteral("SELECT STOK_KODU FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU=:CARIKODU AND STOK_KODU=:STOKKODU"));
    watched.setText(QStringLiteral("CARIKODU"), m_context.user->CariKodu);
    watched.setText(QStringLiteral("STOKKODU"), fStokKodu);
    if (watched.open().rowCount() > 0) {
        m_context.dialogs.message(QStringLiteral("Daha önce Takip listesine eklemişsiniz."), MessageKind::Caution);
        accept();
        return;
    }
    // Without a quantity nothing is written and the window stays open, with the focus back in the
    // box.
    if (numMiktar->value() <= 0) {
        numMiktar->setFocus();
        return;
    }
    // False means that the row appeared between the look-up above and the insert, so the user gets
    // the same message as there.
    if (!insertWatch())
        m_context.dialogs.message(QStringLiteral("Daha önce Takip listesine eklemişsiniz."), MessageKind::Caution);
    accept();
}

// The row is written only while the customer does not watch the product; false when another
// terminal added it first (found by the insert itself or by the unique index).
bool TfrmTakipListesiEkle::insertWatch()
{
    db::Query insert(m_context.data->dbSirket());
    insert.add(QStringLiteral("INSERT INTO tb_stoktakiplistesi"));
    insert.add(QStringLiteral("(CARI_KODU,STOK_KODU,MIKTAR)"));
    // Check and insert are one statement, so the number of rows it reports is the answer: 1 when
    // the watch was added, 0 when it was already there.
    insert.add(QStringLiteral("SELECT :CARI_KODU,:STOK_KODU,:MIKTAR WHERE NOT EXISTS"));
    insert.add(QStringLiteral("(SELECT 1 FROM tb_stoktakiplistesi WHERE CARI_KODU=:CARI_KODU AND STOK_KODU=:STOK_KODU)"));
    insert.setText(QStringLiteral("CARI_KODU"), m_context.user->CariKodu);
    insert.setText(QStringLiteral("STOK_KODU"), fStokKodu);
    insert.setDouble(QStringLiteral("MIKTAR"), numMiktar->value());
    try {
        return insert.execute() > 0;
    } catch (const db::DbError& error) {
        // Two terminals can both pass NOT EXISTS before either row is visible to the other. The
        // unique index then refuses the second insert, which means the same as 0 rows; other
        // database errors go on to the caller.
        if (error.isDuplicateKey())
            return false;
        throw;
    }
}

// --- arrivals window --------------------------------------------------------------------

TfrmTakipListesi::TfrmTakipListesi(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_context(context)
{
    setObjectName(QStringLiteral("frmTakipListesi"));
    setWindowTitle(QStringLiteral("Takip Listesi Gelenler"));
    resize(900, 420);
    // The grid as a whole must not be read-only, or the tick column below could not be edited.
    m_grid = newGrid(context, "grdTakipListesi", this, false);
    GridColumn tick = column("grdTakipListesiOnay", "onay", "Onay", 50, ColumnKind::Check);
    tick.editable = true;
    m_grid->setColumns({column("grdTakipListesiStokKodu", "stok_kodu", "Stok Kodu", 130),
                        column("grdTakipListesiStokAdi", "stok_Adi", "Stok Adı", 260),
                        column("grdTakipListesiMarka", "MARKA", "Marka", 90),
                        column("grdTakipListesiUreticiKodu", "URETICI_KODU", "Üretici Kodu", 110),
                        column("grdTakipListesiMiktar", "miktar", "Miktar", 80, ColumnKind::Number, ",0.00;-,0.00"),
                        statusColumn("grdTakipListesiStokDurum"), tick});
    QPushButton* yes = button("btnEvet", "Sepete Ekle", this);
    QPushButton* no = button("btnHayir", "Vazgeç", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    connect(yes, &QPushButton::clicked, this, &TfrmTakipListesi::btnEvetClick);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    // Just the row is passed on; postTick reads the new state of the tick from the result set.
    connect(m_grid, &widgets::DataGrid::editPosted, this, [this](int row, const QString&) { postTick(row); });
}

// Fills the grid and tells whether there is anything to show; WatchListCheck::run opens the window
// only on true.
bool TfrmTakipListesi::loadArrivals()
{
    db::Query arrivals(m_context.data->dbSirket());
    // The join leaves out watched products that vw_liste does not list. Two fetched fields serve
    // more than display: inckeyno has no grid column but is the key for postTick and
    // moveTickedToBasket, and onay brings back ticks saved at an earlier check.
    arrivals.add(QStringLiteral("select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,stok_durum,onay,MARKA,URETICI_KODU "
                                "from tb_stoktakiplistesi,vw_liste where tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu "));
    arrivals.add(QStringLiteral("  and cari_kodu=:cari_kodu and stok_durum  IN ('1VAR','2KRT')"));
    arrivals.setText(QStringLiteral("cari_kodu"), m_context.user->CariKodu);
    // The rows are moved out of the query, which ends with this method.
    m_grid->setResultSet(std::move(arrivals.open()));
    return m_grid->rowCount() > 0;
}

// A tick is written back to its watch-list row once the focus leaves it, and stays there
// between checks.
void TfrmTakipListesi::postTick(int row)
{
    const db::ResultSet& rows = m_grid->resultSet();
    db::Query update(m_context.data->dbSirket());
    update.add(QStringLiteral("UPDATE tb_stoktakiplistesi SET onay=:onay WHERE INCKEYNO=:KEY"));
    update.setInt(QStringLiteral("onay"), db::ResultSet::boolOf(rows.at(row, rows.requireColumn(QStringLiteral("onay")))) ? 1 : 0);
    // The row is addressed by its key and not by product, so the statement touches this one watch.
    // A row that has meanwhile left the list is simply not updated.
    update.setInt(QStringLiteral("KEY"), rows.at(row, rows.requireColumn(QStringLiteral("inckeyno"))).toInt());
    update.execute();
}

void TfrmTakipListesi::btnEvetClick()
{
    // Must come first: a box just ticked that still has the focus is not yet in the result set,
    // and the row would be passed over below.
    m_grid->postPendingEdit();
    const db::ResultSet& rows = m_grid->resultSet();
    const int onay = rows.requireColumn(QStringLiteral("onay"));
    bool anyTicked = false;
    for (int row = 0; row < rows.rowCount(); ++row)
        anyTicked = anyTicked || db::ResultSet::boolOf(rows.at(row, onay));
    // Without a tick the window stays open, so the user can choose rows and press the button
    // again.
    if (!anyTicked) {
        m_context.dialogs.message(QStringLiteral("Sepete ekleme istediğiniz satırları Onaylamalısınız..."), MessageKind::Caution);
        return;
    }
    // Zero is possible although rows are ticked: each of them may have been taken off the list
    // elsewhere since it was loaded. The window closes in both cases, because its rows no longer
    // match the table.
    if (moveTickedToBasket() > 0)
        m_context.dialogs.message(QStringLiteral("Takip listesindeki ürünler sepete eklendi..."), MessageKind::Positive);
    else
        m_context.dialogs.message(NothingMovedText, MessageKind::Caution);
    accept();
}

// Each ticked row becomes a basket line and leaves the watch list, all in one transaction. A
// row already taken off the list (moved from another terminal) writes no second line. Gives
// the number of rows moved.
int TfrmTakipListesi::moveTickedToBasket()
{
    int moved = 0;
    const db::ResultSet& rows = m_grid->resultSet();
    const int onay = rows.requireColumn(QStringLiteral("onay"));
    // The commit is reached only after the last row. An exception on the way skips it, so the
    // removal of a watch is not committed without its basket line.
    db::Transaction transaction(m_context.data->dbSirket());
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (!db::ResultSet::boolOf(rows.at(row, onay)))
            continue;
        // The delete comes before the insert because its row count decides who may write the
        // basket line. If three rows are ticked and another terminal has already moved one, that
        // delete gives 0, the row is skipped, and the method returns 2.
        db::Query remove(m_context.data->dbSirket());
        remove.add(QStringLiteral("DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY"));
        remove.setInt(QStringLiteral("KEY"), rows.at(row, rows.requireColumn(QStringLiteral("inckeyno"))).toInt());
        if (remove.execute() == 0)
            continue;
        // The line is written with the quantity loaded into the grid, no pocket discount, no note
        // and a special price of 0. No dialog is shown, so the questions of the add-to-basket
        // dialog are not asked here.
        qrySepetInsert(m_context, rows.at(row, rows.requireColumn(QStringLiteral("stok_kodu"))).toString(),
                       rows.at(row, rows.requireColumn(QStringLiteral("miktar"))).toDouble(), 0, QString(), 0);
        ++moved;
    }
    transaction.commit();
    return moved;
}

// --- the check ----------------------------------------------------------------------------

WatchListCheck::WatchListCheck(AppContext& context, TfrmListeMain& shell)
    : QObject(&shell), m_context(context), m_shell(shell), m_timer(new QTimer(this))
{
    // The timer is only set up here. It is started at the end of run(), so the regular checks
    // begin after a first call of run().
    m_timer->setObjectName(QStringLiteral("tmrTakipListesi"));
    m_timer->setInterval(IntervalMs);
    connect(m_timer, &QTimer::timeout, this, &WatchListCheck::run);
    // A shell without this button is accepted; the check then works without a manual start. A
    // click while no session is open does nothing.
    if (QToolButton* check = shell.toolButton(QStringLiteral("btnTakipDenetle")))
        connect(check, &QToolButton::clicked, this, [this] {
            if (m_context.session.open)
                run();
        });
}

void WatchListCheck::run()
{
    // exec() below runs its own event loop, in which a running timer could fire again and open a
    // second window over the first. Stopping it here and restarting it at the end also means that
    // the interval counts from the end of this check, including one started with the button.
    m_timer->stop();
    try {
        // The window is built for each check but stays invisible when there are no arrivals, and
        // is destroyed at the end of the block.
        TfrmTakipListesi arrivals(m_context, &m_shell);
        if (arrivals.loadArrivals())
            arrivals.exec();
    } catch (...) {
        // A failed check tells nothing; the next one comes at the next hour.
    }
    // Asked again at this point because the session may have been closed while the window was
    // open. The timer then stays stopped until run() is called with a session open.
    if (m_context.session.open)
        m_timer->start();
}

// --- the order page's watch tab -----------------------------------------------------------

TakipListesiPage::TakipListesiPage(AppContext& context, TfrmListeMain& shell, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("TakipListesiPage"));
    m_grid = newGrid(context, "grdStokTakipListesi", this);
    m_grid->setColumns({column("grdStokTakipStokKodu", "stok_kodu", "Stok Kodu", 130),
                        column("grdStokTakipStokAdi", "stok_Adi", "Stok Adı", 280),
                        column("grdStokTakipMarka", "MARKA", "Marka", 100),
                        column("grdStokTakipUreticiKodu", "URETICI_KODU", "Üretici Kodu", 120),
                        column("grdStokTakipMiktar", "miktar", "Miktar", 80, ColumnKind::Number, ",0.00;-,0.00"),
                        statusColumn("grdStokTakipStokDurum")});
    m_grid->contextMenu(QStringLiteral("ppStokTakip"));
    m_grid->addMenuAction(QStringLiteral("Satır Sil"), [this] { satirSil(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    // The list is read each time the tab is shown, so watches added or moved elsewhere since the
    // last visit appear correctly. The page receives the signal for other pages too, hence the
    // test of the name; without an open session nothing is loaded.
    connect(&shell, &TfrmListeMain::pageShown, this, [this](const QString& name) {
        if (name == QStringLiteral("tab_stoktakibi") && m_context.session.open)
            load();
    });
}

void TakipListesiPage::load()
{
    db::Query list(m_context.data->dbSirket());
    // The procedure has to return INCKEYNO besides the fields of the columns, since satirSil takes
    // its key from there.
    list.add(QStringLiteral("EXEC ap_TakipListesi :CARIKOD"));
    list.setText(QStringLiteral("CARIKOD"), m_context.user->CariKodu);
    m_grid->setResultSet(std::move(list.open()));
}

// After this the row count is 0, so satirSil ends without a question until load() fills the grid
// again.
void TakipListesiPage::clear() { m_grid->setResultSet(db::ResultSet()); }

void TakipListesiPage::satirSil()
{
    // The row count is tested first, so an empty grid does not bring up the question.
    if (m_grid->rowCount() == 0 || !m_context.dialogs.confirm(QStringLiteral("Satır silinecek eminmisiniz...")))
        return;
    db::Query remove(m_context.data->dbSirket());
    remove.add(QStringLiteral("DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY"));
    // The key is taken from the current row, so one confirmation deletes one watch.
    remove.setInt(QStringLiteral("KEY"), m_grid->currentValue(QStringLiteral("INCKEYNO")).toInt());
    remove.execute();
    // Reading the list again, instead of dropping the row from the grid, also shows changes made
    // at other terminals.
    load();
}

// --- the representatives' overview --------------------------------------------------------

TakipListesiKontrolPage::TakipListesiKontrolPage(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("TakipListesiKontrolPage"));
    QPushButton* refresh = button("btnTakipListesiYenile", "Yenile", this);
    m_grid = newGrid(context, "grdTakipKontrol", this);
    m_grid->setColumns({column("grdTakipKontrolCariKod", "cari_kod", "Cari Kod", 100),
                        column("grdTakipKontrolCariIsim", "cari_isim", "Cari İsim", 220),
                        column("grdTakipKontrolStokKodu", "stok_kodu", "Stok Kodu", 120),
                        column("grdTakipKontrolStokAdi", "stok_adi", "Stok Adı", 240),
                        column("grdTakipKontrolUreticiKodu", "URETICI_KODU", "Üretici Kodu", 110),
                        column("grdTakipKontrolPlasiyerKodu", "PLASIYER_KODU", "Plasiyer Kodu", 90),
                        column("grdTakipKontrolKayitZamani", "KAYIT_ZAMANI", "Kayıt Zamanı", 120, ColumnKind::DateTime,
                               "dd.mm.yyyy hh:nn"),
                        column("grdTakipKontrolMarka", "MARKA", "Marka", 90),
                        column("grdTakipKontrolStokBakiye", "STOK_BAKIYE", "Stok Bakiye", 80, ColumnKind::Number, ",0.;-,0."),
                        column("grdTakipKontrolListeFiat", "LISTE_FIAT", "Liste Fiyatı", 90, ColumnKind::Number,
                               ",0.00;-,0.00"),
                        column("grdTakipKontrolMiktar", "MIKTAR", "Miktar", 70, ColumnKind::Number, ",0.;-,0.")});
    widgets::GridExport::attachMenuItem(*m_grid, context.dialogs, QStringLiteral("mnTakipKontrolExcel"));
    auto* top = new QHBoxLayout;
    top->addWidget(refresh);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    // Nothing is loaded when the page is built or shown by this class itself; the grid stays empty
    // until the button is pressed or yenile() is called.
    connect(refresh, &QPushButton::clicked, this, &TakipListesiKontrolPage::yenile);
}

void TakipListesiKontrolPage::yenile()
{
    db::Query list(m_context.data->dbSirket());
    list.add(QStringLiteral("EXEC ap_TakipListesiTum :PLASIYERKODU"));
    // A user without a representative code passes NULL, not an empty text, so the procedure can
    // tell a missing code from a given one.
    if (m_context.user->CariPlasiyerKodu.isEmpty())
        list.setNull(QStringLiteral("PLASIYERKODU"));
    else
        list.setText(QStringLiteral("PLASIYERKODU"), m_context.user->CariPlasiyerKodu);
    m_grid->setResultSet(std::move(list.open()));
}

}  // namespace kv::basket
