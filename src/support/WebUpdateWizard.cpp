/*
 * Leads the user through a program update on stacked pages: check, version, news, files, progress
 * and result. check() fills m_control, showVersion() and showFiles() read it, and showFiles()
 * fills m_changed, which getUpdates() installs, so the steps have to run in that order. showPage()
 * is the one place that switches pages, and it also decides which buttons can be pressed, so a
 * page's button list defines the ways out of it. m_busy marks a running fetch or installation: it
 * blocks a second start and turns closing the window into cancelling the transfer. The outcome
 * stays NotUpdated unless the updated program was really started.
 */
#include "support/WebUpdateWizard.h"
#include "platform/ProgramUpdate.h"
#include "support/WebUpdateWizardTurkish.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kv::support {

using T = WebUpdateWizardTurkish;
using platform::UpdateError;

namespace {

// Passes the first text through T::shown(), so "\r" breaks the line. A text set later with
// setText() does not come through here; showResult() converts its own.
QLabel* label(const QString& name, const QString& text, QWidget* parent, bool bold = false)
{
    auto* result = new QLabel(T::shown(text), parent);
    result->setObjectName(name);
    // Version numbers and file names from the control file end up in such labels; as plain text
    // they are shown literally, not read as markup.
    result->setTextFormat(Qt::PlainText);
    result->setWordWrap(true);
    if (bold) {
        QFont font = result->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.15);
        result->setFont(font);
    }
    return result;
}

// The picture at the wizard's side: a band with a circling arrow.
QPixmap sidePicture()
{
    QPixmap pixmap(150, 330);
    QPainter painter(&pixmap);
    // Without smoothing the thick arc and the slanted arrow head would have jagged edges.
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, pixmap.height());
    band.setColorAt(0, QColor("#1f4e8c"));
    band.setColorAt(1, QColor("#6fa8dc"));
    painter.fillRect(pixmap.rect(), band);
    painter.setPen(QPen(Qt::white, 9, Qt::SolidLine, Qt::RoundCap));
    const QRectF ring(30, 90, 90, 90);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock: the
    // arc starts at 60° and runs 280° to 340°, which leaves a gap of 80° for the arrow head.
    painter.drawArc(ring, 60 * 16, 280 * 16);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    // The start of the arc at 60°: the radius is 45 and cos 60° is 0.5, so x is 75 + 22.5 = 97.5;
    // 45 × (1 − sin 60°) is about 6 below the top of the ring, so y is 96.
    const QPointF tip(ring.center().x() + 45 * 0.5, ring.top() + 6);
    painter.drawPolygon(QPolygonF({tip + QPointF(-4, -16), tip + QPointF(18, 2), tip + QPointF(-8, 14)}));
    return pixmap;
}

// "View in Notepad": the text in a read-only window of its own.
void showTextWindow(const QString& title, const QString& text, QWidget* parent)
{
    QDialog window(parent);
    window.setObjectName(QStringLiteral("frmMetinGoster"));
    window.setWindowTitle(title);
    auto* view = new QPlainTextEdit(&window);
    view->setObjectName(QStringLiteral("memMetin"));
    view->setReadOnly(true);
    view->setPlainText(text);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(view);
    window.resize(560, 420);
    // exec() returns only when the window is closed, so the window and its children can live on
    // the stack.
    window.exec();
}

}  // namespace

