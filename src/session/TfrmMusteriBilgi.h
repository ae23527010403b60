#pragma once
#include <QDialog>

namespace kv {

struct TProgramUser;

// "Müşteri Bilgileri": name, address, province and district, telephone of the session customer.
class TfrmMusteriBilgi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMusteriBilgi(const TProgramUser& user, QWidget* parent = nullptr);

    static void open(const TProgramUser& user, QWidget* parent);
};

}  // namespace kv
