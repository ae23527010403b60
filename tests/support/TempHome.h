#pragma once
#include <QString>
#include <QDir>
#include <QTemporaryDir>

namespace kv::test {

// A temporary program folder for one test, removed afterwards.
class TempHome {
public:
    TempHome();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

}  // namespace kv::test
