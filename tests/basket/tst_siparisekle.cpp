/*
 * Tests the add-to-basket operation from the request to the row in tb_sepet. Each case creates a
 * product of its own, opens the dialog through runDialog(), works on its boxes by object name
 * inside a callback and then reads the rows written for that product. One customer client serves
 * all cases, and a representative's client is added the first time a case asks for it. Since both
 * live on between cases, a case that changes a setting, a right or the database has to put it back
 * or rely on representative() to do so.
 */
#include "basket/StokSepeteEkle.h"
#include "catalogue/SearchPage.h"
#include "db/Query.h"
#include "support/ClientFixture.h"
#include "support/SessionStart.h"
#include "support/ModalDriver.h"
#include "widgets/DataGrid.h"
#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace kv;
using kv::test::ClientFixture;
using kv::test::startSession;
using kv::test::whenModalOpens;

namespace {

const QString Customer = QStringLiteral("120.01.001");


// A product of its own for one case; the customers get no general discounts, so the net
// price is the list price.
void addProduct(ClientFixture& fixture, const QString& code, double price, int minimum = 1, int box = 1)
{
    // The update has no WHERE and clears the discounts of every customer on that server. In the
    // insert, the minimum goes to br1_payda and the box size to br2_payda, and the tax rate is 20.
    // The code fills both places of %1, so product TST-1 is named "DENEME TST-1".
    fixture.execOnServer(QStringLiteral("UPDATE tb_carisabit SET ISKONTO1 = 0, ISKONTO2 = 0, ISKONTO3 = 0;"
                                        "INSERT INTO tb_stoksabit (stok_kodu, stok_adi, olcu_br1, br1_payda, br2_payda,"
                                        " liste_fiat, kdv_orani) VALUES ('%1', 'DENEME %1', 'ADET', %2, %3, %4, 20);")
                             .arg(code)
                             .arg(minimum)
                             .arg(box)
                             .arg(price));
}

// basketRows() fills this by position, so the order of the fields must stay the same as the order
// of the values there.
struct BasketRow {
    int key = 0;
    QString cariKodu;
    double miktar = 0;
    QString plasiyermi;
    QString plasiyerKodu;
    int terminalNo = 0;
    double cepIsk = 0;
    QString kayitId;
    QString spNot;
    double ozelFiyat = 0;
};

QList<BasketRow> basketRows(ClientWindows& client, const QString& code)
{
    db::Query query(client.data.dbSirket());
    // Ordered by key, so lines of one product come in the order of their keys and first() is the
    // one with the lowest key.
    query.add("SELECT inckeyno, cari_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk, kayit_id,"
              " sp_not, OZELFIYAT FROM tb_sepet WHERE stok_kodu = :stok ORDER BY inckeyno");
    query.setText("stok", code);
    db::ResultSet& rows = query.open();
    QList<BasketRow> result;
    // The values are copied into plain structures, so the list stays usable after the query is
    // gone.
    for (rows.first(); !rows.eof(); rows.next())
        result.append({rows.toInt("inckeyno"), rows.text("cari_kodu"), rows.toDouble("miktar"), rows.text("plasiyermi"),
                       rows.text("plasiyer_kodu"), rows.toInt("terminal_no"), rows.toDouble("cep_isk"),
                       rows.text("kayit_id"), rows.text("sp_not"), rows.toDouble("OZELFIYAT")});
    return result;
}

template <typename Widget>
Widget* find(QWidget* dialog, const char* name)
{
    auto* widget = dialog->findChild<Widget*>(QString::fromLatin1(name));
    // A missing widget ends the whole run with its name, so callers can use the result without a
    // null check.
    if (!widget)
        qFatal("no %s in the dialog", name);
    return widget;
}

// Types over a box's text and leaves the box.
void typeInto(QWidget* box, const QString& text)
{
    // Selecting the old text first makes the typed keys replace it instead of adding to it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    // The focus-out event is sent directly and handled before sendEvent() returns, so values that
    // are recalculated on leaving the box can be read right after this call, without depending on
    // which window has the focus.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &leave);
}

void accept(QWidget* dialog, const QString& quantity)
{
    // setText() does not go through the line edit's input checks, so text such as "abc" or "-5"
    // reaches the check behind the button. To test what the keyboard lets in, keys have to be sent
    // instead.
    find<QLineEdit>(dialog, "numMiktar")->setText(quantity);
    find<QPushButton>(dialog, "btnSepeteEkle")->click();
}

// Runs the add-to-basket operation; act works on the dialog once it shows and the dialog
// is cancelled afterwards if still open. False when no dialog opened.
bool runDialog(ClientWindows& client, const QString& code, const QString& origin,
               const std::function<void(QDialog*)>& act = {})
{
    bool opened = false;
    QTimer watcher;
    // StokSepeteEkle() does not return while its modal dialog is open, so the dialog has to be
    // worked from a timer that fires within the dialog's event loop. Other modal windows are
    // ignored by their object name.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QStringLiteral("frmSiparisEkle") || opened)
            return;
        // Set before act runs: act may start an event loop of its own, in which the timer would
        // fire again and enter the same dialog twice.
        opened = true;
        if (act)
            act(dialog);
        // A dialog left open by act would block the call below for ever. One that act has closed
        // already is left alone.
        if (dialog->isVisible())
            dialog->reject();
    });
    watcher.start(10);
    // Comes back once the dialog is closed, or at once if the product was refused, in which case
    // opened is still false. The dialog reads column visibility from the search grid passed here.
    basket::StokSepeteEkle(client.context, client.catalogueArea->searchPage().grid(), code, origin, &client.shell);
    return opened;
}

}  // namespace

