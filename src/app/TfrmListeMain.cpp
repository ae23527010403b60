/*
 * Builds the main window from tables of toolbar buttons, pages, shortcuts and status panels, and
 * finds its parts again later by object name. The first show event queues a run of start-up steps,
 * in which a registered function takes the place of the built-in one and a false result ends the
 * session. Page switches by button, shortcut or tab lead to tellPageChanges, which compares the
 * former chain of current pages with the new one and emits the difference. Closing passes through
 * the questions of FormCloseQuery and then ProgramClose, which stops the timers, drops the
 * connections in use and stores the window properties once.
 */
#include "app/TfrmListeMain.h"
#include "app/AppContext.h"
#include "app/MainWindowLook.h"
#include "app/ModalDimmer.h"
#include "app/TDataListeModul.h"
#include "core/ProgramVersion.h"
#include "core/TimeToMinute.h"
#include "platform/WebView.h"
#include "platform/WindowState.h"
#include "widgets/Dialogs.h"
#include "widgets/AlertSound.h"
#include "widgets/DataGrid.h"
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kv {

namespace {

// An empty page gives the button no click handler here, and an empty caption makes it an icon-only
// button. The caption is read as UTF-8, the names as Latin-1.
struct ToolbarButton {
    const char* name;
    const char* caption;
    const char* page;
    bool initiallyVisible;
};

// The top toolbar: each button shows its page of the work area.
const ToolbarButton toolbarButtons[] = {
    {"btnArama", "Arama", "tabArama", true},
    {"btnSepet", "", "tabSepet", true},
    {"btnSiparis", "Sipariş", "tabSiparis", true},
    {"btnStok", "Stok", "tabStok", true},
    {"btnFinans", "Finans", "tabFinans", true},
    {"btnKatalog", "Kataloglar", "tabKatalog", true},
    {"btnTaccat", "Repxpert", "tabTeccat", false},
    {"btnKampanya", "Kampanya", "tabKampanya", false},
    {"btnPlasiyer", "Plasiyer", "tabPlasiyer", false},
    {"btnSatisDestek", "Satış \nDestek", "tabSatisDestek", false},  // two lines
    {"btnOemFiyatlar", "Oem Fiyatlar", "TabOemFiyatlar", false},
    {"btnSanalPos", "Sanal Pos", "tabSanalPos", false},
    {"btnTakipDenetle", "Takip Listesi Denetle", "", true},
    {"btnIstekSikayet", "İstek Öneri", "", true},
    {"btnPasswordChange", "", "", true},
    {"btnRemoteDesktop", "", "", true},
    {"RzToolButton1", "", "", true},
    {"btnHelp", "", "", true},
    {"btnVadeHesabi", "", "", true},
};

// One action can have several keys: ackCariSecim answers to both Ctrl+F1 and Ctrl+1.
struct Shortcut {
    const char* action;
    QList<QKeySequence> keys;
    const char* caption = "";
};

// Both buildActions and tableShortcutFor read this table, so a new entry gets its action and its
// precedence over the focused control together. It is built on the first call and kept.
const QList<Shortcut>& shortcutTable()
{
    static const QList<Shortcut> table = {
        {"ackCariSecim", {QKeySequence(Qt::CTRL | Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_1)}},
        {"actTemizle", {QKeySequence(Qt::Key_F3)}},
        {"ackSepet", {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {"ackHizliArama", {QKeySequence(Qt::CTRL | Qt::Key_F)}},
        {"ackResim", {QKeySequence(Qt::CTRL | Qt::Key_R)}},
        {"ackIskonto", {QKeySequence(Qt::Key_F12)}},
        {"ackSepetSecim", {QKeySequence(Qt::CTRL | Qt::Key_M)}},
        {"ackTumSepetSecim", {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {"ackMusteriSepetSecim", {QKeySequence(Qt::CTRL | Qt::Key_B)}},
        {"ackCalculator", {QKeySequence(Qt::CTRL | Qt::Key_H)}},
        {"actFooter", {QKeySequence(Qt::Key_F11)}, "Footer Aç"},
        {"actMusteriBilgileri", {QKeySequence(Qt::CTRL | Qt::Key_X)}},
    };
    return table;
}

// The order is the order in the stack, and the first page added becomes the current one, so the
// window starts on tabArama.
const QStringList mainPages = {"tabArama", "tabSepet", "tabSiparis", "tabStok", "tabFinans", "tabKatalog",
                               "tabTeccat", "tabKampanya", "tabPlasiyer", "tabSatisDestek", "tabOemWeb",
                               "TabOemFiyatlar", "tabSanalPos"};

}  // namespace

TfrmListeMain::TfrmListeMain(AppContext& context, QWidget* parent) : QMainWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmListeMain"));
    // Creating the main window creates the profile and the session objects.
    m_context.createGlobals();
    // The parts are built before applyLook styles the window, and applyLook reads the profile, so
    // createGlobals has to come before both.
    buildToolbar();
    buildPages();
    buildActions();
    buildStatusBar();
    applyLook();
    m_tmrAktif.setObjectName(QStringLiteral("tmrAktif"));
    m_tmrAktif.setInterval(1000);
    connect(&m_tmrAktif, &QTimer::timeout, this, &TfrmListeMain::updateActivityLabel);
    // Active time counts only while the application is in front; each change of its state starts
    // or ends a stretch.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        state == Qt::ApplicationActive ? ActivePrg() : DeactivePrg();
    });
    // The filter sits on the application and so sees the keys of every window; tableShortcutFor
    // sorts out those that belong to other windows.
    qApp->installEventFilter(this);
}

TfrmListeMain::~TfrmListeMain() = default;

void TfrmListeMain::buildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("tbrMain"));
    m_toolbar->setObjectName(QStringLiteral("tbrMain"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(28, 28));
    for (const ToolbarButton& spec : toolbarButtons) {
        auto* button = new QToolButton(m_toolbar);
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setText(QString::fromUtf8(spec.caption));
        button->setIcon(MainWindowLook::toolbarIcon(button->objectName()));
        if (button->objectName() == QStringLiteral("btnPasswordChange"))
            button->setToolTip(QStringLiteral("Şifre değiştir"));
        button->setToolButtonStyle(spec.caption[0] ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        // The widest line of the caption counts, not the whole text. A widest line of 60 pixels
        // gives a minimum of 88, one of 30 pixels stays at 72.
        int textWidth = 0;
        for (const QString& line : button->text().split(u'\n'))
            textWidth = std::max(textWidth, button->fontMetrics().horizontalAdvance(line));
        button->setMinimumWidth(std::max(72, textWidth + 28));
        button->setMinimumHeight(54);
        const QString page = QString::fromLatin1(spec.page);
        if (!page.isEmpty())
            connect(button, &QToolButton::clicked, this, [this, page] {
                // The signal goes out before the switch, so a directly connected listener still
                // finds the old page current. It is also sent when the page is already showing.
                emit pageButtonClicked(page);
                showPage(page);
            });
        // A widget in a toolbar is shown and hidden through the action that addWidget returns, not
        // through the widget itself. Naming that action btnStokHolder for btnStok is what lets
        // setComponentVisible and isComponentVisible find it.
        QAction* holder = m_toolbar->addWidget(button);
        holder->setObjectName(button->objectName() + QStringLiteral("Holder"));
        holder->setVisible(spec.initiallyVisible);
    }
    // Every button as tall as the tallest (the two-line "Satış Destek").
    int height = 0;
    for (const ToolbarButton& spec : toolbarButtons)
        height = std::max(height, toolButton(QString::fromLatin1(spec.name))->sizeHint().height());
    for (const ToolbarButton& spec : toolbarButtons)
        toolButton(QString::fromLatin1(spec.name))->setMinimumHeight(height);
    m_activityLabel = new QLabel(QStringLiteral("00:00:00"), m_toolbar);
    m_activityLabel->setObjectName(QStringLiteral("lblAktifSure"));
    // The expanding spacer pushes the activity label to the right end of the toolbar.
    auto* spacer = new QWidget(m_toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolbar->addWidget(spacer);
    m_toolbar->addWidget(m_activityLabel);
}

// Each page gets an empty layout, which addSubPages and setPageContent rely on when they add
// widgets to it.
QWidget* TfrmListeMain::addPage(const QString& name)
{
    auto* page = new QWidget(m_workArea);
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_workArea->addWidget(page);
    m_pages.insert(name, page);
    return page;
}

// The two lists run in parallel: captions needs an entry for each tab. The control becomes a child
// of its main page, and showPage and currentPageChain use that parent to get from one to the
// other.
QTabWidget* TfrmListeMain::addSubPages(QWidget* page, const QString& controlName, const QStringList& tabs,
                                       const QStringList& captions)
{
    auto* control = new QTabWidget(page);
    control->setObjectName(controlName);
    for (int i = 0; i < tabs.size(); ++i) {
        auto* tab = new QWidget(control);
        tab->setObjectName(tabs[i]);
        auto* layout = new QVBoxLayout(tab);
        layout->setContentsMargins(2, 2, 2, 2);
        control->addTab(tab, captions[i]);
        m_pages.insert(tabs[i], tab);
    }
    page->layout()->addWidget(control);
    m_pageControls.insert(controlName, control);
    // Connected after the tabs are in, because adding the first tab already changes the current
    // index and would call tellPageChanges during construction.
    connect(control, &QTabWidget::currentChanged, this, &TfrmListeMain::tellPageChanges);
    return control;
}

void TfrmListeMain::buildPages()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* nameRow = new QWidget(central);
    nameRow->setObjectName(QStringLiteral("pnlUstBilgi"));
    nameRow->setAttribute(Qt::WA_StyledBackground);
    m_nameRow = new QHBoxLayout(nameRow);
    m_nameRow->setContentsMargins(0, 0, 0, 0);
    m_nameBar = new QLabel(nameRow);
    m_nameBar->setObjectName(QStringLiteral("pnlMusteriAdi"));
    m_nameBar->setAlignment(Qt::AlignCenter);
    m_nameBar->setMinimumHeight(30);
    m_nameRow->addWidget(m_nameBar, 1);
    layout->addWidget(nameRow);
    m_workArea = new QStackedWidget(central);
    m_workArea->setObjectName(QStringLiteral("pgcWorkArea"));
    layout->addWidget(m_workArea, 1);
    setCentralWidget(central);
    // All main pages are made first, since addSubPages uses the layout of the page it is given
    // without a null check.
    for (const QString& name : mainPages)
        addPage(name);
    // The chain is recorded before the signal is connected, so the start page counts as already
    // current and no pageShown is emitted for it while the window is built.
    m_pageChain = currentPageChain();
    connect(m_workArea, &QStackedWidget::currentChanged, this, &TfrmListeMain::tellPageChanges);
    addSubPages(page("tabSiparis"), "pgcSiparis",
                {"tab_bekleyensiparistakibi", "tab_onaylanmissiparistakibi", "tab_SiparisBakiye"},
                {"Onaylanmamış Siparişler", "Onaylanmış Siparişler", "Sipariş Bakiyeleri"});
    addSubPages(page("tabStok"), "pgcStok", {"tabBugunGirenler"}, {"Bugün Girenler"});
    addSubPages(page("tabFinans"), "pgcFinans", {"tabCariHareket"}, {"Cari Hareket"});
    addSubPages(page("tabPlasiyer"), "pgcPlasiyer", {"tabBugunSiparis", "tabOnline"},
                {"Bugünkü Siparişler", "Online Müşteri"});
    addSubPages(page("tabSatisDestek"), "pgcSatisDestek", {"tabSiparisOnay"}, {"Sipariş Onay"});
    addSubPages(page("tabSanalPos"), "pgcSanalPos", {"tabPosDuyuru", "tabPos", "tabPosMakbuz"},
                {"Sanal Pos Duyuru", "Sanal Pos İşlem", "Pos Makbuzları"});
}

void TfrmListeMain::buildActions()
{
    for (const Shortcut& entry : shortcutTable()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(entry.action));
        action->setText(QString::fromUtf8(entry.caption));
        action->setShortcuts(entry.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        m_actions.insert(action->objectName(), action);
    }
    // While this action is disabled tableShortcutFor passes over it, so Ctrl+X still cuts text in
    // an edit field. Enabling it takes the key away from the controls of this window.
    action("actMusteriBilgileri")->setEnabled(false);
    connect(action("ackSepet"), &QAction::triggered, this, [this] { showPage(QStringLiteral("tabSepet")); });
}

void TfrmListeMain::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StBarMain"));
    // A width of 0 marks the panel that stretches over the remaining space. The position in this
    // array is the index that setStatusText takes, and the loop bound must match the number of
    // entries.
    const int widths[] = {170, 380, 110, 110, 160, 0};
    for (int i = 0; i < 6; ++i) {
        auto* panel = new QLabel(bar);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setContentsMargins(4, 0, 4, 0);
        panel->setObjectName(QStringLiteral("StBarMainPanel%1").arg(i));
        if (widths[i] > 0)
            panel->setMinimumWidth(widths[i]);
        bar->addWidget(panel, widths[i] > 0 ? 0 : 1);
        m_statusPanels << panel;
    }
}

void TfrmListeMain::applyLook()
{
    const TProperties& profile = *m_context.properties;
    MainWindowLook::apply(*this, profile);
    // With FCompanyBr set to AB the address ends in /private/AB/KVupdate.inf.
    m_updateControlAddress = m_context.installation.updateServerAddress + QStringLiteral("/private/")
        + profile.FCompanyBr + QStringLiteral("/KVupdate.inf");
    MainWindowLook::loadTranslation(m_context.homeFolder, m_context.dialogs);
}

namespace {
// The window properties kept between runs: the widths of these grids and these check boxes.
const QStringList persistedGrids = {"grdAramaView", "view_kataloglar"};
const QStringList persistedCheckBoxes = {"chkKilit", "chkMesaj", "chkSes"};
}  // namespace

// Reaches only the grids and check boxes that exist at the time of the call, so it runs at the
// first showing and not in the constructor. Without a window state the widgets keep their
// defaults.
void TfrmListeMain::restoreWindowProperties()
{
    if (!m_context.windowState)
        return;
    for (auto* grid : findChildren<widgets::DataGrid*>()) {
        if (persistedGrids.contains(grid->objectName()))
            grid->applyColumnWidths(m_context.windowState->columnWidths(grid->objectName()));
    }
    for (auto* box : findChildren<QCheckBox*>()) {
        if (persistedCheckBoxes.contains(box->objectName()))
            m_context.windowState->restoreCheckBox(*box);
    }
}

// Reads the live widgets, so it has to run while the pages still exist; ProgramClose calls it as
// its last act.
void TfrmListeMain::storeWindowProperties()
{
    if (!m_context.windowState)
        return;
    for (auto* grid : findChildren<widgets::DataGrid*>()) {
        if (persistedGrids.contains(grid->objectName()))
            m_context.windowState->storeColumnWidths(grid->objectName(), grid->columnWidths());
    }
    for (auto* box : findChildren<QCheckBox*>()) {
        if (persistedCheckBoxes.contains(box->objectName()))
            m_context.windowState->storeCheckBox(*box);
    }
    m_context.windowState->sync();
}

// Replaces whatever was registered for the step, and in runFirstShowing also the built-in
// function. Registering an empty function therefore switches a built-in step off.
void TfrmListeMain::setStep(Step step, StepFunction function) { m_steps[step] = std::move(function); }

// Adds to a function registered earlier, never to a built-in one: appending to Step::Caption with
// nothing registered replaces stepCaption. In a chain the later function runs only if the earlier
// one returned true.
void TfrmListeMain::appendStep(Step step, StepFunction function)
{
    const auto registered = m_steps.find(step);
    if (registered == m_steps.end()) {
        setStep(step, std::move(function));
        return;
    }
    // The old function is moved into the closure before the closure is assigned over it, so
    // repeated calls nest and keep the order in which they were added.
    registered->second = [first = std::move(registered->second), then = std::move(function)] {
        return first() && then();
    };
}

// The enabled action of the shortcut table that a key pressed in one of this window's
// controls stands for; none for other keys and for controls of other windows.
QAction* TfrmListeMain::tableShortcutFor(QObject* receiver, const QKeyEvent& key) const
{
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (!widget || widget->window() != this)
        return nullptr;
    const QKeySequence pressed(key.keyCombination());
    for (const Shortcut& entry : shortcutTable()) {
        QAction* candidate = action(QString::fromLatin1(entry.action));
        // The pressed key is compared as a whole sequence with its modifiers, so Ctrl+1 finds
        // ackCariSecim while a plain 1 is left to the control.
        if (candidate && candidate->isEnabled() && candidate->shortcuts().contains(pressed))
            return candidate;
    }
    return nullptr;
}

// A table shortcut is claimed from the focused control (so no control's own binding wins)
// and carried out when its key press arrives.
bool TfrmListeMain::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    // Both event types let through above are QKeyEvents, which the cast depends on; another type
    // added to that test must be one too.
    QAction* shortcut = tableShortcutFor(watched, *static_cast<QKeyEvent*>(event));
    if (!shortcut)
        return QMainWindow::eventFilter(watched, event);
    // Qt sends ShortcutOverride ahead of the key press. Accepting it makes Qt deliver the key as
    // an ordinary KeyPress instead of firing the shortcut itself, and the action is triggered on
    // that second event, so one press runs it once.
    event->accept();
    if (type == QEvent::KeyPress)
        shortcut->trigger();
    return true;
}

void TfrmListeMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_firstShowingDone)
        return;
    m_firstShowingDone = true;
    // A window can be shown repeatedly, but the steps run once. The zero timer lets the show event
    // finish first, so a step that opens a dialog does not do so from inside it.
    QTimer::singleShot(0, this, &TfrmListeMain::runFirstShowing);
}

void TfrmListeMain::runFirstShowing()
{
    restoreWindowProperties();  // the pages and their grids exist by now
    // There is no built-in function for Login; it has to be registered with setStep or appendStep.
    const std::map<Step, StepFunction> own = {
        {Step::Presence, [this] { return stepPresence(); }},
        {Step::Caption, [this] { return stepCaption(); }},
        {Step::WebCache, [] { platform::WebView::clearCacheInBackground(); return true; }},
        {Step::Watchdog, [this] { return stepWatchdog(); }},
        {Step::AlertSound, [this] { return stepAlertSound(); }},
        {Step::VersionCheck, [this] { return stepVersionCheck(); }},
        {Step::StockMovementMenu, [this] { return stepStockMovementMenu(); }},
        {Step::ModalDimming, [this] { return stepModalDimming(); }},
    };
    // Steps run in the order of their enum values, so a new step must lie between Login and
    // ModalDimming to be reached. A step with neither a registered nor a built-in function is
    // skipped.
    for (int i = int(Step::Login); i <= int(Step::ModalDimming); ++i) {
        const Step step = Step(i);
        const auto registered = m_steps.find(step);
        const auto builtIn = own.find(step);
        // The conditional produces a copy that the reference keeps alive, so a step may register
        // another function for itself without destroying the one that is running.
        const StepFunction& function = registered != m_steps.end() ? registered->second
            : builtIn != own.end()                                 ? builtIn->second
                                                                   : StepFunction();
        if (function && !function()) {
            endSession();
            return;
        }
        // A true result from the login step is not enough: the session must really be open before
        // the later steps run.
        if (step == Step::Login && !m_context.session.open) {
            endSession();
            return;
        }
    }
    m_firstShowingComplete = true;
}

