/*
 * Sets up two client sessions, A and B, and makes B act at a chosen moment inside an action of A.
 * A test arms an Interleave on A's fixture with a pattern for one of A's statements and a callback
 * holding B's action, then drives A's window. When that statement comes up the callback runs
 * first, so A goes on with what it read before B's change. Afterwards the tests check that the
 * callback ran, which message A showed last, and what the order's row holds, read through A's
 * session.
 */
#include "OfficeSession.h"
#include "core/PasswordDigest.h"
#include "orders/OrderState.h"
#include "orders/OrderTotals.h"
#include "orders/TFrmSiparisDetay.h"
#include "orders/TfrmHataAciklama.h"
#include "orders/TfrmSiparisKilit.h"
#include "support/TwoTerminals.h"
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <thread>

using namespace kv;
using namespace kv::test::orders;
using kv::orders::TFrmSiparisDetay;
using kv::orders::TfrmHataAciklama;
using kv::orders::TfrmSiparisKilit;
using kv::test::ClientFixture;
using kv::test::Interleave;
using kv::test::whenModalOpens;
namespace refusal = kv::orders::refusal;

// Two office terminals on one data folder acting on one order at the same moment, in the
// interleaving that a read-then-write guard loses: terminal B's whole action runs right
// before terminal A's write. Every refusal is the order windows' own text.
class OrderRacesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ClientFixture> first;
    // Built from `first`, so it has to be destroyed before it.
    std::unique_ptr<ClientFixture> second;
    std::unique_ptr<kv::test::ReadCommitted> readCommitted;

    ClientWindows& a() { return first->windows(); }
    ClientWindows& b() { return second->windows(); }
    // Reads through A's session even when B did the writing, so it shows what B has stored as A
    // sees it. The name is pasted into the SQL text and has to be a plain column name.
    QString column(const QString& name, int order)
    {
        return value(a(), QStringLiteral("SELECT %1 FROM tb_siparis WHERE siparis_no = %2").arg(name).arg(order)).toString();
    }
    // `kilitli` is the state the window is opened with: "H" to set a lock, "E" to lift one.
    void lockFrom(ClientWindows& client, int order, const QString& kilitli, const QString& password, const QString& reason)
    {
        // The stored digest is read once, before the click. Whatever the other terminal changes
        // during the click is therefore unknown to this window, which is the stale state the lock
        // tests need.
        TfrmSiparisKilit window(client.context, order, kilitli, column("kilit_sifre", order), reason);
        window.findChild<QLineEdit*>("edtSifre")->setText(password);
        window.findChild<QPushButton*>("btnEvet")->click();
    }
    std::unique_ptr<TFrmSiparisDetay> detail(ClientWindows& client, int order)
    {
        // The order number goes in before show(), because callers use the grid as soon as this
        // returns.
        auto window = std::make_unique<TFrmSiparisDetay>(client.context, &client.shell);
        window->SiparisNo = order;
        window->show();
        return window;
    }
    void editFocusedLine(TFrmSiparisDetay& window, double quantity)
    {
        // Registered before the edit starts: the editor is modal, so the call below does not
        // return until this handler has filled it in and clicked.
        whenModalOpens([=](QWidget* editor) {
            editor->findChild<QDoubleSpinBox*>("edtMiktar")->setValue(quantity);
            editor->findChild<QPushButton*>("btnGuncelle")->click();
        }, "frmSepetStokGuncel");
        window.editFocusedLine();
    }
    // The stored grand total against the one the order's lines give now.
    void totalsMatchTheLines(int order)
    {
        // The three general discount rates come from the order's header and go into both the line
        // sums and the header totals, so the expected total uses the rates stored now.
        const kv::orders::GeneralRates rates{value(a(), QStringLiteral("SELECT genel_isk1o FROM tb_siparis WHERE siparis_no = %1").arg(order)).toDouble(),
                                             value(a(), QStringLiteral("SELECT genel_isk2o FROM tb_siparis WHERE siparis_no = %1").arg(order)).toDouble(),
                                             value(a(), QStringLiteral("SELECT genel_isk3o FROM tb_siparis WHERE siparis_no = %1").arg(order)).toDouble()};
        const auto sums = kv::orders::sumLines(a().data.dbSirket(), column("cari_kodu", order), order, rates);
        // qFuzzyCompare is a relative comparison, so it absorbs rounding in the last digits but is
        // no use when one side is exactly zero.
        QVERIFY(qFuzzyCompare(column("genel_toplam", order).toDouble(), kv::orders::headerTotals(sums, rates).genelToplam));
    }