WebUpdateWizard::WebUpdateWizard(platform::ProgramUpdate& update, QWidget* parent) : QDialog(parent), m_update(update)
{
    setObjectName(QStringLiteral("WebUpdateWizard"));
    setWindowTitle(T::Caption);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pgcWizard"));
    // The pages are added in the order of the enum Page, because showPage() uses the enum value as
    // the index in the stack. A new page needs the same place in both. The stack becomes the
    // parent of the pages, which are built without one.
    m_pages->addWidget(buildWelcomePage());
    m_pages->addWidget(buildVersionPage());
    m_pages->addWidget(buildNewsPage());
    m_pages->addWidget(buildFilesPage());
    m_pages->addWidget(buildProgressPage());
    m_pages->addWidget(buildResultPage());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // All six buttons must exist before the first showPage() below, which goes through each of
    // them to show or hide it.
    m_start = addButton(QStringLiteral("btnStart"), T::Start);
    m_next = addButton(QStringLiteral("btnNext"), T::Next);
    m_getUpdates = addButton(QStringLiteral("btnGetUpdates"), T::GetUpdates);
    m_restart = addButton(QStringLiteral("btnRestart"), T::Restart);
    m_exit = addButton(QStringLiteral("btnExit"), T::Exit);
    m_cancel = addButton(QStringLiteral("btnCancel"), T::Cancel);
    for (QPushButton* button : {m_start, m_next, m_getUpdates, m_restart, m_exit, m_cancel})
        buttons->addWidget(button);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgWizard"));
    picture->setPixmap(sidePicture());
    auto* right = new QVBoxLayout;
    right->addWidget(m_pages, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(right, 1);
    resize(620, 360);

    connect(m_start, &QPushButton::clicked, this, &WebUpdateWizard::check);
    // Next is offered on two pages only: from the version page it leads to the news, from the news
    // page to the file list.
    connect(m_next, &QPushButton::clicked, this, [this] {
        m_pages->currentIndex() == VersionPage ? showPage(NewsPage, {m_next, m_cancel}) : showFiles();
    });
    connect(m_getUpdates, &QPushButton::clicked, this, &WebUpdateWizard::getUpdates);
    connect(m_restart, &QPushButton::clicked, this, &WebUpdateWizard::restartProgram);
    // reject() is virtual, so this connection too reaches the override below.
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cancel, &QPushButton::clicked, this, &WebUpdateWizard::reject);
    showPage(WelcomePage, {m_start, m_cancel});
}

WebUpdateWizard::Outcome WebUpdateWizard::run(platform::ProgramUpdate& update, QWidget* parent)
{
    // The result of exec() is not used: accept() also closes the window when the new program could
    // not be started, so only outcome() tells whether this copy must end.
    WebUpdateWizard wizard(update, parent);
    wizard.exec();
    return wizard.outcome();
}

QPushButton* WebUpdateWizard::addButton(const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    // In a dialog a push button with auto-default takes over the Enter key when it gets the focus.
    // Switched off, Enter stays with the button showPage() made the default.
    button->setAutoDefault(false);
    return button;
}

QWidget* WebUpdateWizard::buildWelcomePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label(QStringLiteral("lblWelcome"), T::Welcome, page, true));
    layout->addStretch();
    return page;
}

QWidget* WebUpdateWizard::buildVersionPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    m_versionResult = label(QStringLiteral("lblVersionResult"), QString(), page, true);
    m_currentVersion = label(QStringLiteral("lblCurrentVersion"), QString(), page);
    m_newVersion = label(QStringLiteral("lblNewVersion"), QString(), page);
    // Its text is fixed; showVersion() only shows or hides it, while the three labels above are
    // filled once the check has ended.
    m_available = label(QStringLiteral("lblNewVersionAvailable"), T::NewVersionAvailable, page);
    for (QLabel* line : {m_versionResult, m_currentVersion, m_newVersion, m_available})
        layout->addWidget(line);
    layout->addStretch();
    return page;
}

QWidget* WebUpdateWizard::buildNewsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label(QStringLiteral("lblWhatsNew"), T::WhatsNew, page, true));
    m_news = new QPlainTextEdit(page);
    m_news->setObjectName(QStringLiteral("memWhatsNew"));
    m_news->setReadOnly(true);
    layout->addWidget(m_news);
    // The text is read when the menu entry is chosen, not now: the news is filled in later by
    // showVersion().
    offerTextWindow(m_news, T::WhatsNew, [this] { return m_news->toPlainText(); });
    return page;
}

QWidget* WebUpdateWizard::buildFilesPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Captured by copy in the two menu callbacks below, as they outlive this method.
    auto listText = [](QListWidget* list) {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines.join(u'\n');
    };
    layout->addWidget(label(QStringLiteral("lblComponents"), T::Components, page));
    m_components = new QListWidget(page);
    m_components->setObjectName(QStringLiteral("lstComponents"));
    layout->addWidget(m_components);
    offerTextWindow(m_components, T::Components, [this, listText] { return listText(m_components); });
    layout->addWidget(label(QStringLiteral("lblFiles"), T::Files, page));
    m_files = new QListWidget(page);
    m_files->setObjectName(QStringLiteral("lstFiles"));
    layout->addWidget(m_files);
    offerTextWindow(m_files, T::Files, [this, listText] { return listText(m_files); });
    m_noFiles = label(QStringLiteral("lblNoFiles"), T::NoFiles, page, true);
    layout->addWidget(m_noFiles);
    return page;
}

