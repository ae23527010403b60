/*
 * Opens the catalogue's side windows on a test database and checks what they show against queries
 * of the test's own. Tests of searching, prices and movements log in as customer 120.01.001, and
 * those that maintain groups, kits and robot words log in as the office. Fields a window needs are
 * set before it is shown, and answers to its questions are queued before the call that asks them.
 * Races between two terminals are staged by running the second one's work at a chosen command of
 * the first, so they come out the same way on each run.
 */
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CatalogueExtras.h"
#include "catalogue/MuadilSiparisWindow.h"
#include "catalogue/RobotWindow.h"
#include "catalogue/SearchPage.h"
#include "catalogue/StokHareketWindow.h"
#include "catalogue/StokMuadilWindow.h"
#include "catalogue/TamamlayiciUrunWindow.h"
#include "catalogue/TamamlayiciWindow.h"
#include "catalogue/TedarikciWindow.h"
#include "catalogue/TumStokHareketWindow.h"
#include "core/Clock.h"
#include "core/DelphiFormat.h"
#include "db/DbError.h"
#include "db/EditableDataSet.h"
#include "db/Query.h"
#include "lookup/TBaseRehberForm.h"
#include "support/ClientFixture.h"
#include "support/ModalDriver.h"
#include "support/SessionStart.h"
#include "support/TwoTerminals.h"
#include "widgets/DataGrid.h"
#include "widgets/EditingGrid.h"
#include "widgets/ResultSetModel.h"
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace kv;
using namespace kv::catalogue;
using kv::test::ClientFixture;

