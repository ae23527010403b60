#include "catalogue/ResimImage.h"
#include <QMouseEvent>

namespace kv::catalogue {

ResimImage::ResimImage(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void ResimImage::setPicture(const QImage& picture) { setPixmap(QPixmap::fromImage(picture)); }

void ResimImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        setScaledContents(!hasScaledContents());
    QLabel::mousePressEvent(event);
}

}  // namespace kv::catalogue
