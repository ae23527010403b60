/*
 * Runs the product search page: it builds the criteria panel, result grid and context menu, and
 * turns the panel into a search. A search takes one snapshot of the criteria, runs it through
 * m_listQuery, shows the rows, then logs and remembers it. Substitute and complement searches take
 * the same path by filling a hidden edit and clicking "Bul". Actions on a row read the grid's
 * current row and leave the page as signals. m_listOpen tells whether the grid holds a search
 * result, and row actions depend on it.
 */
#include "catalogue/SearchPage.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "app/TDataListeModul.h"
#include "app/TfrmListeMain.h"
#include "catalogue/ComboFill.h"
#include "catalogue/CriteriaPanelVariants.h"
#include "catalogue/ResultGridColumns.h"
#include "catalogue/ResultGridVariants.h"
#include "catalogue/StockLegend.h"
#include "db/Query.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"
#include "widgets/GridExport.h"
#include "widgets/ResultSetModel.h"
#include "widgets/TfrmPreloader.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace kv::catalogue {

namespace {

const QString NoCriterionText = QStringLiteral("En az bir kriter seçmelisiniz...");
const QString SearchTab = QStringLiteral("tabArama");

// The stock-status filter: value, description and the icon of its status code.
struct StatusItem {
    const char* value;
    const char* description;
    const char* iconCode;
};
// The position in this table becomes the index in cmbDurum. The blank item must stay first,
// because the search log treats index 0 as no status. S4 has no icon code since its icon comes
// from orderOnRequest().
const StatusItem StatusItems[] = {
    {" ", "", ""},           {"S1", "Var", "1VAR"},
    {"S2", "Kritik", "2KRT"}, {"S3", "Tedarik Sürecinde", "3YOL"},
    {"S4", "Sipariş İle", ""}, {"S5", "Yok", "5YOK"},
    {"S6", "Arayınız", "3ARA"}, {"S7", "Mal Kabul Aşamasında", "3MAL"},
};

// Returns the widget with its own type, so it can be created, named and assigned in one
// expression. The names matter: findChild(), placeUnderLabel() and eventFilter() look widgets up
// by them.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QComboBox* fixedListCombo(const char* name)
{
    auto* combo = named(new QComboBox, name);
    combo->setEditable(false);
    combo->setMinimumWidth(120);
    return combo;
}

ComboChoice choiceOf(const QComboBox& combo)
{
    return {combo.currentIndex(), ComboFill::valueOf(combo), combo.currentText()};
}

// Re-enables "Bul" and hides the busy window on every way out of a search.
class SearchRunning {
public:
    SearchRunning(QPushButton& button, widgets::TfrmPreloader* preloader) : m_button(button), m_preloader(preloader)
    {
        // A disabled button ignores click(), and eventFilter() tests isEnabled(), so Enter cannot
        // start a second search while a message box of the running one keeps processing events.
        m_button.setEnabled(false);
    }
    ~SearchRunning()
    {
        m_button.setEnabled(true);
        if (m_preloader)
            m_preloader->hide();
    }
    // A copy would re-enable the button when it is destroyed, while the search is still running.
    SearchRunning(const SearchRunning&) = delete;
    SearchRunning& operator=(const SearchRunning&) = delete;

private:
    QPushButton& m_button;
    widgets::TfrmPreloader* m_preloader;
};

}  // namespace

