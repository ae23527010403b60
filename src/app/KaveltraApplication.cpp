/*
 * Wraps Qt's event delivery in a catch-all, so that an exception thrown in an event handler ends
 * here and does not unwind through the event loop.
 */
#include "app/KaveltraApplication.h"
#include "core/SilentAbort.h"
#include <QDebug>

namespace kv {

namespace {
class UnknownError : public std::exception {
public:
    const char* what() const noexcept override { return "Bilinmeyen hata"; }
};
}  // namespace

KaveltraApplication::KaveltraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool KaveltraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort&) {
    } catch (const std::exception& error) {
        report(receiver, error);
    } catch (...) {
        report(receiver, UnknownError());
    }
    return false;
}

void KaveltraApplication::report(QObject* receiver, const std::exception& error)
{
    // Until a handler is installed, errors go only to the critical log output.
    if (!m_handler) {
        qCritical() << "Unhandled error:" << error.what();
        return;
    }
    try {
        m_handler(receiver, error);
    } catch (const std::exception& inner) {
        // The handler itself failed: nothing more can be shown, so the error goes to stderr.
        qCritical() << "Error while handling" << error.what() << ":" << inner.what();
    }
}

}  // namespace kv
