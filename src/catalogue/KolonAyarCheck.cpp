/*
 * Maps a three-state check box to the stored numbers 0, 1 and 2. setValue() and value() convert
 * between number and check state, and nextCheckState() decides what a click does.
 */
#include "catalogue/KolonAyarCheck.h"

namespace kv::catalogue {

KolonAyarCheck::KolonAyarCheck(const QString& setting, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
    setObjectName(setting);
    setValue(2);
}

int KolonAyarCheck::value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::Unchecked: return 0;
    default: return 2;
    }
}

void KolonAyarCheck::setValue(int value)
{
    // Values other than 0 and 1 become half-checked, so 5 reads back as 2.
    setTristate(value != 0 && value != 1);
    setCheckState(value == 1 ? Qt::Checked : value == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
}

void KolonAyarCheck::nextCheckState()
{
    // With tristate off, a clicked row holds 0 or 1 and returns to 2 only through setValue().
    setTristate(false);
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

}  // namespace kv::catalogue