SearchPage::SearchPage(AppContext& context, TfrmListeMain& shell, QWidget* parent)
    : QWidget(parent), m_context(context), m_shell(shell), m_listQuery(context)
{
    setObjectName(QStringLiteral("pnlArama"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The order of these steps matters. The panel is found by name on the next line, which works
    // because it was created as a child of this page, and the context menu is attached to the grid
    // that buildResults() creates.
    buildCriteriaPanel();
    layout->addWidget(findChild<QWidget*>(QStringLiteral("pnlSearchNew")));
    m_legend = new StockLegend(m_icons, this);
    layout->addWidget(m_legend);
    buildResults(layout);
    buildContextMenu();
    connectShell();
}

SearchPage::~SearchPage() = default;

// ---- building -------------------------------------------------------------------------

void SearchPage::buildCriteriaPanel()
{
    auto* panel = named(new QFrame(this), "pnlSearchNew");
    panel->setFrameShape(QFrame::StyledPanel);
    m_criteriaLayout = new QGridLayout(panel);
    m_criteriaLayout->setContentsMargins(6, 4, 6, 4);
    m_criteriaLayout->setHorizontalSpacing(6);
    m_criteriaLayout->setVerticalSpacing(2);
    buildCriteriaRows(m_criteriaLayout);
    buildHiddenCriteria(m_criteriaLayout);
    buildButtons(m_criteriaLayout);
    m_criteriaLayout->setColumnStretch(0, 3);
    // Runs after the rows, hidden criteria and buttons are in the panel, so that Enter works from
    // each of them. A control added later, for instance through placeUnderLabel(), does not get
    // the filter here.
    for (QWidget* control : panel->findChildren<QWidget*>())
        control->installEventFilter(this);
}

// A criterion takes one column of the grid layout, with the label in row 0 and its control in row
// 1. placeUnderLabel() relies on these two rows.
QLabel* SearchPage::addCriterion(QGridLayout* layout, int column, const char* labelName, const QString& caption,
                                 QWidget* control)
{
    auto* label = named(new QLabel(caption), labelName);
    layout->addWidget(label, 0, column);
    layout->addWidget(control, 1, column);
    return label;
}

void SearchPage::buildCriteriaRows(QGridLayout* layout)
{
    m_edtHizliArama = named(new QLineEdit, "edtHizliArama");
    QFont large = m_edtHizliArama->font();
    large.setPointSize(large.pointSize() + 4);
    large.setBold(true);
    m_edtHizliArama->setFont(large);
    m_edtHizliArama->setMinimumWidth(220);
    // textEdited is emitted for typing but not for setText(), so the handler does not call itself.
    // setText() moves the cursor to the end, hence the restored position.
    connect(m_edtHizliArama, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int position = m_edtHizliArama->cursorPosition();
        m_edtHizliArama->setText(QLocale(QLocale::Turkish).toUpper(text));
        m_edtHizliArama->setCursorPosition(position);
    });
    addCriterion(layout, 0, "lblHizliArama", QStringLiteral("Hızlı Arama"), m_edtHizliArama);

    m_cmbMarka = fixedListCombo("cmbMarka");
    QLabel* supplier = addCriterion(layout, 1, "lblTedarikci", QStringLiteral("Tedarikçi"), m_cmbMarka);
    supplier->setToolTip(QStringLiteral("Tüm Liste için Tıklayınız"));
    supplier->setCursor(Qt::PointingHandCursor);
    m_cmbAracMarka = fixedListCombo("cmbAracMarka");
    addCriterion(layout, 2, "lblAracMarka", QStringLiteral("Araç Marka"), m_cmbAracMarka);
    m_cmbModel = fixedListCombo("cmbModel");
    addCriterion(layout, 3, "lblAracModel", QStringLiteral("Araç Model"), m_cmbModel);
    m_cmbAna = fixedListCombo("cmbAna");
    m_cmbAna->addItem(QString(), QStringLiteral(" "));
    // Adding the first item to an empty combo selects it. Going back to -1 keeps "nothing chosen"
    // apart from the blank item.
    m_cmbAna->setCurrentIndex(-1);
    addCriterion(layout, 4, "lblAnaUrun", QStringLiteral("Ürün Ana Kategori"), m_cmbAna);
    m_cmbAlt1 = fixedListCombo("cmbAlt1");
    addCriterion(layout, 5, "lblAltUrun1", QStringLiteral("Ürün Alt Kategori"), m_cmbAlt1);
    m_cmbAlt2 = fixedListCombo("cmbAlt2");
    addCriterion(layout, 6, "lblAltUrun2", QStringLiteral("Alt Ürün Grubu 2"), m_cmbAlt2);
    m_cmbDurum = fixedListCombo("cmbDurum");
    for (const StatusItem& item : StatusItems) {
        const QString code = QString::fromLatin1(item.iconCode);
        const QIcon icon = QString::fromLatin1(item.value) == QStringLiteral("S4") ? m_icons.orderOnRequest()
                                                                                   : m_icons.stockStatus(code);
        m_cmbDurum->addItem(icon, QString::fromUtf8(item.description), QString::fromLatin1(item.value));
    }
    // Needed for the search itself: hasCriterion() counts the blank item at index 0 as a
    // criterion, so a status left at 0 would let an empty panel search.
    m_cmbDurum->setCurrentIndex(-1);
    addCriterion(layout, 7, "lblStokDurumu", QStringLiteral("Stok Durumu"), m_cmbDurum);

    // Builds the two checkbox criteria from one table; the last element points to the member that
    // receives the checkbox. A disabled edit serves as the background, and the checkbox goes into
    // the same cell after it, so it is drawn on top.
    for (auto [column, box, grey, label, caption, member] :
         {std::tuple{8, "chkKmp", "edtKampanya", "lblKampanya", "Kampanya", &m_chkKmp},
          std::tuple{9, "chkYeni", "edtYeniUrun", "lblYeniUrun", "Yeni Ürün", &m_chkYeni}}) {
        auto* background = named(new QLineEdit, grey);
        background->setEnabled(false);
        background->setFocusPolicy(Qt::NoFocus);
        background->setFixedWidth(60);
        *member = named(new QCheckBox, box);
        addCriterion(layout, column, label, QString::fromUtf8(caption), background);
        layout->addWidget(*member, 1, column, Qt::AlignCenter);
    }
    // Connected after the blank item was added, so building the panel runs no query. An empty main
    // category loads nothing and leaves cmbAlt1 as it is, which is why actTemizleExecute() clears
    // that combo itself.
    connect(m_cmbAna, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_cmbAna->currentText().isEmpty())
            actAltKategoriLoadExecute();
    });
    // Runs when the vehicle make is cleared too, so the model list does not keep models of an
    // earlier make.
    connect(m_cmbAracMarka, &QComboBox::currentIndexChanged, this, &SearchPage::actModelLoadExecute);
}

