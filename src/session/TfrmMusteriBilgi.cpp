/*
 * Shows the customer's data from the user record in read-only boxes. open() builds the window on
 * the stack and runs it modally, so it returns once the window is closed. The texts are taken in
 * the constructor; a later change to the record does not reach an open window.
 */
#include "session/TfrmMusteriBilgi.h"
#include "core/TProgramUser.h"
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
QLineEdit* readOnlyBox(const QString& name, const QString& text, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    // Read-only rather than disabled, so the text can still be selected and copied.
    box->setReadOnly(true);
    box->setMinimumWidth(360);
    return box;
}
}  // namespace

TfrmMusteriBilgi::TfrmMusteriBilgi(const TProgramUser& user, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMusteriBilgi"));
    setWindowTitle(QStringLiteral("Müşteri Bilgileri"));
    // Replaces the default flags: a small tool window with a title and a close button.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Müşteri Ünvanı"), readOnlyBox(QStringLiteral("edtUnvan"), user.Cariisim, this));
    form->addRow(QStringLiteral("Müşteri Adresi"), readOnlyBox(QStringLiteral("edtAdres"), user.CariAdres, this));
    // The separator stays when a part is empty: no province and the district "Bor" give " / Bor".
    form->addRow(QStringLiteral("İl / İlçe"),
                 readOnlyBox(QStringLiteral("edtIlIlce"), user.CariIl + QStringLiteral(" / ") + user.CariIlce, this));
    form->addRow(QStringLiteral("Telefon"), readOnlyBox(QStringLiteral("edtTelefon"), user.CariTel, this));
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnTamam"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

void TfrmMusteriBilgi::open(const TProgramUser& user, QWidget* parent)
{
    TfrmMusteriBilgi window(user, parent);
    window.exec();
}

}  // namespace kv
