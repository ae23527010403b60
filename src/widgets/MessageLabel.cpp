/*
 * Gives a message label its alignment, wrapping and least width, and makes its current font bold
 * without changing the family or size.
 */
#include "widgets/MessageLabel.h"

namespace kv::widgets {

MessageLabel::MessageLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setObjectName(QStringLiteral("lblMesaj"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setMinimumWidth(MinimumWidth);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

}  // namespace kv::widgets
