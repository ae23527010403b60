#pragma once
#include <QWidget>

namespace kv::widgets {

// The busy window "Lütfen Bekleyin...": shown by long operations before they start and
// hidden when they end or fail.
class TfrmPreloader : public QWidget {
    Q_OBJECT

public:
    explicit TfrmPreloader(QWidget* parent = nullptr);

    // Shows the window centred on the desktop and paints it before the caller blocks the
    // window thread; no timer or user input runs meanwhile.
    void showNow();
};

}  // namespace kv::widgets
