#pragma once
#include <QLabel>

namespace kv::widgets {

// The text of the message and confirmation windows ("lblMesaj"): bold, word-wrapped and
// centred both ways.
class MessageLabel : public QLabel {
    Q_OBJECT

public:
    static constexpr int MinimumWidth = 300;

    MessageLabel(const QString& text, QWidget* parent);
};

}  // namespace kv::widgets
