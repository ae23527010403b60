#pragma once
#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QStackedLayout;

namespace kv::platform {

// A web page inside a window of the program: on Qt WebEngine when the program was built with
// it, else (or when set external) each address goes to the system's default browser and the
// view says so. Only http and https addresses are opened, in either mode.
class WebView : public QWidget {
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    // Opens the address; false when it is not a web address or the browser refused it.
    bool open(const QUrl& address);
    // Opens the last address again.
    bool reload();
    QUrl address() const { return m_address; }

    // External: every address goes to the system browser even where the engine is present.
    void setExternal(bool external) { m_external = external; }
    bool external() const { return m_external; }
    // Whether pages are shown inside this view.
    bool showsPagesInside() const { return embeddedAvailable() && !m_external; }

    static bool embeddedAvailable();
    // Hands an address to the system's default browser (web addresses only).
    static bool openInSystemBrowser(const QUrl& address);
    // Replaces the system browser (tests see the addresses handed on); empty restores it.
    using SystemBrowser = std::function<bool(const QUrl&)>;
    static void setSystemBrowser(SystemBrowser browser);
    // Called before the application object exists: the engine shares GL contexts, and its
    // sandbox is switched off only when the program runs as root (Chromium refuses otherwise).
    static void prepareProcess();
    // The embedded browser's disk cache left by earlier runs, removed once on a thread of its
    // own that frees itself, so the window thread never waits for the disk.
    static QString cacheFolder();
    static void clearCacheInBackground();

signals:
    // An address was opened, inside the view or in the system browser.
    void addressOpened(const QUrl& address, bool inside);

private:
    bool openInside(const QUrl& address);
    void showNotice(const QString& text);

    QStackedLayout* m_stack = nullptr;
    QLabel* m_notice = nullptr;
    QWidget* m_engine = nullptr;  // created on the first address shown inside
    QUrl m_address;
    bool m_external = false;
};

}  // namespace kv::platform
