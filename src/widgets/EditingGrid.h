#pragma once
#include "db/EditableDataSet.h"
#include "widgets/DataGrid.h"
#include "widgets/GridNavigator.h"
#include <QFlags>
#include <QWidget>

class QPushButton;

namespace kv::widgets {

// The editing view of the maintenance windows: a data grid over an editable data set, an
// optional new-row line above it ("Yeni Kayıt Ekleyiniz..") and a record navigator below.
// Edits in the grid go into the data set's current row; leaving an edited row posts it,
// and a refused post keeps the focus on it. The row indicator marks the browsed (▸),
// edited (✎) or inserted (*) row.
class EditingGrid : public QWidget {
    Q_OBJECT
public:

    EditingGrid(const QString& objectName, db::EditableDataSet& data, GridNavigator::Buttons buttons,
                const QString& newRowText, QWidget* parent = nullptr);

    DataGrid& grid() const { return *m_grid; }
    GridNavigator* navigator() const { return m_navigator; }
    // Posts the data set's edited row with what the open cell editor holds.
    bool post();

private:
    void onEditButton(GridNavigator::Button button);
    void showRows();
    void followState();
    void onFocusedRow(int row);
    void appendRow();

    db::EditableDataSet& m_data;
    DataGrid* m_grid = nullptr;
    QPushButton* m_newRow = nullptr;
    GridNavigator* m_navigator = nullptr;
    bool m_syncing = false;
};

}  // namespace kv::widgets
