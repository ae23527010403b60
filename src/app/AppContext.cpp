/*
 * Sets up the shared context in two stages: the constructor stores the settings and makes the
 * on-screen report viewer, and createGlobals() later builds the session objects, which
 * freeGlobals() releases with the properties last.
 */
#include "app/AppContext.h"

#include "reports/ReportViewer.h"

namespace kv {

AppContext::AppContext(QString homeFolder_, InstallationSettings installation_, Dialogs& dialogs_)
    : homeFolder(std::move(homeFolder_)), installation(std::move(installation_)), dialogs(dialogs_),
      reportViewer(std::make_unique<reports::OnScreenReportViewer>(dialogs_))
{
}

// Defined here because destroying the report viewer needs its full type, which the header just
// declares.
AppContext::~AppContext() = default;

void AppContext::createGlobals()
{
    properties = std::make_unique<TProperties>(homeFolder, installation);
    user = std::make_unique<TProgramUser>();
    stokBilgi = std::make_unique<TStokBilgi>();
    ayar = std::make_unique<TAyar>();
}

void AppContext::freeGlobals()
{
    user.reset();
    stokBilgi.reset();
    ayar.reset();
    properties.reset();
}

}  // namespace kv
