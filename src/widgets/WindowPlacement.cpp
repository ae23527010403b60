/*
 * Positions windows by their outer frame within the part of the screen left free by panels.
 */
#include "widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kv::widgets {

namespace {
QRect desktopArea(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
}  // namespace

void WindowPlacement::centreOnDesktop(QWidget& window)
{
    const QRect area = desktopArea(window);
    QRect frame = window.frameGeometry();
    frame.moveCenter(area.center());
    window.move(frame.topLeft());
}

void WindowPlacement::bottomRightOfDesktop(QWidget& window, int margin)
{
    const QRect area = desktopArea(window);
    const QSize size = window.frameGeometry().size();
    // QRect::right is left + width - 1, hence the + 1: on an area 1920 wide, a 300 wide window
    // with margin 10 starts at 1610 and ends at 1909.
    window.move(area.right() - size.width() - margin + 1, area.bottom() - size.height() - margin + 1);
}

}  // namespace kv::widgets
