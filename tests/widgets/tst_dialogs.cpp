/*
 * Tests the message window, the yes/no window, the calls that open them and the scripted dialogs
 * that answer without a window. Layout tests build a window directly and read its widgets by
 * object name, so those names are part of what is checked. A call on WidgetDialogs blocks until
 * its window closes, so such a test first arms a timer that fires inside the nested event loop,
 * reads the window and closes it. What the timer saw travels out through captured locals and is
 * compared once the call has returned.
 */
#include <QtTest>

#include <QClipboard>
#include <QLabel>
#include <QPushButton>

#include "widgets/ScriptedDialogs.h"
#include "widgets/TfrmSorgu.h"
#include "widgets/TfrmUyari.h"
#include "widgets/WidgetDialogs.h"

using namespace kv::widgets;
using kv::MessageKind;

namespace {

// Runs `action` on the modal window as soon as it is open.
void whenModalOpens(std::function<void(QWidget&)> action)
{
    // The timer has no parent and lives until it meets a modal window, so arm it directly before
    // the call that opens one.
    auto* poll = new QTimer;
    poll->setInterval(10);
    // Captured by value because this function has returned by the time the timer fires. Locals
    // that the action itself captures by reference stay alive, since the blocking call runs in the
    // same test function.
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before the action runs: clicks and keys can process events, and another tick
            // would run the action twice. The timer is inside its own signal here, hence
            // deleteLater() instead of delete.
            poll->stop();
            poll->deleteLater();
            action(*modal);
        }
    });
    poll->start();
}

QPushButton& button(QWidget& window, const QString& name)
{
    auto* found = window.findChild<QPushButton*>(name);
    // QVERIFY returns without a value, so it cannot be used in a function that returns a
    // reference. A wrong name ends the whole test run.
    if (!found)
        qFatal("no button %s", qPrintable(name));
    return *found;
}

}  // namespace

class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void messageShowsTheSignOfItsKind_data();
    void messageShowsTheSignOfItsKind();
    void messageWindowLayout();
    void copyButtonCopiesTheText();
    void messageIsModalAndClosedByTamam();
    void confirmAnswers_data();
    void confirmAnswers();
    void confirmWindowLayout();
    void delphiFiltersBecomeToolkitFilters_data();
    void delphiFiltersBecomeToolkitFilters();
    void scriptedDialogsRecordAndAnswer();
    void dialogsStandAboveTheWindowThatOpensThem_data();
    void dialogsStandAboveTheWindowThatOpensThem();
};

void TestDialogs::messageShowsTheSignOfItsKind_data()
{
    // Each row names the one picture that must be visible for its kind; the loop in the test
    // expects the other two to be hidden.
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("positive") << MessageKind::Positive << "imgOlumlu";
    QTest::newRow("caution") << MessageKind::Caution << "imgDikkat";
    QTest::newRow("warning") << MessageKind::Warning << "imgUyari";
}

void TestDialogs::messageShowsTheSignOfItsKind()
{
    QFETCH(MessageKind, kind);
    QFETCH(QString, shown);
    TfrmUyari window("Program zaten çalışıyor", kind);
    // isVisible() is false for every child until the window is shown, so the loop would fail
    // without this.
    window.show();
    for (const QString& sign : {"imgOlumlu", "imgDikkat", "imgUyari"}) {
        auto* picture = window.findChild<QLabel*>(sign);
        QVERIFY2(picture, qPrintable(sign));
        // For Caution this expects true for imgDikkat and false for imgOlumlu and imgUyari. The
        // pixmap check below covers the hidden pictures as well.
        QCOMPARE(picture->isVisible(), sign == shown);
        QVERIFY(!picture->pixmap().isNull());
    }
    QCOMPARE(window.findChild<QLabel*>("lblMesaj")->text(), QString("Program zaten çalışıyor"));
}

void TestDialogs::messageWindowLayout()
{
    TfrmUyari window("Sipariş kaydedildi.", MessageKind::Positive);
    QCOMPARE(window.objectName(), QString("frmUyari"));
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(window.windowType(), Qt::Tool);
    auto* label = window.findChild<QLabel*>("lblMesaj");
    QVERIFY(label->wordWrap());
    QCOMPARE(label->alignment(), Qt::Alignment(Qt::AlignCenter));
    QVERIFY(label->font().bold());
    QCOMPARE(button(window, "btnTamam").text(), QString("Tamam"));
    QVERIFY(button(window, "btnTamam").isDefault());

    window.show();
    // The frame's final position and size are known only once the window system has really shown
    // the window.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect desktop = window.screen()->availableGeometry();
    // QRect::center() rounds to whole pixels, hence the tolerance. On a desktop 1920 wide the
    // centre is 959; a window 300 wide placed at 809 gives 958 and still passes.
    QVERIFY(qAbs(window.frameGeometry().center().x() - desktop.center().x()) <= 1);
    QVERIFY(qAbs(window.frameGeometry().center().y() - desktop.center().y()) <= 1);
}

