/*
 * Takes exceptions that reach the program's top level and decides what the user sees. A lost
 * connection is passed to the data module's connection check and goes no further; other errors are
 * logged and then shown one at a time. Errors that arrive while a window is open are queued, and
 * the loop that opened the first window shows them afterwards.
 */
#include "app/ErrorHandler.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "app/TfrmHata.h"
#include "app/TfrmListeMain.h"
#include "core/ProgramVersion.h"
#include "db/DbError.h"
#include "widgets/Dialogs.h"
#include "widgets/TfrmPreloader.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "core/DelphiFormat.h"
#include <QScopedValueRollback>
#include <QTextStream>
#include <QWidget>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace kv {

ErrorHandler::ErrorHandler(AppContext& context) : m_context(context) {}

// A case-sensitive search for fragments, so one of them anywhere in a longer message is enough.
bool ErrorHandler::HataKontrol(const QString& message)
{
    static const QStringList signs = {
        QStringLiteral("Parametre nesnesi hatalı tanımlanmış."),
        QStringLiteral("cannot perform this operation on a closed dataset"),
        QStringLiteral("[DBNETLIB][Connection"),
        QStringLiteral("Bağlantı başarısız oldu"),
        QStringLiteral("Socket Error # 10053"),
        QStringLiteral("Socket Error # 10054"),
    };
    for (const QString& sign : signs) {
        if (message.contains(sign))
            return true;
    }
    return false;
}

// Besides the texts of the SQL Server provider, each back end marks its own lost-connection errors.
bool ErrorHandler::isConnectionError(const std::exception& error)
{
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error); dbError && dbError->isConnectionLost())
        return true;
    return HataKontrol(errorMessage(error));
}

QString ErrorHandler::errorMessage(const std::exception& error)
{
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error))
        return dbError->message();
    return QString::fromUtf8(error.what());
}

QString ErrorHandler::errorClassName(const std::exception& error)
{
    // The demangler allocates its result with malloc, hence std::free as the deleter. On failure
    // the status is not 0 and the raw type name is used. typeid sees the thrown type, not
    // std::exception, because the class is polymorphic.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? QString::fromUtf8(demangled.get()) : QString::fromUtf8(typeid(error).name());
}

QString ErrorHandler::logFilePath() const
{
    // Just the last suffix is dropped: "app.exe" logs to "app.log", "app.x.exe" to "app.x.log".
    const QString programName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QDir(m_context.homeFolder).filePath(programName + QStringLiteral(".log"));
}

bool ErrorHandler::appendLogLine(const QString& activeWindowName, const QString& className, const QString& message)
{
    QFile log(logFilePath());
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    const QString stamp = DelphiFormat::dateTimeText(m_context.now());
    QTextStream out(&log);
    // The field between window name and class name is left empty, so a line reads "time : window :
    // : class : text".
    out << stamp << " : " << activeWindowName << " : " << " : " << className << " : " << message << '\n';
    // The stream buffers its text; without the flush a failed write would not yet show in the
    // file's error state.
    out.flush();
    return log.error() == QFile::NoError;
}

void ErrorHandler::handle(QObject* sender, const std::exception& error)
{
    // Comes before everything else, so the busy window does not stay up during the connection
    // check or over the error window.
    if (m_context.preloader)
        m_context.preloader->hide();
    if (isConnectionError(error)) {
        if (m_context.data)
            m_context.data->BaglantiKontrol();
        return;
    }
    const ShownError shown{sender ? QString::fromLatin1(sender->metaObject()->className()) : QString(),
                           errorClassName(error), errorMessage(error)};
    const QWidget* active = QApplication::activeWindow();
    // Logged before the duplicate test, so repeats that are not shown still appear in the log. The
    // result is ignored: an unwritable log does not keep the error from the user.
    appendLogLine(active ? active->objectName() : QString(), shown.className, shown.message);
    // The error window runs its own event loop, so this method can be entered again while one is
    // open. If A is showing and A, B, B arrive, B alone is queued, once.
    if (!m_showing) {
        showErrorWindows(shown);
    } else if (shown != m_current && !m_pending.contains(shown)) {
        m_pending.append(shown);
    }
}

void ErrorHandler::showErrorWindows(const ShownError& first)
{
    // Restored on leaving the method, even by an exception; otherwise later errors would be queued
    // with no loop to show them.
    const QScopedValueRollback<bool> showing(m_showing, true);
    m_pending = {first};
    while (!m_pending.isEmpty()) {
        // The list is read afresh on each pass, which picks up errors added while the previous
        // window was open. Once the program has been ended from a window, the rest are dropped.
        m_current = m_pending.takeFirst();
        if (!showErrorWindow(m_current))
            m_pending.clear();
    }
    m_current = {};
}

// Should the error window itself fail, that failure is logged and the error is still shown
// in a plain message.
bool ErrorHandler::showErrorWindow(const ShownError& error)
{
    try {
        QWidget* main = mainWindow();
        TfrmHata window(m_context, main);
        window.fSenderClassName = error.senderClassName;
        window.fClassName = error.className;
        window.fCaption = main ? main->windowTitle() : QString();
        window.fVersion = ProgramVersion();
        window.fHata = TfrmHata::Heading + error.message;
        QApplication::beep();
        window.exec();
        return !window.programEnded();
    } catch (const std::exception& failure) {
        appendLogLine(QStringLiteral("frmHata"), errorClassName(failure), errorMessage(failure));
        m_context.dialogs.message(error.message, MessageKind::Warning);
        // True lets the queue go on, as after a window that was closed normally.
        return true;
    }
}

// Null when no main window exists; the error window then opens without a parent and with an empty
// caption.
QWidget* ErrorHandler::mainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<TfrmListeMain*>(window))
            return main;
    }
    return nullptr;
}

}  // namespace kv
