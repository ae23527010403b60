/*
 * Lets a test act on a modal window that blocks the test's own code: the timers, set before the
 * window opens, fire in its nested event loop.
 */
#include "support/ModalDriver.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace kv::test {

namespace {
void poll(std::function<void(QWidget*)> action, QString objectName, std::shared_ptr<QElapsedTimer> clock,
          int timeoutMs)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && (objectName.isEmpty() || modal->objectName() == objectName)) {
        action(modal);
        return;
    }
    if (clock->elapsed() > timeoutMs) {
        // On a timeout the action never runs and the test goes on, so callers must check a result
        // that only the action sets.
        qWarning("whenModalOpens: no modal window %s appeared", qPrintable(objectName));
        return;
    }
    QTimer::singleShot(10, [=] { poll(action, objectName, clock, timeoutMs); });
}
}  // namespace

void whenModalOpens(std::function<void(QWidget* modal)> action, const QString& objectName, int timeoutMs)
{
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QTimer::singleShot(0, [=] { poll(action, objectName, clock, timeoutMs); });
}

}  // namespace kv::test