namespace {

// Runs a query whose placeholders are named by position: values[0] goes to :p0, values[1] to :p1.
// The values are bound as text, numbers included, and one value may serve a placeholder that
// occurs twice.
db::ResultSet ask(ClientWindows& client, const QString& sql, const QVariantList& values = {})
{
    db::Query query(client.context.data->dbSirket());
    query.add(sql);
    for (int i = 0; i < values.size(); ++i)
        query.setText(QStringLiteral("p%1").arg(i), values[i].toString());
    return query.open();
}

QString scalar(ClientWindows& client, const QString& sql, const QVariantList& values = {})
{
    const db::ResultSet rows = ask(client, sql, values);
    return rows.isEmpty() ? QString() : rows.at(0, 0).toString();
}

// Gives the row as the grid shows it, not the row of the model behind it. The first exact match
// wins, and -1 means that the value is not listed.
int rowOf(const widgets::DataGrid& grid, const QString& field, const QString& value)
{
    const int column = grid.resultSet().requireColumn(field);
    for (int row = 0; row < grid.rowCount(); ++row) {
        if (grid.resultSet().at(row, column).toString() == value)
            return row;
    }
    return -1;
}

// Writes through the model in the edit role, the way a cell editor does. The grid row is
// translated to the model row first, because the two differ when the model holds other rows as
// well. The cast drops decimals, so pass whole numbers.
void setQuantity(widgets::DataGrid& grid, int row, double quantity)
{
    const int column = grid.model()->columnOf(QStringLiteral("grdMuadilViewMiktar"));
    grid.model()->setData(grid.model()->index(grid.model()->modelRow(row), column), qlonglong(quantity), Qt::EditRole);
}

// Replaces the selection. The rows are added one after another with Select, as ClearAndSelect
// would keep just the last one, and the Rows flag widens the index in column 0 to the full row.
void selectRows(widgets::DataGrid& grid, const QList<int>& rows)
{
    QItemSelectionModel* selection = grid.view()->selectionModel();
    selection->clearSelection();
    for (int row : rows)
        selection->select(grid.model()->index(grid.model()->modelRow(row), 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

}  // namespace

class CatalogueExtrasTest : public QObject {
    Q_OBJECT

private slots:
    // The substitute window prices each product as the result grid does, and adds a quantity
    // only as a whole multiple of the minimum, at least 1.
    void substitutesArePricedAsTheListAndAddUnderTheMinimumRule()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(kv::test::startSession(client, "120.01.001"));
        // Picks a product with substitutes whose minimum is 4; the quantities tried further down
        // depend on that number.
        const QString code = scalar(client, "SELECT TOP 1 stok_kodu FROM tb_stoksabit WHERE MUADILID <> 0 AND br1_payda = 4"
                                            " AND AKTIF = 'E' ORDER BY stok_kodu");
        const QString group = scalar(client, "SELECT MUADILID FROM tb_stoksabit WHERE stok_kodu = :p0", {code});
        SearchPage& page = client.catalogueArea->searchPage();
        // Fills the result grid with the same group, to have prices to compare the window with.
        page.substituteSearch(group);
        const widgets::DataGrid& list = page.grid();

        // Stands in for the basket page with a plain insert, so the basket can be read back with
        // SQL. It has to be assigned before the window is constructed, because the window is
        // handed this function then.
        client.catalogueArea->extras().addToBasket = [&](const QString& product, double quantity) {
            db::Query insert(client.context.data->dbSirket());
            insert.add("insert into tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no,"
                       " cep_isk, kayit_id, sp_not, OZELFIYAT) values (:c, :s, :m, 'H', '', 1, 0, :c, '', 0)");
            insert.setText("c", client.context.user->CariKodu).setText("s", product).setDouble("m", quantity);
            insert.execute();
        };
        TfrmMuadilSiparis window(client.context, client.catalogueArea->extras().addToBasket);
        // The group and the balance setting must be in place before show, which fills the grid.
        window.fMuadilID = group;
        window.shown.balance1 = true;
        window.show();
        widgets::DataGrid& grid = window.grid();
        QCOMPARE(grid.rowCount(), list.rowCount());
        // Rows are paired by product code, so the two grids may be sorted differently.
        for (int row = 0; row < grid.rowCount(); ++row) {
            const QString product = grid.resultSet().at(row, grid.resultSet().requireColumn("STOK_KODU")).toString();
            const int listed = rowOf(list, "stok_kodu", product);
            QVERIFY(listed >= 0);
            QCOMPARE(grid.resultSet().at(row, grid.resultSet().requireColumn("KDVNETMALIYET")).toDouble(),
                     list.resultSet().at(listed, list.resultSet().requireColumn("KDVNETMALIYET")).toDouble());
        }
        // Mind the names: with balance1 set it is grdMuadilViewBakiye that appears, while
        // grdMuadilViewBakiye1 stays hidden.
        QVERIFY(grid.isColumnVisible("grdMuadilViewBakiye"));
        QVERIFY(!grid.isColumnVisible("grdMuadilViewBakiye1"));

        const int row = rowOf(grid, "STOK_KODU", code);
        // The sum over no rows is NULL, which arrives here as 0, so the comparison also works for
        // a product not yet in the basket.
        const auto basketQuantity = [&] {
            return scalar(client, "SELECT sum(miktar) FROM tb_sepet WHERE cari_kodu = '120.01.001' AND stok_kodu = :p0",
                          {code}).toDouble();
        };
        const double before = basketQuantity();
        // 0 is below the least quantity of 1, and 6 and 3 are no multiples of 4. After a refusal
        // the quantity column is current, ready for a correction, and the basket is as it was.
        for (double refused : {0.0, 6.0, 3.0}) {
            setQuantity(grid, row, refused);
            QVERIFY2(!window.addRow(row), qPrintable(QString::number(refused)));
            QCOMPARE(grid.currentColumnName(), QStringLiteral("grdMuadilViewMiktar"));
            QCOMPARE(basketQuantity(), before);
        }
        // 8 is twice the minimum. Success also closes the window, whereas the refusals before it
        // left it open for the next try.
        setQuantity(grid, row, 8);
        QVERIFY(window.addRow(row));
        QCOMPARE(basketQuantity(), before + 8);
        QVERIFY(!window.isVisible());
    }

    // Double clicks on the substitute and complement markers of the result grid open their windows.
    void resultGridMarkersOpenTheirWindows()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(kv::test::startSession(client, "120.01.001"));
        const QString kitMember = scalar(client, "SELECT TOP 1 stok_kodu FROM tb_tamamlayici_urundetay ORDER BY id");
        const QString group = scalar(client, "SELECT TOP 1 MUADILID FROM tb_stoksabit WHERE MUADILID <> 0 AND AKTIF = 'E'"
                                             " ORDER BY stok_kodu");
        SearchPage& page = client.catalogueArea->searchPage();
        for (auto [criterion, column, window] :
             {std::tuple{group, "grdAramaViewmuadil", "frmMuadilSiparis"},
              std::tuple{kitMember, "grdAramaViewtamamlayici", "frmTamamlayiciUrun"}}) {
            // The two markers need different searches to get a marked product into row 0: the
            // substitutes are found by their group number, the kit member by its own code.
            if (QString(column) == "grdAramaViewmuadil")
                page.substituteSearch(criterion);
            else {
                page.findChild<QLineEdit*>("edtHizliArama")->setText(criterion);
                page.actBulExecute();
            }
            QVERIFY(page.grid().rowCount() > 0);
            // The results are kept outside the handler, because the window is closed by the time
            // they are checked. -1 rows means that no handler ran.
            QString opened;
            int rows = -1;
            kv::test::whenModalOpens([&](QWidget* modal) {
                opened = modal->objectName();
                rows = modal->findChild<widgets::DataGrid*>()->rowCount();
                modal->close();
            });
            emit page.grid().cellDoubleClicked(0, column);
            // Waits for the name, so it does not matter whether the window opens within the signal
            // or later from the event loop.
            QTRY_COMPARE(opened, QString(window));
            QVERIFY(rows > 0);
        }
    }

    // Two office terminals make new groups at once (B's right before A's write): two groups
    // of two, never one group of four.
    void substituteGroupsMadeAtOnceGetTheirOwnNumbers()
    {
        // Declared before the fixtures, so it is destroyed after them and covers the whole test.
        kv::test::ReadCommitted readCommitted;
        ClientFixture fixture(ClientFixture::office());
        ClientWindows& client = fixture.start();
        QVERIFY(kv::test::startSession(client, "OFIS"));
        // The second terminal is built on the first fixture and works on the same data, which is
        // why its group can be read back through the first client.
        ClientFixture other(ClientFixture::office(), fixture);
        QVERIFY(kv::test::startSession(other.start(), "OFIS"));
        // Products 0 and 1 go to the first terminal, 2 and 3 to the second.
        const db::ResultSet free = ask(client, "SELECT TOP 4 stok_kodu FROM tb_stoksabit WHERE MUADILID = 0 AND AKTIF = 'E'"
                                               " ORDER BY stok_kodu");
        // Does what a user does to form a group: list the products, select two neighbours of the
        // free list, confirm. The answer is queued on the dialogs of the terminal that will ask.
        auto groupOf = [&](ClientFixture& terminal, TfrmStokMuadil& window, int from) {
            window.show();
            window.btnSHBulClick();
            const QString a = free.at(from, 0).toString(), b = free.at(from + 1, 0).toString();
            selectRows(window.grid(), {rowOf(window.grid(), "STOK_KODU", a), rowOf(window.grid(), "STOK_KODU", b)});
            terminal.dialogs.queueAnswer(true);
            window.makeSubstitutes();
        };
        TfrmStokMuadil mine(client.context);
        TfrmStokMuadil theirs(other.windows().context);
        // The pattern is a regular expression, hence the escaped bracket. It matches the update
        // that works out the new group number in a subselect, the one moment at which both
        // terminals could arrive at the same number.
        kv::test::Interleave race(fixture, "SET MUADILID=\\(SELECT ISNULL", [&] { groupOf(other, theirs, 2); });
        groupOf(fixture, mine, 0);
        // If the wording of that update changes, the pattern no longer matches and the second
        // group is not made. This check then fails, where the test would otherwise go on without a
        // race.
        QVERIFY(race.ran());
        const QString group = "SELECT MUADILID FROM tb_stoksabit WHERE stok_kodu = :p0";
        const QString mineGroup = scalar(client, group, {free.at(0, 0)}), theirGroup = scalar(client, group, {free.at(2, 0)});
        QVERIFY(mineGroup != theirGroup);
        QCOMPARE(scalar(client, group, {free.at(1, 0)}), mineGroup);
        QCOMPARE(scalar(client, group, {free.at(3, 0)}), theirGroup);
    }

    // The office groups two products and the next search pairs them; taking them out again
    // leaves them without substitutes.
    void officeGroupsAndUngroupsSubstitutes()
    {
        ClientFixture fixture(ClientFixture::office());
        ClientWindows& client = fixture.start();
        QVERIFY(kv::test::startSession(client, "OFIS"));
        const db::ResultSet pair = ask(client, "SELECT TOP 2 stok_kodu FROM tb_stoksabit WHERE MUADILID = 0 AND AKTIF = 'E'"
                                               " ORDER BY stok_kodu");
        const QString first = pair.at(0, 0).toString(), second = pair.at(1, 0).toString();
        // Read before the grouping: a new group takes the highest number in use plus one.
        const int expectedGroup = scalar(client, "SELECT MAX(MUADILID) + 1 FROM TB_STOKSABIT").toInt();

        TfrmStokMuadil window(client.context);
        window.show();
        // The first search shows that the quick field filters by code. It is then cleared and the
        // search repeated, because both products have to be in the grid to be selected together.
        window.findChild<QLineEdit*>("edtHizli2")->setText(first);
        window.btnSHBulClick();
        QVERIFY(rowOf(window.grid(), "STOK_KODU", first) >= 0);
        window.findChild<QLineEdit*>("edtHizli2")->clear();
        window.btnSHBulClick();
        selectRows(window.grid(), {rowOf(window.grid(), "STOK_KODU", first), rowOf(window.grid(), "STOK_KODU", second)});
        // Drops what was said earlier, so that the list of questions compared below holds the one
        // asked by makeSubstitutes.
        fixture.dialogs.clear();
        fixture.dialogs.queueAnswer(true);
        window.makeSubstitutes();
        QCOMPARE(fixture.dialogs.questions(), QStringList{"Seçili stoklar muadil yapılacak eminmisiniz"});
        QCOMPARE(fixture.dialogs.lastMessage(), QStringLiteral("Seçilen stoklar muadil yapıldı.."));
        // Exactly two, so no other product was drawn into the group.
        QCOMPARE(scalar(client, "SELECT count(*) FROM tb_stoksabit WHERE MUADILID = :p0", {expectedGroup}), QString("2"));

        SearchPage& page = client.catalogueArea->searchPage();
        page.substituteSearch(QString::number(expectedGroup));
        QCOMPARE(page.grid().rowCount(), 2);
        // A value above 0 in this column marks a product with substitutes; after the removal below
        // it has to be 0 again.
        QVERIFY(page.grid().resultSet().at(0, page.grid().resultSet().requireColumn("muadil")).toInt() > 0);

        // The rows are looked up again by code, since positions from before the grouping need not
        // hold.
        selectRows(window.grid(), {rowOf(window.grid(), "STOK_KODU", first), rowOf(window.grid(), "STOK_KODU", second)});
        fixture.dialogs.queueAnswer(true);
        window.removeFromGroup();
        QCOMPARE(fixture.dialogs.lastMessage(), QStringLiteral("Seçilen stoklar muadillikten çıkarıldı.."));
        // The group no longer has members to search for, so the product is found by its own code.
        page.findChild<QLineEdit*>("edtHizliArama")->setText(first);
        page.actBulExecute();
        const int row = rowOf(page.grid(), "stok_kodu", first);
        QCOMPARE(page.grid().resultSet().at(row, page.grid().resultSet().requireColumn("muadil")).toInt(), 0);
    }

    void complementFilterQuotesEveryCode()
    {
        // The expected text fixes the form of the list: a blank in front, so that it can follow
        // other SQL, brackets around it, and an apostrophe within a code doubled so that it does
        // not end the literal. Ş comes out as þ and İ as Ý.
        QCOMPARE(complementFilter({"A-1", "O'NEIL", "ŞİŞ"}), QString(" ('A-1','O''NEIL','þÝþ')"));
    }

    // A complement marker lists the kit's groups; choosing one shows exactly its members.
    void complementWindowListsTheMembersOfTheChosenKit()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(kv::test::startSession(client, "120.01.001"));
        const db::ResultSet member = ask(client, "SELECT TOP 1 stok_kodu, tamamlayici_id FROM tb_tamamlayici_urundetay"
                                                 " ORDER BY tamamlayici_id");
        const QString code = member.at(0, 0).toString();
        QStringList members;
        const db::ResultSet rows = ask(client, "SELECT stok_kodu FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = :p0"
                                               " ORDER BY stok_kodu", {member.at(0, 1)});
        for (int row = 0; row < rows.rowCount(); ++row)
            members << rows.at(row, 0).toString();

        SearchPage& page = client.catalogueArea->searchPage();
        // The window does not know the search page. It hands its filter to this callback, which
        // runs the search, so the result is read from the page's grid.
        TfrmTamamlayiciUrun window(client.context, code, [&](const QString& filter) { page.complementSearch(filter); });
        window.show();
        QVERIFY(window.grid().rowCount() >= 1);
        // A product may belong to several kits, so the row is found by the kit's number instead of
        // taking the first.
        window.grid().setCurrentRow(rowOf(window.grid(), "tamamlayici_id", member.at(0, 1).toString()));
        window.chooseCurrentGroup();
        QStringList shown;
        for (int row = 0; row < page.grid().rowCount(); ++row)
            shown << page.grid().resultSet().at(row, page.grid().resultSet().requireColumn("stok_kodu")).toString();
        // The page has an order of its own; sorting makes the lists comparable. The comparison
        // then fails on a missing member as well as on one too many.
        shown.sort();
        QCOMPARE(shown, members);
        QVERIFY(page.findChild<QLineEdit*>("edtTamamlayici")->text().isEmpty());
    }