// These controls start hidden but criteria() still reads them, so a value set by code takes part
// in the search. substituteSearch() and complementSearch() use edtMuadil and edtTamamlayici in
// this way.
void SearchPage::buildHiddenCriteria(QGridLayout* layout)
{
    m_chkLDYedek = named(new QCheckBox, "chkLDYedek");
    layout->addWidget(m_chkLDYedek, 1, 6, Qt::AlignCenter);
    m_edtOrjinalKodu = named(new QLineEdit, "edtOrjinalKodu");
    layout->addWidget(m_edtOrjinalKodu, 1, 14);
    m_edtGrupKodu = named(new QLineEdit, "edtGrupKodu");
    layout->addWidget(m_edtGrupKodu, 1, 15);
    m_edtMuadil = named(new QLineEdit, "edtMuadil");
    m_edtTamamlayici = named(new QLineEdit, "edtTamamlayici");
    for (QWidget* hidden : {static_cast<QWidget*>(m_chkLDYedek), static_cast<QWidget*>(m_edtOrjinalKodu),
                            static_cast<QWidget*>(m_edtGrupKodu), static_cast<QWidget*>(m_edtMuadil),
                            static_cast<QWidget*>(m_edtTamamlayici)}) {
        // edtMuadil and edtTamamlayici are in no layout, so this call gives them their owner. It
        // also makes them children of the panel, where the event filter loop finds them.
        hidden->setParent(layout->parentWidget());
        hidden->hide();
    }
}

void SearchPage::buildButtons(QGridLayout* layout)
{
    m_btnBul = named(new QPushButton(QStringLiteral("Bul")), "btnBul");
    // eventFilter() runs a search on Enter while this button is the default one, and onGridFocus()
    // switches that state off and on.
    m_btnBul->setDefault(true);
    m_btnTemizle = named(new QPushButton(QStringLiteral("Temizle")), "btnTemizle");
    m_btnOnceki = named(new QPushButton(QStringLiteral("<")), "btnOnceki");
    m_btnOnceki->setToolTip(QStringLiteral("Önceki Aramalar"));
    m_btnOnceki->setFixedWidth(28);
    m_btnGorunum = named(new QPushButton(QStringLiteral("Katalog Görünüm")), "btnGorunum");
    m_btnGorunum->setToolTip(QStringLiteral("Görünüm"));
    m_btnGorunum->hide();
    int column = 10;
    for (QPushButton* button : {m_btnBul, m_btnTemizle, m_btnOnceki, m_btnGorunum})
        layout->addWidget(button, 1, column++);
    auto* actBul = named(new QAction(QStringLiteral("Bul"), this), "actBul");
    connect(actBul, &QAction::triggered, this, &SearchPage::actBulExecute);
    // The button goes through actBul, so a click by the user, a click() from code and a trigger of
    // the action end in the same actBulExecute().
    connect(m_btnBul, &QPushButton::clicked, actBul, &QAction::trigger);
    connect(m_btnTemizle, &QPushButton::clicked, this, &SearchPage::actTemizleExecute);
    connect(m_btnOnceki, &QPushButton::clicked, this, &SearchPage::btnOncekiClick);
    connect(m_btnGorunum, &QPushButton::clicked, this, &SearchPage::btnGorunumClick);
}

void SearchPage::buildResults(QVBoxLayout* layout)
{
    m_pgcAna = named(new QTabWidget(this), "pgcAna");
    auto* results = named(new QWidget, "tabStokListesi");
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    m_grid = new widgets::DataGrid(QStringLiteral("grdAramaView"), results);
    // The hints are needed by ResultGridColumns::build() below, so they must exist before the
    // columns are set.
    m_hints = std::make_unique<ResultGridHints>(m_context, *m_grid);
    // The caption is asked for when a hint needs it, so a later change in the legend is picked up.
    m_hints->arayinizCaption = [this] { return m_legend->arayinizCaption(); };
    widgets::GridOptions options;
    options.readOnly = true;
    options.sortable = true;
    options.headerHeight = 35;
    m_grid->setOptions(options);
    m_grid->setColumns(ResultGridColumns::build(m_icons, *m_hints));
    GridLook::apply(*m_grid, *m_context.properties);
    // Read after GridLook::apply(), so the general look is kept and just the two fonts are
    // replaced.
    widgets::GridStyle style = m_grid->model()->gridStyle();
    // Tahoma, whose widths the column widths are made for; where it is missing, a condensed face
    // of about its width keeps money values from being cut.
    QFont rows;
    rows.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
    rows.setPixelSize(12);
    QFont headers = rows;
    headers.setPixelSize(11);
    headers.setBold(true);
    style.rowFont = rows;
    style.headerFont = headers;
    m_grid->setGridStyle(style);
    // The whole row is coloured by its KAMPANYA value: above 0 it gets the campaign style, while 0
    // or less keeps the plain one.
    m_grid->setRowStyle([](const widgets::CellRef& row) {
        return db::ResultSet::doubleOf(row.valueOf(QStringLiteral("KAMPANYA"))) > 0 ? widgets::CellStyle::campaignRow()
                                                                                      : widgets::CellStyle();
    });
    resultsLayout->addWidget(m_grid);
    m_pgcAna->addTab(results, QStringLiteral("Stok Listesi"));
    layout->addWidget(m_pgcAna, 1);
    // Starts empty; addBelowResults() puts further widgets into it, under the result tabs.
    m_belowResults = new QVBoxLayout;
    layout->addLayout(m_belowResults);
    connect(m_grid, &widgets::DataGrid::cellDoubleClicked, this, &SearchPage::onCellDoubleClicked);
    connect(m_grid, &widgets::DataGrid::enterPressed, this, &SearchPage::addCurrentRowToBasket);
    connect(m_grid, &widgets::DataGrid::focusChanged, this, &SearchPage::onGridFocus);
}

