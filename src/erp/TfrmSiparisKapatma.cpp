/*
 * Two windows follow one path here: a criterion is typed, looked up in the order database when its
 * box is left, and used to fetch open order lines into the grid, whose selected rows go to
 * closeOrderLines after a confirmation. One window searches by order number or customer, the other
 * by brand. The grid, the branch box and the open-list flag belong to the base window, so both
 * classes work on that shared state and a fetch through showRows has to come before closing.
 */
#include "TfrmSiparisKapatma.h"

#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "core/EngChange.h"
#include "db/Query.h"
#include "erp/ListColumns.h"
#include "erp/OpenOrderLines.h"
#include "erp/OrderClosing.h"
#include "lookup/RehberCreate.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace kv::erp {

namespace {

// True when the statement finds a row for the value.
bool found(db::Connection& connection, const QString& statement, const QString& parameter, const QString& value) {
    // The statement must contain the parameter under the name passed in, without its colon:
    // BELGENO goes with :BELGENO. Which columns it selects does not matter, because just the
    // presence of a row is tested.
    db::Query query(connection);
    query.add(statement).setText(parameter, value);
    return !query.open().isEmpty();
}

}  // namespace

TfrmSiparisKapatma::TfrmSiparisKapatma(AppContext& context, QWidget* parent)
    : ErpListWindow(context, QStringLiteral("frmSiparisKapatma"), parent) {
    setWindowTitle(QStringLiteral("Sipariş Kapatma"));
    // The criteria widgets are created first, since the layout, the connections and the click
    // handlers below all use these pointers.
    const OrderCriteria criteria = addOrderCriteria();
    edtBelgeNo = criteria.belgeNo;
    edtCariKodu = criteria.cariKodu;
    chkSiparisBakiyeIslem = criteria.bakiyeIslem;
    btnStokGetir = criteria.stokGetir;
    btnEvet = addButton(QStringLiteral("btnEvet"), QStringLiteral("Siparişleri Kapat"));
    layOut(criteria.row, rightAligned({btnEvet}));
    m_grid->setColumns(ListColumns::closingList());

    // Qt emits editingFinished on Enter or when the box loses focus, not on each keystroke, so the
    // database lookup runs once per finished entry.
    connect(edtBelgeNo, &QLineEdit::editingFinished, this, &TfrmSiparisKapatma::edtBelgeNoExit);
    connect(edtCariKodu, &QLineEdit::editingFinished, this, &TfrmSiparisKapatma::edtCariKoduExit);
    connect(btnStokGetir, &QPushButton::clicked, this, &TfrmSiparisKapatma::btnStokGetirClick);
    connect(btnEvet, &QPushButton::clicked, this, &TfrmSiparisKapatma::btnEvetClick);
    fillBranches();
    resize(1100, 650);
}

// An empty box passes, because the search can go by customer instead. An unknown number gets the
// focus back, but its text stays and nothing is fetched or closed here.
void TfrmSiparisKapatma::edtBelgeNoExit() {
    if (!edtBelgeNo->text().isEmpty()
        && !found(orderDatabase(), QStringLiteral("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'"),
                  QStringLiteral("BELGENO"), edtBelgeNo->text()))
        edtBelgeNo->setFocus();
}

void TfrmSiparisKapatma::edtCariKoduExit() {
    if (!edtCariKodu->text().isEmpty()
        && !found(orderDatabase(), QStringLiteral("SELECT CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD"),
                  QStringLiteral("CARI_KOD"), edtCariKodu->text()))
        edtCariKodu->setFocus();
}

// The order number wins over the customer: with both boxes filled, the customer code and the check
// box play no part in the fetch. With both empty, the customer box gets the focus and the grid
// stays as it was.
void TfrmSiparisKapatma::btnStokGetirClick() {
    db::Query query(orderDatabase());
    if (!edtBelgeNo->text().isEmpty()) {
        query.add(OpenOrderLines::closingByOrder()).setText(QStringLiteral("FISNO"), edtBelgeNo->text());
    } else if (edtCariKodu->text().isEmpty()) {
        edtCariKodu->setFocus();
        return;
    } else {
        query.add(chkSiparisBakiyeIslem->isChecked() ? OpenOrderLines::closingByRequests() : OpenOrderLines::closingByCustomer());
        // Both customer statements take the same code under two parameter names, so the two must
        // be set together.
        query.setText(QStringLiteral("CKOD1"), edtCariKodu->text()).setText(QStringLiteral("CKOD2"), edtCariKodu->text());
    }
    // The branch applies to whichever statement was chosen above, so each of them has to name
    // SUBE_KODU.
    query.setText(QStringLiteral("SUBE_KODU"), m_cmbSubeKodu->currentText());
    showRows(query.open());
}

