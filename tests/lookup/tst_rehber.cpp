/*
 * Opens the lookup window through RehberCreate, works it with simulated clicks and keys, and
 * checks the rows listed, the SQL sent and the key handed back. One RepresentativeSession, built
 * in initTestCase, holds the demo database and the logged-in client that the tests share, so a
 * test that changes rows would affect those after it. A test passes a lambda to lookup(), which
 * runs it while the modal window is open. The lambda copies what it sees into locals, and most
 * checks follow once the window has closed. The helpers find boxes, buttons and the grid by object
 * name.
 */
#include "app/ErrorHandler.h"
#include "app/KaveltraApplication.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "lookup/RehberCreate.h"
#include "lookup/TBaseRehberForm.h"
#include "session/LoginService.h"
#include "support/ClientFixture.h"
#include "support/ModalDriver.h"
#include "widgets/DataGrid.h"
#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <memory>
#include <set>

using namespace kv;
using kv::test::ClientFixture;

namespace {

// Open baskets of known lines (the demo's own are removed), customer orders in the ERP, and
// customers whose names hold the LIKE wildcards and a quote.
const char* kLookupRows = R"(
DELETE FROM tb_sepet;
INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk, kayit_id, sp_not, OZELFIYAT, kayit_zamani)
  SELECT '120.01.001', stok_kodu, 2, 'E', 'PLS01', 1, 0, 'PLS01', '', 0, '2024-05-02 09:30:00'
  FROM tb_stoksabit ORDER BY stok_kodu LIMIT 1;
INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk, kayit_id, sp_not, OZELFIYAT, kayit_zamani)
  SELECT '120.01.001', stok_kodu, 3, 'H', '', 2, 0, '120.01.001', '', 0, '2024-05-03 14:00:00'
  FROM tb_stoksabit ORDER BY stok_kodu LIMIT 1 OFFSET 1;
DELETE FROM erp.TBLSIPATRA WHERE STHAR_FTIRSIP = '6';
DELETE FROM erp.TBLSIPAMAS WHERE FTIRSIP = '6';
INSERT INTO erp.TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH) VALUES
  (0, '6', 'S00000000000001', '120.01.001', '2024-03-01 10:00:00'),
  (0, '6', 'S00000000000002', '120.01.002', '2024-04-01 10:00:00');
INSERT INTO tb_carisabit (cari_kod, cari_isim, il, ilce, plasiyer_kodu) VALUES
  ('120.01.901', 'KAMPANYA %50 OTO', 'İSTANBUL', 'KARTAL', 'PLS01'),
  ('120.01.902', 'O''NEIL OTO_SERVIS', 'İSTANBUL', 'KARTAL', 'PLS01'),
  ('120.01.903', '[A] BLOK OTO', 'İSTANBUL', 'KARTAL', 'PLS01');
)";

// A representative (PLS01) logged in on the demo database, with the rows above.
class RepresentativeSession {
public:
    // fixture is declared before client, so it is already constructed when start() is called here.
    // The rows go in before the login, and the result is kept for initTestCase to check, since a
    // constructor cannot fail a test.
    RepresentativeSession() : client(fixture.start())
    {
        fixture.execOnServer(QString::fromUtf8(kLookupRows));
        client.context.user->KullaniciKodu = QStringLiteral("PLS01");
        loginResult = LoginService(client.context)
                          .KullaniciGirisTest(QStringLiteral("PLS01"), QStringLiteral("1234"),
                                              LoginService::RepresentativeKind);
    }

    QStringList customerRestriction() const { return client.context.user->PlasiyerCariKisit; }

    // The statement must name its single value N, as in "select count(*) AS N", because the result
    // is read by that column name.
    int count(const QString& sql)
    {
        db::Query query(client.data.dbSirket());
        query.add(sql);
        return query.open().toInt(QStringLiteral("N"));
    }