void TestDialogs::copyButtonCopiesTheText()
{
    // Emptied first so that text left over from earlier cannot make the comparison pass.
    QGuiApplication::clipboard()->clear();
    TfrmUyari window("Hata : bağlantı koptu", MessageKind::Warning);
    window.show();
    QTest::mouseClick(&button(window, "btnCopy"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("Hata : bağlantı koptu"));
    QVERIFY(window.isVisible());  // copying does not close the message
}

void TestDialogs::messageIsModalAndClosedByTamam()
{
    QString seenText;
    bool seenSign = false;
    whenModalOpens([&](QWidget& modal) {
        QCOMPARE(modal.objectName(), QString("frmUyari"));
        seenText = modal.findChild<QLabel*>("lblMesaj")->text();
        // Read while the window is still open, because a closed window reports its children as not
        // visible.
        seenSign = modal.findChild<QLabel*>("imgDikkat")->isVisible();
        QTest::keyClick(&modal, Qt::Key_Return);  // the default button
    });
    WidgetDialogs dialogs;
    // Returns only after the lambda has closed the window, so both captured values are set by the
    // next line.
    dialogs.message("Müşteri Fatura işlemlerine kilitli", MessageKind::Caution);
    QCOMPARE(seenText, QString("Müşteri Fatura işlemlerine kilitli"));
    QVERIFY(seenSign);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestDialogs::confirmAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("expected");
    // Only the Evet button, or Enter through the default button, counts as yes. Escape and closing
    // the window both count as no.
    QTest::newRow("Evet") << "btnEvet" << true;
    QTest::newRow("Hayır") << "btnHayir" << false;
    QTest::newRow("Enter takes the default") << "Enter" << true;
    QTest::newRow("Escape") << "Escape" << false;
    QTest::newRow("closing the window") << "close" << false;
}

void TestDialogs::confirmAnswers()
{
    QFETCH(QString, answer);
    QFETCH(bool, expected);
    QString question;
    whenModalOpens([&](QWidget& modal) {
        question = modal.findChild<QLabel*>("lblMesaj")->text();
        // Three answers are words handled here; any other is taken as the object name of a button
        // to click.
        if (answer == "Enter")
            QTest::keyClick(&modal, Qt::Key_Return);
        else if (answer == "Escape")
            QTest::keyClick(&modal, Qt::Key_Escape);
        else if (answer == "close")
            modal.close();
        else
            QTest::mouseClick(&button(modal, answer), Qt::LeftButton);
    });
    WidgetDialogs dialogs;
    QCOMPARE(dialogs.confirm("Programdan çıkılacak eminmisiniz?."), expected);
    QCOMPARE(question, QString("Programdan çıkılacak eminmisiniz?."));
}

void TestDialogs::confirmWindowLayout()
{
    // Never shown: texts, flags and the default button are expected to be in place after
    // construction.
    TfrmSorgu window("Sepet silinecektir,Eminmisiniz?");
    QCOMPARE(window.objectName(), QString("frmSorgu"));
    QCOMPARE(window.windowTitle(), QString("Onay"));
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(button(window, "btnEvet").text(), QString("Evet"));
    QCOMPARE(button(window, "btnHayir").text(), QString("Hayır"));
    QVERIFY(button(window, "btnEvet").isDefault());
    auto* label = window.findChild<QLabel*>("lblMesaj");
    QVERIFY(label->wordWrap() && label->font().bold());
    QCOMPARE(label->alignment(), Qt::Alignment(Qt::AlignCenter));
}

void TestDialogs::delphiFiltersBecomeToolkitFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    // A filter is a description and its patterns, split by a bar. This description already ends
    // with the patterns, so it is kept as it is, double space included.
    QTest::newRow("description with patterns") << "Excel  (*.xls)|*.xls" << "Excel  (*.xls)";
    // Here the patterns are added in brackets, with the semicolon between them turned into a
    // space.
    QTest::newRow("description without patterns") << "Excel|*.xls;*.xlsx" << "Excel (*.xls *.xlsx)";
    // Four parts make two pairs, joined by the double semicolon that Qt expects between filters.
    QTest::newRow("two filters") << "PDF|*.pdf|Tümü|*.*" << "PDF (*.pdf);;Tümü (*.*)";
    QTest::newRow("already for the toolkit") << "Resimler (*.png *.jpg)" << "Resimler (*.png *.jpg)";
}

