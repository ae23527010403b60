#pragma once
#include <QDialog>

class QLineEdit;

namespace kv {
class AppContext;
}

namespace kv::finance {

// "Şifrenizi giriniz..": the password of this customer terminal guarding the account
// statement. "Tamam" closes it only for the right password. The typed password's digest is
// compared by the server with this terminal's password column alone; no stored password or
// digest comes to the client.
class TfrmNetsisSifre : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNetsisSifre(AppContext& context, QWidget* parent = nullptr);

private:
    void btnTamamClick();

    AppContext& m_context;
    QLineEdit* m_sifre = nullptr;
};

// The guard of the page "Cari Hareket": asked when the page is shown to a customer while the
// server setting is on, unlocked by the right password until the finance area is left or
// entered again through the "Finans" button.
class StatementGuard {
public:
    explicit StatementGuard(AppContext& context) : m_context(context) {}

    // True when the page may be shown (no guard, or unlocked now or before).
    bool pageShown(QWidget* parent);
    // Locks the page again.
    void financeLeft() { m_unlocked = false; }
    bool unlocked() const { return m_unlocked; }

private:
    // IslemSorgu: whether the dialog ended with OK.
    bool IslemSorgu(QWidget* parent);

    AppContext& m_context;
    bool m_unlocked = false;
};

}  // namespace kv::finance
