#pragma once
#include "platform/ProgramUpdate.h"

class QWidget;

namespace kv {
class AppContext;
class TfrmListeMain;
}  // namespace kv

namespace kv::support {

// The two moments of the program update: the check when "Giriş" is pressed and the wizard,
// run from the login window or after login when the server requires another version.
class ProgramUpdateHooks {
public:
    // Waited for at most, by a copy started after an update, for the copy that started it.
    static constexpr int EarlierCopyWaitMs = 30000;

    ProgramUpdateHooks(const AppContext& context, const TfrmListeMain& shell);

    // Where updates come from and go to; a test points them at its own server and folder.
    platform::UpdateSettings settings;

    bool newerVersionAvailable();
    // True when the updated program was started (this copy must end).
    bool runWizard(QWidget* parent);
};

}  // namespace kv::support
