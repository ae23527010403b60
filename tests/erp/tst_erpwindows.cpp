/*
 * Drives the merge-to-dispatch and order-closing windows of the ERP against a client fixture and
 * checks in which order the user sees the message, the printout, the window reset and the end of
 * the ERP session. To catch that end, a test puts a wrapping library in the context; its kernels
 * call back on release, the callback takes a snapshot of the window, and the test compares the
 * snapshot after the booking has returned. The remaining tests cover Enter on a button and the
 * stacking of windows opened over a modal one. A new client session is started before each test.
 */
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWindow>

#include "core/DelphiFormat.h"
#include "erp/TfrmSiparisBirlestirme.h"
#include "erp/TfrmSiparisKapatma.h"
#include "finance/FinanceArea.h"
#include "notifications/Messages.h"
#include "notifications/NotificationArea.h"
#include "orders/TFrmSiparisDetay.h"
#include "reports/ReportViewer.h"
#include "support/ClientFixture.h"
#include "support/ModalDriver.h"
#include "support/SessionStart.h"
#include "widgets/DataGrid.h"

using namespace kv;

namespace {

// Both windows list this customer's open orders; the dispatch test needs at least two rows for it.
const QString Customer = QStringLiteral("120.01.001");

// The stand-in ERP with a look at the moment each session ends (the kernel's release).
class WatchedKernel : public erpapi::Kernel {
public:
    // Takes ownership of the inner kernel and keeps its own copy of the callback, so one library
    // can hand out several kernels.
    WatchedKernel(std::unique_ptr<erpapi::Kernel> inner, std::function<void()> released)
        : m_inner(std::move(inner)), m_released(std::move(released)) {}
    std::unique_ptr<erpapi::Company> openCompany(const erpapi::Credentials& c) override { return m_inner->openCompany(c); }
    std::unique_ptr<erpapi::Document> newDocument(erpapi::Company& c, erpapi::DocumentKind k) override {
        return m_inner->newDocument(c, k);
    }
    std::unique_ptr<erpapi::Query> newQuery(erpapi::Company& c) override { return m_inner->newQuery(c); }
    std::unique_ptr<erpapi::Printer> newPrinter(erpapi::Company& c) override { return m_inner->newPrinter(c); }
    // The callback runs before the inner release, so a snapshot shows what the user had while the
    // ERP session was still open. Swapping the two calls would blur that order.
    void releaseLibrary() override {
        m_released();
        m_inner->releaseLibrary();
    }

private:
    std::unique_ptr<erpapi::Kernel> m_inner;
    std::function<void()> m_released;
};

// Borrows the real library by reference, so that one has to outlive the wrapper, while each kernel
// it creates is owned by the caller.
class WatchedLibrary : public erpapi::Library {
public:
    WatchedLibrary(erpapi::Library& inner, std::function<void()> released) : m_inner(inner), m_released(std::move(released)) {}
    std::unique_ptr<erpapi::Kernel> createKernel() override {
        return std::make_unique<WatchedKernel>(m_inner.createKernel(), m_released);
    }

private:
    erpapi::Library& m_inner;
    std::function<void()> m_released;
};

// Builds the label text for a sum with two decimals. A sum of 0 gives the text expected after a
// reset.
QString totalText(double sum) { return QStringLiteral("Seçilenlerin Tutarı : ") + DelphiFormat::formatFloat(QStringLiteral("0.00"), sum); }

}  // namespace

class TestErpWindows : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_client = std::make_unique<test::ClientFixture>(test::ClientFixture::office());
        // Lines go before their headers, and both before the client starts, so the session begins
        // without orders numbered B.
        m_client->execOnServer(QStringLiteral("DELETE FROM erp.TBLSIPATRA WHERE FISNO LIKE 'B%';"
                                              " DELETE FROM erp.TBLSIPAMAS WHERE FATIRS_NO LIKE 'B%';"));
        m_client->start();
        QVERIFY(test::startSession(m_client->windows(), QStringLiteral("OFIS")));
        // Later checks compare the whole message list, so anything shown while the session started
        // has to go first.
        m_client->dialogs.clear();
        m_printouts = new reports::RecordingReportViewer;
        // The context owns the recorder from here on; m_printouts only borrows it and is valid
        // until another viewer is installed.
        m_client->context().reportViewer.reset(m_printouts);
    }
    void cleanup() { m_client.reset(); }

    void dispatchTellsPrintsResetsThenEndsTheSession();
    void closingTellsResetsThenEndsTheSession();
    void enterOnAButtonMovesOnWithoutPressingIt();
    void windowsOpenAboveTheModalWindowInFront();

private:
    std::unique_ptr<test::ClientFixture> m_client;
    reports::RecordingReportViewer* m_printouts = nullptr;
};

