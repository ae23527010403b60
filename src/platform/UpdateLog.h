#pragma once
#include <QString>

namespace kv::platform {

// The update log (UPDATE.LOG): one line per step of a check or an installation, with the
// time, appended.
class UpdateLog {
public:
    static inline const QString FileName = QStringLiteral("UPDATE.LOG");

    explicit UpdateLog(QString path) : m_path(std::move(path)) {}
    void write(const QString& line) const;
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

}  // namespace kv::platform
