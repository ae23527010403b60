#pragma once
#include "program/ClientWindows.h"
#include "support/TempHome.h"
#include "widgets/ScriptedDialogs.h"
#include <functional>
#include <memory>

namespace kv::db {
class BackendRegistry;
struct Command;
}

namespace kv::test {

// One installation of the client on a fresh embedded demo database, with scripted dialogs.
class ClientFixture {
public:
    struct Terminal {
        int loginKind = 1;
        int terminalNo = 1;
        QString userCode = QStringLiteral("120.01.001");
        QString initialPassword = QStringLiteral("0000");
    };

    static Terminal customer() { return {}; }
    static Terminal representative() { return {0, 1, QStringLiteral("PLS01")}; }
    static Terminal office() { return {0, 1, QStringLiteral("OFIS")}; }

    // demoScale: the number of products of the demo catalogue.
    explicit ClientFixture(const Terminal& terminal = customer(), int demoScale = 300);
    // Another terminal on the data folder of `first`: the same databases, its own home folder.
    ClientFixture(const Terminal& terminal, const ClientFixture& first);
    ~ClientFixture();

    // Builds the long-lived windows; a test may change the installation before.
    ClientWindows& start();
    ClientWindows& windows() { return *m_windows; }
    AppContext& context() { return m_windows->context; }

    QString homeFolder() const { return m_home.path(); }
    QString dataFolder() const { return m_dataFolder; }
    InstallationSettings installation;
    ScriptedDialogs dialogs;

    // Runs a statement of the stand-in's own SQL against the demo data folder.
    void execOnServer(const QString& sql);
    // The first value of a query in the stand-in's own SQL (SQLite's forms, which a client
    // statement may not use) against the demo data folder; null without rows.
    QVariant valueOnServer(const QString& sql) const;

    // Called before every command this terminal's connections send; the two-terminal tests
    // run the other terminal's action from here (see TwoTerminals.h).
    std::function<void(const db::Command&)> beforeCommand;

private:
    void setUp(const Terminal& terminal);

    TempHome m_home;
    std::unique_ptr<TempHome> m_data;  // none for a second terminal
    QString m_dataFolder;
    std::unique_ptr<db::BackendRegistry> m_backends;
    std::unique_ptr<ClientWindows> m_windows;
};

}  // namespace kv::test
