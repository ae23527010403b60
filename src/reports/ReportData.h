#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace kv::reports {

// What a printout shows: named variables for the whole printout and one record per row of its
// row band. Names are matched without regard to case. Values are shown as they are; a value is
// never read as an expression.
class ReportRecord {
public:
    void set(const QString& name, const QVariant& value) { m_values.insert(name.toUpper(), value); }
    bool contains(const QString& name) const { return m_values.contains(name.toUpper()); }
    QVariant value(const QString& name) const { return m_values.value(name.toUpper()); }

private:
    QHash<QString, QVariant> m_values;
};

struct ReportData {
    ReportRecord variables;
    QList<ReportRecord> rows;
};

}  // namespace kv::reports
