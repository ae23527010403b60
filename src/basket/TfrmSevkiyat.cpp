/*
 * Asks for the shipment type and balance tracking of an order in a modal dialog and returns them
 * only when it is accepted. SiparisBilgiAl runs the whole path: construct, exec, then choice. The
 * constructor only builds the widgets; showEvent loads the types, and each text change in the type
 * box goes to showDetailsOf for the two read-only fields. m_types and m_typesModel hold the same
 * rows in the same order. An empty m_types switches the box to free text, and btnTamamClick tests
 * the two cases differently.
 */
#include "basket/TfrmSevkiyat.h"
#include "basket/SevkTipi.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "widgets/Dialogs.h"
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kv::basket {

TfrmSiparisBilgi::TfrmSiparisBilgi(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_context(context)
{
    setObjectName(QStringLiteral("frmSiparisBilgi"));
    setWindowTitle(QStringLiteral("Sipariş Bilgi"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildShipmentGroup());
    layout->addWidget(buildBalanceGroup());
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnTamam"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TfrmSiparisBilgi::btnTamamClick);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

QGroupBox* TfrmSiparisBilgi::buildShipmentGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Sevkiyat Şekli"), this);
    auto* form = new QFormLayout(group);
    m_sevkSekli = new QComboBox(group);
    m_sevkSekli->setObjectName(QStringLiteral("cmbSevkSekli"));
    buildDropDown();
    m_aciklama = new QLineEdit(group);
    m_aciklama->setObjectName(QStringLiteral("txtAciklama"));
    m_aciklama->setReadOnly(true);
    m_detay = new QTextEdit(group);
    m_detay->setObjectName(QStringLiteral("txtDetay"));
    m_detay->setReadOnly(true);
    form->addRow(QStringLiteral("Sevk Tipi"), m_sevkSekli);
    form->addRow(QStringLiteral("Son sipariş"), m_aciklama);
    form->addRow(QStringLiteral("Açıklama"), m_detay);
    // Following the text instead of the index also covers typed free text. Both detail boxes exist
    // by now, as showDetailsOf writes to them.
    connect(m_sevkSekli, &QComboBox::currentTextChanged, this, &TfrmSiparisBilgi::showDetailsOf);
    return group;
}

// The drop-down lists the three columns of the shipment types under their captions; the box
// shows the type.
void TfrmSiparisBilgi::buildDropDown()
{
    m_typesModel = new QStandardItemModel(0, 3, m_sevkSekli);
    m_typesModel->setHorizontalHeaderLabels(
        {QStringLiteral("Sevk Tipi"), QStringLiteral("Açıklama"), QStringLiteral("Detay")});
    auto* view = new QTableView(m_sevkSekli);
    view->setObjectName(QStringLiteral("cmbSevkSekliListe"));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setShowGrid(false);
    view->setWordWrap(false);
    // The model goes in before the view, because setView hands the combo's current model to the
    // new view.
    m_sevkSekli->setModel(m_typesModel);
    m_sevkSekli->setView(view);
    m_sevkSekli->setModelColumn(0);
}

QGroupBox* TfrmSiparisBilgi::buildBalanceGroup()
{
    m_balanceGroup = new QGroupBox(QStringLiteral("Bakiye Takibi"), this);
    m_balanceGroup->setObjectName(QStringLiteral("grbBakiyeTakibi"));
    m_bakiyeTakibi = new QComboBox(m_balanceGroup);
    m_bakiyeTakibi->setObjectName(QStringLiteral("cmbBakiyeTakibi"));
    m_bakiyeTakibi->addItem(BakiyeTakibiVarText, BakiyeTakibiVar);
    m_bakiyeTakibi->addItem(BakiyeTakibiYokText, BakiyeTakibiYok);
    (new QVBoxLayout(m_balanceGroup))->addWidget(m_bakiyeTakibi);
    // The combo is built even when tracking is off; the group is just hidden, and choice() tests
    // the same property before reading it.
    m_balanceGroup->setVisible(m_context.properties->BakiyeTakibi);
    return m_balanceGroup;
}

void TfrmSiparisBilgi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    loadShipmentTypes();
}

// Runs on each show event, so the list is read again and the selection goes back to the first
// type.
void TfrmSiparisBilgi::loadShipmentTypes()
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP"));
    query.setText(QStringLiteral("CARIKOD"), m_context.user->CariKodu);
    query.setBool(QStringLiteral("TIP"), m_context.user->Plasiyermi == QStringLiteral("E"));
    m_types = query.open();
    // Removes the rows from m_typesModel itself; its three columns and captions stay.
    m_sevkSekli->clear();
    m_sevkSekli->setEditable(m_types.isEmpty());
    for (m_types.first(); !m_types.eof(); m_types.next()) {
        QList<QStandardItem*> row;
        for (const char* column : {"SEVK_TIPI", "SEVK_ACIKLAMA", "SEVK_DETAY"})
            row << new QStandardItem(m_types.text(QString::fromLatin1(column)));
        // Qt selects the first row added to an empty combo, so showDetailsOf runs inside this loop
        // and moves the m_types cursor. It lands on row 0, where the loop stands at that moment,
        // so the walk goes on correctly.
        m_typesModel->appendRow(row);
    }
    fitDropDown();
    m_sevkSekli->setCurrentIndex(m_types.isEmpty() ? -1 : 0);
}

// The drop-down is as wide as its three columns.
void TfrmSiparisBilgi::fitDropDown()
{
    // The cast relies on buildDropDown having installed a QTableView. With a frame of 1, a scroll
    // bar of 16 and columns of 80, 120 and 200 the width becomes 2 + 16 + 400 = 418.
    auto* view = static_cast<QTableView*>(m_sevkSekli->view());
    view->resizeColumnsToContents();
    int width = view->frameWidth() * 2 + view->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < m_typesModel->columnCount(); ++column)
        width += view->columnWidth(column);
    view->setMinimumWidth(width);
}

