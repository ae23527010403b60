/*
 * Moves a text leftwards by lowering m_position at each timer tick and repainting the band it
 * crosses. start and setScrollDelay can come in either order, because both go through updateTimer,
 * which runs the timer only when active with a positive delay.
 */
#include "widgets/Marquee.h"
#include <QPaintEvent>
#include <QPainter>

namespace kv::widgets {

Marquee::Marquee(const QString& name, QWidget* parent) : QWidget(parent), m_timer(this)
{
    setObjectName(name);
    m_timer.setObjectName(name + QStringLiteral("Scroll"));
    connect(&m_timer, &QTimer::timeout, this, &Marquee::step);
    // Qt no longer clears the background, so paintEvent must fill the exposed area itself or old
    // letters would remain.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Marquee::setText(const QString& text)
{
    m_text = text;
    m_textWidth = fontMetrics().horizontalAdvance(text);
    update();
}

void Marquee::setScrollDelay(int ms)
{
    m_delay = ms;
    updateTimer();
}

void Marquee::start()
{
    m_active = true;
    m_position = width();
    updateTimer();
    update();
}

void Marquee::stop()
{
    m_active = false;
    updateTimer();
}

void Marquee::updateTimer()
{
    if (m_active && m_delay > 0)
        m_timer.start(m_delay);
    else
        m_timer.stop();
}

void Marquee::step()
{
    m_position -= ScrollPixels;
    // A text 100 wide is kept at -100 and goes back to the right edge at -102.
    if (m_position + m_textWidth < 0)
        m_position = width();
    // Only the band the text passes through is repainted.
    update(QRect(std::max(0, m_position - 1), 0, m_textWidth + ScrollPixels + 2, height()));
}

QSize Marquee::sizeHint() const { return QSize(400, fontMetrics().height() + 6); }

void Marquee::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(QRect(m_position, 0, m_textWidth + 4, height()), Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

}  // namespace kv::widgets