bool TfrmListeMain::stepPresence()
{
    m_context.data->AppUserKontrol();
    return true;
}

bool TfrmListeMain::stepCaption()
{
    setWindowTitle(m_context.properties->Company);
    return true;
}

bool TfrmListeMain::stepWatchdog()
{
    // With QORHost set AppUserKontrol returns without connecting, so a running timer would have
    // nothing to do.
    if (!m_context.properties->QORHost)
        m_context.data->tmrKontrol().start();
    return true;
}

// Office staff get the built-in alert sound; a missing resource is an error like any other.
bool TfrmListeMain::stepAlertSound()
{
    if (m_context.user->KullaniciTipi != 2)
        return true;
    // Opening the file only tests that the resource is there; the sound itself is loaded through
    // the qrc address of the same resource.
    QFile resource(QStringLiteral(":/sounds/ses_wav"));
    if (!resource.open(QIODevice::ReadOnly))
        throw std::runtime_error("ses_wav: " + resource.errorString().toStdString());
    if (!m_alertSound)
        m_alertSound = new widgets::AlertSound(QUrl(QStringLiteral("qrc:/sounds/ses_wav")), this);
    return true;
}

bool TfrmListeMain::stepVersionCheck()
{
    // The test is plain equality, so a newer program than the server names counts as a mismatch
    // just as an older one does.
    if (ProgramVersion() == m_context.ayar->Versiyon)
        return true;
    // Either way the session ends here. A successful wizard ends it silently; a missing or failing
    // one is told to the user first.
    if (updateWizard && updateWizard()) {
        m_context.session.open = false;
        return false;
    }
    m_context.dialogs.message(QStringLiteral("Güncelleme başarısız.."), MessageKind::Caution);
    m_context.session.open = false;
    return false;
}

