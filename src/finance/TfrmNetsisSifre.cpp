/*
 * Asks a customer terminal for its password before the account statement is shown. StatementGuard
 * decides whether to ask and remembers a success; the dialog has the server check the typed
 * password and closes as accepted only on a match.
 */
#include "finance/TfrmNetsisSifre.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "core/PasswordDigest.h"
#include "db/Query.h"
#include "widgets/Dialogs.h"
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::finance {

namespace {
constexpr int kTerminalCount = 8;  // sifre1 .. sifre8, one per terminal
}

TfrmNetsisSifre::TfrmNetsisSifre(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmNetsisSifre"));
    setWindowTitle(QStringLiteral("Şifrenizi giriniz.."));
    auto* kullanici = new QLineEdit(context.user->KullaniciKodu, this);
    kullanici->setObjectName(QStringLiteral("edtKullaniciAdi"));
    kullanici->setReadOnly(true);
    m_sifre = new QLineEdit(this);
    m_sifre->setObjectName(QStringLiteral("edtSifre"));
    m_sifre->setEchoMode(QLineEdit::Password);
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    tamam->setDefault(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı"), kullanici);
    form->addRow(QStringLiteral("Şifre"), m_sifre);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(tamam, 0, Qt::AlignRight);
    connect(tamam, &QPushButton::clicked, this, &TfrmNetsisSifre::btnTamamClick);
    m_sifre->setFocus();
    setFixedWidth(320);
}

void TfrmNetsisSifre::btnTamamClick()
{
    const int terminal = m_context.user->TerninalNo;
    if (terminal < 1 || terminal > kTerminalCount)
        return;  // no password column for this terminal: the dialog stays open
    // A column name cannot be a bound parameter, so the terminal number is put into the text:
    // terminal 3 compares sifre3. The range check above keeps it to the existing columns.
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("SELECT CASE WHEN sifre%1 = :SIFRE THEN 1 ELSE 0 END AS DOGRU FROM tb_carisabit")
                  .arg(terminal));
    query.add(QStringLiteral("WHERE tb_carisabit.cari_kod = :KOD"));
    query.setText(QStringLiteral("SIFRE"), PasswordDigest(m_sifre->text()));
    query.setText(QStringLiteral("KOD"), m_context.user->KullaniciKodu);
    const db::ResultSet& rows = query.open();
    // No row for this user's code: the dialog stays open without a message.
    if (rows.isEmpty())
        return;
    // A NULL password column also gives 0, because a comparison with NULL is not true in SQL and
    // falls to ELSE.
    if (db::ResultSet::intOf(rows.at(0, 0)) == 1) {
        accept();
        return;
    }
    m_context.dialogs.message(QStringLiteral("Gridiğiniz bilgiler yanlış tekrar deneyiniz.."), MessageKind::Caution);
}

bool StatementGuard::pageShown(QWidget* parent)
{
    // The password is asked only when the session is open, the page is still locked, Plasiyermi is
    // "H" and the setting is on; otherwise the page opens at once.
    if (!m_context.session.open || m_unlocked || m_context.user->Plasiyermi != QStringLiteral("H")
        || !m_context.properties->IsHesapPassword)
        return true;
    // Closing the dialog without a match leaves this false, so the next showing asks again.
    m_unlocked = IslemSorgu(parent);
    return m_unlocked;
}

bool StatementGuard::IslemSorgu(QWidget* parent)
{
    TfrmNetsisSifre dialog(m_context, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace kv::finance
