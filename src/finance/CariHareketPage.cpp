/*
 * Shows the account movements of the current customer with debit, credit and balance, and prepares
 * statement printouts. The customer code comes from the shared program user at the moment of each
 * click, and the totals come from the database, so the page adds up no rows itself. The current
 * statement and the previous year's are fetched by different procedures, but both end as a
 * Printout handed to the preview callback. Aging report, e-document and invoice are reached
 * through callbacks as well, and an action whose callback is not set does nothing.
 */
#include "finance/CariHareketPage.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "finance/EBelgeAddress.h"
#include "finance/FinanceGrid.h"
#include "finance/MoneyBox.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"
#include "widgets/TfrmPreloader.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace kv::finance {

namespace {

using widgets::GridColumn;

// UUID and TIP are hidden because only the double-click handler needs them, to build the address
// of the e-document.
std::vector<GridColumn> movementColumns()
{
    GridColumn eBelge{.name = "grdCarihareketViewEBELGE", .field = "EBELGE", .caption = "E-Belge", .width = 60,
                      .alignment = Qt::AlignCenter};
    // "Getir" reads as a link: the cell opens the movement's e-document.
    eBelge.style = [](const widgets::CellRef& cell) {
        widgets::CellStyle style;
        // grdCarihareketViewCellDblClick() tests for the same text, so the two have to change
        // together; otherwise a cell could look like a link and not open.
        if (cell.value().toString() == QStringLiteral("Getir")) {
            style.foreground = QColor(0x0B, 0x4F, 0xA8);
            style.bold = true;
        }
        return style;
    };
    return {
        dateColumn("grdCarihareketViewTARIH", "TARIH", "Tarih"),
        {.name = "grdCarihareketViewBELGE_NO", .field = "BELGE_NO", .caption = "Belge No", .width = 120},
        {.name = "grdCarihareketViewACIKLAMA", .field = "ACIKLAMA", .caption = "Açıklama", .width = 220},
        {.name = "grdCarihareketViewPLASIYER_KODU", .field = "PLASIYER_KODU", .caption = "Plasiyer Kodu", .width = 80},
        dateColumn("grdCarihareketViewVADE_TARIHI", "VADE_TARIHI", "Vade Tarihi"),
        moneyColumn("grdCarihareketViewBORC", "BORC", "Borç", 110),
        moneyColumn("grdCarihareketViewALACAK", "ALACAK", "Alacak", 110),
        moneyColumn("grdCarihareketViewBAKIYE", "BAKIYE", "Bakiye", 120),
        eBelge,
        {.name = "grdCarihareketViewUUID", .field = "UUID", .caption = "UUID", .visible = false},
        {.name = "grdCarihareketViewTIP", .field = "TIP", .caption = "TIP", .visible = false},
    };
}

// Adding the box to the layout makes the holder its parent, whatever parent it was created with.
// The holder then owns both the label and the box.
QWidget* labelled(const QString& caption, QWidget* box, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, holder));
    layout->addWidget(box);
    return holder;
}

}  // namespace

CariHareketPage::CariHareketPage(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("pnlCariHareket"));
    auto* getir = new QPushButton(QStringLiteral("Cari Hesap Getir"), this);
    getir->setObjectName(QStringLiteral("btnCariHesap"));
    auto* yaslandirma = new QPushButton(QStringLiteral("Yaşlandırma Hesapla"), this);
    yaslandirma->setObjectName(QStringLiteral("btnYaslandirma"));
    auto* oncekiSene = new QPushButton(QStringLiteral("Önceki Sene "), this);
    oncekiSene->setObjectName(QStringLiteral("btnOncekiSene"));
    auto* yazdir = new QPushButton(QStringLiteral("Cari Hesap Yazdır"), this);
    yazdir->setObjectName(QStringLiteral("btnCariPrint"));

    m_grid = makeFinanceGrid(context, QStringLiteral("grdCarihareketView"), movementColumns(),
                             QStringLiteral("mmCariHareket"), QStringLiteral("mmCariHareketExcel"), this);
    // The options are changed in a local copy and take effect only through setOptions().
    auto options = m_grid->options();
    options.headerHeight = 40;
    m_grid->setOptions(options);

    m_borc = new MoneyBox(QStringLiteral("numBorcToplami"), this);
    m_alacak = new MoneyBox(QStringLiteral("numAlacakToplami"), this);
    m_bakiye = new MoneyBox(QStringLiteral("numBakiye"), this);
    m_bakiyeGroup = new QGroupBox(QStringLiteral("Alacak Bakiye"), this);
    m_bakiyeGroup->setObjectName(QStringLiteral("grpBakiye"));
    (new QHBoxLayout(m_bakiyeGroup))->addWidget(m_bakiye);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {getir, yaslandirma, oncekiSene, yazdir})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(labelled(QStringLiteral("Borç Toplamı"), m_borc, this));
    totals->addWidget(labelled(QStringLiteral("Alacak Toplamı"), m_alacak, this));
    totals->addWidget(m_bakiyeGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    layout->addLayout(totals);

    connect(getir, &QPushButton::clicked, this, &CariHareketPage::btnCariHesapClick);
    connect(yazdir, &QPushButton::clicked, this, &CariHareketPage::btnCariPrintClick);
    connect(oncekiSene, &QPushButton::clicked, this, &CariHareketPage::btnOncekiSeneClick);
    connect(yaslandirma, &QPushButton::clicked, this, [this] {
        // The customer code is read at the click, so a change of customer after the page was built
        // is respected.
        if (yaslandirmaRaporu)
            yaslandirmaRaporu(m_context.user->CariKodu);
    });
    connect(m_grid, &widgets::DataGrid::cellDoubleClicked, this, &CariHareketPage::grdCarihareketViewCellDblClick);
}

