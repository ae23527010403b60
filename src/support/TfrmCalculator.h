#pragma once
#include "support/Calculator.h"
#include <QDialog>

class QLineEdit;

namespace kv::support {

// "Hesap Makinası": a calculator on top of every window; Esc closes it.
class TfrmCalculator : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalculator(QWidget* parent = nullptr);
    static void open(QWidget* parent);

    const Calculator& calculator() const { return m_calculator; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void press(const QString& key);
    void refresh();

    Calculator m_calculator;
    QLineEdit* m_display;
};

}  // namespace kv::support
