/*
 * Runs a dialog that works out the amount-weighted average due date of several amounts. The user
 * enters a due date and an amount; leaving the amount box makes eventFilter call numTutarExit,
 * which hands the pair to m_calculator. Leaving the base date box goes through dtBAZExit in the
 * same way and gives the calculator its new base. The calculator holds the data, and showRows
 * copies its rows and results to the grid and the read-only boxes, so it has to run after each
 * change to the calculator.
 */
#include "core/Clock.h"
#include "finance/TFrmVade.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "core/DelphiFormat.h"
#include "widgets/DataGrid.h"
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::finance {

namespace {

using widgets::ColumnKind;
using widgets::GridColumn;

std::vector<GridColumn> rowColumns()
{
    // The field names must match the column list that showRows gives its result set. The formats
    // follow Delphi rules: "mm" in a date is the month, and the part after the semicolon in
    // ",0.00;-,0.00" formats negative numbers.
    return {
        {.name = "grdVadeViewINC_KEYNO", .field = "INC_KEYNO", .caption = "No", .width = 40},
        {.name = "grdVadeViewVD_VADE", .field = "VD_VADE", .caption = "Vade Tarihi", .width = 90,
         .kind = ColumnKind::DateTime, .format = "dd.mm.yyyy"},
        {.name = "grdVadeViewVD_TUTAR", .field = "VD_TUTAR", .caption = "Tutar", .width = 100,
         .kind = ColumnKind::Number, .format = ",0.00;-,0.00"},
        {.name = "grdVadeViewVD_TOPLAM", .field = "VD_TOPLAM", .caption = "Toplam", .width = 110,
         .kind = ColumnKind::Number, .format = ",0.00;-,0.00"},
        {.name = "grdVadeViewVD_GUN", .field = "VD_GUN", .caption = "Gün", .width = 50},
        {.name = "grdVadeViewVD_ORTVADE", .field = "VD_ORTVADE", .caption = "Adat Tarihi", .width = 90,
         .kind = ColumnKind::DateTime, .format = "dd.mm.yyyy"},
    };
}

QLineEdit* display(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

QString dateText(const QDate& date) { return DelphiFormat::formatDateTime(QStringLiteral("dd.mm.yyyy"), date.startOfDay()); }

}  // namespace

// The calculator and m_baz both start at today. Later the box can differ from the calculator while
// it is being edited, until dtBAZExit passes the date on.
TFrmVade::TFrmVade(AppContext& context, QWidget* parent) : QDialog(parent), m_calculator(Clock::today())
{
    setObjectName(QStringLiteral("FrmVade"));
    setWindowTitle(QStringLiteral("Vade Tarihi Hesaplama"));
    m_baz = new QDateEdit(Clock::today(), this);
    m_baz->setObjectName(QStringLiteral("dtBAZ"));
    m_vade = new QDateEdit(Clock::today(), this);
    m_vade->setObjectName(QStringLiteral("dtVade"));
    for (QDateEdit* date : {m_baz, m_vade}) {
        date->setCalendarPopup(true);
        // Qt's own format needs "MM" for the month; "mm" would mean minutes here, unlike in the
        // Delphi-style formats above.
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    m_tutar = new QDoubleSpinBox(this);
    m_tutar->setObjectName(QStringLiteral("numTutar"));
    // A QDoubleSpinBox stops at 99.99 by default, so the range has to be widened. Negative input
    // can be typed, but numTutarExit adds no row for it.
    m_tutar->setRange(-1e12, 1e12);
    m_tutar->setDecimals(2);
    m_tutar->setGroupSeparatorShown(true);
    m_tutar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_ortGun = display(QStringLiteral("numOrtGun"), this);
    m_toplam = display(QStringLiteral("numToplam"), this);
    m_ortVade = display(QStringLiteral("dtOrtVade"), this);
    m_grid = new widgets::DataGrid(QStringLiteral("grdVadeView"), this);
    m_grid->setColumns(rowColumns());
    m_grid->setOptions({.readOnly = true, .rowSelect = true});
    GridLook::apply(*m_grid, *context.properties);
    m_grid->contextMenu(QStringLiteral("mmVade"));
    m_grid->addMenuAction(QStringLiteral("Satır Sil"), [this] { SatrSil1Click(); })->setObjectName(QStringLiteral("SatrSil1"));
    auto* bazDegistir = new QPushButton(QStringLiteral("Baz Tarih Değiştir"), this);
    bazDegistir->setObjectName(QStringLiteral("btnAdatDegistir"));
    auto* temizle = new QPushButton(QStringLiteral("Temizle"), this);
    temizle->setObjectName(QStringLiteral("cxButton1"));
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("cxButton2"));
    // Qt makes push buttons in a dialog auto-default. Enter is meant to move the focus here, so no
    // button may claim it.
    for (QPushButton* button : {bazDegistir, temizle, kapat})
        button->setAutoDefault(false);

    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("Baz Tarihi"), this), 0, 0);
    entry->addWidget(m_baz, 0, 1);
    entry->addWidget(bazDegistir, 0, 2);
    entry->addWidget(new QLabel(QStringLiteral("Vade Tarihi"), this), 1, 0);
    entry->addWidget(m_vade, 1, 1);
    entry->addWidget(new QLabel(QStringLiteral("Tutar"), this), 2, 0);
    entry->addWidget(m_tutar, 2, 1);
    entry->addWidget(new QLabel(QStringLiteral("Toplam"), this), 0, 3);
    entry->addWidget(m_toplam, 0, 4);
    entry->addWidget(new QLabel(QStringLiteral("Ort. Gün"), this), 1, 3);
    entry->addWidget(m_ortGun, 1, 4);
    entry->addWidget(new QLabel(QStringLiteral("Ort Vade"), this), 2, 3);
    entry->addWidget(m_ortVade, 2, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(temizle);
    buttons->addWidget(kapat);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    // Leaving one of the two result boxes runs numTutarExit as well. It adds nothing then unless
    // an amount is waiting, because the amount is set back to 0 after each entry.
    for (QWidget* exitAdds : {static_cast<QWidget*>(m_tutar), static_cast<QWidget*>(m_ortGun), static_cast<QWidget*>(m_toplam)})
        exitAdds->installEventFilter(this);
    m_baz->installEventFilter(this);
    connect(bazDegistir, &QPushButton::clicked, this, &TFrmVade::btnAdatDegistirClick);
    connect(temizle, &QPushButton::clicked, this, &TFrmVade::cxButton1Click);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    // With no rows yet this shows a total and average of 0 and the base date as the average due
    // date.
    showRows();
    resize(680, 460);
}

// Leaving a box is a move to another control of this window: opening the base date's
// calendar, or the window losing activation (Alt+Tab), leaves nothing.
bool TFrmVade::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return QDialog::eventFilter(watched, event);
        if (watched == m_baz)
            dtBAZExit();
        else
            numTutarExit();
    }
    return QDialog::eventFilter(watched, event);
}