void SearchPage::buildContextMenu()
{
    m_grid->contextMenu(QStringLiteral("pmArama"));
    // Returns the action so that the caller can hide it at once. The object name lets other code
    // find the item again.
    auto item = [this](const char* name, const QString& text, std::function<void()> action,
                       const QKeySequence& shortcut = {}) {
        QAction* added = m_grid->addMenuAction(text, std::move(action), shortcut);
        added->setObjectName(QString::fromLatin1(name));
        return added;
    };
    // currentStokKodu() is empty when the list is closed or no row is current, so the item does
    // nothing then. The other items that need a product use the same test.
    item("mnTakipListesi", QStringLiteral("Takip Listesine Ekle"), [this] {
        if (!currentStokKodu().isEmpty())
            emit watchListRequested(currentStokKodu());
    });
    item("mnAlanAyarlari", QStringLiteral("Alan Ayarları"), [this] { emit columnSettingsRequested(); });
    // Ctrl+R belongs to the main window's ackResim, which does the same; the menu only shows
    // it (a second Ctrl+R here would make the key ambiguous and neither would run).
    item("mnResimGoster", QStringLiteral("Resim Göster\t") + QKeySequence(Qt::CTRL | Qt::Key_R).toString(QKeySequence::NativeText),
         [this] { showPictureOfCurrentRow(); });
    item("mnMuadilGoster", QStringLiteral("Muadillerini Göster"), [this] { showSubstitutesOfCurrentRow(); },
         QKeySequence(Qt::CTRL | Qt::Key_D));
    // Created hidden rather than left out, so the item can be switched on later without rebuilding
    // the menu. The same goes for the stock movement and order balance items below.
    widgets::GridExport::attachMenuItem(*m_grid, m_context.dialogs, QStringLiteral("mnItemArama_Excel"))
        ->setVisible(false);
    item("mnCariStokHareket", QStringLiteral("Cari Bazda Stok Hareket"), [this] {
        if (!currentStokKodu().isEmpty())
            emit customerStockMovementsRequested(currentStokKodu());
    }, QKeySequence(Qt::CTRL | Qt::Key_W));
    item("mmStokHareket", QStringLiteral("Stok Hareket"), [this] {
        if (!currentStokKodu().isEmpty())
            emit stockMovementsRequested(currentStokKodu());
    }, QKeySequence(Qt::CTRL | Qt::Key_Q))->setVisible(false);
    item("mnStokKoduKopyala", QStringLiteral("Stok Kodu Kopyala"), [this] { copyFocusedCell(); },
         QKeySequence(Qt::CTRL | Qt::Key_C));
    item("mmSiparisBakiye", QStringLiteral("Stok Bazında Sipariş Bakiyelerini Göster"), [this] {
        if (!currentStokKodu().isEmpty())
            emit productOrderBalancesRequested(currentStokKodu());
    })->setVisible(false);
    item("mmSiparisBakiyeCari", QStringLiteral("Cari Bazında Sipariş Bakiyelerini Göster"),
         [this] { emit customerOrderBalancesRequested(); })->setVisible(false);
}

void SearchPage::connectShell()
{
    // Wraps a handler so that the session is tested when the action is triggered, not when it is
    // connected. The shell's actions can be triggered while no session is open, and the handler is
    // skipped then.
    auto whileOpen = [this](void (SearchPage::*handler)()) {
        return [this, handler] {
            if (m_context.session.open)
                (this->*handler)();
        };
    };
    // An action that the shell does not have is passed over; the page works without it.
    if (QAction* clear = m_shell.action(QStringLiteral("actTemizle")))
        connect(clear, &QAction::triggered, this, whileOpen(&SearchPage::actTemizleExecute));
    if (QAction* quick = m_shell.action(QStringLiteral("ackHizliArama")))
        connect(quick, &QAction::triggered, this, whileOpen(&SearchPage::focusQuickSearch));
    if (QAction* picture = m_shell.action(QStringLiteral("ackResim")))
        connect(picture, &QAction::triggered, this, whileOpen(&SearchPage::showPictureOfCurrentRow));
}

void SearchPage::addBelowResults(QWidget* widget) { m_belowResults->addWidget(widget); }

void SearchPage::placeUnderLabel(const QString& labelName, QWidget* control, QWidget* ownLabel)
{
    auto* label = findChild<QLabel*>(labelName);
    // A label that is not in the criteria layout gives -1, and the control is then left unplaced.
    const int index = m_criteriaLayout->indexOf(label);
    if (index < 0)
        return;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    m_criteriaLayout->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // Uses the column of the named label and the fixed rows of addCriterion(). A control already
    // in that cell is not removed, so the two share it unless one is hidden.
    m_criteriaLayout->addWidget(control, 1, column);
    if (ownLabel)
        m_criteriaLayout->addWidget(ownLabel, 0, column);
}

// The campaign, complement and stock-status columns take the larger icons; the columns keep
// their widths, places and visibility.
void SearchPage::setLargeIcons()
{
    const StockStatusIcons large(24);
    m_grid->setColumnIcons(QStringLiteral("grdAramaViewKampanya"),
                           {{QStringLiteral("1"), large.netPriceCampaign()}, {QStringLiteral("2"), large.percentCampaign()}});
    m_grid->setColumnIcons(QStringLiteral("grdAramaViewKampanyaAciklama"), {{QStringLiteral("1"), large.netPriceCampaign()}});
    m_grid->setColumnIcons(QStringLiteral("grdAramaViewtamamlayici"), {{QStringLiteral("1"), large.complement()}});
    // The three status columns share one set of icons, so a status code looks the same in each of
    // them.
    for (const char* status : {"grdAramaViewStokDurumu", "grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2"})
        m_grid->setColumnIcons(QString::fromLatin1(status), large.stockStatuses());
}

