/*
 * Shows one order with its header, lines, customer balance and profit grade, and lets the user
 * edit or delete a line, approve the order or delete it. SiparisNo and openAgingReport must be set
 * before the window is shown, because the first showEvent loads everything through SiparisYukle.
 * Header values travel from m_header to the read-only boxes through m_headerFields, which maps a
 * database field to its box. After a line is edited or deleted, afterLineChange brings lines,
 * totals and grade up to date from the database. Approving and deleting are conditional updates
 * that close the window when they changed a row.
 */
#include "orders/TFrmSiparisDetay.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "app/TDataListeModul.h"
#include "basket/SevkTipi.h"
#include "core/DelphiFormat.h"
#include "db/Query.h"
#include "orders/OrderState.h"
#include "orders/OrdersColumns.h"
#include "orders/OrderTotals.h"
#include "orders/TfrmSepetStokGuncel.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"
#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

namespace kv::orders {

namespace {

using widgets::ColumnKind;
using widgets::GridColumn;

// Shared by the grid's money columns and moneyText, so amounts look the same in the lines and in
// the boxes. The net unit price has its own format with three decimals.
const QString MoneyFormat = QStringLiteral(",0.00");

// The header statement, line by line as the office's server runs it.
const char* const kHeaderLines[] = {
    "select CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL,siparis_no,cari_kodu,cari_isim,tarih,plasiyermi,tb_siparis.plasiyer_kodu,muhasebe_onay,tb_siparis.kosul_kodu,ISNAKLIYE,",
    "  tb_carisabit.plasiyer_kodu as kart_plasiyer_kodu,siparis_not,brut_toplam,tb_siparis.iskonto,CARICARPAN,SUBE_KODU,DEPO_KODU,NAKLIYE_TUTAR,",
    "  (tb_siparis.iskonto-genel_isk1t-genel_isk2t-genel_isk3t) as satir_isk,(brut_toplam-tb_siparis.iskonto) as aratoplam,",
    "  kdv,genel_toplam,vade,genel_isk1t,genel_isk2t,genel_isk3t,genel_isk1o,genel_isk2o",
    "  ,genel_isk3o,kayit_carikodu,SEVKTIPI,SEVKFIRMA from tb_siparis,tb_carisabit where siparis_no=:siparis_no",
    "  and tb_siparis.cari_kodu=tb_carisabit.cari_kod",
};

// Names and fields are plain ASCII and read as Latin-1, but captions hold Turkish letters and must
// be read as UTF-8. nullAsZero is set here for all number columns of the lines.
GridColumn numberColumn(const char* name, const char* field, const char* caption, const QString& format, int width = 70)
{
    GridColumn column;
    column.name = QString::fromLatin1(name);
    column.field = QString::fromLatin1(field);
    column.caption = QString::fromUtf8(caption);
    column.width = width;
    column.kind = ColumnKind::Number;
    column.format = format;
    column.nullAsZero = true;
    return column;
}

GridColumn textColumn(const char* name, const char* field, const char* caption, int width)
{
    GridColumn column;
    column.name = QString::fromLatin1(name);
    column.field = QString::fromLatin1(field);
    column.caption = QString::fromUtf8(caption);
    column.width = width;
    return column;
}

std::vector<GridColumn> lineColumns()
{
    std::vector<GridColumn> columns = {
        numberColumn("grdv_Sira", "SIRA", "Sira", QStringLiteral("0"), 40),
        textColumn("grdv_StokKodu", "stok_kodu", "Stok Kodu", 120),
        textColumn("grdv_StokAdi", "stok_adi", "Ürün Adı", 220),
        textColumn("grdv_Not", "sp_not", "Not", 120),
        textColumn("grdv_Marka", "marka", "Marka", 90),
        textColumn("grdv_UreticiKodu", "URETICI_KODU", "Üretici Kodu", 110),
        textColumn("grdv_RafKodu", "RAF_KODU", "Raf Kodu", 70),
        numberColumn("grdv_BrutFiyat", "brutfiyat", "Brüt Fiyatı", MoneyFormat, 85),
        numberColumn("grdv_Miktar", "miktar", "Miktar", QStringLiteral("0"), 60),
    };
    // The discount columns differ by a number only, so their texts are built with arg() and arrive
    // as QString. The base column is made with empty texts just for its number settings and then
    // filled in: i = 2 in the first loop gives grdv_GenelIsk2, field genel_isk2 and caption "Genel
    // 2 %".
    const auto rateColumn = [](const QString& name, const QString& field, const QString& caption) {
        GridColumn column = numberColumn("", "", "", QStringLiteral("0.##"), 58);
        column.name = name;
        column.field = field;
        column.caption = caption;
        return column;
    };
    for (int i = 1; i <= 3; ++i)
        columns.push_back(rateColumn(QStringLiteral("grdv_GenelIsk%1").arg(i), QStringLiteral("genel_isk%1").arg(i),
                                     QStringLiteral("Genel %1 %").arg(i)));
    // The field isk4 among these is also read by the row style in buildGrid, which colours the
    // line.
    for (int i = 1; i <= 6; ++i)
        columns.push_back(rateColumn(QStringLiteral("grdv_Isk%1").arg(i), QStringLiteral("isk%1").arg(i),
                                     QStringLiteral("İsk%1 %").arg(i)));
    columns.push_back(numberColumn("grdv_NetFiyat", "netfiyat", "Net Fiyat", QStringLiteral(",0.000"), 85));
    columns.push_back(numberColumn("grdv_NetToplam", "nettoplam", "Net Toplam", MoneyFormat, 95));
    columns.push_back(numberColumn("grdv_StokBakiye", "stok_bakiye", "Stok Bakiye", QStringLiteral("0.##"), 75));
    return columns;
}

QString moneyText(double value) { return DelphiFormat::formatFloat(MoneyFormat, value); }

}  // namespace

// Builds the widgets without touching the database, as SiparisNo is not known yet; the boxes stay
// empty until the first showEvent.
TFrmSiparisDetay::TFrmSiparisDetay(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Window), m_context(context)
{
    setObjectName(QStringLiteral("FrmSiparisDetay"));
    setWindowTitle(QStringLiteral("Sipariş Detay"));
    setStyleSheet(QStringLiteral("QDialog { background: %1; }").arg(context.properties->FP_FormColor.name()));
    auto* top = new QHBoxLayout;
    top->addWidget(buildHeaderGroup(), 3);
    top->addWidget(buildFinanceGroup(), 1);
    // Stays empty here apart from a layout without margins. It is the place for a panel put in
    // from outside before the window is shown.
    m_erpHost = new QWidget(this);
    m_erpHost->setObjectName(QStringLiteral("pnlNetsisBilgiEkrani"));
    (new QVBoxLayout(m_erpHost))->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_erpHost, 2);
    buildGrid();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(buildButtons());
    bottom->addStretch();
    bottom->addWidget(buildTotalsGroup());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    // The size the window takes when the user leaves the maximized state set below.
    resize(1280, 800);
    setWindowState(Qt::WindowMaximized);
}

