#pragma once
#include <QPlainTextEdit>

namespace kv::catalogue {

// The product's information text: readable, but not to be copied out through the keyboard.
// Every key release empties a clipboard holding text, and Ctrl+C is swallowed.
class ProductDetailInfoMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ProductDetailInfoMemo(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    static bool isCopyKey(const QKeyEvent* event);
};

}  // namespace kv::catalogue
