/*
 * Shows one message, either a text or a picture, in a frameless dialog. The constructor builds
 * both views hidden; the first show event picks one by fTip, sets the size and centres the window.
 * The caller must therefore fill the public fields and call loadPicture before showing it.
 */
#include "notifications/TfrmBildirim.h"
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kv::notifications {

namespace {
constexpr QSize kDefaultSize(400, 250);
constexpr QSize kUnreadablePictureSize(408, 371);
}  // namespace

TfrmBildirim::TfrmBildirim(const QString& title, const QString& heading, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_heading(heading)
{
    setObjectName(QStringLiteral("frmBildirim"));
    setWindowTitle(title);
    resize(kDefaultSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_imgResim = new QLabel(this);
    m_imgResim->setObjectName(QStringLiteral("imgResim"));
    // The label stretches its pixmap to its own size, so a window made smaller by showPicture
    // still shows the whole picture.
    m_imgResim->setScaledContents(true);
    m_imgResim->hide();
    layout->addWidget(m_imgResim);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Panel2"));
    m_panel->setStyleSheet(QStringLiteral("#Panel2 { border: 1px solid #7a0000; background: qlineargradient(x1:0, y1:0,"
                                          " x2:0, y2:1, stop:0 #ffffff, stop:1 #e4e8ef); }"));
    auto* panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 12);
    m_lblCompany = new QLabel(m_panel);
    m_lblCompany->setObjectName(QStringLiteral("lblCompany"));
    m_lblCompany->setTextFormat(Qt::PlainText);
    m_lblCompany->setAlignment(Qt::AlignCenter);
    m_lblCompany->setMinimumHeight(34);
    m_lblCompany->setStyleSheet(QStringLiteral("background: #c00000; color: white; font-weight: bold; font-size: 15px;"));
    m_lblMesaj = new QLabel(m_panel);
    m_lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    // Plain text keeps any markup in the message from being interpreted; the letters appear as
    // they were sent.
    m_lblMesaj->setTextFormat(Qt::PlainText);
    m_lblMesaj->setAlignment(Qt::AlignCenter);
    m_lblMesaj->setWordWrap(true);
    m_lblMesaj->setContentsMargins(16, 8, 16, 0);
    QFont text = m_lblMesaj->font();
    text.setPointSize(text.pointSize() + 2);
    m_lblMesaj->setFont(text);
    panelLayout->addWidget(m_lblCompany);
    panelLayout->addWidget(m_lblMesaj, 1);
    m_panel->hide();
    layout->addWidget(m_panel);
}

// The format is fixed to PNG, so other data leaves a null image, which showPicture tests for.
void TfrmBildirim::loadPicture(const QByteArray& png) { m_picture = QImage::fromData(png, "PNG"); }

// Prepared on its first showing only (a show event also comes when the window is restored).
void TfrmBildirim::showEvent(QShowEvent* event)
{
    if (!m_prepared) {
        // With an fTip other than "M" or "R" both views stay hidden and the empty window keeps its
        // default size.
        m_prepared = true;
        if (fTip == QStringLiteral("M"))
            showText();
        else if (fTip == QStringLiteral("R"))
            showPicture();
        // Comes after the view is chosen, because showPicture may change the size that the
        // centring uses.
        centreOnDesktop();
    }
    QDialog::showEvent(event);
}

void TfrmBildirim::showText()
{
    m_panel->show();
    m_lblCompany->show();
    m_lblCompany->setText(m_heading);
    m_lblMesaj->setText(fMesaj);
}

// The picture at its own size; one larger than the screen is scaled down to fit it.
void TfrmBildirim::showPicture()
{
    m_imgResim->show();
    // Without a readable picture the window still opens, empty, at a fixed size.
    if (m_picture.isNull()) {
        setFixedSize(kUnreadablePictureSize);
        return;
    }
    QSize size = m_picture.size();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size();
        // One side too large is enough to scale, and the proportions are kept: 3000 x 1000 in a
        // room of 1500 x 800 becomes 1500 x 500.
        if (size.width() > room.width() || size.height() > room.height())
            size.scale(room, Qt::KeepAspectRatio);
    }
    m_imgResim->setPixmap(QPixmap::fromImage(m_picture));
    setFixedSize(size);
}

void TfrmBildirim::centreOnDesktop()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        // Uses the centre of the available area, not half its size, since that area need not begin
        // at 0,0 when a taskbar or panel takes up an edge.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TfrmBildirim::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // Closes the dialog with the result Accepted; the line before only marks the mouse event as
    // handled.
    accept();
}

}  // namespace kv::notifications
