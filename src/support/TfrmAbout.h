#pragma once
#include <QDialog>

namespace kv::support {

// "QOR Yazılım": the maker's picture, the program version and "Tamam".
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);
    static void open(QWidget* parent);
};

}  // namespace kv::support
