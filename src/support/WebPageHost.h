#pragma once
#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;

namespace kv::support {

// The place of an embedded browser on a page (catalogue links, parts catalogue, OEM prices).
// Until the program has its own web view the page opens in the system's browser and the
// place shows the address; only http and https addresses are opened.
class WebPageHost : public QWidget {
    Q_OBJECT
public:
    explicit WebPageHost(const QString& objectName, QWidget* parent = nullptr);

    // False, and nothing opens, for an address that is not http or https.
    bool navigate(const QString& address);
    void reload();
    QString address() const { return m_address.toString(); }

    static bool isWebAddress(const QUrl& url);
    // Opens an address outside the program; a test puts a recorder here.
    static std::function<bool(const QUrl&)> systemBrowser;

signals:
    void navigated(const QString& address);

private:
    QUrl m_address;
    QLabel* m_shown;
};

}  // namespace kv::support