// "Basım" with the ERP's own printout: the positive message, the ERP's printout of the booked
// note in the preview, the window reset (its total too), and only then the session's end.
void TestErpWindows::dispatchTellsPrintsResetsThenEndsTheSession() {
    AppContext& context = m_client->context();
    context.properties->IrsaliyeOzelBasim = false;
    erp::TfrmSiparisBirlestirme dispatch(context);
    auto* total = dispatch.findChild<QLabel*>(QStringLiteral("lblSonuc"));
    QStringList seenAtRelease;
    // No preview count can be -1, so this value remaining would mean that no session was released.
    int previewsAtRelease = -1;
    QString totalAtRelease;
    // Each release overwrites the snapshot, so the last one counts. The "(list open)" suffix makes
    // the later comparison with the plain zero total fail if the list is still open, so one string
    // covers both the total and the list.
    WatchedLibrary watched(*context.erpLibrary, [&] {
        seenAtRelease = m_client->dialogs.messageTexts();
        previewsAtRelease = int(m_printouts->previews.size());
        totalAtRelease = total->text() + (dispatch.listOpen() ? QStringLiteral(" (list open)") : QString());
    });
    erpapi::Library* library = context.erpLibrary;
    context.erpLibrary = &watched;

    dispatch.findChild<QCheckBox*>("chkBasim")->setChecked(true);
    dispatch.edtCariKodu->setText(Customer);
    // Setting the text from code moves no focus, so the exit handler is called by hand before the
    // orders are fetched.
    dispatch.edtCariKoduExit();
    dispatch.btnStokGetirClick();
    widgets::DataGrid* grid = dispatch.grid();
    QVERIFY(grid->rowCount() >= 2);
    // A row left selected by the listing would add to the sum, so the selection starts empty and
    // ends as rows 0 and 1.
    grid->view()->clearSelection();
    grid->selectRow(0);
    grid->selectRow(1);
    // A copy, because the booking resets the window and these rows are still needed to check the
    // printout.
    const db::ResultSet rows = grid->resultSet();
    const int amount = rows.requireColumn("NETTUTAR");
    const double selected = db::ResultSet::doubleOf(rows.at(0, amount)) + db::ResultSet::doubleOf(rows.at(1, amount));
    // With a sum of zero the total before the booking would equal the reset total, and the reset
    // check would prove nothing.
    QVERIFY(selected > 0);
    QCOMPARE(total->text(), totalText(selected));

    // The answer has to be queued before the click, since the handler asks its question while it
    // runs.
    m_client->dialogs.queueAnswer(true);
    dispatch.btnEvetClick();
    // Puts the real library back as soon as the booking returns; the callback refers to locals of
    // this function.
    context.erpLibrary = library;
    QCOMPARE(seenAtRelease, QStringList{"Sipariş hatasız bir şekilde irsaliyeye çevrildi..."});
    // The preview was already there at the release, so the printout was made inside the session.
    QCOMPARE(previewsAtRelease, 1);
    QCOMPARE(totalAtRelease, totalText(0));

    const reports::ReportPage& printed = m_printouts->previews.first().pages.first();
    QVERIFY(printed.findText(QStringLiteral("S E V K   İ R S A L İ Y E S İ")));
    QVERIFY(printed.findText(QStringLiteral(": A00000000000001")));
    QVERIFY(printed.findText(rows.at(0, rows.requireColumn("STOK_KODU")).toString()));
    QVERIFY2(printed.findText(rows.at(1, rows.requireColumn("FISNO")).toString()), "each line names the order it delivers");
}

void TestErpWindows::closingTellsResetsThenEndsTheSession() {
    AppContext& context = m_client->context();
    erp::TfrmSiparisKapatma closing(context);
    QStringList seenAtRelease;
    // Both start values are the opposite of what is expected, so a session that is not released
    // fails the checks instead of passing by default.
    QString boxAtRelease = QStringLiteral("(not released)");
    bool listOpenAtRelease = true;
    WatchedLibrary watched(*context.erpLibrary, [&] {
        seenAtRelease = m_client->dialogs.messageTexts();
        boxAtRelease = closing.edtCariKodu->text();
        listOpenAtRelease = closing.listOpen();
    });
    erpapi::Library* library = context.erpLibrary;
    context.erpLibrary = &watched;
    closing.edtCariKodu->setText(Customer);
    closing.btnStokGetirClick();
    QVERIFY(closing.grid()->rowCount() > 0);
    closing.grid()->selectRow(0);
    m_client->dialogs.queueAnswer(true);
    closing.btnEvetClick();
    context.erpLibrary = library;
    QCOMPARE(seenAtRelease, QStringList{"Siparişler Kapatıldı"});
    // A null QString compares equal to an empty one, so this asks for an emptied customer box.
    QCOMPARE(boxAtRelease, QString());
    QVERIFY(!listOpenAtRelease);
}

