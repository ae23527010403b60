// An update killed (SIGKILL) at each step of its rename phase, then recovered as the next
// start does: the program folder holds the old or the new release whole, nothing left over.
#include "platform/UpdateInstaller.h"
#include "platform/UpdateJournal.h"
#include "platform/UpdateLog.h"
#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <signal.h>

using namespace kv::platform;

namespace {

using Files = QMap<QString, QByteArray>;

const Files OldRelease = {{"kaveltra", "eski program"}, {"lib/a.so", "eski kitaplık"}, {"eski.txt", "kalır"}};
// The update changes two files and adds a third.
const Files Changed = {{"kaveltra", "yeni program, daha uzun"}, {"lib/a.so", "yeni kitaplık"}, {"Media/yeni.txt", "yeni"}};

Files newRelease()
{
    Files files = OldRelease;
    for (auto [name, content] : Changed.asKeyValueRange())
        files.insert(name, content);
    return files;
}

QList<UpdateFile> changedFiles()
{
    QList<UpdateFile> files;
    for (auto [name, content] : Changed.asKeyValueRange())
        files << UpdateFile{name, content.size(), QCryptographicHash::hash(content, QCryptographicHash::Sha256)};
    return files;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(content);
}

Files snapshot(const QString& folder)
{
    Files files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        files.insert(QDir(folder).relativeFilePath(file.fileName()), file.readAll());
    }
    files.remove(UpdateLog::FileName);
    return files;
}

// The old release with the new files downloaded beside it, as the staging leaves it.
void prepare(const QString& folder)
{
    for (auto [name, content] : OldRelease.asKeyValueRange())
        writeFile(QDir(folder).filePath(name), content);
    for (auto [name, content] : Changed.asKeyValueRange())
        writeFile(QDir(folder).filePath(name) + UpdateInstaller::NewSuffix, content);
}

// The helper process: the rename phase, killed by SIGKILL at the step it is told.
int runHelper(const QString& folder, int killAt)
{
    UpdateInstaller::setStepHook([killAt](int step) {
        if (step == killAt)
            ::raise(SIGKILL);
    });
    UpdateLog log(QDir(folder).filePath(UpdateLog::FileName));
    UpdateInstaller(folder).putInPlace(changedFiles(), log);
    return 0;
}

}  // namespace

class UpdateRecoveryTest : public QObject {
    Q_OBJECT

    // Runs the rename phase in a helper process killed at the step; true when it was killed.
    static bool killedAt(const QString& folder, int step)
    {
        QProcess helper;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KV_UPDATE_HELPER_FOLDER", folder);
        environment.insert("KV_UPDATE_KILL_AT", QString::number(step));
        helper.setProcessEnvironment(environment);
        helper.start(QCoreApplication::applicationFilePath(), {});
        if (!helper.waitForFinished(30000))
            return false;
        return helper.exitStatus() == QProcess::CrashExit;
    }

private slots:
    void killAtEveryStepLeavesOneWholeRelease()
    {
        QStringList outcomes;
        for (int step = 1;; ++step) {
            QTemporaryDir folder;
            prepare(folder.path());
            const bool killed = killedAt(folder.path(), step);
            QVERIFY(UpdateJournal::recover(folder.path(), UpdateLog(folder.filePath(UpdateLog::FileName))));
            const Files after = snapshot(folder.path());
            QVERIFY2(after == OldRelease || after == newRelease(), qPrintable(QStringList(after.keys()).join(", ")));
            outcomes << (after == newRelease() ? "yeni" : "eski");
            if (!killed)
                break;
        }
        // Killed before the journal is written the old release stays; every later kill is
        // finished to the new one.
        QCOMPARE(outcomes.first(), QStringLiteral("eski"));
        QVERIFY(outcomes.size() > 6);
        QCOMPARE(outcomes.count("yeni"), outcomes.size() - 1);
    }

    // A staged file damaged after the kill cannot be put in place: everything goes back.
    void damagedStagedFileRollsBack()
    {
        QTemporaryDir folder;
        prepare(folder.path());
        QVERIFY(killedAt(folder.path(), 4));  // the kill after the first file is in place
        writeFile(folder.filePath("lib/a.so.kvnew"), "bozuk");
        QVERIFY(UpdateJournal::recover(folder.path(), UpdateLog(folder.filePath(UpdateLog::FileName))));
        QCOMPARE(snapshot(folder.path()), OldRelease);
    }

    // The recovery with nothing interrupted removes only what earlier updates left behind.
    void recoveryWithoutJournalRemovesLeftovers()
    {
        QTemporaryDir folder;
        prepare(folder.path());
        writeFile(folder.filePath("kaveltra.kvold"), "önceki");
        QVERIFY(UpdateJournal::recover(folder.path(), UpdateLog(folder.filePath(UpdateLog::FileName))));
        QCOMPARE(snapshot(folder.path()), OldRelease);
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("KV_UPDATE_HELPER_FOLDER"))
        return runHelper(qEnvironmentVariable("KV_UPDATE_HELPER_FOLDER"), qEnvironmentVariableIntValue("KV_UPDATE_KILL_AT"));
    QCoreApplication application(argc, argv);
    UpdateRecoveryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_updaterecovery.moc"
