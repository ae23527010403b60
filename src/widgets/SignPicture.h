#pragma once
#include <QPixmap>

namespace kv::widgets {

// The small pictures of the message windows and the desktop alert, drawn in code so that
// they stay sharp at any size.
class SignPicture {
public:
    enum class Sign { Positive, Caution, Warning, Question, Alert, Copy };

    static QPixmap draw(Sign sign, int size = 32, qreal devicePixelRatio = 1.0);
};

}  // namespace kv::widgets
