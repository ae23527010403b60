/*
 * Runs a marquee through texts read from the server, one text per timer step. Each step asks
 * m_rounds for a row number, and m_rounds calls load() when it needs the list, so m_texts is
 * filled by the same tick that then reads from it. The row supplies both the text and the number
 * of seconds until the next step.
 */
#include "notifications/ScrollingText.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "widgets/Marquee.h"
#include <QFrame>
#include <QHBoxLayout>

namespace kv::notifications {

ScrollingText::ScrollingText(AppContext& context, QObject* parent)
    : QObject(parent), m_context(context), m_timer(QStringLiteral("tmrYuruyenYazi"), 30000, this),
      m_rounds([this] { return load(); })
{
    // Created without a parent; the window that places it through strip() becomes its owner.
    m_strip = new QFrame;
    m_strip->setObjectName(QStringLiteral("ledHaber"));
    m_strip->setFrameShape(QFrame::StyledPanel);
    m_strip->setFixedHeight(26);
    m_strip->setStyleSheet(QStringLiteral("#ledHaber { background: #3a3a3a; }"));
    m_marquee = new widgets::Marquee(QStringLiteral("MarqueeStatus"), m_strip);
    QPalette colours = m_marquee->palette();
    // The same grey as the strip's style sheet, so the marquee blends into its frame.
    colours.setColor(QPalette::Window, QColor(0x3a, 0x3a, 0x3a));
    colours.setColor(QPalette::WindowText, Qt::yellow);
    m_marquee->setPalette(colours);
    QFont bold = m_marquee->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 1);
    m_marquee->setFont(bold);
    auto* layout = new QHBoxLayout(m_strip);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->addWidget(m_marquee);
    m_timer.onTimer = [this] { tmrYuruyenYaziTimer(); };
}

void ScrollingText::start() { m_timer.setEnabled(true); }

int ScrollingText::load()
{
    // The speed is set here, so a changed setting takes effect at the next load, not at the next
    // text.
    m_marquee->setScrollDelay(m_context.ayar->YaziHizi);
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_GetYuruyenYazi :PLAKODU,:CARIKOD"));
    const bool representative = m_context.user->Plasiyermi == QStringLiteral("E");
    // Just one of the two codes is filled: a representative sends PLAKODU with CARIKOD empty,
    // other users the reverse.
    query.setText(QStringLiteral("PLAKODU"), representative ? m_context.user->PlasiyerKodu : QString());
    query.setText(QStringLiteral("CARIKOD"), representative ? QString() : m_context.user->CariKodu);
    // Assigned after open() has returned, so a query that throws leaves the earlier texts in
    // place.
    m_texts = query.open();
    return m_texts.rowCount();
}

void ScrollingText::tmrYuruyenYaziTimer()
{
    // Stopped while the step runs, so the wait for the next one starts after the query and the new
    // interval.
    m_timer.setEnabled(false);
    try {
        m_rounds.setRepeat(m_context.ayar->YYaziTekrar);
        const int row = m_rounds.tick();
        // A negative row means there is no text to show; the marquee and the interval then stay as
        // they are.
        if (row >= 0) {
            m_texts.setPosition(row);
            const QString text = m_texts.text(QStringLiteral("yazi"));
            m_marquee->stop();
            m_marquee->setText(text);
            m_marquee->setToolTip(text);
            m_marquee->start();
            // Seconds to milliseconds: a sure of 15 gives 15000.
            m_timer.setInterval(m_texts.toInt(QStringLiteral("sure")) * 1000);
        }
    } catch (const std::exception&) {
        // A failed read is tried again on the next tick, as the banners are.
    }
    // Reached after a caught failure too, which is what keeps the retries going.
    m_timer.setEnabled(true);
}

}  // namespace kv::notifications
