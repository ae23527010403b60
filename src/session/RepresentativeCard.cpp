/*
 * Shows a contact card with name, mobile number and mail address, plus a picture that opens a
 * chat. The constructor builds the labels and hides the box; load() fills them from the database
 * row for the session user's representative code and then shows it. A click reaches eventFilter(),
 * which calls openChat(), and chatAddress() builds the address from the number shown in the label.
 */
#include "session/RepresentativeCard.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "platform/WebAddress.h"
#include "platform/WebView.h"
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QUrl>

namespace kv {

namespace {
QPixmap chatPicture()
{
    QPixmap pixmap(28, 28);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor("#25d366"));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(2, 2, 24, 24));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRect(8, 9, 12, 9), 3, 3);
    return pixmap;
}

// Plain text is forced because QLabel otherwise guesses the format, and database text that looks
// like markup would be rendered instead of shown as it is.
QLabel* cardLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}
}  // namespace

RepresentativeCard::RepresentativeCard(AppContext& context, QWidget* parent)
    : QGroupBox(QStringLiteral("Temsilciniz"), parent), m_context(context)
{
    setObjectName(QStringLiteral("grpTemsilci"));
    m_name = cardLabel(QStringLiteral("lblTemsilciAdi"), this);
    m_mobile = cardLabel(QStringLiteral("lblTemsilciCep"), this);
    m_mail = cardLabel(QStringLiteral("lblTemsilciMail"), this);
    m_chat = cardLabel(QStringLiteral("imgTemsilciMesaj"), this);
    m_chat->setPixmap(chatPicture());
    if (!m_context.installation.clickToChatAddress.isEmpty())
        m_chat->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal of its own, so the card watches the picture's events.
    m_chat->installEventFilter(this);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(m_name, 0, 0, 1, 2);
    layout->addWidget(m_mobile, 1, 0);
    layout->addWidget(m_mail, 1, 1);
    layout->addWidget(m_chat, 0, 2, 2, 1);
    hide();
}

void RepresentativeCard::load()
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("SELECT * FROM TB_PLSKAYIT WHERE KOD=:KOD"));
    query.setText(QStringLiteral("KOD"), m_context.user->CariPlasiyerKodu);
    const db::ResultSet& row = query.open();
    if (row.isEmpty())
        return;
    m_name->setText(row.text(QStringLiteral("ACIKLAMA")));
    m_mobile->setText(row.text(QStringLiteral("CEPTEL")));
    m_mail->setText(row.text(QStringLiteral("EMAIL")));
    show();
}

QString RepresentativeCard::chatAddress() const
{
    if (m_context.installation.clickToChatAddress.isEmpty())
        return QString();
    // The number is taken from the label, so load() must have filled it first. Blanks go and a 9
    // is put in front: "0555 000 00 00" becomes 905550000000.
    QString mobile = m_mobile->text();
    mobile.remove(u' ');
    const QUrl address = platform::WebAddress::build(m_context.installation.clickToChatAddress, QStringLiteral("/send"),
                                                     {{QStringLiteral("phone"), u'9' + mobile}});
    return address.toString(QUrl::FullyEncoded);
}

void RepresentativeCard::openChat()
{
    const QString address = chatAddress();
    if (!address.isEmpty())
        platform::WebView::openInSystemBrowser(QUrl(address, QUrl::StrictMode));
}

// Returning true ends the picture's release event here; every other event takes the normal path
// through QGroupBox.
bool RepresentativeCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_chat && event->type() == QEvent::MouseButtonRelease) {
        openChat();
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace kv