bool TfrmListeMain::stepStockMovementMenu()
{
    // The menu may be absent. When present it is enabled exactly if it is visible, so hiding it
    // also puts its shortcut out of action.
    if (QAction* menu = findChild<QAction*>(QStringLiteral("mmStokHareket")))
        menu->setEnabled(menu->isVisible());
    return true;
}

bool TfrmListeMain::stepModalDimming()
{
    m_dimmer = new ModalDimmer(m_context, this);
    return true;
}

// Clearing the open flag first makes FormCloseQuery agree without a question. The close is queued,
// so the caller returns before the window starts to close.
void TfrmListeMain::endSession()
{
    m_context.session.open = false;
    QTimer::singleShot(0, this, &QWidget::close);
}

QWidget* TfrmListeMain::page(const QString& name) const { return m_pages.value(name); }

// The page takes ownership of the content. With an unknown name nothing happens and the content
// stays with the caller. Visibility asked for earlier is applied now, because the content may
// bring the named components with it.
void TfrmListeMain::setPageContent(const QString& name, QWidget* content)
{
    QWidget* target = page(name);
    if (!target)
        return;
    content->setParent(target);
    target->layout()->addWidget(content);
    applyVisibilityWishes();
}

// Components named before they existed take the visibility asked for them when they arrive.
void TfrmListeMain::applyVisibilityWishes()
{
    // Erasing returns the next entry, so the iterator is advanced by hand only for a name that is
    // still not found. A wish is used once and then forgotten; later changes to the component are
    // not undone by it.
    for (auto it = m_visibilityWishes.begin(); it != m_visibilityWishes.end();) {
        if (QWidget* widget = findChild<QWidget*>(it.key())) {
            widget->setVisible(it.value());
        } else if (QAction* action = findChild<QAction*>(it.key())) {
            action->setVisible(it.value());
        } else {
            ++it;
            continue;
        }
        it = m_visibilityWishes.erase(it);
    }
}

