#pragma once
#include "db/ResultSet.h"

#include <QFlags>
#include <QHash>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace kv::widgets {

class DataGrid;

// The record navigator under a grid: the moving buttons step the grid's focused row (a page
// at a time: the rows the grid shows at once); the bookmark buttons remember a row and go
// back to it; the filter keeps the rows whose shown text in one column holds the words typed;
// the editing buttons (insert, append, delete, edit, post, cancel) are handed to their owner.
class GridNavigator : public QWidget {
    Q_OBJECT
public:
    enum class Button {
        First = 0x1, Prior = 0x2, Next = 0x4, Last = 0x8, Insert = 0x10, Delete = 0x20, Edit = 0x40,
        Post = 0x80, Cancel = 0x100, Append = 0x200, PriorPage = 0x1000, NextPage = 0x2000,
        SetBookmark = 0x4000, GotoBookmark = 0x8000, Filter = 0x10000
    };
    Q_DECLARE_FLAGS(Buttons, Button)
    static constexpr Buttons Moving = Buttons(0xF);
    static constexpr Buttons Editing = Buttons(0x1F0);  // without Append, which a grid asks for
    static constexpr Buttons Paging = Buttons(0x3000);
    static constexpr Buttons Bookmarks = Buttons(0xC000);

    GridNavigator(DataGrid& grid, Buttons buttons, QWidget* parent = nullptr);

    QToolButton* button(Button which) const { return m_buttons.value(int(which)); }
    void setButtonEnabled(Button which, bool enabled);
    // Runs an editing button's action.
    std::function<void(Button)> editAction;

    // The rows one page step moves: those the grid shows at once, at least one.
    int pageRows() const;
    // Keeps the rows whose shown text in the column holds the words (case ignored, Turkish
    // letters folded); empty words show every row again. A new result in the grid ends it.
    void setFilter(const QString& columnName, const QString& words);
    void clearFilter();
    bool isFiltered() const { return m_unfiltered.has_value(); }

private:
    void move(Button which);
    void setBookmark();
    void followRows();
    void filterDialog();
    void resultReplaced();
    void showFilterState();

    DataGrid& m_grid;
    QHash<int, QToolButton*> m_buttons;
    QLabel* m_filterLabel = nullptr;
    std::optional<db::ResultSet::Row> m_bookmark;
    std::optional<db::ResultSet> m_unfiltered;  // the grid's own rows while a filter is on
    QString m_filterColumn;
    QString m_filterWords;
    bool m_filtering = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridNavigator::Buttons)

}  // namespace kv::widgets
