#pragma once
#include <QString>
#include <exception>

class QObject;

namespace kv {

class AppContext;

// The program-wide handler of errors that no window handled itself: a lost connection
// is answered by the connection check, every other error is logged and shown.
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
    AppContext& m_context;
    bool m_handling = false;
};

}  // namespace kv
