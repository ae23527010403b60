/*
 * Lets the user turn a pasted or opened list of stock codes and quantities into basket lines, in
 * three stages: check, correct, write. The text is parsed into lines and handed to m_order, which
 * looks them up one by one; its report then fills the main grid. Choosing a candidate or toggling
 * an offer changes m_order first, and the report is then rebuilt from it, so the grid is a view
 * and m_order holds the state. Editing the text after a report empties both. m_running marks a
 * lookup in progress, during which events are still processed, and m_cancelled asks that lookup to
 * end.
 */
#include "basket/TfrmHizliSiparis.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "db/DbError.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"
#include "widgets/GridExport.h"
#include "widgets/ResultSetModel.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace kv::basket {

namespace {

using widgets::ColumnKind;
using widgets::GridColumn;

// Shortest time between two rounds of repainting and event handling during a lookup, so quick
// lookups are not slowed by a repaint for each line.
constexpr int ProgressPeriodMs = 100;
const QString WholeNumber = QStringLiteral("#,##0");
// Must stay equal to the field of the offer column in reportColumns(), because offerToggled()
// recognises a click on the offer by this name.
const QString OfferField = QStringLiteral("ONERI_AL");

// Number columns start with the whole-number format; a caller wanting decimals overwrites the
// format afterwards, as the price in candidateColumns() does.
GridColumn column(const char* name, const char* field, const QString& caption, int width,
                  ColumnKind kind = ColumnKind::Text)
{
    GridColumn definition;
    definition.name = QString::fromLatin1(name);
    definition.field = QString::fromLatin1(field);
    definition.caption = caption;
    definition.width = width;
    definition.kind = kind;
    if (kind == ColumnKind::Number)
        definition.format = WholeNumber;
    return definition;
}

std::vector<GridColumn> reportColumns()
{
    GridColumn offer = column("grdHizliSiparisViewOneriAl", "ONERI_AL", QStringLiteral("Öneriyi Al"), 60,
                              ColumnKind::Check);
    offer.editable = true;
    offer.noBoxForNull = true;
    // Hidden from the user, this column carries the acceptance flag by which the row style in
    // buildReportGrid() picks the colour.
    GridColumn accepted = column("grdHizliSiparisViewKabul", "KABUL", QString(), 10);
    accepted.visible = false;
    return {column("grdHizliSiparisViewSatir", "SATIR", QStringLiteral("Satır"), 45, ColumnKind::Number),
            column("grdHizliSiparisViewGirilen", "GIRILEN", QStringLiteral("Girilen"), 150),
            column("grdHizliSiparisViewStokKodu", "STOK_KODU", QStringLiteral("Stok Kodu"), 120),
            column("grdHizliSiparisViewStokAdi", "STOK_ADI", QStringLiteral("Ürün Adı"), 180),
            column("grdHizliSiparisViewIstenen", "ISTENEN", QStringLiteral("İstenen"), 60, ColumnKind::Number),
            column("grdHizliSiparisViewSepetteki", "SEPETTEKI", QStringLiteral("Sepetteki"), 70, ColumnKind::Number),
            column("grdHizliSiparisViewEklenecek", "EKLENECEK", QStringLiteral("Eklenecek"), 70, ColumnKind::Number),
            column("grdHizliSiparisViewYeniMiktar", "YENI_MIKTAR", QStringLiteral("Yeni Miktar"), 75,
                   ColumnKind::Number),
            column("grdHizliSiparisViewOneri", "ONERI", QStringLiteral("Öneri"), 50, ColumnKind::Number),
            offer,
            column("grdHizliSiparisViewSonuc", "SONUC", QStringLiteral("Sonuç"), 430),
            accepted};
}

std::vector<GridColumn> candidateColumns()
{
    GridColumn price = column("grdAdayViewListeFiyati", "LISTE_FIAT", QStringLiteral("Liste Fiyatı"), 90,
                              ColumnKind::Number);
    price.format = QStringLiteral(",0.00;-,0.00");
    return {column("grdAdayViewStokKodu", "STOK_KODU", QStringLiteral("Stok Kodu"), 130),
            column("grdAdayViewStokAdi", "STOK_ADI", QStringLiteral("Ürün Adı"), 240),
            column("grdAdayViewUreticiKodu", "URETICI_KODU", QStringLiteral("Üretici Kodu"), 120),
            column("grdAdayViewMarka", "MARKA", QStringLiteral("Tedarikçi"), 100),
            price,
            column("grdAdayViewMinSiparis", "MIN_SIPARIS", QStringLiteral("Min.Sip."), 60, ColumnKind::Number),
            column("grdAdayViewKoli", "KOLI", QStringLiteral("Koli"), 50, ColumnKind::Number)};
}

// Rows keep the order of match.products, because btnAdaySecClick() hands the grid's row number to
// m_order as the index of the chosen product. The values in each row must also follow the order of
// the field names given to the result set.
db::ResultSet candidatesOf(const QuickOrderRow& row)
{
    std::vector<db::ResultSet::Row> rows;
    for (const QuickOrderProduct& product : row.match.products)
        rows.push_back({product.stokKodu, product.stokAdi, product.ureticiKodu, product.marka, product.listeFiat,
                        product.minSiparis, product.koliAdedi});
    return db::ResultSet({"STOK_KODU", "STOK_ADI", "URETICI_KODU", "MARKA", "LISTE_FIAT", "MIN_SIPARIS", "KOLI"},
                         std::move(rows));
}

QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* created = new QPushButton(text, parent);
    created->setObjectName(QString::fromLatin1(name));
    return created;
}

}  // namespace

