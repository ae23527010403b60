/*
 * Shows the JPEG of a banner row and reports double clicks. showRow may be called after every step
 * of any list, because it decodes again only when the bytes have changed.
 */
#include "notifications/BannerPicture.h"
#include "notifications/BannerList.h"
#include <QImage>
#include <QMouseEvent>

namespace kv::notifications {

BannerPicture::BannerPicture(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    setScaledContents(true);
    setToolTip(QStringLiteral("Detaylar için çift tıklayınız.."));
    setCursor(Qt::PointingHandCursor);
}

void BannerPicture::showRow(const BannerRow* row)
{
    const QByteArray bytes = row ? row->resim : QByteArray();
    // Compares buffer address and size, not contents. m_shown shares the buffer and keeps it
    // alive, so its address cannot pass to another picture.
    if (!m_picture.isNull() && bytes.constData() == m_shown.constData() && bytes.size() == m_shown.size())
        return;  // the same picture stays
    m_shown = bytes;
    m_picture = QPixmap::fromImage(QImage::fromData(bytes, "JPEG"));
    if (m_picture.isNull())
        clear();
    else
        setPixmap(m_picture);
}

void BannerPicture::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    emit doubleClicked();
}

}  // namespace kv::notifications
