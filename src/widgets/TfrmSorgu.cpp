/*
 * Builds a question window from a sign, the text and two buttons, and leaves the result to
 * QDialog: the buttons are wired to accept and reject, so the caller reads the answer from exec.
 */
#include "widgets/TfrmSorgu.h"
#include "widgets/MessageLabel.h"
#include "widgets/SignPicture.h"
#include "widgets/WindowPlacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::widgets {

namespace {

constexpr int SignSize = 32;

QLayout* pictureColumn(QWidget* window)
{
    auto* picture = new QLabel(window);
    picture->setObjectName(QStringLiteral("imgSoru"));
    picture->setPixmap(SignPicture::draw(SignPicture::Sign::Question, SignSize, window->devicePixelRatioF()));
    // Fixed in logical pixels; the pixmap itself holds more pixels on a scaled screen.
    picture->setFixedSize(SignSize, SignSize);
    auto* column = new QVBoxLayout;
    column->addWidget(picture);
    // Keeps the sign at the top when the text is taller.
    column->addStretch();
    return column;
}

}  // namespace

TfrmSorgu::TfrmSorgu(const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSorgu"));
    setWindowTitle(QStringLiteral("Onay"));
    auto* body = new QHBoxLayout;
    body->addLayout(pictureColumn(this));
    body->addWidget(new MessageLabel(text, this), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttonRow());
    // The window follows the size its content needs, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QLayout* TfrmSorgu::buttonRow()
{
    auto* btnEvet = new QPushButton(QStringLiteral("Evet"), this);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    btnEvet->setDefault(true);
    connect(btnEvet, &QPushButton::clicked, this, &QDialog::accept);
    auto* btnHayir = new QPushButton(QStringLiteral("Hayır"), this);
    btnHayir->setObjectName(QStringLiteral("btnHayir"));
    // Buttons in a dialog are auto-default, so "Hayır" would take over as the default button when
    // focused. This keeps that role with "Evet".
    btnHayir->setAutoDefault(false);
    connect(btnHayir, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(btnEvet);
    row->addWidget(btnHayir);
    row->addStretch();
    return row;
}

void TfrmSorgu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Comes after the base class, which may place the dialog itself, so that the centred position
    // is the one that stays.
    WindowPlacement::centreOnDesktop(*this);
}

}  // namespace kv::widgets
