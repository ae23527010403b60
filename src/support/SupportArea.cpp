/*
 * Fills the shell's support tabs with their pages and ties its toolbar buttons and calculator
 * action to the windows, pages and programs they open. The constructor does all the wiring; after
 * that, control comes in through clicks and the shell's page signal. Shell parts are found by
 * name, so the names here must match the shell's own. The link and price lists are loaded on a
 * click, the parts catalogue when its tab is shown.
 */
#include "support/SupportArea.h"
#include "app/AppContext.h"
#include "app/TfrmListeMain.h"
#include "support/RemoteSupport.h"
#include "support/SupportPages.h"
#include "support/TfrmAbout.h"
#include "support/TfrmCalculator.h"
#include "support/TfrmIstekSikayet.h"
#include "support/TfrmTusBilgi.h"
#include "platform/WebView.h"
#include <QAction>
#include <QCoreApplication>
#include <QPainter>
#include <QToolButton>

namespace kv::support {

namespace {

// The toolbar pictures of the support buttons: a screen with a cursor (remote support),
// a keyboard (shortcuts) and a question mark (about).
QIcon supportIcon(const QString& buttonName)
{
    // All coordinates below are for this 32 by 32 picture. A new pixmap has undefined content, so
    // it is made transparent before drawing.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor("#333"), 1.6));
    if (buttonName == QStringLiteral("btnRemoteDesktop")) {
        painter.setBrush(QColor("#5b9bd5"));
        painter.drawRoundedRect(QRectF(3, 5, 26, 17), 2, 2);
        painter.drawLine(QPointF(16, 22), QPointF(16, 27));
        painter.drawLine(QPointF(10, 27), QPointF(22, 27));
        painter.setBrush(Qt::white);
        painter.drawPolygon(QPolygonF({QPointF(13, 8), QPointF(13, 19), QPointF(16, 16), QPointF(20, 17)}));
    } else if (buttonName == QStringLiteral("RzToolButton1")) {
        painter.setBrush(QColor("#e8e8e8"));
        painter.drawRoundedRect(QRectF(2, 9, 28, 15), 2, 2);
        painter.setBrush(QColor("#555"));
        // Two rows of six keys: the left edges run from 5 to 25 in steps of 4, so the last key
        // ends at 27.2, inside the body that ends at 30. The wide bar below is the space key.
        for (int row = 0; row < 2; ++row) {
            for (int key = 0; key < 6; ++key)
                painter.drawRect(QRectF(5 + key * 4, 12 + row * 4, 2.2, 2.2));
        }
        painter.drawRect(QRectF(9, 20, 14, 2));
    } else {
        painter.setBrush(QColor("#2e7d32"));
        painter.drawEllipse(QRectF(3, 3, 26, 26));
        painter.setPen(Qt::white);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 15, QFont::Bold));
        painter.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
    }
    return QIcon(pixmap);
}

}  // namespace

// The shell becomes the QObject parent and deletes this object with itself, which keeps the stored
// shell reference valid for as long as it is used.
SupportArea::SupportArea(AppContext& context, TfrmListeMain& shell) : QObject(&shell), m_context(context), m_shell(shell)
{
    addPages();
    connectButtons();
}

void SupportArea::addPages()
{
    m_catalogueLinks = new CatalogueLinksPage(m_context);
    m_shell.setPageContent(QStringLiteral("tabKatalog"), m_catalogueLinks);
    m_partsCatalogue = new PartsCataloguePage(m_context);
    m_shell.setPageContent(QStringLiteral("tabTeccat"), m_partsCatalogue);
    m_oemBrowser = new platform::WebView;
    m_oemBrowser->setObjectName(QStringLiteral("webBrowserOEM"));
    m_shell.setPageContent(QStringLiteral("tabOemWeb"), m_oemBrowser);
    m_oemPriceList = new OemPriceListPage(m_context);
    m_shell.setPageContent(QStringLiteral("TabOemFiyatlar"), m_oemPriceList);
    // The signal comes with the name of the shown tab; the other pages need no action on it. With
    // this object as context, the connection ends when it is destroyed.
    connect(&m_shell, &TfrmListeMain::pageShown, this, [this](const QString& name) {
        if (name == QStringLiteral("tabTeccat"))
            m_partsCatalogue->pageShown();
    });
}

void SupportArea::connectButtons()
{
    // Connects a button if the shell has it and passes over a missing one. A hint replaces both
    // the tooltip and the icon; a null hint leaves the button's looks alone. The hint is read as
    // UTF-8 because it holds Turkish letters, while the names are plain ASCII.
    auto onClick = [this](const char* name, const char* hint, auto handler) {
        QToolButton* button = m_shell.toolButton(QString::fromLatin1(name));
        if (!button)
            return;
        if (hint) {
            button->setToolTip(QString::fromUtf8(hint));
            // The picture is chosen by object name, and a name without a drawing of its own gets
            // the question mark.
            button->setIcon(supportIcon(button->objectName()));
        }
        connect(button, &QToolButton::clicked, this, handler);
    };
    onClick("btnIstekSikayet", nullptr, [this] { TfrmIstekSikayet::open(m_context, &m_shell); });
    onClick("btnHelp", "QOR Yazılım", [this] { TfrmAbout::open(&m_shell); });
    onClick("btnRemoteDesktop", "Uzaktan Yardım", [this] { startRemoteSupport(); });
    onClick("RzToolButton1", "Kısayol Tuşları", [this] { TfrmTusBilgi::open(*m_context.user, &m_shell); });
    onClick("btnKatalog", nullptr, [this] { m_catalogueLinks->load(); });
    onClick("btnOemFiyatlar", nullptr, [this] { btnOemFiyatlarClick(); });
    if (QAction* calculator = m_shell.action(QStringLiteral("ackCalculator")))
        connect(calculator, &QAction::triggered, this, [this] { TfrmCalculator::open(&m_shell); });
}

void SupportArea::btnOemFiyatlarClick()
{
    // The setting is read on each click, so a changed value counts from the next one. The web
    // branch returns before the local list is queried.
    if (m_context.ayar->WebOem) {
        m_shell.showPage(QStringLiteral("tabOemWeb"));
        openServerAddress(*m_oemBrowser, m_context.installation.oemPriceAddress);
        return;
    }
    m_shell.showPage(QStringLiteral("TabOemFiyatlar"));
    m_oemPriceList->load();
}

void SupportArea::startRemoteSupport()
{
    // The namespace is needed: without it the name would find this member, which takes no
    // arguments, and the call would not compile.
    kv::startRemoteSupport(m_context.installation.remoteSupportProgram, QCoreApplication::applicationDirPath(),
                           m_context.homeFolder);
}

}  // namespace kv::support
