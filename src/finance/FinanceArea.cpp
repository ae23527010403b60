/*
 * Wires the finance pages into the main window and fills their lists from the database. The
 * constructor builds the statement, the list pages, the visits page, the virtual POS and the
 * regional aging page, and only then connects the shell's page signals. From there a list is
 * loaded either by its own button or by onPageShown, and both ways end in loadList or loadVisits,
 * which do nothing while no session is open. Pages don't call each other: they hold callbacks that
 * lead back here, where the invoice, visit, cargo and e-document windows are opened. The customer
 * is read from the shared context when a load or click happens, so a customer change needs no
 * rewiring.
 */
#include "core/Clock.h"
#include "finance/FinanceArea.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "app/TfrmListeMain.h"
#include "catalogue/EBelgeWindow.h"
#include "db/Query.h"
#include "finance/BolgeYaslandirmaPage.h"
#include "finance/CariHareketPage.h"
#include "finance/FinanceGrid.h"
#include "finance/FinanceListPage.h"
#include "finance/FinancePrintouts.h"
#include "finance/SanalPosArea.h"
#include "finance/TFrmFaturaDetay.h"
#include "finance/TFrmVade.h"
#include "finance/TfrmKargoNerede.h"
#include "finance/TfrmTahsilat.h"
#include "platform/WebView.h"
#include "widgets/DataGrid.h"
#include "widgets/TfrmPreloader.h"
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace kv::finance {

namespace {

using widgets::GridColumn;
using widgets::SummaryKind;

// Builds the column name from grid and field, so "grdEvrakView" and "CIRO_ISIM" give
// "grdEvrakViewCIRO_ISIM". onPageShown looks that column up by the full name, so renaming either
// part breaks the lookup without a compile error. Grid and field are read as Latin-1 and must stay
// plain ASCII; the caption converts from UTF-8 and may hold Turkish letters.
GridColumn text(const char* grid, const char* field, const char* caption, int width = 100, bool visible = true)
{
    return {.name = QString::fromLatin1(grid) + QString::fromLatin1(field), .field = field, .caption = caption,
            .width = width, .visible = visible};
}

// Starts from moneyColumn, so the cells keep the common money format, and replaces just the
// footer. The format argument applies to the sum alone.
GridColumn summedMoney(const QString& name, const QString& field, const QString& caption, const QString& format,
                       const QString& footerText = QString())
{
    GridColumn column = moneyColumn(name, field, caption);
    column.footer = {SummaryKind::Sum, format, footerText};
    return column;
}

// The footer sum on TUTAR goes with the footer flag that addOtherViews sets in this page's Spec.
std::vector<GridColumn> evrakColumns()
{
    const char* g = "grdEvrakView";
    return {text(g, "EVRAK_TIPI", "Evrak Tipi", 70),
            text(g, "EVRAKNO", "Evrak No", 90),
            dateColumn("grdEvrakViewVADETARIH", "VADETARIH", "Vade Tarihi"),
            text(g, "ASIL_BORCLU", "Asıl Borçlu", 200),
            summedMoney("grdEvrakViewTUTAR", "TUTAR", "Tutar", "###,##0.00"),
            text(g, "EVRAK_BILGI", "Bankası / Düzenlendiği Yer", 180),
            {.name = "grdEvrakViewCIRO_TARIH", .field = "CIRO_TARIH", .caption = "Ciro Tarihi", .width = 80,
             .kind = widgets::ColumnKind::DateTime, .format = "dd.mm.yyyy", .visible = false},
            text(g, "CIRO_ISIM", "Ciro Edilen", 150, false),
            text(g, "SERINO", "Seri No", 70)};
}

// Takes the grid name as a parameter because two pages share this layout: the same field becomes
// "grdBABSViewAY" on one and "grdBABS2ViewAY" on the other, so the column names stay distinct.
std::vector<GridColumn> babsColumns(const char* g)
{
    return {text(g, "CARI_KODU", "Cari Kodu", 90), text(g, "CARI_ISIM", "Cari İsim", 220),
            text(g, "vergi_dairesi", "Veri Dairesi", 110), text(g, "vergi_no", "Vergi No", 90),
            text(g, "AY", "Ay", 60), text(g, "BELGE_ADEDI", "Belge Adedi", 70), text(g, "TIP", "Tip", 40),
            moneyColumn(QString::fromLatin1(g) + QStringLiteral("NETTOPLAM"), "NETTOPLAM", "Toplam", 110)};
}

std::vector<GridColumn> bankaColumns()
{
    const char* g = "grdBankaView";
    return {text(g, "banka_adi", "Banka Adı", 160), text(g, "subesi", "Şubesi", 130), text(g, "hesap_no", "Hesap No", 100),
            text(g, "iban_no", "IBAN No", 230), text(g, "aciklama", "Açıklama", 160)};
}

std::vector<GridColumn> puanColumns()
{
    const char* g = "grdPuanView";
    // Points are no currency, so this is a plain number column with its own format instead of a
    // moneyColumn.
    GridColumn points{.name = "grdPuanViewPUAN", .field = "PUAN", .caption = "Puan", .width = 80,
                      .kind = widgets::ColumnKind::Number, .format = "###,##0.00"};
    points.footer = {SummaryKind::Sum, "###,##0.00", "Toplam"};
    return {dateColumn("grdPuanViewTARIH", "TARIH", "Tarih"), text(g, "BELGE_NO", "Belge No", 120),
            text(g, "ACIKLAMA", "Açıklama", 220), points};
}

// The footer carries two results: the number of visits under the representative's code and the sum
// of the collected amounts. CARI_KOD, CARI_ISIM and TARIH are also read by name when a row is
// double-clicked, so the query has to keep returning them.
std::vector<GridColumn> visitColumns()
{
    const char* g = "grdUListesiView";
    GridColumn representative = text(g, "PLASIYER_KODU", "Plasiyer Kodu", 80);
    representative.footer = {SummaryKind::Count, "0", QString()};
    GridColumn amount = moneyColumn("grdUListesiViewTAHSILAT", "TAHSILAT", "Tahsilat Miktarı", 120);
    amount.footer = {SummaryKind::Sum, "#,###.##", "Toplam"};
    return {representative, dateColumn("grdUListesiViewTARIH", "TARIH", "Tarih"), text(g, "CARI_KOD", "Cari Kod", 90),
            text(g, "CARI_ISIM", "Cari İsim", 240), text(g, "IL", "İl", 90), text(g, "ILCE", "İlçe", 90), amount};
}

// The date is taken once, when the box is built; later it changes only through the box itself. The
// display format uses Qt's "MM" for months, while the grid columns use the Delphi form "mm".
QDateEdit* todayBox(const QString& name, QWidget* parent)
{
    auto* box = new QDateEdit(Clock::today(), parent);
    box->setObjectName(name);
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return box;
}

}  // namespace

// The area is a QObject child of the shell, which deletes it. The order of the steps matters: the
// preview comes first, then the pages, then the signals.
FinanceArea::FinanceArea(AppContext& context, TfrmListeMain& shell)
    : QObject(&shell), m_context(context), m_shell(shell), m_guard(context), m_yaslandirma(context)
{
    // Must be set before addStatement and before the POS area gets its preview, since both copy
    // this std::function. Copied earlier, they would hold an empty one and have nothing to print
    // with.
    m_yaslandirma.preview = [this](const Printout& printout) { showPrintout(printout); };
    addStatement();
    addOtherViews();
    addVisits();
    m_pos = new SanalPosArea(context, shell);
    m_pos->preview = m_yaslandirma.preview;
    m_regional = new BolgeYaslandirmaPage(context);
    m_shell.addSubPage(QStringLiteral("pgcPlasiyer"), QStringLiteral("tabBolgeYaslandirma"),
                       QStringLiteral("Bölge Yaşlandırma Listesi"));
    m_shell.setPageContent(QStringLiteral("tabBolgeYaslandirma"), m_regional);
    // The callback reads m_statement when it is called, not now. It prints the given customer's
    // statement, which need not be the session customer's.
    m_regional->cariHareketGoster = [this](const QString& code) { m_statement->printStatement(code); };
    m_regional->yaslandirmaGoster = [this](const QString& code) { YaslandirmaRaporu(code); };
    // The shell may have no such button; the calculator then has no entry from the toolbar and the
    // rest of the area works on.
    if (QToolButton* calculator = m_shell.toolButton(QStringLiteral("btnVadeHesabi"))) {
        calculator->setToolTip(QStringLiteral("Ortalama Vade Hesabı"));
        connect(calculator, &QToolButton::clicked, this, &FinanceArea::openCalculator);
    }
    // Connected last, so that no handler runs before the pages it uses exist.
    connect(&shell, &TfrmListeMain::pageShown, this, &FinanceArea::onPageShown);
    connect(&shell, &TfrmListeMain::pageLeft, this, &FinanceArea::onPageLeft);
    connect(&shell, &TfrmListeMain::pageButtonClicked, this, &FinanceArea::onPageButtonClicked);
}

FinanceArea::~FinanceArea() = default;

void FinanceArea::addStatement()
{
    m_statement = new CariHareketPage(m_context);
    m_shell.setPageContent(QStringLiteral("tabCariHareket"), m_statement);
    m_statement->preview = m_yaslandirma.preview;
    m_statement->yaslandirmaRaporu = [this](const QString& code) { YaslandirmaRaporu(code); };
    m_statement->openEDocument = [this](const QString& address) { openEDocument(address); };
    // The statement passes number, code and date but no name. The name is added from the session
    // user at the time of the click, which fits because the page shows the session customer.
    m_statement->openInvoice = [this](const QString& number, const QString& code, const QDateTime& date) {
        openInvoice(number, code, date, m_context.user->Cariisim);
    };
}

void FinanceArea::addOtherViews()
{
    // Adds the tab first, since the content is then attached to it by the tab's name. The page is
    // returned so that its button and grid can be wired below. The caption alone is decoded as
    // UTF-8, because it may hold letters outside Latin-1.
    auto add = [this](const char* control, const char* tab, const char* caption, FinanceListPage::Spec spec) {
        m_shell.addSubPage(QString::fromLatin1(control), QString::fromLatin1(tab), QString::fromUtf8(caption));
        auto* page = new FinanceListPage(m_context, std::move(spec));
        m_shell.setPageContent(QString::fromLatin1(tab), page);
        return page;
    };
    // The last values of the Spec are button name, button caption and footer. With a button, the
    // list stays empty until it is clicked.
    m_evrak = add("pgcFinans", "tabEvrakListesi", "Beklemedeki Evrak Listesi",
                  {"pnlEvrak", "grdEvrakView", evrakColumns(), "btnEvrakGetir", "Getir", true});
    // No button is named here or for the bank accounts, so these two pages depend on onPageShown
    // to load them.
    m_babs = add("pgcFinans", "tabBABS", "BA / BS", {"pnlBABS", "grdBABSView", babsColumns("grdBABSView")});
    m_banka = add("pgcFinans", "tabBankaHesaplari", "Banka Hesapları", {"pnlBanka", "grdBankaView", bankaColumns()});
    m_puan = add("pgcFinans", "tabPuan", "Kazanılan Puanlar",
                 {"pnlPuan", "grdPuanView", puanColumns(), "BtnPuan", "Getir", true});
    m_babsAll = add("pgcSatisDestek", "tabBABS2", "BA - BS",
                    {"pnlBABS2", "grdBABS2View", babsColumns("grdBABS2View"), "btnBABS", "Yenile"});
    connect(m_evrak->button(), &QPushButton::clicked, this, [this] {
        loadList(m_evrak, QStringLiteral("EXEC ap_CekSenet :CARIKOD"), m_context.user->CariKodu);
        // Runs on every click, also when loadList returned early because no session is open.
        m_context.preloader->hide();
    });
    connect(m_puan->button(), &QPushButton::clicked, this,
            [this] { loadList(m_puan, QStringLiteral("EXEC ap_Puan :CARIKOD"), m_context.user->CariKodu); });
    // Each BA/BS page keeps its own rows: the customer's on the finance page, every
    // customer's on the sales-support page.
    connect(m_babsAll->button(), &QPushButton::clicked, this,
            [this] { loadList(m_babsAll, QStringLiteral("EXEC ap_BABS :CARIKOD"), QVariant()); });
}

void FinanceArea::addVisits()
{
    // Builds the visits page in the representative's tab group: the list page's button row is
    // extended with a date range and a button for a new visit.
    m_shell.addSubPage(QStringLiteral("pgcPlasiyer"), QStringLiteral("tabTahsil"), QStringLiteral("Tahsilat Listesi"));
    m_visits = new FinanceListPage(m_context, {"pnlTahsil", "grdUListesi", visitColumns(), "btnTahsilatGetir", "Getir", true});
    m_visitStart = todayBox(QStringLiteral("dtTahsilatBas"), m_visits);
    m_visitEnd = todayBox(QStringLiteral("dtTahsilatBit"), m_visits);
    auto* kaydet = new QPushButton(QStringLiteral("Tahsilat Kaydet"), m_visits);
    kaydet->setObjectName(QStringLiteral("btnTahsilatKayit"));
    QHBoxLayout* row = m_visits->buttonRow();
    // The four inserts at 0 to 3 push what the row already held to index 4 and beyond. Index 5
    // below therefore puts the save button right behind the first of those older items. Adding a
    // widget in front means shifting that number too.
    row->insertWidget(0, new QLabel(QStringLiteral("Başlangıç"), m_visits));
    row->insertWidget(1, m_visitStart);
    row->insertWidget(2, new QLabel(QStringLiteral("Bitiş"), m_visits));
    row->insertWidget(3, m_visitEnd);
    row->insertWidget(5, kaydet);
    m_shell.setPageContent(QStringLiteral("tabTahsil"), m_visits);
    connect(m_visits->button(), &QPushButton::clicked, this, &FinanceArea::loadVisits);
    // A new visit is for the session customer and today's date, so it needs an open session. A
    // double click on a row instead takes customer and date from that row.
    connect(kaydet, &QPushButton::clicked, this, [this] {
        if (m_context.session.open)
            openVisit(m_context.user->CariKodu, m_context.user->Cariisim, m_context.now().date());
    });
    connect(m_visits->grid(), &widgets::DataGrid::cellDoubleClicked, this, [this](int row) {
        const db::ResultSet& rows = m_visits->grid()->resultSet();
        if (row < 0)
            return;
        // requireColumn finds the fields by name, so the order of the query's columns doesn't
        // matter. TARIH is cut to its date, as openVisit works by day.
        openVisit(rows.at(row, rows.requireColumn(QStringLiteral("CARI_KOD"))).toString(),
                  rows.at(row, rows.requireColumn(QStringLiteral("CARI_ISIM"))).toString(),
                  rows.at(row, rows.requireColumn(QStringLiteral("TARIH"))).toDateTime().date());
    });
}

// Has its own query because it binds a representative and a date range, where loadList knows a
// single customer parameter.
void FinanceArea::loadVisits()
{
    if (!m_context.session.open)
        return;
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_ZiyaretListesi :PLSKODU,:BAS,:BIT"));
    const QString representative = m_context.user->CariPlasiyerKodu;
    // A user without a representative code sends NULL instead of an empty text, so the procedure
    // can tell "no representative" from a code.
    if (representative.isEmpty())
        query.setNull(QStringLiteral("PLSKODU"));
    else
        query.setText(QStringLiteral("PLSKODU"), representative);
    // Both bounds are sent as the start of the picked day, without a time of day.
    query.setDateTime(QStringLiteral("BAS"), m_visitStart->date().startOfDay());
    query.setDateTime(QStringLiteral("BIT"), m_visitEnd->date().startOfDay());
    m_visits->grid()->setResultSet(query.open());
}

// Shared loader of the simple lists. The new rows replace the old ones in the page's grid; with no
// open session the grid keeps what it has.
void FinanceArea::loadList(FinanceListPage* page, const QString& statement, const QVariant& customer)
{
    if (!m_context.session.open)
        return;
    db::Query query(m_context.data->dbSirket());
    query.add(statement);
    // The parameter is bound only if the statement names it: "EXEC ap_BankaBilgileri" has none,
    // "EXEC ap_BABS :CARIKOD" has one. A null customer is sent as NULL, which is how the
    // sales-support page asks for every customer.
    if (statement.contains(QStringLiteral(":CARIKOD"))) {
        if (customer.isNull())
            query.setNull(QStringLiteral("CARIKOD"));
        else
            query.setText(QStringLiteral("CARIKOD"), customer.toString());
    }
    page->grid()->setResultSet(query.open());
}

void FinanceArea::onPageShown(const QString& page)
{
    if (page == QStringLiteral("tabCariHareket")) {
        // If the guard refuses, the user is sent to the search page, so the statement doesn't stay
        // on screen. The statement's rows are not loaded here.
        if (!m_guard.pageShown(&m_shell))
            m_shell.showPage(QStringLiteral("tabArama"));
    } else if (page == QStringLiteral("tabBABS")) {
        loadList(m_babs, QStringLiteral("EXEC ap_BABS :CARIKOD"), m_context.user->CariKodu);
    } else if (page == QStringLiteral("tabBankaHesaplari")) {
        loadList(m_banka, QStringLiteral("EXEC ap_BankaBilgileri"), QVariant());
    } else if (page == QStringLiteral("tabEvrakListesi")) {
        // "Ciro Edilen" is shown to office staff, except in the edition Varnesko.
        m_evrak->grid()->setColumnVisible(QStringLiteral("grdEvrakViewCIRO_ISIM"),
                                          m_context.user->KullaniciTipi == 2
                                              && m_context.properties->FCompanyBr != QStringLiteral("Varnesko"));
    }
}

void FinanceArea::onPageLeft(const QString& page)
{
    // Tells the guard that the finance area was left; changes between its sub pages don't come
    // through this branch.
    if (page == QStringLiteral("tabFinans"))
        m_guard.financeLeft();
}

// Entering through "Finans" locks the statement again, also from another finance page; when
// the statement is on screen already nothing else is shown, so the guard asks here.
void FinanceArea::onPageButtonClicked(const QString& page)
{
    if (page != QStringLiteral("tabFinans"))
        return;
    // Has to come before the check below: the guard must be locked again by the time onPageShown
    // asks it.
    m_guard.financeLeft();
    const QTabWidget* finance = m_shell.pageControl(QStringLiteral("pgcFinans"));
    if (m_shell.currentPage() == QStringLiteral("tabFinans") && finance
        && finance->currentWidget() == m_shell.page(QStringLiteral("tabCariHareket")))
        onPageShown(QStringLiteral("tabCariHareket"));
}

// Applies what depends on user and settings, which is why it isn't done in the constructor.
// DigerSanalPos queries the database without checking for a session, so the connection must be
// usable by now. The result is true in each case.
bool FinanceArea::firstShowingStep()
{
    if (m_context.properties->FCompanyBr == QStringLiteral("Varnesko") && m_context.user->Plasiyermi != QStringLiteral("E"))
        m_shell.setComponentVisible(QStringLiteral("btnYaslandirma"), false);
    m_shell.setComponentVisible(QStringLiteral("tabPuan"), m_context.properties->PuanUygulamasi);
    // With an external browser the embedded payment view is hidden from the start; openPosAddress
    // decides again whenever an address is opened.
    if (m_context.properties->PosExternal)
        m_pos->posView()->hide();
    VadeKontrol();
    m_pos->DigerSanalPos();
    return true;
}

void FinanceArea::YaslandirmaRaporu(const QString& customerCode) { m_yaslandirma.YaslandirmaRaporu(customerCode); }

void FinanceArea::VadeKontrol() { m_yaslandirma.VadeKontrol(); }

void FinanceArea::resetAccountStatement() { m_statement->reset(); }

void FinanceArea::showPrintout(const Printout& printout) { previewPrintout(m_context, printout, &m_shell); }

void FinanceArea::openInvoice(const QString& invoiceNo, const QString& customerCode, const QDateTime& date,
                              const QString& customerName)
{
    // The window lives on the stack and exec() blocks until it is closed, so the fields and
    // callbacks must be set before that call.
    TFrmFaturaDetay window(m_context, &m_shell);
    window.FaturaNo = invoiceNo;
    window.CariKodu = customerCode;
    window.fTarih = date;
    window.setCustomerName(customerName);
    // The preview gets the invoice window as its parent, not the shell, because that window is the
    // one in front. Capturing it by reference holds, as the callback is a member of the window and
    // goes with it.
    window.preview = [this, &window](const Printout& printout) { previewPrintout(m_context, printout, &window); };
    window.openEDocument = [this](const QString& address) { openEDocument(address); };
    window.openCargoTracking = [this](const QString& cargoNo) { openCargoTracking(cargoNo); };
    window.exec();
}

void FinanceArea::openEDocument(const QString& address) { catalogue::TfrmBelge::open(address, &m_shell); }

void FinanceArea::openCargoTracking(const QString& cargoNo)
{
    TfrmKargoNerede window(*m_context.properties, &m_shell);
    window.fKargoNo = cargoNo;
    window.exec();
}

void FinanceArea::openVisit(const QString& customerCode, const QString& customerName, const QDate& date)
{
    // Customer and date go in through the constructor; only the way to the aging report is added
    // afterwards, before the window runs.
    TfrmTahsilat window(m_context, customerCode, customerName, date, &m_shell);
    window.yaslandirmaRaporu = [this](const QString& code) { YaslandirmaRaporu(code); };
    window.exec();
}

void FinanceArea::openCalculator()
{
    TFrmVade window(m_context, &m_shell);
    window.exec();
}

}  // namespace kv::finance