void TfrmSiparisKapatma::btnEvetClick() {
    // An open list without rows returns quietly to the order number. When no list is open, control
    // falls through to the selection check below.
    if (m_listOpen && m_grid->rowCount() == 0) {
        edtBelgeNo->setFocus();
        return;
    }
    if (m_grid->selectedRows().empty()) {
        m_context.dialogs.message(QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."), MessageKind::Caution);
        return;
    }
    if (!m_context.dialogs.confirm(QStringLiteral("Siparişler Kapatılacak. Eminmisiniz"))) return;
    // The selected row numbers refer to the result set passed beside them, so the two must come
    // from the same grid state. The branch is read from the box at this moment, not remembered
    // from the fetch, and toInt gives 0 for text that is not a number.
    closeOrderLines(m_context, m_grid->resultSet(), m_grid->selectedRows(), m_cmbSubeKodu->currentText().toInt(),
                    chkSiparisBakiyeIslem->isChecked(), [this] {
                        // This callback captures the window, which must therefore still exist when
                        // it runs. Clearing the boxes from code does not emit editingFinished, so
                        // no lookup follows.
                        m_context.dialogs.message(QStringLiteral("Siparişler Kapatıldı"), MessageKind::Positive);
                        edtBelgeNo->clear();
                        edtCariKodu->clear();
                        chkSiparisBakiyeIslem->setChecked(false);
                        closeList();
                    });
}

TfrmMarkaSiparisKapatma::TfrmMarkaSiparisKapatma(AppContext& context, QWidget* parent)
    : ErpListWindow(context, QStringLiteral("frmMarkaSiparisKapatma"), parent) {
    setWindowTitle(QStringLiteral("Sipariş Kapatma"));
    edtMarka = addSearchBox(QStringLiteral("edtMarka"));
    auto* btnCariRehber = addButton(QStringLiteral("btnCariRehber"), QStringLiteral("..."));
    btnStokGetir = addButton(QStringLiteral("btnStokGetir"), QStringLiteral("Stokları Getir"));
    btnEvet = addButton(QStringLiteral("btnEvet"), QStringLiteral("Siparişleri Kapat"));
    layOut({label(QStringLiteral("Marka")), edtMarka, btnCariRehber, label(QStringLiteral("Şube Kodu")), m_cmbSubeKodu,
            btnStokGetir},
           rightAligned({btnEvet}));
    m_grid->setColumns(ListColumns::closingList());

    // Editing the brand closes the list, so rows fetched for one brand do not stay open under
    // another.
    closeListOnEdit(edtMarka);
    connect(edtMarka, &QLineEdit::editingFinished, this, &TfrmMarkaSiparisKapatma::edtMarkaExit);
    connect(btnCariRehber, &QPushButton::clicked, this, [this] {
        const QString brand = RehberCreate(m_context, rbMarka, false);
        // An empty result leaves the typed brand alone. A chosen brand is set by setText, which
        // resets the modified flag, so edtMarkaExit skips the lookup for it.
        if (!brand.isEmpty()) edtMarka->setText(brand);
    });
    connect(btnStokGetir, &QPushButton::clicked, this, &TfrmMarkaSiparisKapatma::btnStokGetirClick);
    connect(btnEvet, &QPushButton::clicked, this, &TfrmMarkaSiparisKapatma::btnEvetClick);
    fillBranches();
    resize(1100, 650);
}

// A brand that is not found keeps the focus once; leaving again is not blocked, so the focus
// is never trapped in the box.
void TfrmMarkaSiparisKapatma::edtMarkaExit() {
    if (edtMarka->text().isEmpty() || !edtMarka->isModified()) return;
    // Clearing the flag before the lookup is what lets the second exit through: after an unknown
    // brand the focus returns once, and leaving again without typing stops at the check above. New
    // typing sets the flag again.
    edtMarka->setModified(false);
    if (!found(orderDatabase(), QStringLiteral("SELECT MARKA FROM VW_MARKA WHERE MARKA =:MARKA "), QStringLiteral("MARKA"),
               EngChange(edtMarka->text())))
        edtMarka->setFocus();
}

void TfrmMarkaSiparisKapatma::btnStokGetirClick() {
    if (edtMarka->text().isEmpty()) {
        edtMarka->setFocus();
        return;
    }
    db::Query query(orderDatabase());
    // The branch parameter is spelled SUBEKODU in this statement, unlike SUBE_KODU in the order
    // and customer lists.
    query.add(OpenOrderLines::closingByBrand())
        .setText(QStringLiteral("SUBEKODU"), m_cmbSubeKodu->currentText())
        .setText(QStringLiteral("MKOD"), edtMarka->text());
    showRows(query.open());
}

void TfrmMarkaSiparisKapatma::btnEvetClick() {
    if (m_listOpen && m_grid->rowCount() == 0) {
        edtMarka->setFocus();
        return;
    }
    if (m_grid->selectedRows().empty()) {
        m_context.dialogs.message(QStringLiteral("Kapatılacak satırları seçmelisiniz..."), MessageKind::Caution);
        return;
    }
    if (!m_context.dialogs.confirm(QStringLiteral("Siparişler Kapatılacak. Eminmisiniz"))) return;
    // This window has no check box for the request balance, so the argument is fixed to false.
    closeOrderLines(m_context, m_grid->resultSet(), m_grid->selectedRows(), m_cmbSubeKodu->currentText().toInt(), false, [this] {
        m_context.dialogs.message(QStringLiteral("Siparişler Kapatıldı"), MessageKind::Positive);
        edtMarka->clear();
        closeList();
    });
}

}  // namespace kv::erp