TFrmSiparisDetay::~TFrmSiparisDetay() = default;

// Takes two grid cells, the caption in the given column and the box to its right, so a field at
// column 2 fills columns 2 and 3. A box with a field name is entered in m_headerFields and filled
// by showHeader, so that field must be in the header statement, and a second box for the same
// field would replace the first in the map. An empty name leaves the box to other code.
QLineEdit* TFrmSiparisDetay::addField(QGridLayout* grid, int row, int column, const QString& caption,
                                      const QString& name, const QString& field)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    grid->addWidget(new QLabel(caption, this), row, column);
    grid->addWidget(edit, row, column + 1);
    if (!field.isEmpty())
        m_headerFields.insert(field, edit);
    return edit;
}

QGroupBox* TFrmSiparisDetay::buildHeaderGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Sipariş Bilgileri"), this);
    group->setObjectName(QStringLiteral("grpSiparisBilgileri"));
    auto* grid = new QGridLayout(group);
    addField(grid, 0, 0, QStringLiteral("Sipariş No"), QStringLiteral("edtSiparisNo"), QStringLiteral("siparis_no"));
    addField(grid, 0, 2, QStringLiteral("Tarih"), QStringLiteral("edtTarih"), QStringLiteral("tarih"));
    addField(grid, 1, 0, QStringLiteral("Cari Kodu"), QStringLiteral("edtCariKodu"), QStringLiteral("cari_kodu"));
    addField(grid, 1, 2, QStringLiteral("Cari İsim"), QStringLiteral("edtCariIsim"), QStringLiteral("cari_isim"));
    addField(grid, 2, 0, QStringLiteral("Plasiyer"), QStringLiteral("edtPlasiyer"), QStringLiteral("plasiyermi"));
    addField(grid, 2, 2, QStringLiteral("Plasiyer Kodu"), QStringLiteral("edtPlasiyerKodu"), QStringLiteral("plasiyer_kodu"));
    // Has no header field, because showHeader must first turn the SEVKTIPI code into its text.
    m_sevkTipi = addField(grid, 3, 0, QStringLiteral("Sevkiyat Tipi"), QStringLiteral("cmbSevkiyatTipi"), QString());
    addField(grid, 3, 2, QStringLiteral("Sevk"), QStringLiteral("edtSevk"), QStringLiteral("SEVKFIRMA"));
    // Has to follow the "Sevk" field, as it looks up the caption label that addField has put into
    // this cell.
    addFirmaLabel(grid, 3, 2);
    addField(grid, 4, 0, QStringLiteral("Şube / Depo "), QStringLiteral("edtSube"), QStringLiteral("SUBE_KODU"));
    addField(grid, 4, 2, QString(), QStringLiteral("edtDepo"), QStringLiteral("DEPO_KODU"));
    QLineEdit* note = addField(grid, 5, 0, QStringLiteral("Not:"), QStringLiteral("edtNot"), QStringLiteral("siparis_not"));
    note->setMaxLength(280);
    // addField gave the note one cell; it is taken out and put back across columns 1 to 3, the
    // width of both box columns.
    grid->removeWidget(note);
    grid->addWidget(note, 5, 1, 1, 3);
    return group;
}

