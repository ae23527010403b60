/*
 * Keeps the amount as a number beside its formatted text, so value() returns exactly what was set,
 * whatever decimals the format drops.
 */
#include "finance/MoneyBox.h"
#include "core/DelphiFormat.h"

namespace kv::finance {

MoneyBox::MoneyBox(const QString& objectName, QWidget* parent, const QString& format)
    : QLineEdit(parent), m_format(format)
{
    setObjectName(objectName);
    setReadOnly(true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMinimumWidth(130);
    setValue(0.0);
}

void MoneyBox::setValue(double value)
{
    m_value = value;
    setText(DelphiFormat::formatFloat(m_format, value));
}

}  // namespace kv::finance
