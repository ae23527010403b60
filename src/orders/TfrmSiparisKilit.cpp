/*
 * Locks an order with a password or lifts that lock, depending on the lock flag given at opening.
 * btnEvetClick() passes control to lockOrder() or unlockOrder(), and each relies on a guarded
 * update whose row count tells whether the order was still in the expected state. A count of 0
 * goes to refuse(), which reads the order again to explain why and closes the window. A wrong
 * password is the milder case: it only brings a message, and the window stays open for another
 * try.
 */
#include "orders/TfrmSiparisKilit.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "core/PasswordDigest.h"
#include "db/Query.h"
#include "orders/OrderState.h"
#include "widgets/Dialogs.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace kv::orders {

TfrmSiparisKilit::TfrmSiparisKilit(AppContext& context, int siparisNo, const QString& kilitli,
                                   const QString& kilitSifre, const QString& reason, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_context(context), m_siparisNo(siparisNo), fkilit(kilitli.trimmed()), fsifre(kilitSifre)
{
    setObjectName(QStringLiteral("frmSiparisKilit"));
    setStyleSheet(QStringLiteral("QDialog { background: %1; }").arg(context.properties->FP_FormColor.name()));
    auto* form = new QFormLayout;
    m_siparisNoEdit = new QLineEdit(QString::number(siparisNo), this);
    m_siparisNoEdit->setObjectName(QStringLiteral("edtSiparisNo"));
    m_siparisNoEdit->setReadOnly(true);
    m_sifre = new QLineEdit(this);
    m_sifre->setObjectName(QStringLiteral("edtSifre"));
    m_sifre->setEchoMode(QLineEdit::Password);
    // Cut here because the length check is connected only afterwards and would not see this first
    // text.
    m_sebep = new QPlainTextEdit(reason.left(ReasonMaxLength), this);
    m_sebep->setObjectName(QStringLiteral("mmSebep"));
    m_sebep->setMinimumHeight(70);
    connect(m_sebep, &QPlainTextEdit::textChanged, this, &TfrmSiparisKilit::limitReasonLength);
    form->addRow(QStringLiteral("Sipariş No"), m_siparisNoEdit);
    form->addRow(QStringLiteral("Şifre"), m_sifre);
    form->addRow(QStringLiteral("Kilit Sebebi"), m_sebep);
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnEvet"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
    cancel->setObjectName(QStringLiteral("btnHayir"));
    connect(ok, &QPushButton::clicked, this, &TfrmSiparisKilit::btnEvetClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(380, 220);
}

// The form of the stored value decides the comparison. Exactly 32 hex digits are taken as a digest
// and compared with the digest of the typed text, ignoring upper and lower case. Anything else,
// such as a stored 1234, must equal the typed text exactly.
bool TfrmSiparisKilit::passwordMatches(const QString& typed, const QString& stored)
{
    static const QRegularExpression digest(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    if (digest.match(stored).hasMatch())
        return PasswordDigest(typed).compare(stored, Qt::CaseInsensitive) == 0;
    return typed == stored;
}

void TfrmSiparisKilit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    setWindowTitle(fkilit == QStringLiteral("H") ? QStringLiteral("Sipariş Kilitle") : QStringLiteral("Sipariş Kilit Aç"));
}

void TfrmSiparisKilit::limitReasonLength()
{
    const QString text = m_sebep->toPlainText();
    if (text.size() <= ReasonMaxLength)
        return;
    // setPlainText() emits textChanged, which would call this method again from inside itself.
    QSignalBlocker blocker(m_sebep);
    m_sebep->setPlainText(text.left(ReasonMaxLength));
    // setPlainText() puts the cursor back at the start, so it is moved to the end to let typing
    // continue there.
    m_sebep->moveCursor(QTextCursor::End);
}

void TfrmSiparisKilit::btnEvetClick()
{
    // An empty password is not accepted in either direction. The text is not trimmed, so spaces
    // count as characters of the password.
    if (m_sifre->text().isEmpty()) {
        m_sifre->setFocus();
        return;
    }
    // Only the flag E leads to unlocking. The flag dates from the opening of the window, so both
    // paths check the order's present state in the database themselves.
    if (fkilit != QStringLiteral("E"))
        lockOrder();
    else
        unlockOrder();
}

// The lock is one update that finds the order only while it is waiting and unlocked: a lock
// set meanwhile on another terminal (or a transfer) is reported instead of overwritten.
void TfrmSiparisKilit::lockOrder()
{
    db::Query update(m_context.data->dbSirket());
    update.add(QStringLiteral("update tb_siparis set kilitli='E',kilit_sifre=:sifre,kilit_aciklama=:aciklama,kilit_kullanici=:kullanici where siparis_no=:siparis_no")
               + expected::Unlocked);
    // The digest is stored instead of the typed text; passwordMatches() later compares digest with
    // digest.
    update.setText(QStringLiteral("sifre"), PasswordDigest(m_sifre->text()));
    update.setText(QStringLiteral("aciklama"), m_sebep->toPlainText().left(ReasonMaxLength));
    update.setText(QStringLiteral("kullanici"), m_context.user->KullaniciKodu);
    update.setInt(QStringLiteral("siparis_no"), m_siparisNo);
    // No row changed means that the order was no longer waiting and unlocked, and nothing was
    // written.
    if (update.execute() == 0) {
        refuse(false);
        return;
    }
    m_context.dialogs.message(QStringLiteral("Sipariş İşleme Kilitlenmiştir.."), MessageKind::Positive);
    m_closedWithTamam = true;
    accept();
}

// The typed password is checked against the stored one, and the unlock finds the order only
// while it still holds that password: a lock changed meanwhile is not lifted.
void TfrmSiparisKilit::unlockOrder()
{
    const std::optional<OrderState> state = OrderState::read(m_context.data->dbSirket(), m_siparisNo);
    // This check must stay ahead of the password check, which reads through the optional state and
    // so needs the order to have been found.
    if (!lockRefusal(state, true).isEmpty()) {
        refuse(true);
        return;
    }
    if (!passwordMatches(m_sifre->text(), state->kilitSifre)) {
        m_sifre->setFocus();
        m_context.dialogs.message(QStringLiteral("Girdiğiniz şifre hatalı"), MessageKind::Caution);
        return;
    }
    db::Query update(m_context.data->dbSirket());
    update.add(QStringLiteral("update tb_siparis set kilitli='H',kilit_sifre='' where siparis_no=:siparis_no") + expected::LockedWith);
    update.setInt(QStringLiteral("siparis_no"), m_siparisNo);
    // Binds the parameter that expected::LockedWith adds to the statement. It takes the stored
    // value just read, not the typed text, so a password replaced between the read and this update
    // gives 0 rows and ends in refuse().
    update.setText(QStringLiteral("eski_sifre"), state->kilitSifre);
    if (update.execute() == 0) {
        refuse(true);
        return;
    }
    m_context.dialogs.message(QStringLiteral("Sipariş Kilidi Açılmıştır.."), MessageKind::Positive);
    m_closedWithTamam = true;
    accept();
}

// The order as it is now only words the refusal; the window closes.
void TfrmSiparisKilit::refuse(bool wasLocked)
{
    QString refused = lockRefusal(OrderState::read(m_context.data->dbSirket(), m_siparisNo), wasLocked);
    // The order can change once more between the failed update and this read and then show no
    // reason for a refusal; the general text is used so that the message is never empty.
    if (refused.isEmpty())
        refused = refusal::LockChanged;
    m_context.dialogs.message(refused, MessageKind::Caution);
    // Set although the dialog is rejected: the flag separates this ending from İptal, which leaves
    // it untouched.
    m_closedWithTamam = true;
    reject();
}

}  // namespace kv::orders