    // Groups and members are edited in place: an unsaved group takes no member, an empty,
    // unknown or repeated code is refused without an error, a known one is saved and named.
    void complementMaintenanceEditsKitsInPlace()
    {
        ClientFixture fixture(ClientFixture::office());
        ClientWindows& client = fixture.start();
        QVERIFY(kv::test::startSession(client, "OFIS"));
        TfrmTamamlayici window(client.context);
        window.show();
        db::EditableDataSet& groups = window.qryTamamlayici();
        db::EditableDataSet& members = window.qryDetay();

        // From here on there is an unsaved group as the current one, so a member would have no
        // group number to refer to. The attempt ends in a message and the member set stays in
        // Browse.
        groups.append();
        fixture.dialogs.clear();
        members.append();
        QCOMPARE(fixture.dialogs.messageTexts(), QStringList{"Tamamlayıcı Grubunu tanımlamalısınız..."});
        QCOMPARE(members.state(), db::EditableDataSet::State::Browse);
        QVERIFY(!groups.post());  // no name yet
        // A refused save keeps the row in Insert, so the name can be filled in and the same row
        // posted again.
        QCOMPARE(groups.state(), db::EditableDataSet::State::Insert);
        groups.setValue("aciklama", "AAA Test Seti");
        QVERIFY(groups.post());
        const QString id = scalar(client, "SELECT tamamlayici_id FROM tb_tamamlayici_urun WHERE aciklama = 'AAA Test Seti'");
        // The data set must hold the number stored on the server after the save, because the
        // members are tied to the group by it.
        QCOMPARE(groups.value("tamamlayici_id").toString(), id);
        // The members follow the current group, and a new one has none.
        QCOMPARE(members.rowCount(), 0);

        const db::ResultSet products = ask(client, "SELECT TOP 1 stok_kodu, stok_adi FROM tb_stoksabit ORDER BY stok_kodu");
        members.append();
        // Append fills in the group's number by itself; the user types nothing but the code.
        QCOMPARE(members.value("tamamlayici_id").toString(), id);
        // The row remains in Insert after each refusal, so the next code is set on the same row
        // without a new append. The valid code after the loop uses that row too.
        for (const QString& refused : {QString(), QString("YOK-BOYLE-BIR-KOD")}) {
            members.setValue("stok_kodu", refused);
            QVERIFY(!members.post());
            QCOMPARE(members.state(), db::EditableDataSet::State::Insert);
        }
        members.setValue("stok_kodu", products.at(0, 0));
        QVERIFY(members.post());
        // The name is not typed in but shown for the code, here compared with the product table.
        QCOMPARE(window.memberGrid().grid().displayText(0, "grdDetayViewstok_adi"), products.at(0, 1).toString());

        members.append();
        members.setValue("stok_kodu", products.at(0, 0));
        QVERIFY(!members.post());  // already a member: refused, no error window
        // The refused duplicate is still an unsaved row; it has to be dropped so that the delete
        // below acts on the stored member.
        members.cancel();
        QCOMPARE(scalar(client, "SELECT count(*) FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = :p0", {id}),
                 QString("1"));

        // A "no" makes remove return false. The member is still there for the second call, which
        // is answered with "yes" and empties the kit.
        fixture.dialogs.queueAnswer(false);
        QVERIFY(!members.remove());
        QCOMPARE(fixture.dialogs.questions().last(), QStringLiteral("Kayıt silinecek eminmisiniz...."));
        fixture.dialogs.queueAnswer(true);
        QVERIFY(members.remove());
        QCOMPARE(scalar(client, "SELECT count(*) FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = :p0", {id}),
                 QString("0"));
    }

