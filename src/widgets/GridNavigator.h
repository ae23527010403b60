#pragma once
#include <QFlags>
#include <QHash>
#include <QWidget>
#include <functional>

class QToolButton;

namespace kv::widgets {

class DataGrid;

// The record navigator under a grid: the moving buttons step the grid's focused row; the
// editing buttons (insert, append, delete, edit, post, cancel) are handed to their owner.
class GridNavigator : public QWidget {
    Q_OBJECT
public:
    enum class Button {
        First = 0x1, Prior = 0x2, Next = 0x4, Last = 0x8, Insert = 0x10, Delete = 0x20, Edit = 0x40,
        Post = 0x80, Cancel = 0x100, Append = 0x200
    };
    Q_DECLARE_FLAGS(Buttons, Button)
    static constexpr Buttons Moving = Buttons(0xF);
    static constexpr Buttons Editing = Buttons(0x1F0);  // without Append, which a grid asks for

    GridNavigator(DataGrid& grid, Buttons buttons, QWidget* parent = nullptr);

    QToolButton* button(Button which) const { return m_buttons.value(int(which)); }
    void setButtonEnabled(Button which, bool enabled);
    // Runs an editing button's action.
    std::function<void(Button)> editAction;

private:
    void move(Button which);
    void followRows();

    DataGrid& m_grid;
    QHash<int, QToolButton*> m_buttons;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridNavigator::Buttons)

}  // namespace kv::widgets
