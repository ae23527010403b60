#include "support/ClientFixture.h"
#include "db/BackendRegistry.h"
#include "program/ClientProgram.h"
#include "server/demo/DemoData.h"
#include "server/engine/Database.h"

namespace kv::test {

ClientFixture::ClientFixture(const Terminal& terminal, int demoScale)
{
    server::Database database = server::Database::openFolder(m_data.path());
    server::DemoOptions options;
    options.scale = demoScale;
    server::loadDemoData(database, options);
    // The window tests log in without the demo's login message; the message tests write their own.
    database.exec(QStringLiteral("DELETE FROM TB_REKLAM WHERE YERI = 'A'"));
    // They start on the search page, not on the demo customer's order balances; the balance
    // tests switch this on.
    database.exec(QStringLiteral("UPDATE tb_ayarlar SET ISSIPARISBAKIYE = 0"));

    installation.loginKind = terminal.loginKind;
    installation.terminalNo = terminal.terminalNo;
    installation.userCode = terminal.userCode;
    installation.initialPassword = terminal.initialPassword;
    installation.databaseLogin = QStringLiteral("kaveltra");
    installation.databaseName = QStringLiteral("B2B");
    m_backends = makeBackends();
}

ClientFixture::~ClientFixture() = default;

ClientWindows& ClientFixture::start()
{
    installation.save(m_home.path());
    const InstallationSettings saved = InstallationSettings::load(m_home.path());
    TProperties(m_home.path(), saved).WriteConnectionSettings(m_data.path(), m_data.path(), 1433);
    m_windows = std::make_unique<ClientWindows>(m_home.path(), saved, dialogs, *m_backends,
                                                m_home.file(QStringLiteral("window-state.ini")));
    return *m_windows;
}

void ClientFixture::execOnServer(const QString& sql)
{
    server::Database::openFolder(m_data.path()).execScript(sql);
}

}  // namespace kv::test
