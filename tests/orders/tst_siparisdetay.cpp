/*
 * Opens the order detail window on demo orders, runs its actions and checks the result in three
 * places: the window's own widgets, the rows of tb_siparis and tb_siparisdetay, and the recorded
 * dialogs. init() gives each test its own fixture and logged-in session, and open() puts the
 * window on one order. Data that must differ at load time is changed before open(); changes meant
 * to come from elsewhere are made after it. Modal editors are handled by a callback that has to be
 * registered before the call that opens them.
 */
#include "OfficeSession.h"
#include "orders/TFrmSiparisDetay.h"
#include "orders/OrderState.h"
#include "orders/TfrmSepetStokGuncel.h"
#include "core/DelphiFormat.h"
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>

using namespace kv;
using namespace kv::test::orders;
using kv::orders::TFrmSiparisDetay;
using kv::test::ClientFixture;
using kv::test::whenModalOpens;

// The order detail window on the demo's waiting orders, in an office session.
class SiparisDetayTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ClientFixture> fixture;
    // Built with the fixture's context and shell, so it must not outlive the fixture. Declared
    // after it, it is also destroyed first when the test object itself goes.
    std::unique_ptr<TFrmSiparisDetay> window;

    ClientWindows& client() { return fixture->windows(); }
    // The found pointer is used at once, so name must be the object name of a QLineEdit in a
    // window that is already open.
    QString field(const char* name) { return window->findChild<QLineEdit*>(name)->text(); }
    // column is pasted into the statement as it stands. A NULL comes back as 0.0, so a zero from
    // here does not prove that a zero was written; deletingLinesDownToNone asks for the column
    // type for that reason.
    double stored(const QString& column, int order)
    {
        return value(client(), QStringLiteral("SELECT %1 FROM tb_siparis WHERE siparis_no = %2").arg(column).arg(order)).toDouble();
    }
    // The letters met in these tests are H for a waiting order, E for a transferred one and S for
    // a deleted one.
    QString state(int order) { return value(client(), QStringLiteral("SELECT onaylanmis FROM tb_siparis WHERE siparis_no = %1").arg(order)).toString(); }
    void open(int order)
    {
        // The order number is set between construction and show(), so it is in place when the
        // window is shown. The tests read filled fields as soon as open() returns. A second call
        // replaces the previous window.
        window = std::make_unique<TFrmSiparisDetay>(client().context, &client().shell);
        window->SiparisNo = order;
        window->show();
    }
    // Changes the focused line in the line editor and presses "Güncelle".
    void editLine(double quantity, double isk1)
    {
        // Registered first, because editFocusedLine() comes back only after the editor is closed,
        // and this callback is what closes it. The values are captured by copy, so the callback
        // does not depend on the stack frame of this call.
        whenModalOpens([=](QWidget* editor) {
            editor->findChild<QDoubleSpinBox*>("edtMiktar")->setValue(quantity);
            editor->findChild<QDoubleSpinBox*>("edtIsk1")->setValue(isk1);
            editor->findChild<QPushButton*>("btnGuncelle")->click();
        }, "frmSepetStokGuncel");
        window->editFocusedLine();
    }
    // The totals as the header's sums of the stored lines give them (no general rates here).
    double linesGrandTotal(int order)
    {
        // The six discounts compound: each one is taken from what the one before it left, and VAT
        // is added last. Two pieces at 100 with isk1 10 and VAT 20 give 200 × 0.9 × 1.2 = 216. The
        // general rates of the header are not part of it, so it fits only orders that have none.
        return value(client(), QStringLiteral("SELECT sum(miktar * brutfiyat * (1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)"
                                              "*(1-isk5/100)*(1-isk6/100) * (1 + kdv_orani/100)) FROM tb_siparisdetay"
                                              " WHERE siparis_no = %1").arg(order)).toDouble();
    }