// Enter on a focused button goes on to the next control; the button's action does not run.
void TestErpWindows::enterOnAButtonMovesOnWithoutPressingIt() {
    AppContext& context = m_client->context();
    erp::TfrmSiparisBirlestirme dispatch(context);
    erp::TfrmSiparisKapatma closing(context);
    // Both windows share the base ErpListWindow, so one loop can run the same steps on each.
    const struct {
        erp::ErpListWindow* window;
        QLineEdit* customer;
        QPushButton* button;
    } cases[] = {
        {&dispatch, dispatch.edtCariKodu, dispatch.btnStokGetir},
        {&closing, closing.edtCariKodu, closing.btnStokGetir},
    };
    for (const auto& c : cases) {
        c.window->show();
        c.window->activateWindow();
        // Focus settles reliably only in an active window, so the test waits before it moves the
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(c.window));
        // With the customer filled in, a press of the button would really open the list, which is
        // what makes the listOpen check below meaningful.
        c.customer->setText(Customer);
        c.button->setFocus();
        QCOMPARE(c.window->focusWidget(), c.button);
        QTest::keyClick(c.button, Qt::Key_Return);
        QVERIFY2(c.window->focusWidget() != c.button, qPrintable(c.window->objectName()));
        QVERIFY2(!c.window->listOpen(), qPrintable(c.window->objectName()));
        // Proves that there was something to list, so the closed list after Enter was not just an
        // empty result.
        c.button->click();  // a click still lists
        QVERIFY(c.window->listOpen());
        c.window->hide();
    }
}

// While the maximised order detail is open modally, the windows its actions open through the
// main window's openers stand above it: the aging preview of "Muhasebe Onay", a timed picture
// message, the e-document window. The main window itself stays below.
void TestErpWindows::windowsOpenAboveTheModalWindowInFront() {
    AppContext& context = m_client->context();
    // The recorder opens no window to measure, so a real viewer replaces it. The assignment
    // destroys the recorder, and m_printouts must not be used in this test.
    context.reportViewer = std::make_unique<reports::OnScreenReportViewer>(context.dialogs);
    m_client->execOnServer(QStringLiteral("INSERT INTO TB_REKLAM (TIP, ACIKLAMA, YERI) VALUES ('R', 'Kampanya', 'P')"));
    ClientWindows& client = m_client->windows();
    orders::TFrmSiparisDetay detail(context, &client.shell);
    detail.SiparisNo = 1009;
    QMap<QString, QWindow*> parents;
    // The parent is noted before the close, while the native window is there. A window without one
    // is stored as null and fails the comparison with the detail's handle.
    const auto closeAndNote = [&parents](QWidget* window) {
        parents.insert(window->objectName(), window->windowHandle() ? window->windowHandle()->transientParent() : nullptr);
        window->close();
    };
    // exec() blocks, so this is registered first and runs inside the detail's modal loop. In the
    // same way each inner handler is set before the call that opens its window, and reject() at
    // the end lets exec() return.
    test::whenModalOpens([&](QWidget*) {
        test::whenModalOpens(closeAndNote, QStringLiteral("frmRaporOnizleme"));
        client.financeArea->YaslandirmaRaporu(Customer);
        test::whenModalOpens(closeAndNote, QStringLiteral("frmBildirim"));
        client.notificationArea->messages().tmrReklamTimer();
        test::whenModalOpens(closeAndNote, QStringLiteral("frmBelge"));
        client.financeArea->openEDocument(QStringLiteral("https://127.0.0.1:9/belge"));
        detail.reject();
    }, QStringLiteral("FrmSiparisDetay"));
    detail.exec();
    // QMap returns its keys sorted, so the expected names are alphabetical, not in opening order.
    // A window that did not open would be missing here.
    QCOMPARE(parents.keys(), (QStringList{"frmBelge", "frmBildirim", "frmRaporOnizleme"}));
    for (auto it = parents.cbegin(); it != parents.cend(); ++it)
        QVERIFY2(it.value() == detail.windowHandle(), qPrintable(it.key() + " is not above the order detail"));
    // Rejecting the dialog hides it but keeps its native window, so the handle can still be read.
    // The chain ends at the shell, which has no parent of its own.
    QCOMPARE(detail.windowHandle()->transientParent(), client.shell.windowHandle());
    QCOMPARE(client.shell.windowHandle()->transientParent(), nullptr);
}

QTEST_MAIN(TestErpWindows)
#include "tst_erpwindows.moc"
