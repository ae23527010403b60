/*
 * Transfers one order from the order database into the ERP as a customer order and marks it there
 * as transferred. actTicariExecute runs checksPass and then transfer, which works through one
 * ErpSession: it looks for an earlier booking, builds the document if there is none, and claims,
 * saves and records the order in one transaction. The column onaylanmis carries the state, H while
 * the order waits and E once it is transferred. The box edtSiparisNo holds the ERP number
 * throughout, whether typed, drawn or booked.
 */
#include "NetsisBilgiPanel.h"

#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "core/SilentAbort.h"
#include "db/Query.h"
#include "db/SqlLiteral.h"
#include "db/Transaction.h"
#include "erp/ErpSession.h"
#include "erp/IslemlerTab.h"
#include "widgets/Dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kv::erp {

using erpapi::HeaderField;
using erpapi::LineField;

namespace {

// The ERP's stock code of an order line: the code before its first "_K".
QString erpStockCode(const QString& code) {
    // The first match cuts: ABC_K12 gives ABC, A_K1_K2 gives A.
    const qsizetype cut = code.indexOf(QStringLiteral("_K"));
    return cut < 0 ? code : code.left(cut);
}

}  // namespace

NetsisBilgiPanel::NetsisBilgiPanel(AppContext& context, QWidget* parent)
    : QGroupBox(QStringLiteral("Netsis Bilgi Ekranı"), parent), m_context(context) {
    setObjectName(QStringLiteral("pnlNetsisBilgi"));
    buildLayout();
    edtSeriNo->setText(context.ayar->SeriNo);
    dtSipTarih->setDate(context.now().date());
    chkBasim->setChecked(context.properties->IsPrintCheck);
    // The representative list and its label show once an order with lines is loaded.
    lblPlasiyerKodu->hide();
    cmbPlasiyerKodu->hide();
    // window() is asked when the dispatch window opens, not now, because the panel may not yet sit
    // in its final window during construction.
    openDispatch = [this](const QString& customer) { IslemlerTab::openDispatch(m_context, window(), customer); };
}

