#pragma once
#include <QCheckBox>

namespace kv::catalogue {

// A check row of the column settings: checked 1, unchecked 0, and the starting value 2
// (shown half-checked) until the stored value or a click sets it.
class KolonAyarCheck : public QCheckBox {
    Q_OBJECT
public:
    KolonAyarCheck(const QString& setting, const QString& caption, QWidget* parent = nullptr);

    int value() const;
    void setValue(int value);

protected:
    // A click on a half-checked row checks it; afterwards it toggles between the two values.
    void nextCheckState() override;
};

}  // namespace kv::catalogue