// "Firma" under "Sevk": the two read as the caption of the shipping company box.
void TFrmSiparisDetay::addFirmaLabel(QGridLayout* grid, int row, int column)
{
    // Reads the label back from the layout, since addField returns just the box. With an empty
    // cell there is nothing to extend and the method leaves.
    QLayoutItem* item = grid->itemAtPosition(row, column);
    QWidget* sevk = item ? item->widget() : nullptr;
    if (!sevk)
        return;
    // removeWidget ends the label's place in the grid but neither deletes nor hides it, so it can
    // move into the vertical layout that then takes over the same cell.
    grid->removeWidget(sevk);
    auto* caption = new QVBoxLayout;
    caption->setSpacing(0);
    caption->addWidget(sevk);
    auto* firma = new QLabel(QStringLiteral("Firma"), this);
    firma->setObjectName(QStringLiteral("lblFirma"));
    caption->addWidget(firma);
    grid->addLayout(caption, row, column);
}

QGroupBox* TFrmSiparisDetay::buildFinanceGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Finans"), this);
    group->setObjectName(QStringLiteral("grpFinans"));
    auto* grid = new QGridLayout(group);
    // These boxes are not in m_headerFields: GetBakiye fills the three amounts and computeGrade
    // the grade.
    m_borc = addField(grid, 0, 0, QStringLiteral("Borç"), QStringLiteral("numBorc"), QString());
    m_alacak = addField(grid, 1, 0, QStringLiteral("Alacak"), QStringLiteral("numAlacak"), QString());
    m_bakiye = addField(grid, 2, 0, QStringLiteral("Bakiye"), QStringLiteral("numBakiye"), QString());
    m_puan = addField(grid, 3, 0, QStringLiteral("PUAN"), QStringLiteral("edtPuan"), QString());
    for (QLineEdit* number : {m_borc, m_alacak, m_bakiye})
        number->setAlignment(Qt::AlignRight);
    QFont bold = m_puan->font();
    bold.setBold(true);
    m_puan->setFont(bold);
    m_puan->setAlignment(Qt::AlignCenter);
    m_rehber = new QPushButton(QStringLiteral("Yaşlandırma"), group);
    m_rehber->setObjectName(QStringLiteral("btnRehber"));
    m_rehber->setToolTip(QStringLiteral("Borç Yaşlandırma Listesi"));
    // The function is looked up at the click, not now, so it may be set after construction.
    // Calling an empty one would throw; showEvent therefore disables the button when none was
    // given.
    connect(m_rehber, &QPushButton::clicked, this, [this] { openAgingReport(cariKodu()); });
    grid->addWidget(m_rehber, 4, 1);
    return group;
}

