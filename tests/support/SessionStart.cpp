/*
 * Logs in through callbacks set before the main window is shown, as the login blocks in a modal
 * window.
 */
#include "support/SessionStart.h"
#include "program/ClientWindows.h"
#include "support/ModalDriver.h"
#include "widgets/DataGrid.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kv::test {

bool startSession(ClientWindows& client, const QString& code)
{
    whenModalOpens([=](QWidget* login) {
        login->findChild<QLineEdit*>("edtKullaniciKodu")->setText(code);
        login->findChild<QLineEdit*>("edtKullaniciSifre")->setText("1234");
        login->findChild<QPushButton*>("btnEvet")->click();
        // Any other code is taken for a representative or office user, whose customer lookup
        // follows the login window.
        if (code != QStringLiteral("120.01.001")) {
            whenModalOpens([](QWidget* lookup) {
                lookup->findChild<QPushButton*>("btnBul")->click();
                lookup->findChild<widgets::DataGrid*>("grdRehber")->setCurrentRow(0);
                lookup->findChild<QPushButton*>("btnEvet")->click();
            }, "BaseRehberForm");
        }
    }, "frmGirisEkrani");
    client.shell.show();
    // A main window that gets hidden ends the wait early, and the result is then false.
    return QTest::qWaitFor([&] { return !client.shell.isVisible() || client.shell.firstShowingComplete(); }, 15000)
        && client.shell.isVisible();
}

}  // namespace kv::test
