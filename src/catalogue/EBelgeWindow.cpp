/*
 * Shows one web address in a modal dialog. open() builds the dialog on the stack, stores the
 * address in fWeb and runs exec(); the show event that follows hands the address to the web view.
 * Closing it with the button or the window frame ends exec().
 */
#include "catalogue/EBelgeWindow.h"
#include "platform/WebView.h"
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kv::catalogue {

TfrmBelge::TfrmBelge(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBelge"));
    setWindowTitle(QStringLiteral("e-Belge"));
    m_web = new platform::WebView(this);
    m_web->setObjectName(QStringLiteral("wbBelge"));
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_web, 1);
    layout->addWidget(tamam, 0, Qt::AlignRight);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    resize(1000, 720);
}

void TfrmBelge::open(const QString& address, QWidget* parent)
{
    TfrmBelge window(parent);
    // fWeb has to be filled before exec(), because showEvent reads it once and a later change is
    // not picked up.
    window.fWeb = address;
    window.exec();
}

// A show event also comes with every restore of the window: the page is opened once.
void TfrmBelge::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    m_web->open(QUrl(fWeb));
}

}  // namespace kv::catalogue