private slots:
    void init()
    {
        readCommitted = std::make_unique<kv::test::ReadCommitted>();
        first = std::make_unique<ClientFixture>(ClientFixture::office());
        first->start();
        QVERIFY(kv::test::startSession(a(), "OFIS"));
        second = std::make_unique<ClientFixture>(ClientFixture::office(), *first);
        second->start();
        QVERIFY(kv::test::startSession(b(), "OFIS"));
        // Both sessions get the same two settings after login, so a different outcome for A and B
        // comes from the order of their writes and not from their setup.
        for (ClientWindows* client : {&a(), &b()}) {
            client->context.ayar->MuhasebeOnay = true;
            client->context.ayar->Yaslandirma = false;
        }
    }
    void cleanup()
    {
        // The reverse of init(): the second fixture was built on the first one.
        second.reset();
        first.reset();
        readCommitted.reset();
    }

    // Both lock the same waiting order: the second is refused and the first one's password
    // is the one that unlocks it.
    void secondLockIsRefusedAndFirstPasswordUnlocks()
    {
        // A's window already holds the order as unlocked when B's complete lock goes in ahead of
        // A's write, so B counts as the first to lock although A started earlier.
        Interleave race(*first, "set kilitli='E'", [&] { lockFrom(b(), 1005, "H", "2222", "B kilitledi"); });
        lockFrom(a(), 1005, "H", "1111", "A kilitledi");
        // Without this check a pattern that matches none of A's statements would leave the test
        // running with no race at all.
        QVERIFY(race.ran());
        QCOMPARE(second->dialogs.lastMessage(), QStringLiteral("Sipariş İşleme Kilitlenmiştir.."));
        QCOMPARE(first->dialogs.lastMessage(), refusal::LockChanged);
        QCOMPARE(column("kilit_sifre", 1005), PasswordDigest("2222"));
        QCOMPARE(column("kilit_aciklama", 1005), QStringLiteral("B kilitledi"));
        // The digest stored now is that of "2222", so A's own "1111" is turned down as a wrong
        // password and the next call, with B's password, opens the lock.
        lockFrom(a(), 1005, "E", "1111", QString());
        QCOMPARE(first->dialogs.lastMessage(), QStringLiteral("Girdiğiniz şifre hatalı"));
        lockFrom(a(), 1005, "E", "2222", QString());
        QCOMPARE(first->dialogs.lastMessage(), QStringLiteral("Sipariş Kilidi Açılmıştır.."));
        QCOMPARE(column("kilitli", 1005), QStringLiteral("H"));
    }

    // An unlock checked against the password of a lock that was lifted and set again
    // meanwhile lifts nothing.
    void unlockOfAReplacedLockIsRefused()
    {
        // After B's two steps kilitli is 'E' again, just as A read it, and only the digest
        // differs: "1234" before, "9999" now. A guard on kilitli alone would let A's write lift
        // the new lock.
        Interleave race(*first, "set kilitli='H'", [&] {
            lockFrom(b(), 1006, "E", "1234", QString());
            lockFrom(b(), 1006, "H", "9999", "Yeni kilit");
        });
        lockFrom(a(), 1006, "E", "1234", QString());
        QVERIFY(race.ran());
        QCOMPARE(first->dialogs.lastMessage(), refusal::LockChanged);
        QCOMPARE(column("kilitli", 1006), QStringLiteral("E"));
        QCOMPARE(column("kilit_sifre", 1006), PasswordDigest("9999"));
    }

    // Each row names the state left by B's action alone, since A's is refused. A deleted order
    // keeps its row with onaylanmis 'S', which is why its columns can still be read: "S|H|H".
    void detailActionsAgainstAnotherTerminal_data()
    {
        QTest::addColumn<QString>("action");  // terminal A's
        QTest::addColumn<QString>("other");   // terminal B's, run right before A's write
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("finalState");  // onaylanmis|muhasebe_onay|kilitli
        QTest::newRow("approve, deleted meanwhile") << "approve" << "delete" << refusal::Deleted << "S|H|H";
        QTest::newRow("approve, approved meanwhile") << "approve" << "approve" << refusal::AlreadyApproved << "H|E|H";
        QTest::newRow("delete, locked meanwhile") << "delete" << "lock" << refusal::Locked << "H|H|E";
        QTest::newRow("delete, transferred meanwhile") << "delete" << "transfer" << refusal::Transferred << "E|H|H";
        QTest::newRow("line delete, locked meanwhile") << "deleteLine" << "lock" << refusal::Locked << "H|H|E";
        QTest::newRow("line edit, deleted meanwhile") << "editLine" << "delete" << refusal::Deleted << "S|H|H";
    }
    void detailActionsAgainstAnotherTerminal()
    {
        QFETCH(QString, action);
        QFETCH(QString, other);
        QFETCH(QString, refused);
        QFETCH(QString, finalState);
        const int order = 1005;
        // Joins every line's key and quantity into one text, such as "12:5,13:2", so a removed
        // line or a changed quantity shows up in a single comparison.
        const QString lines = QStringLiteral("SELECT group_concat(inckeyno || ':' || miktar) FROM tb_siparisdetay WHERE siparis_no = %1").arg(order);
        const QString linesBefore = first->valueOnServer(lines).toString();
        const QString totalBefore = column("genel_toplam", order);
        auto mine = detail(a(), order);
        QVERIFY(mine->grid().rowCount() > 0);
        mine->grid().setCurrentRow(0);
        // A line change's first write is its claim of the order.
        const QString write = action.endsWith("Line") ? "set kilitli=kilitli" : "update tb_siparis set";
        // "deleteLine" and "editLine" end in "Line" and are caught at the claim; "approve" and
        // "delete" are caught at their update of the order header.
        Interleave race(*first, write, [&] {
            if (other == "lock")
                return lockFrom(b(), order, "H", "5555", "B");
            if (other == "transfer")
                return exec(b(), QStringLiteral("UPDATE tb_siparis SET onaylanmis = 'E' WHERE siparis_no = %1").arg(order));
            // B opens its window only now, inside A's action, and still finds the order untouched
            // by A.
            auto theirs = detail(b(), order);
            second->dialogs.queueAnswer(true);
            other == "delete" ? theirs->actSiparisSilExecute() : theirs->actMuhasebeOnayExecute();
        });
        // The answer is queued ahead of the action, which asks its question while it runs.
        first->dialogs.queueAnswer(true);
        if (action == "approve")
            mine->actMuhasebeOnayExecute();
        else if (action == "delete")
            mine->actSiparisSilExecute();
        else if (action == "deleteLine")
            mine->satirSilExecute();
        else
            editFocusedLine(*mine, 77);
        QVERIFY(race.ran());
        QCOMPARE(first->dialogs.lastMessage(), refused);
        QCOMPARE(column("onaylanmis", order) + "|" + column("muhasebe_onay", order) + "|" + column("kilitli", order), finalState);
        // None of B's actions touches the lines, so lines and total must equal the snapshot; A's
        // edit to 77 or its line delete would show here.
        QCOMPARE(first->valueOnServer(lines).toString(), linesBefore);
        QCOMPARE(column("genel_toplam", order), totalBefore);
    }

    // "Tekrar Dene" on an order another terminal transferred meanwhile leaves it transferred.
    void retryOfAnOrderTransferredMeanwhile()
    {
        TfrmHataAciklama window(a().context, 1007, "Netsis Hata");
        // The retry's write would set onaylanmis back to 'H'. B stores 'E' just before it, so the
        // write must find the order no longer failed and leave the 'E' alone.
        Interleave race(*first, "SET ONAYLANMIS = 'H'",
                        [&] { exec(b(), "UPDATE tb_siparis SET onaylanmis = 'E' WHERE siparis_no = 1007"); });
        window.findChild<QPushButton*>("btnEvet")->click();
        QVERIFY(race.ran());
        QCOMPARE(first->dialogs.lastMessage(), refusal::NotFailed);
        QCOMPARE(column("onaylanmis", 1007), QStringLiteral("E"));
    }

    // Two office users change two lines of one order at once: B's change comes while A sums
    // the lines; B waits for A's transaction, so the stored totals are those of both lines.
    void totalsFollowBothUsersLineChanges()
    {
        const int order = 1005;
        auto mine = detail(a(), order);
        QVERIFY(mine->grid().rowCount() >= 2);
        // A edits row 0 and B row 1, so neither overwrites the other's quantity and both changes
        // must survive.
        const int theirLine = mine->grid().resultSet().at(1, mine->grid().resultSet().requireColumn("inckeyno")).toInt();
        mine->grid().setCurrentRow(0);
        std::thread theirs;
        // An empty text means success, so the start value keeps a thread that never ran from
        // passing as one.
        QString theirRefusal = QStringLiteral("not run");
        // The pattern is a regular expression, hence the escaped brackets and star. B needs its
        // own thread here: it waits for A's transaction, and run inside the callback it would
        // block A, which could then never finish.
        Interleave race(*first, "sum\\(brutfiyat\\*miktar\\)", [&] {
            theirs = std::thread([&] {
                db::Connection& connection = b().data.dbSirket();
                theirRefusal = kv::orders::changeLinesWithTotals(connection, order, [&] {
                    db::Query update(connection);
                    update.add("UPDATE tb_siparisdetay SET miktar = 40 WHERE inckeyno = :k");
                    update.setInt("k", theirLine);
                    update.execute();
                });
            });
        });
        editFocusedLine(*mine, 30);
        QVERIFY(race.ran());
        // Joined only after ran() has held, since joining a thread that was never started throws.
        // The join also has to come before theirRefusal is read, because the thread writes it.
        theirs.join();
        QCOMPARE(theirRefusal, QString());
        QCOMPARE(value(a(), QStringLiteral("SELECT miktar FROM tb_siparisdetay WHERE inckeyno = %1").arg(theirLine)).toInt(), 40);
        totalsMatchTheLines(order);
    }
};

QTEST_MAIN(OrderRacesTest)
#include "tst_orderraces.moc"
