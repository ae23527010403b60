#pragma once

namespace kv::widgets {

// Behaviour switches of a data grid; the defaults are those of most lists in the program.
struct GridOptions {
    bool readOnly = false;     // true: not even editable columns take edits
    bool rowSelect = true;     // the whole focused row is highlighted
    bool multiSelect = false;  // several rows can be selected at once
    bool fillWidth = false;    // columns are scaled to fill the width
    bool sortable = false;     // clicking a header sorts by that column
    bool footer = false;       // show the footer band even without summaries
    // Typed letters move the focus to the next row whose focused cell begins with them.
    bool incrementalSearch = false;
    int headerHeight = 0;      // 0: the style's height
    int rowHeight = 0;         // 0: the style's height
    bool columnChooser = false; // a right click on the header shows or hides columns
    bool rowIndicator = false; // a narrow column left of the rows marks the focused row
    int cardWidth = 0;         // above 0: a card view, one card this wide per row, filling the width
};

}  // namespace kv::widgets
