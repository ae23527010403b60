#pragma once
#include "core/Clock.h"
#include "core/InstallationSettings.h"
#include "core/TAyar.h"
#include "core/TProgramUser.h"
#include "core/TProperties.h"
#include "core/TStokBilgi.h"
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

namespace kv {

class Dialogs;
class TDataListeModul;
namespace widgets {
class TfrmPreloader;
class TFormArkaplan;
}  // namespace widgets
namespace platform { class WindowState; }
namespace reports { class ReportViewer; }
namespace erpapi { class Library; }

// The state of the session that the main window and every page read.
struct SessionState {
    bool open = false;                    // SessionOpen
    bool passwordChangeRequired = false;  // PasswordChangeRequired
};

// Everything a page or window needs, built once at start-up and handed to each of them.
class AppContext {
public:
    AppContext(QString homeFolder, InstallationSettings installation, Dialogs& dialogs);
    ~AppContext();

    // Creates the profile, the session user, the current product and the server settings
    // (the main window's creation does this).
    void createGlobals();
    void freeGlobals();

    const QString homeFolder;
    const InstallationSettings installation;
    Dialogs& dialogs;

    std::unique_ptr<TProperties> properties;
    std::unique_ptr<TProgramUser> user;
    std::unique_ptr<TAyar> ayar;
    std::unique_ptr<TStokBilgi> stokBilgi;

    TDataListeModul* data = nullptr;
    widgets::TfrmPreloader* preloader = nullptr;
    widgets::TFormArkaplan* arkaplan = nullptr;
    platform::WindowState* windowState = nullptr;
    // Where printouts go: the preview and printer dialog on screen; tests put in a recording one.
    std::unique_ptr<reports::ReportViewer> reportViewer;
    // The ERP's booking library (the stand-in ERP on the embedded back end).
    erpapi::Library* erpLibrary = nullptr;

    SessionState session;
    // Today's date and time as the whole program reads it.
    QDateTime now() const { return Clock::now(); }
};

}  // namespace kv
