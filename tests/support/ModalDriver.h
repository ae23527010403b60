#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace kv::test {

// Acts on the next modal window once it is open: the callback gets the active modal widget
// on a later turn of the event loop (polling until it appears, for at most timeoutMs).
void whenModalOpens(std::function<void(QWidget* modal)> action, const QString& objectName = QString(),
                    int timeoutMs = 5000);

}  // namespace kv::test
