/*
 * Shows a shipment's tracking page in a web view, loading it when the dialog is first shown. The
 * opener sets fKargoNo after construction and before showing, because address reads it only when
 * the page is opened.
 */
#include "finance/TfrmKargoNerede.h"
#include "core/TProperties.h"
#include "platform/WebAddress.h"
#include "platform/WebView.h"
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::finance {

// The profile is kept by reference, so it must outlive the dialog.
TfrmKargoNerede::TfrmKargoNerede(const TProperties& profile, QWidget* parent) : QDialog(parent), m_profile(profile)
{
    setObjectName(QStringLiteral("frmKargoNerede"));
    setWindowTitle(QStringLiteral("Kargom Nerede"));
    m_web = new platform::WebView(this);
    m_web->setObjectName(QStringLiteral("wbKargo"));
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("btnKapat"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_web, 1);
    layout->addWidget(kapat, 0, Qt::AlignRight);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    resize(1000, 700);
}

QUrl TfrmKargoNerede::address() const
{
    return platform::WebAddress::build(m_profile.KargoTakipUrl, QString(),
                                       {{QStringLiteral("txtSiparisNo"), fKargoNo},
                                        {QStringLiteral("musterino"), m_profile.KargoMusteriNo}});
}

void TfrmKargoNerede::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can get further show events, for instance when it is restored; the flag keeps them
    // from reloading the page.
    if (m_opened)
        return;
    m_opened = true;
    m_web->open(address());
}

}  // namespace kv::finance