// Removes the rows and totals of an earlier customer. With both totals at zero the group title
// reads "Alacak Bakiye".
void CariHareketPage::reset()
{
    m_grid->setResultSet(db::ResultSet());
    showTotals(0, 0);
}

// The balance is shown without its sign, and the group title tells the side. Debit 1500 and credit
// 2000 give -500, shown as 500 under "Alacak Bakiye"; debit 2000 and credit 1500 give 500 under
// "Borç Bakiye".
void CariHareketPage::showTotals(double debit, double credit)
{
    m_borc->setValue(debit);
    m_alacak->setValue(credit);
    const double balance = debit - credit;
    m_bakiyeGroup->setTitle(balance > 0 ? QStringLiteral("Borç Bakiye") : QStringLiteral("Alacak Bakiye"));
    m_bakiye->setValue(balance > 0 ? balance : -balance);
}

void CariHareketPage::btnCariHesapClick()
{
    if (!m_context.session.open)
        return;
    m_context.preloader->showNow();
    // The guard hides the preloader on every way out of the method, including the early return and
    // an exception from the procedure.
    const auto hide = qScopeGuard([this] { m_context.preloader->hide(); });
    db::StoredProc procedure(m_context.data->dbSirket(), QStringLiteral("ap_CariHareket"));
    procedure.setTimeout(90);
    procedure.addParam(QStringLiteral("@CARIKOD"), db::ParamType::Text, db::ParamDirection::Input, m_context.user->CariKodu);
    // The output parameters are declared before open(), and their values are fetched by the same
    // names afterwards.
    procedure.addParam(QStringLiteral("@TBORC"), db::ParamType::Double, db::ParamDirection::Output, 0.0);
    procedure.addParam(QStringLiteral("@TALACAK"), db::ParamType::Double, db::ParamDirection::Output, 0.0);
    db::ResultSet rows = procedure.open();
    // Without this, the rows and totals of the previous customer would stay on screen under the
    // new one.
    if (rows.isEmpty()) {
        reset();
        return;
    }
    // Has to be taken before the move below, after which rows no longer holds the result. The last
    // row becomes the current one.
    const int last = rows.rowCount() - 1;
    m_grid->setResultSet(std::move(rows));
    m_grid->setCurrentRow(last);
    // A failure while reading the totals is reported here and goes no further, so the movements
    // already in the grid stay visible.
    try {
        showTotals(procedure.output(QStringLiteral("@TBORC")).toDouble(), procedure.output(QStringLiteral("@TALACAK")).toDouble());
    } catch (const std::exception& error) {
        m_context.dialogs.message(QStringLiteral("Hata : ") + QString::fromUtf8(error.what()), MessageKind::Caution);
    }
}

void CariHareketPage::grdCarihareketViewCellDblClick(int row, const QString& column)
{
    const db::ResultSet& rows = m_grid->resultSet();
    // Keeps the lookups below from reading outside the result set.
    if (row < 0 || row >= rows.rowCount())
        return;
    // Values are read from the result set by field name, not from grid columns. This is how
    // HAREKET_TURU can be used although the grid defines no column for it.
    auto field = [&](const char* name) { return rows.at(row, rows.requireColumn(QString::fromLatin1(name))); };
    // A double click in this column ends here even when the cell has no "Getir", so it does not
    // fall through to the invoice.
    if (column == QStringLiteral("grdCarihareketViewEBELGE")) {
        if (field("EBELGE").toString() == QStringLiteral("Getir") && openEDocument)
            openEDocument(eBelgeAddress(*m_context.properties, field("UUID").toString(), field("TIP").toString()));
        return;
    }
    // Only movements of kind B or C lead to an invoice; for the others the double click has no
    // effect.
    const QString kind = field("HAREKET_TURU").toString();
    if ((kind == QStringLiteral("B") || kind == QStringLiteral("C")) && openInvoice)
        openInvoice(field("BELGE_NO").toString(), m_context.user->CariKodu, field("TARIH").toDateTime());
}

