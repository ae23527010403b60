/*
 * Sets up a client installation on an embedded demo database and builds its windows. The
 * constructors fill a new data folder or take over another fixture's; setUp() copies the terminal
 * into the installation and registers a provider whose back ends run beforeCommand ahead of each
 * command. start() then saves the settings, reads them back and creates the windows from them.
 * execOnServer() and valueOnServer() open the data folder directly, so they do not trigger the
 * hook.
 */
#include "support/ClientFixture.h"
#include "db/BackendRegistry.h"
#include "program/ClientProgram.h"
#include "server/demo/DemoData.h"
#include "server/engine/Database.h"
#include "server/engine/EmbeddedBackendProvider.h"
#include "server/procedures/AllProcedures.h"

namespace kv::test {
namespace {

// The embedded back end with the fixture's hook run before each command.
class HookedBackend : public db::Backend {
public:
    HookedBackend(std::unique_ptr<db::Backend> inner, const std::function<void(const db::Command&)>& hook)
        : m_inner(std::move(inner)), m_hook(hook)
    {
    }
    void open() override { m_inner->open(); }
    void close() override { m_inner->close(); }
    bool isOpen() const override { return m_inner->isOpen(); }
    db::CommandResult run(const db::Command& command) override
    {
        // An empty hook is skipped. The test is made per command, so a hook may be set or removed
        // while connections are open.
        if (m_hook)
            m_hook(command);
        return m_inner->run(command);
    }

private:
    std::unique_ptr<db::Backend> m_inner;
    // A reference to the fixture's own member, not a copy: later assignments to beforeCommand take
    // effect, and the fixture must outlive the back end.
    const std::function<void(const db::Command&)>& m_hook;
};

class HookedProvider : public db::BackendProvider {
public:
    explicit HookedProvider(const std::function<void(const db::Command&)>& hook) : m_hook(hook)
    {
        auto procedures = std::make_shared<server::ProcedureRegistry>();
        server::registerAllProcedures(*procedures);
        m_embedded = std::make_unique<server::EmbeddedBackendProvider>(procedures);
    }
    bool accepts(const db::ConnectionOptions& options) const override { return m_embedded->accepts(options); }
    std::unique_ptr<db::Backend> create(const db::ConnectionOptions& options) const override
    {
        return std::make_unique<HookedBackend>(m_embedded->create(options), m_hook);
    }
    QString networkHost(const QString& dataSource) const override { return m_embedded->networkHost(dataSource); }
    QString erpDataSource(const QString& orderDataSource, const QString& configured) const override
    {
        return m_embedded->erpDataSource(orderDataSource, configured);
    }

private:
    std::unique_ptr<server::EmbeddedBackendProvider> m_embedded;
    const std::function<void(const db::Command&)>& m_hook;
};

}  // namespace

// m_data is declared before m_dataFolder in the class, so the folder exists when its path is read
// here.
ClientFixture::ClientFixture(const Terminal& terminal, int demoScale)
    : m_data(std::make_unique<TempHome>()), m_dataFolder(m_data->path())
{
    server::Database database = server::Database::openFolder(m_dataFolder);
    server::DemoOptions options;
    options.scale = demoScale;
    server::loadDemoData(database, options);
    // The window tests log in without the demo's login message; the message tests write their own.
    database.exec(QStringLiteral("DELETE FROM TB_REKLAM WHERE YERI = 'A'"));
    // They start on the search page, not on the demo customer's order balances; the balance
    // tests switch this on.
    database.exec(QStringLiteral("UPDATE tb_ayarlar SET ISSIPARISBAKIYE = 0"));
    setUp(terminal);
}

// m_data stays null, so the folder still belongs to `first`, which must outlive this fixture. No
// demo data is loaded, as that would disturb the shared databases.
ClientFixture::ClientFixture(const Terminal& terminal, const ClientFixture& first) : m_dataFolder(first.dataFolder())
{
    setUp(terminal);
}

void ClientFixture::setUp(const Terminal& terminal)
{
    installation.loginKind = terminal.loginKind;
    installation.terminalNo = terminal.terminalNo;
    installation.userCode = terminal.userCode;
    installation.initialPassword = terminal.initialPassword;
    installation.databaseLogin = QStringLiteral("kaveltra");
    installation.databaseName = QStringLiteral("B2B");
    m_backends = std::make_unique<db::BackendRegistry>();
    // beforeCommand is declared ahead of m_backends and m_windows, so it is destroyed after
    // everything that refers to it.
    m_backends->add(std::make_unique<HookedProvider>(beforeCommand));
}

// Defined here because the header only forward-declares BackendRegistry, and unique_ptr needs the
// full type to delete it.
ClientFixture::~ClientFixture() = default;

ClientWindows& ClientFixture::start()
{
    // Saving and loading again gives the windows what was really stored, so a field lost on the
    // way shows up in the tests.
    installation.save(m_home.path());
    const InstallationSettings saved = InstallationSettings::load(m_home.path());
    TProperties(m_home.path(), saved).WriteConnectionSettings(m_dataFolder, m_dataFolder, 1433);
    m_windows = std::make_unique<ClientWindows>(m_home.path(), saved, dialogs, *m_backends,
                                                m_home.file(QStringLiteral("window-state.ini")));
    return *m_windows;
}

void ClientFixture::execOnServer(const QString& sql)
{
    server::Database::openFolder(m_dataFolder).execScript(sql);
}

QVariant ClientFixture::valueOnServer(const QString& sql) const
{
    const db::ResultSet rows = server::Database::openFolder(m_dataFolder).query(sql);
    // Without a row or column the result is an invalid QVariant, which isNull() reports as null.
    return rows.isEmpty() || rows.columnCount() == 0 ? QVariant() : rows.at(0, 0);
}

}  // namespace kv::test
