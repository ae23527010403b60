/*
 * Checks how copies of a program started from one path find each other, both as several objects in
 * this process and as separate processes. For the latter the test binary plays the other copy
 * itself: Child starts it again with an environment variable holding the path, and main then calls
 * runChild instead of the tests. The child reports its state as lines on standard output, and the
 * parent ends it by closing its input or killing it. Each test takes a fresh path, since copies
 * are counted per path.
 */
#include <QtTest>

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QUuid>
#include <QWidget>
#include <cstdio>

#include "platform/SingleInstance.h"

using kv::platform::SingleInstance;

namespace {

// Its presence turns this binary into the child, and its value is the program path to start on.
const char* const ChildVariable = "KV_SINGLE_INSTANCE_CHILD";

// A program path of its own for every test, so that runs never meet each other's records.
QString programPath(const QString& folder = QStringLiteral("Kaveltra"))
{
    return QStringLiteral("C:\\Programlar\\%1-%2\\kaveltra.exe")
        .arg(folder, QUuid::createUuid().toString(QUuid::WithoutBraces));
}

void say(const char* line)
{
    std::printf("%s\n", line);
    // Output to a pipe is buffered, so without the flush the parent would wait for a line that is
    // still held here.
    std::fflush(stdout);
}

// The other copy of the program: starts on the path it is given, tells what happened and
// runs until its standard input closes.
int runChild(const QString& path)
{
    SingleInstance instance(path);
    if (instance.acquire() == SingleInstance::Outcome::AlreadyRunning) {
        say("running");
        return 0;
    }
    say("started");
    QObject::connect(&instance, &SingleInstance::activationRequested, [] { say("activated"); });
    // Descriptor 0 is standard input; watching it through the event loop leaves the loop free to
    // deliver activation requests meanwhile.
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [] {
        char buffer[64];
        // A null result means the input was closed, which ends the child; text that arrives is
        // read and dropped.
        if (std::fgets(buffer, sizeof buffer, stdin) == nullptr)
            QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

// Owns one child process running this same binary. The constructor returns without waiting for the
// child to acquire its path, so read its first line before relying on its state.
class Child {
public:
    explicit Child(const QString& path)
    {
        // Starts from the parent's environment, so the child keeps settings such as the display
        // and library paths.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(ChildVariable, path);
        m_process.setProcessEnvironment(environment);
        m_process.start(QCoreApplication::applicationFilePath(), {});
    }
    // Also covers a test that returns early on a failed check, so no child outlives it.
    ~Child()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Blocks until a whole line is there, with up to 5 seconds for each wait, and gives an empty
    // string if none comes.
    QString nextLine()
    {
        while (!m_process.canReadLine() && m_process.waitForReadyRead(5000)) {
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    // Does not block, so it is meant to be polled. Output is gathered in m_output because a line
    // may arrive in pieces; lines already taken by nextLine are not in it.
    bool saw(const QString& line)
    {
        m_output += QString::fromUtf8(m_process.readAll());
        return m_output.split(u'\n').contains(line);
    }
    // The closed input makes the child leave its event loop, so its SingleInstance is destroyed in
    // the normal way.
    void endNormally()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(5000);
    }
    // A kill gives the child no chance to clean up, which leaves its record behind as a real crash
    // would.
    void crash()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
    QString m_output;
};

}  // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void recordNameDropsBackslashes_data();
    void recordNameDropsBackslashes();
    void secondCopyOfTheSameProgramSeesTheFirst();
    void copyUnderAnotherFolderIsAnotherProgram();
    void firstCopyComesForwardRestored();
    void countGoesDownWhenACopyEnds();
    void anotherProcessIsRefusedAndRaisesTheFirst();
    void recordOfACrashedCopyIsTakenOver();
};

void TestSingleInstance::recordNameDropsBackslashes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("windows path") << "C:\\Program Files\\Kaveltra\\kaveltra.exe" << "C:Program FilesKaveltrakaveltra.exe";
    QTest::newRow("unix path kept") << "/opt/kaveltra/bin/kaveltra" << "/opt/kaveltra/bin/kaveltra";
}

void TestSingleInstance::recordNameDropsBackslashes()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(SingleInstance::recordName(path), expected);
}

