#pragma once
#include <QString>

namespace kv::support {

// A pocket calculator: each operator works on the result so far and the number typed
// ("2 + 3 × 4 =" gives 20). The display uses the Turkish decimal comma.
class Calculator {
public:
    enum class Operation { None, Add, Subtract, Multiply, Divide };

    void digit(int value);
    void decimalComma();
    void operation(Operation next);
    void equals();
    void percent();    // the typed number as a percentage of the result so far
    void negate();
    void backspace();
    void clearEntry();  // CE
    void clear();       // C

    QString display() const { return m_display; }
    bool failed() const { return m_failed; }

    static inline const QString DivideByZero = QStringLiteral("Sıfıra bölünemez");

private:
    double entry() const;
    void showValue(double value);
    void apply();
    void recoverFromFailure();

    QString m_display = QStringLiteral("0");
    double m_result = 0;
    Operation m_pending = Operation::None;
    bool m_startsNewEntry = true;
    bool m_failed = false;
};

}  // namespace kv::support