// The add-to-basket dialog in a whole client: what it shows, what it refuses and the
// basket rows it writes.
class SiparisEkleTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ClientFixture> fixture;
    // Points into the fixture, is set once in initTestCase() and is shared by all customer cases.
    ClientWindows* client = nullptr;
    // Counts up for both newProduct() and repProduct(), so no two cases share a product code and
    // the rows of one case cannot be mistaken for those of another.
    int productNumber = 0;

    // Stays empty until representative() is called for the first time, then lives as long as the
    // test object.
    std::unique_ptr<ClientFixture> repFixture;
    ClientWindows* repClient = nullptr;

    QString newProduct(double price, int minimum = 1, int box = 1)
    {
        const QString code = QStringLiteral("TST-%1").arg(++productNumber);
        addProduct(*fixture, code, price, minimum, box);
        return code;
    }

    // A representative's session who may give pocket discounts, limited, and special prices.
    ClientWindows& representative()
    {
        // The client is started once and reused. A failure is fatal because QVERIFY returns
        // without a value and so cannot be used in a function that returns a reference.
        if (!repClient) {
            repFixture = std::make_unique<ClientFixture>(ClientFixture::representative());
            repClient = &repFixture->start();
            if (!startSession(*repClient, "PLS01"))
                qFatal("the representative's session did not start");
        }
        // The rights are set at every call and not just at the start, because a case may change
        // them: pocketDiscountTakesNoMoreThan100() takes CepIskKisit away, and the next call
        // brings it back.
        TProgramUser& user = *repClient->context.user;
        user.CepIsk = true;
        user.CepIskKisit = true;
        user.IsOzelFiyat = true;
        repClient->context.ayar->SiparisUyarisi = false;
        // init() clears the dialogs of the customer's fixture only, so the representative's record
        // is cleared here.
        repFixture->dialogs.clear();
        return *repClient;
    }

    // A product of the representative's server with a pocket-discount ceiling.
    QString repProduct(double price, int ceiling)
    {
        const QString code = QStringLiteral("PLS-%1").arg(++productNumber);
        addProduct(*repFixture, code, price);
        // The ceiling is stored for this product code under type 'S'. A ceiling of 0 is written as
        // a row too and not left out.
        repFixture->execOnServer(
            QStringLiteral("INSERT INTO TB_ISKONTOKISIT (KOD_TIPI, KOD, KISIT) VALUES ('S', '%1', %2)").arg(code).arg(ceiling));
        return code;
    }

