#pragma once
#include "widgets/Dialogs.h"

#include <QDialog>

class QLabel;
class QLayout;

namespace kv::widgets {

// The message window: the text beside one of three signs, "Tamam" to close and a small
// button that copies the text to the clipboard.
class TfrmUyari : public QDialog {
    Q_OBJECT

public:
    TfrmUyari(const QString& text, MessageKind kind, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_lblMesaj;

    QLayout* signColumn(MessageKind kind);
    QLayout* buttonRow();
    void copyText();
};

}  // namespace kv::widgets
