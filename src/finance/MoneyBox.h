#pragma once
#include <QLineEdit>

namespace kv::finance {

// A read-only amount box showing its value in a Delphi number format (",0.00;-,0.00" unless
// told otherwise); an empty value shows as zero.
class MoneyBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MoneyBox(const QString& objectName, QWidget* parent = nullptr,
                      const QString& format = QStringLiteral(",0.00;-,0.00"));
    void setValue(double value);
    double value() const { return m_value; }

private:
    QString m_format;
    double m_value = 0.0;
};

}  // namespace kv::finance
