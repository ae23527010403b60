/*
 * Watches the show and hide events of the whole application and counts the open modal windows, so
 * that the background goes away only with the last one. Events are only observed and always passed
 * on.
 */
#include "app/ModalDimmer.h"
#include "app/AppContext.h"
#include "widgets/TFormArkaplan.h"
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace kv {

ModalDimmer::ModalDimmer(AppContext& context, QObject* parent) : QObject(parent), m_context(context)
{
    qApp->installEventFilter(this);
}

ModalDimmer::~ModalDimmer() { qApp->removeEventFilter(this); }

bool ModalDimmer::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The background window itself is left out, or showing it would count as another modal window.
    if (!widget || !widget->isWindow() || !widget->isModal() || widget == m_context.arkaplan)
        return false;
    if (type == QEvent::Show) {
        ModalBegin();
        widget->raise();  // the modal window stays above the dark background
    } else {
        ModalEnd();
    }
    return false;
}

void ModalDimmer::ModalBegin()
{
    // Counted even when dimming is off, so that each later hide has its match. With two windows
    // open the count goes 2, 1, 0, and the background is hidden at 0.
    ++m_openModals;
    if (m_context.properties->EkrarKarartma && m_context.arkaplan)
        m_context.arkaplan->showWithoutActivation();
}

void ModalDimmer::ModalEnd()
{
    // A hide whose show was not counted must not push the count below zero, or the next window
    // would start from a wrong number.
    m_openModals = std::max(0, m_openModals - 1);
    if (m_openModals == 0 && m_context.arkaplan)
        m_context.arkaplan->hide();
}

}  // namespace kv
