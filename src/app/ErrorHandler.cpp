#include "app/ErrorHandler.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/DbError.h"
#include "widgets/Dialogs.h"
#include "widgets/TfrmPreloader.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>
#include <QWidget>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace kv {

ErrorHandler::ErrorHandler(AppContext& context) : m_context(context) {}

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
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? QString::fromUtf8(demangled.get()) : QString::fromUtf8(typeid(error).name());
}

QString ErrorHandler::logFilePath() const
{
    const QString programName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QDir(m_context.homeFolder).filePath(programName + QStringLiteral(".log"));
}

bool ErrorHandler::appendLogLine(const QString& activeWindowName, const QString& className, const QString& message)
{
    QFile log(logFilePath());
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    const QString stamp = QLocale::system().toString(m_context.now(), QLocale::ShortFormat);
    QTextStream out(&log);
    out << stamp << " : " << activeWindowName << " : " << " : " << className << " : " << message << '\n';
    out.flush();
    return log.error() == QFile::NoError;
}

void ErrorHandler::handle(QObject* sender, const std::exception& error)
{
    Q_UNUSED(sender);
    if (m_context.preloader)
        m_context.preloader->hide();
    if (isConnectionError(error)) {
        if (m_context.data)
            m_context.data->BaglantiKontrol();
        return;
    }
    const QWidget* active = QApplication::activeWindow();
    const QString message = errorMessage(error);
    appendLogLine(active ? active->objectName() : QString(), errorClassName(error), message);
    if (m_handling)
        return;  // an error raised while the last one is still shown is logged only
    m_handling = true;
    QApplication::beep();
    m_context.dialogs.message(message, MessageKind::Warning);
    m_handling = false;
}

}  // namespace kv
