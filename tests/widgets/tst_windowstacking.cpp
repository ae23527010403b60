#include <QtTest>

#include <QDialog>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

#include "widgets/WidgetDialogs.h"
#include "widgets/WindowStacking.h"

using namespace kv;

namespace {

// Runs the action on the modal window in front once it is open (polling the event loop).
void whenModalOpens(std::function<void(QWidget*)> action, const QString& objectName = QString())
{
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [=](int left) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && (objectName.isEmpty() || modal->objectName() == objectName)) {
            action(modal);
            return;
        }
        if (left > 0)
            QTimer::singleShot(10, [=] { (*poll)(left - 1); });
    };
    QTimer::singleShot(0, [=] { (*poll)(500); });
}

QWindow* transientParentOf(QWidget* window) { return window->windowHandle() ? window->windowHandle()->transientParent() : nullptr; }

// A window whose native window is made anew while it is up, as a web page inside it does.
class RemadeWindow : public QDialog {
public:
    using QDialog::QDialog;
    void remakeNativeWindow()
    {
        destroy(true, false);
        create();
    }
};

}  // namespace

class WindowStackingTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_main = std::make_unique<QMainWindow>();
        m_main->resize(800, 600);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }
    void cleanup() { m_main.reset(); }

    // A modal window opened from the main window; what it opens through openers that name the
    // main window (or nothing) stands above it, modal or not, and the main window stays below.
    void windowsOpenedWhileAModalWindowIsInFrontStandAboveIt()
    {
        widgets::WindowStacking stacking;
        QDialog modal(m_main.get(), Qt::Window);
        modal.setObjectName("modal");
        QWindow* dialogParent = nullptr;
        QWindow* windowParent = nullptr;
        QWindow* messageParent = nullptr;
        QWindow* mainParent = reinterpret_cast<QWindow*>(1);
        QWindow* remadeParent = nullptr;
        Qt::WindowModality remadeModality = Qt::NonModal;
        widgets::WidgetDialogs dialogs;
        whenModalOpens([&](QWidget*) {
            whenModalOpens([&](QWidget* opened) {
                dialogParent = transientParentOf(opened);
                opened->close();
            }, "byMain");
            QDialog byMain(m_main.get());
            byMain.setObjectName("byMain");
            byMain.exec();

            whenModalOpens([&](QWidget* opened) {
                static_cast<RemadeWindow*>(opened)->remakeNativeWindow();
                remadeParent = transientParentOf(opened);
                remadeModality = opened->windowHandle()->modality();
                opened->close();
            }, "remade");
            RemadeWindow remade(m_main.get());
            remade.setObjectName("remade");
            remade.exec();

            QWidget window(m_main.get(), Qt::Window);  // not modal: usable only above the modal window
            window.show();
            windowParent = transientParentOf(&window);

            whenModalOpens([&](QWidget* opened) {
                messageParent = transientParentOf(opened);
                opened->close();
            }, "frmUyari");
            dialogs.message("Bilgi", MessageKind::Positive);

            m_main->hide();
            m_main->show();
            mainParent = transientParentOf(m_main.get());
            modal.reject();
        }, "modal");
        modal.exec();
        QCOMPARE(dialogParent, modal.windowHandle());
        QCOMPARE(remadeParent, modal.windowHandle());
        QCOMPARE(remadeModality, Qt::ApplicationModal);  // the window below stays blocked
        QCOMPARE(windowParent, modal.windowHandle());
        QCOMPARE(messageParent, modal.windowHandle());
        QCOMPARE(mainParent, nullptr);
        QCOMPARE(transientParentOf(&modal), m_main->windowHandle());
    }

    // A message with no window to open from (the start-up steps' warnings) opens above the
    // main window; without the stacking it would have no parent at all.
    void aMessageWithoutAnOpenerStandsAboveTheMainWindow()
    {
        widgets::WindowStacking stacking;
        widgets::WidgetDialogs dialogs;
        QWindow* parent = nullptr;
        whenModalOpens([&](QWidget* opened) {
            parent = transientParentOf(opened);
            opened->close();
        }, "frmUyari");
        QApplication::setActiveWindow(nullptr);
        dialogs.message("Vadesi Geçmiş Ödenmeyen Borç Tutarınız", MessageKind::Caution);
        QCOMPARE(parent, m_main->windowHandle());
    }

private:
    std::unique_ptr<QMainWindow> m_main;
};

QTEST_MAIN(WindowStackingTest)
#include "tst_windowstacking.moc"
