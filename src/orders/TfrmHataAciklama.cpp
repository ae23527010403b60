#include "orders/TfrmHataAciklama.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "orders/OrderState.h"
#include "widgets/Dialogs.h"
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::orders {

TfrmHataAciklama::TfrmHataAciklama(AppContext& context, int siparisNo, const QString& hataAck, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_context(context), m_siparisNo(siparisNo)
{
    setObjectName(QStringLiteral("frmHataAciklama"));
    setWindowTitle(QStringLiteral("Hata Açıklama Ekranı"));
    m_memoHata = new QPlainTextEdit(hataAck, this);  // plain text: the server's text is never markup
    m_memoHata->setObjectName(QStringLiteral("memoHata"));
    m_memoHata->setReadOnly(true);
    auto* retry = new QPushButton(QStringLiteral("Tekrar Dene"), this);
    retry->setObjectName(QStringLiteral("btnEvet"));
    retry->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
    cancel->setObjectName(QStringLiteral("btnHayir"));
    connect(retry, &QPushButton::clicked, this, &TfrmHataAciklama::btnEvetClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(retry);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memoHata, 1);
    layout->addLayout(buttons);
    resize(460, 240);
}

// Only an order still in the failed state goes back to waiting: one transferred or deleted
// meanwhile must not become waiting (and be transferred) again. One guarded update decides.
void TfrmHataAciklama::btnEvetClick()
{
    db::Query update(m_context.data->dbSirket());
    update.add(QStringLiteral("UPDATE TB_SIPARIS  SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO") + expected::Failed);
    update.setInt(QStringLiteral("SIPARIS_NO"), m_siparisNo);
    if (update.execute() == 0) {
        m_context.dialogs.message(refusal::NotFailed, MessageKind::Caution);
        reject();
        return;
    }
    accept();
}

}  // namespace kv::orders