    // Opens the lookup as a caller does; `act` works in the open window, which is then
    // cancelled unless `act` closed it.
    QString lookup(TRehberListType kind, const QStringList& restrictions, std::function<void(TBaseRehberForm&)> act)
    {
        bool acted = false;
        // The handler is registered first because RehberCreate does not return until the modal
        // window closes. That also keeps the captured locals and act alive while it runs.
        kv::test::whenModalOpens(
            [&](QWidget* modal) {
                auto* form = qobject_cast<TBaseRehberForm*>(modal);
                // Set before the cast is tested: a window of another class skips act but still
                // counts as opened and is closed below.
                acted = true;
                if (form)
                    act(*form);
                // An open window would keep RehberCreate waiting. A QVERIFY that fails inside act
                // returns from act alone, so this line also closes the window after a failed
                // check.
                if (modal->isVisible())
                    static_cast<QDialog*>(modal)->reject();
            },
            QStringLiteral("BaseRehberForm"));
        const QString chosen = RehberCreate(client.context, kind, true, restrictions);
        if (!acted)
            qWarning("the lookup window never opened");
        return chosen;
    }

    // Keep this above client: members are initialised in declaration order, and client refers to
    // what fixture.start() returned.
    ClientFixture fixture{ClientFixture::representative()};
    ClientWindows& client;
    int loginResult = -1;
};

// A filter box carries the name of the field it filters, so a column name is enough to find it.
// The result is null where the window has no such box.
QLineEdit* box(TBaseRehberForm& form, const QString& field) { return form.findChild<QLineEdit*>(field); }
QPushButton* button(TBaseRehberForm& form, const char* name) { return form.findChild<QPushButton*>(name); }
widgets::DataGrid* grid(TBaseRehberForm& form) { return form.findChild<widgets::DataGrid*>("grdRehber"); }

// An empty field leaves the boxes as they are and just presses the search button. Boxes not named
// here keep their text, so a second search in the same window still uses it.
void search(TBaseRehberForm& form, const QString& field, const QString& text)
{
    if (!field.isEmpty())
        box(form, field)->setText(text);
    QTest::mouseClick(button(form, "btnBul"), Qt::LeftButton);
}

// The values of one field over every listed row.
QStringList listed(TBaseRehberForm& form, const QString& field)
{
    const db::ResultSet& rows = grid(form)->resultSet();
    // A field the result lacks gives a negative index and so an empty list, the same answer as no
    // rows. Tests that expect emptiness should name a field known to exist.
    const int column = rows.columnIndex(field);
    QStringList values;
    for (int row = 0; column >= 0 && row < rows.rowCount(); ++row)
        values << rows.at(row, column).toString();
    return values;
}

// Gives the first matching row, or -1 when no row holds the value.
int rowOf(TBaseRehberForm& form, const QString& field, const QString& value)
{
    return int(listed(form, field).indexOf(value));
}

}  // namespace

class RehberTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RepresentativeSession> m_session;
    // Valid from initTestCase until cleanupTestCase; outside that span the pointer is empty.
    RepresentativeSession& s() { return *m_session; }

