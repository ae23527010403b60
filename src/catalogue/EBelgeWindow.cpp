#include "catalogue/EBelgeWindow.h"
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kv::catalogue {

namespace {
bool isWebAddress(const QUrl& address)
{
    return address.isValid() && (address.scheme() == QStringLiteral("http") || address.scheme() == QStringLiteral("https"));
}
}  // namespace

TfrmBelge::TfrmBelge(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBelge"));
    setWindowTitle(QStringLiteral("e-Belge"));
    m_durum = new QLabel(this);
    m_durum->setObjectName(QStringLiteral("lblDurum"));
    m_durum->setWordWrap(true);
    m_durum->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_durum, 1);
    layout->addWidget(tamam, 0, Qt::AlignRight);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    resize(480, 160);
}

void TfrmBelge::open(const QString& address, QWidget* parent)
{
    TfrmBelge window(parent);
    window.fWeb = address;
    window.exec();
}

void TfrmBelge::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QUrl address(fWeb);
    if (isWebAddress(address) && QDesktopServices::openUrl(address))
        m_durum->setText(QStringLiteral("e-Belge web tarayıcınızda açıldı:\n") + fWeb);
    else
        m_durum->setText(QStringLiteral("e-Belge açılamadı:\n") + fWeb);
}

}  // namespace kv::catalogue