// FormKeyPress: Enter moves to the next control.
void TFrmVade::keyPressEvent(QKeyEvent* event)
{
    // Returning without calling QDialog keeps its own Enter handling out. Moving the focus also
    // triggers eventFilter, so Enter in the amount box enters the row.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmVade::numTutarExit()
{
    // The filter sees the loss of focus before the spin box handles it, so the typed text is
    // turned into the value first.
    m_tutar->interpretText();
    if (m_tutar->value() > 0) {
        m_calculator.add(m_vade->date(), m_tutar->value());
        showRows();
    }
    // The base date is locked after leaving the amount even if it was 0 and no row was added;
    // btnAdatDegistirClick unlocks it.
    m_baz->setEnabled(false);
    m_vade->setDate(Clock::today());
    m_tutar->setValue(0);
    // The focus returns to the due date, ready for the next pair, wherever the user was heading.
    m_vade->setFocus();
}

void TFrmVade::SatrSil1Click()
{
    // The grid's row number serves as the index into the calculator's rows, which relies on
    // showRows filling the grid in the calculator's order.
    m_calculator.remove(m_grid->currentRow());
    showRows();
}

void TFrmVade::btnAdatDegistirClick()
{
    m_baz->setEnabled(true);
    m_baz->setFocus();
}

void TFrmVade::dtBAZExit()
{
    // A disabled box was already applied and locked, so a further loss of focus must not set the
    // base again.
    if (!m_baz->isEnabled())
        return;
    m_baz->setEnabled(false);
    m_calculator.setBase(m_baz->date());
    showRows();
}

void TFrmVade::cxButton1Click()
{
    m_calculator.clear();
    m_vade->setDate(Clock::today());
    m_tutar->setValue(0);
    showRows();
    // This must follow showRows, which shows the calculator's base date when there are no rows.
    // With a base of 1 March and today 10 March, the box would otherwise read 1 March.
    m_ortVade->setText(dateText(Clock::today()));
    m_baz->setEnabled(true);
    m_baz->setFocus();
}

void TFrmVade::showRows()
{
    std::vector<db::ResultSet::Row> rows;
    // The values are listed in the order of the column names below; changing one list means
    // changing the other. Dates become midnight date-times to suit the DateTime columns.
    for (const VadeHesabi::Row& row : m_calculator.rows())
        rows.push_back({row.key, row.due.startOfDay(), row.amount, row.total, row.days, row.averageDue.startOfDay()});
    m_grid->setResultSet(db::ResultSet({"INC_KEYNO", "VD_VADE", "VD_TUTAR", "VD_TOPLAM", "VD_GUN", "VD_ORTVADE"}, std::move(rows)));
    m_toplam->setText(DelphiFormat::formatFloat(QStringLiteral(",0.00;-,0.00"), m_calculator.total()));
    m_ortGun->setText(QString::number(m_calculator.averageDays()));
    m_ortVade->setText(dateText(m_calculator.averageDue()));
}

}  // namespace kv::finance
