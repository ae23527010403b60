/*
 * Runs the virtual POS pages: the announcement, two payment pages in web views, the customer's
 * payment receipts, the representative's payment report and a timed payment alert. The constructor
 * builds the pages and then lets the shell's pageShown signal choose the handler by tab name, so
 * most content is fetched at the moment a tab appears. For the first payment page a request is
 * stored in the database and its number becomes part of the address opened. The second page stays
 * hidden until DigerSanalPos finds its address, and the alert timer stands still until
 * enableAlerts is called. The preview callback is set from outside, and without it no receipt is
 * printed.
 */
#include "core/Clock.h"
#include "finance/SanalPosArea.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "app/TfrmListeMain.h"
#include "basket/PayFirst.h"
#include "core/DelphiFormat.h"
#include "db/Query.h"
#include "finance/FinanceGrid.h"
#include "platform/WebAddress.h"
#include "platform/WebView.h"
#include "widgets/DataGrid.h"
#include "widgets/PopupMessage.h"
#include <QDateEdit>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::finance {

namespace {

using widgets::GridColumn;

// 65 seconds. The timer is started again after each tick's work, so this is the pause between two
// checks, not a fixed beat.
constexpr int kTimerPosMs = 65000;

// Both payment pages use the same caption; the object name tells their buttons apart.
QPushButton* refreshButton(const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("Sayfayı Yenile"), parent);
    button->setObjectName(name);
    return button;
}

// The amount shown is KOMISYONLUTUTAR, while printReceipt reads TUTAR from the same rows. The
// query therefore has to return both, although TUTAR has no column here.
std::vector<GridColumn> receiptColumns()
{
    return {
        {.name = "grdPosMakbuzViewISLEMTARIHI", .field = "ISLEMTARIHI", .caption = "İşlem Tarihi", .width = 130,
         .kind = widgets::ColumnKind::DateTime, .format = "dd.mm.yyyy hh:nn"},
        {.name = "grdPosMakbuzViewBANKAADI", .field = "BANKAADI", .caption = "Banka Adı", .width = 140},
        {.name = "grdPosMakbuzViewTAKSITSAYISI", .field = "TAKSITSAYISI", .caption = "Taksit Sayısı", .width = 80},
        {.name = "grdPosMakbuzViewKARTUZERINDEKIISIM", .field = "KARTUZERINDEKIISIM", .caption = "Kart Sahibi", .width = 160},
        {.name = "grdPosMakbuzViewONAYKODU", .field = "ONAYKODU", .caption = "Provizyon No", .width = 90},
        {.name = "grdPosMakbuzViewISLEMNO", .field = "ISLEMNO", .caption = "İşlem No", .width = 90},
        moneyColumn("grdPosMakbuzViewKOMISYONLUTUTAR", "KOMISYONLUTUTAR", "Tutar", 100),
    };
}

// The amount column is built ahead of the list because its footer is set in a second step. A
// missing amount shows as zero in the cells; the footer sum has its own format without the
// currency text.
std::vector<GridColumn> repReportColumns()
{
    GridColumn amount{.name = "grdPlsSanalPosViewTUTAR", .field = "TUTAR", .caption = "Tutar", .width = 80,
                      .kind = widgets::ColumnKind::Number, .format = ",0.00 TL;-,0.00 TL", .nullAsZero = true};
    amount.footer = {widgets::SummaryKind::Sum, "#,###.##", "Toplam"};
    return {
        {.name = "grdPlsSanalPosViewcari_kod", .field = "cari_kod", .caption = "Cari Kod", .width = 100},
        {.name = "grdPlsSanalPosViewcari_isim", .field = "cari_isim", .caption = "Cari İsim", .width = 300},
        {.name = "grdPlsSanalPosViewPLASIYER_KODU", .field = "PLASIYER_KODU", .caption = "Plasiyer", .width = 100},
        {.name = "grdPlsSanalPosViewISLEMTARIHI", .field = "ISLEMTARIHI", .caption = "Tarih", .width = 140,
         .kind = widgets::ColumnKind::DateTime, .format = "dd.mm.yyyy hh:nn"},
        {.name = "grdPlsSanalPosViewBANKAADI", .field = "BANKAADI", .caption = "Banka", .width = 120},
        {.name = "grdPlsSanalPosViewTAKSITSAYISI", .field = "TAKSITSAYISI", .caption = "Taksit", .width = 40},
        {.name = "grdPlsSanalPosViewKARTUZERINDEKIISIM", .field = "KARTUZERINDEKIISIM", .caption = "Kart Sahibi", .width = 100},
        {.name = "grdPlsSanalPosViewIS3D", .field = "IS3D", .caption = "3D", .width = 40},
        amount,
    };
}

}  // namespace

