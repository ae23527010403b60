/*
 * Shows a web address either in an embedded engine or by handing it to the system browser, with a
 * label reporting the latter and failures. open is the central path: it checks the address,
 * remembers it for reload and chooses between openInside and openInSystemBrowser. Label and engine
 * share one stacked layout, so one of them is visible at a time. The replacement for the system
 * browser is shared by all views of the process.
 */
#include "platform/WebView.h"
#include "platform/WebAddress.h"
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QStackedLayout>
#include <QStandardPaths>
#include <QThread>
#include <unistd.h>
#ifdef KV_HAVE_WEBENGINE
#include <QWebEngineView>
#endif

namespace kv::platform {

namespace {
// A function-local static, created on first use, so setSystemBrowser does not depend on the order
// of static initialisation.
WebView::SystemBrowser& systemBrowser()
{
    static WebView::SystemBrowser browser;
    return browser;
}

// Chromium will not start its sandbox as root; only then is it switched off.
void allowEngineAsRoot()
{
    // A value already set in the environment is kept.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
}  // namespace

WebView::WebView(QWidget* parent) : QWidget(parent)
{
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("lblWebDurum"));
    // Plain text, because notices contain the address and markup in it must not be interpreted.
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setWordWrap(true);
    m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_stack->addWidget(m_notice);
}

WebView::~WebView() = default;

bool WebView::embeddedAvailable()
{
#ifdef KV_HAVE_WEBENGINE
    return true;
#else
    return false;
#endif
}

void WebView::prepareProcess()
{
#ifdef KV_HAVE_WEBENGINE
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    allowEngineAsRoot();
#endif
}

QString WebView::cacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/QtWebEngine/Default");
}

void WebView::clearCacheInBackground()
{
    // The folder is worked out on the calling thread and captured by value, so the worker shares
    // no data with the view.
    QThread* thread = QThread::create([folder = cacheFolder()] { QDir(folder).removeRecursively(); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void WebView::setSystemBrowser(SystemBrowser browser) { systemBrowser() = std::move(browser); }

bool WebView::openInSystemBrowser(const QUrl& address)
{
    if (!WebAddress::isWebAddress(address))
        return false;
    if (systemBrowser())
        return systemBrowser()(address);
    return QDesktopServices::openUrl(address);
}

bool WebView::open(const QUrl& address)
{
    if (!WebAddress::isWebAddress(address)) {
        showNotice(QStringLiteral("Geçersiz web adresi:\n") + address.toString());
        return false;
    }
    // Stored before the attempt, so reload can retry an address the browser refused; an invalid
    // address leaves the previous one in place.
    m_address = address;
    if (showsPagesInside())
        return openInside(address);
    if (!openInSystemBrowser(address)) {
        showNotice(QStringLiteral("Sayfa açılamadı:\n") + address.toString());
        return false;
    }
    showNotice(QStringLiteral("Sayfa web tarayıcınızda açıldı:\n") + address.toString());
    emit addressOpened(address, false);
    return true;
}

// Returns false before the first accepted address. Going through open means that a change made by
// setExternal takes effect here too.
bool WebView::reload() { return m_address.isValid() && open(m_address); }

bool WebView::openInside(const QUrl& address)
{
#ifdef KV_HAVE_WEBENGINE
    if (!m_engine) {
        // Repeated here for a program that did not call prepareProcess; it has to happen before
        // the engine is created.
        allowEngineAsRoot();
        auto* engine = new QWebEngineView(this);
        engine->setObjectName(QStringLiteral("webEngine"));
        m_stack->addWidget(engine);
        m_engine = engine;
    }
    static_cast<QWebEngineView*>(m_engine)->load(address);
    m_stack->setCurrentWidget(m_engine);
    // load returns at once, so the signal tells that loading was started, not that the page
    // arrived.
    emit addressOpened(address, true);
    return true;
#else
    // open does not come here in such a build, since embeddedAvailable is false.
    Q_UNUSED(address);
    return false;
#endif
}

void WebView::showNotice(const QString& text)
{
    m_notice->setText(text);
    m_stack->setCurrentWidget(m_notice);
}

}  // namespace kv::platform
