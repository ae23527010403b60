/*
 * Builds a small frameless alert and drives its fade with one single-shot timer. The constructor
 * turns the timings into a list of opacity steps and lays out the picture, header and message;
 * start() shows the window fully transparent and arms the timer for the first step. Each timeout
 * then runs nextStep(), which applies one step and either arms the next delay or closes the
 * window. Since closing deletes the object, a pointer returned by show() is valid only until the
 * schedule ends.
 */
#include "widgets/PopupMessage.h"
#include "widgets/SignPicture.h"
#include "widgets/WindowPlacement.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

namespace kv::widgets {

namespace {
constexpr int PictureSize = 32;
constexpr int ScreenMargin = 8;
constexpr int AlertWidth = 320;
}

// With the default timings this gives 10 steps of 25 ms from 0.1 to 1.0, one step after 3000 ms
// that repeats 1.0, then 10 steps of 50 ms from 0.9 to 0.0: 21 steps over 3750 ms. A step count of
// zero skips its loop, so nothing is divided by zero, and the stay step keeps the list from ever
// being empty.
std::vector<PopupMessage::Step> PopupMessage::schedule(const Timings& timings)
{
    std::vector<Step> steps;
    for (int step = 1; step <= timings.fadeInSteps; ++step)
        steps.push_back({timings.fadeInIntervalMs, double(step) / timings.fadeInSteps});
    steps.push_back({timings.stayMs, 1.0});
    for (int step = timings.fadeOutSteps - 1; step >= 0; --step)
        steps.push_back({timings.fadeOutIntervalMs, double(step) / timings.fadeOutSteps});
    return steps;
}

PopupMessage* PopupMessage::show(const QString& message, const QString& count, const Timings& timings)
{
    auto* alert = new PopupMessage(message, count, timings);
    alert->start();
    return alert;
}

PopupMessage::PopupMessage(const QString& message, const QString& count, const Timings& timings)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_schedule(schedule(timings))
{
    setObjectName(QStringLiteral("PopupMessage"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("#PopupMessage { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                 "stop:0 #FFFFFF, stop:1 #DCE6F4); border: 1px solid #7A96C2; }"));
    // A plain QWidget subclass paints its style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(AlertWidth);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgUyari"));
    picture->setPixmap(SignPicture::draw(SignPicture::Sign::Alert, PictureSize, devicePixelRatioF()));
    auto* header = new QLabel(QStringLiteral("%1 (%2)").arg(QStringLiteral("Uyari"), count), this);
    header->setObjectName(QStringLiteral("lblBaslik"));
    header->setTextFormat(Qt::PlainText);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    m_lblMesaj = new QLabel(message, this);
    m_lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    m_lblMesaj->setTextFormat(Qt::PlainText);  // database texts (customer names) are never markup
    m_lblMesaj->setWordWrap(true);
    m_lblMesaj->setCursor(Qt::PointingHandCursor);
    m_lblMesaj->installEventFilter(this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(header, 0, 1);
    layout->addWidget(m_lblMesaj, 1, 1);
    layout->setColumnStretch(1, 1);

    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &PopupMessage::nextStep);
}

void PopupMessage::start()
{
    setWindowOpacity(0.0);
    adjustSize();
    WindowPlacement::bottomRightOfDesktop(*this, ScreenMargin);
    QWidget::show();
    m_nextStep = 0;
    // front() needs no check because schedule() always adds the stay step.
    m_timer.start(m_schedule.front().delayMs);
}

void PopupMessage::nextStep()
{
    const Step& step = m_schedule[m_nextStep++];
    setWindowOpacity(step.opacity);
    emit opacityStepped(step.opacity);
    if (m_nextStep < m_schedule.size())
        m_timer.start(m_schedule[m_nextStep].delayMs);
    else
        close();
}

bool PopupMessage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lblMesaj && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit messageClicked();
        return true;
    }
    // Other events, such as presses and right-button releases, go on to the label.
    return QWidget::eventFilter(watched, event);
}

}  // namespace kv::widgets
