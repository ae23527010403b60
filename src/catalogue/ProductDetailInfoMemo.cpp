/*
 * Shows read-only bold text and handles the keyboard so that the text is not copied out with
 * Ctrl+C.
 */
#include "catalogue/ProductDetailInfoMemo.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace kv::catalogue {

ProductDetailInfoMemo::ProductDetailInfoMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("mmBilgi"));
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

// The modifier is tested as a bit, so Ctrl+Shift+C counts too.
bool ProductDetailInfoMemo::isCopyKey(const QKeyEvent* event)
{
    return (event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_C;
}

void ProductDetailInfoMemo::keyPressEvent(QKeyEvent* event)
{
    if (isCopyKey(event)) {
        // Accepting without calling the base class keeps the editor's own copy from running.
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ProductDetailInfoMemo::keyReleaseEvent(QKeyEvent* event)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Runs before the key test, so the release of any key gets here.
    if (!clipboard->text().isEmpty())
        clipboard->clear();
    if (isCopyKey(event)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyReleaseEvent(event);
}

}  // namespace kv::catalogue
