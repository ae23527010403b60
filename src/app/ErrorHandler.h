#pragma once
#include <QList>
#include <QString>
#include <exception>

class QObject;
class QWidget;

namespace kv {

class AppContext;

// The program-wide handler of errors that no window handled itself: a lost connection
// is answered by the connection check, every other error is logged and shown in the error
// window. Errors raised while an error window is open are logged at once and shown after it
// closes, each distinct one once, unless the user ended the program there.
class ErrorHandler {
public:
    explicit ErrorHandler(AppContext& context);

    void handle(QObject* sender, const std::exception& error);

    // True when the error text shows that the database connection is broken.
    static bool HataKontrol(const QString& message);
    static bool isConnectionError(const std::exception& error);

    static QString errorMessage(const std::exception& error);
    static QString errorClassName(const std::exception& error);

    // Appends one line to the log beside the program; false when it cannot be written.
    bool appendLogLine(const QString& activeWindowName, const QString& className, const QString& message);
    QString logFilePath() const;

private:
    struct ShownError {
        QString senderClassName;
        QString className;
        QString message;
        bool operator==(const ShownError&) const = default;
    };

    void showErrorWindows(const ShownError& first);
    // False when the user ended the program in the window.
    bool showErrorWindow(const ShownError& error);
    static QWidget* mainWindow();

    AppContext& m_context;
    bool m_showing = false;
    ShownError m_current;
    QList<ShownError> m_pending;
};

}  // namespace kv