void TfrmListeMain::showPage(const QString& name)
{
    QWidget* target = page(name);
    if (!target)
        return;
    // The sub-page is selected before its main page is shown, so only the page asked for is told.
    if (m_workArea->indexOf(target) >= 0) {
        // Finans opens on tabCariHareket each time, while the other main pages come back with the
        // sub-page last selected.
        if (name == QStringLiteral("tabFinans"))
            pageControl("pgcFinans")->setCurrentWidget(page("tabCariHareket"));
        m_workArea->setCurrentWidget(target);
        return;
    }
    for (QTabWidget* control : std::as_const(m_pageControls)) {
        const int index = control->indexOf(target);
        if (index >= 0) {
            // For tabOnline this selects its tab in pgcPlasiyer and then shows tabPlasiyer. Coming
            // from tabArama, the tab change alone leaves the chain as it was and nothing is told;
            // the second step tells tabArama as left, then tabPlasiyer and tabOnline as shown.
            control->setCurrentIndex(index);
            m_workArea->setCurrentWidget(control->parentWidget());
            return;
        }
    }
}

// Resets the sub-pages without changing the main page. pgcSanalPos is not in the table and keeps
// its tab. Every name listed must exist, as the lookups are used without a null check.
void TfrmListeMain::showDefaultSubPages()
{
    const std::pair<const char*, const char*> defaults[] = {
        {"pgcFinans", "tabCariHareket"},     {"pgcPlasiyer", "tabBugunSiparis"},
        {"pgcSatisDestek", "tabSiparisOnay"}, {"pgcSiparis", "tab_bekleyensiparistakibi"},
        {"pgcStok", "tabBugunGirenler"},
    };
    for (const auto& [control, tab] : defaults)
        pageControl(QString::fromLatin1(control))->setCurrentWidget(page(QString::fromLatin1(tab)));
}

