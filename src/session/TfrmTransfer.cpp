/*
 * Tests two ports of the configured host and shows each result as a coloured lamp. Showing the
 * window queues runChecks(), which stores both answers for the getters and then repaints the
 * lamps; until then both count as closed and are red.
 */
#include "session/TfrmTransfer.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace kv {

TfrmTransfer::TfrmTransfer(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmTransfer"));
    setWindowTitle(QStringLiteral("Port Kontrol"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_qorLamp = new QLabel(this);
    m_qorLamp->setObjectName(QStringLiteral("imgQorPort"));
    m_sqlLamp = new QLabel(this);
    m_sqlLamp->setObjectName(QStringLiteral("imgSqlPort"));
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnTamam"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("QOR Port"), this), 0, 0);
    layout->addWidget(m_qorLamp, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("SQL Port"), this), 1, 0);
    layout->addWidget(m_sqlLamp, 1, 1);
    layout->addWidget(ok, 2, 0, 1, 2, Qt::AlignCenter);
    m_qorLamp->setPixmap(lamp(false));
    m_sqlLamp->setPixmap(lamp(false));
}

void TfrmTransfer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Queued instead of called, so the show event finishes before the checks start. They run again
    // at each show, and the timer drops the call if the window is destroyed first.
    QTimer::singleShot(0, this, &TfrmTransfer::runChecks);
}

void TfrmTransfer::runChecks()
{
    TDataListeModul& data = *m_context.data;
    // Both ports are tested on this one host, derived from the configured name.
    const QString host = data.networkHost(m_context.properties->GetHostName());
    m_qorOpen = TDataListeModul::reachable(host, TDataListeModul::PresencePort);
    m_sqlOpen = TDataListeModul::reachable(host, m_context.properties->GetPort());
    // The lamps change together, after both tests have ended.
    m_qorLamp->setPixmap(lamp(m_qorOpen));
    m_sqlLamp->setPixmap(lamp(m_sqlOpen));
}

QPixmap TfrmTransfer::lamp(bool on)
{
    QPixmap pixmap(24, 24);
    // A new pixmap has undefined content, so the corners around the circle must be cleared.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(on ? QColor("#2fbf3a") : QColor("#d23a2a"));
    painter.setPen(QPen(QColor("#444"), 1.5));
    // Starting at 3 with a width of 18 leaves 3 pixels on each side of the 24, room for the 1.5
    // pixel outline.
    painter.drawEllipse(QRect(3, 3, 18, 18));
    return pixmap;
}

}  // namespace kv
