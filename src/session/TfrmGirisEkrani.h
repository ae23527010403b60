#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class AppContext;
class LoginService;
class TProperties;

// The login window: user code and password, the remembered values of Ayarlar.ini,
// the port check and the remote-support link.
class TfrmGirisEkrani : public QDialog {
    Q_OBJECT
public:
    TfrmGirisEkrani(AppContext& context, QWidget* parent = nullptr);
    ~TfrmGirisEkrani() override;

    // Asked before a login whether the update server offers a newer version.
    std::function<bool()> newerVersionAvailable = [] { return false; };
    std::function<void()> runUpdateWizard;
    // Runs after an accepted customer login to load the customer into the session.
    std::function<void(const QString& code, int terminal)> loadCustomer;
    // Starts the remote-support program.
    std::function<void()> startRemoteSupport;

    void done(int result) override;
    const LoginService& login() const { return *m_login; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    bool FormCloseQuery(int result);
    void FormClose();
    bool actOnLoginResult(int code);
    void applyLocalBox();
    static QString brokenSettingsMessage(const TProperties& profile, const QString& problem);
    void showLoginPicture();
    void openPortCheck();

    AppContext& m_context;
    std::unique_ptr<LoginService> m_login;
    QLabel* m_logo = nullptr;
    QLabel* m_version = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_rememberPassword = nullptr;
    QCheckBox* m_local = nullptr;
    QLabel* m_terminal = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    int m_loginKind = 1;
    bool m_guard = false;
    bool m_shownOnce = false;
};

}  // namespace kv
