#pragma once

class QWidget;

namespace kv::widgets {

// Where the program's small windows appear on the desktop.
class WindowPlacement {
public:
    static void centreOnDesktop(QWidget& window);
    static void bottomRightOfDesktop(QWidget& window, int margin);
};

}  // namespace kv::widgets