private slots:
    void init()
    {
        fixture = std::make_unique<ClientFixture>(ClientFixture::office());
        fixture->start();
        QVERIFY(kv::test::startSession(client(), "OFIS"));
        // Both settings are in place before a test opens its window. A test that needs another
        // value changes it before its own open(), as orderWithoutLinesOpensWithItsHeaderOnly does.
        client().context.ayar->MuhasebeOnay = true;
        client().context.ayar->Yaslandirma = false;
    }
    void cleanup()
    {
        // The window goes first because it was built on the fixture's context and shell.
        window.reset();
        fixture.reset();
    }

    void loadShowsHeaderBalanceAndGrade()
    {
        open(1008);
        QCOMPARE(window->windowTitle(), QStringLiteral("Sipariş Detay"));
        QCOMPARE(field("edtSiparisNo"), QStringLiteral("1008"));
        const QString customer = value(client(), "SELECT cari_kodu FROM tb_siparis WHERE siparis_no = 1008").toString();
        QCOMPARE(field("edtCariKodu"), customer);
        QCOMPARE(window->cariKodu(), customer);
        // The field shows the balance without its sign: a debit of 100 against a credit of 250
        // reads 150,00, just as the reverse would. The expected value is built from the ledger
        // rows, so the test does not depend on the demo's amounts.
        const double debit = value(client(), "SELECT sum(BORC) FROM TBLCAHAR WHERE CARI_KOD = '" + customer + "'").toDouble();
        const double credit = value(client(), "SELECT sum(ALACAK) FROM TBLCAHAR WHERE CARI_KOD = '" + customer + "'").toDouble();
        QCOMPARE(field("numBakiye"), DelphiFormat::formatFloat(",0.00", std::abs(debit - credit)));
        QVERIFY(!field("edtPuan").isEmpty());
        QCOMPARE(window->fSubeKodu, int(stored("SUBE_KODU", 1008)));
        QVERIFY(window->findChild<QPushButton*>("btnMuhasebeOnay")->isVisible());
        QVERIFY(window->representatives().rowCount() > 0);  // the demo lets the office change the ERP representative
        QVERIFY(window->erpPanelHost());
        // the line with an extra line discount is drawn red
        QVERIFY(focusRow(window->grid(), "isk4", 5));
    }

    void orderWithoutLinesOpensWithItsHeaderOnly()
    {
        exec(client(), "DELETE FROM tb_siparisdetay WHERE siparis_no = 1010");
        // With the setting off, a button that is still visible tells that the start-up step acting
        // on it was skipped. With the setting on it would be visible either way.
        client().context.ayar->MuhasebeOnay = false;
        open(1010);
        QCOMPARE(field("edtSiparisNo"), QStringLiteral("1010"));
        QCOMPARE(field("numBorc"), QString());
        QCOMPARE(field("edtPuan"), QString());
        QVERIFY(window->findChild<QPushButton*>("btnMuhasebeOnay")->isVisible());  // no start-up adjustments
    }

    // One line brutfiyat 100 × 2, isk1 10, VAT 20 %, general rate 5: 200, 29, 34.2, 205.2, 9.
    void totalsOfTheWorkedExample()
    {
        // Keeps the line with the smallest key, so the update below, which names only the order,
        // reaches exactly one line and the header totals are those of that line.
        exec(client(), "DELETE FROM tb_siparisdetay WHERE siparis_no = 1010 AND inckeyno <> (SELECT min(inckeyno)"
                       " FROM tb_siparisdetay WHERE siparis_no = 1010)");
        exec(client(), "UPDATE tb_siparisdetay SET brutfiyat = 100, miktar = 2, isk1 = 10, isk2 = 0, isk3 = 0, isk4 = 0,"
                       " isk5 = 0, isk6 = 0, kdv_orani = 20 WHERE siparis_no = 1010");
        exec(client(), "UPDATE tb_siparis SET genel_isk1o = 5 WHERE siparis_no = 1010");
        open(1010);
        // The steps behind the expected numbers: 2 × 100 = 200 gross; 10 % off leaves 180; the
        // general 5 % of 180 is 9 and leaves 171; both discounts together are 20 + 9 = 29; VAT is
        // 20 % of 171 = 34.2; the total is 171 + 34.2 = 205.2.
        window->actAltHesapExecute();
        QCOMPARE(stored("brut_toplam", 1010), 200.0);
        // Values such as 34.2 have no exact binary form, hence the relative comparison. It does
        // not work against zero, and none of the values expected here is zero.
        QVERIFY(qFuzzyCompare(stored("iskonto", 1010), 29.0));
        QVERIFY(qFuzzyCompare(stored("kdv", 1010), 34.2));
        QVERIFY(qFuzzyCompare(stored("genel_toplam", 1010), 205.2));
        QVERIFY(qFuzzyCompare(stored("genel_isk1t", 1010), 9.0));
        QCOMPARE(field("edt_genel_toplam"), QStringLiteral("205,20"));
        QCOMPARE(field("edt_aratoplam"), QStringLiteral("171,00"));
    }

    // A quantity change from 2 to 5 is accepted as typed and the stored totals follow.
    void lineEditMovesTheTotals()
    {
        open(1005);
        window->grid().setCurrentRow(0);
        const int key = window->grid().currentValue("inckeyno").toInt();
        // Written straight to the database after the window has loaded, so the editor's 5 has to
        // replace a quantity that did not come from the grid. The key is remembered because the
        // row is looked up again after the edit.
        exec(client(), QStringLiteral("UPDATE tb_siparisdetay SET miktar = 2 WHERE inckeyno = %1").arg(key));
        const double before = stored("genel_toplam", 1005);
        editLine(5, 30);
        QCOMPARE(value(client(), QStringLiteral("SELECT miktar FROM tb_siparisdetay WHERE inckeyno = %1").arg(key)).toDouble(), 5.0);
        QVERIFY(stored("genel_toplam", 1005) != before);
        QVERIFY(qFuzzyCompare(stored("genel_toplam", 1005), linesGrandTotal(1005)));
        // The edit has to leave the same line focused, otherwise the prices read below would
        // belong to another one.
        QCOMPARE(window->grid().currentValue("inckeyno").toInt(), key);
        const double net = window->grid().currentValue("netfiyat").toDouble();
        const double gross = window->grid().currentValue("brutfiyat").toDouble();
        // The 0.7 comes from the 30 typed as isk1, and isk2 is taken from what remains: a gross
        // price of 100 with isk2 10 would give 100 × 0.7 × 0.9 = 63.
        QVERIFY(qFuzzyCompare(net, gross * 0.7 * (1 - window->grid().currentValue("isk2").toDouble() / 100)));
    }

    // A quantity of 0 is refused with its reason and the editor stays open; nothing is written.
    void quantityZeroIsRefused()
    {
        open(1005);
        window->grid().setCurrentRow(0);
        const int key = window->grid().currentValue("inckeyno").toInt();
        const double quantity = window->grid().currentValue("miktar").toDouble();
        // Starts as false, so the test also fails when the editor never opens.
        bool stayedOpen = false;
        whenModalOpens([&](QWidget* editor) {
            editor->findChild<QDoubleSpinBox*>("edtMiktar")->setValue(0);
            editor->findChild<QPushButton*>("btnGuncelle")->click();
            // Has to be read before the cancel button closes the editor.
            stayedOpen = editor->isVisible();
            editor->findChild<QPushButton*>("btnIptal")->click();
        }, "frmSepetStokGuncel");
        window->editFocusedLine();
        QVERIFY(stayedOpen);
        QCOMPARE(fixture->dialogs.lastMessage(), kv::orders::TfrmSepetStokGuncel::ZeroQuantityText);
        QCOMPARE(value(client(), QStringLiteral("SELECT miktar FROM tb_siparisdetay WHERE inckeyno = %1").arg(key)).toDouble(), quantity);
    }

    void lineEditorRangesAndDiscountLock()
    {
        open(1005);
        client().context.properties->SiparisIskontoDegistiremesin = true;
        bool checked = false;
        whenModalOpens([&](QWidget* editor) {
            auto* quantity = editor->findChild<QDoubleSpinBox*>("edtMiktar");
            QCOMPARE(quantity->maximum(), 1000000.0);
            // A spin box cuts a value to its range without a word, and Qt's default maximum is
            // 99.99. Reading 250000 back shows that the wide range is really in force.
            quantity->setValue(250000);
            QCOMPARE(quantity->value(), 250000.0);
            auto* discount = editor->findChild<QDoubleSpinBox*>("edtIsk6");
            QCOMPARE(discount->maximum(), 100.0);
            QVERIFY(!discount->isEnabled());
            checked = true;
            editor->findChild<QPushButton*>("btnIptal")->click();
        }, "frmSepetStokGuncel");
        window->editFocusedLine();
        QVERIFY(checked);
    }

    void deletingLinesDownToNone()
    {
        open(1010);
        const int lines = window->grid().rowCount();
        // Needs several lines, so that the loop covers deletions that leave lines behind as well
        // as the one that leaves none.
        QVERIFY(lines >= 3);
        // A default answer serves the question of every pass; a queued one would serve a single
        // question. The number of passes was taken beforehand because rowCount() shrinks while the
        // loop runs.
        fixture->dialogs.setDefaultAnswer(true);
        for (int i = 0; i < lines; ++i)
            window->satirSilExecute();
        QCOMPARE(fixture->dialogs.questions().first(), QStringLiteral("Satır silinecek eminmisiniz..."));
        QCOMPARE(window->grid().rowCount(), 0);
        // typeof tells a stored 0.0 from NULL, which stored() cannot. Both totals have to be
        // written as real numbers even when no line is left to sum.
        QCOMPARE(fixture->valueOnServer("SELECT typeof(genel_toplam) || typeof(brut_toplam) FROM tb_siparis WHERE siparis_no = 1010").toString(),
                 QStringLiteral("realreal"));
        QCOMPARE(stored("genel_toplam", 1010), 0.0);
        QCOMPARE(field("edt_genel_toplam"), QStringLiteral("0,00"));
    }

    // "No" deletes nothing, and the grade still follows the lines as they are stored now.
    void gradeRecomputedAfterNo()
    {
        open(1005);
        // Without this the check for H at the end would prove nothing.
        QVERIFY(field("edtPuan") != QStringLiteral("H"));
        const int lines = window->grid().rowCount();
        // Raised after the window has loaded, so the grade can turn to H only if it is worked out
        // again from the stored prices.
        exec(client(), "UPDATE tb_stoksabit SET alis_fiat1 = 1000000 WHERE stok_kodu IN"
                       " (SELECT stok_kodu FROM tb_siparisdetay WHERE siparis_no = 1005)");
        fixture->dialogs.queueAnswer(false);
        window->satirSilExecute();
        QCOMPARE(field("edtPuan"), QStringLiteral("H"));
        QCOMPARE(value(client(), "SELECT count(*) FROM tb_siparisdetay WHERE siparis_no = 1005").toInt(), lines);
    }

    void deletingTheOrder()
    {
        open(1010);
        // One answer is queued for each attempt: the first "No" must leave the order waiting, and
        // the "Yes" that follows marks it.
        fixture->dialogs.queueAnswer(false);
        window->actSiparisSilExecute();
        QCOMPARE(state(1010), QStringLiteral("H"));
        fixture->dialogs.queueAnswer(true);
        window->actSiparisSilExecute();
        QCOMPARE(fixture->dialogs.questions().last(), QStringLiteral("Sipariş Silinecek Eminmisiniz"));
        QCOMPARE(state(1010), QStringLiteral("S"));
        QCOMPARE(value(client(), "SELECT ONAYLAYAN FROM tb_siparis WHERE siparis_no = 1010").toString(), QStringLiteral("OFIS"));
        QVERIFY(!value(client(), "SELECT ONAY_TARIH FROM tb_siparis WHERE siparis_no = 1010").isNull());
        QCOMPARE(window->result(), int(QDialog::Accepted));
        // Deleting sets the state of the header and records who did it and when; the lines stay in
        // their table.
        QCOMPARE(value(client(), "SELECT count(*) FROM tb_siparisdetay WHERE siparis_no = 1010").toInt() > 0, true);
    }

    void accountingApproval()
    {
        open(1010);
        fixture->dialogs.queueAnswer(true);
        window->actMuhasebeOnayExecute();
        QCOMPARE(fixture->dialogs.questions().last(),
                 QStringLiteral("Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz..."));
        // Joins the approval letter E and the user OFIS. If either column were NULL the whole
        // result would be NULL, so both are checked at once.
        QCOMPARE(fixture->valueOnServer("SELECT muhasebe_onay || onaylayan FROM tb_siparis WHERE siparis_no = 1010").toString(),
                 QStringLiteral("EOFIS"));
        window.reset();
        // Emptied so that the check below speaks for order 1009 alone.
        fixture->dialogs.clear();
        open(1009);  // approved already: nothing is asked
        window->actMuhasebeOnayExecute();
        QVERIFY(fixture->dialogs.questions().isEmpty());
    }

    // The order changed on another terminal after this window loaded it: every change is refused.
    void changesRefusedAfterAnotherTerminal_data()
    {
        // change is used as the SET part of an UPDATE, and message is the text that all four
        // actions must answer with. Each row runs with its own init() and cleanup().
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("transferred") << "onaylanmis = 'E'" << kv::orders::refusal::Transferred;
        QTest::newRow("deleted") << "onaylanmis = 'S'" << kv::orders::refusal::Deleted;
        QTest::newRow("locked") << "kilitli = 'E'" << kv::orders::refusal::Locked;
    }
    void changesRefusedAfterAnotherTerminal()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        open(1005);
        const int lines = window->grid().rowCount();
        const double total = stored("genel_toplam", 1005);
        // Comes after open(), so the window still holds the old state and can refuse only by
        // looking at the stored one.
        exec(client(), "UPDATE tb_siparis SET " + change + " WHERE siparis_no = 1005");
        // Taken after the outside change, so the comparison at the end shows only what the
        // window's own actions did.
        const QString before = fixture->valueOnServer("SELECT onaylanmis || kilitli || muhasebe_onay FROM tb_siparis WHERE siparis_no = 1005").toString();
        const double quantity = window->grid().currentValue("miktar").toDouble();
        // Answers "Yes" throughout, so an action that stops cannot have been stopped by a "No".
        fixture->dialogs.setDefaultAnswer(true);
        window->actSiparisSilExecute();
        QCOMPARE(fixture->dialogs.lastMessage(), message);
        window->actMuhasebeOnayExecute();
        QCOMPARE(fixture->dialogs.lastMessage(), message);
        window->satirSilExecute();
        QCOMPARE(fixture->dialogs.lastMessage(), message);
        editLine(quantity + 7, 0);
        QCOMPARE(fixture->dialogs.lastMessage(), message);
        // The last message would look the same if a later action had stayed silent. The count of
        // four shows that each action reported its own refusal.
        QCOMPARE(fixture->dialogs.messageTexts().count(message), 4);
        QCOMPARE(fixture->valueOnServer("SELECT onaylanmis || kilitli || muhasebe_onay FROM tb_siparis WHERE siparis_no = 1005").toString(), before);
        QCOMPARE(value(client(), "SELECT count(*) FROM tb_siparisdetay WHERE siparis_no = 1005").toInt(), lines);
        QCOMPARE(value(client(), "SELECT count(*) FROM tb_siparisdetay WHERE siparis_no = 1005 AND miktar = "
                                     + QString::number(quantity + 7)).toInt(), 0);
        QCOMPARE(stored("genel_toplam", 1005), total);
    }

    // A line update the server refuses is rolled back and reported; the next update works.
    void refusedLineUpdateIsRolledBack()
    {
        open(1005);
        const double quantity = window->grid().currentValue("miktar").toDouble();
        // Makes the server abort any UPDATE that sets miktar, which lets the edit get past the
        // editor and fail while it is being written.
        fixture->execOnServer("CREATE TRIGGER tr_red BEFORE UPDATE OF miktar ON tb_siparisdetay"
                              " BEGIN SELECT RAISE(ABORT, 'kilitli satır'); END;");
        editLine(quantity + 1, 0);
        QCOMPARE(fixture->dialogs.lastMessage(), QStringLiteral("İşlem Tamamlanamadı.."));
        QCOMPARE(window->grid().currentValue("miktar").toDouble(), quantity);
        fixture->execOnServer("DROP TRIGGER tr_red;");
        // Repeats the same edit once the trigger is gone. It can succeed only if the failed
        // attempt left nothing behind that blocks the next one.
        editLine(quantity + 1, 0);
        QCOMPARE(window->grid().currentValue("miktar").toDouble(), quantity + 1);
    }

    void loadErrorIsReported()
    {
        // Renamed before open(), so a query fails in the middle of loading. Only the start of the
        // message is compared, because the rest is the database's own wording.
        fixture->execOnServer("ALTER TABLE erp.TBLCAHAR RENAME TO TBLCAHAR_YOK;");
        open(1005);
        QVERIFY(fixture->dialogs.lastMessage().startsWith(QStringLiteral("Sipariş Açılamadı : ")));
        // isHidden() looks at the button's own flag, while isVisible() would also depend on
        // whether the window around it is shown.
        QVERIFY(!window->findChild<QPushButton*>("btnMuhasebeOnay")->isHidden());
    }

    // Full discounts on every line leave no net total: the grade keeps its letter; a 99 %
    // discount on one line then sells below the purchase price: "H".
    void gradeFollowsDiscounts()
    {
        open(1005);
        QString before;
        for (int row = 0; row < window->grid().rowCount(); ++row) {
            window->grid().setCurrentRow(row);
            // Read again before each edit, so after the loop it holds the grade from just before
            // the last line went to 100 %. Earlier edits may change the grade, since other lines
            // still have a net price then; the last one leaves no net total and must not.
            before = field("edtPuan");
            editLine(window->grid().currentValue("miktar").toDouble(), 100);
        }
        QCOMPARE(field("edtPuan"), before);
        window->grid().setCurrentRow(0);
        // All other lines are at 100 % now, so the order's whole net value is 1 % of this line's
        // gross.
        editLine(window->grid().currentValue("miktar").toDouble(), 99);
        QCOMPARE(field("edtPuan"), QStringLiteral("H"));
    }
};

QTEST_MAIN(SiparisDetayTest)
#include "tst_siparisdetay.moc"
