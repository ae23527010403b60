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
};

}  // namespace kv::widgets