// The shipment type named by the text, case-insensitively: the one of that very name, else
// the first whose name begins with it (a type typed in part).
void TfrmSiparisBilgi::showDetailsOf(const QString& sevkTipi)
{
    // Cleared first, so a text that matches no type leaves no details of the previous one.
    m_aciklama->clear();
    m_detay->clear();
    if (sevkTipi.isEmpty())
        return;
    const int row = typeRowOf(sevkTipi);
    if (row < 0)
        return;
    m_types.setPosition(row);
    // The columns run across the field names: SEVK_DETAY goes to the row captioned "Son sipariş",
    // SEVK_ACIKLAMA to the one captioned "Açıklama".
    m_aciklama->setText(m_types.text(QStringLiteral("SEVK_DETAY")));
    m_detay->setPlainText(m_types.text(QStringLiteral("SEVK_ACIKLAMA")));
}

// With the types "Kargo Ekspres" and "Kargo", the text "kargo" notes row 0 as a prefix match but
// returns row 1, the full match. A missing SEVK_TIPI column gives -1. Empty text would match row
// 0, so the caller filters it out.
int TfrmSiparisBilgi::typeRowOf(const QString& sevkTipi) const
{
    const int column = m_types.columnIndex(QStringLiteral("SEVK_TIPI"));
    int prefixRow = -1;
    for (int row = 0; column >= 0 && row < m_types.rowCount(); ++row) {
        const QString name = m_types.at(row, column).toString();
        if (name.compare(sevkTipi, Qt::CaseInsensitive) == 0)
            return row;
        if (prefixRow < 0 && name.startsWith(sevkTipi, Qt::CaseInsensitive))
            prefixRow = row;
    }
    return prefixRow;
}

void TfrmSiparisBilgi::btnTamamClick()
{
    // Free text must hold more than blanks; with a list, a row must be selected. Otherwise the
    // dialog stays open.
    const bool chosen = m_types.isEmpty() ? !m_sevkSekli->currentText().trimmed().isEmpty()
                                          : m_sevkSekli->currentIndex() >= 0;
    if (!chosen) {
        m_context.dialogs.message(QStringLiteral("Lüften Sevk Şeklini seçiniz..."), MessageKind::Caution);
        return;
    }
    accept();
}

ShipmentChoice TfrmSiparisBilgi::choice() const
{
    // Takes the entry's data, not its caption.
    const QString tracking = m_context.properties->BakiyeTakibi ? m_bakiyeTakibi->currentData().toString() : QString();
    return {m_sevkSekli->currentText(), tracking};
}

std::optional<ShipmentChoice> TfrmSiparisBilgi::SiparisBilgiAl(AppContext& context, QWidget* parent)
{
    TfrmSiparisBilgi dialog(context, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

}  // namespace kv::basket