    // The groups' navigator appends a group (the members' has no such button); a member's
    // name shows at most its first 100 characters.
    void complementGroupsAppendAndNamesAreCut()
    {
        ClientFixture fixture(ClientFixture::office());
        ClientWindows& client = fixture.start();
        QVERIFY(kv::test::startSession(client, "OFIS"));
        const db::ResultSet member = ask(client, "SELECT TOP 1 tamamlayici_id, stok_kodu FROM tb_tamamlayici_urundetay");
        // 120 characters that change letter after the 100th, so the comparison shows where the
        // name is cut and not just that it is shorter.
        const QString longName = QString(100, 'A') + QString(20, 'B');
        // Both values go into one arg call, which fills the two places at once; a percent sign in
        // the first could not be taken for the place of the second. The update runs before the
        // window is opened and reads the name.
        fixture.execOnServer(QString("UPDATE tb_stoksabit SET stok_adi = '%1' WHERE stok_kodu = '%2'")
                                 .arg(longName, member.at(0, 1).toString()));
        TfrmTamamlayici window(client.context);
        window.show();
        QVERIFY(window.qryTamamlayici().locate("tamamlayici_id", member.at(0, 0)));
        const widgets::DataGrid& members = window.memberGrid().grid();
        const int row = rowOf(members, "stok_kodu", member.at(0, 1).toString());
        QCOMPARE(members.displayText(row, "grdDetayViewstok_adi"), QString(100, 'A'));

        using Button = widgets::GridNavigator::Button;
        // button returns null for a button the navigator was built without.
        QVERIFY(!window.memberGrid().navigator()->button(Button::Append));
        QToolButton* append = window.groupGrid().navigator()->button(Button::Append);
        QVERIFY(append && append->isVisible() && append->isEnabled());
        const int groups = window.qryTamamlayici().rowCount();
        append->click();
        QCOMPARE(window.qryTamamlayici().state(), db::EditableDataSet::State::Insert);
        // The new row counts at once, although it is not saved yet. Append is then disabled until
        // that row is settled.
        QCOMPARE(window.qryTamamlayici().rowCount(), groups + 1);
        QVERIFY(!append->isEnabled());
    }

    // Picking kit 1 goes to kit 1, never to kit 12 by a partial match.
    void pickedKitIsLocatedExactly()
    {
        ClientFixture fixture(ClientFixture::office());
        ClientWindows& client = fixture.start();
        QVERIFY(kv::test::startSession(client, "OFIS"));
        // The number 12 begins with 1, so a search by the start or a part of the number would
        // accept it for kit 1 as well.
        fixture.execOnServer("INSERT INTO tb_tamamlayici_urun (tamamlayici_id, aciklama) VALUES (12, 'A Onikinci Set')");
        TfrmTamamlayici window(client.context);
        window.show();
        // Set before pickGroup, which does not return until the lookup is closed. The cast holds
        // because the lookup is the one window that call opens; rowOf compares the whole number,
        // so the row chosen is that of kit 1.
        kv::test::whenModalOpens([](QWidget* modal) {
            auto* lookup = static_cast<TBaseRehberForm*>(modal);
            auto* grid = lookup->findChild<widgets::DataGrid*>();
            lookup->btnBulClick();
            grid->setCurrentRow(rowOf(*grid, "TAMAMLAYICI_ID", "1"));
            lookup->chooseCurrentRow();
        });
        window.pickGroup();
        QCOMPARE(window.qryTamamlayici().value("tamamlayici_id").toInt(), 1);
    }

