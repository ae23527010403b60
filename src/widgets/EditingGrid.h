#pragma once
#include "db/EditableDataSet.h"
#include "widgets/DataGrid.h"
#include <QFlags>
#include <QWidget>

class QPushButton;
class QToolButton;

namespace kv::widgets {

// The editing view of the maintenance windows: a data grid over an editable data set, an
// optional new-row line above it ("Yeni Kayıt Ekleyiniz..") and a record navigator below.
// Edits in the grid go into the data set's current row; leaving an edited row posts it,
// and a refused post keeps the focus on it. The row indicator marks the browsed (▸),
// edited (✎) or inserted (*) row.
class EditingGrid : public QWidget {
    Q_OBJECT
public:
    enum class NavigatorButton {
        First = 0x1, Prior = 0x2, Next = 0x4, Last = 0x8, Insert = 0x10, Delete = 0x20, Edit = 0x40,
        Post = 0x80, Cancel = 0x100
    };
    Q_DECLARE_FLAGS(NavigatorButtons, NavigatorButton)
    static constexpr NavigatorButtons Editing = NavigatorButtons(0x1F0);

    EditingGrid(const QString& objectName, db::EditableDataSet& data, NavigatorButtons buttons,
                const QString& newRowText, QWidget* parent = nullptr);

    DataGrid& grid() const { return *m_grid; }
    QToolButton* navigatorButton(NavigatorButton button) const;
    // Posts the data set's edited row with what the open cell editor holds.
    bool post();

private:
    void addNavigator(NavigatorButtons buttons);
    void showRows();
    void followState();
    void onFocusedRow(int row);
    void appendRow();

    db::EditableDataSet& m_data;
    DataGrid* m_grid = nullptr;
    QPushButton* m_newRow = nullptr;
    QHash<int, QToolButton*> m_buttons;
    bool m_syncing = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(EditingGrid::NavigatorButtons)

}  // namespace kv::widgets
