/*
 * Displays prices, discounts and an information text for the focused row of an attached grid.
 * Static tables describe the label, the value box and the list field of each entry; the
 * constructor turns them into widgets and files these in hashes under their component names. The
 * other methods find the widgets again through those names, so tables and lookups must agree.
 * After attach, each change of the focused row refreshes the values from the grid and the text
 * from the database.
 */
#include "catalogue/ProductDetailPanel.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "catalogue/ProductDetailInfoMemo.h"
#include "core/DelphiFormat.h"
#include "db/Query.h"
#include "widgets/DataGrid.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace kv::catalogue {

namespace {

// In this Delphi pattern the part after the semicolon serves negative numbers and the comma asks
// for thousands separators, so -1234.5 gets a minus sign, a grouped whole part and two decimals.
const QString MoneyFormat = QStringLiteral(",0.00;-,0.00");

struct DetailValue {
    const char* label;      // component name of the label
    const char* caption;    // fixed caption; discount labels take the discount names
    const char* value;      // component name of the value
    const char* field;      // list field
};

const QList<DetailValue> priceColumn = {{"lblListeFiyati", "Liste Fiyatı", "numListeFiyati", "liste_fiat"}};
const QList<DetailValue> genelColumn = {{"lblGenel1", "", "numGenel1", "ORAN1"},
                                        {"lblGenel2", "", "numGenel2", "ORAN2"},
                                        {"lblGenel3", "", "numGenel3", "ORAN3"}};
const QList<DetailValue> satirColumn = {{"lblSatir1", "", "numSatir1", "ORAN4"},
                                        {"lblSatir2", "", "numSatir2", "ORAN5"},
                                        {"lblSatir3", "", "numSatir3", "ORAN6"}};
// Discount 7 stands with the net costs, outside the two groups that followColumns can hide as a
// whole.
const QList<DetailValue> netColumn = {{"lblSatir4", "", "numSatir4", "ORAN7"},
                                      {"lblNetMaliyet", "Net Maliyet", "numNetMaliyet", "netmaliyet"},
                                      {"lblKdvliNetMaliyet", "Kdvli Net Maliyet", "numKdvliNetMaliyet", "KDVNETMALIYET"}};

// The discount labels and values in discount order 1 to 7.
const char* const discountLabels[] = {"lblGenel1", "lblGenel2", "lblGenel3", "lblSatir1",
                                      "lblSatir2", "lblSatir3", "lblSatir4"};
// Must run parallel to discountLabels: index 3 is lblSatir1 there and numSatir1 here, which shows
// ORAN4 and follows column Isk4.
const char* const discountValues[] = {"numGenel1", "numGenel2", "numGenel3", "numSatir1",
                                      "numSatir2", "numSatir3", "numSatir4"};

QLineEdit* valueEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = edit->font();
    bold.setBold(true);
    edit->setFont(bold);
    return edit;
}

}  // namespace

ProductDetailPanel::ProductDetailPanel(AppContext& context, QWidget* parent)
    : QGroupBox(QStringLiteral("Ürün Bilgileri (F12)"), parent), m_context(context)
{
    setObjectName(QStringLiteral("pnlIskonto"));
    auto* layout = new QHBoxLayout(this);
    // Builds one column of label and value pairs and returns its widget, so that the two discount
    // groups can be kept and hidden later.
    auto add = [&](const QList<DetailValue>& values) {
        QWidget* column = new QWidget(this);
        auto* grid = new QGridLayout(column);
        grid->setContentsMargins(0, 0, 0, 0);
        int row = 0;
        for (const DetailValue& v : values) {
            auto* label = new QLabel(QString::fromUtf8(v.caption), column);
            label->setObjectName(QString::fromLatin1(v.label));
            QLineEdit* edit = valueEdit(QString::fromLatin1(v.value), column);
            grid->addWidget(label, row, 0);
            grid->addWidget(edit, row++, 1);
            // The names are the hash keys, so they must be unique across all four lists; a
            // repeated one would replace the earlier entry.
            m_labels.insert(label->objectName(), label);
            m_values.insert(edit->objectName(), edit);
            m_fields.insert(edit->objectName(), QString::fromLatin1(v.field));
        }
        // After the loop, row is the first unused row; giving it the stretch keeps the entries
        // together at the top.
        grid->setRowStretch(row, 1);
        layout->addWidget(column);
        return column;
    };
    add(priceColumn);
    m_genelColumn = add(genelColumn);
    m_satirColumn = add(satirColumn);
    add(netColumn);
    m_bilgi = new ProductDetailInfoMemo(this);
    layout->addWidget(m_bilgi, 1);
}

void ProductDetailPanel::attach(widgets::DataGrid& list)
{
    m_list = &list;
    connect(&list, &widgets::DataGrid::focusedRowChanged, this, &ProductDetailPanel::showFocusedRow);
    // The signal reports only later changes, so the row focused at this moment is shown by hand.
    showFocusedRow();
}

void ProductDetailPanel::setDiscountCaptions()
{
    const TProperties& p = *m_context.properties;
    // The order must match discountLabels, because both are read with the same index.
    const QString names[] = {p.IskKolon1, p.IskKolon2, p.IskKolon3, p.IskKolon4, p.IskKolon5, p.IskKolon6, p.IskKolon7};
    for (int i = 0; i < 7; ++i)
        m_labels.value(QString::fromLatin1(discountLabels[i]))->setText(names[i]);
}

void ProductDetailPanel::followColumns(const widgets::DataGrid& grid)
{
    bool shown[7];
    for (int i = 0; i < 7; ++i) {
        const QString column = QStringLiteral("grdAramaViewIsk%1").arg(i + 1);
        // The column is looked for first, so a grid without it counts as not showing that
        // discount.
        shown[i] = grid.hasColumn(column) && grid.isColumnVisible(column);
        m_labels.value(QString::fromLatin1(discountLabels[i]))->setVisible(shown[i]);
        m_values.value(QString::fromLatin1(discountValues[i]))->setVisible(shown[i]);
    }
    // With only Isk5 visible, the first group disappears while the second stays with its middle
    // pair. shown[6] affects just its own label and value.
    m_genelColumn->setVisible(shown[0] || shown[1] || shown[2]);
    m_satirColumn->setVisible(shown[3] || shown[4] || shown[5]);
}

void ProductDetailPanel::showFocusedRow()
{
    const bool hasRow = m_list && m_list->currentRow() >= 0;
    showValues(hasRow);
    showInformation(hasRow);
}

void ProductDetailPanel::showValues(bool hasRow)
{
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        // Without a row, m_list may be null and is not touched. An invalid or null value leaves
        // the box empty instead of showing a zero.
        const QVariant value = hasRow ? m_list->currentValue(m_fields.value(it.key())) : QVariant();
        it.value()->setText(value.isNull() ? QString() : DelphiFormat::formatFloat(MoneyFormat, value.toDouble()));
    }
}

// The information text of the focused product (qryStokBil).
void ProductDetailPanel::showInformation(bool hasRow)
{
    if (!hasRow) {
        m_bilgi->clear();
        return;
    }
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOK_KODU"));
    query.setText(QStringLiteral("STOK_KODU"), m_list->currentValue(QStringLiteral("stok_kodu")).toString());
    db::ResultSet& info = query.open();
    // A product without a record in the table gets an empty text, so the previous product's text
    // does not remain.
    m_bilgi->setPlainText(info.isEmpty() ? QString() : info.text(QStringLiteral("BILGI")));
}

}  // namespace kv::catalogue