// ---- the search -----------------------------------------------------------------------

SearchCriteria SearchPage::criteria() const
{
    SearchCriteria criteria;
    criteria.hizliArama = m_edtHizliArama->text();
    criteria.marka = m_cmbMarka->currentText();
    criteria.aracMarka = m_cmbAracMarka->currentText();
    criteria.aracModel = m_cmbModel->currentText();
    criteria.ana = choiceOf(*m_cmbAna);
    criteria.alt1 = choiceOf(*m_cmbAlt1);
    criteria.alt2 = choiceOf(*m_cmbAlt2);
    criteria.durum = choiceOf(*m_cmbDurum);
    criteria.kampanya = m_chkKmp->isChecked();
    criteria.yeni = m_chkYeni->isChecked();
    criteria.ldYedek = m_chkLDYedek->isChecked();
    criteria.muadil = m_edtMuadil->text();
    criteria.tamamlayici = m_edtTamamlayici->text();
    criteria.orjinalKodu = m_edtOrjinalKodu->text();
    criteria.grupKodu = m_edtGrupKodu->text();
    return criteria;
}

bool SearchPage::vrtkontrol() const { return criteria().hasCriterion(); }

void SearchPage::actBulExecute()
{
    // Puts the cursor back to 0, so the next "<" starts at the newest entry again.
    m_history.resetCursor();
    // Declared before the first return, so its destructor also covers a failed connection test and
    // a search without criteria.
    SearchRunning running(*m_btnBul, m_context.preloader);
    showSearchTab();
    m_pgcAna->setCurrentWidget(findChild<QWidget*>(QStringLiteral("tabStokListesi")));
    // With QORHost set, the connection test is skipped; otherwise a failed test ends the search
    // with the old rows still shown.
    if (!m_context.properties->QORHost && !m_context.data->BaglantiKontrol())
        return;
    // One snapshot serves the query, the message, the log and the history, so they agree even if a
    // control changes while the search runs.
    const SearchCriteria current = criteria();
    if (!current.hasCriterion()) {
        m_context.dialogs.message(NoCriterionText, MessageKind::Caution);
        return;
    }
    // Empties the grid before the query runs, so rows of the previous search are not taken for the
    // new result.
    closeList();
    showResult(m_listQuery.open(current));
    // Focus and message are left alone when another page is in front by now. An empty result can
    // still show no message, because notFoundText() is empty for some criteria.
    if (m_shell.currentPage() == SearchTab) {
        const QString notFound = m_grid->rowCount() == 0 ? current.notFoundText() : QString();
        if (!notFound.isEmpty())
            m_context.dialogs.message(notFound, MessageKind::Caution);
        // With no rows the user goes on typing in the quick search; with rows the grid gets the
        // keys, and Enter there adds to the basket.
        if (m_grid->rowCount() == 0)
            m_edtHizliArama->setFocus();
        else
            m_grid->view()->setFocus();
    }
    // Logged after the rows are in the grid, because the row count is part of the entry. Searches
    // without a result are logged as well.
    m_listQuery.logSearch(current, m_grid->rowCount(), m_shell.activeMinutes());
    // A substitute search is not remembered: TArama has no field for its group, so "<" could not
    // bring it back.
    if (current.muadil.isEmpty())
        saveSearchHistory(current);
}

void SearchPage::showResult(db::ResultSet rows)
{
    m_grid->setResultSet(std::move(rows));
    // currentText() and the row actions test this flag, so it must change together with the result
    // set here and in closeList().
    m_listOpen = true;
}

void SearchPage::closeList()
{
    m_grid->setResultSet(db::ResultSet());
    m_listOpen = false;
}

void SearchPage::showSearchTab()
{
    // The page is switched when another one is in front. The toolbar button is checked by hand so
    // that it matches the page shown.
    if (m_shell.currentPage() != SearchTab) {
        m_shell.showPage(SearchTab);
        if (QToolButton* button = m_shell.toolButton(QStringLiteral("btnArama")); button && button->isCheckable())
            button->setChecked(true);
    }
    m_edtHizliArama->setFocus();
}

void SearchPage::actTemizleExecute()
{
    for (QLineEdit* edit : {m_edtHizliArama, m_edtMuadil, m_edtTamamlayici, m_edtGrupKodu, m_edtOrjinalKodu})
        edit->clear();
    // The supplier and make lists begin with an empty entry, which this selects.
    ComboFill::selectText(*m_cmbMarka, QString());
    // Changing the make runs actModelLoadExecute() through the signal, which empties the model
    // list.
    ComboFill::selectText(*m_cmbAracMarka, QString());
    for (QCheckBox* box : {m_chkKmp, m_chkYeni, m_chkLDYedek})
        box->setChecked(false);
    // Index -1 leaves cmbAna without text, so its handler loads nothing. cmbAlt2 is deselected but
    // keeps its items, since its list does not depend on the main category.
    for (QComboBox* combo : {m_cmbModel, m_cmbAna, m_cmbDurum, m_cmbAlt2})
        combo->setCurrentIndex(-1);
    // The items of cmbAlt1 and cmbModel belong to the category and make just cleared, so the lists
    // are emptied and not merely deselected.
    m_cmbAlt1->clear();
    m_cmbModel->clear();
    closeList();
    m_shell.showPage(SearchTab);
    if (QToolButton* button = m_shell.toolButton(QStringLiteral("btnArama")); button && button->isCheckable())
        button->setChecked(true);
    m_edtHizliArama->setFocus();
    m_history.resetCursor();
}

