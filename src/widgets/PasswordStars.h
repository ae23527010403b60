#pragma once

class QLineEdit;

namespace kv::widgets {

// Makes the box a password box that shows "*" for every character, whatever look the windows
// above it have (a parent window's style sheet would hide a sheet's own password character).
void showPasswordAsStars(QLineEdit& box);

}  // namespace kv::widgets
