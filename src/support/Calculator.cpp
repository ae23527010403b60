/*
 * Keeps a calculator's state as a display text, a result so far and one pending operation. Keys
 * edit the text; an operator or "=" parses it back to a number, works the pending operation and
 * writes the result out again. One flag tells whether the next digit replaces the display or
 * extends it, another that the display holds an error message, which has to be cleared before the
 * text is parsed.
 */
#include "support/Calculator.h"
#include <QRegularExpression>
#include <cmath>

namespace kv::support {

namespace {
constexpr int kMaxDigits = 15;
}

double Calculator::entry() const { return QString(m_display).replace(u',', u'.').toDouble(); }

// Shows at most 12 significant digits, while m_result keeps full precision between chained
// operators. An overflow to infinity ends in the same failed state and message as a division by
// zero.
void Calculator::showValue(double value)
{
    if (!std::isfinite(value)) {
        m_display = DivideByZero;
        m_failed = true;
        return;
    }
    QString text = QString::number(value, 'g', 12);
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    m_display = text.replace(u'.', u',');
}

void Calculator::recoverFromFailure()
{
    if (m_failed)
        clear();
}

void Calculator::digit(int value)
{
    recoverFromFailure();
    if (m_startsNewEntry) {
        m_display = QStringLiteral("0");
        m_startsNewEntry = false;
    }
    // Counts digits alone, so the sign and the comma take no room.
    if (m_display.count(QRegularExpression(QStringLiteral("[0-9]"))) >= kMaxDigits)
        return;
    m_display = m_display == QStringLiteral("0") ? QString::number(value) : m_display + QString::number(value);
}

void Calculator::decimalComma()
{
    recoverFromFailure();
    if (m_startsNewEntry) {
        m_display = QStringLiteral("0");
        m_startsNewEntry = false;
    }
    if (!m_display.contains(u','))
        m_display += u',';
}

// Works the pending operation on the result so far and the number typed.
void Calculator::apply()
{
    const double typed = entry();
    switch (m_pending) {
    case Operation::None: m_result = typed; break;
    case Operation::Add: m_result += typed; break;
    case Operation::Subtract: m_result -= typed; break;
    case Operation::Multiply: m_result *= typed; break;
    case Operation::Divide:
        if (typed == 0) {
            m_display = DivideByZero;
            m_failed = true;
            return;
        }
        m_result /= typed;
        break;
    }
    showValue(m_result);
}

void Calculator::operation(Operation next)
{
    recoverFromFailure();
    // A second operator in a row just replaces the pending one: "2 + × 3 =" gives 6. With nothing
    // pending, the display is taken as the left side.
    if (!m_startsNewEntry || m_pending == Operation::None)
        apply();
    if (m_failed)
        return;
    m_pending = next;
    m_startsNewEntry = true;
}

void Calculator::equals()
{
    recoverFromFailure();
    apply();
    m_pending = Operation::None;
    m_startsNewEntry = true;
}

void Calculator::percent()
{
    recoverFromFailure();
    // For "200 + 10 %" this shows 20, and "=" then gives 220; with nothing pending, "50 %" shows
    // 0,5.
    const double base = m_pending == Operation::None ? 1 : m_result;
    showValue(base * entry() / 100);
    m_startsNewEntry = false;
}

void Calculator::negate()
{
    recoverFromFailure();
    if (m_display == QStringLiteral("0"))
        return;
    m_display = m_display.startsWith(u'-') ? m_display.mid(1) : u'-' + m_display;
    if (m_startsNewEntry && m_pending == Operation::None)
        m_result = entry();
}

void Calculator::backspace()
{
    recoverFromFailure();
    if (m_startsNewEntry)
        return;
    m_display.chop(1);
    if (m_display.isEmpty() || m_display == QStringLiteral("-"))
        m_display = QStringLiteral("0");
}

void Calculator::clearEntry()
{
    // The result and pending operation stay: after "8 ÷ 0 +" fails, CE, 2 and "=" give 4.
    m_failed = false;
    m_display = QStringLiteral("0");
    m_startsNewEntry = false;
}

void Calculator::clear()
{
    m_failed = false;
    m_display = QStringLiteral("0");
    m_result = 0;
    m_pending = Operation::None;
    m_startsNewEntry = true;
}

}  // namespace kv::support
