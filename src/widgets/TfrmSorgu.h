#pragma once
#include <QDialog>

class QLayout;

namespace kv::widgets {

// The yes/no confirmation "Onay": accepted only by "Evet"; "Hayır", Escape and closing the
// window answer no.
class TfrmSorgu : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSorgu(const QString& text, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLayout* buttonRow();
};

}  // namespace kv::widgets
