#pragma once
#include <QPixmap>
#include <QString>

namespace kv {

class TProperties;

// The picture of the login window: the distributor's own from its web site when the
// profile asks for it and the address answers, else the built-in one.
namespace LoginPicture {

QPixmap load(const TProperties& profile, const QString& homeFolder);
QPixmap builtIn();

}  // namespace LoginPicture
}  // namespace kv
