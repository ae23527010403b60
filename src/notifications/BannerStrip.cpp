/*
 * Builds a strip of pictures with two step buttons over it and lays them out. The constructor is
 * private, so a strip comes from one of the two static factories, which create the frame, then its
 * pictures, then its buttons. Horizontal positions are settled in resizeEvent, which uses m_left,
 * m_prior and m_next without a null check, so a factory has to set them before the first layout.
 * There a null m_right is what marks the footer.
 */
#include "notifications/BannerStrip.h"
#include "notifications/BannerPicture.h"
#include <QResizeEvent>
#include <QToolButton>

namespace kv::notifications {

namespace {
constexpr int kBannerWidth = 345;
constexpr int kBannerHeight = 152;
constexpr int kButtonSize = 22;
}  // namespace

BannerStrip::BannerStrip(const QString& name, int height, int buttonsTop, QWidget* parent)
    : QFrame(parent), m_buttonsTop(buttonsTop)
{
    setObjectName(name);
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

BannerStrip* BannerStrip::bannerStrip(const QString& edition, QWidget* parent)
{
    // The names are compared with exact case; an edition that matches neither gets 154 and 118.
    const auto [height, buttonsTop] = edition == QStringLiteral("Merdo")     ? std::pair{91, 54}
                                      : edition == QStringLiteral("torvesk") ? std::pair{150, 110}
                                                                             : std::pair{154, 118};
    auto* strip = new BannerStrip(QStringLiteral("Panel41"), height, buttonsTop, parent);
    strip->m_left = new BannerPicture(QStringLiteral("imgLeftBanner"), strip);
    strip->m_right = new BannerPicture(QStringLiteral("imgRightBanner"), strip);
    strip->m_prior = strip->button(QStringLiteral("btnPrior"), Qt::LeftArrow, QStringLiteral("Geri"));
    strip->m_next = strip->button(QStringLiteral("btnNext"), Qt::RightArrow, QStringLiteral("İleri"));
    return strip;
}

BannerStrip* BannerStrip::footer(QWidget* parent)
{
    constexpr int height = 54;
    // (54 - 22) / 2 puts the buttons 16 pixels down, centred in the footer's height.
    auto* strip = new BannerStrip(QStringLiteral("pnlFooter"), height, (height - kButtonSize) / 2, parent);
    strip->m_followFrom = 900;
    strip->m_left = new BannerPicture(QStringLiteral("imgFooter"), strip);
    strip->m_prior = strip->button(QStringLiteral("btnFooterPrior"), Qt::LeftArrow, QStringLiteral("Geri"));
    strip->m_next = strip->button(QStringLiteral("btnFooterNext"), Qt::RightArrow, QStringLiteral("İleri"));
    return strip;
}

QToolButton* BannerStrip::button(const QString& name, Qt::ArrowType arrow, const QString& hint)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setStyleSheet(QStringLiteral("QToolButton { background: rgba(255, 255, 255, 150); border-radius: 3px; }"));
    // An x of 0 also means "not placed yet": resizeEvent tests it to give the footer's buttons
    // their first position.
    button->setGeometry(0, m_buttonsTop, kButtonSize, kButtonSize);
    return button;
}

// The two banners keep their own size, the left one at the strip's left end and the right
// one at its right end under the buttons; the footer's picture takes the whole strip.
void BannerStrip::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const int width = event->size().width();
    const int height = event->size().height();
    if (m_right) {
        // Keeps one pixel free above and below: a height of 154 gives the full 152, and 91 gives
        // 89.
        const int pictureHeight = std::min(kBannerHeight, std::max(0, height - 2));
        // At most half the strip, so the two pictures cannot overlap: a width of 600 gives 300
        // each.
        const int pictureWidth = std::min(kBannerWidth, width / 2);
        m_left->setGeometry(0, 1, pictureWidth, pictureHeight);
        m_right->setGeometry(width - pictureWidth, 1, pictureWidth, pictureHeight);
    } else {
        m_left->setGeometry(0, 0, width, height);
    }
    // Banner buttons move at every resize, footer buttons only from m_followFrom up or while
    // unplaced. A footer first laid out at 800 puts them at 736 and 760; growing to 850 leaves
    // them there, and 900 moves them to 836 and 860.
    if (m_right || m_left->width() >= m_followFrom || m_prior->x() == 0) {
        m_prior->move(width - 64, m_buttonsTop);
        m_next->move(width - 40, m_buttonsTop);
    }
    m_prior->raise();
    m_next->raise();
}

}  // namespace kv::notifications
