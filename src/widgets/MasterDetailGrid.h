#pragma once
#include "db/ResultSet.h"
#include <QHash>
#include <QWidget>
#include <vector>

class QLabel;
class QSplitter;

namespace kv::widgets {

class DataGrid;

// A two-level view on the data grid: a master list (orders) and, beneath it, the detail rows
// (lines) of the focused master row, linked by a key field of each. Each level is a DataGrid
// of its own with its own columns; the level that last had the keyboard focus is the focused
// level (an export takes that one).
class MasterDetailGrid : public QWidget {
    Q_OBJECT
public:
    enum class Level { Master, Detail };

    // The master grid is named objectName, the detail grid detailName.
    MasterDetailGrid(const QString& objectName, const QString& detailName, QWidget* parent = nullptr);

    DataGrid& master() const { return *m_master; }
    DataGrid& detail() const { return *m_detail; }

    void setDetailCaption(const QString& caption);
    QString detailCaption() const;
    // Detail rows belong to the master row whose masterKey equals their detailKey.
    void setLink(const QString& masterKey, const QString& detailKey);

    void setMasterRows(db::ResultSet rows);
    // Every detail row of every master row; the detail grid shows those of the focused one.
    void setDetailRows(db::ResultSet rows);
    const db::ResultSet& allDetailRows() const { return m_detailRows; }
    // The detail rows of one master row (a row of the master's ResultSet).
    db::ResultSet detailRowsOf(int masterRow) const;

    Level focusedLevel() const { return m_level; }
    DataGrid& focusedGrid() const { return m_level == Level::Master ? *m_master : *m_detail; }

signals:
    void focusedLevelChanged(Level level);

private:
    void showDetailOf(int masterRow);
    void setLevel(Level level);
    QString keyText(const QVariant& value) const;

    DataGrid* m_master;
    DataGrid* m_detail;
    QLabel* m_caption;
    QSplitter* m_splitter;
    QString m_masterKey;
    QString m_detailKey;
    db::ResultSet m_detailRows;
    QHash<QString, std::vector<int>> m_rowsByKey;
    Level m_level = Level::Master;
};

}  // namespace kv::widgets