QString TfrmListeMain::currentPage() const
{
    QWidget* current = m_workArea->currentWidget();
    return current ? current->objectName() : QString();
}

QTabWidget* TfrmListeMain::pageControl(const QString& name) const { return m_pageControls.value(name); }

// The tab is registered under its name, so showPage and setPageContent accept it at once. An
// unknown control gives null.
QWidget* TfrmListeMain::addSubPage(const QString& controlName, const QString& name, const QString& caption)
{
    QTabWidget* control = pageControl(controlName);
    if (!control)
        return nullptr;
    auto* tab = new QWidget(control);
    tab->setObjectName(name);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(2, 2, 2, 2);
    m_pages.insert(name, tab);
    control->addTab(tab, caption);
    return tab;
}

// Lists the main page first and then its selected sub-page, for example tabStok and
// tabBugunGirenler. A main page without tabs gives a single entry.
QStringList TfrmListeMain::currentPageChain() const
{
    QStringList chain;
    QWidget* main = m_workArea->currentWidget();
    if (!main)
        return chain;
    chain << main->objectName();
    for (QTabWidget* control : std::as_const(m_pageControls)) {
        if (control->parentWidget() == main && control->currentWidget())
            chain << control->currentWidget()->objectName();
    }
    return chain;
}

// Tells the pages that stopped being current (innermost first), then the pages that became
// current (outermost first). A handler may switch pages again; what it switched away from is
// then no longer told as shown.
void TfrmListeMain::tellPageChanges()
{
    const QStringList before = m_pageChain;
    const QStringList after = currentPageChain();
    // Stored before any signal goes out, so that a handler which switches pages starts a nested
    // call that compares with the new state and not the old one.
    m_pageChain = after;
    for (auto it = before.crbegin(); it != before.crend(); ++it) {
        if (!after.contains(*it))
            emit pageLeft(*it);
    }
    for (const QString& name : after) {
        // The second test looks at the member and not at the local copy. If the handler for
        // tabFinans switches to tabSepet, the nested call has already replaced the chain, and
        // tabCariHareket is skipped here.
        if (!before.contains(name) && m_pageChain.contains(name))
            emit pageShown(name);
    }
}

