#pragma once
#include <QDialog>

namespace kv {
class TProperties;
namespace platform { class WebView; }
}  // namespace kv

namespace kv::finance {

// "Kargom Nerede": the cargo company's tracking page for one shipment, in a web view.
class TfrmKargoNerede : public QDialog {
    Q_OBJECT
public:
    TfrmKargoNerede(const TProperties& profile, QWidget* parent = nullptr);

    QString fKargoNo;  // set by the opener
    // The tracking address: the setting's page with txtSiparisNo and musterino.
    QUrl address() const;
    platform::WebView* webView() const { return m_web; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    const TProperties& m_profile;
    platform::WebView* m_web = nullptr;
    bool m_opened = false;
};

}  // namespace kv::finance
