#pragma once
#include <QHash>
#include <QSettings>
#include <QString>
#include <memory>

class QCheckBox;

namespace kv::platform {

// The window properties kept per user between runs, under a storage name (the edition
// key): grid column widths by grid and column name, and check box states by name.
class WindowState {
public:
    static constexpr auto Organization = "Kaveltra";

    // The user's own store (the registry on Windows, the user's configuration folder elsewhere).
    explicit WindowState(const QString& storageName);
    // A settings file of its own, e.g. for a test or a portable installation.
    WindowState(const QString& storageName, const QString& fileName);

    void storeColumnWidths(const QString& gridName, const QHash<QString, int>& widths);
    QHash<QString, int> columnWidths(const QString& gridName) const;

    void storeChecked(const QString& name, bool checked);
    bool checked(const QString& name, bool fallback) const;
    void storeCheckBox(const QCheckBox& box);
    void restoreCheckBox(QCheckBox& box) const;  // left as it is when nothing was stored

    void sync();

private:
    std::unique_ptr<QSettings> m_settings;
    QString m_storageName;

    QString key(const QString& group, const QString& name) const;
};

}  // namespace kv::platform
