/*
 * Builds the shared frame of the stock movement windows and the two helpers that make a table name
 * and a code fit for their statement text. On the first show it fills the band in a fixed order,
 * opener's product, subclass fields, years, previous code, and then lets the subclass query
 * through runQuery. After that a change of year or a press of the switch button runs the query
 * again. The subclass gets its input from queriedCode and yearTable, which read the widgets and
 * fGercekKod at the moment of the call.
 */
#include "catalogue/StockMovementBand.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "widgets/DataGrid.h"

#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace kv::catalogue {

// A table name can't be bound as a parameter, so it is checked part by part and bracketed here.
// "ARSIV2023..TBLSTHAR" gives "[ARSIV2023]..[TBLSTHAR]"; a name with a blank or a fourth part
// gives an empty string, which the caller has to handle.
QString quotedMovementTable(const QString& sirket)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,127}$"));
    const QStringList parts = sirket.trimmed().split(QLatin1Char('.'));
    // An empty text splits into one empty part, so last() is valid here and the empty name is
    // turned down.
    if (parts.size() > 3 || parts.last().isEmpty())
        return {};
    QStringList quoted;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool emptyOwner = parts.size() == 3 && i == 1 && parts[i].isEmpty();  // ARSIV..TBLSTHAR
        if (emptyOwner) {
            quoted << QString();
            continue;
        }
        if (!plain.match(parts[i]).hasMatch())
            return {};
        quoted << QLatin1Char('[') + parts[i] + QLatin1Char(']');
    }
    return quoted.join(QLatin1Char('.'));
}

// Puts each LIKE wildcard in its own bracket set, so "A_1%" becomes "A[_]1[%]". A closing bracket
// needs no quoting, because it has no meaning without an opening one.
QString exactLikePattern(const QString& code)
{
    QString pattern;
    for (const QChar c : code) {
        if (c == QLatin1Char('[') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern;
}

QLineEdit* readOnlyField(const char* name)
{
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    return field;
}

// Builds the widgets without data, since the opener sets the product fields after construction.
// Captions go in band row 0 and fields in row 1, which leaves row 2 onwards to subclasses.
StockMovementWindow::StockMovementWindow(AppContext& context, const QString& gridName, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    resize(1100, 600);
    auto* layout = new QVBoxLayout(this);
    m_layout = layout;
    m_band = new QGridLayout;
    layout->addLayout(m_band);
    m_edtStokKodu = readOnlyField("edtStokKodu");
    m_edtStokAdi = readOnlyField("edtStokAdi");
    m_edtOnceki = readOnlyField("edtOnceki");
    m_cmbYil = new QComboBox;
    m_cmbYil->setObjectName(QStringLiteral("cmbYil"));
    m_btnOnceki = new QPushButton(QStringLiteral("Önceki kodu ile sorgula"));
    m_btnOnceki->setObjectName(QStringLiteral("btnOnceki"));
    // Keeps Enter in the dialog from pressing this button and switching the code.
    m_btnOnceki->setAutoDefault(false);
    int column = 0;
    for (auto [caption, field] : {std::pair{"Stok Kodu", static_cast<QWidget*>(m_edtStokKodu)},
                                  std::pair{"Stok Adı", static_cast<QWidget*>(m_edtStokAdi)},
                                  std::pair{"Yıl", static_cast<QWidget*>(m_cmbYil)},
                                  std::pair{"Önceki Kodu", static_cast<QWidget*>(m_edtOnceki)}}) {
        m_band->addWidget(new QLabel(QString::fromUtf8(caption)), 0, column);
        m_band->addWidget(field, 1, column++);
    }
    m_band->addWidget(m_btnOnceki, 1, column);
    m_band->setColumnStretch(1, 1);
    m_grid = new widgets::DataGrid(gridName, this);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("Tamam"));
    ok->setObjectName(QStringLiteral("btnTamam"));
    ok->setAutoDefault(false);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnOnceki, &QPushButton::clicked, this, &StockMovementWindow::btnOncekiClick);
}

// Inserts directly under the grid and above the "Tamam" row. With several calls, the latest widget
// ends up nearest the grid.
void StockMovementWindow::addBelowGrid(QWidget* widget)
{
    m_layout->insertWidget(m_layout->indexOf(m_grid) + 1, widget);
}

void StockMovementWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;  // a restore shows the window again; the rows stay
    m_shown = true;
    QPalette background = palette();
    background.setColor(QPalette::Window, m_context.properties->FP_FormColor);
    setPalette(background);
    GridLook::apply(*m_grid, *m_context.properties);
    m_edtStokKodu->setText(fStokKodu);
    m_edtStokAdi->setText(fStokAdi);
    // Runs before the year and previous code are loaded, so an override can't rely on yearTable or
    // on a previous code yet.
    fillBand();
    loadYears();
    loadPreviousCode();
    markQueriedField();
    // Hooked before the first query, so a year that fails still leaves the others choosable.
    connect(m_cmbYil, &QComboBox::currentIndexChanged, this, [this] { runQuery(); });
    runQuery();
}

// The combo shows YIL and carries SIRKET as item data, which yearTable returns. With no rows the
// index is -1 and yearTable is empty.
void StockMovementWindow::loadYears()
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("SELECT SIRKET,YIL FROM TB_STOKTABLO ORDER BY YIL DESC"));
    const db::ResultSet& years = query.open();
    for (int row = 0; row < years.rowCount(); ++row)
        m_cmbYil->addItem(years.at(row, 1).toString(), years.at(row, 0));
    m_cmbYil->setCurrentIndex(years.isEmpty() ? -1 : 0);
}

void StockMovementWindow::loadPreviousCode()
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("SELECT ONCEKI_KOD FROM TB_STOKSABIT WHERE STOK_KODU = :STKODU"));
    query.setText(QStringLiteral("STKODU"), fStokKodu);
    const db::ResultSet& found = query.open();
    // No row, a null or blanks alone all end as an empty text, which makes btnOncekiClick do
    // nothing.
    m_edtOnceki->setText(found.isEmpty() ? QString() : found.at(0, 0).toString().trimmed());
}

QString StockMovementWindow::queriedCode() const { return fGercekKod ? fStokKodu : m_edtOnceki->text(); }

QString StockMovementWindow::yearTable() const { return m_cmbYil->currentData().toString(); }

void StockMovementWindow::btnOncekiClick()
{
    if (m_edtOnceki->text().isEmpty())
        return;
    // The flag flips before the other two calls because both read it; a second press goes back to
    // the current code.
    fGercekKod = !fGercekKod;
    markQueriedField();
    runQuery();
}

// The field whose code is queried carries a shadow.
void StockMovementWindow::markQueriedField()
{
    QLineEdit* queried = fGercekKod ? m_edtStokKodu : m_edtOnceki;
    QLineEdit* other = fGercekKod ? m_edtOnceki : m_edtStokKodu;
    // A widget owns its effect and Qt deletes it on replacement, so a new shadow is made each time
    // instead of moving the old one.
    other->setGraphicsEffect(nullptr);
    auto* shadow = new QGraphicsDropShadowEffect(queried);
    shadow->setBlurRadius(8);
    shadow->setOffset(2, 2);
    queried->setGraphicsEffect(shadow);
}

}  // namespace kv::catalogue