QGroupBox* TFrmSiparisDetay::buildTotalsGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Alt Toplamlar"), this);
    group->setObjectName(QStringLiteral("grpAltToplamlar"));
    auto* grid = new QGridLayout(group);
    const std::pair<const char*, const char*> totals[] = {{"Brüt Tutar", "brut_toplam"}, {"İskonto", "iskonto"},
                                                          {"Ara Toplam", "aratoplam"},   {"KDV", "kdv"},
                                                          {"Genel Toplam", "genel_toplam"}};
    int row = 0;
    for (const auto& [caption, field] : totals) {
        // The object name gets the prefix "edt_", for example edt_kdv, and showHeader recognizes
        // money boxes by it. The boxes of the other groups are named without the underscore and
        // are shown as plain text or as a date.
        QLineEdit* box = addField(grid, row++, 0, QString::fromUtf8(caption),
                                  QStringLiteral("edt_%1").arg(QString::fromLatin1(field)), QString::fromLatin1(field));
        box->setAlignment(Qt::AlignRight);
        box->setMinimumWidth(130);
    }
    return group;
}

QWidget* TFrmSiparisDetay::buildButtons()
{
    auto* panel = new QWidget(this);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // The work hangs on actions and the buttons just trigger them. "Alt Toplam" gets no button in
    // this panel; it is available as an action of the window.
    auto* remove = new QAction(QStringLiteral("Siparişi Sil"), this);
    remove->setObjectName(QStringLiteral("actSiparisSil"));
    connect(remove, &QAction::triggered, this, &TFrmSiparisDetay::actSiparisSilExecute);
    auto* approve = new QAction(QStringLiteral("Muhasebe Onay"), this);
    approve->setObjectName(QStringLiteral("actMuhasebeOnay"));
    connect(approve, &QAction::triggered, this, &TFrmSiparisDetay::actMuhasebeOnayExecute);
    auto* totals = new QAction(QStringLiteral("Alt Toplam"), this);
    totals->setObjectName(QStringLiteral("actAltHesap"));
    connect(totals, &QAction::triggered, this, &TFrmSiparisDetay::actAltHesapExecute);
    addActions({remove, approve, totals});
    m_siparisSil = new QPushButton(remove->text(), panel);
    m_siparisSil->setObjectName(QStringLiteral("btnSiparisSil"));
    connect(m_siparisSil, &QPushButton::clicked, remove, &QAction::trigger);
    m_muhasebeOnay = new QPushButton(approve->text(), panel);
    m_muhasebeOnay->setObjectName(QStringLiteral("btnMuhasebeOnay"));
    connect(m_muhasebeOnay, &QPushButton::clicked, approve, &QAction::trigger);
    for (QPushButton* button : {m_siparisSil, m_muhasebeOnay}) {
        button->setMinimumHeight(34);
        // Push buttons in a dialog are auto-default otherwise, and Enter could then start deleting
        // or approving the order.
        button->setAutoDefault(false);
        layout->addWidget(button);
    }
    return panel;
}

void TFrmSiparisDetay::buildGrid()
{
    m_grid = new widgets::DataGrid(QStringLiteral("grdSiparisDetay"), this);
    GridLook::apply(*m_grid, *m_context.properties);
    widgets::GridOptions options;
    options.readOnly = true;
    m_grid->setOptions(options);
    m_grid->setColumns(lineColumns());
    // Colours the whole row, not one cell: the style reads isk4 of the cell's row whichever column
    // is drawn. Null or zero leaves the normal background.
    m_grid->setRowStyle([](const widgets::CellRef& cell) {
        widgets::CellStyle style;
        if (db::ResultSet::doubleOf(cell.valueOf(QStringLiteral("isk4"))) > 0)
            style.background = QColor(255, 138, 138);  // StyleKirmizi
        return style;
    });
    m_grid->contextMenu(QStringLiteral("ppSiparisDetay"));
    m_grid->addMenuAction(QStringLiteral("Satir Sil"), [this] { satirSilExecute(); });
    // The setting is read at each double click. The grid itself is read-only, so a line is changed
    // in the editor window and not in its cells.
    connect(m_grid, &widgets::DataGrid::cellDoubleClicked, this, [this] {
        if (m_context.properties->SiparisDegisim)
            editFocusedLine();
    });
}

