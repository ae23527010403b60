#include "widgets/WindowStacking.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QWidget>
#include <QWindow>

namespace kv::widgets {

namespace {

// Menus, tool tips and windows that never take the focus keep their own stacking.
bool keepsOwnStacking(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop
        || window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

// The program's main window, when it is on the screen.
QWidget* visibleMainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window) && window->isVisible())
            return window;
    return nullptr;
}

// The window the new window must stand above, or none where it needs nothing.
QWidget* openerOf(const QWidget& window)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (window.parentWidget() || qobject_cast<const QMainWindow*>(&window))
        return nullptr;
    return visibleMainWindow();
}

// A modal window's native window made anew comes without its modality: it gets it back, so
// the window below stays blocked while it is up.
void keepModality(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    if (handle && window.testAttribute(Qt::WA_ShowModal) && handle->modality() != window.windowModality())
        handle->setModality(window.windowModality());
}

}  // namespace

WindowStacking::WindowStacking(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

WindowStacking::~WindowStacking() { qApp->removeEventFilter(this); }

void WindowStacking::standAboveOpener(QWidget& window)
{
    if (!window.isWindow() || keepsOwnStacking(window))
        return;
    QWidget* opener = openerOf(window);
    if (!opener || opener == &window || !window.windowHandle() || !opener->windowHandle())
        return;
    // Already above it (opened with it as parent), or below it (the window it was opened from).
    if (opener->windowHandle()->isAncestorOf(window.windowHandle(), QWindow::IncludeTransients)
        || window.windowHandle()->isAncestorOf(opener->windowHandle(), QWindow::IncludeTransients))
        return;
    m_openers.insert(&window, opener);
    applyOpener(window, *opener);
}

void WindowStacking::applyOpener(QWidget& window, QWidget& opener)
{
    if (window.windowHandle() && opener.windowHandle())
        window.windowHandle()->setTransientParent(opener.windowHandle());
}

// The show event of a window comes after its native window exists and before it is mapped; a
// spontaneous one is a restore by the window manager. A native window made anew while the
// window is up (before it is mapped) gets its opener again; a hidden window forgets it.
bool WindowStacking::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::WinIdChange && type != QEvent::Hide)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow())
        return false;
    if (type == QEvent::Show && !event->spontaneous()) {
        m_openers.remove(widget);
        standAboveOpener(*widget);
    } else if (type == QEvent::WinIdChange) {
        keepModality(*widget);
        const QPointer<QWidget> opener = m_openers.value(widget);
        if (opener)
            applyOpener(*widget, *opener);
    } else if (type == QEvent::Hide && !event->spontaneous()) {
        m_openers.remove(widget);  // a window being destroyed is hidden first
    }
    return false;
}

}  // namespace kv::widgets
