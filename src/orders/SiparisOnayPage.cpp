/*
 * Lists the waiting orders in a read-only grid and refreshes them through one path:
 * tmrSiparisOnayTimer calls reload and, if that worked, announce. The "Yenile" button runs the
 * same method, and so do the return from the order detail window and a lock window closed with
 * "Tamam", so a refresh caused by the user can also announce. The handlers that act on an order
 * take it from the focused grid row and do nothing without one. The timer is configured here but
 * not started; that is done from outside through tmrSiparisOnay().
 */
#include "orders/SiparisOnayPage.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "app/TDataListeModul.h"
#include "app/TfrmListeMain.h"
#include "db/Query.h"
#include "orders/OrdersColumns.h"
#include "orders/TFrmSiparisDetay.h"
#include "orders/TfrmHataAciklama.h"
#include "orders/TfrmSiparisKilit.h"
#include "widgets/AlertSound.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"
#include "widgets/PopupMessage.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kv::orders {

namespace {

using widgets::ColumnKind;
using widgets::GridColumn;

// A closed padlock for the "Kilit" column.
QIcon lockIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 2));
    // Qt counts arc angles in sixteenths of a degree, so 180 * 16 from 0 is the upper half circle
    // of the shackle. Its ends lie at y 1.5 + 9 / 2 = 6, where the two legs start; they run to 8,
    // just below the top edge of the body at 7.5, which is painted afterwards and covers the
    // joint.
    painter.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
    painter.drawLine(QPointF(4.5, 6), QPointF(4.5, 8));
    painter.drawLine(QPointF(11.5, 6), QPointF(11.5, 8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(214, 160, 30));
    painter.drawRoundedRect(QRectF(2.5, 7.5, 11, 8), 1.5, 1.5);
    painter.setBrush(QColor(70, 50, 10));
    painter.drawEllipse(QRectF(7, 10, 2, 2.5));
    return QIcon(pixmap);
}

GridColumn column(const char* name, const char* field, const char* caption, int width)
{
    return widgets::gridColumn(name, field, caption, width);
}

std::vector<GridColumn> approvalColumns()
{
    // Hidden as a column, because the reason appears as the hint of the "Kilit" column instead.
    GridColumn sebep = column("grdv_sebep", "KILIT_SEBEP", "Sebep", 120);
    sebep.visible = false;
    GridColumn tarih = column("grdv_SiparisTarihi", "tarih", "Sipariş Tarihi", 120);
    tarih.kind = ColumnKind::DateTime;
    tarih.format = QStringLiteral("dd.mm.yyyy hh:nn");
    GridColumn kilit = column("grdv_Kilit", "kilitli", "Kilit", 40);
    kilit.kind = ColumnKind::Icon;
    // An icon is mapped for "E" alone, while the hint treats any trimmed value other than "H" as
    // locked, a blank one included. btnSiparisAcClick applies the same test, so an order it
    // refuses gives its reason here.
    kilit.icons = {{QStringLiteral("E"), lockIcon()}};
    kilit.hint = [](const widgets::CellRef& cell) {
        return cell.value().toString().trimmed() != QStringLiteral("H") ? cell.valueOf(QStringLiteral("KILIT_SEBEP")).toString()
                                                                         : QString();
    };
    GridColumn tutar = column("grdv_Tutar", "genel_toplam", "Tutar", 100);
    tutar.kind = ColumnKind::Number;
    tutar.format = QStringLiteral(",0.00;-,0.00");
    tutar.footer = {widgets::SummaryKind::Sum, QStringLiteral("###,##0.00"), QString()};
    GridColumn no = column("grdv_BelgeNo", "siparis_no", "Sipariş No", 75);
    no.footer = {widgets::SummaryKind::Count, QStringLiteral("0"), QString()};
    GridColumn bakiyeTakip = column("grdv_BakiyeTakip", "SEVKTIPI", "Bakiye Takip", 170);
    bakiyeTakip.texts = sevkTipiTexts();
    GridColumn durum = column("grdv_IslemDurumu", "ONAYLANMIS", "İşlem Durumu", 120);
    // "X" is the code hataGosterClick looks for; rows with another code have no explanation to
    // open.
    durum.texts = {{QStringLiteral("H"), QStringLiteral("Beklemede")},
                   {QStringLiteral("E"), QStringLiteral("Aktarildi")},
                   {QStringLiteral("X"), QStringLiteral("Hata Aktarılamadı")}};
    return {sebep,
            no,
            column("grdv_Sube", "SUBEADI", "Sevkiyat Yeri", 150),
            tarih,
            bakiyeTakip,
            column("grdv_SevkKargo", "SEVKFIRMA", "Sevk Firma", 90),
            kilit,
            column("grdv_CariKodu", "cari_kodu", "Cari Kodu", 90),
            column("cxGridDBTableView8Column1", "KOSUL_KODU", "Koşul Kodu", 70),
            column("cxGridDBTableView8Column2", "PLASIYER_KODU", "Plasiyer Kodu", 80),
            column("grdv_MuhasebeOnay", "muhasebe_onay", "Muhasebe Onay", 90),
            column("grdv_Cariisim", "cari_isim", "Cari İsim", 240),
            tutar,
            column("grdv_SiparisNot", "siparis_not", "Siparis Not", 200),
            durum};
}

