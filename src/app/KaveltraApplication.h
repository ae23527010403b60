#pragma once
#include <QApplication>
#include <exception>
#include <functional>

namespace kv {

// The application object: every error that escapes an event handler reaches the
// installed handler here; a silent abort is dropped.
class KaveltraApplication : public QApplication {
    Q_OBJECT
public:
    using Handler = std::function<void(QObject* sender, const std::exception& error)>;

    KaveltraApplication(int& argc, char** argv);

    void setErrorHandler(Handler handler) { m_handler = std::move(handler); }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void report(QObject* receiver, const std::exception& error);
    Handler m_handler;
};

}  // namespace kv