void TFrmSiparisDetay::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when the window is restored
    // after being minimized. Together with m_shown this keeps the load to the first real showing,
    // so later ones do not load the order again.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    m_rehber->setEnabled(bool(openAgingReport));
    if (SiparisYukle())
        applyStartAdjustments();
}

// Reads the box and not m_header, so the text is empty until a header has been shown.
QString TFrmSiparisDetay::cariKodu() const { return m_headerFields.value(QStringLiteral("cari_kodu"))->text(); }

// Reads the header again and shows it at once, so m_header and the boxes stay in step. The
// statement joins the order with its customer card; without a matching card there is no row and
// the boxes are cleared. A database error passes to the caller.
void TFrmSiparisDetay::openHeader()
{
    db::Query query(m_context.data->dbSirket());
    for (const char* line : kHeaderLines)
        query.add(QString::fromLatin1(line));
    query.setInt(QStringLiteral("siparis_no"), SiparisNo);
    m_header = query.open();
    showHeader();
}

void TFrmSiparisDetay::openLines()
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no "));
    query.setInt(QStringLiteral("siparis_no"), SiparisNo);
    m_lines = query.open();
    // The focus is kept by row index and limited to the new last row. If the last of 5 lines
    // (index 4) was deleted, 4 remain and min(4, 3) focuses index 3; with no lines left the result
    // is -1, no row.
    const int focused = m_grid->currentRow();
    m_grid->setResultSet(m_lines);
    m_grid->setCurrentRow(std::min(focused, m_grid->rowCount() - 1));
}

void TFrmSiparisDetay::showHeader()
{
    const bool found = !m_header.isEmpty();
    for (auto field = m_headerFields.begin(); field != m_headerFields.end(); ++field) {
        // Without a header row each box is emptied, so no values of an earlier load remain on the
        // screen.
        if (!found) {
            field.value()->clear();
            continue;
        }
        const QVariant value = m_header.value(field.key());
        const bool money = field.value()->objectName().startsWith(QStringLiteral("edt_"));
        if (money)
            field.value()->setText(moneyText(db::ResultSet::doubleOf(value)));
        else if (field.key() == QStringLiteral("tarih"))
            field.value()->setText(DelphiFormat::formatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), m_header.toDateTime(field.key())));
        else
            field.value()->setText(value.toString());
        // Puts the cursor at the start, so a text longer than its box shows its beginning and not
        // its end.
        field.value()->setCursorPosition(0);
    }
    // The code is translated with the same texts as the "Bakiye Takip" column of the approval
    // list, so both name the shipping type alike.
    const QString sevkTipi = found ? m_header.text(QStringLiteral("SEVKTIPI")) : QString();
    m_sevkTipi->setText(basket::sevkTipiText(sevkTipiTexts(), sevkTipi));
    m_sevkTipi->setCursorPosition(0);
}

// The header comes first because GetBakiye takes the customer from it. An order without lines
// gives false with no message, and its balance and grade are not filled in; a database error is
// reported here and gives false too. Either way showEvent leaves out applyStartAdjustments.
bool TFrmSiparisDetay::SiparisYukle()
{
    try {
        openHeader();
        openLines();
        if (m_lines.isEmpty())
            return false;
        fSubeKodu = m_header.toInt(QStringLiteral("SUBE_KODU"));
        GetBakiye();
        computeGrade();
        return true;
    } catch (const std::exception& error) {
        m_context.dialogs.message(QStringLiteral("Sipariş Açılamadı : ") + QString::fromUtf8(error.what()),
                                  MessageKind::Caution);
        return false;
    }
}

