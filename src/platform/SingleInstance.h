#pragma once
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QSharedMemory>

#include <QWidget>

namespace kv::platform {

// Keeps a program file from running more than `limit` times at once. The record is a named
// shared-memory block of 8 bytes: the process id of the copy that owns it (32 bits) and the
// count of running copies (32-bit signed). Its name is the program's full path with every
// backslash removed, so a copy under another folder is another program. The owning copy
// listens on a local socket of the same name; a copy over the limit connects to it, which
// makes the owner restore and raise its window.
//
// A record left behind by a copy that crashed (shared memory can outlive a process) is
// recognised by nobody listening on the socket: the new copy then takes the record over.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        Started,         // this copy is counted and goes on
        AlreadyRunning,  // the running copy was asked to come forward; this copy should end
    };

    static constexpr int DefaultLimit = 1;
    static constexpr int ConnectTimeoutMs = 2000;

    explicit SingleInstance(const QString& programPath, int limit = DefaultLimit, QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString recordName(const QString& programPath);

    // Throws std::runtime_error with the system's text when the record cannot be made.
    Outcome acquire();
    // Takes this copy off the count; done by the destructor too.
    void release();

    bool isCounted() const { return m_counted; }
    bool tookOverStaleRecord() const { return m_tookOver; }
    int runningCount();

    // The window restored and raised when a later copy asks for it.
    void setWindow(QWidget* window) { m_window = window; }

signals:
    void activationRequested();

private:
    struct Record {
        quint32 owner;
        qint32 count;
    };

    QString m_name;
    int m_limit;
    QSharedMemory m_memory;
    QLocalServer m_server;
    QPointer<QWidget> m_window;
    bool m_counted = false;
    bool m_tookOver = false;

    Outcome join();
    bool askRunningCopy();
    void writeRecord(qint32 count);
    Record readRecord();
    void listen();
    void answerLaterCopy();
};

}  // namespace kv::platform