// A name is tried as a toolbar button, then as a page, then as any other widget or action. For a
// sub-page its tab is shown or hidden; a main page sits in no tab control, so the call leaves it
// unchanged.
void TfrmListeMain::setComponentVisible(const QString& name, bool visible)
{
    if (QAction* holder = m_toolbar->findChild<QAction*>(name + QStringLiteral("Holder"))) {
        holder->setVisible(visible);
        return;
    }
    if (QWidget* target = page(name)) {
        for (QTabWidget* control : std::as_const(m_pageControls)) {
            const int index = control->indexOf(target);
            if (index >= 0)
                control->setTabVisible(index, visible);
        }
        return;
    }
    // A second wish for the same name replaces the first, so the latest one counts when the
    // component arrives.
    m_visibilityWishes.insert(name, visible);
    applyVisibilityWishes();  // at once when the component exists, else when it is added
}

bool TfrmListeMain::isComponentVisible(const QString& name) const
{
    if (QAction* holder = m_toolbar->findChild<QAction*>(name + QStringLiteral("Holder")))
        return holder->isVisible();
    if (QWidget* target = page(name)) {
        for (QTabWidget* control : std::as_const(m_pageControls)) {
            const int index = control->indexOf(target);
            if (index >= 0)
                return control->isTabVisible(index);
        }
        return true;
    }
    // isHidden reports only a widget hidden on its own account, so a component on a page that is
    // not current still counts as visible.
    if (const QWidget* widget = findChild<QWidget*>(name))
        return !widget->isHidden();
    if (const QAction* action = findChild<QAction*>(name))
        return action->isVisible();
    // For a component that does not exist yet the pending wish answers, and without one it counts
    // as visible.
    return m_visibilityWishes.value(name, true);
}