    // The robot stores words folded and finds a typed word in that form, so "ŞİŞE" is one row;
    // a search for the wrong spelling then finds the right products.
    void robotStoresFoldedWordsOnce()
    {
        // Folding gives capitals without Turkish marks: Ş to S, İ and ı to I, Ğ to G, Ü to U, Ç to
        // C, Ö to O.
        QCOMPARE(RobotFoldWord("ŞİŞE ĞÜÇÖı"), QString("SISE GUCOI"));
        ClientFixture fixture(ClientFixture::office());
        ClientWindows& client = fixture.start();
        QVERIFY(kv::test::startSession(client, "OFIS"));
        const int before = scalar(client, "SELECT count(*) FROM tb_robot").toInt();
        // The first round stores SISE as a new word. The second types it in capitals, finds that
        // row by its folded form and saves into it, so the count rises by one and not by two.
        for (const char* typed : {"şişe", "ŞİŞE"}) {
            TfrmRobot window(client.context);
            window.show();
            window.edtDogru()->insert(QString::fromUtf8(typed));
            // Calls the handler for leaving the field directly. It looks the word up and decides
            // whether the save will change a stored row or add a new one, so it has to run before
            // the save.
            window.edtDogruExit();
            window.edtYanlis()->setText("AMORTISR");
            window.qryKayit().setValue("y_kelime", "AMORTISR");
            window.btnKAYDETClick();
            // A completed save leaves the field empty for the next word.
            QVERIFY(window.edtDogru()->text().isEmpty());
        }
        QCOMPARE(scalar(client, "SELECT count(*) FROM tb_robot").toInt(), before + 1);
        QCOMPARE(scalar(client, "SELECT y_kelime FROM tb_robot WHERE d_kelime = 'SISE'"), QString("AMORTISR"));

        // "şişe" taught as a wrong spelling of an existing correct word finds that word's products.
        TfrmRobot window(client.context);
        window.show();
        window.edtDogru()->insert("balata");
        window.edtDogruExit();
        // "balata" was found as BALATA, so the row is being edited. In Insert the save would add a
        // second row for the word.
        QCOMPARE(window.qryKayit().state(), db::EditableDataSet::State::Edit);
        // The new spelling is added after a blank to those already there, which must survive. It
        // is typed with Turkish letters and has to be stored as SISE.
        window.edtYanlis()->setText(window.edtYanlis()->text() + " ŞİŞE");
        window.qryKayit().setValue("y_kelime", window.edtYanlis()->text());
        window.btnKAYDETClick();
        QCOMPARE(scalar(client, "SELECT count(*) FROM tb_robot WHERE d_kelime = 'BALATA'"), QString("1"));
        QVERIFY(scalar(client, "SELECT y_kelime FROM tb_robot WHERE d_kelime = 'BALATA'").endsWith(" SISE"));
        SearchPage& page = client.catalogueArea->searchPage();
        page.findChild<QLineEdit*>("edtHizliArama")->setText("BALATA");
        page.actBulExecute();
        // The number of products found with the correct word is the measure for the search by the
        // wrong one; it must be above 0, or two empty results would pass as equal.
        const int rightWord = page.grid().rowCount();
        page.findChild<QLineEdit*>("edtHizliArama")->setText("şişe");
        page.actBulExecute();
        QVERIFY(rightWord > 0);
        QCOMPARE(page.grid().rowCount(), rightWord);
    }

    // Two terminals store one new word at once (B's save right before A's insert): one row, and
    // A is told so with its row kept; renaming a word to a stored one is refused the same way.
    void robotWordIsStoredOnceByTwoTerminals()
    {
        kv::test::ReadCommitted readCommitted;
        ClientFixture fixture(ClientFixture::office());
        ClientWindows& client = fixture.start();
        QVERIFY(kv::test::startSession(client, "OFIS"));
        ClientFixture other(ClientFixture::office(), fixture);
        QVERIFY(kv::test::startSession(other.start(), "OFIS"));
        const int before = scalar(client, "SELECT count(*) FROM tb_robot").toInt();
        fixture.dialogs.clear();
        // Goes through a full entry: type the correct word, leave the field so that it is looked
        // up, fill in the wrong spelling, save.
        auto save = [](TfrmRobot& window, const QString& word, const QString& wrong) {
            window.show();
            window.edtDogru()->insert(word);
            window.edtDogruExit();
            window.edtYanlis()->setText(wrong);
            window.qryKayit().setValue("y_kelime", wrong);
            window.btnKAYDETClick();
        };
        TfrmRobot mine(client.context);
        TfrmRobot theirs(other.windows().context);
        {
            // Both words fold to KAMPANA. The first terminal has already looked the word up and
            // found nothing when the second stores it, so that lookup cannot prevent the duplicate
            // and the insert itself has to meet it.
            kv::test::Interleave race(fixture, "INSERT INTO tb_robot", [&] { save(theirs, "Kampana", "KAMPNA"); });
            save(mine, "KAMPANA", "KANPANA");
            QVERIFY(race.ran());
        }
        QCOMPARE(fixture.dialogs.messageTexts(), QStringList{DuplicateWordText});
        // The refused row stays in Insert with what was typed.
        QCOMPARE(mine.qryKayit().state(), db::EditableDataSet::State::Insert);
        QCOMPARE(scalar(client, "SELECT count(*) FROM tb_robot").toInt(), before + 1);
        // The spelling of the terminal that came first is kept; KANPANA neither replaces nor joins
        // it.
        QCOMPARE(scalar(client, "SELECT y_kelime FROM tb_robot WHERE d_kelime = 'KAMPANA'"), QString("KAMPNA"));

        // A stored word renamed to another stored word (saved without leaving the field).
        fixture.dialogs.clear();
        TfrmRobot renaming(client.context);
        renaming.show();
        const int balata = rowOf(renaming.list(), "d_kelime", "BALATA");
        QVERIFY(balata >= 0);
        renaming.loadListRow(balata);
        // No edtDogruExit follows, so the word is not looked up and the row of BALATA remains the
        // one being edited. The save has to notice by itself that KAMPANA is taken.
        renaming.edtDogru()->setText("KAMPANA");
        renaming.qryKayit().setValue("y_kelime", renaming.edtYanlis()->text());
        renaming.btnKAYDETClick();
        QCOMPARE(fixture.dialogs.messageTexts(), QStringList{DuplicateWordText});
        QCOMPARE(renaming.qryKayit().state(), db::EditableDataSet::State::Edit);
        // Both words are still there: the rename neither went through nor removed a row.
        QCOMPARE(scalar(client, "SELECT count(*) FROM tb_robot WHERE d_kelime IN ('BALATA', 'KAMPANA')"), QString("2"));
    }

