/*
 * Puts a window with buttons and keyboard input around a Calculator. A click and a key press both
 * end in press(), which picks the calculator call by the key's label and then copies the
 * calculator's display into the text field. The labels therefore serve as the commands too and
 * must be the same in the key table, press() and keyPressEvent(). The calculator belongs to the
 * window, so each opening starts from zero.
 */
#include "support/TfrmCalculator.h"
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kv::support {

namespace {
// The keys of the calculator as they stand on it, row by row; "=" fills the last row.
const char* const kKeys[4][5] = {
    {"7", "8", "9", "÷", "C"},
    {"4", "5", "6", "×", "CE"},
    {"1", "2", "3", "−", "←"},
    {"0", ",", "±", "+", "%"},
};
}  // namespace

TfrmCalculator::TfrmCalculator(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCalculator"));
    setWindowTitle(QStringLiteral("Hesap Makinası"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_display = new QLineEdit(this);
    m_display->setObjectName(QStringLiteral("edtSonuc"));
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);
    // Neither the display nor the buttons take the focus, so key presses reach the dialog's own
    // handler.
    m_display->setFocusPolicy(Qt::NoFocus);
    QFont big = m_display->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    m_display->setFont(big);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_display, 0, 0, 1, 5);
    auto addKey = [&](const QString& key, int row, int column, int span) {
        auto* button = new QPushButton(key, this);
        button->setObjectName(QStringLiteral("btnTus_") + key);
        // Dialog buttons are auto-default otherwise, and Enter could then click one of them
        // instead of working as "=".
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(48, 38);
        // The label is captured by value because the click comes long after the constructor's
        // variables are gone.
        connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
        grid->addWidget(button, row, column, 1, span);
    };
    for (int row = 0; row < 4; ++row) {
        // Grid row 0 holds the display, so key row 0 goes to grid row 1 and "=" to row 5.
        for (int column = 0; column < 5; ++column)
            addKey(QString::fromUtf8(kKeys[row][column]), row + 1, column, 1);
    }
    addKey(QStringLiteral("="), 5, 0, 5);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    refresh();
}

void TfrmCalculator::open(QWidget* parent)
{
    TfrmCalculator window(parent);
    window.exec();
}

// The minus compared here is the mathematical sign of the key table, not the keyboard's hyphen;
// keyPressEvent() translates between them. An unknown label changes nothing in the calculator.
void TfrmCalculator::press(const QString& key)
{
    using Op = Calculator::Operation;
    Calculator& c = m_calculator;
    if (key.size() == 1 && key[0].isDigit())
        c.digit(key[0].digitValue());
    else if (key == QStringLiteral(","))
        c.decimalComma();
    else if (key == QStringLiteral("+"))
        c.operation(Op::Add);
    else if (key == QStringLiteral("−"))
        c.operation(Op::Subtract);
    else if (key == QStringLiteral("×"))
        c.operation(Op::Multiply);
    else if (key == QStringLiteral("÷"))
        c.operation(Op::Divide);
    else if (key == QStringLiteral("="))
        c.equals();
    else if (key == QStringLiteral("%"))
        c.percent();
    else if (key == QStringLiteral("±"))
        c.negate();
    else if (key == QStringLiteral("←"))
        c.backspace();
    else if (key == QStringLiteral("CE"))
        c.clearEntry();
    else if (key == QStringLiteral("C"))
        c.clear();
    refresh();
}

void TfrmCalculator::refresh() { m_display->setText(m_calculator.display()); }

// The keyboard works the keys; Esc closes the window.
void TfrmCalculator::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    switch (event->key()) {
    // Caught before QDialog sees them, as it uses Enter for a default button.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Equal: press(QStringLiteral("=")); return;
    case Qt::Key_Backspace: press(QStringLiteral("←")); return;
    case Qt::Key_Delete: press(QStringLiteral("C")); return;
    case Qt::Key_Plus: press(QStringLiteral("+")); return;
    case Qt::Key_Minus: press(QStringLiteral("−")); return;
    case Qt::Key_Asterisk: press(QStringLiteral("×")); return;
    case Qt::Key_Slash: press(QStringLiteral("÷")); return;
    case Qt::Key_Percent: press(QStringLiteral("%")); return;
    // The full stop works as the comma too, which suits number pads that send one.
    case Qt::Key_Comma:
    case Qt::Key_Period: press(QStringLiteral(",")); return;
    default: break;
    }
    // Digits are recognised by the typed text rather than the key code, so layouts that need Shift
    // for digits work as well.
    if (text.size() == 1 && text[0].isDigit()) {
        press(text);
        return;
    }
    // Whatever is left goes to the dialog, which closes on Esc.
    QDialog::keyPressEvent(event);
}

}  // namespace kv::support
