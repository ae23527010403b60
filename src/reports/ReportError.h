#pragma once
#include <QString>
#include <stdexcept>

namespace kv::reports {

// A template that cannot be read or that names a value it was not given.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

}  // namespace kv::reports
