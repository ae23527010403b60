/*
 * Makes a line edit mask its text with asterisks through a proxy style that answers one hint and
 * passes on the others.
 */
#include "widgets/PasswordStars.h"
#include <QLineEdit>
#include <QProxyStyle>

namespace kv::widgets {
namespace {

class StarPasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void showPasswordAsStars(QLineEdit& box)
{
    auto* style = new StarPasswordStyle;
    // setStyle does not take ownership, so the box is made the parent that deletes the style.
    style->setParent(&box);
    box.setStyle(style);
    box.setEchoMode(QLineEdit::Password);
}

}  // namespace kv::widgets
