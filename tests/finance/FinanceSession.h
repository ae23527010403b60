/*
 * Sets up a client for the finance tests and gives short ways to its windows, dialogs and
 * database. The constructor runs optional SQL on the server, starts the client and then swaps in a
 * recording report viewer. The login is a separate step that each test has to make and check
 * itself.
 */
#pragma once
// A client on the demo data logged in as the demo customer, representative or office user,
// with its printouts recorded.
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "finance/FinanceArea.h"
#include "reports/ReportViewer.h"
#include "support/ClientFixture.h"
#include "support/ModalDriver.h"
#include "support/SessionStart.h"
#include <QtTest>
#include <memory>

namespace kv::test::finance {

inline const QString DemoCustomer = QStringLiteral("120.01.001");

struct FinanceSession {
    std::unique_ptr<ClientFixture> fixture;
    // Not owned: the viewer belongs to the client's context, so the pointer is good only while the
    // fixture lives and keeps this viewer.
    reports::RecordingReportViewer* printouts = nullptr;

    explicit FinanceSession(const ClientFixture::Terminal& terminal = ClientFixture::customer(),
                            const QString& serverSetup = QString())
    {
        fixture = std::make_unique<ClientFixture>(terminal);
        // Runs before the start, so the client already meets the changed data when it starts and
        // logs in.
        if (!serverSetup.isEmpty())
            fixture->execOnServer(serverSetup);
        fixture->start();
        auto viewer = std::make_unique<reports::RecordingReportViewer>();
        // The pointer is taken before the move, which leaves the local unique_ptr empty.
        printouts = viewer.get();
        fixture->context().reportViewer = std::move(viewer);
    }

    bool login()
    {
        const QString code = fixture->installation.userCode;
        return startSession(fixture->windows(), code);
    }

    ClientWindows& client() { return fixture->windows(); }
    kv::finance::FinanceArea& area() { return *client().financeArea; }
    TfrmListeMain& shell() { return client().shell; }
    ScriptedDialogs& dialogs() { return fixture->dialogs; }

    db::ResultSet query(const QString& sql)
    {
        db::Query statement(client().data.dbSirket());
        statement.add(sql);
        return statement.open();
    }
    void exec(const QString& sql)
    {
        db::Query statement(client().data.dbSirket());
        statement.add(sql);
        statement.execute();
    }
    template <typename T>
    T* find(const QString& name)
    {
        // Gives nullptr when no child of the main window has both this type and this name.
        return shell().findChild<T*>(name);
    }
};

// The texts of every page of a printout.
inline QStringList printedTexts(const reports::ReportDocument& document)
{
    QStringList texts;
    for (const reports::ReportPage& page : document.pages)
        texts << page.texts();
    return texts;
}

}  // namespace kv::test::finance
