/*
 * Lets the logged-in user replace the password, comparing and storing digests rather than the
 * typed text. btnOkClick() checks the fields, then the old password against the database, and
 * writes the new one before it accepts. The user's type decides which table holds the password,
 * and reading and writing must agree on that choice. While m_zorunlu is set, done() and
 * closeEvent() turn down attempts to leave without a change.
 */
#include "session/TfrmUserPasswordChange.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "core/PasswordDigest.h"
#include "db/Query.h"
#include "widgets/Dialogs.h"
#include "widgets/PasswordStars.h"
#include <QCloseEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
QLineEdit* passwordBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    widgets::showPasswordAsStars(*box);
    return box;
}
}  // namespace

TfrmUserPasswordChange::TfrmUserPasswordChange(AppContext& context, bool compulsory, QWidget* parent)
    : QDialog(parent), m_context(context), m_zorunlu(compulsory)
{
    setObjectName(QStringLiteral("frmUserPasswordChange"));
    setWindowTitle(QStringLiteral("Şifre Değiştirme"));
    setStyleSheet(QStringLiteral("QDialog { background: %1; }")
                      .arg(context.properties->FP_FormColor.name()));
    m_old = passwordBox(QStringLiteral("edtOldPassword"), this);
    m_new = passwordBox(QStringLiteral("edtNewPassword"), this);
    m_confirm = passwordBox(QStringLiteral("edtConfirmPassword"), this);
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Eski Şifre"), m_old);
    form->addRow(QStringLiteral("Yeni Şifre"), m_new);
    form->addRow(QStringLiteral("Şifre Tekrarı"), m_confirm);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Goes to the checks rather than straight to accept(), so the window closes as accepted only
    // after the new password is stored.
    connect(ok, &QPushButton::clicked, this, &TfrmUserPasswordChange::btnOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* box : {m_old, m_new, m_confirm})
        box->installEventFilter(this);
    m_old->setFocus();
}

void TfrmUserPasswordChange::open(AppContext& context, bool compulsory, QWidget* parent)
{
    TfrmUserPasswordChange window(context, compulsory, parent);
    window.exec();
}

// Shows the reason and puts the focus on the box to correct. The window stays open because the
// caller returns without accept().
bool TfrmUserPasswordChange::refuse(const char* text, QLineEdit* box)
{
    m_context.dialogs.message(QString::fromUtf8(text), MessageKind::Caution);
    box->setFocus();
    return false;
}

void TfrmUserPasswordChange::btnOkClick()
{
    // The checks on the typed text come first, so the database is not asked about input that would
    // be refused anyway. The first empty box from the top is the one reported.
    for (QLineEdit* box : {m_old, m_new, m_confirm}) {
        if (box->text().isEmpty()) {
            refuse("Şifre Boş Bırakılamaz", box);
            return;
        }
    }
    if (m_confirm->text() != m_new->text()) {
        refuse("Şifreler Uyuşmuyor....", m_confirm);
        return;
    }
    if (m_new->text() == m_old->text()) {
        refuse("Aynı Şifreyi koyamazsınız. Farklı şifre yazınız...", m_new);
        return;
    }
    if (!oldPasswordMatches(PasswordDigest(m_old->text()))) {
        refuse("Eski şifreniz doğru değil. Tekrar deneyiniz...", m_old);
        return;
    }
    // Stored before m_zorunlu is cleared: if the update throws, the change remains compulsory and
    // no success is announced.
    storeNewPassword(PasswordDigest(m_new->text()));
    m_context.dialogs.message(QStringLiteral("Şifreniz başarıyla değiştirildi...."), MessageKind::Positive);
    // Cleared before accept(), so that closeEvent() no longer holds the window back.
    m_zorunlu = false;
    accept();
}

// Types 0, 3 and 4 have their password in tb_carisabit, found by the customer code; other types
// have it in tb_plasiyer, found by the login code. Both database methods ask here, which keeps
// them on the same table.
bool TfrmUserPasswordChange::keptInCustomerRecord() const
{
    const int type = m_context.user->KullaniciTipi;
    return type == 0 || type == 3 || type == 4;
}

// A user without a stored row compares against an empty value and is refused.
bool TfrmUserPasswordChange::oldPasswordMatches(const QString& digest)
{
    db::Query query(m_context.data->dbSirket());
    if (keptInCustomerRecord()) {
        query.add(QStringLiteral("select sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8 from tb_carisabit"));
        query.add(QStringLiteral(" where cari_kod=:cari_kod"));
        query.setText(QStringLiteral("cari_kod"), m_context.user->CariKodu);
    } else {
        query.add(QStringLiteral("select sifre from tb_plasiyer where plasiyer_giris_kodu=:kodu"));
        query.setText(QStringLiteral("kodu"), m_context.user->KullaniciKodu);
    }
    const db::ResultSet& row = query.open();
    // In the customer table each terminal has its own column: terminal 3 reads "sifre3". The query
    // fetches sifre1 to sifre8, so terminal 9 would fail at the check below.
    const QString column = keptInCustomerRecord()
        ? QStringLiteral("sifre") + QString::number(m_context.user->TerninalNo)
        : QStringLiteral("sifre");
    row.requireColumn(column);  // a terminal without a password column fails as an unknown field
    return (row.isEmpty() ? QString() : row.text(column)) == digest;
}

void TfrmUserPasswordChange::storeNewPassword(const QString& digest)
{
    db::Query update(m_context.data->dbSirket());
    if (keptInCustomerRecord()) {
        // A column name cannot be a bound parameter, so the terminal number is joined into the
        // statement; the values themselves are bound. btnOkClick() gets here after
        // oldPasswordMatches() has required the same column.
        update.add(QStringLiteral("update tb_carisabit set sifre") + QString::number(m_context.user->TerninalNo)
                   + QStringLiteral("=:sifre where cari_kod=:cari_kod"));
        update.setText(QStringLiteral("cari_kod"), m_context.user->CariKodu);
    } else {
        update.add(QStringLiteral("update tb_plasiyer set sifre=:sifre where plasiyer_giris_kodu=:kodu"));
        update.setText(QStringLiteral("kodu"), m_context.user->KullaniciKodu);
    }
    // Both statements name this parameter alike, so it is bound once for either table.
    update.setText(QStringLiteral("sifre"), digest);
    update.execute();
}

void TfrmUserPasswordChange::done(int result)
{
    // Cancel and Escape arrive here through reject(). Returning without the base call leaves the
    // window open after the message.
    if (m_zorunlu && result != QDialog::Accepted) {
        m_context.dialogs.message(QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor..."),
                                  MessageKind::Caution);
        return;
    }
    QDialog::done(result);
}

void TfrmUserPasswordChange::closeEvent(QCloseEvent* event)
{
    if (m_zorunlu) {
        // The close is ignored first; done() then shows the reminder and returns without closing,
        // since m_zorunlu is still set.
        event->ignore();
        done(QDialog::Rejected);
        return;
    }
    QDialog::closeEvent(event);
}

// Enter in a box moves the focus to the next control, from the last box to "Tamam"; it never
// saves by itself.
bool TfrmUserPasswordChange::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            // Consuming the key keeps the dialog from treating Enter as a click on one of its
            // buttons.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kv