// Runs once, after an order with lines has been loaded.
void TFrmSiparisDetay::applyStartAdjustments()
{
    if (m_context.properties->FCompanyBr == QStringLiteral("Merdo"))
        m_siparisSil->hide();
    m_muhasebeOnay->setVisible(m_context.ayar->MuhasebeOnay);
    // The list of representatives is fetched just for users allowed to change them, which saves
    // the call for the others.
    if (m_context.properties->IsPlasiyerChange)
        m_representatives = db::Query(m_context.data->dbSirket()).add(QStringLiteral("EXEC ap_GetPlasiyer")).open();
    // Sent last, so a receiver finds header, lines, balance and grade already in place.
    emit orderLoaded();
}

// The customer is taken from kayit_carikodu, not from the cari_kodu shown in the header. The CASE
// turns a negative sum into 0, and likewise the null that SUM gives for a customer without
// entries, because null > 0 is not true.
void TFrmSiparisDetay::GetBakiye()
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("SELECT case when sum(borc)>0 then sum(borc) else 0 end TBORC "));
    query.add(QStringLiteral(",case when sum(alacak)>0 then sum(alacak) else 0 end TALACAK "));
    query.add(QStringLiteral(" from tblcahar where cari_kod=:cari_kod"));
    query.setText(QStringLiteral("cari_kod"), m_header.text(QStringLiteral("kayit_carikodu")));
    db::ResultSet& row = query.open();
    const double borc = row.isEmpty() ? 0 : row.toDouble(QStringLiteral("TBORC"));
    const double alacak = row.isEmpty() ? 0 : row.toDouble(QStringLiteral("TALACAK"));
    m_borc->setText(moneyText(borc));
    m_alacak->setText(moneyText(alacak));
    // The balance is shown without a sign: a debt of 500 against a credit of 800 gives 300, and
    // which side is larger is seen from the two boxes above.
    m_bakiye->setText(moneyText(std::abs(borc - alacak)));
}

// When orderMargin gives no value, the box keeps the text it had.
void TFrmSiparisDetay::computeGrade()
{
    if (const std::optional<double> margin = orderMargin(m_context.data->dbSirket(), SiparisNo))
        m_puan->setText(profitGrade(*margin));
}

// The totals are stored only while the order may still be changed here: an order transferred,
// deleted or locked elsewhere keeps its stored totals. They are summed and stored in one
// transaction with the order claimed, so they match the lines another user may be changing.
void TFrmSiparisDetay::actAltHesapExecute()
{
    // The empty callback means that no line is changed and the totals alone are worked out. A
    // refusal text is not shown, as the header is read again next and displays whatever totals are
    // stored.
    changeLinesWithTotals(m_context.data->dbSirket(), SiparisNo, {});
    openHeader();
}

// The order of the steps matters: the lines are read again first, then the totals are stored and
// the header shown with them, and the grade is worked out last from the order as it now stands. It
// is also called after a cancelled or refused change, so the window then shows what the database
// holds.
void TFrmSiparisDetay::afterLineChange()
{
    openLines();
    actAltHesapExecute();
    computeGrade();
}

void TFrmSiparisDetay::editFocusedLine()
{
    if (m_grid->currentRow() < 0)
        return;
    // Works on a copy, so moving its position leaves m_lines alone. The grid was filled from
    // m_lines, which is why the grid's row index serves as the position.
    db::ResultSet line = m_lines;
    line.setPosition(m_grid->currentRow());
    {
        TfrmSepetStokGuncel editor(m_context, SiparisNo, line, this);
        editor.exec();
    }
    // The editor's result is not checked: the reload follows whether or not something was changed.
    afterLineChange();
}