TfrmHizliSiparis::TfrmHizliSiparis(AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_order(context)
{
    setObjectName(QStringLiteral("frmHizliSiparis"));
    setWindowTitle(QStringLiteral("Hızlı Sipariş"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildInput());
    // The grid has to exist before it can be added to the layout on the next line; unlike the
    // other builders, this one returns nothing and only sets m_report.
    buildReportGrid();
    layout->addWidget(m_report, 1);
    layout->addWidget(buildCandidates());
    layout->addWidget(buildProgress());
    layout->addWidget(buildButtons());
    resize(1320, 780);
    // Comes last because it writes to m_summary and m_write, which buildButtons() creates. With no
    // lines yet it leaves the summary empty and the write button disabled.
    showSummary();
}

QWidget* TfrmHizliSiparis::buildInput()
{
    auto* panel = new QWidget(this);
    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* hint = new QLabel(QStringLiteral("Her satıra bir stok kodu ve miktar yazınız ya da yapıştırınız: sekme, "
                                           "\";\", \",\" ya da boşlukla ayrılmış (boşlukla ayrılmışsa satırın son "
                                           "sayısı miktardır). \"Stok Kodu\" / \"Miktar\" gibi bir başlık satırı "
                                           "tanınır. CSV ya da XLSX dosyası da açabilirsiniz."),
                            panel);
    hint->setObjectName(QStringLiteral("lblHizliSiparisAciklama"));
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    m_text = new QPlainTextEdit(panel);
    m_text->setObjectName(QStringLiteral("edtHizliSiparis"));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setMaximumHeight(150);
    m_text->setPlaceholderText(QStringLiteral("Stok Kodu\tMiktar"));
    // Fires for setText() as well as for typing, so loading a file also discards a report made
    // from the previous text.
    connect(m_text, &QPlainTextEdit::textChanged, this, &TfrmHizliSiparis::textEdited);
    m_open = button("btnDosyaAc", QStringLiteral("Dosya Aç..."), panel);
    m_check = button("btnKontrolEt", QStringLiteral("Kontrol Et"), panel);
    connect(m_open, &QPushButton::clicked, this, &TfrmHizliSiparis::btnDosyaAcClick);
    connect(m_check, &QPushButton::clicked, this, &TfrmHizliSiparis::btnKontrolEtClick);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_open);
    buttons->addWidget(m_check);
    buttons->addStretch();
    layout->addWidget(hint, 0, 0, 1, 2);
    layout->addWidget(m_text, 1, 0);
    layout->addLayout(buttons, 1, 1);
    return panel;
}

void TfrmHizliSiparis::buildReportGrid()
{
    m_report = new widgets::DataGrid(QStringLiteral("grdHizliSiparisView"), this);
    m_report->setColumns(reportColumns());
    widgets::GridOptions options;
    options.fillWidth = true;
    m_report->setOptions(options);
    GridLook::apply(*m_report, *m_context.properties);
    // Any row whose KABUL is not 1 is drawn on light red, so the lines that will not reach the
    // basket stand out.
    m_report->setRowStyle([](const widgets::CellRef& cell) {
        if (db::ResultSet::intOf(cell.valueOf(QStringLiteral("KABUL"))) == 1)
            return widgets::CellStyle();
        return widgets::CellStyle::colours(QColor(255, 214, 214), Qt::black);
    });
    widgets::GridExport::attachMenuItem(*m_report, m_context.dialogs, QStringLiteral("mnHizliSiparisExcel"));
    connect(m_report->model(), &widgets::ResultSetModel::cellEdited, this, &TfrmHizliSiparis::offerToggled);
    connect(m_report, &widgets::DataGrid::focusedRowChanged, this, &TfrmHizliSiparis::showCandidates);
}

QWidget* TfrmHizliSiparis::buildCandidates()
{
    m_candidatePanel = new QWidget(this);
    m_candidatePanel->setObjectName(QStringLiteral("pnlAdaylar"));
    auto* layout = new QGridLayout(m_candidatePanel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_candidateCaption = new QLabel(m_candidatePanel);
    m_candidateCaption->setObjectName(QStringLiteral("lblAdaylar"));
    // The caption repeats the code as the user entered it; plain text keeps a code containing
    // markup characters from being rendered as rich text.
    m_candidateCaption->setTextFormat(Qt::PlainText);
    m_candidates = new widgets::DataGrid(QStringLiteral("grdAdayView"), m_candidatePanel);
    m_candidates->setColumns(candidateColumns());
    GridLook::apply(*m_candidates, *m_context.properties);
    m_candidates->setMaximumHeight(150);
    connect(m_candidates, &widgets::DataGrid::cellDoubleClicked, this, &TfrmHizliSiparis::btnAdaySecClick);
    auto* choose = button("btnAdaySec", QStringLiteral("Seçilen Ürünü Kullan"), m_candidatePanel);
    connect(choose, &QPushButton::clicked, this, &TfrmHizliSiparis::btnAdaySecClick);
    layout->addWidget(m_candidateCaption, 0, 0, 1, 2);
    layout->addWidget(m_candidates, 1, 0);
    layout->addWidget(choose, 1, 1, Qt::AlignTop);
    m_candidatePanel->hide();
    return m_candidatePanel;
}

QWidget* TfrmHizliSiparis::buildProgress()
{
    m_progressPanel = new QWidget(this);
    auto* layout = new QHBoxLayout(m_progressPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_progress = new QProgressBar(m_progressPanel);
    m_progress->setObjectName(QStringLiteral("prgHizliSiparis"));
    // %v is the current value and %m the maximum, so 40 lines checked out of 200 reads "40 / 200
    // satır".
    m_progress->setFormat(QStringLiteral("%v / %m satır"));
    auto* stop = button("btnDurdur", QStringLiteral("Durdur"), m_progressPanel);
    // Only raises the flag. The click is delivered by processEvents() inside runChecks(), whose
    // loop then sees the flag and ends.
    connect(stop, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    layout->addWidget(m_progress, 1);
    layout->addWidget(stop);
    m_progressPanel->hide();
    return m_progressPanel;
}

QWidget* TfrmHizliSiparis::buildButtons()
{
    auto* panel = new QWidget(this);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_summary = new QLabel(panel);
    m_summary->setObjectName(QStringLiteral("lblOzet"));
    m_summary->setTextFormat(Qt::PlainText);
    auto* excel = button("btnExcel", QString::fromUtf8(widgets::GridExport::MenuCaption), panel);
    connect(excel, &QPushButton::clicked, this, [this] { widgets::GridExport::SaveToExcel(*m_report, m_context.dialogs); });
    m_write = button("btnSepeteAktar", QStringLiteral("Sepete Aktar"), panel);
    m_close = button("btnKapat", QStringLiteral("Kapat"), panel);
    connect(m_write, &QPushButton::clicked, this, &TfrmHizliSiparis::btnSepeteAktarClick);
    connect(m_close, &QPushButton::clicked, this, &TfrmHizliSiparis::reject);
    layout->addWidget(m_summary, 1);
    layout->addWidget(excel);
    layout->addWidget(m_write);
    layout->addWidget(m_close);
    return panel;
}

void TfrmHizliSiparis::setText(const QString& text) { m_text->setPlainText(text); }

void TfrmHizliSiparis::btnKontrolEtClick()
{
    // A lookup processes events while it runs, so this can be reached in the middle of one;
    // replacing the lines then would pull them from under the loop.
    if (m_running)
        return;
    std::vector<QuickOrderLine> lines = QuickOrderInput::fromText(m_text->toPlainText());
    if (lines.empty()) {
        m_context.dialogs.message(QStringLiteral("Kontrol edilecek satır yok. Stok kodlarını ve miktarlarını "
                                                 "yapıştırınız ya da bir dosya açınız."),
                                  MessageKind::Caution);
        return;
    }
    m_order.setLines(std::move(lines));
    runChecks();
}

void TfrmHizliSiparis::btnDosyaAcClick()
{
    if (m_running)
        return;
    const QString fileName = m_context.dialogs.openFileName(
        QStringLiteral("Sipariş Listesi Aç"),
        QStringLiteral("Sipariş listesi (*.csv;*.txt;*.xlsx)|*.csv;*.txt;*.xlsx|Tüm dosyalar (*.*)|*.*"));
    // An empty name means no file was picked, and the text and report stay as they were.
    if (fileName.isEmpty())
        return;
    try {
        // The file is read completely before setText() is called, so a failed read leaves the
        // current text and its report untouched.
        setText(QuickOrderInput::fileText(fileName));
    } catch (const QuickOrderFileError& error) {
        m_context.dialogs.message(error.message(), MessageKind::Caution);
        return;
    } catch (const std::exception&) {
        // Whatever else the readers throw (memory, a library fault) ends here, not in the event loop.
        m_context.dialogs.message(QStringLiteral("Dosya okunamadı: ") + QFileInfo(fileName).fileName(), MessageKind::Caution);
        return;
    }
    // The file's content goes through the same parsing and checks as typed text, since it is now
    // in the edit box.
    btnKontrolEtClick();
}

// The codes are looked up one line at a time; the window stays responsive and shows how far
// it got, and "Durdur" stops after the current line.
void TfrmHizliSiparis::runChecks()
{
    setRunning(true);
    // Runs however the loop ends: all lines checked, stopped, or an exception from a lookup. The
    // controls are therefore released and the lines checked so far are evaluated and shown in each
    // case. m_running is cleared first because showReport() ends in showSummary(), which enables
    // the write button only when no lookup is running. The lambda runs in a destructor, so nothing
    // may be thrown out of it.
    const auto finished = qScopeGuard([this] {
        setRunning(false);
        m_order.evaluate();
        showReport();
    });
    // Clears a stop left over from an earlier run, which would otherwise end this one before its
    // first line.
    m_cancelled = false;
    m_progress->setRange(0, m_order.lineCount());
    QElapsedTimer sinceShown;
    sinceShown.start();
    // The flag is tested before checkNext(), so after a stop no further line is looked up.
    while (!m_cancelled && m_order.checkNext()) {
        // With lookups of 30 ms each, the fourth line brings the elapsed time to about 120 ms; the
        // bar is then updated, waiting clicks are handled and the clock starts again.
        if (sinceShown.elapsed() >= ProgressPeriodMs) {
            showProgress();
            QCoreApplication::processEvents();
            sinceShown.restart();
        }
    }
}

void TfrmHizliSiparis::showProgress() { m_progress->setValue(m_order.checkedCount()); }

// Disables what could change the text or m_order while events are processed during a lookup: an
// edit would reach textEdited(), which empties the order. The stop button is left out of the list
// so that it stays usable.
void TfrmHizliSiparis::setRunning(bool running)
{
    m_running = running;
    m_progressPanel->setVisible(running);
    for (QWidget* control : {static_cast<QWidget*>(m_text), static_cast<QWidget*>(m_open),
                             static_cast<QWidget*>(m_check), static_cast<QWidget*>(m_report),
                             static_cast<QWidget*>(m_candidatePanel), static_cast<QWidget*>(m_close)})
        control->setEnabled(!running);
    m_write->setEnabled(!running && m_order.acceptedCount() > 0);
}

// Rebuilds the grid from m_order and puts the focus back on the same row and column, if that row
// still exists, so the user keeps their place after choosing a product or toggling an offer.
void TfrmHizliSiparis::showReport()
{
    const int focused = m_report->currentRow();
    const QString focusedColumn = m_report->currentColumnName();
    m_report->setResultSet(m_order.report());
    // From here on, a change of the text makes textEdited() clear the report.
    m_reportShown = true;
    if (focused >= 0 && focused < m_report->rowCount()) {
        m_report->setCurrentRow(focused);
        m_report->setCurrentColumn(focusedColumn);
    }
    // Called directly because the candidates must match the new data even when the focused row
    // number has not changed.
    showCandidates(m_report->currentRow());
    showSummary();
}

// For 10 lines of which 6 were looked up and 5 accepted, the text says 5 will be added and 5 will
// not, then that 4 were not checked. The unchecked sentence appears only after a stopped or
// broken-off lookup. The write button is refreshed here too, so each change that ends in this
// method keeps it in step with the accepted count.
void TfrmHizliSiparis::showSummary()
{
    const int lines = m_order.lineCount();
    const int accepted = m_order.acceptedCount();
    QString text;
    if (lines > 0)
        text = QStringLiteral("%1 satır: %2 satır sepete eklenecek, %3 satır eklenmeyecek.").arg(lines).arg(accepted).arg(lines - accepted);
    if (m_order.checkedCount() < lines)
        text += QStringLiteral(" Kontrol durduruldu: %1 satır kontrol edilmedi.").arg(lines - m_order.checkedCount());
    m_summary->setText(text);
    m_write->setEnabled(!m_running && accepted > 0);
}

// The grid row doubles as the index into m_order.rows(). The range check covers a negative row,
// when nothing is focused, and a row past the end, when the order has already been emptied.
void TfrmHizliSiparis::showCandidates(int row)
{
    const bool ambiguous = row >= 0 && row < m_order.lineCount()
        && m_order.rows()[size_t(row)].match.kind == CodeMatch::Kind::Ambiguous;
    m_candidatePanel->setVisible(ambiguous);
    if (!ambiguous)
        return;
    const QuickOrderRow& line = m_order.rows()[size_t(row)];
    // The number is filled in first and the code last, so a percent sign followed by a digit
    // within the code is not taken for a placeholder.
    m_candidateCaption->setText(QStringLiteral("Satır %1 (\"%2\") için eşleşen ürünler: birini seçiniz.")
                                    .arg(line.line.number)
                                    .arg(line.line.code));
    m_candidates->setResultSet(candidatesOf(line));
    // A line without a choice has a negative index and starts on the first candidate; an index of
    // 2 returns to the third. The highlight alone chooses nothing until btnAdaySecClick() runs.
    m_candidates->setCurrentRow(std::max(line.chosen, 0));
}

void TfrmHizliSiparis::btnAdaySecClick()
{
    const int row = m_report->currentRow();
    // The panel is visible only for an ambiguous line, so its visibility also tells that the
    // candidates belong to the focused row.
    if (row < 0 || !m_candidatePanel->isVisible() || m_candidates->currentRow() < 0)
        return;
    m_order.choose(row, m_candidates->currentRow());
    showReport();
}

// A click in "Öneriyi Al" takes or leaves the offer; the report is rebuilt after the click.
void TfrmHizliSiparis::offerToggled(int row, int column)
{
    // The model reports edits by column number, so the field name is looked up to let through the
    // offer column alone.
    if (m_report->model()->columns()[size_t(column)].field != OfferField)
        return;
    const bool take = db::ResultSet::boolOf(m_report->resultSet().at(row, m_report->resultSet().requireColumn(OfferField)));
    // Queued so that the grid's data is not replaced while the model is still reporting the edit.
    // Row and tick state are captured by value now, and the call is dropped if the dialog is
    // destroyed before it runs.
    QMetaObject::invokeMethod(this, [this, row, take] {
        m_order.setTakeOffer(row, take);
        showReport();
    }, Qt::QueuedConnection);
}

// A changed list makes the report stale: it is cleared until the list is checked again.
void TfrmHizliSiparis::textEdited()
{
    // Without a report there is nothing to clear, so further keystrokes cost nothing until the
    // next check.
    if (!m_reportShown)
        return;
    m_reportShown = false;
    // The order is emptied along with the grid, so lines from the old text cannot be written to
    // the basket; showSummary() then disables the button.
    m_order.setLines({});
    m_report->setResultSet(m_order.report());
    m_candidatePanel->hide();
    showSummary();
}

void TfrmHizliSiparis::btnSepeteAktarClick()
{
    // Repeats the condition that enables the button, for calls that do not come from a click.
    if (m_running || m_order.acceptedCount() == 0)
        return;
    try {
        m_written = m_order.write();
    } catch (const db::DbError& error) {
        // A lost connection is passed on to the caller. Other database errors are reported here,
        // and the dialog stays open with its report so the user can try again; m_written keeps its
        // earlier value, as the assignment never took place.
        if (error.isConnectionLost())
            throw;
        m_context.dialogs.message(QStringLiteral("Satırlar sepete aktarılamadı; sepet değişmedi.\n") + error.message(),
                                  MessageKind::Warning);
        return;
    }
    m_context.dialogs.message(QStringLiteral("%1 ürün sepete aktarıldı.").arg(m_written), MessageKind::Positive);
    accept();
}

// Closing while the codes are looked up stops the lookup first.
void TfrmHizliSiparis::reject()
{
    // Escape and the window's close button arrive here even though the "Kapat" button is disabled
    // during a lookup. This first request only ends the loop and leaves the window open with the
    // partial report; closing takes a second one.
    if (m_running) {
        m_cancelled = true;
        return;
    }
    QDialog::reject();
}

}  // namespace kv::basket
