#pragma once
#include <QDialog>

namespace kv {
struct TProgramUser;
}

namespace kv::support {

// "Tuş Bilgisi": the keyboard shortcuts; the representatives' own list only for them.
class TfrmTusBilgi : public QDialog {
    Q_OBJECT
public:
    static constexpr int RepresentativeWidth = 541;
    static constexpr int CustomerWidth = 235;

    TfrmTusBilgi(const TProgramUser& user, QWidget* parent = nullptr);
    static void open(const TProgramUser& user, QWidget* parent);
};

}  // namespace kv::support