QWidget* WebUpdateWizard::buildProgressPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    m_currentFile = label(QStringLiteral("lblCurrentFile"), QString(), page);
    m_fileProgress = new QProgressBar(page);
    m_fileProgress->setObjectName(QStringLiteral("prgCurrentFile"));
    m_totalProgress = new QProgressBar(page);
    m_totalProgress->setObjectName(QStringLiteral("prgTotal"));
    layout->addWidget(m_currentFile);
    layout->addWidget(label(QStringLiteral("lblCurrentProgress"), T::CurrentProgress, page));
    layout->addWidget(m_fileProgress);
    layout->addWidget(label(QStringLiteral("lblTotalProgress"), T::TotalProgress, page));
    layout->addWidget(m_totalProgress);
    layout->addStretch();
    return page;
}

QWidget* WebUpdateWizard::buildResultPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    m_result = label(QStringLiteral("lblResult"), QString(), page, true);
    layout->addWidget(m_result);
    layout->addStretch();
    return page;
}

void WebUpdateWizard::showPage(Page page, std::initializer_list<QPushButton*> buttons)
{
    // Buttons not named in the list are hidden. The first one named becomes the default and gets
    // the focus, so its place in the list matters: {m_next, m_cancel} makes Enter go on, not
    // cancel. With an empty list no button is shown and the default is left alone.
    m_pages->setCurrentIndex(page);
    for (QPushButton* button : {m_start, m_next, m_getUpdates, m_restart, m_exit, m_cancel})
        button->setVisible(std::find(buttons.begin(), buttons.end(), button) != buttons.end());
    if (buttons.size() > 0) {
        (*buttons.begin())->setDefault(true);
        (*buttons.begin())->setFocus();
    }
}

// The pop-up entry "View in Notepad" on a view of the wizard.
void WebUpdateWizard::offerTextWindow(QWidget* view, const QString& title, std::function<QString()> text)
{
    // The custom policy replaces the view's built-in menu, such as the text field's copy menu,
    // with the single entry made below.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view, title, text](const QPoint& at) {
        QMenu menu(view);
        menu.addAction(T::ViewInNotepad, this, [this, title, text] { showTextWindow(title, text(), this); });
        menu.exec(view->mapToGlobal(at));
    });
}

void WebUpdateWizard::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once, for instance after being hidden; placing it and
    // starting the check happen the first time only.
    if (m_started)
        return;
    m_started = true;
    // Moves the window's middle to the middle of the free screen area: with 1920 × 1040 free and a
    // window of 620 × 360 it goes to 650, 340. Without a screen it stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // A timer of 0 ms runs check() from the event loop, after this show event has been dealt with,
    // not within it.
    QTimer::singleShot(0, this, &WebUpdateWizard::check);  // starts checking at once
}

void WebUpdateWizard::check()
{
    // The check starts by itself and from the Start button; a second one during a fetch is
    // dropped.
    if (m_busy)
        return;
    // The package manager owns the program folder: nothing is fetched or replaced here.
    if (m_update.settings().packageManaged) {
        m_update.log().write(T::PackageManaged);
        return showResult(T::PackageManaged, false);
    }
    // From here until the reset below, reject() cancels the transfer and leaves the window open.
    m_busy = true;
    m_start->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString failure;
    try {
        m_control = m_update.fetchControlFile();
    } catch (const UpdateError& error) {
        m_update.log().write(QStringLiteral("Kontrol yapılamadı: %1").arg(QString::fromUtf8(error.what())));
        // The kind of error picks the text: NotFound means the server has no update, Refused
        // counts as a failed download, and the rest is reported as a failed connection.
        failure = error.kind() == UpdateError::Kind::NotFound ? T::NothingOnServer
            : error.kind() == UpdateError::Kind::Refused      ? T::DownloadFailed
                                                              : T::CannotConnect;
    }
    // Reached after success and after an UpdateError alike. Qt stacks override cursors, so the one
    // set above needs exactly one restore.
    QApplication::restoreOverrideCursor();
    m_busy = false;
    m_start->setEnabled(true);
    // The text itself tells the cases apart, so DownloadFailed must keep a wording different from
    // the other two. It ends on the result page; the others use the version page without its
    // version lines.
    if (failure == T::DownloadFailed)
        return showResult(failure, false);
    if (!failure.isEmpty()) {
        m_versionResult->setText(failure);
        for (QLabel* line : {m_currentVersion, m_newVersion, m_available})
            line->hide();
        return showPage(VersionPage, {m_exit});
    }
    showVersion();
}