void NetsisBilgiPanel::buildLayout() {
    edtSiparisNo = new QLineEdit(this);
    edtSiparisNo->setObjectName(QStringLiteral("edtSiparisNo"));
    edtSiparisNo->setMaxLength(15);
    edtSiparisNo->setMinimumWidth(edtSiparisNo->fontMetrics().horizontalAdvance(QStringLiteral("A00000000000000")) + 16);
    edtSeriNo = new QLineEdit(this);
    edtSeriNo->setObjectName(QStringLiteral("edtSeriNo"));
    edtSeriNo->setMaxLength(1);
    edtSeriNo->setMaximumWidth(30);
    dtSipTarih = new QDateEdit(this);
    dtSipTarih->setObjectName(QStringLiteral("dtSipTarih"));
    dtSipTarih->setCalendarPopup(true);
    dtSipTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    chkBasim = new QCheckBox(QStringLiteral("Basım"), this);
    chkBasim->setObjectName(QStringLiteral("chkBasim"));
    lblPlasiyerKodu = new QLabel(QStringLiteral("Plasiyer Kodu"), this);
    lblPlasiyerKodu->setObjectName(QStringLiteral("lblPlasiyerKodu"));
    cmbPlasiyerKodu = new QComboBox(this);
    cmbPlasiyerKodu->setObjectName(QStringLiteral("cmbPlasiyerKodu"));
    cmbPlasiyerKodu->setMinimumWidth(200);
    edtCevap = new QLineEdit(this);
    edtCevap->setObjectName(QStringLiteral("edtCevap"));
    edtCevap->setMaxLength(280);
    actTicari = new QAction(QStringLiteral("Netsis'e Aktar"), this);
    actTicari->setObjectName(QStringLiteral("actTicari"));
    connect(actTicari, &QAction::triggered, this, &NetsisBilgiPanel::actTicariExecute);
    btnNetsisAktarim = new QPushButton(actTicari->text(), this);
    btnNetsisAktarim->setObjectName(QStringLiteral("btnNetsisAktarim"));
    btnNetsisAktarim->setAutoDefault(false);
    connect(btnNetsisAktarim, &QPushButton::clicked, actTicari, &QAction::trigger);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Sipariş No"), this), 0, 0);
    auto* number = new QHBoxLayout;
    number->addWidget(edtSeriNo);
    number->addWidget(edtSiparisNo, 1);
    layout->addLayout(number, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Tarih"), this), 0, 2);
    layout->addWidget(dtSipTarih, 0, 3);
    layout->addWidget(chkBasim, 0, 4);
    layout->addWidget(lblPlasiyerKodu, 1, 0);
    layout->addWidget(cmbPlasiyerKodu, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Cevap"), this), 2, 0);
    layout->addWidget(edtCevap, 2, 1, 1, 4);
    layout->addWidget(btnNetsisAktarim, 0, 5, 3, 1);
    layout->setColumnStretch(1, 1);
}

// Must be called before a transfer: the checks and the booking read the order through these
// callables, and actTicariExecute does nothing while header is unset.
void NetsisBilgiPanel::setOrder(TransferOrder order) { m_order = std::move(order); }

void NetsisBilgiPanel::setRepresentatives(const db::ResultSet& representatives) {
    cmbPlasiyerKodu->clear();
    const int code = representatives.columnIndex(QStringLiteral("PLASIYER_KODU"));
    const int name = representatives.columnIndex(QStringLiteral("PLASIYER_ACIKLAMA"));
    // Without a PLASIYER_KODU column the loop never runs and the list stays empty. An item shows
    // code and name, as in "12 - Name", but carries the bare code as its data, which
    // chosenRepresentative returns.
    for (int row = 0; row < representatives.rowCount() && code >= 0; ++row) {
        const QString value = representatives.at(row, code).toString();
        const QString text = name >= 0 ? value + QStringLiteral(" - ") + representatives.at(row, name).toString() : value;
        cmbPlasiyerKodu->addItem(text, value);
    }
    // A QComboBox selects the first item added to it; without this reset the order would go out
    // with that representative though nobody picked one.
    cmbPlasiyerKodu->setCurrentIndex(-1);
    const bool repChange = m_context.properties->IsPlasiyerChange;
    lblPlasiyerKodu->setVisible(repChange);
    cmbPlasiyerKodu->setVisible(repChange);
}

QString NetsisBilgiPanel::header(const QString& column) const {
    const db::ResultSet& row = m_order.header();
    return row.isEmpty() ? QString() : row.text(column);
}

// The representative picked in the list; with nothing picked the order keeps its card's one.
QString NetsisBilgiPanel::chosenRepresentative() const {
    if (!m_context.properties->IsPlasiyerChange || cmbPlasiyerKodu->currentIndex() < 0)
        return header(QStringLiteral("kart_plasiyer_kodu"));
    return cmbPlasiyerKodu->currentData().toString();
}

// Runs before any ERP session exists. A refusal at the confirmation or by the database also closes
// the order window; the earlier ones leave it open so that the order can be completed. Header
// edits are saved first, so the checks come after them.
bool NetsisBilgiPanel::checksPass() {
    if (m_order.saveHeaderEdits) m_order.saveHeaderEdits();
    if (m_context.ayar->MuhasebeOnay && header(QStringLiteral("muhasebe_onay")) == u"H") {
        m_context.dialogs.message(QStringLiteral("Muhasebe Onayından sonra netsise çevirebilirsiniz...."), MessageKind::Caution);
        return false;
    }
    if (m_order.lines().isEmpty()) {
        m_context.dialogs.message(QStringLiteral("Siparişte Kalem Bilgileri Bulunamadı"), MessageKind::Caution);
        return false;
    }
    // An empty number passes, because buildDocument can draw one; a typed number must fill all 15
    // places. With 7 characters the focus returns to the box and no message is shown.
    if (!edtSiparisNo->text().isEmpty() && edtSiparisNo->text().size() != 15) {
        edtSiparisNo->setFocus();
        return false;
    }
    if (m_order.cariKodu().isEmpty()) {
        m_context.dialogs.message(QStringLiteral("Sipariş Üst Bilgileri Bulunamadı"), MessageKind::Caution);
        return false;
    }
    if (!m_context.dialogs.confirm(QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz"))) {
        m_order.closeWindow();
        return false;
    }
    // The loaded order may be older than the database, so its state is asked again. This spares a
    // needless ERP session; the decision between two users falls in claimOrder, inside the
    // transaction.
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("select siparis_no from tb_siparis where onaylanmis='H' and siparis_no=:siparis_no"))
        .setText(QStringLiteral("siparis_no"), header(QStringLiteral("siparis_no")));
    if (query.open().isEmpty()) {
        m_context.dialogs.message(QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız.."), MessageKind::Caution);
        m_order.closeWindow();
        return false;
    }
    return true;
}

// Inside the transaction the order row is claimed while it is still waiting: a second office
// user transferring the same order meanwhile finds it taken and is refused before any booking.
bool NetsisBilgiPanel::claimOrder() {
    db::Query claim(m_context.data->dbSirket());
    // Writes back the value it tests for: the data stays the same, but the row is locked until the
    // transaction ends, and the row count tells whether the order was still waiting. H must stay
    // in place here, because recordTransfer tests for it again.
    claim.add(QStringLiteral("update tb_siparis set onaylanmis='H' where siparis_no=:siparis_no and onaylanmis='H'"))
        .setInt(QStringLiteral("siparis_no"), header(QStringLiteral("siparis_no")).toInt());
    return claim.execute() > 0;
}

// The ERP order already booked for this order (its description carries the order number): a
// booking whose order-database side was lost (a failure or an ended program after the ERP saved).
QString NetsisBilgiPanel::bookedEarlier(ErpSession& session) {
    erpapi::Query& query = session.newQuery();
    // ACIKLAMA and CARI_KODU are searched with the values fillHeader writes as Description and
    // CustomerCode. The two places must stay in step, or a lost booking is not recognised and the
    // order is booked twice.
    query.open(QStringLiteral("SELECT FATIRS_NO FROM TBLSIPAMAS WHERE FTIRSIP='6' AND ACIKLAMA=%1 AND CARI_KODU=%2")
                   .arg(db::quotedLiteral(header(QStringLiteral("siparis_no"))),
                        db::quotedLiteral(header(QStringLiteral("kayit_carikodu")))));
    return query.hasRow() ? query.fieldText(QStringLiteral("FATIRS_NO")) : QString();
}

void NetsisBilgiPanel::actTicariExecute() {
    if (!m_order.header || !checksPass()) return;
    if (!transfer()) return;
    // Reached after an order found as booked earlier too. The dispatch window comes before
    // closeWindow because its customer is still read from the order.
    if (m_context.properties->IsIrsaliye
        && m_context.dialogs.confirm(QStringLiteral("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?")))
        openDispatch(header(QStringLiteral("kayit_carikodu")));
    m_order.closeWindow();
}

// The ERP session opens before the transaction, so its messages never wait for the user while
// the order database is locked; the transaction holds only the claim, the ERP save and the
// order's update. An order the ERP already holds is finished with that number, not booked again.
bool NetsisBilgiPanel::transfer() {
    const int branch = header(QStringLiteral("SUBE_KODU")).toInt();
    ErpSession session(m_context, branch);
    // Belongs to the session and is valid only until session.close(); null after the lookup means
    // the ERP already holds the order.
    erpapi::Document* document = nullptr;
    QString booked;
    bool claimed = false;
    try {
        booked = bookedEarlier(session);
        if (booked.isEmpty()) document = &buildDocument(session, branch);
        db::Transaction transaction(m_context.data->dbSirket());
        claimed = claimOrder();
        if (claimed) {
            if (document) booked = saveDocument(*document);
            // The transaction cannot take back the ERP save. If this update or the commit fails,
            // the ERP keeps the order while the row still waits with H, and the next attempt finds
            // it through bookedEarlier.
            recordTransfer(booked);
            transaction.commit();
        }
    } catch (const std::exception& error) {
        // Read before session.close(), which releases the document. A number left in the box is
        // used again by the next attempt instead of a new one being drawn.
        if (document) edtSiparisNo->setText(document->header().documentNumber());
        const QString text = QString::fromUtf8(error.what());
        // After a kernel that could not be created close() throws SilentAbort, so the ErpError
        // below is not raised then.
        session.close();
        throw erpapi::ErpError(QStringLiteral("Netsis Uyari Mesajı: %1").arg(text));
    }
    // Another transfer took the order after checksPass had seen it waiting. Nothing was saved in
    // the ERP, and the session is closed before the message waits for the user.
    if (!claimed) {
        session.close();
        m_context.dialogs.message(QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız.."), MessageKind::Caution);
        m_order.closeWindow();
        return false;
    }
    edtSiparisNo->setText(booked);
    // Nothing was booked this time, so nothing is printed; returning true still lets the caller
    // offer the dispatch and close the window.
    if (!document) {
        session.close();
        m_context.dialogs.message(
            QStringLiteral("Sipariş Netsis'e daha önce %1 numarasıyla aktarılmış; yeniden aktarılmadı, sipariş bu numarayla "
                           "aktarıldı olarak kaydedildi.").arg(booked),
            MessageKind::Caution);
        return true;
    }
    afterTransfer(session, booked);
    return true;
}

// Numbering, the condition-pricing switch, the header and the lines of the ERP order.
erpapi::Document& NetsisBilgiPanel::buildDocument(ErpSession& session, int branch) {
    // A number is drawn only for an empty box with SeriOtomatik on. The document made here serves
    // just for the numbering; the order gets its own below.
    if (edtSiparisNo->text().isEmpty() && m_context.ayar->SeriOtomatik) {
        try {
            edtSiparisNo->setText(session.newDocument(erpapi::DocumentKind::CustomerOrder).nextNumber(edtSeriNo->text()));
        } catch (const erpapi::ErpError& error) {
            throw erpapi::ErpError(QStringLiteral("Numara Alınamadı. Hata mesaji: %1").arg(error.text()));
        }
    }
    // Condition pricing needs both the branch's switch in the ERP and ISKOSUL equal to 1 on the
    // order. fillHeader and addLines must get the same answer, since the one runs the condition
    // steps and the other reads the priced lines.
    const bool conditions = session.conditionPricingOn(branch) && header(QStringLiteral("ISKOSUL")).toInt() == 1;
    erpapi::Document& document = session.newDocument(erpapi::DocumentKind::CustomerOrder);
    document.setOptionA(false);
    fillHeader(document, conditions);
    addLines(document, conditions);
    return document;
}

QString NetsisBilgiPanel::saveDocument(erpapi::Document& document) {
    document.save();
    // Read back after the save, because this number, not the one typed or drawn before, goes into
    // entegre_no.
    const QString booked = document.header().documentNumber();
    edtSiparisNo->setText(booked);
    // Runs between the ERP save and the order's update; an exception from here reaches transfer's
    // catch with the ERP order already booked.
    if (afterErpSave) afterErpSave();
    return booked;
}

void NetsisBilgiPanel::fillHeader(erpapi::Document& document, bool conditions) {
    erpapi::Header& head = document.header();
    const QDateTime date = dtSipTarih->date().startOfDay();
    head.set(HeaderField::DocumentNumber, edtSiparisNo->text());
    head.set(HeaderField::CustomerCode, header(QStringLiteral("kayit_carikodu")));
    head.set(HeaderField::DocumentDate, date);
    head.set(HeaderField::DateA, date);
    head.set(HeaderField::DateC, date);
    head.set(HeaderField::DateB, date);
    head.setDateD(date);
    if (conditions) {
        document.conditionStep1();
        document.conditionStep2();
    } else {
        document.setOptionB(true);
        head.set(HeaderField::RepCode, header(QStringLiteral("kart_plasiyer_kodu")));
    }
    // Set after both branches, so a representative picked in the list replaces the card's one.
    head.set(HeaderField::RepCode, chosenRepresentative());
    head.set(HeaderField::Description, header(QStringLiteral("siparis_no")));
    head.setExtraDescription(3, header(QStringLiteral("SEVKTIPI")));
    head.setExtraDescription(4, header(QStringLiteral("SEVKFIRMA")));
    // The note is spread over three slots of 100 characters: one of 250 fills slots 8 and 9 and
    // puts 50 into slot 10. A shorter note leaves the later slots empty, and text past 300 is cut.
    const QString note = header(QStringLiteral("siparis_not")).left(300);
    head.setExtraDescription(8, note.mid(0, 100));
    head.setExtraDescription(9, note.mid(100, 100));
    head.setExtraDescription(10, note.mid(200, 100));
    head.setExtraDescription(11, header(QStringLiteral("plasiyermi")) == u"E" ? header(QStringLiteral("plasiyer_kodu"))
                                                                              : header(QStringLiteral("kayit_carikodu")));
    if (m_order.header().toBool(QStringLiteral("ISNAKLIYE"))) {
        head.setExtraDescription(14, QStringLiteral("NAKLİYE YAZILACAK"));
        head.set(HeaderField::FreightAmount, m_order.header().toDouble(QStringLiteral("NAKLIYE_TUTAR")));
    }
    if (m_context.properties->FCompanyBr == u"torvesk") head.set(HeaderField::Marker, QStringLiteral("E"));
    if (m_context.properties->ProjeAktif) head.set(HeaderField::ProjectCode, m_context.properties->ProjeKodu);
}

void NetsisBilgiPanel::addLines(erpapi::Document& document, bool conditions) {
    const db::ResultSet& lines = m_order.lines();
    const double multiplier = m_order.header().toDouble(QStringLiteral("CARICARPAN"));
    const auto value = [&lines](int row, const QString& column) { return lines.at(row, lines.requireColumn(column)); };
    for (int p = 0; p < lines.rowCount(); ++p) {
        erpapi::Line& line = document.newLine(erpStockCode(value(p, QStringLiteral("STOK_KODU")).toString()));
        line.set(LineField::Quantity, db::ResultSet::doubleOf(value(p, QStringLiteral("MIKTAR"))));
        // Index p fits both the order row and the ERP line because the document is new and each
        // pass adds one line; skipping a row would shift every later lookup. With conditions the
        // values come from the priced line, otherwise from the document's own line.
        erpapi::Line& reference = conditions ? document.pricedLineAt(p) : document.lineAt(p);
        line.set(LineField::WarehouseCode, db::ResultSet::intOf(value(p, QStringLiteral("DEPO_KODU"))));
        line.set(LineField::NumberG, reference.value(LineField::NumberG));
        line.set(LineField::NumberH, reference.value(LineField::NumberG));
        // Scaled by the order's CARICARPAN: an amount of 10 with a factor of 1.2 is written as 12.
        line.set(LineField::AmountJ, reference.value(LineField::AmountJ).toDouble() * multiplier);
        line.set(LineField::VatRate, db::ResultSet::doubleOf(value(p, QStringLiteral("KDV_ORANI"))));
        for (int i = 1; i <= 6; ++i) line.setDiscount(i, db::ResultSet::doubleOf(value(p, QStringLiteral("isk%1").arg(i))));
        line.set(LineField::GrossPrice, db::ResultSet::doubleOf(value(p, QStringLiteral("brutfiyat"))));
        if (conditions) {
            line.set(LineField::PaymentDays, reference.value(LineField::PaymentDays));
            line.set(LineField::DueDate, reference.value(LineField::DueDate));
        }
        line.set(LineField::LineNote, value(p, QStringLiteral("sp_not")).toString());
        if (m_context.properties->ProjeAktif) line.set(LineField::ProjectCode, m_context.properties->ProjeKodu);
    }
}

void NetsisBilgiPanel::recordTransfer(const QString& bookedNumber) {
    db::Query update(m_context.data->dbSirket());
    // The condition still matches because claimOrder left H in place. The change to E is what
    // makes checksPass and claimOrder refuse the order from then on.
    update.add(QStringLiteral("update tb_siparis set siparis_yanit=:siparis_yanit, onaylanmis='E', onay_tarih=GETDATE(), "
                              "aktaran=:aktaran, entegre='E', entegre_no=:entegre_no where siparis_no=:siparis_no and onaylanmis='H'"))
        .setText(QStringLiteral("siparis_yanit"), edtCevap->text())
        .setText(QStringLiteral("aktaran"), m_context.user->KullaniciKodu)
        .setText(QStringLiteral("entegre_no"), bookedNumber)
        .setInt(QStringLiteral("siparis_no"), header(QStringLiteral("siparis_no")).toInt());
    update.execute();
}

// The printout shows the number the ERP booked and the booked document's customer.
void NetsisBilgiPanel::afterTransfer(ErpSession& session, const QString& bookedNumber) {
    m_context.dialogs.message(QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."), MessageKind::Positive);
    if (chkBasim->isChecked()) {
        // The order is booked and committed by now, so a failed print is only reported and must
        // not reach the caller as a failed transfer. The session stays open until after this,
        // since the printer is made through it.
        try {
            session.newPrinter().print(erpapi::DocumentKind::CustomerOrder, bookedNumber, header(QStringLiteral("kayit_carikodu")));
        } catch (const std::exception& error) {
            m_context.dialogs.message(QStringLiteral("Sipariş Basılamadı. Hata mesaji: %1").arg(QString::fromUtf8(error.what())),
                                      MessageKind::Caution);
        }
    }
    session.close();
}

}  // namespace kv::erp
