/*
 * Gives the ERP list windows their common controls and one rule about the list: it is closed once
 * the search values it was read with change. A derived window builds its criteria with
 * addOrderCriteria or addSearchBox, hands them to layOut and fills the grid through showRows. A
 * typed edit in a watched box or a lookup choice ends in closeList, which empties the grid. Both
 * set m_listOpen and then call listReplaced, where a derived window can refresh what depends on
 * the rows.
 */
#include "ErpListWindow.h"

#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "lookup/RehberCreate.h"
#include "widgets/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::erp {

ErpListWindow::ErpListWindow(AppContext& context, const QString& objectName, QWidget* parent)
    : QDialog(parent), m_context(context) {
    setObjectName(objectName);
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, context.properties->FP_FormColor);
    setPalette(look);
    m_grid = new widgets::DataGrid(QStringLiteral("grdStokView"), this);
    widgets::GridOptions options;
    options.readOnly = true;
    options.multiSelect = true;
    m_grid->setOptions(options);
    m_cmbSubeKodu = new QComboBox(this);
    m_cmbSubeKodu->setObjectName(QStringLiteral("cmbSubeKodu"));
}

db::Connection& ErpListWindow::orderDatabase() { return m_context.data->dbSirket(); }

// Grouping gives each branch code once; without several branches the code comes from TB_AYARLAR.
// Clearing first lets the box be filled again without doubled entries, and an empty result selects
// nothing (-1).
void ErpListWindow::fillBranches() {
    db::Query query(orderDatabase());
    query.add(m_context.properties->IsCokluSube ? QStringLiteral("SELECT SUBE_KODU FROM TB_SUBELER GROUP BY SUBE_KODU")
                                                : QStringLiteral("SELECT SUBE_KODU FROM TB_AYARLAR"));
    db::ResultSet& rows = query.open();
    m_cmbSubeKodu->clear();
    for (rows.first(); !rows.eof(); rows.next()) m_cmbSubeKodu->addItem(rows.text(QStringLiteral("SUBE_KODU")));
    m_cmbSubeKodu->setCurrentIndex(m_cmbSubeKodu->count() > 0 ? 0 : -1);
}

void ErpListWindow::showRows(db::ResultSet rows) {
    m_grid->setResultSet(std::move(rows));
    // Set before listReplaced runs, so an override that asks listOpen() gets the new state.
    m_listOpen = true;
    listReplaced();
}

// Runs on each edit of a watched box, so also when no list is open; listReplaced is called then
// too, and overrides must cope with that.
void ErpListWindow::closeList() {
    m_grid->setResultSet(db::ResultSet());
    m_listOpen = false;
    listReplaced();
}

QLineEdit* ErpListWindow::addSearchBox(const QString& name, int maxLength) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    if (maxLength > 0) box->setMaxLength(maxLength);
    return box;
}

QPushButton* ErpListWindow::addButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise.
    button->setAutoDefault(false);
    if (caption == u"...") button->setFixedWidth(30);  // the lookup buttons beside their boxes
    return button;
}

QWidget* ErpListWindow::label(const QString& caption) { return new QLabel(caption, this); }

ErpListWindow::OrderCriteria ErpListWindow::addOrderCriteria() {
    OrderCriteria c{};
    c.belgeNo = addSearchBox(QStringLiteral("edtBelgeNo"), 15);
    auto* siparisRehber = addButton(QStringLiteral("btnSiparisRehber"), QStringLiteral("..."));
    c.cariKodu = addSearchBox(QStringLiteral("edtCariKodu"));
    auto* cariRehber = addButton(QStringLiteral("btnCariRehber"), QStringLiteral("..."));
    c.bakiyeIslem = new QCheckBox(QStringLiteral("Sipariş Bakiye İşlemlerindekini getir"), this);
    c.bakiyeIslem->setObjectName(QStringLiteral("chkSiparisBakiyeIslem"));
    c.stokGetir = addButton(QStringLiteral("btnStokGetir"), QStringLiteral("Stokları Getir"));
    c.row = {label(QStringLiteral("Sipariş No")), c.belgeNo, siparisRehber, label(QStringLiteral("Cari Kodu")),
             c.cariKodu, cariRehber, c.bakiyeIslem, label(QStringLiteral("Şube Kodu")), m_cmbSubeKodu, c.stokGetir};
    closeListOnEdit(c.belgeNo);
    closeListOnEdit(c.cariKodu);
    // setText does not emit textEdited, so closeListOnEdit misses a looked-up value and the list
    // is closed here, before the derived window's check runs. An empty answer leaves box and list
    // as they were. The box pointer is captured by value because c is a local, gone when the click
    // comes.
    connect(siparisRehber, &QPushButton::clicked, this, [this, box = c.belgeNo] {
        const QString number = RehberCreate(m_context, rbMusteriSiparis, false);
        if (number.isEmpty()) return;
        box->setText(number);
        closeList();
        orderNumberChosen();
    });
    connect(cariRehber, &QPushButton::clicked, this, [this, box = c.cariKodu] {
        const QString code = RehberCreate(m_context, rbCari, false);
        if (code.isEmpty()) return;
        box->setText(code);
        closeList();
        customerChosen();
    });
    return c;
}

void ErpListWindow::layOut(const QList<QWidget*>& criteria, QLayout* bottom) {
    auto* top = new QGridLayout;
    for (int column = 0; column < criteria.size(); ++column)
        top->addWidget(criteria[column], 0, column);
    // The empty column after the last widget takes the spare width: ten criteria fill columns 0 to
    // 9 and column 10 stretches.
    top->setColumnStretch(int(criteria.size()), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
}

QLayout* ErpListWindow::rightAligned(const QList<QWidget*>& widgets) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    return row;
}

void ErpListWindow::closeListOnEdit(QLineEdit* box) {
    connect(box, &QLineEdit::textEdited, this, [this] { closeList(); });
}

double ErpListWindow::selectedSum(const QString& column) const {
    const db::ResultSet& rows = m_grid->resultSet();
    const int index = rows.columnIndex(column);
    double sum = 0;
    // A column the list does not have sums to 0, the same as an empty selection.
    if (index < 0) return sum;
    for (int row : m_grid->selectedRows()) sum += db::ResultSet::doubleOf(rows.at(row, index));
    return sum;
}

// Enter moves to the next control, on a focused button too: it never presses the button (a
// booking starts only by a click or the space bar).
void ErpListWindow::keyPressEvent(QKeyEvent* event) {
    // Returning before QDialog sees the key keeps its default-button handling from running; the
    // main Enter and the keypad one are both caught.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace kv::erp
