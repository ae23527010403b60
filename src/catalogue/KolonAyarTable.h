#pragma once
#include <QString>
#include <vector>

namespace kv::catalogue {

// One visibility setting of the user's record, in the order the settings window lists it.
// iskonto is the discount number (1 to 7) for the rows captioned with the discount names,
// 0 for the rows with a fixed caption.
struct KolonAyarSetting {
    QString name;
    QString caption;
    int iskonto = 0;
};

// The visibility settings the user edits and saves (kl_TedarikciDurum is not among them).
const std::vector<KolonAyarSetting>& kolonAyarSettings();

}  // namespace kv::catalogue
