#pragma once

namespace kv::platform {

// Whether the desktop draws translucent windows over what lies beneath them. On X11 that takes
// a compositing manager; without one a translucent window is drawn opaque. Other platforms
// (Windows, Wayland, the offscreen one of the tests) always blend.
bool desktopBlendsWindows();

}  // namespace kv::platform