// The pages are built before any signal is connected, so a handler can rely on its widgets. This
// object and the timer are both children of the shell and are deleted with it.
SanalPosArea::SanalPosArea(AppContext& context, TfrmListeMain& shell) : QObject(&shell), m_context(context), m_shell(shell)
{
    buildAnnouncement();
    buildPosPage();
    buildPos2Page();
    buildReceipts();
    buildRepReport();
    // Only prepared here. Whether it may run depends on the user, which enableAlerts checks.
    m_timerPos = new QTimer(&shell);
    m_timerPos->setObjectName(QStringLiteral("TimerPos"));
    m_timerPos->setInterval(kTimerPosMs);
    connect(m_timerPos, &QTimer::timeout, this, &SanalPosArea::TimerPosTimer);
    connect(shell.toolButton(QStringLiteral("btnSanalPos")), &QToolButton::clicked, this, &SanalPosArea::btnSanalPosClick);
    // Tabs of other areas arrive here as well and fall through without effect. The
    // representative's report is not in the chain because it loads by its button.
    connect(&shell, &TfrmListeMain::pageShown, this, [this](const QString& page) {
        if (page == QStringLiteral("tabPosDuyuru"))
            tabPosDuyuruShow();
        else if (page == QStringLiteral("tabPos"))
            tabPosShow();
        else if (page == QStringLiteral("tabPos2"))
            tabPos2Show();
        else if (page == QStringLiteral("tabPosMakbuz"))
            tabPosMakbuzShow();
    });
}

void SanalPosArea::buildAnnouncement()
{
    // This text is the fallback that stays visible as long as no announcement picture can be
    // decoded.
    m_announcement = new QLabel(QStringLiteral("Sanal Pos ile cari hesabınıza kredi kartıyla güvenle ödeme yapabilirsiniz.\n"
                                               "3D Secure ile korunan ödeme sayfası \"Sanal Pos İşlem\" sekmesindedir."));
    m_announcement->setObjectName(QStringLiteral("imgPOS"));
    m_announcement->setTextFormat(Qt::PlainText);
    m_announcement->setAlignment(Qt::AlignCenter);
    m_announcement->setStyleSheet(QStringLiteral("font-size: 18px; color: #12355b; background: #eef4fb;"));
    m_shell.setPageContent(QStringLiteral("tabPosDuyuru"), m_announcement);
}

// The server's announcement picture replaces the text; a field that is no PNG keeps the text.
void SanalPosArea::tabPosDuyuruShow()
{
    // Decoded again at every showing, so a picture that arrives after the start is picked up the
    // next time. Naming the format restricts decoding to PNG; empty or other data gives a null
    // image, and the label keeps what it shows, be it the text or an earlier picture.
    const QImage picture = QImage::fromData(m_context.ayar->PosImage, "PNG");
    if (!picture.isNull())
        m_announcement->setPixmap(QPixmap::fromImage(picture));
}

// The refresh button runs the same handler as showing the tab. It is more than a reload: a new
// payment request is stored and its address opened.
void SanalPosArea::buildPosPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pnlPos"));
    auto* refresh = refreshButton(QStringLiteral("btnPosYenile"), page);
    m_posCaption = new QLabel(QStringLiteral("Ödeme işlemine  tarayıcıdan devam ediniz."), page);
    m_posCaption->setObjectName(QStringLiteral("lblPosDurum"));
    m_posView = new platform::WebView(page);
    m_posView->setObjectName(QStringLiteral("WebBrowserPos"));
    auto* row = new QHBoxLayout;
    row->addWidget(refresh);
    row->addWidget(m_posCaption, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addWidget(m_posView, 1);
    m_shell.setPageContent(QStringLiteral("tabPos"), page);
    connect(refresh, &QPushButton::clicked, this, &SanalPosArea::tabPosShow);
}