QAction* TfrmListeMain::action(const QString& name) const { return m_actions.value(name); }

QToolButton* TfrmListeMain::toolButton(const QString& name) const { return m_toolbar->findChild<QToolButton*>(name); }

void TfrmListeMain::setCustomerName(const QString& name) { m_nameBar->setText(name); }

// The row takes ownership of the widget. The name bar alone has a stretch factor, so it keeps the
// width that the added widgets leave over.
void TfrmListeMain::addBesideNameBar(QWidget* widget)
{
    widget->setParent(m_nameBar->parentWidget());
    m_nameRow->addWidget(widget);
    applyVisibilityWishes();
}

// An index outside the panels gives null, which setStatusText ignores.
QLabel* TfrmListeMain::statusPanel(int index) const { return m_statusPanels.value(index); }

void TfrmListeMain::setStatusText(int index, const QString& text)
{
    if (QLabel* panel = statusPanel(index))
        panel->setText(text);
}

QTime TfrmListeMain::activeTime() const
{
    // Adds the finished stretches to the one still running. The sum wraps after a day, as QTime
    // cannot hold more: 25 hours, or 90000000 ms, leave 3600000 ms and read 01:00:00.
    qint64 ms = m_activeBeforeMs + (m_programActive && m_activeSince.isValid() ? m_activeSince.elapsed() : 0);
    return QTime(0, 0).addMSecs(ms % (24LL * 3600 * 1000));
}

int TfrmListeMain::activeMinutes() const { return TimeToMinute(activeTime()); }

void TfrmListeMain::ActivePrg()
{
    // A repeated activation must not restart the clock, or the time of the current stretch would
    // be lost.
    if (m_programActive)
        return;
    m_programActive = true;
    m_activeSince.start();
    m_tmrAktif.start();
}

void TfrmListeMain::DeactivePrg()
{
    if (!m_programActive)
        return;
    // The stretch is added to the total and the flag cleared before the label is refreshed; with
    // the flag still set activeTime would count the stretch twice.
    m_activeBeforeMs += m_activeSince.elapsed();
    m_programActive = false;
    m_tmrAktif.stop();
    updateActivityLabel();
}

void TfrmListeMain::updateActivityLabel() { m_activityLabel->setText(activeTime().toString(QStringLiteral("hh:mm:ss"))); }

bool TfrmListeMain::FormCloseQuery()
{
    // A session that is already over closes without a question; endSession and the version check
    // depend on this.
    if (!m_context.session.open)
        return true;
    // The basket question stands in for the general one, so the user is asked once. Declining to
    // leave opens the basket page and keeps the program running.
    if (m_context.properties->IsSepetSorgu && basketHasLines && basketHasLines()) {
        if (m_context.dialogs.confirm(QStringLiteral(
                "Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.")))
            return true;
        showPage(QStringLiteral("tabSepet"));
        return false;
    }
    return m_context.dialogs.confirm(QStringLiteral("Programdan çıkılacak eminmisiniz?."));
}

void TfrmListeMain::closeEvent(QCloseEvent* event)
{
    // Once ProgramClose has run, a further close event passes without questions.
    if (m_closed) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    ProgramClose();
}

void TfrmListeMain::ProgramClose()
{
    if (m_closed)
        return;
    m_closed = true;
    TDataListeModul& data = *m_context.data;
    // The watchdog stops before the presence connection is dropped, since a later tick would find
    // it gone and announce the session again.
    data.tmrKontrol().stop();
    data.disconnectPresence();
    for (QTimer* timer : findChildren<QTimer*>())
        timer->stop();
    m_tmrAktif.stop();
    if (data.dbSirket().connected())
        data.dbSirket().close();
    storeWindowProperties();
}

}  // namespace kv
