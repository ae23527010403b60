#include "platform/SingleInstance.h"
#include "program/ClientProgram.h"
#include "widgets/ScriptedDialogs.h"
#include <QTemporaryFile>
#include <QUuid>
#include <QtTest>

using namespace kv;

namespace {

QString programPath()
{
    return QStringLiteral("C:\\Programlar\\Kaveltra-%1\\kaveltra.exe").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
}

}  // namespace

// What the user is told when the program may not start.
class StartCheckTest : public QObject {
    Q_OBJECT
private slots:
    void secondCopyIsToldAndEnds()
    {
        const QString path = programPath();
        platform::SingleInstance first(path);
        ScriptedDialogs dialogs;
        QCOMPARE(singleInstanceRefusal(first, dialogs), std::optional<int>());
        platform::SingleInstance second(path);
        QCOMPARE(singleInstanceRefusal(second, dialogs), std::optional<int>(0));
        QCOMPARE(dialogs.messageTexts(), QStringList{"Program zaten çalışıyor"});
        QCOMPARE(dialogs.messages().first().kind, MessageKind::Caution);
    }

    // The record cannot be made (here: its key file would have to go inside a plain file): the
    // system's error text is shown before the program ends, never a silent end.
    void failingCheckShowsTheSystemsErrorText()
    {
        QTemporaryFile notAFolder;
        QVERIFY(notAFolder.open());
        const QByteArray folder = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(notAFolder.fileName()));
        platform::SingleInstance instance(programPath());
        ScriptedDialogs dialogs;
        const std::optional<int> exitCode = singleInstanceRefusal(instance, dialogs);
        folder.isEmpty() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", folder);
        QCOMPARE(exitCode, std::optional<int>(1));
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.messages().first().kind, MessageKind::Warning);
        QVERIFY(!dialogs.lastMessage().isEmpty());
        QVERIFY(!instance.isCounted());
    }
};

QTEST_MAIN(StartCheckTest)
#include "tst_startcheck.moc"
