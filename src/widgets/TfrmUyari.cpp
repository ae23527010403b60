/*
 * Lays out a message with its sign above a row of buttons. The constructor creates the text label
 * first, then asks signColumn and buttonRow for the two layouts that it nests. The label is kept
 * as a member because copyText reads the message back from it when the copy button is pressed.
 */
#include "widgets/TfrmUyari.h"
#include "widgets/MessageLabel.h"
#include "widgets/SignPicture.h"
#include "widgets/WindowPlacement.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::widgets {

namespace {

constexpr int SignSize = 32;

QLabel* signLabel(const QString& name, SignPicture::Sign sign, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(SignPicture::draw(sign, SignSize, parent->devicePixelRatioF()));
    label->setFixedSize(SignSize, SignSize);
    // Each sign starts hidden and signColumn shows one of them. An explicitly hidden child stays
    // hidden when its window is shown.
    label->hide();
    return label;
}

}  // namespace

TfrmUyari::TfrmUyari(const QString& text, MessageKind kind, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_lblMesaj(new MessageLabel(text, this))
{
    setObjectName(QStringLiteral("frmUyari"));
    auto* body = new QHBoxLayout;
    body->addLayout(signColumn(kind));
    body->addWidget(m_lblMesaj, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttonRow());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The three signs, of which only the one of the message's kind is shown.
QLayout* TfrmUyari::signColumn(MessageKind kind)
{
    // All three labels exist whatever the kind, so each can be found by its object name. A kind
    // other than Positive or Caution shows imgUyari. Hidden labels take no room in the layout, so
    // the visible one stands at the top.
    auto* imgOlumlu = signLabel(QStringLiteral("imgOlumlu"), SignPicture::Sign::Positive, this);
    auto* imgDikkat = signLabel(QStringLiteral("imgDikkat"), SignPicture::Sign::Caution, this);
    auto* imgUyari = signLabel(QStringLiteral("imgUyari"), SignPicture::Sign::Warning, this);
    (kind == MessageKind::Positive ? imgOlumlu : kind == MessageKind::Caution ? imgDikkat : imgUyari)->show();
    auto* column = new QVBoxLayout;
    column->addWidget(imgOlumlu);
    column->addWidget(imgDikkat);
    column->addWidget(imgUyari);
    column->addStretch();
    return column;
}

// "Tamam" in the middle, the small copy button on the left.
QLayout* TfrmUyari::buttonRow()
{
    auto* btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);

    auto* btnCopy = new QPushButton(this);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnCopy->setIcon(QIcon(SignPicture::draw(SignPicture::Sign::Copy, 16, devicePixelRatioF())));
    btnCopy->setFixedSize(24, 24);
    // Keeps Enter on "Tamam" even when the copy button has the focus.
    btnCopy->setAutoDefault(false);
    connect(btnCopy, &QPushButton::clicked, this, &TfrmUyari::copyText);

    auto* row = new QHBoxLayout;
    row->addWidget(btnCopy);
    row->addStretch();
    row->addWidget(btnTamam);
    row->addStretch();
    // Balances the copy button: 24 pixels on the left and 24 on the right, so the equal stretches
    // put "Tamam" in the true middle.
    row->addSpacing(btnCopy->width());
    return row;
}

void TfrmUyari::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    WindowPlacement::centreOnDesktop(*this);
}

// Copies the whole message, and the window stays open.
void TfrmUyari::copyText() { QGuiApplication::clipboard()->setText(m_lblMesaj->text()); }

}  // namespace kv::widgets
