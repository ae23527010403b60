/*
 * Darkens the primary screen with a translucent black window. The constructor fixes colour,
 * opacity and flags; showWithoutActivation decides at each call whether the window may appear at
 * all.
 */
#include "widgets/TFormArkaplan.h"
#include "platform/WindowBlending.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

namespace kv::widgets {

TFormArkaplan::TFormArkaplan(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("FormArkaplan"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    // Qt takes the opacity from 0 to 1, so 100 becomes about 0.39.
    setWindowOpacity(Opacity / 255.0);
}

void TFormArkaplan::showWithoutActivation()
{
    if (!platform::desktopBlendsWindows())
        return;  // an X11 desktop without compositing would draw it solid black over everything
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    setWindowState(Qt::WindowMaximized);
    show();
}

}  // namespace kv::widgets