// With criteria in the panel the search is run again, so the rows are fetched anew; without any
// the page is reset, because a search would end in the caution message.
void SearchPage::refreshForCustomer()
{
    if (vrtkontrol())
        actBulExecute();
    else
        actTemizleExecute();
}

void SearchPage::focusQuickSearch()
{
    m_shell.showPage(SearchTab);
    if (QToolButton* button = m_shell.toolButton(QStringLiteral("btnArama")); button && button->isCheckable())
        button->setChecked(true);
    m_edtHizliArama->setFocus();
}

void SearchPage::substituteSearch(const QString& muadilKod)
{
    // Clears the other criteria first, so the substitute group alone decides the result.
    actTemizleExecute();
    m_edtMuadil->setText(muadilKod);
    // The click runs the search to its end before it returns. The edit can therefore be cleared on
    // the next line, and the hidden group does not narrow the user's next search.
    m_btnBul->click();
    m_edtMuadil->clear();
}

void SearchPage::complementSearch(const QString& filter)
{
    // Works like substituteSearch(): an otherwise empty panel, one hidden criterion for the length
    // of the click, then the edit is cleared again.
    actTemizleExecute();
    m_edtTamamlayici->setText(filter);
    m_btnBul->click();
    m_edtTamamlayici->clear();
}

void SearchPage::setSupplier(const QString& brand) { ComboFill::selectText(*m_cmbMarka, brand); }

// ---- history and views ----------------------------------------------------------------

void SearchPage::saveSearchHistory(const SearchCriteria& criteria)
{
    TArama entry;
    entry.Hizli = criteria.hizliArama;
    entry.Kmp = criteria.kampanya;
    entry.Yeni = criteria.yeni;
    // Stores the index in the combo and not the value, so -1 for "nothing chosen" can be restored
    // as it was.
    entry.StokDurumu = criteria.durum.index;
    entry.Tedarikci = criteria.marka;
    entry.AracMarka = criteria.aracMarka;
    entry.AracModel = criteria.aracModel;
    entry.OrjinalKodu = criteria.orjinalKodu;
    entry.GrupKodu = criteria.grupKodu;
    m_history.save(entry);
}

void SearchPage::restoreSearchHistory(const TArama& entry)
{
    m_edtHizliArama->setText(entry.Hizli);
    m_chkKmp->setChecked(entry.Kmp);
    m_chkYeni->setChecked(entry.Yeni);
    ComboFill::selectText(*m_cmbMarka, entry.Tedarikci);
    // Must come before the model: selecting a make reloads the model list through the signal and
    // would wipe out a model chosen earlier.
    ComboFill::selectText(*m_cmbAracMarka, entry.AracMarka);
    ComboFill::selectText(*m_cmbModel, entry.AracModel);
    // A slot not yet filled by a search holds 0, which selects the blank status item; a remembered
    // search without a status holds -1.
    m_cmbDurum->setCurrentIndex(entry.StokDurumu);
    m_edtGrupKodu->setText(entry.GrupKodu);
    m_edtOrjinalKodu->setText(entry.OrjinalKodu);
}

// Fills the panel but runs no search; the user starts it with "Bul". The category combos are not
// touched, as they are not remembered.
void SearchPage::btnOncekiClick() { restoreSearchHistory(m_history.stepBack()); }

void SearchPage::btnGorunumClick()
{
    // The switch ends in a new search, so it is refused before anything changes when there is no
    // criterion.
    if (!vrtkontrol()) {
        m_context.dialogs.message(NoCriterionText, MessageKind::Caution);
        return;
    }
    m_catalogueView = !m_catalogueView;
    ResultGridColumns::bindPicture(*m_grid, m_icons, m_catalogueView);
    widgets::GridOptions options = m_grid->options();
    // Gives the picture a 4:3 shape: a width of 160 would make rows 120 high. Multiplying before
    // dividing avoids losing the fraction in integer arithmetic.
    options.rowHeight = m_catalogueView ? ResultGridColumns::CataloguePictureWidth * 3 / 4 : 0;
    m_grid->setOptions(options);
    m_btnGorunum->setText(m_catalogueView ? QStringLiteral("Liste Görünüm") : QStringLiteral("Katalog Görünüm"));
    // Must be set before the click, because the search started there runs this procedure. The grid
    // and the procedure then stay in the same view.
    m_listQuery.setProcedure(m_catalogueView ? ListQuery::CatalogueProcedure : ListQuery::ListProcedure);
    m_btnBul->click();
}

// ---- lists ----------------------------------------------------------------------------

void SearchPage::loadSearchLists()
{
    actTedarikciLoadExecute();
    actMarkaLoadExecute();
    actAnaKategoriLoadExecute();
    applySettingsCaptions();
}

