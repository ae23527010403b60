/*
 * The error window: it shows one error in read-only fields and lets the user mail it, save it, go
 * on or end the program. The caller fills the public texts such as fCaption and fHata before
 * showing it, and showEvent copies them into the fields. The mailed and the saved report are both
 * built from those fields. Sending, saving, going on and ending all close the window through
 * accept(), so only m_programEnded tells an ended program from the rest.
 */
#include "app/TfrmHata.h"
#include "app/AppContext.h"
#include "core/SixBitCodec.h"
#include "widgets/Dialogs.h"
#include "widgets/WindowPlacement.h"
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include "core/DelphiFormat.h"
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {

namespace {

// The wait cursor while the report is being mailed.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore; the
    // destructor gives it even when sending throws.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

TfrmHata::TfrmHata(AppContext& context, QWidget* mainWindow, int mailPort)
    : QDialog(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(context),
      m_mainWindow(mainWindow),
      m_mailPort(mailPort)
{
    setObjectName(QStringLiteral("frmHata"));
    setWindowTitle(QStringLiteral("Hata"));
    auto* form = new QFormLayout;
    m_edtZAMAN = addField(form, QStringLiteral("edtZAMAN"), QStringLiteral("Oluşum Zamanı"));
    m_edtBASLIK = addField(form, QStringLiteral("edtBASLIK"), QStringLiteral("Başlık"));
    m_edtSINIF = addField(form, QStringLiteral("edtSINIF"), QStringLiteral("Sınıf Adı"));
    m_edtGONDEREN = addField(form, QStringLiteral("edtGONDEREN"), QStringLiteral("Hatayı Gönderen"));
    m_edtVersiyon = addField(form, QStringLiteral("edtVersiyon"), QStringLiteral("Program Versiyonu"));
    m_memHATA = new QPlainTextEdit(this);
    m_memHATA->setObjectName(QStringLiteral("memHATA"));
    m_memHATA->setReadOnly(true);
    m_memHATA->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form->addRow(QStringLiteral("Hata açıklaması"), m_memHATA);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(buttonRow());
    resize(560, 400);
}

QLineEdit* TfrmHata::addField(QFormLayout* form, const QString& name, const QString& caption)
{
    // The dialog is the parent and deletes the field; the pointers kept in the members do not own
    // it.
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setReadOnly(true);
    form->addRow(caption, field);
    return field;
}

QLayout* TfrmHata::buttonRow()
{
    // Created without a parent; the constructor's addLayout call takes it over.
    auto* row = new QHBoxLayout;
    connect(addButton(row, QStringLiteral("btnPOSTA"), QStringLiteral("Hata Gönder")), &QPushButton::clicked, this,
            &TfrmHata::btnPOSTAClick);
    connect(addButton(row, QStringLiteral("btnKAYDET"), QStringLiteral("Kaydet")), &QPushButton::clicked, this,
            &TfrmHata::btnKAYDETClick);
    QPushButton* btnDEVAM = addButton(row, QStringLiteral("btnDEVAM"), QStringLiteral("Devam"));
    // Enter goes on with the program, the choice that neither sends, saves nor ends anything.
    btnDEVAM->setDefault(true);
    connect(btnDEVAM, &QPushButton::clicked, this, &QDialog::accept);
    connect(addButton(row, QStringLiteral("btnExit"), QStringLiteral("Çıkış")), &QPushButton::clicked, this,
            &TfrmHata::btnExitClick);
    return row;
}

QPushButton* TfrmHata::addButton(QLayout* row, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // Buttons in a dialog are auto-default from the start and would take over Enter when focused;
    // switching this off leaves Enter with the default button.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

void TfrmHata::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The fields are filled anew on every show, so the time is that of showing the window, not of
    // the moment the error was raised.
    FormShow();
    widgets::WindowPlacement::centreOnDesktop(*this);
}

void TfrmHata::FormShow()
{
    m_edtZAMAN->setText(DelphiFormat::dateTimeText(m_context.now()));
    m_edtGONDEREN->setText(fSenderClassName);
    m_edtSINIF->setText(fClassName);
    m_edtBASLIK->setText(fCaption);
    m_edtVersiyon->setText(fVersion);
    m_memHATA->setPlainText(fHata);
}

// Reads the fields back, so the report states what the user sees, including the time already
// shown. Only the customer's code and name come from the context.
ErrorReport TfrmHata::report() const
{
    ErrorReport::Values values;
    values.title = m_edtBASLIK->text();
    values.customerCode = m_context.user->CariKodu;
    values.customerName = m_context.user->Cariisim;
    values.version = m_edtVersiyon->text();
    values.time = m_edtZAMAN->text();
    values.className = m_edtSINIF->text();
    values.sender = m_edtGONDEREN->text();
    // The text box separates lines with a single LF, while the report uses CR LF throughout.
    values.description = m_memHATA->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    return ErrorReport(values);
}

// The password is kept in the profile in the 6-bit encoding and decoded only for the mail.
bool TfrmHata::sendReport() const
{
    const InstallationSettings& installation = m_context.installation;
    platform::TMailSend mail(installation.mailHost, fCaption + QStringLiteral(" - Kaveltra"),
                             SixBitCodec::decodeText(m_context.properties->FEmailPass), installation.mailUser,
                             m_mailPort);
    // Lives until the function returns, so the normal cursor is back before btnPOSTAClick shows
    // its message.
    const WaitCursor waiting;
    return mail.SendMesaj({installation.supportMailAddress}, MailSubject, report().lines());
}

void TfrmHata::btnPOSTAClick()
{
    // After a failure the window stays open, so the user can try again or save the report instead.
    if (!sendReport()) {
        m_context.dialogs.message(QStringLiteral("Hata gönderilemedi"), MessageKind::Caution);
        return;
    }
    m_context.dialogs.message(QStringLiteral("Hata başarıyla gönderildi"), MessageKind::Positive);
    accept();
}

void TfrmHata::btnKAYDETClick()
{
    // Built before the file dialog opens, so the saved content is fixed at the moment of the
    // click.
    const ErrorReport built = report();
    const QString path = m_context.dialogs.saveFileName(QString(), QStringLiteral("Hata"),
                                                        QStringLiteral("*.html|*.html"), QStringLiteral("html"));
    // Without a path nothing is written, and the error window stays open.
    if (path.isEmpty())
        return;
    if (!built.save(path)) {
        m_context.dialogs.message(QStringLiteral("Dosya kaydedilemedi: ") + path, MessageKind::Caution);
        return;
    }
    accept();
}

void TfrmHata::btnExitClick()
{
    // Set before accept(), so that code reacting to the closing already finds the flag.
    m_programEnded = true;
    accept();
    m_context.session.open = false;
    // The zero timer closes the main window from the event loop, once this click has returned, and
    // not while the dialog is still handling it. With the main window as context object, the call
    // is dropped if that window is destroyed first.
    if (m_mainWindow)
        QTimer::singleShot(0, m_mainWindow, &QWidget::close);
}

}  // namespace kv