    // Two terminals insert the same row at once (B's right after A's insert): each data set
    // holds the key of the row it wrote, the first writer the lower one.
    void identicalRowsInsertedAtOnceKeepTheirOwnKeys()
    {
        kv::test::ReadCommitted readCommitted;
        ClientFixture fixture(ClientFixture::office());
        ClientWindows& client = fixture.start();
        QVERIFY(kv::test::startSession(client, "OFIS"));
        ClientFixture other(ClientFixture::office(), fixture);
        QVERIFY(kv::test::startSession(other.start(), "OFIS"));
        // Prepares an unsaved row with the same name on either terminal. The name is no help in
        // telling the two rows apart later, just the key is.
        auto dataSet = [](ClientWindows& terminal) {
            auto rows = std::make_unique<db::EditableDataSet>(terminal.context.data->dbSirket(),
                                                              "tb_tamamlayici_urun", "tamamlayici_id");
            rows->select().add("select * from tb_tamamlayici_urun where aciklama = :a");
            rows->select().setText("a", "Fren seti");
            rows->open();
            rows->append();
            rows->setValue("aciklama", "Fren seti");
            return rows;
        };
        auto mine = dataSet(client);
        auto theirs = dataSet(other.windows());
        // The hook sees each command before it is sent, so "right after the insert" means at the
        // command that follows it. The first flag notes the insert going out, and the second ends
        // the hook's work once the other terminal has posted.
        bool inserted = false, ran = false;
        fixture.beforeCommand = [&](const db::Command& command) {
            if (ran)
                return;
            if (inserted) {
                // Set before the post, so that later calls of the hook return at once.
                ran = true;
                const db::Connection::AnotherTerminal otherTerminal;
                QVERIFY(theirs->post());
                return;
            }
            inserted = command.text.startsWith("INSERT INTO tb_tamamlayici_urun");
        };
        QVERIFY(mine->post());
        // The hook refers to local variables and is taken off before they go; the queries below do
        // not need it.
        fixture.beforeCommand = {};
        QVERIFY(ran);
        const db::ResultSet keys = ask(client, "SELECT tamamlayici_id FROM tb_tamamlayici_urun WHERE aciklama = 'Fren seti'"
                                               " ORDER BY tamamlayici_id");
        QCOMPARE(keys.rowCount(), 2);
        // Had the first data set asked for the newest key with this name, it would have got the
        // other terminal's, the higher of the two.
        QCOMPARE(mine->value("tamamlayici_id").toInt(), keys.at(0, 0).toInt());
        QCOMPARE(theirs->value("tamamlayici_id").toInt(), keys.at(1, 0).toInt());
    }

    void robotRefusesEmptyWordsAndAsksBeforeDeleting()
    {
        ClientFixture fixture(ClientFixture::office());
        ClientWindows& client = fixture.start();
        QVERIFY(kv::test::startSession(client, "OFIS"));
        TfrmRobot window(client.context);
        window.show();
        // Saving with both fields empty stores nothing and leaves the new row open.
        window.btnKAYDETClick();
        QCOMPARE(window.qryKayit().state(), db::EditableDataSet::State::Insert);
        window.list().setCurrentRow(0);
        window.loadListRow(0);
        const QString word = window.edtDogru()->text();
        QVERIFY(!word.isEmpty());
        // Answered with "no", so the word must still be in the table afterwards.
        fixture.dialogs.queueAnswer(false);
        window.btnSILClick();
        QCOMPARE(fixture.dialogs.questions().last(), QStringLiteral("Kayıt Silinecek eminmisiniz"));
        QCOMPARE(scalar(client, "SELECT count(*) FROM tb_robot WHERE d_kelime = :p0", {word}), QString("1"));
    }