void SearchPage::actTedarikciLoadExecute()
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_Marka"));
    // The empty entry in front lets the user choose no supplier, and actTemizleExecute() selects
    // it.
    ComboFill::FillCombo(*m_cmbMarka, QStringList{QString()} + ComboFill::columnTexts(query.open(), QStringLiteral("MARKA")));
}

void SearchPage::actMarkaLoadExecute()
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_AracMarka"));
    ComboFill::FillCombo(*m_cmbAracMarka, QStringList{QString()} + ComboFill::columnTexts(query.open()));
}

void SearchPage::actAnaKategoriLoadExecute()
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_AnaKategori"));
    // Without the blocker, a change of index during loading would run the subcategory query.
    const QSignalBlocker loading(m_cmbAna);
    const int index = m_cmbAna->currentIndex();
    ComboFill::appendImageItems(*m_cmbAna, query.open());
    // Puts back the choice made before loading. The new items come after the blank one from
    // buildCriteriaRows(), so the old index still means the same item.
    m_cmbAna->setCurrentIndex(index);
}

void SearchPage::actAltKategoriLoadExecute()
{
    m_cmbAlt1->clear();
    m_cmbAlt1->setCurrentIndex(-1);
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_AltKategori :KOD"));
    // The category code is sent with a percent sign appended: "10" goes out as "10%".
    query.setText(QStringLiteral("KOD"), ComboFill::valueOf(*m_cmbAna) + QStringLiteral("%"));
    ComboFill::appendImageItems(*m_cmbAlt1, query.open());
    // Filling an empty combo selects its first item, which would quietly become a search
    // criterion, so the choice is taken back.
    m_cmbAlt1->setCurrentIndex(-1);
}

void SearchPage::actModelLoadExecute()
{
    m_cmbModel->clear();
    m_cmbModel->setCurrentIndex(-1);
    const QString make = m_cmbAracMarka->currentText();
    // Without a make the list stays empty and no query is run.
    if (make.isEmpty())
        return;
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_AracModel :MARKA"));
    query.setText(QStringLiteral("MARKA"), make);
    ComboFill::FillCombo(*m_cmbModel, ComboFill::columnTexts(query.open()));
    // As with the subcategories, the item selected by filling the list must not count as the
    // user's choice.
    m_cmbModel->setCurrentIndex(-1);
}

void SearchPage::actAltKategori2LoadExecute()
{
    // The procedure takes no parameter, so this list is independent of the chosen main category.
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_AltKategori2"));
    ComboFill::FillImageCombo(*m_cmbAlt2, query.open());
}

// The captions and markers the server settings decide: status and balance captions,
// discount names, the substitute marker and the campaign legend colour.
void SearchPage::applySettingsCaptions()
{
    const TProperties& profile = *m_context.properties;
    const QString statusCaptions[3] = {profile.StokDurumCaption, profile.StokDurumCaption1, profile.StokDurumCaption2};
    const char* suffixes[3] = {"", "1", "2"};
    // One caption serves both the status and the balance column of a location. For location 1 the
    // suffix is "1", so grdAramaViewStokDurumu1 and grdAramaViewBakiye1 both get
    // StokDurumCaption1.
    for (int location = 0; location < 3; ++location) {
        const QString suffix = QString::fromLatin1(suffixes[location]);
        m_grid->setColumnCaption(QStringLiteral("grdAramaViewStokDurumu") + suffix, statusCaptions[location]);
        m_grid->setColumnCaption(QStringLiteral("grdAramaViewBakiye") + suffix, statusCaptions[location]);
    }
    const QString discountNames[7] = {profile.IskKolon1, profile.IskKolon2, profile.IskKolon3, profile.IskKolon4,
                                      profile.IskKolon5, profile.IskKolon6, profile.IskKolon7};
    // The column names count from 1 and the array from 0, so index 0 names grdAramaViewIsk1 and
    // index 6 names grdAramaViewIsk7.
    for (int index = 0; index < 7; ++index)
        m_grid->setColumnCaption(QStringLiteral("grdAramaViewIsk") + QString::number(index + 1), discountNames[index]);
    // The column icons and the legend entries take the same setting and must be changed together,
    // or the legend would explain icons the grid does not show.
    ResultGridColumns::bindSubstituteIcons(*m_grid, m_icons, profile.MuadilVarYok);
    m_legend->showSubstituteEntries(profile.MuadilVarYok);
    m_legend->setCampaignColour(profile.FP_GridKmpColor);
}

void SearchPage::applyCatalogueVariants()
{
    CriteriaPanelVariants::apply(*this, m_context.properties->FCompanyBr);
    ResultGridVariants::apply(*this, *m_legend, m_context);
}

// ---- rows -----------------------------------------------------------------------------

bool SearchPage::isRepresentative() const { return m_context.user->Plasiyermi == QStringLiteral("E"); }

QString SearchPage::currentText(const QString& field) const
{
    // A closed list or a missing current row gives an empty text, so callers can test the text and
    // need not check the row first.
    if (!m_listOpen || m_grid->currentRow() < 0)
        return QString();
    return m_grid->currentValue(field).toString();
}

QString SearchPage::currentStokKodu() const { return currentText(QStringLiteral("stok_kodu")); }

StockColumnsShown SearchPage::stockColumnsShown() const
{
    auto shown = [this](const char* name) { return m_grid->isColumnVisible(QString::fromLatin1(name)); };
    // The values are assigned by position, so their order must follow the members of
    // StockColumnsShown.
    return {shown("grdAramaViewStokDurumu"), shown("grdAramaViewStokDurumu1"), shown("grdAramaViewStokDurumu2"),
            shown("grdAramaViewFabrikaStok"), shown("grdAramaViewBakiye"),    shown("grdAramaViewBakiye1"),
            shown("grdAramaViewBakiye2")};
}

