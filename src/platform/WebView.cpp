#include "platform/WebView.h"
#include "platform/WebAddress.h"
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QStackedLayout>
#include <QStandardPaths>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QThread>
#include <unistd.h>

namespace kv::platform {

namespace {
WebView::SystemBrowser& systemBrowser()
{
    static WebView::SystemBrowser browser;
    return browser;
}

#ifdef KV_HAVE_WEBENGINE
Q_LOGGING_CATEGORY(lcWebView, "kv.platform.webview")

// The engine module: beside the program, in <prefix>/lib/kaveltra of an installation, or where
// the build tree made it (for the programs and tests run from there). Empty when none is there.
QString engineModulePath()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString name = QStringLiteral(KV_WEBENGINE_MODULE_NAME);
    for (const QString& candidate : {programFolder + u'/' + name, programFolder + QStringLiteral("/../lib/kaveltra/") + name}) {
        if (QFileInfo::exists(candidate))
            return QFileInfo(candidate).absoluteFilePath();
    }
    const QString built = QStringLiteral(KV_WEBENGINE_BUILD_FILE);
    if (programFolder.startsWith(QStringLiteral(KV_BUILD_TREE)) && QFileInfo::exists(built))
        return built;
    return {};
}

}  // namespace
}  // namespace kv::platform

// Qt's setter of the context every engine view draws in share with (exported by Qt GUI; its
// header is private).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace kv::platform {
namespace {

// The engine draws in a context shared with Qt's own. Qt makes that context at start only when
// told before the application exists, and making it loads the OpenGL driver (tens of MB) at
// every start; it is made here instead, as Qt would make it, right before the engine loads.
void makeSharedContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create())
        qCWarning(lcWebView) << "no OpenGL context: the web engine draws without the graphics card";
    qt_gl_set_global_share_context(context);
}

// The module's two entry points, loaded once, on the first page shown inside.
struct EngineModule {
    QWidget* (*createView)(QWidget* parent) = nullptr;
    void (*load)(QWidget* view, const QUrl& address) = nullptr;
    bool usable() const { return createView && load; }
};

const EngineModule& engineModule()
{
    static const EngineModule module = [] {
        EngineModule loaded;
        makeSharedContext();
        QLibrary library(engineModulePath());
        if (!library.load()) {
            qCWarning(lcWebView) << "web engine not loaded:" << library.errorString();
            return loaded;
        }
        loaded.createView = reinterpret_cast<QWidget* (*)(QWidget*)>(library.resolve("kvCreateWebEngineView"));
        loaded.load = reinterpret_cast<void (*)(QWidget*, const QUrl&)>(library.resolve("kvLoadWebAddress"));
        return loaded;
    }();
    return module;
}
#endif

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
    static const bool present = !engineModulePath().isEmpty();
    return present;
#else
    return false;
#endif
}

void WebView::prepareProcess()
{
#ifdef KV_HAVE_WEBENGINE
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
    m_address = address;
    if (showsPagesInside() && openInside(address))
        return true;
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
        allowEngineAsRoot();
        if (!engineModule().usable())
            return false;
        m_engine = engineModule().createView(this);
        m_engine->setObjectName(QStringLiteral("webEngine"));
        m_stack->addWidget(m_engine);
    }
    engineModule().load(m_engine, address);
    m_stack->setCurrentWidget(m_engine);
    emit addressOpened(address, true);
    return true;
#else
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
