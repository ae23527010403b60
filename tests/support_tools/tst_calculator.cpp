/*
 * Types key strings into a fresh Calculator and compares its display with the expected text,
 * without any window. Each data row is one independent run: press() turns every character into the
 * matching call, and the display is read once at the end.
 */
#include "support/Calculator.h"
#include <QtTest>

using kv::support::Calculator;

class CalculatorTest : public QObject {
    Q_OBJECT

    // Keys as on the calculator: digits, "," "+" "-" "*" "/" "=" "%" "n" (±) "<" (←) "E" (CE) "C".
    static void press(Calculator& c, const QString& keys)
    {
        using Op = Calculator::Operation;
        // A character without a branch is skipped silently, so a typing error in a data row shows
        // only as a wrong display.
        for (const QChar key : keys) {
            if (key.isDigit())
                c.digit(key.digitValue());
            else if (key == u',')
                c.decimalComma();
            else if (key == u'+')
                c.operation(Op::Add);
            else if (key == u'-')
                c.operation(Op::Subtract);
            else if (key == u'*')
                c.operation(Op::Multiply);
            else if (key == u'/')
                c.operation(Op::Divide);
            else if (key == u'=')
                c.equals();
            else if (key == u'%')
                c.percent();
            else if (key == u'n')
                c.negate();
            else if (key == u'<')
                c.backspace();
            else if (key == u'E')
                c.clearEntry();
            else if (key == u'C')
                c.clear();
        }
    }

private slots:
    void keysGiveTheDisplay_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        // No operator precedence: 2+3 is 5, times 4 is 20, not 14.
        QTest::newRow("left to right") << "2+3*4=" << "20";
        QTest::newRow("decimal comma") << "1,5+2,25=" << "3,75";
        QTest::newRow("division") << "10/4=" << "2,5";
        QTest::newRow("running result") << "7+8+" << "15";
        // The second operator replaces the first, giving 9-2.
        QTest::newRow("operator changed") << "9+-2=" << "7";
        // The percentage is taken of the running result: 10% of 200 is 20, so 220.
        QTest::newRow("percent of the result") << "200+10%=" << "220";
        QTest::newRow("negate") << "5n*3=" << "-15";
        // Two backspaces leave 1, and the 4 is appended to it.
        QTest::newRow("backspace") << "123<<4" << "14";
        // E drops only the 5; the pending 8+ stays and takes the 2.
        QTest::newRow("clear entry keeps the sum") << "8+5E2=" << "10";
        QTest::newRow("one comma") << "1,,2" << "1,2";
        QTest::newRow("divide by zero") << "5/0=" << "Sıfıra bölünemez";
        // The first digit after the error starts a new calculation, 3+1.
        QTest::newRow("after an error") << "5/0=3+1=" << "4";
        QTest::newRow("clear") << "45+3C" << "0";
        // Of the 17 digits typed, the last two are ignored.
        QTest::newRow("fifteen digits at most") << "12345678901234567" << "123456789012345";
    }

    void keysGiveTheDisplay()
    {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        Calculator calculator;
        press(calculator, keys);
        QCOMPARE(calculator.display(), display);
    }
};

QTEST_GUILESS_MAIN(CalculatorTest)
#include "tst_calculator.moc"