    // An empty correct word keeps the focus on every forward move: Tab, Enter, a click into
    // the wrong words or the list. A backward move lets it go and starts a new row; a typed word
    // is looked up whichever way the focus leaves it.
    void robotKeepsTheFocusOnAnEmptyWord()
    {
        ClientFixture fixture(ClientFixture::office());
        ClientWindows& client = fixture.start();
        QVERIFY(kv::test::startSession(client, "OFIS"));
        TfrmRobot window(client.context);
        window.show();
        window.activateWindow();
        // Keyboard focus exists just in an active window, so the moves below would prove nothing
        // before this.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QLineEdit* word = window.edtDogru();
        QTRY_COMPARE(QApplication::focusWidget(), word);
        // Each move has a name, which is printed if the focus gets away.
        const std::vector<std::pair<const char*, std::function<void()>>> forwardMoves = {
            {"Tab", [&] { QTest::keyClick(word, Qt::Key_Tab); }},
            {"Enter", [&] { QTest::keyClick(word, Qt::Key_Return); }},
            {"click into the wrong words", [&] { QTest::mouseClick(window.edtYanlis(), Qt::LeftButton); }},
            {"click into the list", [&] {
                 // The click goes to the viewport, as that is the widget of an item view that
                 // receives the mouse.
                 QTest::mouseClick(window.list().view()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
             }},
        };
        for (const auto& [move, run] : forwardMoves) {
            run();
            // Lets queued focus changes run first, so the check sees where the focus finally
            // rests.
            QCoreApplication::processEvents();
            QVERIFY2(QApplication::focusWidget() == word, move);
        }

        // Cancelling brings the row to Browse, so the Insert found after the backward move must
        // have been started by that move.
        window.btnVAZGECClick();
        QCOMPARE(window.qryKayit().state(), db::EditableDataSet::State::Browse);
        QTest::keyClick(word, Qt::Key_Backtab);
        QCoreApplication::processEvents();
        QVERIFY(QApplication::focusWidget() != word);
        QCOMPARE(window.qryKayit().state(), db::EditableDataSet::State::Insert);

        const QString stored = scalar(client, "SELECT y_kelime FROM tb_robot WHERE d_kelime = 'BALATA'");
        QVERIFY(!stored.isEmpty());
        // With a stored word in the field the same click that was refused before is allowed.
        // Leaving looks the word up, so the row goes to Edit and the wrong spellings appear.
        word->setFocus();
        word->setText("BALATA");
        QTest::mouseClick(window.edtYanlis(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), window.edtYanlis());
        QCOMPARE(window.qryKayit().state(), db::EditableDataSet::State::Edit);
        QCOMPARE(window.edtYanlis()->text(), stored);
    }

    // The supplier cards are the brands of the brand criterion; a key jumps to the first brand
    // that starts with its character, whatever the letter case the key event carries.
    void supplierCardsJumpByKeyAndSetTheCriterion()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(kv::test::startSession(client, "120.01.001"));
        TfrmTedarikci window(client.context);
        window.show();
        QStringList cards;
        for (int row = 0; row < window.cards().rowCount(); ++row)
            cards << window.cards().resultSet().at(row, 0).toString();
        auto* criterion = client.catalogueArea->searchPage().findChild<QComboBox*>("cmbMarka");
        QStringList items;
        // Starts at 1, because the first entry of the criterion is not a brand and has no card.
        for (int i = 1; i < criterion->count(); ++i)
            items << criterion->itemText(i);
        QCOMPARE(cards, items);

        QCOMPARE(TfrmTedarikci::keyCharacter(Qt::Key_M), QChar('M'));
        QCOMPARE(TfrmTedarikci::keyCharacter(Qt::Key_Escape), QChar());
        // The window reacts to the release of a key, not to the press. The event carries no text
        // here, so the letter has to come from the key code.
        QTest::keyRelease(&window, Qt::Key_M);
        QVERIFY(window.cards().currentValue("MARKA").toString().startsWith('M'));
        // Either the list begins with M, or the card before does not start with it. Together with
        // the line above this shows that the jump went to the first brand of its run.
        QVERIFY(window.cards().currentRow() == 0 || !cards[window.cards().currentRow() - 1].startsWith('M'));
        const int at = window.cards().currentRow();
        // No brand of the test data starts with Q, and the current card has to stay where it is. A
        // brand with Q would break this check.
        QTest::keyRelease(&window, Qt::Key_Q);
        QCOMPARE(window.cards().currentRow(), at);

        // Clicks the second card, so that a choice falling back to the first one would be noticed.
        // The handler is in place before openSupplierList, which opens the window modally.
        kv::test::whenModalOpens([](QWidget* modal) {
            auto* list = static_cast<TfrmTedarikci*>(modal);
            emit list->cards().cellClicked(1, "grdTedarikciViewMARKA");
        });
        client.catalogueArea->extras().openSupplierList();
        QCOMPARE(criterion->currentText(), cards[1]);
    }

