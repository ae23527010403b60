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

}  // namespace

WindowStacking::WindowStacking(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

WindowStacking::~WindowStacking() { qApp->removeEventFilter(this); }

void WindowStacking::standAboveOpener(QWidget& window)
{
    if (!window.isWindow() || keepsOwnStacking(window))
        return;
    QWidget* opener = openerOf(window);
    if (!opener || opener == &window)
        return;
    QWindow* handle = window.windowHandle();
    QWindow* openerHandle = opener->windowHandle();
    if (!handle || !openerHandle)
        return;
    // Already above it (opened with it as parent), or below it (the window it was opened from).
    if (openerHandle->isAncestorOf(handle, QWindow::IncludeTransients)
        || handle->isAncestorOf(openerHandle, QWindow::IncludeTransients))
        return;
    handle->setTransientParent(openerHandle);
}

// The show event of a window comes after its native window exists and before it is mapped; a
// spontaneous one is a restore by the window manager.
bool WindowStacking::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || event->spontaneous())
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->isWindow())
        standAboveOpener(*widget);
    return false;
}

}  // namespace kv::widgets