void TestDialogs::delphiFiltersBecomeToolkitFilters()
{
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(WidgetDialogs::toolkitFilter(filter), expected);
}

void TestDialogs::scriptedDialogsRecordAndAnswer()
{
    kv::ScriptedDialogs dialogs;
    // The same object seen through the interface: questions are asked through this reference,
    // while the script and the records are reached through the class itself.
    kv::Dialogs& asked = dialogs;
    asked.message("Stok Yok", MessageKind::Warning);
    asked.message("Sipariş gönderildi", MessageKind::Positive);
    QCOMPARE(dialogs.messageTexts(), QStringList({"Stok Yok", "Sipariş gönderildi"}));
    QCOMPARE(dialogs.messages().first().kind, MessageKind::Warning);
    QCOMPARE(dialogs.lastMessage(), QString("Sipariş gönderildi"));

    // Answers are used up in the order they were queued, one for each confirm().
    dialogs.queueAnswer(true);
    dialogs.queueAnswer(false);
    QVERIFY(asked.confirm("Birinci?"));
    QVERIFY(!asked.confirm("İkinci?"));
    QVERIFY(!asked.confirm("Üçüncü?"));  // queue empty: the default answer
    dialogs.setDefaultAnswer(true);
    QVERIFY(asked.confirm("Dördüncü?"));
    QCOMPARE(dialogs.questions(), QStringList({"Birinci?", "İkinci?", "Üçüncü?", "Dördüncü?"}));

    dialogs.queueFileName("/tmp/rapor.xls");
    QCOMPARE(asked.saveFileName("Kaydet", "rapor", "Excel  (*.xls)|*.xls", "xls"), QString("/tmp/rapor.xls"));
    QCOMPARE(asked.openFileName("Aç", "*.pdf"), QString());  // nothing queued: cancelled
    // Save and open requests share one list in call order, and the cancelled one is recorded too.
    QCOMPARE(dialogs.fileRequests().size(), 2);
    QVERIFY(dialogs.fileRequests().first().save);
    QCOMPARE(dialogs.fileRequests().first().filter, QString("Excel  (*.xls)|*.xls"));
    QCOMPARE(dialogs.fileRequests().last().caption, QString("Aç"));

    dialogs.clear();
    QVERIFY(dialogs.messages().isEmpty() && dialogs.questions().isEmpty() && dialogs.fileRequests().isEmpty());
}

// A window that stays on top (the error window) opens a message, a question or a save
// dialog: each is its child and stays on top too, so it is not hidden behind it.
void TestDialogs::dialogsStandAboveTheWindowThatOpensThem_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("message") << "message";
    QTest::newRow("question") << "question";
    QTest::newRow("save dialog") << "save";
}

void TestDialogs::dialogsStandAboveTheWindowThatOpensThem()
{
    QFETCH(QString, kind);
    QWidget main;
    main.show();
    QDialog onTop(&main, Qt::Tool | Qt::WindowStaysOnTopHint);
    // Built with the main window, yet the test expects onTop as the parent, so the owner has to
    // follow the window that is active at the time of the call.
    WidgetDialogs dialogs(&main);
    const QWidget* ownerSeen = nullptr;
    bool staysOnTop = false;
    // Fires once exec() below runs its event loop, when onTop is already the active modal window.
    QTimer::singleShot(0, &onTop, [&] {
        // whenModalOpens() would not do here: it would act on onTop itself, which is modal before
        // the inner dialog opens.
        auto* poll = new QTimer(&onTop);
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == &onTop)
                return;
            poll->stop();
            // Both values are read before reject(), which ends the inner dialog and lets the
            // blocked call below return.
            ownerSeen = modal->parentWidget();
            staysOnTop = modal->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            static_cast<QDialog*>(modal)->reject();
        });
        poll->start(10);
        if (kind == "message")
            dialogs.message("Hata gönderilemedi", MessageKind::Caution);
        else if (kind == "question")
            dialogs.confirm("Emin misiniz?");
        else
            dialogs.saveFileName(QString(), "Hata", "*.html|*.html", "html");
        // Reached only after the inner dialog has closed; it ends the outer exec().
        onTop.accept();
    });
    onTop.exec();
    QCOMPARE(ownerSeen, &onTop);
    QVERIFY(staysOnTop);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