// The line goes with the totals in one transaction, and only while the order may be changed.
void TFrmSiparisDetay::satirSilExecute()
{
    if (m_grid->currentRow() < 0)
        return;
    if (!m_context.dialogs.confirm(QStringLiteral("Satır silinecek eminmisiniz..."))) {
        computeGrade();  // the grade follows the lines as stored, whatever the answer
        return;
    }
    // The key is taken before anything is reloaded, since afterLineChange may put another line
    // into the focused row.
    const int key = m_grid->currentValue(QStringLiteral("inckeyno")).toInt();
    db::Connection& connection = m_context.data->dbSirket();
    QString refused;
    try {
        // The callback deletes over the same connection that is handed to changeLinesWithTotals;
        // over another one the delete would not belong to that transaction. The returned text is
        // empty when the change went through and otherwise says why it was refused.
        refused = changeLinesWithTotals(connection, SiparisNo, [&] {
            db::Query remove(connection);
            remove.add(QStringLiteral("DELETE FROM tb_siparisdetay where inckeyno=:inckeyno"));
            remove.setInt(QStringLiteral("inckeyno"), key);
            remove.execute();
        });
    } catch (...) {
        afterLineChange();  // the lines and totals are shown as stored, then the error is reported
        throw;
    }
    if (!refused.isEmpty())
        m_context.dialogs.message(refused, MessageKind::Caution);
    afterLineChange();
}

void TFrmSiparisDetay::actMuhasebeOnayExecute()
{
    // Judges by the header as it was loaded and leaves without a message unless approval is still
    // "H". The update below checks the stored order again, since another user may have changed it
    // meanwhile.
    if (m_header.isEmpty() || m_header.text(QStringLiteral("muhasebe_onay")).trimmed() != QStringLiteral("H"))
        return;
    // The aging report is opened before the question, so the user can look at the customer's debts
    // before answering.
    if (m_context.ayar->Yaslandirma && openAgingReport)
        openAgingReport(cariKodu());
    if (!m_context.dialogs.confirm(QStringLiteral("Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz...")))
        return;
    // The conditions are part of the UPDATE itself, so check and change are one step and no other
    // user can get in between. A row count of 0 means that the order was no longer changeable or
    // was already approved.
    db::Query update(m_context.data->dbSirket());
    update.add(QStringLiteral("update tb_siparis set muhasebe_onay='E',onaylayan=:onaylayan where siparis_no=:siparis_no")
               + expected::Changeable + QStringLiteral(" and muhasebe_onay<>'E'"));
    update.setText(QStringLiteral("onaylayan"), m_context.user->KullaniciKodu);
    update.setInt(QStringLiteral("siparis_no"), SiparisNo);
    if (update.execute() == 0) {
        // The order is read again to find the reason. An empty text means that it can still be
        // changed, which leaves the approval by someone else as the cause. The window stays open.
        const QString refused = changeRefusal(OrderState::read(m_context.data->dbSirket(), SiparisNo));
        m_context.dialogs.message(refused.isEmpty() ? refusal::AlreadyApproved : refused, MessageKind::Caution);
        return;
    }
    // Closes the window; the approval list reloads once exec returns.
    accept();
}

// A guarded change found the order no longer changeable: says why, from the order as it is now.
void TFrmSiparisDetay::refuseChange()
{
    // The order is read after the failed update, so it may have become changeable again by then
    // and give no reason; the message then falls back to the locked text.
    const QString refused = changeRefusal(OrderState::read(m_context.data->dbSirket(), SiparisNo));
    m_context.dialogs.message(refused.isEmpty() ? refusal::Locked : refused, MessageKind::Caution);
}

void TFrmSiparisDetay::actSiparisSilExecute()
{
    if (!m_context.dialogs.confirm(QStringLiteral("Sipariş Silinecek Eminmisiniz")))
        return;
    db::Query update(m_context.data->dbSirket());
    // No row is removed: the order is marked "S" together with the user and the server's time, and
    // its lines stay stored. The added condition lets this happen only while the order may still
    // be changed.
    update.add(QStringLiteral("update tb_siparis set onaylanmis='S',ONAYLAYAN =:ONAYLAYAN,ONAY_TARIH =GETDATE() where siparis_no=:siparis_no")
               + expected::Changeable);
    update.setText(QStringLiteral("ONAYLAYAN"), m_context.user->KullaniciKodu);
    update.setInt(QStringLiteral("siparis_no"), SiparisNo);
    // No row changed means that the condition did not hold: the reason is shown and the window
    // stays open with the order.
    if (update.execute() == 0) {
        refuseChange();
        return;
    }
    accept();
}

}  // namespace kv::orders