// The box starts checked: until the user changes them, sound and message are on and reload asks
// for KILIT "H".
QCheckBox* checkedBox(const char* name, const char* caption, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(true);
    return box;
}

}  // namespace

SiparisOnayPage::SiparisOnayPage(AppContext& context, TfrmListeMain& shell, QWidget* parent)
    : QWidget(parent), m_context(context), m_shell(shell)
{
    setObjectName(QStringLiteral("pnlSiparisOnay"));
    m_timer.setParent(this);  // found and stopped with the shell's timers at closing
    m_timer.setObjectName(QStringLiteral("tmrSiparisOnay"));
    // Sets the interval without starting the timer. A tick reads both the check boxes and the
    // grid, so it must not come before the two builders below have run.
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &SiparisOnayPage::tmrSiparisOnayTimer);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildControls());
    buildGrid();
    layout->addWidget(m_grid, 1);
}

QWidget* SiparisOnayPage::buildControls()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 4, 4, 4);
    // The captions array below is matched to this table by index, so both must keep the same order
    // and length. The bool that clicked sends is dropped, as the connected methods take no
    // argument.
    const std::pair<const char*, void (SiparisOnayPage::*)()> buttons[] = {
        {"btnSiparisAc", &SiparisOnayPage::btnSiparisAcClick},
        {"btnYenile", &SiparisOnayPage::tmrSiparisOnayTimer},
        {"btnKilitle", &SiparisOnayPage::btnKilitleClick},
    };
    const char* captions[] = {"Sipariş Aç", "Yenile", "Kilitle / Aç"};
    for (size_t i = 0; i < std::size(buttons); ++i) {
        auto* button = new QPushButton(QString::fromUtf8(captions[i]), panel);
        button->setObjectName(QString::fromLatin1(buttons[i].first));
        button->setMinimumHeight(30);
        connect(button, &QPushButton::clicked, this, buttons[i].second);
        row->addWidget(button);
    }
    row->addSpacing(20);
    m_ses = checkedBox("chkSes", "Ses", panel);
    m_mesaj = checkedBox("chkMesaj", "Mesaj", panel);
    m_kilit = checkedBox("chkKilit", "Kilitliler Gelmesin", panel);
    for (QCheckBox* box : {m_ses, m_mesaj, m_kilit})
        row->addWidget(box);
    row->addStretch();
    return panel;
}

void SiparisOnayPage::buildGrid()
{
    m_grid = new widgets::DataGrid(QStringLiteral("grdSiparisOnayView"), this);
    GridLook::apply(*m_grid, *m_context.properties);
    widgets::GridOptions options;
    options.readOnly = true;
    options.incrementalSearch = true;
    options.footer = true;
    m_grid->setOptions(options);
    m_grid->setColumns(approvalColumns());
    m_grid->contextMenu(QStringLiteral("ppHata"));
    m_grid->addMenuAction(QStringLiteral("Hata  Göster"), [this] { hataGosterClick(); });
    connect(m_grid, &widgets::DataGrid::cellDoubleClicked, this, &SiparisOnayPage::btnSiparisAcClick);
}

void SiparisOnayPage::reload()
{
    // Remembers the order number and not the row index, since the new result may hold the order in
    // another row. Without a focused row the variant stays invalid and the search below is
    // skipped.
    const QVariant focused = m_grid->currentRow() >= 0 ? m_grid->currentValue(QStringLiteral("siparis_no")) : QVariant();
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"));
    // The parameter is bound in both cases: "H" while "Kilitliler Gelmesin" is checked, null when
    // it is not.
    if (m_kilit->isChecked())
        query.setText(QStringLiteral("KILIT"), QStringLiteral("H"));
    else
        query.setNull(QStringLiteral("KILIT"));
    m_grid->setResultSet(query.open());
    const db::ResultSet& rows = m_grid->resultSet();
    const int key = rows.columnIndex(QStringLiteral("siparis_no"));
    // If the focused order is no longer in the result, nothing matches and the grid keeps the row
    // that setResultSet left it on.
    for (int row = 0; focused.isValid() && row < rows.rowCount(); ++row) {
        if (rows.at(row, key) == focused) {
            m_grid->setCurrentRow(row);
            break;
        }
    }
}

void SiparisOnayPage::tmrSiparisOnayTimer()
{
    // The timer rests while the list is loaded and announced, so no further tick can start in
    // between, and the next minute counts from the end of this work. A timer that was not running
    // stays off: "Yenile" does not start it.
    const bool running = m_timer.isActive();
    m_timer.stop();
    bool loaded = false;
    try {
        reload();
        loaded = true;
    } catch (const std::exception&) {
        // server gone or the procedure missing: the next tick tries again
    }
    // After a failed reload the grid may still hold the old rows, so nothing is announced.
    if (loaded)
        announce();
    if (running)
        m_timer.start();
}