void TestSingleInstance::secondCopyOfTheSameProgramSeesTheFirst()
{
    const QString path = programPath();
    SingleInstance first(path);
    QCOMPARE(first.acquire(), SingleInstance::Outcome::Started);
    QSignalSpy asked(&first, &SingleInstance::activationRequested);

    SingleInstance second(path);
    QCOMPARE(second.acquire(), SingleInstance::Outcome::AlreadyRunning);
    QVERIFY(!second.isCounted());
    // The request reaches the first copy through the event loop, which QTRY_COMPARE keeps turning
    // while it waits.
    QTRY_COMPARE(asked.count(), 1);
    QCOMPARE(first.runningCount(), 1);
    QVERIFY(!first.tookOverStaleRecord());
}

void TestSingleInstance::copyUnderAnotherFolderIsAnotherProgram()
{
    SingleInstance first(programPath("Kaveltra"));
    SingleInstance other(programPath("Kaveltra2"));
    QCOMPARE(first.acquire(), SingleInstance::Outcome::Started);
    QCOMPARE(other.acquire(), SingleInstance::Outcome::Started);
    QCOMPARE(other.runningCount(), 1);
}

void TestSingleInstance::firstCopyComesForwardRestored()
{
    const QString path = programPath();
    QWidget window;
    window.showMinimized();
    SingleInstance first(path);
    first.setWindow(&window);
    QCOMPARE(first.acquire(), SingleInstance::Outcome::Started);

    SingleInstance second(path);
    QCOMPARE(second.acquire(), SingleInstance::Outcome::AlreadyRunning);
    QTRY_VERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
}

void TestSingleInstance::countGoesDownWhenACopyEnds()
{
    const QString path = programPath();
    // With a limit of 2, the second copy may still start and the third is refused.
    SingleInstance watcher(path, 2);
    QCOMPARE(watcher.acquire(), SingleInstance::Outcome::Started);
    {
        // The inner block destroys second at its end, and the count must fall from 2 to 1; the
        // refused third never counted.
        SingleInstance second(path, 2);
        QCOMPARE(second.acquire(), SingleInstance::Outcome::Started);
        QCOMPARE(watcher.runningCount(), 2);
        SingleInstance third(path, 2);
        QCOMPARE(third.acquire(), SingleInstance::Outcome::AlreadyRunning);
        QCOMPARE(watcher.runningCount(), 2);
    }
    QCOMPARE(watcher.runningCount(), 1);
}

void TestSingleInstance::anotherProcessIsRefusedAndRaisesTheFirst()
{
    const QString path = programPath();
    Child first(path);
    // Waiting for "started" makes sure the child holds the path before this process tries it;
    // otherwise either could come first.
    QCOMPARE(first.nextLine(), QString("started"));

    SingleInstance second(path);
    QCOMPARE(second.acquire(), SingleInstance::Outcome::AlreadyRunning);
    QTRY_VERIFY(first.saw("activated"));

    first.endNormally();
    SingleInstance afterwards(path);
    QCOMPARE(afterwards.acquire(), SingleInstance::Outcome::Started);
    // A normal end must not look like a crash to the next copy.
    QVERIFY(!afterwards.tookOverStaleRecord());
    QCOMPARE(afterwards.runningCount(), 1);
}

void TestSingleInstance::recordOfACrashedCopyIsTakenOver()
{
    const QString path = programPath();
    Child crashed(path);
    QCOMPARE(crashed.nextLine(), QString("started"));
    crashed.crash();

    SingleInstance next(path);
    QCOMPARE(next.acquire(), SingleInstance::Outcome::Started);
    QVERIFY(next.tookOverStaleRecord());
    QCOMPARE(next.runningCount(), 1);

    Child later(path);  // the new owner answers like any first copy
    QCOMPARE(later.nextLine(), QString("running"));
}

int main(int argc, char** argv)
{
    // Created before the branch because the child needs an event loop as well.
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(ChildVariable))
        return runChild(qEnvironmentVariable(ChildVariable));
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
