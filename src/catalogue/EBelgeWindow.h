#pragma once
#include <QDialog>

namespace kv::platform { class WebView; }

namespace kv::catalogue {

// The e-document window "e-Belge": a web view filling the window, opened on the address in
// fWeb when the window is first shown (inside the program where the web engine is present,
// else in the system's web browser). Only web addresses (http, https) are opened.
class TfrmBelge : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBelge(QWidget* parent = nullptr);

    // Set by the opener before showing.
    QString fWeb;

    // Opens the window modally for one address and frees it after.
    static void open(const QString& address, QWidget* parent);

    platform::WebView* webView() const { return m_web; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    platform::WebView* m_web = nullptr;
    bool m_opened = false;
};

}  // namespace kv::catalogue
