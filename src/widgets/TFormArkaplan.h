#pragma once
#include <QWidget>

namespace kv::widgets {

// The dimming background behind modal windows: a black, borderless window over the whole
// desktop at 100 of 255 opacity, shown without taking the focus, and only where the desktop
// blends translucent windows.
class TFormArkaplan : public QWidget {
    Q_OBJECT

public:
    static constexpr int Opacity = 100;

    explicit TFormArkaplan(QWidget* parent = nullptr);

    void showWithoutActivation();
};

}  // namespace kv::widgets