private slots:
    void initTestCase()
    {
        fixture = std::make_unique<ClientFixture>();
        client = &fixture->start();
        QVERIFY(startSession(*client, Customer));
        // The open-order question and the preset minimum are off by default. The cases that test
        // them switch them on for one dialog and off again.
        client->context.ayar->SiparisUyarisi = false;
        client->context.properties->MinSiparisGelsin = false;
    }

    void init() { fixture->dialogs.clear(); }

    // A written value of 0.0 stands for a refusal: no row and a dialog that stays open. Only the 8
    // against a minimum of 6 brings a message; zero, negative, fractional, oversized and
    // non-numeric texts are refused without one. A minimum of 0 sets no multiple, so 7 passes.
    void quantityMustBeAMultipleOfTheMinimum_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("written");
        QTest::addColumn<QStringList>("messages");
        const QStringList multiples{"Sipariş miktarı minimum adedin katları olmak zorunda"};
        QTest::newRow("minimum 6, 12") << 6 << "12" << 12.0 << QStringList();
        QTest::newRow("minimum 6, 8") << 6 << "8" << 0.0 << multiples;
        QTest::newRow("minimum 0, 7") << 0 << "7" << 7.0 << QStringList();
        QTest::newRow("zero") << 1 << "0" << 0.0 << QStringList();
        QTest::newRow("negative") << 1 << "-5" << 0.0 << QStringList();
        QTest::newRow("not a number") << 1 << "abc" << 0.0 << QStringList();
        QTest::newRow("fraction") << 1 << "2,5" << 0.0 << QStringList();
        QTest::newRow("huge") << 1 << "99999999999" << 0.0 << QStringList();
    }

    void quantityMustBeAMultipleOfTheMinimum()
    {
        QFETCH(int, minimum);
        QFETCH(QString, typed);
        QFETCH(double, written);
        QFETCH(QStringList, messages);
        const QString code = newProduct(100, minimum);
        bool stayedOpen = false;
        bool buttonUsable = false;
        // The state is read inside the callback, because runDialog() closes a dialog that is still
        // open before it returns.
        QVERIFY(runDialog(*client, code, "liste", [&](QDialog* dialog) {
            accept(dialog, typed);
            stayedOpen = dialog->isVisible();
            buttonUsable = find<QPushButton>(dialog, "btnSepeteEkle")->isEnabled();
        }));
        QCOMPARE(fixture->dialogs.messageTexts(), messages);
        // Holds for refused and accepted quantities alike: a button left disabled after a refusal
        // would keep the user from trying again.
        QVERIFY(buttonUsable);
        const QList<BasketRow> rows = basketRows(*client, code);
        QCOMPARE(stayedOpen, written == 0.0);
        QCOMPARE(rows.size(), written == 0.0 ? 0 : 1);
        if (!rows.isEmpty())
            QCOMPARE(rows.first().miktar, written);
    }

    void refusedQuantityCanBeCorrected()
    {
        const QString code = newProduct(100, 6);
        // Both attempts are made in one opening: 8 is not a multiple of 6 and is refused, 12 is
        // and is written. One row shows that the first attempt left nothing behind.
        QVERIFY(runDialog(*client, code, "liste", [](QDialog* dialog) {
            accept(dialog, "8");
            accept(dialog, "12");
        }));
        QCOMPARE(basketRows(*client, code).size(), 1);
        QCOMPARE(basketRows(*client, code).first().miktar, 12.0);
    }

    // With a box of 10, a yes turns 7 into 10 and 13 into 20, while a no keeps the 7. A quantity
    // of 3 is not asked about although 13 is, full boxes of 10 and 20 need no question, and a box
    // size of 1 or 0 switches it off.
    void boxQuestionOffersFullBoxes_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<double>("written");
        QTest::newRow("10: 7, yes") << 10 << "7" << true << true << 10.0;
        QTest::newRow("10: 7, no") << 10 << "7" << false << true << 7.0;
        QTest::newRow("10: 3") << 10 << "3" << true << false << 3.0;
        QTest::newRow("10: 13, yes") << 10 << "13" << true << true << 20.0;
        QTest::newRow("10: 10") << 10 << "10" << true << false << 10.0;
        QTest::newRow("10: 20") << 10 << "20" << true << false << 20.0;
        QTest::newRow("1: 7") << 1 << "7" << true << false << 7.0;
        QTest::newRow("0: 7") << 0 << "7" << true << false << 7.0;
    }

    void boxQuestionOffersFullBoxes()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(double, written);
        const QString code = newProduct(100, 1, box);
        fixture->dialogs.queueAnswer(answer);
        bool boxShown = false;
        QVERIFY(runDialog(*client, code, "liste", [&](QDialog* dialog) {
            // Read before accept(), since an accepted quantity closes the dialog.
            boxShown = find<QWidget>(dialog, "pnlKoli")->isVisible();
            accept(dialog, typed);
        }));
        QCOMPARE(boxShown, box > 1);
        // The text can name 10 outright because the cases that ask all have a box of 10.
        const QStringList question{"Ürünün Kolisi 10 ADET Koliye tamamlamak istermisiniz.."};
        QCOMPARE(fixture->dialogs.questions(), asked ? question : QStringList());
        QCOMPARE(basketRows(*client, code).size(), 1);
        QCOMPARE(basketRows(*client, code).first().miktar, written);
    }

    void customerLineCarriesTheSession()
    {
        const QString code = newProduct(100);
        // The customer sees the note box because of this property. It is switched off again after
        // the dialog, as dialogFollowsTheCatalogueColumns() expects the box to be hidden.
        client->context.properties->KalemNot = true;
        QVERIFY(runDialog(*client, code, "liste", [](QDialog* dialog) {
            // A failed check in here returns from the callback alone. The failure is recorded, and
            // runDialog() then closes the dialog as usual.
            QVERIFY(find<QLineEdit>(dialog, "edtNot")->isVisible());
            QVERIFY(!find<QDoubleSpinBox>(dialog, "numCepIsk")->isVisible());
            QVERIFY(!find<QDoubleSpinBox>(dialog, "numOzelFiyat")->isVisible());
            find<QLineEdit>(dialog, "edtNot")->setText("Acil gönderilsin");
            accept(dialog, "3");
        }));
        client->context.properties->KalemNot = false;
        const QList<BasketRow> rows = basketRows(*client, code);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().cariKodu, Customer);
        // A customer's line has "H", no representative code and the session's terminal number, and
        // names the customer as its writer. Discount and special price stay 0, as their boxes were
        // not shown.
        QCOMPARE(rows.first().plasiyermi, "H");
        QCOMPARE(rows.first().plasiyerKodu, QString());
        QCOMPARE(rows.first().terminalNo, client->context.user->TerninalNo);
        QCOMPARE(rows.first().kayitId, Customer);
        QCOMPARE(rows.first().cepIsk, 0.0);
        QCOMPARE(rows.first().spNot, "Acil gönderilsin");
        QCOMPARE(rows.first().ozelFiyat, 0.0);
    }

    void cancelWritesNothing()
    {
        const QString code = newProduct(100);
        QVERIFY(runDialog(*client, code, "liste", [](QDialog* dialog) {
            // A valid quantity is entered first, so that an empty result comes from the cancel
            // button and not from a refused text.
            find<QLineEdit>(dialog, "numMiktar")->setText("5");
            find<QPushButton>(dialog, "btnIptal")->click();
        }));
        QVERIFY(basketRows(*client, code).isEmpty());
    }

    // The origin decides about the warning: a request from the list tells the user that another
    // writer's line is about to be changed, one from the basket page changes it silently.
    void existingLineIsChangedNotAdded_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("from the list") << "liste"
                                       << QStringList{"Bu ürün PLS01 kullanıcı tarafından 4 adet eklenmiş "
                                                      "değiştirmek üzeresiniz.."};
        QTest::newRow("from the basket") << "sepet" << QStringList();
    }

    void existingLineIsChangedNotAdded()
    {
        QFETCH(QString, origin);
        QFETCH(QStringList, messages);
        const QString code = newProduct(100);
        // The line is inserted directly as if representative PLS01 had written it for the same
        // customer, with 4 pieces and a note.
        fixture->execOnServer(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi,"
                                             " plasiyer_kodu, terminal_no, cep_isk, kayit_id, sp_not, OZELFIYAT)"
                                             " VALUES ('%1', '%2', 4, 'E', 'PLS01', 1, 0, 'PLS01', 'eski', 0)")
                                  .arg(Customer, code));
        // Kept so that the check afterwards can tell an updated row from one that was deleted and
        // inserted again.
        const int key = basketRows(*client, code).first().key;
        QString title, button, shownQuantity, style;
        QVERIFY(runDialog(*client, code, origin, [&](QDialog* dialog) {
            title = find<QLabel>(dialog, "lblSepet")->text();
            button = find<QPushButton>(dialog, "btnSepeteEkle")->text();
            shownQuantity = find<QLineEdit>(dialog, "numMiktar")->text();
            style = find<QLineEdit>(dialog, "numMiktar")->styleSheet();
            accept(dialog, "6");
        }));
        QCOMPARE(fixture->dialogs.messageTexts(), messages);
        QCOMPARE(title, "Siparişi Güncelle");
        QCOMPARE(button, "Sepeti Güncelle");
        QCOMPARE(shownQuantity, "4");
        QVERIFY(style.contains("red"));
        const QList<BasketRow> rows = basketRows(*client, code);
        // The row keeps its key and its note, but the new quantity replaces the old one (6, not 4
        // + 6 = 10) and the line passes from the representative to the customer who changed it.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().key, key);
        QCOMPARE(rows.first().miktar, 6.0);
        QCOMPARE(rows.first().plasiyermi, "H");
        QCOMPARE(rows.first().kayitId, Customer);
        QCOMPARE(rows.first().spNot, "eski");
    }

    void databaseErrorKeepsTheDialogOpen()
    {
        const QString code = newProduct(100);
        // The trigger aborts each insert into tb_sepet, which stands for a database failure at the
        // moment of writing.
        fixture->execOnServer("CREATE TRIGGER tst_sepet_fails BEFORE INSERT ON tb_sepet"
                              " BEGIN SELECT RAISE(ABORT, 'tb_sepet is read-only'); END;");
        bool threw = false, stayedOpen = false, buttonUsable = false;
        QVERIFY(runDialog(*client, code, "liste", [&](QDialog* dialog) {
            // The error comes out of the button's click and is caught here, so that it does not
            // travel on through the timer callback and the event loop.
            try {
                accept(dialog, "2");
            } catch (const std::exception&) {
                threw = true;
            }
            stayedOpen = dialog->isVisible();
            buttonUsable = find<QPushButton>(dialog, "btnSepeteEkle")->isEnabled();
        }));
        // Dropped before the first check, because a failing check returns at once and the trigger
        // would then break the inserts of later cases in the same database.
        fixture->execOnServer("DROP TRIGGER tst_sepet_fails;");
        QVERIFY(threw);
        QVERIFY(stayedOpen);
        QVERIFY(buttonUsable);
        QVERIFY(basketRows(*client, code).isEmpty());
    }

    void zeroListPriceIsRefusedBeforeTheDialog()
    {
        const QString code = newProduct(0);
        // No dialog may open at all: the user gets a message of kind Caution instead.
        QVERIFY(!runDialog(*client, code, "liste"));
        QCOMPARE(fixture->dialogs.messageTexts(),
                 QStringList{"Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız."});
        QCOMPARE(fixture->dialogs.messages().first().kind, MessageKind::Caution);
    }

    // A basket line whose product was made inactive since: the product load finds no row,
    // keeps nothing of the product loaded before and the user is told instead of a dialog.
    void productNoLongerSoldIsToldNotShown()
    {
        const QString earlier = newProduct(80);
        const QString retired = newProduct(50);
        // Both products need a basket line while they are still active.
        QVERIFY(runDialog(*client, earlier, "liste", [](QDialog* dialog) { accept(dialog, "1"); }));
        QVERIFY(runDialog(*client, retired, "liste", [](QDialog* dialog) { accept(dialog, "2"); }));
        fixture->execOnServer(QStringLiteral("UPDATE tb_stoksabit SET AKTIF = 'H' WHERE stok_kodu = '%1'").arg(retired));
        // Opened last before the retired one, so that the session's product data holds the earlier
        // product. Had the failed load left it in place, the empty name and zero prices checked
        // below would not be there.
        QVERIFY(runDialog(*client, earlier, "sepet"));
        // Removes the messages of the openings so far, so that the list below holds just the one
        // for the retired product.
        fixture->dialogs.clear();

        QVERIFY(!runDialog(*client, retired, "sepet"));
        QCOMPARE(fixture->dialogs.messageTexts(), QStringList{basket::NoLongerSoldMessage});
        const TStokBilgi& stok = *client->context.stokBilgi;
        QCOMPARE(stok.StokAdi, QString());
        QCOMPARE(stok.ListeFiat, 0.0);
        QCOMPARE(stok.NetFiat, 0.0);
        // Being told does not touch the basket: the line keeps its 2 pieces.
        QCOMPARE(basketRows(*client, retired).first().miktar, 2.0);
    }

    // The quantity box takes whole numbers only, up to the largest basket quantity.
    void quantityBoxTakesWholeNumbersOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "12" << "12";
        QTest::newRow("decimal point") << "1.5" << "15";
        QTest::newRow("decimal comma") << "2,5" << "25";
        QTest::newRow("letters") << "a3b" << "3";
        QTest::newRow("sign") << "-4" << "4";
        QTest::newRow("the largest") << "1000000" << "1000000";
        QTest::newRow("beyond the largest") << "10000001" << "1000000";
    }

    void quantityBoxTakesWholeNumbersOnly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const QString code = newProduct(10);
        QString text;
        QVERIFY(runDialog(*client, code, "liste", [&](QDialog* dialog) {
            auto* box = find<QLineEdit>(dialog, "numMiktar");
            // Cleared first because the box may open with a quantity in it. The keys are then sent
            // one at a time, so each passes the box's input check, which setText() would skip.
            box->clear();
            QTest::keyClicks(box, typed);
            text = box->text();
        }));
        QCOMPARE(text, shown);
    }

    // Every opening has one layout: a product with a box and one without open the dialog in
    // the same size with the quantity box in the same place.
    void everyOpeningHasOneLayout()
    {
        const QString plain = newProduct(30);
        const QString boxed = newProduct(40, 1, 12);
        QList<QRect> geometries;
        // The plain product comes again after the boxed one to show that the box panel leaves
        // nothing behind in a later opening.
        for (const QString& code : {plain, boxed, plain}) {
            QVERIFY(runDialog(*client, code, "liste", [&](QDialog* dialog) {
                // Each opening adds two rectangles: the dialog's size at the origin, so that its
                // place on the screen does not count, and the quantity box's place in the dialog.
                // Even entries are therefore compared with entry 0 and odd ones with entry 1.
                geometries << QRect(QPoint(), dialog->size()) << find<QLineEdit>(dialog, "numMiktar")->geometry();
            }));
        }
        QCOMPARE(geometries.size(), 6);
        QCOMPARE(geometries[2], geometries[0]);
        QCOMPARE(geometries[3], geometries[1]);
        QCOMPARE(geometries[4], geometries[0]);
    }

    void openOrderQuestion_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }

    void openOrderQuestion()
    {
        QFETCH(bool, answer);
        const QString code = newProduct(100);
        // Both inserts go in one call, and last_insert_rowid() ties the detail line to the order
        // made just before it. The 5 pieces reappear in the question below.
        fixture->execOnServer(QStringLiteral("INSERT INTO tb_siparis (cari_kodu, onaylanmis) VALUES ('%1', 'H');"
                                             "INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, stok_kodu, miktar)"
                                             " VALUES (last_insert_rowid(), '%1', '%2', 5);")
                                  .arg(Customer, code));
        client->context.ayar->SiparisUyarisi = true;
        fixture->dialogs.queueAnswer(answer);
        const bool opened = runDialog(*client, code, "liste");
        // Switched off before the checks, since a failing check would return and leave the
        // question on for the cases that follow.
        client->context.ayar->SiparisUyarisi = false;
        QCOMPARE(fixture->dialogs.questions(),
                 QStringList{"Bu stok daha önce sipariş geçilmiş ve bakiyede 5 adet bulunmakta. Tekrar sipariş "
                             "geçmek istiyormusunuz..."});
        // A no ends the operation before the dialog, a yes lets it open.
        QCOMPARE(opened, answer);
    }

    void minimumComesAsTheQuantityWhenSet()
    {
        const QString code = newProduct(100, 6);
        // With the property on, a product with a minimum of 6 opens with 6 already in the quantity
        // box. It is set back before the comparison that could end the test early.
        client->context.properties->MinSiparisGelsin = true;
        QString shown;
        QVERIFY(runDialog(*client, code, "liste", [&](QDialog* dialog) {
            shown = find<QLineEdit>(dialog, "numMiktar")->text();
            QCOMPARE(find<QLineEdit>(dialog, "numMinSiparis")->text(), "6");
        }));
        client->context.properties->MinSiparisGelsin = false;
        QCOMPARE(shown, "6");
    }

    void dialogFollowsTheCatalogueColumns()
    {
        const QString code = newProduct(1234.5);
        fixture->execOnServer(QStringLiteral("UPDATE tb_stoksabit SET TSTOKDURUM = 1 WHERE stok_kodu = '%1'").arg(code));
        widgets::DataGrid& grid = client->catalogueArea->searchPage().grid();
        // The dialog takes its price and stock fields from the columns visible in this grid, so
        // shown and hidden ones are mixed. For the first branch the status column is hidden and
        // the balance shown, which is enough to show its field; for the second both are hidden and
        // so is the field.
        grid.setColumnVisible("grdAramaViewListeFiyati", true);
        grid.setColumnVisible("grdAramaViewNetMaliyet", false);
        grid.setColumnVisible("grdAramaViewKDVDahilMaliyet", true);
        grid.setColumnVisible("grdAramaViewStokDurumu1", false);
        grid.setColumnVisible("grdAramaViewBakiye1", true);
        grid.setColumnVisible("grdAramaViewStokDurumu2", false);
        grid.setColumnVisible("grdAramaViewBakiye2", false);
        // The branch label in the dialog takes its text from this caption, even though the column
        // itself is hidden.
        grid.setColumnCaption("grdAramaViewStokDurumu1", "ŞUBE");
        grid.setColumnVisible("grdAramaViewFabrikaStok", true);
        QString name;
        QVERIFY(runDialog(*client, code, "liste", [&](QDialog* dialog) {
            QVERIFY(find<QLineEdit>(dialog, "numListeFiat")->isVisible());
            // The price 1234.5 is shown with a point for thousands and a comma for decimals. With
            // 20 percent tax it is 1234.5 x 1.2 = 1481.40.
            QCOMPARE(find<QLineEdit>(dialog, "numListeFiat")->text(), "1.234,50 TL");
            QVERIFY(!find<QLineEdit>(dialog, "numNetFiat")->isVisible());
            QCOMPARE(find<QLineEdit>(dialog, "numKDVliNetFiyat")->text(), "1.481,40 TL");
            QVERIFY(find<QWidget>(dialog, "cmbDurum1")->isVisible());
            QCOMPARE(find<QLabel>(dialog, "pnlDepo1")->text(), "ŞUBE");
            QVERIFY(!find<QWidget>(dialog, "cmbDurum2")->isVisible());
            QVERIFY(!find<QWidget>(dialog, "pnlDepo2")->isVisible());
            QVERIFY(find<QWidget>(dialog, "cmbDurumFabrika")->isVisible());
            QCOMPARE(find<QLabel>(dialog, "PnlFabrika")->text(), "Fabrika Stok");
            // Without any stock the main status is "5YOK", painted red.
            QVERIFY(find<QWidget>(dialog, "cmbDurum")->styleSheet().contains("red"));
            QVERIFY(!find<QWidget>(dialog, "edtNot")->isVisible());
            QVERIFY(!find<QWidget>(dialog, "pnlResim")->isVisible());
            name = find<QLineEdit>(dialog, "edtStokAdi")->text();
        }));
        QCOMPARE(name, "DENEME " + code);
    }

    void representativeLineCarriesTheRepresentative()
    {
        ClientWindows& rep = representative();
        // A ceiling of 0 does not matter here, as this case gives a special price and no pocket
        // discount.
        const QString code = repProduct(100, 0);
        QVERIFY(runDialog(rep, code, "liste", [](QDialog* dialog) {
            QVERIFY(find<QLineEdit>(dialog, "edtNot")->isVisible());
            QVERIFY(find<QDoubleSpinBox>(dialog, "numOzelFiyat")->isVisible());
            find<QLineEdit>(dialog, "edtNot")->setText("Depodan");
            // The special price is typed with a decimal comma and the box is left, so that its
            // value is settled before the line is accepted.
            typeInto(find<QDoubleSpinBox>(dialog, "numOzelFiyat"), "87,5");
            accept(dialog, "2");
        }));
        const QList<BasketRow> rows = basketRows(rep, code);
        QCOMPARE(rows.size(), 1);
        // The line belongs to the customer of the session, while "E", the representative code and
        // kayit_id name the representative. Compare the customer's own line, which has "H" and no
        // code.
        QCOMPARE(rows.first().cariKodu, rep.context.user->CariKodu);
        QCOMPARE(rows.first().plasiyermi, "E");
        QCOMPARE(rows.first().plasiyerKodu, "PLS01");
        QCOMPARE(rows.first().terminalNo, 1);
        QCOMPARE(rows.first().kayitId, "PLS01");
        QCOMPARE(rows.first().spNot, "Depodan");
        QCOMPARE(rows.first().ozelFiyat, 87.5);
    }

    // The right to give pocket discounts is not enough: with a ceiling of 0 both the discount and
    // the price box stay hidden. A ceiling above 0 is shown in brackets after the product code
    // label.
    void pocketDiscountNeedsACeiling_data()
    {
        QTest::addColumn<int>("ceiling");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("caption");
        QTest::newRow("ceiling 30") << 30 << true << "Stok Kodu  : (30)";
        QTest::newRow("ceiling 0") << 0 << false << "Stok Kodu  :";
    }

    void pocketDiscountNeedsACeiling()
    {
        QFETCH(int, ceiling);
        QFETCH(bool, shown);
        QFETCH(QString, caption);
        ClientWindows& rep = representative();
        const QString code = repProduct(200, ceiling);
        QVERIFY(runDialog(rep, code, "liste", [&](QDialog* dialog) {
            QCOMPARE(find<QDoubleSpinBox>(dialog, "numCepIsk")->isVisible(), shown);
            QCOMPARE(find<QDoubleSpinBox>(dialog, "numFiyat")->isVisible(), shown);
            QCOMPARE(find<QLabel>(dialog, "lblStok")->text(), caption);
        }));
    }

    // 12.5 percent off 200 is 175, and a typed 150 gives (200 - 150) / 200 = 25 percent. Halves go
    // to the even cent: half of 10.25 is 5.125 and becomes 5.12, half of 10.75 is 5.375 and
    // becomes 5.38. A price of 250 over a net price of 200 is a discount of -25.
    void pocketDiscountAndPriceFollowEachOther_data()
    {
        QTest::addColumn<double>("net");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("typedPrice");
        QTest::addColumn<double>("discountFromPrice");
        QTest::newRow("12.5 on 200") << 200.0 << "12,5" << 175.0 << "150" << 25.0;
        QTest::newRow("halfway down to even") << 10.25 << "50" << 5.12 << "5" << 51.22;
        QTest::newRow("halfway up to even") << 10.75 << "50" << 5.38 << "5" << 53.49;
        QTest::newRow("price above the net price") << 200.0 << "0" << 200.0 << "250" << -25.0;
    }

    void pocketDiscountAndPriceFollowEachOther()
    {
        QFETCH(double, net);
        QFETCH(QString, discount);
        QFETCH(double, price);
        QFETCH(QString, typedPrice);
        QFETCH(double, discountFromPrice);
        ClientWindows& rep = representative();
        // The ceiling has to be above 0 for the two boxes to be shown. Nothing is accepted in this
        // case, so no line is written.
        const QString code = repProduct(net, 90);
        double priceShown = 0, priceAtStart = 0, discountShown = 0;
        QVERIFY(runDialog(rep, code, "liste", [&](QDialog* dialog) {
            auto* cep = find<QDoubleSpinBox>(dialog, "numCepIsk");
            auto* fiyat = find<QDoubleSpinBox>(dialog, "numFiyat");
            priceAtStart = fiyat->value();
            // Leaving the discount box works out the price, and leaving the price box works out
            // the discount. Each result is read before the next entry changes it.
            typeInto(cep, discount);
            priceShown = fiyat->value();
            typeInto(fiyat, typedPrice);
            discountShown = cep->value();
        }));
        // Before any discount is typed the price box holds the net price.
        QCOMPARE(priceAtStart, net);
        QCOMPARE(priceShown, price);
        QCOMPARE(discountShown, discountFromPrice);
    }

    void pocketDiscountAboveTheCeilingIsRefused()
    {
        ClientWindows& rep = representative();
        const QString code = repProduct(200, 30);
        bool stayedOpen = false;
        bool buttonUsable = false;
        QVERIFY(runDialog(rep, code, "liste", [&](QDialog* dialog) {
            // 35 is above the ceiling of 30 and is refused with the dialog still open. The ceiling
            // itself is allowed, so the second attempt with 30 writes the line.
            typeInto(find<QDoubleSpinBox>(dialog, "numCepIsk"), "35");
            find<QLineEdit>(dialog, "numMiktar")->setText("1");
            accept(dialog, "1");
            stayedOpen = dialog->isVisible();
            buttonUsable = find<QPushButton>(dialog, "btnSepeteEkle")->isEnabled();
            typeInto(find<QDoubleSpinBox>(dialog, "numCepIsk"), "30");
            accept(dialog, "1");
        }));
        // Exactly one message is expected, so the second attempt must have passed without one.
        QCOMPARE(repFixture->dialogs.messageTexts(), QStringList{"En Fazla Yapabileceğiniz iskonto 30 dır."});
        QVERIFY(stayedOpen);
        QVERIFY(buttonUsable);
        const QList<BasketRow> rows = basketRows(rep, code);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().cepIsk, 30.0);
    }

    // For "150" the third key would make the value exceed 100 and is not taken, which leaves 15.
    // Letters change nothing, so the discount stays 0, and a negative value is kept.
    void pocketDiscountTakesNoMoreThan100_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("kept");
        QTest::newRow("negative: a surcharge") << "-5" << -5.0;
        QTest::newRow("above 100") << "150" << 15.0;
        QTest::newRow("letters") << "ab" << 0.0;
    }

    void pocketDiscountTakesNoMoreThan100()
    {
        QFETCH(QString, typed);
        QFETCH(double, kept);
        ClientWindows& rep = representative();
        // Lifts the ceiling check for this case, so that the product's ceiling of 30 plays no part
        // and the limits of the box alone are tested. The next call of representative() restores
        // it.
        rep.context.user->CepIskKisit = false;
        const QString code = repProduct(200, 30);
        QVERIFY(runDialog(rep, code, "liste", [&](QDialog* dialog) {
            typeInto(find<QDoubleSpinBox>(dialog, "numCepIsk"), typed);
            accept(dialog, "1");
        }));
        QCOMPARE(basketRows(rep, code).first().cepIsk, kept);
    }

    void openedFromTheCatalogueRow()
    {
        const QString code = newProduct(100);
        catalogue::SearchPage& page = client->catalogueArea->searchPage();
        bool opened = false;
        // Registered before the signal is sent, because the dialog may open while the signal is
        // still being handled. runDialog() is not used, as it calls the operation directly and
        // would pass by the connection from the page's signal.
        whenModalOpens([&](QWidget* dialog) {
            opened = true;
            QCOMPARE(find<QLineEdit>(dialog, "edtStokKodu")->text(), code);
            accept(dialog, "2");
        }, "frmSiparisEkle");
        emit page.addToBasketRequested(code, "liste");
        // Waits until the dialog has been handled and no modal window is left, so that the line is
        // written before it is counted.
        QVERIFY(QTest::qWaitFor([&] { return opened && !QApplication::activeModalWidget(); }));
        QCOMPARE(basketRows(*client, code).size(), 1);
    }
};

QTEST_MAIN(SiparisEkleTest)
#include "tst_siparisekle.moc"