void SanalPosArea::buildPos2Page()
{
    // The tab is created at once but hidden, since whether there is a second payment site is known
    // only after the database has been asked.
    QWidget* tab = m_shell.addSubPage(QStringLiteral("pgcSanalPos"), QStringLiteral("tabPos2"), QStringLiteral("Sanal Pos 2"));
    m_shell.setComponentVisible(QStringLiteral("tabPos2"), false);
    auto* page = new QWidget;
    auto* refresh = refreshButton(QStringLiteral("btnPos2Yenile"), page);
    m_pos2View = new platform::WebView(page);
    m_pos2View->setObjectName(QStringLiteral("WebBrowserPos2"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(refresh, 0, Qt::AlignLeft);
    layout->addWidget(m_pos2View, 1);
    // The page goes into the layout of the tab returned by addSubPage, so that tab must already
    // have one.
    tab->layout()->addWidget(page);
    connect(refresh, &QPushButton::clicked, this, &SanalPosArea::tabPos2Show);
}

// Double click and popup item lead to the same printReceipt, which works on the focused row and
// needs no argument.
void SanalPosArea::buildReceipts()
{
    auto* page = new QWidget;
    m_receipts = makeFinanceGrid(m_context, QStringLiteral("grdPosMakbuzView"), receiptColumns(),
                                 QStringLiteral("mmPosMakbuzMenu"), QStringLiteral("mmPosMakbuzExcel"), page);
    QAction* receipt = m_receipts->addMenuAction(QStringLiteral("Sanal Pos Makbuz"), [this] { printReceipt(); });
    receipt->setObjectName(QStringLiteral("mmPosMakbuz"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_receipts);
    m_shell.setPageContent(QStringLiteral("tabPosMakbuz"), page);
    connect(m_receipts, &widgets::DataGrid::cellDoubleClicked, this, [this] { printReceipt(); });
}

// Unlike the receipts, this report covers a representative's customers over a date range, so it
// waits for the button. Both dates start as today, and the final true asks for the footer that
// shows the sum.
void SanalPosArea::buildRepReport()
{
    QWidget* tab = m_shell.addSubPage(QStringLiteral("pgcPlasiyer"), QStringLiteral("tabSanalPosRapor"),
                                      QStringLiteral("Sanal POS Raporu"));
    auto* page = new QWidget;
    m_reportStart = new QDateEdit(Clock::today(), page);
    m_reportStart->setObjectName(QStringLiteral("dtPosBaslangic"));
    m_reportEnd = new QDateEdit(Clock::today(), page);
    m_reportEnd->setObjectName(QStringLiteral("dtPosBitis"));
    for (QDateEdit* date : {m_reportStart, m_reportEnd})
        date->setCalendarPopup(true);
    auto* getir = new QPushButton(QStringLiteral("Getir"), page);
    getir->setObjectName(QStringLiteral("btnPlsSanalPos"));
    m_repReport = makeFinanceGrid(m_context, QStringLiteral("grdPlsSanalPosView"), repReportColumns(),
                                  QStringLiteral("mmPlsSanalPos"), QStringLiteral("mmPlsSanalPosExcel"), page, true);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Başlangıç"), page));
    row->addWidget(m_reportStart);
    row->addWidget(new QLabel(QStringLiteral("Bitiş"), page));
    row->addWidget(m_reportEnd);
    row->addWidget(getir);
    row->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addWidget(m_repReport, 1);
    tab->layout()->addWidget(page);
    connect(getir, &QPushButton::clicked, this, &SanalPosArea::btnPlsSanalPosClick);
}

void SanalPosArea::btnSanalPosClick()
{
    // The announcement is shown first and the payment page second, so the payment page is the one
    // that stays in front. Swapping the calls would leave the user on the announcement.
    m_shell.showPage(QStringLiteral("tabPosDuyuru"));
    m_shell.showPage(QStringLiteral("tabPos"));
}

// The request number is the single query value: request 1234 travels as SiparisOnNo with the value
// 1234. The amount is not part of the address.
QUrl SanalPosArea::posAddress(const QString& base, int requestNumber)
{
    return platform::WebAddress::build(base, basket::PayFirst::PosPath,
                                       {{QStringLiteral("SiparisOnNo"), QString::number(requestNumber)}});
}

// The mode is set before the address is opened, because it decides where the address goes.
void SanalPosArea::openPosAddress(const QUrl& address)
{
    const bool external = m_context.properties->PosExternal;
    m_posView->setExternal(external);
    // The view is hidden in one case only: external mode with an embedded browser available, where
    // !true || !true gives false. In external mode without an embedded browser it stays visible,
    // and outside external mode it is visible in either case.
    m_posView->setVisible(!external || !platform::WebView::embeddedAvailable());
    m_posView->open(address);
}

// Stores a payment request that belongs to no basket and returns its number. Amount and freight
// are 0 and the shipping fields are empty; the note "DIREK POS" marks the request as coming from
// this page.
int SanalPosArea::OdemeIstekKaydet()
{
    using db::ParamDirection;
    using db::ParamType;
    const TProgramUser& user = *m_context.user;
    db::StoredProc procedure(m_context.data->dbSirket(), QStringLiteral("ap_OdemeIstekKaydet"));
    procedure.setTimeout(90);
    procedure.addParam(QStringLiteral("@CARIKOD"), ParamType::Text, ParamDirection::Input, user.CariKodu);
    procedure.addParam(QStringLiteral("@PLASIYERMI"), ParamType::Text, ParamDirection::Input, user.Plasiyermi);
    procedure.addParam(QStringLiteral("@PLASIYERKODU"), ParamType::Text, ParamDirection::Input, QString());
    procedure.addParam(QStringLiteral("@TERMINALNO"), ParamType::Int32, ParamDirection::Input, user.TerninalNo);
    procedure.addParam(QStringLiteral("@TUMU"), ParamType::Bool, ParamDirection::Input, false);
    procedure.addParam(QStringLiteral("@SIPARISNOT"), ParamType::Text, ParamDirection::Input, QStringLiteral("DIREK POS"));
    procedure.addParam(QStringLiteral("@SEVKTIPI"), ParamType::Text, ParamDirection::Input, QString());
    procedure.addParam(QStringLiteral("@SEVKFIRMA"), ParamType::Text, ParamDirection::Input, QString());
    const bool representative = user.Plasiyermi == QStringLiteral("E");
    // The sender is the person at the program: a representative's own code, otherwise the
    // customer's. @CARIKOD above is the customer in both cases.
    procedure.addParam(QStringLiteral("@GONDERENID"), ParamType::Text, ParamDirection::Input,
                       representative ? user.PlasiyerKodu : user.CariKodu);
    procedure.addParam(QStringLiteral("@NAKLIYE"), ParamType::Double, ParamDirection::Input, 0.0);
    procedure.addParam(QStringLiteral("@SUBEKODU"), ParamType::Text, ParamDirection::Input, QString());
    procedure.addParam(QStringLiteral("@DEPOKODU"), ParamType::Text, ParamDirection::Input, QString());
    procedure.addParam(QStringLiteral("@TUTAR"), ParamType::Double, ParamDirection::Input, 0.0);
    procedure.addParam(QStringLiteral("@ODEMENO"), ParamType::Int32, ParamDirection::Output);
    procedure.execProc();
    // The output parameter has a value only after execProc. An empty value becomes 0 through
    // toInt, which tabPosShow takes as "no request".
    return procedure.output(QStringLiteral("@ODEMENO")).toInt();
}

void SanalPosArea::tabPosShow()
{
    QWidget* page = m_shell.page(QStringLiteral("tabPos"));
    // The mark is a property on the tab page that makes one showing leave the view as it is. An
    // unset property reads as false, so the normal case needs no preparation. This test stands
    // first because otherwise a further request would be stored and the address already open
    // replaced.
    if (page->property(basket::PayFirst::SkipMark).toBool()) {
        // Cleared at once, so it holds for a single showing and the next one stores a request
        // again.
        page->setProperty(basket::PayFirst::SkipMark, false);
        return;
    }
    if (!m_context.session.open)
        return;
    const int number = OdemeIstekKaydet();
    // Without a request number there is nothing to pay for, so the view keeps its present content.
    if (number == 0)
        return;
    openPosAddress(posAddress(m_context.properties->SanalPosUrl, number));
}

// Stores no request: the second site gets the user and the customer directly, with amount and
// order number 0. The address base is the one DigerSanalPos put into the properties, so that call
// has to come first.
void SanalPosArea::tabPos2Show()
{
    if (!m_context.session.open)
        return;
    const TProgramUser& user = *m_context.user;
    // The same choice as for the sender of a stored request: with a representative P7 and customer
    // C1, KullId is P7 and CariKod is C1; when the customer signs in, both are C1.
    const QString userId = user.Plasiyermi == QStringLiteral("E") ? user.PlasiyerKodu : user.CariKodu;
    m_pos2View->open(platform::WebAddress::build(m_context.properties->SanalPOsUrl2, QStringLiteral("sanalpos3"),
                                                 {{QStringLiteral("Tutar"), QStringLiteral("0")},
                                                  {QStringLiteral("SabitTutar"), QStringLiteral("false")},
                                                  {QStringLiteral("KullId"), userId},
                                                  {QStringLiteral("CariKod"), user.CariKodu},
                                                  {QStringLiteral("SiparisNo"), QStringLiteral("0")}}));
}

// Looks for an active second payment site. With no row the tab stays hidden, as it was built; with
// several only the first counts.
void SanalPosArea::DigerSanalPos()
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("select * from tb_snlps_DigerOdemeSistemleri where ISAKTIF = 1 AND SISTEM_ADI = 'KARVELINO'"));
    const db::ResultSet& rows = query.open();
    if (rows.isEmpty())
        return;
    // The address is stored before the tab becomes visible, because tabPos2Show reads it as soon
    // as the tab is opened.
    m_context.properties->SanalPOsUrl2 = rows.at(0, rows.requireColumn(QStringLiteral("URL"))).toString();
    m_shell.setComponentVisible(QStringLiteral("tabPos2"), true);
}

void SanalPosArea::tabPosMakbuzShow()
{
    if (!m_context.session.open)
        return;
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_BankaMakbuz :KOD"));
    query.setText(QStringLiteral("KOD"), m_context.user->CariKodu);
    db::ResultSet rows = query.open();
    // Taken before the rows are moved into the grid, since a moved-from result set can't be relied
    // on for its count. Five rows give 4; an empty result gives -1, and no row is focused.
    const int last = rows.rowCount() - 1;
    m_receipts->setResultSet(std::move(rows));
    // Focuses the last row returned, so printing without a further click uses that payment.
    if (last >= 0)
        m_receipts->setCurrentRow(last);
}

// The receipt of the focused payment.
void SanalPosArea::printReceipt()
{
    const int row = m_receipts->currentRow();
    // Nothing focused, as in an empty list, or no preview set: both end here without a message.
    if (row < 0 || !preview)
        return;
    const db::ResultSet& rows = m_receipts->resultSet();
    // The sentence of the receipt names the amount with its separators.
    const double amount = db::ResultSet::doubleOf(rows.at(row, rows.requireColumn(QStringLiteral("TUTAR"))));
    // The printout gets a result set of its own with all the columns but just the focused row.
    // Passing the whole list would repeat the row band for every payment. The formatted amount is
    // a variable because it stands inside a sentence of the template.
    Printout printout{QStringLiteral("Makbuz"),
                      {{QStringLiteral("FirmaUnvan"), m_context.properties->FirmaUnvan},
                       {QStringLiteral("TutarMetni"), DelphiFormat::formatFloat(QStringLiteral("#,##0.00"), amount)}},
                      db::ResultSet(rows.columns(), {rows.row(row)})};
    preview(printout);
}

// Loads the report for the session's representative code and the two dates, each sent as the start
// of its day. The code is bound as text even when it is empty.
void SanalPosArea::btnPlsSanalPosClick()
{
    if (!m_context.session.open)
        return;
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_SanalPOSOdeme :PLASIYERKODU,:BASLAMA,:BITIS"));
    query.setText(QStringLiteral("PLASIYERKODU"), m_context.user->CariPlasiyerKodu);
    query.setDateTime(QStringLiteral("BASLAMA"), m_reportStart->date().startOfDay());
    query.setDateTime(QStringLiteral("BITIS"), m_reportEnd->date().startOfDay());
    m_repReport->setResultSet(query.open());
}

// Alerts are for users of type 2 who have PosMessage switched on; for others the timer never
// starts from here. Starting doesn't check at once: the first query comes one full interval later.
void SanalPosArea::enableAlerts()
{
    if (m_context.user->KullaniciTipi == 2 && m_context.user->PosMessage)
        m_timerPos->start();
}

// Errors of a tick are ignored; the timer stops while its tick works.
void SanalPosArea::TimerPosTimer()
{
    // The query and the popup may take longer than expected, and a stopped timer can't fire again
    // in the meantime.
    m_timerPos->stop();
    // A failed check, such as a lost connection, must not disturb the user, who didn't ask for it.
    // The catch ends before the restart below, so the next tick tries again.
    try {
        db::Query query(m_context.data->dbSirket());
        query.add(QStringLiteral("EXEC ap_PosMessage"));
        const db::ResultSet& rows = query.open();
        if (!rows.isEmpty()) {
            if (playAlertSound)
                playAlertSound();
            // Only the first row is announced, and its columns are read by position: 0 and 1 form
            // the first text, 2 is the amount. The procedure's column order is therefore fixed by
            // this line.
            widgets::PopupMessage::show(rows.at(0, 0).toString() + QStringLiteral(" ") + rows.at(0, 1).toString(),
                                        DelphiFormat::formatFloat(QStringLiteral("###,##0.00"),
                                                                  db::ResultSet::doubleOf(rows.at(0, 2)))
                                            + QStringLiteral(" TL Ödeme"));
        }
    } catch (const std::exception&) {
    }
    // Reached after a success, an empty result and a caught error alike. If it were inside the try
    // block, the first error would end the alerts.
    m_timerPos->start();
}

}  // namespace kv::finance
