/*
 * Shows a picture in a label and turns scaling on or off with each left click.
 */
#include "catalogue/ResimImage.h"
#include <QMouseEvent>

namespace kv::catalogue {

ResimImage::ResimImage(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Ignores the pixmap's size hint, so a large picture does not force the page and window to
    // grow.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void ResimImage::setPicture(const QImage& picture) { setPixmap(QPixmap::fromImage(picture)); }

void ResimImage::mousePressEvent(QMouseEvent* event) { event->accept(); }

// A click: pressed and released over the picture.
void ResimImage::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the label leaves the scaling unchanged.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        setScaledContents(!hasScaledContents());
    event->accept();
}

}  // namespace kv::catalogue
