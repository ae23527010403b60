/*
 * Tests the base form for editing one table: its record buttons, its data set and its handling of
 * Enter. One office session is started for the whole class, and each test builds its own TBaseForm
 * on the tb_robot table. Edits go through the form's buttons or straight through its data set, and
 * a separate query then checks what reached the server. The tests share that table, so a row
 * written by one is deleted again before it ends.
 */
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "lookup/TBaseForm.h"
#include "support/ClientFixture.h"
#include "support/SessionStart.h"
#include "widgets/DataGrid.h"
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace kv;
using kv::test::ClientFixture;
using State = db::EditableDataSet::State;

namespace {

// Reads the first column of the first row through a query of its own, so it reports what the
// database holds and not what the form's data set has in memory. No rows give an empty string.
QString scalar(ClientWindows& client, const QString& sql)
{
    db::Query query(client.context.data->dbSirket());
    query.add(sql);
    const db::ResultSet& rows = query.open();
    return rows.isEmpty() ? QString() : rows.at(0, 0).toString();
}

// Gives one digit per button in the order add, delete, save, cancel. "1100" means browsing, with
// add and delete enabled; "0011" means an edit or insert is open.
QString buttonStates(TBaseForm& form)
{
    QString states;
    for (const char* name : {"btnEkle", "btnSIL", "btnKAYDET", "btnVAZGEC"})
        states += form.findChild<QToolButton*>(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

}  // namespace

class BaseFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ClientFixture> m_fixture;
    // Points into the fixture and is not owned, so it must not be used once cleanupTestCase() has
    // reset the fixture.
    ClientWindows* m_client = nullptr;

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<ClientFixture>(ClientFixture::office());
        m_client = &m_fixture->start();
        QVERIFY(kv::test::startSession(*m_client, "OFIS"));
    }

    void cleanupTestCase() { m_fixture.reset(); }

    // The record buttons follow the data set: closed none, browsing add and delete, editing or
    // inserting save and cancel.
    void buttonsFollowTheState()
    {
        TBaseForm form(m_client->context, "tb_robot", "inckeyno");
        QCOMPARE(buttonStates(form), QString("0000"));
        form.qryKayit().select().add("select * from tb_robot order by inckeyno");
        form.qryKayit().open();
        QCOMPARE(buttonStates(form), QString("1100"));
        form.btnEkleClick();
        QCOMPARE(buttonStates(form), QString("0011"));
        form.btnVAZGECClick();
        QCOMPARE(buttonStates(form), QString("1100"));
        // Setting a value while browsing opens the edit by itself, without a separate call.
        form.qryKayit().setValue("y_kelime", "X");
        QCOMPARE(form.qryKayit().state(), State::Edit);
        QCOMPARE(buttonStates(form), QString("0011"));
    }

    // Add, change and delete write at once; the new row's key is the one the server gave.
    void rowsAreWrittenWithTheServersKey()
    {
        TBaseForm form(m_client->context, "tb_robot", "inckeyno");
        db::EditableDataSet& data = form.qryKayit();
        data.select().add("select * from tb_robot where d_kelime like :w order by inckeyno");
        // The parameter is set before opening. No row matches yet, so the counts that follow begin
        // at 0.
        data.select().setText("w", "TEST%");
        data.open();
        QCOMPARE(data.rowCount(), 0);

        form.btnEkleClick();
        data.setValue("d_kelime", "TESTKELIME");
        data.setValue("y_kelime", "TSTKELIME");
        form.btnKAYDETClick();
        QCOMPARE(data.state(), State::Browse);
        QCOMPARE(data.rowCount(), 1);
        const QString key = scalar(*m_client, "select inckeyno from tb_robot where d_kelime = 'TESTKELIME'");
        // The key was never set here, so the data set must have taken over the one assigned on
        // insert.
        QCOMPARE(data.value("inckeyno").toString(), key);

        data.setValue("y_kelime", "TESKELIME");
        QVERIFY(data.post());
        QCOMPARE(scalar(*m_client, "select y_kelime from tb_robot where inckeyno = " + key), QString("TESKELIME"));

        // Never posted: cancelling brings back the last written value, TESKELIME, not the one from
        // the insert.
        data.setValue("y_kelime", "GERI ALINACAK");
        data.cancel();
        QCOMPARE(data.value("y_kelime").toString(), QString("TESKELIME"));

        form.btnSILClick();
        QCOMPARE(data.rowCount(), 0);
        QCOMPARE(scalar(*m_client, "select count(*) from tb_robot where inckeyno = " + key), QString("0"));
        form.btnSILClick();  // nothing left: nothing happens
        QCOMPARE(data.state(), State::Browse);
    }

    // A refusing hook and a failing statement leave the row as it was being edited.
    void refusedOrFailedPostsKeepTheRowInEdit()
    {
        TBaseForm form(m_client->context, "tb_robot", "inckeyno");
        db::EditableDataSet& data = form.qryKayit();
        data.select().add("select * from tb_robot order by inckeyno");
        data.open();
        const int rows = data.rowCount();
        bool allow = false;
        // The hook captures allow by reference, so changing the variable later changes its answer
        // without setting the hook again.
        data.hooks.beforePost = [&] { return allow; };
        form.btnEkleClick();
        data.setValue("y_kelime", "ONLY WRONG WORDS");
        // The hook answers false, so saving stops without an exception and the insert stays open.
        form.btnKAYDETClick();
        QCOMPARE(data.state(), State::Insert);
        allow = true;
        // Now the hook agrees and the statement itself fails. The exception reaches the caller,
        // but the typed value and the insert state survive, so the user can correct the row.
        QVERIFY_THROWS_EXCEPTION(db::DbError, data.post());  // d_kelime is required
        QCOMPARE(data.state(), State::Insert);
        QCOMPARE(data.value("y_kelime").toString(), QString("ONLY WRONG WORDS"));
        form.btnVAZGECClick();
        // Cancelling drops the unsaved row; the data set and the table are back at the starting
        // count.
        QCOMPARE(data.rowCount(), rows);
        QCOMPARE(scalar(*m_client, "select count(*) from tb_robot").toInt(), rows);
    }

    // Enter moves on from a line box and from a grid too, which would otherwise take the key.
    void enterMovesToTheNextControl()
    {
        TBaseForm form(m_client->context, "tb_robot", "inckeyno");
        // The controls are created without a parent. Adding them to this layout hands them to the
        // base panel, which deletes them with the form.
        auto* layout = new QVBoxLayout(form.pnlBase());
        auto* first = new QLineEdit;
        auto* grid = new widgets::DataGrid("grdListe");
        auto* second = new QLineEdit;
        layout->addWidget(first);
        layout->addWidget(grid);
        layout->addWidget(second);
        grid->setColumns({{.name = "grdListeKelime", .field = "d_kelime", .caption = "Kelime"}});
        grid->setResultSet(db::ResultSet({"d_kelime"}, {{QString("BALATA")}, {QString("DISK")}}));
        // The spy shows whether the grid itself reacted to Enter. It must stay at 0, because the
        // form takes the key first.
        QSignalSpy enter(grid, &widgets::DataGrid::enterPressed);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        // The focus lies on the table view inside the grid, not on the grid widget, so the next
        // key is sent there.
        QCOMPARE(QApplication::focusWidget(), grid->view());
        QTest::keyClick(grid->view(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), second);
        QCOMPARE(enter.count(), 0);
        QCOMPARE(grid->currentRow(), 0);
    }
};

QTEST_MAIN(BaseFormTest)
#include "tst_baseform.moc"
