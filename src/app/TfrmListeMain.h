#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>
#include <QTime>
#include <QTimer>
#include <functional>
#include <map>

class QAction;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace kv {

class AppContext;
class ModalDimmer;
namespace widgets { class AlertSound; }

// The main window shell: toolbar, page control, name bar, status bar, the activity
// counter and the first showing, closing and shutdown of the program. Each page is a
// widget of its own subsystem, added into the shell by name.
class TfrmListeMain : public QMainWindow {
    Q_OBJECT
public:
    // The steps of the first showing, in their order.
    enum class Step {
        Login = 1, PasswordChange, LoginMessage, CustomerPick, ServerSettings, RepPickLists, Presence,
        SearchLists, WatchListTimer, ColumnSettings, Caption, CatalogueVariants, OverdueWarning,
        MessageTimers, WebCache, LockWarnings, Watchdog, AlertSound, VersionCheck, OrderBalances,
        StockMovementMenu, ModalDimming
    };
    // A step returns false when the first showing must stop (the program is ending).
    using StepFunction = std::function<bool()>;

    explicit TfrmListeMain(AppContext& context, QWidget* parent = nullptr);
    ~TfrmListeMain() override;

    void setStep(Step step, StepFunction function);
    // Runs a function after the one registered for the step (as the step itself when none is).
    void appendStep(Step step, StepFunction function);
    void runFirstShowing();
    bool firstShowingComplete() const { return m_firstShowingComplete; }

    // Pages and components by their names.
    QWidget* page(const QString& name) const;
    void setPageContent(const QString& name, QWidget* content);
    void showPage(const QString& name);
    // The sub-page each page control shows first.
    void showDefaultSubPages();
    QString currentPage() const;
    QTabWidget* pageControl(const QString& name) const;
    // Adds a sub-page at the end of a page control; gives the new page.
    QWidget* addSubPage(const QString& controlName, const QString& name, const QString& caption);
    void setComponentVisible(const QString& name, bool visible);
    bool isComponentVisible(const QString& name) const;
    QAction* action(const QString& name) const;
    QToolButton* toolButton(const QString& name) const;

    void setCustomerName(const QString& name);
    // Places a panel in the strip of the name bar (representative card, exchange rates).
    void addBesideNameBar(QWidget* widget);
    QLabel* statusPanel(int index) const;
    void setStatusText(int index, const QString& text);

    // The activity counter: hh:nn:ss while the program is the active application.
    QTime activeTime() const;
    int activeMinutes() const;
    bool programActive() const { return m_programActive; }
    void ActivePrg();
    void DeactivePrg();

    // The office's alert sound, loaded at start-up for office users; null for everyone else.
    widgets::AlertSound* alertSound() const { return m_alertSound; }

    QString updateControlAddress() const { return m_updateControlAddress; }

    // Whether the basket holds lines; asked by the closing question.
    std::function<bool()> basketHasLines;
    // Runs the update wizard; true when it started the updated program (this copy then ends
    // without the failure message).
    std::function<bool()> updateWizard;

    void ProgramClose();

signals:
    // A page (main page or sub-page) became the current one, or stopped being current. A page
    // left is told before the page shown; a main page before its sub-page when shown, after it
    // when left. Window restores and hidden page controls tell nothing.
    void pageShown(const QString& name);
    void pageLeft(const QString& name);
    // A toolbar button of a main page was clicked; told before its page is shown.
    void pageButtonClicked(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Previews the keys of this window's controls: a shortcut of the shortcut table acts
    // before the focused control (a text box's own Ctrl+X, for one) sees the key.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolbar();
    void buildPages();
    void buildActions();
    void buildStatusBar();
    void applyLook();
    void restoreWindowProperties();
    void storeWindowProperties();
    QWidget* addPage(const QString& name);
    QTabWidget* addSubPages(QWidget* page, const QString& controlName, const QStringList& tabs,
                            const QStringList& captions);
    bool FormCloseQuery();
    void applyVisibilityWishes();
    void endSession();

    bool stepPresence();
    bool stepCaption();
    bool stepWatchdog();
    bool stepAlertSound();
    bool stepVersionCheck();
    bool stepStockMovementMenu();
    bool stepModalDimming();
    void updateActivityLabel();
    QAction* tableShortcutFor(QObject* receiver, const QKeyEvent& key) const;
    QStringList currentPageChain() const;
    void tellPageChanges();

    AppContext& m_context;
    std::map<Step, StepFunction> m_steps;
    QHash<QString, QWidget*> m_pages;
    QHash<QString, QTabWidget*> m_pageControls;
    QHash<QString, bool> m_visibilityWishes;
    QHash<QString, QAction*> m_actions;
    QToolBar* m_toolbar = nullptr;
    QStackedWidget* m_workArea = nullptr;
    QLabel* m_nameBar = nullptr;
    QHBoxLayout* m_nameRow = nullptr;
    QLabel* m_activityLabel = nullptr;
    QList<QLabel*> m_statusPanels;
    QTimer m_tmrAktif;
    QElapsedTimer m_activeSince;
    qint64 m_activeBeforeMs = 0;
    bool m_programActive = false;
    bool m_firstShowingDone = false;
    bool m_firstShowingComplete = false;
    bool m_closed = false;
    widgets::AlertSound* m_alertSound = nullptr;
    QString m_updateControlAddress;
    ModalDimmer* m_dimmer = nullptr;
    QStringList m_pageChain;  // the current main page and its current sub-page
};

}  // namespace kv
