#include "program/ClientWindows.h"
#include "app/OnlineMusteriPage.h"
#include "session/ServerSettings.h"
#include "session/TfrmGirisEkrani.h"

namespace kv {

ClientWindows::ClientWindows(const QString& home, const InstallationSettings& installation, Dialogs& dialogs,
                             const db::BackendRegistry& backends, const QString& windowStateFile)
    : context(home, installation, dialogs),
      shell(context),
      data(context, backends),
      errors(context),
      customers(context, shell)
{
    const QString storage = context.properties->FCompanyBr;
    m_windowState = windowStateFile.isEmpty() ? std::make_unique<platform::WindowState>(storage)
                                              : std::make_unique<platform::WindowState>(storage, windowStateFile);
    context.windowState = m_windowState.get();
    context.data = &data;
    context.preloader = &preloader;
    context.arkaplan = &arkaplan;
    QObject::connect(&data, &TDataListeModul::sessionLost, &shell, &QWidget::close);
    wireFirstShowing();
    addPages();
}

ClientWindows::~ClientWindows()
{
    context.data = nullptr;
    context.preloader = nullptr;
    context.arkaplan = nullptr;
    context.windowState = nullptr;
}

void ClientWindows::wireFirstShowing()
{
    shell.setStep(TfrmListeMain::Step::Login, [this] {
        TfrmGirisEkrani login(context, &shell);
        login.loadCustomer = [this](const QString& code, int terminal) { customers.MusteriYukle(code, terminal); };
        login.exec();
        return context.session.open;
    });
    shell.setStep(TfrmListeMain::Step::ServerSettings, [this] {
        ServerSettings(context, shell).load();
        return true;
    });
}

void ClientWindows::addPages()
{
    shell.setPageContent(QStringLiteral("tabOnline"), new OnlineMusteriPage(context));
    shell.showPage(QStringLiteral("tabArama"));
}

}  // namespace kv
