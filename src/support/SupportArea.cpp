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
#include <QToolButton>

namespace kv::support {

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
    connect(&m_shell, &TfrmListeMain::pageShown, this, [this](const QString& name) {
        if (name == QStringLiteral("tabTeccat"))
            m_partsCatalogue->pageShown();
    });
}

void SupportArea::connectButtons()
{
    auto onClick = [this](const char* name, const char* hint, auto handler) {
        QToolButton* button = m_shell.toolButton(QString::fromLatin1(name));
        if (!button)
            return;
        if (hint)
            button->setToolTip(QString::fromUtf8(hint));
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
    kv::startRemoteSupport(m_context.installation.remoteSupportProgram, QCoreApplication::applicationDirPath(),
                           m_context.homeFolder);
}

}  // namespace kv::support
