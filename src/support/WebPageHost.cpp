/*
 * Accepts an address for a page, hands it to the system browser and shows it in a label. Accepted
 * addresses are kept in m_address, which reload() sends through navigate() again, so the browser
 * call and the signal repeat.
 */
#include "support/WebPageHost.h"
#include <QDesktopServices>
#include <QLabel>
#include <QVBoxLayout>

namespace kv::support {

std::function<bool(const QUrl&)> WebPageHost::systemBrowser = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
};

WebPageHost::WebPageHost(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    m_shown = new QLabel(this);
    m_shown->setObjectName(objectName + QStringLiteral("Adres"));
    // Plain text keeps Qt from reading markup in a displayed address.
    m_shown->setTextFormat(Qt::PlainText);
    m_shown->setAlignment(Qt::AlignCenter);
    m_shown->setWordWrap(true);
    m_shown->setStyleSheet(QStringLiteral("color: #555;"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_shown);
    setMinimumSize(200, 120);
}

bool WebPageHost::isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"));
}

bool WebPageHost::navigate(const QString& address)
{
    // fromUserInput() completes loose input: a bare host name gets http, while a local path
    // becomes a file URL and is refused below. A refusal leaves m_address at the last accepted
    // page.
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    if (address.trimmed().isEmpty() || !isWebAddress(url)) {
        m_shown->setText(address.trimmed().isEmpty() ? QString() : QStringLiteral("Açılamayan adres: ") + address);
        return false;
    }
    m_address = url;
    m_shown->setText(QStringLiteral("Sayfa tarayıcıda açıldı:\n") + url.toString());
    if (systemBrowser)
        systemBrowser(url);
    emit navigated(url.toString());
    return true;
}

void WebPageHost::reload()
{
    if (m_address.isValid())
        navigate(m_address.toString());
}

}  // namespace kv::support
