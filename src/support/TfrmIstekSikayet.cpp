/*
 * Shows a small modal window in which the user writes a request and stores it as one row of
 * TB_ISTEKSIKAYET. open() builds the window and blocks until it is closed. The send button runs
 * btnGonderClick(), which checks the text, inserts the row through the company connection and then
 * accepts the dialog. The session in m_context supplies the customer and the writer.
 */
#include "support/TfrmIstekSikayet.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "widgets/Dialogs.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::support {

namespace {
// The writer of the request: the representative in a representative session, else the customer.
QString kayitId(const TProgramUser& user)
{
    // A representative's entry carries two different codes: CARI_KOD holds the customer and
    // KAYITID the representative. In a customer session both columns get the same CariKodu.
    return user.Plasiyermi == QStringLiteral("E") ? user.PlasiyerKodu : user.CariKodu;
}
}  // namespace

TfrmIstekSikayet::TfrmIstekSikayet(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmIstekSikayet"));
    setWindowTitle(QStringLiteral("İstek Öneri Bildirimi"));
    auto* heading = new QLabel(QStringLiteral("İstek ve önerinizi bu ekranla bize ulaştırabilirsiniz..."), this);
    heading->setObjectName(QStringLiteral("lblBaslik"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    m_memNote = new QPlainTextEdit(this);
    m_memNote->setObjectName(QStringLiteral("memNote"));
    // Key presses go to the memo that has the focus, not to the dialog, so the dialog has to
    // filter them here to see them first.
    m_memNote->installEventFilter(this);
    auto* send = new QPushButton(QStringLiteral("Gönder"), this);
    send->setObjectName(QStringLiteral("btnGonder"));
    auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
    cancel->setObjectName(QStringLiteral("btnIptal"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(send);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_memNote, 1);
    layout->addLayout(buttons);
    resize(520, 320);
    connect(send, &QPushButton::clicked, this, &TfrmIstekSikayet::btnGonderClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmIstekSikayet::open(AppContext& context, QWidget* parent)
{
    TfrmIstekSikayet window(context, parent);
    window.exec();
}

// Enter in the memo makes no line break: the request is one line.
bool TfrmIstekSikayet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_memNote && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the number pad, so both need the
        // test. Returning true ends the event before the memo handles it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A failed insert reaches the error handler; the window and its text stay.
void TfrmIstekSikayet::btnGonderClick()
{
    const QString text = m_memNote->toPlainText();
    // Trimming serves only this test. A memo of blanks is refused, while a text with blanks around
    // it is stored exactly as typed.
    if (text.trimmed().isEmpty()) {
        m_context.dialogs.message(QStringLiteral("Mesaj Boş geçilemez"), MessageKind::Caution);
        return;
    }
    db::Query insert(m_context.data->dbSirket());
    insert.add(QStringLiteral("INSERT INTO TB_ISTEKSIKAYET(CARI_KOD,KAYITID,MESSAGE) VALUES(:CARIKOD,:KAYITID,:MESSAGE)"));
    insert.setText(QStringLiteral("CARIKOD"), m_context.user->CariKodu);
    insert.setText(QStringLiteral("KAYITID"), kayitId(*m_context.user));
    insert.setText(QStringLiteral("MESSAGE"), text);
    insert.execute();
    accept();
}

}  // namespace kv::support
