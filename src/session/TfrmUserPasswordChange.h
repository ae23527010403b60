#pragma once
#include <QDialog>

class QLineEdit;

namespace kv {

class AppContext;

// The user's own password change; in compulsory mode it cannot be left before a change.
class TfrmUserPasswordChange : public QDialog {
    Q_OBJECT
public:
    TfrmUserPasswordChange(AppContext& context, bool compulsory, QWidget* parent = nullptr);

    bool Zorunlu() const { return m_zorunlu; }
    void btnOkClick();
    void done(int result) override;

    // Opens the window modally and frees it after.
    static void open(AppContext& context, bool compulsory, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool refuse(const char* text, QLineEdit* box);
    bool oldPasswordMatches(const QString& digest);
    void storeNewPassword(const QString& digest);
    bool keptInCustomerRecord() const;

    AppContext& m_context;
    QLineEdit* m_old = nullptr;
    QLineEdit* m_new = nullptr;
    QLineEdit* m_confirm = nullptr;
    bool m_zorunlu = false;
};

}  // namespace kv
