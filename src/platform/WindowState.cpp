/*
 * Keeps column widths and check box states in QSettings, under keys made of storage name, group
 * and item name. The store and read methods build their keys through the same function, so what
 * one writes the other finds.
 */
#include "platform/WindowState.h"

#include <QCheckBox>

namespace kv::platform {

namespace {
const QString GridsGroup = QStringLiteral("Grids");
const QString CheckBoxesGroup = QStringLiteral("CheckBoxes");
}

WindowState::WindowState(const QString& storageName)
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QString::fromLatin1(Organization), storageName)),
      m_storageName(storageName)
{
}

// Uses the given INI file instead of the user's native settings.
WindowState::WindowState(const QString& storageName, const QString& fileName)
    : m_settings(std::make_unique<QSettings>(fileName, QSettings::IniFormat)), m_storageName(storageName)
{
}

void WindowState::storeColumnWidths(const QString& gridName, const QHash<QString, int>& widths)
{
    m_settings->beginGroup(key(GridsGroup, gridName));
    // An empty key removes everything in the open group, so columns missing from widths do not
    // survive from an earlier call.
    m_settings->remove(QString());
    for (auto width = widths.begin(); width != widths.end(); ++width)
        m_settings->setValue(width.key(), width.value());
    m_settings->endGroup();
}

QHash<QString, int> WindowState::columnWidths(const QString& gridName) const
{
    QHash<QString, int> widths;
    m_settings->beginGroup(key(GridsGroup, gridName));
    for (const QString& column : m_settings->childKeys()) {
        bool valid = false;
        // Entries that are not numbers, or are zero or negative, are left out, so the caller sees
        // no width for that column.
        const int width = m_settings->value(column).toInt(&valid);
        if (valid && width > 0)
            widths.insert(column, width);
    }
    // Each beginGroup needs its endGroup, or later keys would land inside this grid's group.
    m_settings->endGroup();
    return widths;
}

void WindowState::storeChecked(const QString& name, bool checked)
{
    m_settings->setValue(key(CheckBoxesGroup, name), checked);
}

bool WindowState::checked(const QString& name, bool fallback) const
{
    return m_settings->value(key(CheckBoxesGroup, name), fallback).toBool();
}

// The object name is the key, so boxes sharing a storage name need distinct object names.
void WindowState::storeCheckBox(const QCheckBox& box) { storeChecked(box.objectName(), box.isChecked()); }

// The box's present state is the fallback, so a box never stored stays as it is.
void WindowState::restoreCheckBox(QCheckBox& box) const { box.setChecked(checked(box.objectName(), box.isChecked())); }

void WindowState::sync() { m_settings->sync(); }

// For example, storage Main, group Grids and name orders give Main/Grids/orders.
QString WindowState::key(const QString& group, const QString& name) const
{
    return m_storageName + u'/' + group + u'/' + name;
}

}  // namespace kv::platform
