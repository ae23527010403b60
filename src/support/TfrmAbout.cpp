/*
 * Shows a modal window with a picture drawn in code, so no image file is needed, above the version
 * text and a button that closes it. open() is the usual way in: it builds the window, waits for it
 * to close and lets it go.
 */
#include "support/TfrmAbout.h"
#include "core/ProgramVersion.h"
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::support {

namespace {
// The maker's picture: its name on a dark band with a bright mark.
QPixmap makerPicture()
{
    // Needs no clearing first, as the gradient covers the whole area.
    QPixmap pixmap(380, 170);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, pixmap.width(), pixmap.height());
    band.setColorAt(0, QColor("#10243f"));
    band.setColorAt(1, QColor("#2d5f9a"));
    painter.fillRect(pixmap.rect(), band);
    painter.setPen(QPen(QColor("#f5b400"), 10));
    // The circle has its centre at (73, 85) and a radius of 45. The line starts inside it at (100,
    // 112) and runs out along the diagonal, which makes the mark a "Q".
    painter.drawEllipse(QRectF(28, 40, 90, 90));
    painter.drawLine(QPointF(100, 112), QPointF(128, 140));
    QFont font(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(140, 40, 230, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QOR"));
    font.setPointSize(16);
    font.setBold(false);
    // The painter holds its own copy of the font, so the changed one must be set again.
    painter.setFont(font);
    painter.drawText(QRectF(140, 92, 230, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Yazılım"));
    return pixmap;
}
}  // namespace

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("QOR Yazılım"));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgLogo"));
    picture->setPixmap(makerPicture());
    auto* version = new QLabel(QStringLiteral("Versiyon: ") + ProgramVersion(), this);
    version->setObjectName(QStringLiteral("lblVersiyon"));
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnTamam"));
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignCenter);
    layout->addWidget(version, 0, Qt::AlignCenter);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    // The window takes its size from its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmAbout::open(QWidget* parent)
{
    TfrmAbout window(parent);
    window.exec();
}

}  // namespace kv::support