// Takes the customer code as an argument instead of using the current customer. It does not test
// the session, so a caller has to do that first, as btnCariPrintClick() does. A customer without
// movements produces no preview and no message.
void CariHareketPage::printStatement(const QString& customerCode)
{
    db::StoredProc procedure(m_context.data->dbSirket(), QStringLiteral("ap_CariHareketDokumu"));
    procedure.setTimeout(90);
    procedure.addParam(QStringLiteral("@CARIKOD"), db::ParamType::Text, db::ParamDirection::Input, customerCode);
    procedure.addParam(QStringLiteral("@TBORC"), db::ParamType::Double, db::ParamDirection::Output, 0.0);
    procedure.addParam(QStringLiteral("@TALACAK"), db::ParamType::Double, db::ParamDirection::Output, 0.0);
    // Name and address of the customer come back from the procedure together with the totals,
    // since the code passed in need not belong to the customer held in the program user.
    for (const char* name : {"@CARIISIM", "@CARIADRES", "@CARIL", "@CARIILCE", "@CARITEL"})
        procedure.addParam(QString::fromLatin1(name), db::ParamType::Text, db::ParamDirection::Output, QString());
    db::ResultSet rows = procedure.open();
    if (rows.isEmpty())
        return;
    auto out = [&](const char* name) { return procedure.output(QString::fromLatin1(name)); };
    const double debit = out("@TBORC").toDouble();
    const double credit = out("@TALACAK").toDouble();
    // The rows are moved into the printout, so rows must not be used after this statement.
    Printout printout{QStringLiteral("CariHareket"),
                      statementVariables(*m_context.properties, customerCode,
                                         {out("@CARIISIM").toString(), out("@CARIADRES").toString(), out("@CARIL").toString(),
                                          out("@CARIILCE").toString(), out("@CARITEL").toString()},
                                         debit, credit),
                      std::move(rows)};
    if (preview)
        preview(printout);
}

void CariHareketPage::btnCariPrintClick()
{
    if (m_context.session.open)
        printStatement(m_context.user->CariKodu);
}

// Prints last year's movements without touching the grid or the totals on the page. Unlike
// printStatement(), it tells the user when there are none.
void CariHareketPage::btnOncekiSeneClick()
{
    if (!m_context.session.open)
        return;
    const TProgramUser& user = *m_context.user;
    db::Query rowsQuery(m_context.data->dbSirket());
    rowsQuery.add(QStringLiteral("EXEC ap_OncekiSeneCariHareket :CARIKOD"));
    rowsQuery.setText(QStringLiteral("CARIKOD"), user.CariKodu);
    db::ResultSet rows = rowsQuery.open();
    if (rows.isEmpty()) {
        m_context.dialogs.message(QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır."), MessageKind::Positive);
        return;
    }
    db::Query totals(m_context.data->dbSirket());
    totals.add(QStringLiteral("EXEC ap_OncekiSeneCariToplam :CARIKOD"));
    totals.setText(QStringLiteral("CARIKOD"), user.CariKodu);
    const db::ResultSet& sums = totals.open();
    // The sums are read by position, debit first and credit second, so the column order of the
    // procedure matters. A missing row counts as 0 for both.
    const double debit = sums.isEmpty() ? 0.0 : db::ResultSet::doubleOf(sums.at(0, 0));
    const double credit = sums.isEmpty() ? 0.0 : db::ResultSet::doubleOf(sums.at(0, 1));
    // Uses the same printout name as printStatement(), but takes name and address from the program
    // user, because these procedures are not asked for them.
    Printout printout{QStringLiteral("CariHareket"),
                      statementVariables(*m_context.properties, user.CariKodu,
                                         {user.Cariisim, user.CariAdres, user.CariIl, user.CariIlce, user.CariTel}, debit,
                                         credit),
                      std::move(rows)};
    // The row count is taken from the printout because rows was moved into it above.
    if (preview && printout.rows.rowCount() > 0)
        preview(printout);
}

}  // namespace kv::finance
