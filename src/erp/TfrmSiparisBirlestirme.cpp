/*
 * Lists a customer's open order lines and books the selected ones in the ERP as one sales dispatch
 * note. The criteria boxes choose the statement and the database, the grid's result set then
 * supplies both the checks and the document lines, and the row numbers kept from it lead to the
 * order-database rows to finish. That result set must therefore stay unchanged from the checks
 * until the booking ends. Booking runs in a fixed order: checks, ERP session, document,
 * order-database changes, ERP save, commit, printing and reset.
 */
#include "TfrmSiparisBirlestirme.h"

#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "core/DelphiFormat.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "erp/BalanceRequests.h"
#include "erp/ListColumns.h"
#include "erp/ErpSession.h"
#include "erp/OpenOrderLines.h"
#include "erp/OrderControlSheet.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace kv::erp {

using erpapi::HeaderField;
using erpapi::LineField;
using widgets::GridColumn;
using namespace ListColumns;

namespace {

// A null note goes to the ERP as an empty text.
QString ekAlan(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

}  // namespace

// buildLayout has to run first, since the lines after it write to the widgets it creates. The date
// comes from the context's clock, as in resetWindow.
TfrmSiparisBirlestirme::TfrmSiparisBirlestirme(AppContext& context, QWidget* parent)
    : ErpListWindow(context, QStringLiteral("frmSiparisBirlestirme"), parent) {
    setWindowTitle(QStringLiteral("Sipariş Birleştirme"));
    buildLayout();
    setColumns();
    dtIrsTarih->setDate(context.now().date());
    chkBasim->setChecked(context.properties->IsPrintCheck);
    fillBranches();
    edtSeriNo->setText(context.ayar->SeriNo);
    resize(1200, 700);
}

void TfrmSiparisBirlestirme::buildLayout() {
    const OrderCriteria criteria = addOrderCriteria();
    edtBelgeNo = criteria.belgeNo;
    edtCariKodu = criteria.cariKodu;
    chkSiparisBakiyeIslem = criteria.bakiyeIslem;
    btnStokGetir = criteria.stokGetir;
    lblSonuc = new QLabel(QStringLiteral("Seçilenlerin Tutarı :"), this);
    lblSonuc->setObjectName(QStringLiteral("lblSonuc"));
    lblSonuc->setTextFormat(Qt::PlainText);
    edtSeriNo = addSearchBox(QStringLiteral("edtSeriNo"), 1);
    edtSeriNo->setMaximumWidth(30);
    edtIrsaliyeNo = addSearchBox(QStringLiteral("edtIrsaliyeNo"), 15);
    dtIrsTarih = new QDateEdit(this);
    dtIrsTarih->setObjectName(QStringLiteral("dtIrsTarih"));
    dtIrsTarih->setCalendarPopup(true);
    dtIrsTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    chkBasim = new QCheckBox(QStringLiteral("Basım"), this);
    chkBasim->setObjectName(QStringLiteral("chkBasim"));
    btnEvet = addButton(QStringLiteral("btnEvet"), QStringLiteral("İrsaliye Oluştur"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblSonuc, 1);
    for (QWidget* widget : QList<QWidget*>{label(QStringLiteral("İrsaliye No")), edtSeriNo, edtIrsaliyeNo,
                                           label(QStringLiteral("Tarih")), dtIrsTarih, chkBasim, btnEvet})
        bottom->addWidget(widget);
    layOut(criteria.row, bottom);

    // editingFinished comes on Enter and when the box loses focus, but not on setText or clear.
    // Code that fills a box itself therefore has to call the exit handler, as setCustomer does.
    connect(edtBelgeNo, &QLineEdit::editingFinished, this, &TfrmSiparisBirlestirme::edtBelgeNoExit);
    connect(edtCariKodu, &QLineEdit::editingFinished, this, &TfrmSiparisBirlestirme::edtCariKoduExit);
    connect(btnStokGetir, &QPushButton::clicked, this, &TfrmSiparisBirlestirme::btnStokGetirClick);
    connect(btnEvet, &QPushButton::clicked, this, &TfrmSiparisBirlestirme::btnEvetClick);
    connect(m_grid, &widgets::DataGrid::selectionChanged, this, &TfrmSiparisBirlestirme::grdStokViewSelectionChanged);
}

// One set of columns serves all three dispatch lists, although only the request list selects
// INC_KEY_NO. Booking reads the result set by column name, so the titles and widths here have no
// effect on it.
void TfrmSiparisBirlestirme::setColumns() {
    std::vector<GridColumn> columns{
        dateColumn(QStringLiteral("STHAR_TARIH"), QStringLiteral("Belge Tarihi"), 80),
        textColumn(QStringLiteral("FISNO"), QStringLiteral("Belge No"), 128),
        textColumn(QStringLiteral("STRA_SIPKONT"), QStringLiteral("KN"), 30),
        dateColumn(QStringLiteral("STHAR_TESTAR"), QStringLiteral("Teslim Tarihi"), 80),
        textColumn(QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), 110),
        textColumn(QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı"), 200),
        numberColumn(QStringLiteral("STHAR_GCMIK"), QStringLiteral("Miktar"), 55),
        numberColumn(QStringLiteral("TESLIMMIK"), QStringLiteral("Teslim Miktar"), 55),
        numberColumn(QStringLiteral("KALANMIK"), QStringLiteral("Kalan Miktar"), 55),
        numberColumn(QStringLiteral("BAKIYE"), QStringLiteral("Stok Bakiye"), 55),
        numberColumn(QStringLiteral("KESILECEKMIK"), QStringLiteral("Kesilecek Miktar"), 60),
        numberColumn(QStringLiteral("STHAR_BF"), QStringLiteral("Brüt Fiyat"), 75, QStringLiteral(",0.00;-,0.00")),
        textColumn(QStringLiteral("INCKEYNO"), QStringLiteral("Sıra"), 45),
        textColumn(QStringLiteral("STHAR_CARIKOD"), QStringLiteral("Tes.Cari Kodu"), 90),
        textColumn(QStringLiteral("KOSULKODU"), QStringLiteral("Koşul Kodu"), 60),
        textColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 70),
        numberColumn(QStringLiteral("STHAR_SATISK1"), QStringLiteral("İsk 1"), 40),
        numberColumn(QStringLiteral("STHAR_SATISK2"), QStringLiteral("İsk 2"), 40),
        numberColumn(QStringLiteral("STRA_SATISK3"), QStringLiteral("İsk 3"), 40),
        numberColumn(QStringLiteral("STRA_SATISK4"), QStringLiteral("İsk 4"), 40),
        numberColumn(QStringLiteral("STRA_SATISK5"), QStringLiteral("İsk 5"), 40),
        numberColumn(QStringLiteral("STRA_SATISK6"), QStringLiteral("İsk 6"), 40),
        textColumn(QStringLiteral("STHAR_NF"), QStringLiteral("Net Fiyat"), 60, false),
        textColumn(QStringLiteral("DEPO_KODU"), QStringLiteral("Depo Kodu"), 40, false),
        textColumn(QStringLiteral("INC_KEY_NO"), QStringLiteral("INC_KEY_NO"), 40, false),
        textColumn(QStringLiteral("NETTUTAR"), QStringLiteral("NETTUTAR"), 40, false),
        textColumn(QStringLiteral("EKALAN1"), QStringLiteral("Ek Alan1"), 80),
        dateColumn(QStringLiteral("VADE_TARIHI"), QStringLiteral("Vade Tarih"), 80),
        textColumn(QStringLiteral("STHAR_ODEGUN"), QStringLiteral("Vade Gün"), 45),
    };
    m_grid->setColumns(std::move(columns));
}

// The request list needs the order database, which holds the request table; the other two lists
// run on the ERP database. An order number overrides the requests box. This choice must match the
// statement picked in btnStokGetirClick, or the query would run where its tables are not found.
db::Connection& TfrmSiparisBirlestirme::listConnection() {
    if (chkSiparisBakiyeIslem->isChecked() && edtBelgeNo->text().isEmpty()) return orderDatabase();
    m_context.data->openErpDatabase();
    return m_context.data->dbNetsis();
}

// Fills in the customer of a typed order number. A number without an order puts the focus back in
// the box and leaves the customer and the list as they were.
void TfrmSiparisBirlestirme::edtBelgeNoExit() {
    if (edtBelgeNo->text().isEmpty()) return;
    db::Query query(orderDatabase());
    query.add(QStringLiteral("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'"));
    query.setText(QStringLiteral("BELGENO"), edtBelgeNo->text());
    db::ResultSet& rows = query.open();
    if (rows.isEmpty()) {
        edtBelgeNo->setFocus();
        return;
    }
    setCustomer(rows.text(QStringLiteral("CARI_KODU")));
    edtCariKodu->setFocus();
}

// A customer put into the box by a lookup or an order number acts as typing it: the previous
// customer's list closes and the card is read again.
void TfrmSiparisBirlestirme::setCustomer(const QString& code) {
    // The comparison has to come before setText, which would make the two codes equal and leave
    // the previous customer's list open.
    if (code != edtCariKodu->text()) closeList();
    edtCariKodu->setText(code);
    edtCariKoduExit();
}

void TfrmSiparisBirlestirme::orderNumberChosen() { edtBelgeNoExit(); }

void TfrmSiparisBirlestirme::customerChosen() { edtCariKoduExit(); }

// Reads the card that booking uses for condition pricing and the representative. An unknown code
// drops the card held so far, so the details of an earlier customer cannot be used for it. An
// empty box returns at once and leaves the card alone.
void TfrmSiparisBirlestirme::edtCariKoduExit() {
    if (edtCariKodu->text().isEmpty()) return;
    db::Query query(orderDatabase());
    query.add(QStringLiteral("SELECT CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS "
                             "ISKOSUL,CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD"));
    query.setText(QStringLiteral("CARI_KOD"), edtCariKodu->text());
    db::ResultSet& rows = query.open();
    if (rows.isEmpty()) {
        m_customer.reset();
        edtCariKodu->setFocus();
        return;
    }
    // The code is kept as typed, because btnEvetClick compares it with the box to see whether the
    // card still belongs to the customer shown.
    m_customer = CustomerCard{edtCariKodu->text(), rows.toBool(QStringLiteral("ISKOSUL")), rows.text(QStringLiteral("PLASIYER_KODU"))};
}

// An order number decides the list by itself and needs no customer; without one the customer is
// required and the requests box chooses between the two customer lists. The parameters bound below
// follow the same choice, since the list by order knows FISNO and the others CKOD1 and CKOD2.
void TfrmSiparisBirlestirme::btnStokGetirClick() {
    finishBookedDispatches();
    QString text;
    const QString branch = m_cmbSubeKodu->currentText();
    if (!edtBelgeNo->text().isEmpty()) {
        text = OpenOrderLines::dispatchByOrder();
    } else if (edtCariKodu->text().isEmpty()) {
        edtCariKodu->setFocus();
        return;
    } else {
        text = chkSiparisBakiyeIslem->isChecked() ? OpenOrderLines::dispatchByRequests() : OpenOrderLines::dispatchByCustomer();
    }
    db::Connection& connection = listConnection();
    db::Query query(connection);
    query.add(text).setText(QStringLiteral("SUBE_KODU"), branch);
    if (!edtBelgeNo->text().isEmpty()) {
        query.setText(QStringLiteral("FISNO"), edtBelgeNo->text());
    } else {
        query.setText(QStringLiteral("CKOD1"), edtCariKodu->text()).setText(QStringLiteral("CKOD2"), edtCariKodu->text());
    }
    showRows(query.open());
    // Emptied before the early return, so an empty list does not keep the descriptions of the list
    // before it.
    m_extras = db::ResultSet();
    if (m_grid->rowCount() == 0) return;
    const db::ResultSet& rows = m_grid->resultSet();
    db::Query extras(connection);
    // The descriptions belong to the order in the first listed row, whichever rows are selected
    // later, and are read on the connection that gave the list.
    extras.add(OpenOrderLines::extraDescriptions())
        .setText(QStringLiteral("FATIRSNO"), rows.at(0, rows.requireColumn(QStringLiteral("FATIRS_NO"))).toString())
        .setText(QStringLiteral("CKOD"), rows.at(0, rows.requireColumn(QStringLiteral("CARI_KODU"))).toString());
    m_extras = extras.open();
}

// Dispatch notes the ERP booked for this customer whose order-database side was lost are
// finished first (told after their transaction), so their requests never stay open.
void TfrmSiparisBirlestirme::finishBookedDispatches() {
    if (edtCariKodu->text().isEmpty()) return;
    // The erp:: prefix is needed: inside the class the plain name finds this method, which hides
    // the free function.
    const QStringList numbers = erp::finishBookedDispatches(orderDatabase(), edtCariKodu->text(), m_context.user->PlasiyerKodu);
    if (numbers.isEmpty()) return;
    m_context.dialogs.message(QStringLiteral("%1 numaralı irsaliye Netsis'e daha önce kaydedilmiş; sipariş bakiye işlemleri ve "
                                             "bekleyen satırları şimdi tamamlandı.").arg(numbers.join(QStringLiteral(", "))),
                              MessageKind::Caution);
}

void TfrmSiparisBirlestirme::grdStokViewSelectionChanged() {
    lblSonuc->setText(QStringLiteral("Seçilenlerin Tutarı : ")
                      + DelphiFormat::formatFloat(QStringLiteral("0.00"), selectedSum(QStringLiteral("NETTUTAR"))));
}

// A missing or malformed entry only moves the focus to its box, while trouble with the selected
// rows is explained in a message. The question to the user comes last, so it is asked only for a
// booking that has passed every check here.
bool TfrmSiparisBirlestirme::checkBeforeBooking() {
    if (m_listOpen && m_grid->rowCount() == 0) {
        edtBelgeNo->setFocus();
        return false;
    }
    if (edtCariKodu->text().isEmpty()) {
        edtCariKodu->setFocus();
        return false;
    }
    // An empty number is accepted, because book can ask the ERP for the next one; a typed number
    // must have exactly 15 characters.
    if (!edtIrsaliyeNo->text().isEmpty() && edtIrsaliyeNo->text().size() != 15) {
        edtIrsaliyeNo->setFocus();
        return false;
    }
    if (m_grid->selectedRows().empty()) {
        m_context.dialogs.message(QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."), MessageKind::Caution);
        return false;
    }
    const db::ResultSet& rows = m_grid->resultSet();
    const int customer = rows.requireColumn(QStringLiteral("STHAR_CARIKOD"));
    // The note is booked for the customer in the box, but a list fetched by order number can hold
    // another customer's lines, and the box can be changed after the list was fetched.
    for (int row : m_grid->selectedRows()) {
        if (rows.at(row, customer).toString().compare(edtCariKodu->text(), Qt::CaseInsensitive) != 0) {
            m_context.dialogs.message(QStringLiteral("Seçilen satırlardan bazıları %1 carisine ait değil. Listeyi yeniden getiriniz.")
                                          .arg(edtCariKodu->text()),
                                      MessageKind::Caution);
            return false;
        }
    }
    double deliverable = 0;
    const int column = rows.requireColumn(QStringLiteral("KESILECEKMIK"));
    // Negative quantities count as zero so that they cannot cancel out deliverable rows: -3 and 2
    // give 2, not -1. The booking then goes ahead and addLines leaves out the row with -3.
    for (int row : m_grid->selectedRows()) deliverable += qMax(0.0, db::ResultSet::doubleOf(rows.at(row, column)));
    if (deliverable <= 0) {
        m_context.dialogs.message(QStringLiteral("Teslim edilecek stok bulunamadı......"), MessageKind::Caution);
        return false;
    }
    return m_context.dialogs.confirm(QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz"));
}

void TfrmSiparisBirlestirme::btnEvetClick() {
    if (!checkBeforeBooking()) return;
    // Reads the card again when none is held or when it belongs to another code. If the customer
    // is still unknown after that, booking goes on without condition pricing and with an empty
    // representative.
    if (!m_customer || m_customer->code.compare(edtCariKodu->text(), Qt::CaseInsensitive) != 0) edtCariKoduExit();
    book();
}

// The ERP session opens before the transaction, so its messages never wait for the user while
// the order database is locked; the transaction holds the order-database side and the ERP save.
void TfrmSiparisBirlestirme::book() {
    const int branch = m_cmbSubeKodu->currentText().toInt();
    ErpSession session(m_context, branch);
    // Declared outside the try block so that the catch block can still reach the document, and
    // null there if creating it failed.
    erpapi::Document* document = nullptr;
    try {
        document = &session.newDocument(erpapi::DocumentKind::SalesDispatch);
        if (edtIrsaliyeNo->text().isEmpty() && m_context.ayar->SeriOtomatik) {
            try {
                // A separate document is used just to ask for the next number of the series; the
                // note to be booked receives it through the box when fillHeader runs. A failure
                // here gets its own text, and the outer catch block puts the general prefix in
                // front of it.
                edtIrsaliyeNo->setText(session.newDocument(erpapi::DocumentKind::SalesDispatch).nextNumber(edtSeriNo->text()));
            } catch (const erpapi::ErpError& error) {
                throw erpapi::ErpError(QStringLiteral("Fatura Kaydedilemedi. Hata mesaji: %1").arg(error.text()));
            }
        }
        const bool conditionsOn = session.conditionPricingOn(branch);
        // Condition pricing needs three things together: the branch has it switched on, a card was
        // read, and the card has a condition code.
        fillHeader(*document, conditionsOn && m_customer && m_customer->hasCondition);
        const std::vector<int> delivered = addLines(*document);
        // The order-database changes come before the ERP save, so an error in closing a request
        // stops the booking while the ERP has saved nothing. An error in the save skips the
        // commit. If the commit itself fails the ERP note already exists, and
        // finishBookedDispatches completes the order side the next time this customer's lines are
        // fetched.
        db::Transaction transaction(orderDatabase());
        finishOrderSide(delivered);
        document->save();
        // Read back from the saved document, so that printing uses the number the document carries
        // after the save.
        edtIrsaliyeNo->setText(document->header().documentNumber());
        if (afterErpSave) afterErpSave();
        transaction.commit();
    } catch (const std::exception& error) {
        if (document) {
            try {
                edtIrsaliyeNo->setText(document->header().documentNumber());
            } catch (...) {
            }
        }
        // By now the transaction object is gone, because leaving the try block destroyed it, so
        // the reset does not run inside an open transaction. The window is emptied after a failure
        // too, and the user has to fetch the lines again before another attempt.
        const QString text = QString::fromUtf8(error.what());
        resetWindow();
        session.close();
        throw erpapi::ErpError(QStringLiteral("Netsis Uyari Mesajı: %1").arg(text));
    }
    m_context.dialogs.message(QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."), MessageKind::Positive);
    // Printing has to come before the reset, which clears the number and customer boxes it reads,
    // and before the session closes, since the ERP printer is obtained from the session.
    printAfterBooking(session);
    resetWindow();
    session.close();
}

// Three of the date fields take the chosen day at midnight and the other three the present moment.
// The customer and the dates are in place before the condition steps are called.
void TfrmSiparisBirlestirme::fillHeader(erpapi::Document& document, bool conditions) {
    document.setOptionA(false);
    erpapi::Header& header = document.header();
    const QDateTime date = dtIrsTarih->date().startOfDay();
    const QDateTime now = m_context.now();
    header.set(HeaderField::DocumentNumber, edtIrsaliyeNo->text());
    header.set(HeaderField::CustomerCode, edtCariKodu->text());
    header.set(HeaderField::DocumentDate, date);
    header.setDateD(date);
    header.set(HeaderField::DateA, date);
    header.set(HeaderField::DateC, now);
    header.set(HeaderField::DateB, now);
    header.set(HeaderField::DateE, now);
    header.set(HeaderField::NumberF, 0);
    // The count must match the ACIK1 to ACIK14 columns that extraDescriptions selects. With no
    // description row the fields are not touched.
    if (!m_extras.isEmpty())
        for (int i = 1; i <= 14; ++i) header.setExtraDescription(i, m_extras.text(QStringLiteral("ACIK%1").arg(i)));
    // The two ways exclude each other: the representative is written from the card only when the
    // condition steps do not run.
    if (conditions) {
        document.conditionStep1();
        document.conditionStep2();
    } else {
        document.setOptionB(true);
        header.set(HeaderField::RepCode, m_customer ? m_customer->repCode : QString());
    }
    if (m_context.properties->ProjeAktif) header.set(HeaderField::ProjectCode, m_context.properties->ProjeKodu);
}

// Selected rows in selection order; an order line listed twice (through two balance requests)
// is delivered once. Gives the delivered rows.
std::vector<int> TfrmSiparisBirlestirme::addLines(erpapi::Document& document) {
    const db::ResultSet& rows = m_grid->resultSet();
    const auto value = [&rows](int row, const QString& column) { return rows.at(row, rows.requireColumn(column)); };
    QSet<QString> lines;
    std::vector<int> delivered;
    for (int row : m_grid->selectedRows()) {
        const double quantity = db::ResultSet::doubleOf(value(row, QStringLiteral("KESILECEKMIK")));
        // Rows with nothing deliverable are dropped here, for instance a line whose warehouse
        // stock is zero, and they are not in the returned list either. Their awaiting rows are
        // therefore left alone.
        if (quantity <= 0) continue;
        const QString orderLine = value(row, QStringLiteral("FISNO")).toString() + u'/' + value(row, QStringLiteral("STRA_SIPKONT")).toString();
        if (lines.contains(orderLine)) continue;
        lines.insert(orderLine);
        delivered.push_back(row);
        erpapi::Line& line = document.newLine(value(row, QStringLiteral("STOK_KODU")).toString());
        line.set(LineField::Quantity, quantity);
        line.set(LineField::GrossPrice, db::ResultSet::doubleOf(value(row, QStringLiteral("STHAR_BF"))));
        // Together with the line number below, this records on the dispatch line which order line
        // it came from.
        line.set(LineField::OrderNumber, value(row, QStringLiteral("FISNO")).toString());
        line.set(LineField::OrderLineNumber, db::ResultSet::intOf(value(row, QStringLiteral("STRA_SIPKONT"))));
        line.setDiscount(1, db::ResultSet::doubleOf(value(row, QStringLiteral("STHAR_SATISK1"))));
        line.setDiscount(2, db::ResultSet::doubleOf(value(row, QStringLiteral("STHAR_SATISK2"))));
        line.setDiscount(3, db::ResultSet::doubleOf(value(row, QStringLiteral("STRA_SATISK3"))));
        line.setDiscount(4, db::ResultSet::doubleOf(value(row, QStringLiteral("STRA_SATISK4"))));
        line.setDiscount(5, db::ResultSet::doubleOf(value(row, QStringLiteral("STRA_SATISK5"))));
        line.setDiscount(6, db::ResultSet::doubleOf(value(row, QStringLiteral("STRA_SATISK6"))));
        line.set(LineField::NetPrice, db::ResultSet::doubleOf(value(row, QStringLiteral("STHAR_NF"))));
        line.set(LineField::WarehouseCode, db::ResultSet::intOf(value(row, QStringLiteral("DEPO_KODU"))));
        line.set(LineField::LineNote, ekAlan(value(row, QStringLiteral("EKALAN1"))));
        // Passed on as the raw value, without a conversion, unlike the numbers around it.
        line.set(LineField::DueDate, value(row, QStringLiteral("VADE_TARIHI")));
        line.set(LineField::PaymentDays, db::ResultSet::intOf(value(row, QStringLiteral("STHAR_ODEGUN"))));
        if (m_context.properties->ProjeAktif) line.set(LineField::ProjectCode, m_context.properties->ProjeKodu);
    }
    return delivered;
}

// The order-database side of the delivered rows: their awaiting rows are deleted (a failure
// there leaves the booking alone) and, with the requests box ticked, every request of a
// delivered line is closed; rows listed without a request key have none to close.
void TfrmSiparisBirlestirme::finishOrderSide(const std::vector<int>& delivered) {
    // The row numbers in delivered point into this result set, so the list must not be fetched
    // again or closed between addLines and this call.
    const db::ResultSet& rows = m_grid->resultSet();
    const auto value = [&rows](int row, const QString& column) { return rows.at(row, rows.requireColumn(column)); };
    for (int row : delivered) {
        bool numeric = false;
        const int orderNo = value(row, QStringLiteral("ACIKLAMA")).toString().toInt(&numeric);
        // ACIKLAMA serves as the order number in the order database only if it is a whole number:
        // 4512 deletes the awaiting rows of order 4512 for this stock code. Other text converts to
        // 0, and without this check the rows of order 0 would be deleted. The requests below are
        // closed regardless of this skip.
        if (!numeric) continue;
        try {
            db::Query remove(orderDatabase());
            remove.add(QStringLiteral("delete from tb_siparis_temp where siparis_no=:siparis_no and stok_kodu=:stok_kodu"));
            remove.setInt(QStringLiteral("siparis_no"), orderNo).setText(QStringLiteral("stok_kodu"), value(row, QStringLiteral("STOK_KODU")).toString());
            remove.execute();
        } catch (const std::exception&) {
            // The awaiting rows are a convenience; a failure here leaves the booking alone.
        }
    }
    if (!chkSiparisBakiyeIslem->isChecked()) return;
    // Unlike the deletes above, an error here is not caught, so it ends the booking before the ERP
    // save. The search covers the whole list, which brings in the requests of twin rows that
    // addLines left out.
    for (int key : requestKeysOfLines(rows, delivered)) closeBalanceRequest(orderDatabase(), key, m_context.user->PlasiyerKodu);
}

// The booked number and the booked document's customer are printed, never what was typed.
void TfrmSiparisBirlestirme::printAfterBooking(ErpSession& session) {
    if (!chkBasim->isChecked()) return;
    const QString number = edtIrsaliyeNo->text();
    const QString customer = edtCariKodu->text();
    // The note is already booked and committed at this point, so a printing error is only shown as
    // a message and must not reach the caller as a failed booking.
    try {
        if (m_context.properties->IrsaliyeOzelBasim) {
            OrderControlSheet(m_context).print(number, customer, this);
        } else {
            session.newPrinter().print(erpapi::DocumentKind::SalesDispatch, number, customer);
        }
    } catch (const std::exception& error) {
        m_context.dialogs.message(QStringLiteral("Irsaliye Basılamadı. Hata mesaji: %1").arg(QString::fromUtf8(error.what())),
                                  MessageKind::Caution);
    }
}

// Used after success and after failure. The series, the branch and the print box keep their values
// for the next note. The boxes are emptied before the focus moves, so exit handlers set off by
// that move find them empty and return at once.
void TfrmSiparisBirlestirme::resetWindow() {
    edtBelgeNo->clear();
    edtCariKodu->clear();
    edtIrsaliyeNo->clear();
    dtIrsTarih->setDate(m_context.now().date());
    closeList();
    // Dropping the card makes the next booking read it again, even for the same customer.
    m_customer.reset();
    edtCariKodu->setFocus();
}

}  // namespace kv::erp
