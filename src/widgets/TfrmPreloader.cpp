/*
 * Puts up a small framed label that must be visible before its caller blocks the event loop.
 */
#include "widgets/TfrmPreloader.h"
#include "widgets/WindowPlacement.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace kv::widgets {

TfrmPreloader::TfrmPreloader(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("frmPreloader"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Without this attribute a subclass of QWidget does not paint the background and border of its
    // style sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#frmPreloader { background: #FFFFFF; border: 1px solid #666666; }"));
    auto* label = new QLabel(QStringLiteral("Lütfen Bekleyin..."), this);
    label->setObjectName(QStringLiteral("lblBekleyin"));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    label->setFont(font);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(32, 18, 32, 18);
    layout->addWidget(label);
}

void TfrmPreloader::showNow()
{
    // The size must be final first, because centring works from the frame size.
    adjustSize();
    WindowPlacement::centreOnDesktop(*this);
    show();
    raise();
    // Lets the window system's pending events for the new window through; repaint then paints at
    // once instead of waiting for the event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers
                                    | QEventLoop::X11ExcludeTimers);
    repaint();
}

}  // namespace kv::widgets
