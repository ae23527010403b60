#include "widgets/WindowStacking.h"

#include <QApplication>
#include <QEvent>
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

}  // namespace

WindowStacking::WindowStacking(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

WindowStacking::~WindowStacking() { qApp->removeEventFilter(this); }

void WindowStacking::standAboveModal(QWidget& window)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == &window || !window.isWindow() || keepsOwnStacking(window))
        return;
    QWindow* handle = window.windowHandle();
    QWindow* modalHandle = modal->windowHandle();
    if (!handle || !modalHandle)
        return;
    // Already above it (opened with it as parent), or below it (the window it was opened from).
    if (modalHandle->isAncestorOf(handle, QWindow::IncludeTransients)
        || handle->isAncestorOf(modalHandle, QWindow::IncludeTransients))
        return;
    handle->setTransientParent(modalHandle);
}

// The show event of a window comes after its native window exists and before it is mapped; a
// spontaneous one is a restore by the window manager.
bool WindowStacking::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || event->spontaneous())
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->isWindow())
        standAboveModal(*widget);
    return false;
}

}  // namespace kv::widgets