void WebUpdateWizard::showVersion()
{
    // Only a control file with a newer version than the running one opens the way to the next
    // pages; with an equal or older one Exit is the only button.
    const bool newer = platform::isNewerVersion(m_control.version, m_update.settings().runningVersion);
    m_versionResult->setText(newer ? T::NewVersionFound : T::NoNewVersion);
    m_currentVersion->setText(T::CurrentVersion + QStringLiteral(": ") + m_update.settings().runningVersion);
    m_newVersion->setText(T::NewVersion + QStringLiteral(": ") + m_control.version + QStringLiteral("  (")
                          + m_control.date.toString(QStringLiteral("dd/MM/yyyy HH:mm")) + u')');
    // Shown explicitly, because the failure branch of check() hides these lines.
    m_currentVersion->show();
    m_newVersion->show();
    m_available->setVisible(newer);
    m_news->setPlainText(m_control.news);
    if (newer)
        showPage(VersionPage, {m_next, m_cancel});
    else
        showPage(VersionPage, {m_exit});
}

void WebUpdateWizard::showFiles()
{
    // Worked out anew when the page is opened, and kept for getUpdates(), so what is listed here
    // is what gets installed.
    m_changed = m_update.changedFiles(m_control);
    m_components->clear();
    m_files->clear();
    for (const platform::UpdateFile& file : m_control.files) {
        // Files are matched by name. Of three files in the control file with one changed, the
        // upper list shows three lines, two of them ticked, and the lower list one line with its
        // size.
        const bool changed = std::any_of(m_changed.begin(), m_changed.end(),
                                         [&](const platform::UpdateFile& other) { return other.name == file.name; });
        m_components->addItem(file.name + (changed ? QString() : QStringLiteral("  ✓")));
        if (changed)
            m_files->addItem(QStringLiteral("%1  (%2 bayt)").arg(file.name).arg(file.size));
    }
    // A newer version may still leave nothing to fetch; then the notice is shown and only Exit is
    // offered.
    m_noFiles->setVisible(m_changed.isEmpty());
    if (m_changed.isEmpty())
        showPage(FilesPage, {m_exit});
    else
        showPage(FilesPage, {m_getUpdates, m_cancel});
}

void WebUpdateWizard::getUpdates()
{
    if (m_busy)
        return;
    m_busy = true;
    showPage(ProgressPage, {m_cancel});
    // The sum of the sizes in the control file is the 100 percent of the total bar.
    qint64 total = 0;
    for (const platform::UpdateFile& file : m_changed)
        total += file.size;
    // Multiplies before dividing, since whole-number division would otherwise give 0 until the
    // end: 50 of 200 bytes is 5000 / 200 = 25. A size of 0 counts as finished, which also avoids
    // dividing by zero.
    auto percent = [](qint64 part, qint64 whole) { return whole > 0 ? int(part * 100 / whole) : 100; };
    m_totalProgress->setRange(0, 100);
    m_fileProgress->setRange(0, 100);
    bool installed = false;
    try {
        // The file number given to the callback is the index in m_changed, so that list must not
        // change during the installation.
        m_update.install(m_changed, [&](int file, qint64 fileBytes, qint64 totalBytes) {
            m_currentFile->setText(m_changed[file].name);
            m_fileProgress->setValue(percent(fileBytes, m_changed[file].size));
            m_totalProgress->setValue(percent(totalBytes, total));
        });
        installed = true;
    } catch (const UpdateError&) {
        installed = false;  // the log holds the reason; the program folder is as it was
    }
    // Cleared before the result page appears, or its Exit button would cancel a transfer instead
    // of closing the window.
    m_busy = false;
    showResult(installed ? T::Complete + u'\r' + u'\r' + T::RestartInformation : T::DownloadFailed, installed);
}

void WebUpdateWizard::showResult(const QString& text, bool installed)
{
    // The completion text joins its two parts with two "\r", which become an empty line here.
    m_result->setText(T::shown(text));
    if (installed)
        showPage(ResultPage, {m_restart});
    else
        showPage(ResultPage, {m_exit});
}

void WebUpdateWizard::restartProgram()
{
    // When the start fails the outcome stays NotUpdated, so the caller does not end this copy; the
    // window closes in both cases.
    if (m_update.startUpdatedProgram())
        m_outcome = Outcome::Restarted;
    accept();
}

void WebUpdateWizard::reject()
{
    // Cancel, Escape and the window's close button all arrive here. While a transfer runs the
    // window stays open, because getUpdates() or check() is still at work on its members.
    if (m_busy) {
        m_update.cancel();  // the running transfer ends; the result page follows
        return;
    }
    QDialog::reject();
}

}  // namespace kv::support