void SearchPage::onCellDoubleClicked(int row, const QString& columnName)
{
    if (row < 0)
        return;
    // The values below are read from the current row, so the row that was clicked must become
    // current first.
    m_grid->setCurrentRow(row);
    const QString stokKodu = currentStokKodu();
    if (columnName == QStringLiteral("grdAramaViewResim")) {
        // Double-clicking the picture column does nothing for a product without a picture; it does
        // not fall through to the basket. The last argument is true here and false when the
        // picture is asked for from the menu or by key.
        if (currentText(QStringLiteral("IMG")) == QStringLiteral("1"))
            emit pictureRequested(stokKodu, currentText(QStringLiteral("stok_adi")), true);
    } else if (columnName == QStringLiteral("grdAramaViewmuadil")) {
        // A product without substitutes ends here, so a double click in this column adds nothing
        // to the basket.
        if (db::ResultSet::doubleOf(m_grid->currentValue(QStringLiteral("muadil"))) <= 0)
            return;
        // Held in its own string because substituteSearch() empties the grid before it uses the
        // group.
        const QString group = currentText(QStringLiteral("muadil_kod"));
        if (m_context.properties->MuadilUygulama)
            emit substituteWindowRequested(group, stockColumnsShown());
        else
            substituteSearch(group);
    } else if (columnName == QStringLiteral("grdAramaViewtamamlayici")) {
        if (db::ResultSet::intOf(m_grid->currentValue(QStringLiteral("tamamlayici"))) == 1)
            emit complementsRequested(stokKodu);
    } else {
        // Columns without a meaning of their own put the product in the basket; "liste" tells the
        // receiver where the request came from.
        emit addToBasketRequested(stokKodu, QStringLiteral("liste"));
    }
}

void SearchPage::addCurrentRowToBasket()
{
    if (m_listOpen && m_grid->rowCount() > 0 && m_grid->currentRow() >= 0)
        emit addToBasketRequested(currentStokKodu(), QStringLiteral("liste"));
}

void SearchPage::showPictureOfCurrentRow()
{
    // The main window's action arrives here as well, possibly while another page is in front, so
    // the page is tested along with the list.
    if (!m_listOpen || m_grid->rowCount() == 0 || m_shell.currentPage() != SearchTab)
        return;
    if (currentText(QStringLiteral("IMG")) == QStringLiteral("1"))
        emit pictureRequested(currentStokKodu(), currentText(QStringLiteral("stok_adi")), false);
}

void SearchPage::showSubstitutesOfCurrentRow()
{
    // Compared as trimmed text, so the marker must be exactly "1"; a closed list gives an empty
    // text and nothing happens.
    if (currentText(QStringLiteral("muadil")).trimmed() == QStringLiteral("1"))
        substituteSearch(currentText(QStringLiteral("muadil_kod")));
}

void SearchPage::copyFocusedCell()
{
    // Copies the focused cell whatever its column is, so the clipboard gets the stock code when
    // the cursor stands in that column.
    if (m_grid->currentRow() >= 0)
        QApplication::clipboard()->setText(m_grid->currentCellText());
}

// While the grid has the focus Enter belongs to the grid, not to "Bul".
// With the focus the picture column may hold the cell cursor; without it the cursor leaves it.
void SearchPage::onGridFocus(bool hasFocus)
{
    m_btnBul->setDefault(!hasFocus);
    const QString picture = QStringLiteral("grdAramaViewResim");
    if (hasFocus || m_grid->currentColumnName() != picture)
        return;
    const auto shown = m_grid->visibleColumns();
    // Moves the cursor to the visible column after the picture. If the picture is the last visible
    // column there is no next one and the cursor stays. Writing i + 1 < size also avoids an
    // unsigned underflow when no column is visible.
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        if (shown[i]->name == picture) {
            m_grid->setCurrentColumn(shown[i + 1]->name);
            return;
        }
    }
}

void SearchPage::onSupplierLabelClicked()
{
    // A directly connected receiver has finished when emit returns, so a supplier it set through
    // setSupplier() is seen by the test below. A supplier chosen earlier starts the search too.
    emit supplierListRequested();
    if (!m_cmbMarka->currentText().isEmpty())
        actBulExecute();
}

bool SearchPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Push buttons are left out so that Enter on "Temizle" or "<" does not run a search.
        const bool criterion = !qobject_cast<QPushButton*>(watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && criterion && m_btnBul->isEnabled() &&
            m_btnBul->isDefault()) {
            m_btnBul->click();
            // The key is used up here; passed on, it could reach the default button and search a
            // second time.
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == m_edtHizliArama) {
        m_edtHizliArama->selectAll();
        // Stops the edit's own double-click handling, which would select a single word in place of
        // the whole text.
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QStringLiteral("lblTedarikci")) {
        // QLabel has no clicked signal, so the release of the mouse button over the label,
        // recognised by its object name, stands in for one.
        onSupplierLabelClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SearchPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs whenever the page is shown, so the user can type a quick search at once after coming
    // back from another page.
    m_edtHizliArama->setFocus();
}

}  // namespace kv::catalogue
