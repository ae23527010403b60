#pragma once
#include "app/ErrorReport.h"
#include "platform/MailSender.h"
#include <QDialog>

class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kv {

class AppContext;

// The error window: shows one error that no window handled and lets the user mail the
// HTML report to the maker's support, save it, go on, or end the program.
class TfrmHata : public QDialog {
    Q_OBJECT
public:
    static inline const QString Heading =
        QStringLiteral("DİKKAT! Hata Algılandı!\r\nTespit Edilen hata türü : \r\n");
    static inline const QString MailSubject = QStringLiteral("Hata Kaydı");

    // mainWindow owns the window and is closed by "Çıkış"; mailPort is the mail server's port.
    TfrmHata(AppContext& context, QWidget* mainWindow, int mailPort = platform::TMailSend::DefaultPort);

    // Set before the window is shown.
    QString fSenderClassName;
    QString fClassName;
    QString fCaption;
    QString fVersion;
    QString fHata;

    // The report of what the window shows, with the session's customer.
    ErrorReport report() const;
    // True after "Çıkış": the session is over and the main window is closing.
    bool programEnded() const { return m_programEnded; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* addField(QFormLayout* form, const QString& name, const QString& caption);
    QLayout* buttonRow();
    QPushButton* addButton(QLayout* row, const QString& name, const QString& caption);
    void FormShow();
    void btnPOSTAClick();
    void btnKAYDETClick();
    void btnExitClick();
    bool sendReport() const;

    AppContext& m_context;
    QWidget* m_mainWindow;
    int m_mailPort;
    QLineEdit* m_edtZAMAN;
    QLineEdit* m_edtBASLIK;
    QLineEdit* m_edtSINIF;
    QLineEdit* m_edtGONDEREN;
    QLineEdit* m_edtVersiyon;
    QPlainTextEdit* m_memHATA;
    bool m_programEnded = false;
};

}  // namespace kv