bool SiparisOnayPage::userIsLookingAtList() const
{
    // All the conditions must hold: the sales-support page is current, this list is its current
    // tab and the program is active. If the tab control is not found, the answer is no and the
    // orders are announced.
    const QTabWidget* tabs = m_shell.pageControl(QStringLiteral("pgcSatisDestek"));
    return m_shell.currentPage() == QStringLiteral("tabSatisDestek") && tabs
           && tabs->currentWidget() == m_shell.page(QStringLiteral("tabSiparisOnay")) && m_shell.programActive();
}

void SiparisOnayPage::announce()
{
    // The test is whether rows exist, not whether they are new, so the same waiting orders are
    // announced again at each refresh until the user looks at the list or it is empty.
    if (userIsLookingAtList() || m_grid->rowCount() == 0)
        return;
    const int last = m_grid->rowCount() - 1;
    // Replaces the focus that reload has just restored. This happens even with sound and message
    // both switched off.
    m_grid->setCurrentRow(last);
    if (m_ses->isChecked() && m_shell.alertSound())
        m_shell.alertSound()->play();
    if (!m_mesaj->isChecked())
        return;
    const db::ResultSet& rows = m_grid->resultSet();
    const QString text = rows.at(last, rows.requireColumn(QStringLiteral("cari_kodu"))).toString() + QStringLiteral(" ")
                         + rows.at(last, rows.requireColumn(QStringLiteral("cari_isim"))).toString();
    // The text names the customer of the last row and the second argument is the number of rows:
    // with 3 waiting orders it is "3", whatever their customers.
    widgets::PopupMessage* alert = widgets::PopupMessage::show(text, QString::number(m_grid->rowCount()));
    connect(alert, &widgets::PopupMessage::messageClicked, this, &SiparisOnayPage::SiparisOnayAc);
}

void SiparisOnayPage::SiparisOnayAc()
{
    // The page is switched first, so the list is already in front when the window appears.
    // showNormal brings back a minimized window, and also takes a maximized one out of that state.
    m_shell.showPage(QStringLiteral("tabSiparisOnay"));
    m_shell.showNormal();
    m_shell.raise();
    m_shell.activateWindow();
}

// The maximized detail window is shown without the dimming background behind it.
void SiparisOnayPage::btnSiparisAcClick()
{
    if (m_grid->currentRow() < 0)
        return;
    // This is a reference to the shared setting, not a copy, so the change counts for the whole
    // program while this method runs. The guard puts the old value back on each way out: the
    // locked order, an exception, or the end after the refresh.
    bool& dimming = m_context.properties->EkrarKarartma;
    const bool dimmingBefore = dimming;
    dimming = false;
    const auto restore = qScopeGuard([&dimming, dimmingBefore] { dimming = dimmingBefore; });
    if (m_grid->currentValue(QStringLiteral("kilitli")).toString().trimmed() != QStringLiteral("H")) {
        m_context.dialogs.message(QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız..."), MessageKind::Caution);
        return;
    }
    {
        // The block destroys the detail window before the list is refreshed. The order number must
        // be set before exec, because the window loads its order when it is first shown;
        // prepareDetail runs after that, so it can already read the number.
        TFrmSiparisDetay detail(m_context, &m_shell);
        detail.SiparisNo = m_grid->currentValue(QStringLiteral("siparis_no")).toInt();
        detail.openAgingReport = openAgingReport;
        if (prepareDetail)
            prepareDetail(detail);
        detail.exec();
    }
    tmrSiparisOnayTimer();
}

void SiparisOnayPage::btnKilitleClick()
{
    if (m_grid->currentRow() < 0)
        return;
    {
        // The values are read from the focused row before exec, since a timer tick can reload the
        // list while the window is open.
        TfrmSiparisKilit lock(m_context, m_grid->currentValue(QStringLiteral("siparis_no")).toInt(),
                              m_grid->currentValue(QStringLiteral("kilitli")).toString(),
                              m_grid->currentValue(QStringLiteral("kilit_sifre")).toString(),
                              m_grid->currentValue(QStringLiteral("KILIT_ACIKLAMA")).toString(), &m_shell);
        lock.exec();
        if (!lock.closedWithTamam())
            return;  // "İptal" wrote nothing: the list stays as it is
    }
    tmrSiparisOnayTimer();
}

void SiparisOnayPage::hataGosterClick()
{
    // A row whose trimmed code is not "X" is passed over without a message. The list is not
    // refreshed afterwards, so a change made in the window shows with the next reload.
    if (m_grid->currentRow() < 0 || m_grid->currentValue(QStringLiteral("ONAYLANMIS")).toString().trimmed() != QStringLiteral("X"))
        return;
    TfrmHataAciklama explanation(m_context, m_grid->currentValue(QStringLiteral("siparis_no")).toInt(),
                                 m_grid->currentValue(QStringLiteral("HATAACK")).toString(), &m_shell);
    explanation.exec();
}

}  // namespace kv::orders