    void movementPatternsAndTableNames_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("plain") << "BSH-0986" << "BSH-0986";
        // In a LIKE pattern _, % and [ have a meaning of their own. Put in square brackets they
        // stand for themselves, so the code matches nothing but itself; the hyphen of the row
        // above needs no such care.
        QTest::newRow("wildcards") << "A_B%C[D" << "A[_]B[%]C[[]D";
    }

    void movementPatternsAndTableNames()
    {
        QFETCH(QString, code);
        QFETCH(QString, pattern);
        QCOMPARE(exactLikePattern(code), pattern);
        QCOMPARE(quotedMovementTable("TBLSTHAR"), QString("[TBLSTHAR]"));
        // The parts of the name are bracketed one by one, and the empty schema between the two
        // dots stays empty.
        QCOMPARE(quotedMovementTable("ARSIV2023..TBLSTHAR"), QString("[ARSIV2023]..[TBLSTHAR]"));
        // A table name cannot be bound as a parameter, so it has to be a plain name before it goes
        // into the SQL. A blank, a semicolon, ready-made brackets, no text or four parts give an
        // empty result, which callers must treat as a refusal.
        for (const char* refused : {"TBLSTHAR; DROP TABLE x", "TBL STHAR", "[TBLSTHAR]", "", "a.b.c.d"})
            QVERIFY2(quotedMovementTable(refused).isEmpty(), refused);
    }

    // A listed year whose table name is not a plain name goes to the error handling as a
    // missing table does, never to an empty list without a word.
    void badYearTableReachesTheErrorHandling()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(kv::test::startSession(client, "120.01.001"));
        // Two listed years that fail in different ways: 2098 has a name that is refused, 2097 a
        // proper name without a table behind it. Being the newest, 2098 is the one show starts
        // with.
        fixture.execOnServer("INSERT INTO TB_STOKTABLO (SIRKET, YIL) VALUES ('TBLSTHAR; DROP TABLE x', 2098),"
                             " ('TBLSTHAR2097', 2097)");
        TfrmStokHareket window(client.context);
        // The product has movements the window would show, so the empty grid below is due to the
        // table name and not to a lack of data.
        window.fStokKodu = scalar(client, "SELECT TOP 1 STOK_KODU FROM TBLSTHAR WHERE STHAR_CARIKOD = '120.01.001'"
                                          " AND STHAR_HTUR <> 'N' ORDER BY STOK_KODU");
        auto* years = window.findChild<QComboBox*>("cmbYil");
        QVERIFY_THROWS_EXCEPTION(db::DbError, window.show());  // the newest year is the bad name
        QCOMPARE(years->currentText(), QString("2098"));
        QCOMPARE(window.grid().rowCount(), 0);
        // The window stays usable after the error: changing the year queries again. The year comes
        // from the program's clock, and the test data must have movements in it.
        years->setCurrentIndex(years->findText(QString::number(kv::Clock::today().year())));
        QVERIFY(window.grid().rowCount() > 0);
        QVERIFY_THROWS_EXCEPTION(db::DbError, years->setCurrentIndex(years->findText("2097")));  // no such table
        // The rows of the year shown before are gone, so they cannot be taken for those of 2097.
        QCOMPARE(window.grid().rowCount(), 0);
    }

    // The customer window leaves out movements of type N and takes codes literally; the
    // previous-code switch queries the old code and back; the detail shows the first discount
    // times 100000.
    void customerMovementsOfAProduct()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(kv::test::startSession(client, "120.01.001"));
        const QString code = scalar(client, "SELECT TOP 1 STOK_KODU FROM TBLSTHAR WHERE STHAR_CARIKOD = '120.01.001'"
                                            " ORDER BY STOK_KODU");
        // Three movements test the filters. N-FIS has the right product and customer but type N.
        // ESKI-FIS is under the previous code. BASKA-FIS is under ESKIXKOD, which a pattern
        // ESKI_KOD would also match if its underscore were taken as a wildcard.
        fixture.execOnServer(QString(
            "UPDATE tb_stoksabit SET ONCEKI_KOD = 'ESKI_KOD' WHERE stok_kodu = '%1';"
            "INSERT INTO erp.TBLSTHAR (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, STHAR_HTUR, STHAR_CARIKOD,"
            " STHAR_SATISK) VALUES ('%1', 'N-FIS', 5, 'C', '2026-01-02 00:00:00', 'N', '120.01.001', 0),"
            " ('ESKI_KOD', 'ESKI-FIS', 3, 'C', '2026-01-03 00:00:00', 'H', '120.01.001', 0.00005),"
            " ('ESKIXKOD', 'BASKA-FIS', 3, 'C', '2026-01-03 00:00:00', 'H', '120.01.001', 0)").arg(code));
        TfrmStokHareket window(client.context);
        window.fStokKodu = code;
        window.fStokAdi = "Ürün";
        window.show();
        // Reads the grid anew at each call, because the switch between the codes replaces its
        // rows.
        const auto documents = [&] {
            QStringList numbers;
            for (int row = 0; row < window.grid().rowCount(); ++row)
                numbers << window.grid().resultSet().at(row, window.grid().resultSet().requireColumn("FISNO")).toString();
            return numbers;
        };
        const QStringList atFirst = documents();
        QVERIFY(!atFirst.isEmpty());
        QVERIFY(!atFirst.contains("N-FIS"));
        window.btnOncekiClick();
        QCOMPARE(documents(), QStringList{"ESKI-FIS"});  // "_" matches only itself
        // openDetail shows the current row, so that is set first.
        window.grid().setCurrentRow(0);
        kv::test::whenModalOpens([](QWidget* detail) {
            // The stored rate is 0.00005, and 0.00005 × 100000 = 5, shown with two decimals and a
            // comma.
            QCOMPARE(detail->findChild<QLineEdit*>("edtSatIsk1")->text(), QString("5,00"));
            detail->close();
        });
        window.openDetail();
        // The same button switches back, and the first list must return in full and in the same
        // order.
        window.btnOncekiClick();
        QCOMPARE(documents(), atFirst);
    }

    // The all-movements window sums the quantities in and out and the balance, and colours
    // incoming rows red and the others green.
    void allMovementsTotalsAndRowColours()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(kv::test::startSession(client, "120.01.001"));
        // Requires both movement codes, so that the incoming and the outgoing side each have rows.
        const QString code = scalar(client, "SELECT TOP 1 STOK_KODU FROM TBLSTHAR GROUP BY STOK_KODU"
                                            " HAVING count(DISTINCT STHAR_GCKOD) = 2 ORDER BY STOK_KODU");
        // The customer's representative sees the incoming movements and his own sales.
        const db::ResultSet sums = ask(client, "SELECT sum(CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK ELSE 0 END),"
                                               " sum(CASE WHEN STHAR_GCKOD = 'C' THEN STHAR_GCMIK ELSE 0 END)"
                                               " FROM TBLSTHAR WHERE STOK_KODU = :p0"
                                               " AND (STHAR_GCKOD = 'G' OR PLASIYER_KODU = :p1 OR :p1 = '')",
                                       {code, client.context.user->CariPlasiyerKodu});
        TfrmTumStokHareket window(client.context);
        window.fStokKodu = code;
        window.show();
        const double in = sums.at(0, 0).toDouble(), out = sums.at(0, 1).toDouble();
        // The second part of the format is for negative values, which the balance reaches when
        // more went out than came in: 10 in and 12 out give -2.
        const auto number = [](double value) { return DelphiFormat::formatFloat(",0.##;-,0.##", value); };
        QCOMPARE(window.grid().footerText("grdTumHareketViewGiris"), number(in));
        QCOMPARE(window.grid().footerText("grdTumHareketViewCikis"), number(out));
        QCOMPARE(window.grid().footerText("grdTumHareketViewAciklama"), "Bakiye: " + number(in - out));
        for (int row = 0; row < window.grid().rowCount(); ++row) {
            // The grid row is translated to the model row, as the colour is read from the model.
            // Column 0 stands for the row.
            const QModelIndex cell = window.grid().model()->index(window.grid().model()->modelRow(row), 0);
            const bool incoming = window.grid().resultSet().at(row, window.grid().resultSet().requireColumn("STHAR_GCKOD"))
                                  == QVariant("G");
            QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(), incoming ? QColor(255, 191, 191) : QColor(193, 255, 193));
        }
    }
};

// Creates a QApplication, which the windows need. The moc file is included because the class with
// Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(CatalogueExtrasTest)
#include "tst_catalogueextras.moc"