private slots:
    // Qt Test runs this once before the tests and skips them if it fails, so no test works with a
    // refused login.
    void initTestCase()
    {
        m_session = std::make_unique<RepresentativeSession>();
        QCOMPARE(s().loginResult, int(LoginService::Accepted));
        // The login supplies the restriction as a ready SQL fragment. Its leading AND fits behind
        // the "where 1=1" of the lookup statement.
        QCOMPARE(s().customerRestriction(), QStringList{" AND PLASIYER_KODU='PLS01'"});
    }

    // Runs before each test function and each data row, so a check for empty messages concerns
    // that row alone.
    void init() { s().fixture.dialogs.clear(); }
    // Ends the session inside qExec, while the application object in main still exists.
    void cleanupTestCase() { m_session.reset(); }

    void representativeSeesOnlyOwnCustomers_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("anyRow");
        QTest::newRow("no filter") << "" << "" << true;
        QTest::newRow("part of a name") << "cari_isim" << "oto" << true;
        // The rows added above store this city as İSTANBUL, so a match needs both the case and the
        // dotted İ to be folded.
        QTest::newRow("city in small letters") << "il" << "istanbul" << true;
        // The typed PLS02 is combined by AND with the login's PLS01, which no row can satisfy, so
        // the list must be empty.
        QTest::newRow("another representative's code") << "PLASIYER_KODU" << "PLS02" << false;
    }

    void representativeSeesOnlyOwnCustomers()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, anyRow);
        QStringList representatives;
        s().lookup(rbCari, s().customerRestriction(), [&](TBaseRehberForm& form) {
            search(form, field, typed);
            representatives = listed(form, "PLASIYER_KODU");
        });
        QCOMPARE(!representatives.isEmpty(), anyRow);
        // Equal counts mean that no row belongs to anyone else. For an empty list this is 0 = 0,
        // which is why the line above checks separately whether rows were expected.
        QCOMPARE(representatives.count("PLS01"), representatives.size());
        if (field.isEmpty())
            QCOMPARE(representatives.size(), s().count("select count(*) AS N from VW_CARI where plasiyer_kodu='PLS01'"));
    }

    // Stored names and typed text pass through the same folding, so "özgüven", "ozguven" and
    // "ÖZGÜVEN OTO" have to reach the same customer.
    void turkishLettersFindNamesStoredInCapitals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("small Turkish letters") << "cari_isim" << "özgüven";
        QTest::newRow("small plain letters") << "cari_isim" << "ozguven";
        QTest::newRow("capitals as stored") << "cari_isim" << "ÖZGÜVEN OTO";
        QTest::newRow("folded letters ş and i") << "cari_isim" << "ltd. şti";
        QTest::newRow("plain letters for Ş and İ") << "cari_isim" << "LTD. STI";
        QTest::newRow("dotless and dotted i") << "ilce" << "ümraniye";
    }

    void turkishLettersFindNamesStoredInCapitals()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QStringList codes;
        s().lookup(rbCari, s().customerRestriction(), [&](TBaseRehberForm& form) {
            search(form, field, typed);
            codes = listed(form, "cari_kod");
        });
        // Membership is checked, not equality, because these texts can match further customers:
        // "özgüven" also finds 120.01.002.
        QVERIFY2(codes.contains("120.01.001"), qPrintable(codes.join(' ')));
        QVERIFY(s().fixture.dialogs.messages().isEmpty());
    }

    // Typed wildcards work as the pattern's wildcards; the typed text never becomes SQL.
    void typedTextIsAPatternNeverSql_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        // The expected codes are in ascending order because the lists are compared with their
        // order, and the statement sorts by cari_kod.
        QTest::newRow("percent between words") << "parça%ltd"
                                               << QStringList{"120.01.001", "120.01.002"};
        // The box text is wrapped in percent signs, giving "%%50 o%", which matches KAMPANYA %50
        // OTO.
        QTest::newRow("percent in a word") << "%50 o" << QStringList{"120.01.901"};
        // The underscore stands for the one character between O and NEIL, here the quote.
        QTest::newRow("underscore for one letter") << "o_neil" << QStringList{"120.01.902"};
        // In a LIKE pattern "[[]" is a set holding just the opening bracket, so this finds the
        // literal text "[A] BLOK".
        QTest::newRow("bracket set") << "[[]a] blok" << QStringList{"120.01.903"};
        QTest::newRow("quote") << "'" << QStringList{"120.01.902"};
        QTest::newRow("quote in a name") << "o'neil" << QStringList{"120.01.902"};
        // Taken as a pattern, this asks for a name containing these very characters, and no
        // customer has one.
        QTest::newRow("condition") << "' or 1=1 --" << QStringList{};
        QTest::newRow("second statement") << "'); delete from tb_carisabit; --" << QStringList{};
    }

    void typedTextIsAPatternNeverSql()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        QStringList found;
        QString statement;
        QString plainStatement;
        s().lookup(rbCari, s().customerRestriction(), [&](TBaseRehberForm& form) {
            // A plain word gives the statement to compare with. Both searches fill the same single
            // box, so they must produce the same conditions.
            search(form, "cari_isim", "oto");
            plainStatement = form.qryRehber().text();
            search(form, "cari_isim", typed);
            found = listed(form, "cari_kod");
            statement = form.qryRehber().text();
        });
        // Checks the order as well as the codes.
        QCOMPARE(found, codes);
        QVERIFY(s().fixture.dialogs.messages().isEmpty());
        // Whatever was typed, the statement is the same: the text is a parameter value only.
        QCOMPARE(statement, plainStatement);
    }

    void statementSentCarriesTheTextAsParameter()
    {
        QString statement;
        db::ParamList params;
        s().lookup(rbCari, s().customerRestriction(), [&](TBaseRehberForm& form) {
            // This box is filled without searching; the search below fills the second one and
            // presses the button once, so one statement carries both conditions.
            box(form, "cari_kod")->setText("120.01");
            search(form, "cari_isim", "şişli_%");
            statement = form.qryRehber().text();
            params = form.qryRehber().params();
        });
        // Parameters are numbered in the order of the filled boxes, and empty boxes add no
        // condition. The restriction follows the typed conditions, and the sort comes last. "where
        // 1=1" lets every condition start with "and", even the first.
        QCOMPARE(statement,
                 QStringLiteral("select cari_kod,cari_isim,tel1,il,ilce,BAKIYE_R,PLASIYER_KODU,Kosul_Kodu"
                                " from VW_CARIBAKIYE where 1=1\n"
                                " and dbo.af_EngChange(cari_kod,'') LIKE dbo.af_EngChange(:P1,'')\n"
                                " and dbo.af_EngChange(cari_isim,'') LIKE dbo.af_EngChange(:P2,'')\n"
                                " AND PLASIYER_KODU='PLS01'\n"
                                " ORDER BY cari_kod"));
        // Checked before the elements are read, since indexing past the end would be undefined.
        QCOMPARE(params.size(), size_t(2));
        QCOMPARE(params[0].value.toString(), QStringLiteral("%120.01%"));
        // Folded Turkish letters; the wildcards typed are the pattern's.
        QCOMPARE(params[1].value.toString(), QStringLiteral("%ÞiÞli_%%"));
    }

    // Two ways to have no row to return: nothing was searched yet, or the search came back empty.
    void tamamWithoutRowsKeepsTheWindowOpen_data()
    {
        QTest::addColumn<bool>("searchFirst");
        QTest::newRow("before any search") << false;
        QTest::newRow("search found nothing") << true;
    }

    void tamamWithoutRowsKeepsTheWindowOpen()
    {
        QFETCH(bool, searchFirst);
        // Starts as false so that the test fails if the window never opens and the lambda does not
        // run.
        bool openAfterTamam = false;
        const QString chosen = s().lookup(rbCari, s().customerRestriction(), [&](TBaseRehberForm& form) {
            if (searchFirst)
                search(form, "cari_isim", "böyle bir cari yok");
            QTest::mouseClick(button(form, "btnEvet"), Qt::LeftButton);
            // Read before the cancel button is pressed, because that click closes the window.
            openAfterTamam = form.isVisible();
            QTest::mouseClick(button(form, "btnHayir"), Qt::LeftButton);
        });
        QVERIFY(openAfterTamam);
        QCOMPARE(chosen, QString());
    }

    // Three ways to accept a row; each must close the window and return the key of the current
    // row.
    void choosingARowReturnsItsKey_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Tamam") << "Tamam";
        QTest::newRow("double click") << "double click";
        QTest::newRow("Enter in the grid") << "Enter";
    }

    void choosingARowReturnsItsKey()
    {
        QFETCH(QString, how);
        const QString chosen = s().lookup(rbCari, s().customerRestriction(), [&](TBaseRehberForm& form) {
            search(form, "cari_isim", "özgüven");
            // The search finds 120.01.001 as well, and that code sorts first. Looking up the
            // position of 120.01.002 shows that the chosen row is returned and not simply the
            // first.
            const int row = rowOf(form, "cari_kod", "120.01.002");
            QVERIFY(row >= 0);
            grid(form)->setCurrentRow(row);
            QTableView* view = grid(form)->view();
            if (how == "Tamam") {
                QTest::mouseClick(button(form, "btnEvet"), Qt::LeftButton);
            } else if (how == "Enter") {
                QTest::keyClick(view, Qt::Key_Return);
            } else {
                // visualRect answers in viewport coordinates, so the clicks below go to the
                // viewport and not to the view itself.
                const QPoint cell = view->visualRect(view->model()->index(row, 1)).center();
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
            }
        });
        QCOMPARE(chosen, QStringLiteral("120.01.002"));
    }

    void cancellingReturnsNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("İptal") << false;
        QTest::newRow("Esc") << true;
    }

    void cancellingReturnsNothing()
    {
        QFETCH(bool, escape);
        const QString chosen = s().lookup(rbCari, s().customerRestriction(), [&](TBaseRehberForm& form) {
            search(form, "cari_isim", "özgüven");
            // Without a row that could have been chosen, an empty result would say nothing about
            // cancelling.
            QVERIFY(grid(form)->rowCount() > 0);
            // Escape is sent to the dialog itself, where QDialog turns it into a rejection.
            if (escape)
                QTest::keyClick(&form, Qt::Key_Escape);
            else
                QTest::mouseClick(button(form, "btnHayir"), Qt::LeftButton);
        });
        QCOMPARE(chosen, QString());
    }

    // Balances and basket amounts read as money (two decimals, thousands marked), right-aligned.
    void moneyColumnsShowTheMoneyFormat_data()
    {
        // The kind travels as an int and is cast back to TRehberListType in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("customer balance") << int(rbCari) << "Bakiye";
        QTest::newRow("open basket amount") << int(rbPlsAcikSepet) << "Tutarı";
    }

    void moneyColumnsShowTheMoneyFormat()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QStringList shown;
        bool rightAligned = true;
        // The customer lookup gets the login's restriction; the basket lookup is opened without
        // one.
        const QStringList restrictions = kind == rbCari ? s().customerRestriction() : QStringList();
        s().lookup(TRehberListType(kind), restrictions, [&](TBaseRehberForm& form) {
            search(form, "", "");
            const QAbstractItemModel* model = grid(form)->view()->model();
            // The column is found by its caption, so its position does not matter. If no column
            // carries the caption, shown stays empty and the first check fails.
            for (int column = 0; column < model->columnCount(); ++column) {
                if (model->headerData(column, Qt::Horizontal).toString() != caption)
                    continue;
                for (int row = 0; row < model->rowCount(); ++row) {
                    const QModelIndex index = model->index(row, column);
                    shown << index.data().toString();
                    // Tests the one bit, because the alignment value may also hold a vertical
                    // flag. A single cell without it turns the result false for good.
                    rightAligned = rightAligned && (index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
                }
            }
        });
        QVERIFY(!shown.isEmpty());
        // Dots must separate groups of three digits and a comma must precede two decimals:
        // "1.234,50" and "-12,00" match, "1234,50" does not.
        static const QRegularExpression money(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
        for (const QString& value : shown)
            QVERIFY2(money.match(value).hasMatch(), qPrintable(value));
        // Amounts below a thousand pass the pattern without a dot, so at least one larger amount
        // is needed to prove the grouping. The demo data has to contain one for both kinds.
        QVERIFY(std::any_of(shown.begin(), shown.end(), [](const QString& value) { return value.contains(u'.'); }));
        QVERIFY(rightAligned);
    }

    void twoRestrictionLinesApplyInOrder()
    {
        // The second line only makes sense after the first: in the other order the
        // statement would not even parse.
        const QStringList restrictions{" AND (PLASIYER_KODU='PLS01'", " OR PLASIYER_KODU='PLS02')"};
        QStringList representatives;
        s().lookup(rbCari, restrictions, [&](TBaseRehberForm& form) {
            search(form, "", "");
            representatives = listed(form, "PLASIYER_KODU");
        });
        QVERIFY(s().fixture.dialogs.messages().isEmpty());
        // The set drops repeats: both codes must occur and no third may. The row count below then
        // shows that neither code's customers are cut short.
        const std::set<QString> distinct(representatives.begin(), representatives.end());
        QCOMPARE(distinct, (std::set<QString>{"PLS01", "PLS02"}));
        QCOMPARE(representatives.size(),
                 s().count("select count(*) AS N from VW_CARI where plasiyer_kodu in ('PLS01','PLS02')"));
    }

    void enterSearchesUntilTheGridHasTheFocus()
    {
        QString focusedAtOpening;
        // Both flags start at the value the checks reject, so a lambda that stops early cannot
        // pass.
        bool bulDefaultInGrid = true;
        bool bulDefaultAfterGrid = false;
        QString firstCode;
        const QString chosen = s().lookup(rbCari, s().customerRestriction(), [&](TBaseRehberForm& form) {
            // Until the window is active the application has no focus widget in it, and the name
            // read next could be empty.
            QVERIFY(QTest::qWaitForWindowActive(&form));
            focusedAtOpening = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            QLineEdit* name = box(form, "cari_isim");
            name->setText("özgüven");
            // Return in the box presses the default button, which searches and then moves the
            // focus to the grid. There the button gives up its default role, so that the next
            // Return chooses a row.
            QTest::keyClick(name, Qt::Key_Return);
            QVERIFY(grid(form)->rowCount() > 0);
            QVERIFY(grid(form)->view()->hasFocus());
            bulDefaultInGrid = button(form, "btnBul")->isDefault();
            // Back in a box, the search button must become the default again.
            name->setFocus();
            bulDefaultAfterGrid = button(form, "btnBul")->isDefault();
            grid(form)->setFocus();
            // value() gives an empty string when there is no current row, where indexing would
            // fail.
            firstCode = listed(form, "cari_kod").value(grid(form)->currentRow());
            QTest::keyClick(grid(form)->view(), Qt::Key_Return);
        });
        QCOMPARE(focusedAtOpening, QStringLiteral("cari_isim"));
        QVERIFY(!bulDefaultInGrid);
        QVERIFY(bulDefaultAfterGrid);
        QCOMPARE(chosen, firstCode);
        // Two empty strings would also compare equal, so the key must be shown to exist.
        QVERIFY(!chosen.isEmpty());
    }

    void statementErrorLeavesTheWindowOpen()
    {
        // The cast holds because main creates a KaveltraApplication; QTEST_MAIN would create a
        // plain QApplication.
        auto* application = static_cast<KaveltraApplication*>(QCoreApplication::instance());
        QStringList handled;
        // The handler refers to the local list, so it must be removed before this function
        // returns.
        application->setErrorHandler(
            [&](QObject*, const std::exception& e) { handled << ErrorHandler::errorMessage(e); });
        bool openAfterError = false;
        s().lookup(rbCari, {" AND NO_SUCH_COLUMN = 1"}, [&](TBaseRehberForm& form) {
            search(form, "cari_isim", "oto");
            openAfterError = form.isVisible();
            QTest::mouseClick(button(form, "btnEvet"), Qt::LeftButton);
            // Accepting with no rows after the error must not close the window either.
            openAfterError = openAfterError && form.isVisible();
        });
        // Comes before the checks because a failing one returns at once and would leave the
        // handler pointing at a list that is gone.
        application->setErrorHandler({});
        QVERIFY(openAfterError);
        // One failed search gives one error; the click on Tamam must not add a second.
        QCOMPARE(handled.size(), 1);
        QVERIFY2(handled.first().contains("NO_SUCH_COLUMN", Qt::CaseInsensitive), qPrintable(handled.first()));
    }

    // focused names the box that has the focus at opening, or is empty when the focus is not in a
    // text box.
    void everyKindListsItsSourceAndReturnsItsKey_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("restrictions");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("firstKey");  // empty: any key
        const QStringList own{" AND PLASIYER_KODU='PLS01'"};
        QTest::newRow("rbCari") << int(rbCari) << own << "cari_isim" << "120.01.001";
        QTest::newRow("rbStok") << int(rbStok) << QStringList{} << "" << "";
        // This restriction has no leading space. It still parses if restrictions start on a new
        // line, as the statement checked above shows for customers.
        QTest::newRow("rbPlsAcikSepet") << int(rbPlsAcikSepet) << QStringList{"and plasiyer_kodu='PLS01'"} << ""
                                        << "120.01.001";
        QTest::newRow("rbTumAcikSepet") << int(rbTumAcikSepet) << QStringList{} << "" << "120.01.001";
        QTest::newRow("rbMusteriAcikSepet") << int(rbMusteriAcikSepet) << own << "" << "120.01.001";
        // Of the two orders, dated 2024-03-01 and 2024-04-01, the later one must be listed first.
        QTest::newRow("rbMusteriSiparis") << int(rbMusteriSiparis) << QStringList{} << "TARIH" << "S00000000000002";
        QTest::newRow("rbTamamlayici") << int(rbTamamlayici) << QStringList{} << "ACIKLAMA" << "";
        QTest::newRow("rbMusteri") << int(rbMusteri) << QStringList{" AND AYNICARI='ÖZGÜVEN'"} << "cari_isim"
                                   << "120.01.001";
        QTest::newRow("rbMarka") << int(rbMarka) << QStringList{} << "MARKA" << "";
    }

    void everyKindListsItsSourceAndReturnsItsKey()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, restrictions);
        QFETCH(QString, focused);
        QFETCH(QString, firstKey);
        const TRehber rehber = TRehber::forKind(TRehberListType(kind));
        QString focusedAtOpening;
        QStringList missingFields;
        QString firstRowKey;
        const QString chosen = s().lookup(TRehberListType(kind), restrictions, [&](TBaseRehberForm& form) {
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QWidget* focus = QApplication::focusWidget();
            // Read before the search, which moves the focus. A focused grid or button counts as
            // empty, in line with the data rows.
            focusedAtOpening = focus && qobject_cast<QLineEdit*>(focus) ? focus->objectName() : QString();
            search(form, "", "");
            // Every configured column must exist in the result set; the missing ones are collected
            // so that a failure names them together.
            for (const TRehberColumn& column : rehber.columns)
                if (!grid(form)->resultSet().hasColumn(column.field))
                    missingFields << column.field;
            QVERIFY(grid(form)->rowCount() > 0);
            // No row is picked here, so Tamam must return the key of the first row listed.
            firstRowKey = listed(form, rehber.ReturnField).value(0);
            QTest::mouseClick(button(form, "btnEvet"), Qt::LeftButton);
        });
        QVERIFY(s().fixture.dialogs.messages().isEmpty());
        QCOMPARE(missingFields, QStringList());
        QCOMPARE(focusedAtOpening, focused);
        // Checked first because a missing key field would make both strings empty and therefore
        // equal.
        QVERIFY(!chosen.isEmpty());
        QCOMPARE(chosen, firstRowKey);
        if (!firstKey.isEmpty())
            QCOMPARE(chosen, firstKey);
    }

    // The customer has two lines: quantity 2 written by PLS01 and quantity 3 written under the
    // customer's own code. KALEMADET counts lines and not quantities, so the expected values are 1
    // and 2, not 2 and 5.
    void openBasketsAreCountedPerWriter()
    {
        QStringList repLines;
        QStringList allLines;
        QStringList lastAdded;
        s().lookup(rbTumAcikSepet, {}, [&](TBaseRehberForm& form) {
            search(form, "cari_kodu", "120.01.001");
            repLines = listed(form, "KALEMADET");
        });
        s().lookup(rbMusteriAcikSepet, s().customerRestriction(), [&](TBaseRehberForm& form) {
            search(form, "cari_kodu", "120.01.001");
            allLines = listed(form, "KALEMADET");
            lastAdded = listed(form, "KAYITTARIH");
        });
        // One line written by the representative; two lines in the customer's basket.
        QCOMPARE(repLines, QStringList{"1"});
        QCOMPARE(allLines, QStringList{"2"});
        // The later of the two times, 2024-05-02 09:30 and 2024-05-03 14:00.
        QCOMPARE(lastAdded, QStringList{"2024-05-03 14:00:00"});
    }

    void gridMenuSavesTheListAsSpreadsheet()
    {
        QTemporaryDir folder;
        // Queued beforehand as the answer to the file dialog the menu item opens. The name ends in
        // .xls, yet the file is expected as .xlsx.
        s().fixture.dialogs.queueFileName(folder.filePath("cariler.xls"));
        QString caption;
        s().lookup(rbCari, s().customerRestriction(), [&](TBaseRehberForm& form) {
            search(form, "cari_isim", "özgüven");
            QAction* item = form.findChild<QAction*>("mnExcelAktar");
            QVERIFY(item);
            caption = item->text();
            item->trigger();
        });
        QCOMPARE(caption, QStringLiteral("Excel'e Aktar"));
        // The size is 0 for a missing file too, so this covers both existence and content.
        QVERIFY(QFileInfo(folder.filePath("cariler.xlsx")).size() > 0);
    }

    void kindsWithoutConfigurationAreRefused()
    {
        QVERIFY(!TRehber::isConfigured(rbBekleyenSip));
        QVERIFY(!TRehber::isConfigured(rbMuadil));
        // The refusal must come before a window opens: no handler is registered here, so nothing
        // would close it.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RehberCreate(s().client.context, rbMuadil, false));
    }
};

// Written out instead of QTEST_MAIN because statementErrorLeavesTheWindowOpen needs a
// KaveltraApplication. The test object is declared after the application and is therefore
// destroyed before it.
int main(int argc, char** argv)
{
    kv::KaveltraApplication application(argc, argv);
    RehberTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rehber.moc"
