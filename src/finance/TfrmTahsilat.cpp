/*
 * Runs the dialog that records one customer's visit and the payments taken, in the company
 * database. The first showEvent calls FormShow, which loads or starts the visit, resets the entry
 * boxes and lists the payments. A payment is written as soon as it is entered, but the visit is
 * written only on closing, where done asks FormCloseQuery and that calls saveVisit. m_visitOpen,
 * m_visitNew and m_visitDay carry the visit's state between these steps and decide whether a row
 * is inserted, updated or left alone. If another terminal saved the visit first, the window stays
 * open and the next close updates that row.
 */
#include "core/Clock.h"
#include "finance/TfrmTahsilat.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "app/TDataListeModul.h"
#include "core/DelphiFormat.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "finance/FinanceGrid.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>

namespace kv::finance {

namespace {

using widgets::GridColumn;

std::vector<GridColumn> collectionColumns()
{
    // qryTahsilatAfterOpen reads TL_MIKTAR and TL_VADE from the same rows by name, so these fields
    // must stay in the query even if a column is taken out of the grid.
    return {
        {.name = "grdTahsilatViewTL_TAHSILATSEKLI", .field = "TL_TAHSILATSEKLI", .caption = "Tahsilat Şekli", .width = 120},
        dateColumn("grdTahsilatViewTL_VADE", "TL_VADE", "Vadesi", 90),
        moneyColumn("grdTahsilatViewTL_MIKTAR", "TL_MIKTAR", "Tahsilat Miktari", 120),
        {.name = "grdTahsilatViewTL_NOT", .field = "TL_NOT", .caption = "Notlar", .width = 240},
    };
}

QDateTimeEdit* dateTimeBox(const QString& name, QWidget* parent)
{
    auto* box = new QDateTimeEdit(parent);
    box->setObjectName(name);
    box->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    box->setCalendarPopup(true);
    return box;
}

}  // namespace

const QStringList& TfrmTahsilat::paymentKinds()
{
    // These texts are stored in TL_TAHSILATSEKLI and compared in
    // cmbYapilanTahsilatSekliPropertiesChange, so rewording one changes both the saved data and
    // the due date rule. The first entry is the one resetEntry selects.
    static const QStringList kinds = {"Nakit", "Çek", "Senet", "Havale", "K.Kartı", "Taksitli K.Kartı", "Virman"};
    return kinds;
}

// Each due date becomes a signed number of days from today, negative when past, and is weighted by
// its amount. With today 10 March, 100 due in 10 days and 300 due in 30 days give (1000 + 9000) /
// 400 = 25 days, so 4 April.
QDate TfrmTahsilat::averageDue(const QList<QPair<QDate, double>>& collections, const QDate& today)
{
    double total = 0;
    double weighted = 0;
    for (const auto& [due, amount] : collections) {
        total += amount;
        weighted += double(today.daysTo(due)) * amount;
    }
    // The sum is 0 for an empty list, and also when amounts cancel out, such as 100 and -100.
    // Returning here avoids dividing by zero.
    if (total == 0)
        return {};
    // In the default rounding mode nearbyint sends halves to the even number: 2.5 days becomes 2
    // and 3.5 becomes 4. std::round would give 3 and 4.
    return today.addDays(qint64(std::nearbyint(weighted / total)));
}

// Only builds the controls; the visit and the payments are loaded by FormShow when the window is
// first shown.
TfrmTahsilat::TfrmTahsilat(AppContext& context, const QString& cariKod, const QString& cariIsim, const QDate& date,
                           QWidget* parent)
    : QDialog(parent), m_context(context), fCariKod(cariKod), fCariIsim(cariIsim), fdate(date)
{
    setObjectName(QStringLiteral("frmTahsilat"));
    setWindowTitle(QStringLiteral("Ziyaret / Tahsilat Formu"));
    auto* kod = new QLineEdit(cariKod, this);
    kod->setObjectName(QStringLiteral("edtCariKod"));
    auto* isim = new QLineEdit(cariIsim, this);
    isim->setObjectName(QStringLiteral("edtCariIsim"));
    for (QLineEdit* box : {kod, isim})
        box->setReadOnly(true);

    auto* visit = new QGroupBox(QStringLiteral("Ziyaret"), this);
    m_giris = dateTimeBox(QStringLiteral("dtGirisTarih"), visit);
    m_cikis = dateTimeBox(QStringLiteral("dtCikisTarih"), visit);
    m_notlar = new QLineEdit(visit);
    m_notlar->setObjectName(QStringLiteral("edtNotlar"));
    auto* visitForm = new QFormLayout(visit);
    visitForm->addRow(QStringLiteral("Giriş Tarih"), m_giris);
    visitForm->addRow(QStringLiteral("Çıkış Tarih"), m_cikis);
    visitForm->addRow(QStringLiteral("Notlar"), m_notlar);

    auto* entry = new QGroupBox(QStringLiteral("Yapılan Tahsilat"), this);
    m_sekil = new QComboBox(entry);
    m_sekil->setObjectName(QStringLiteral("cmbYapilanTahsilatSekli"));
    m_sekil->addItems(paymentKinds());
    m_vade = new QDateEdit(Clock::today(), entry);
    m_vade->setObjectName(QStringLiteral("dtTahsilatVade"));
    m_vade->setCalendarPopup(true);
    m_vade->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_miktar = new QDoubleSpinBox(entry);
    m_miktar->setObjectName(QStringLiteral("numTahsilatMiktar"));
    // The default maximum of 99.99 would be too small. Negative amounts are allowed and are saved
    // too; btnKaydetClick refuses only 0.
    m_miktar->setRange(-1e12, 1e12);
    m_miktar->setDecimals(2);
    m_miktar->setGroupSeparatorShown(true);
    m_miktar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_not = new QLineEdit(entry);
    m_not->setObjectName(QStringLiteral("edtTahsilatNot"));
    auto* kaydet = new QPushButton(QStringLiteral("Kaydet"), entry);
    kaydet->setObjectName(QStringLiteral("btnKaydet"));
    auto* entryRow = new QHBoxLayout(entry);
    entryRow->addWidget(m_sekil);
    entryRow->addWidget(m_vade);
    entryRow->addWidget(m_miktar);
    entryRow->addWidget(m_not, 1);
    entryRow->addWidget(kaydet);

    m_grid = makeFinanceGrid(context, QStringLiteral("grdTahsilatView"), collectionColumns(),
                             QStringLiteral("mmTahsilat"), QStringLiteral("mmTahsilatExcel"), this);
    m_grid->addMenuAction(QStringLiteral("Kayıt Sil"), [this] { mmKayitSilClick(); })->setObjectName(QStringLiteral("mmKayitSil"));

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("stTahsilat"));
    status->setSizeGripEnabled(false);
    m_adet = new QLabel(status);
    m_adet->setObjectName(QStringLiteral("lblBelgeAdedi"));
    m_toplam = new QLabel(status);
    m_toplam->setObjectName(QStringLiteral("lblToplam"));
    m_ortalama = new QLabel(status);
    m_ortalama->setObjectName(QStringLiteral("lblOrtalamaVade"));
    for (QLabel* panel : {m_adet, m_toplam, m_ortalama})
        status->addWidget(panel, 1);

    auto* yaslandirma = new QPushButton(QStringLiteral("Yaşlandirma"), this);
    yaslandirma->setObjectName(QStringLiteral("btnYaslandirma"));
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    // Without this, Enter in a text box could press one of these buttons, for instance saving a
    // payment or closing the window.
    for (QPushButton* button : {kaydet, yaslandirma, tamam})
        button->setAutoDefault(false);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Cari"), this));
    top->addWidget(kod);
    top->addWidget(isim, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(yaslandirma);
    buttons->addStretch();
    buttons->addWidget(tamam);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(visit);
    layout->addWidget(entry);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    layout->addWidget(status);

    // Connected after addItems, because filling the empty box selects its first entry while m_vade
    // does not exist yet.
    connect(m_sekil, &QComboBox::currentIndexChanged, this, &TfrmTahsilat::cmbYapilanTahsilatSekliPropertiesChange);
    connect(kaydet, &QPushButton::clicked, this, &TfrmTahsilat::btnKaydetClick);
    // accept ends in the overridden done, so this button also saves the visit before the window
    // closes.
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(yaslandirma, &QPushButton::clicked, this, [this] {
        // The opener may leave this callback unset, and calling an empty std::function throws.
        if (yaslandirmaRaporu)
            yaslandirmaRaporu(fCariKod);
    });
    resize(820, 560);
}

void TfrmTahsilat::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog gets a show event each time it is shown again. Loading a second time would discard
    // what was typed, so FormShow runs once here.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TfrmTahsilat::FormShow()
{
    openVisit();
    resetEntry();
    openCollections();
}

// The window's day's visit; without one a new visit of today is started (not yet saved). When
// today already has a visit, that one is edited: a new visit never overwrites it.
void TfrmTahsilat::openVisit()
{
    auto load = [this](const QDate& day) {
        db::Query query(m_context.data->dbSirket());
        // The day is matched as an exact midnight value, the same form in which saveVisit writes
        // it.
        query.add(QStringLiteral("SELECT * FROM TB_ZIYARET where cari_kod=:cari_kod and tarih=:tarih"));
        query.setText(QStringLiteral("cari_kod"), fCariKod);
        query.setDateTime(QStringLiteral("tarih"), day.startOfDay());
        // The result is copied, so it does not depend on the query object that ends with this
        // lambda.
        db::ResultSet rows = query.open();
        return rows;
    };
    const QDate today = m_context.now().date();
    db::ResultSet visit = load(fdate);
    m_visitDay = fdate;
    // A window for 3 March opened on 5 March falls back to 5 March when the 3rd has no visit.
    // m_visitDay then names the row saveVisit writes, while the payment list stays on fdate.
    if (visit.isEmpty() && fdate != today) {
        visit = load(today);
        m_visitDay = today;
    }
    // Set only after the queries have succeeded. If one throws, the flag stays false and
    // FormCloseQuery lets the window close without writing a visit that was never loaded.
    m_visitOpen = true;
    m_visitNew = visit.isEmpty();
    if (m_visitNew) {
        m_giris->setDateTime(m_context.now());
        m_cikis->setDateTime(m_context.now());
        m_notlar->clear();
        return;
    }
    m_giris->setDateTime(visit.toDateTime(QStringLiteral("giristarih")));
    m_cikis->setDateTime(visit.toDateTime(QStringLiteral("cikistarih")));
    m_notlar->setText(visit.text(QStringLiteral("notlar")));
}

// A new visit is inserted only while the customer has none that day; false when another
// terminal saved one first (the user is told, nothing typed is lost).
bool TfrmTahsilat::saveVisit()
{
    db::Query query(m_context.data->dbSirket());
    if (m_visitNew) {
        // Check and insert are one statement, so an existing visit results in 0 written rows
        // instead of a second row.
        query.add(QStringLiteral("INSERT INTO TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, notlar)"));
        query.add(QStringLiteral("SELECT :cari_kod, :tarih, :giris, :cikis, :notlar WHERE NOT EXISTS"));
        query.add(QStringLiteral("(SELECT 1 FROM TB_ZIYARET WHERE cari_kod = :cari_kod AND tarih = :tarih)"));
    } else {
        query.add(QStringLiteral("UPDATE TB_ZIYARET SET giristarih = :giris, cikistarih = :cikis, notlar = :notlar"));
        query.add(QStringLiteral("WHERE cari_kod = :cari_kod AND tarih = :tarih"));
    }
    query.setText(QStringLiteral("cari_kod"), fCariKod);
    query.setDateTime(QStringLiteral("tarih"), m_visitDay.startOfDay());
    query.setDateTime(QStringLiteral("giris"), m_giris->dateTime());
    query.setDateTime(QStringLiteral("cikis"), m_cikis->dateTime());
    query.setText(QStringLiteral("notlar"), m_notlar->text());
    int written = 0;
    try {
        written = query.execute();
    } catch (const db::DbError& error) {
        // Another terminal can still insert between the check and the write. For a new visit a
        // duplicate key therefore counts as a conflict: written stays 0 and the branch below
        // handles it. Other errors, and any error of the update, go on to the caller.
        if (!m_visitNew || !error.isDuplicateKey())
            throw;
    }
    if (m_visitNew && written == 0) {
        keepAfterVisitConflict();
        return false;
    }
    // From now on the row exists, so a further save must update it.
    m_visitNew = false;
    return true;
}

// Another terminal saved this customer's visit of the day first: this window goes on with
// that visit, its notes followed by the ones typed here, and stays open.
void TfrmTahsilat::keepAfterVisitConflict()
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("SELECT notlar FROM TB_ZIYARET where cari_kod=:cari_kod and tarih=:tarih"));
    query.setText(QStringLiteral("cari_kod"), fCariKod);
    query.setDateTime(QStringLiteral("tarih"), m_visitDay.startOfDay());
    db::ResultSet& saved = query.open();
    // If the other visit has gone again, m_visitNew stays true and the next attempt to close
    // inserts once more.
    if (!saved.isEmpty()) {
        m_visitNew = false;
        const QString theirs = saved.text(QStringLiteral("notlar")).trimmed();
        const QString ours = m_notlar->text().trimmed();
        // Saved "A" and typed "B" give "A / B"; with nothing typed the box takes "A", and equal
        // notes are not doubled. Only the notes are merged: both times stay as entered here and
        // are written by the next save.
        if (!theirs.isEmpty() && theirs != ours)
            m_notlar->setText(ours.isEmpty() ? theirs : theirs + QStringLiteral(" / ") + ours);
    }
    m_context.dialogs.message(VisitConflictText, MessageKind::Caution);
}

void TfrmTahsilat::resetEntry()
{
    m_sekil->setCurrentIndex(0);
    // setCurrentIndex sends no signal when the first entry is already selected, so the due date
    // has to be reset by a direct call.
    cmbYapilanTahsilatSekliPropertiesChange();
    m_miktar->setValue(0);
    m_not->clear();
    m_sekil->setFocus();
}

void TfrmTahsilat::cmbYapilanTahsilatSekliPropertiesChange()
{
    const QString kind = m_sekil->currentText();
    const bool ownDue = kind == QStringLiteral("Çek") || kind == QStringLiteral("Senet");
    // Other kinds are due today, and the locked box keeps it so. Changing between "Çek" and
    // "Senet" leaves a date already chosen untouched.
    if (!ownDue)
        m_vade->setDate(m_context.now().date());
    m_vade->setEnabled(ownDue);
}

void TfrmTahsilat::openCollections()
{
    db::Query query(m_context.data->dbSirket());
    // Selecting all fields also brings in TL_INCKEYNO, which has no grid column but is the key
    // mmKayitSilClick asks the grid for.
    query.add(QStringLiteral("SELECT * FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD=:CARIKOD AND TL_TARIH=:TARIH"));
    query.setText(QStringLiteral("CARIKOD"), fCariKod);
    query.setDateTime(QStringLiteral("TARIH"), fdate.startOfDay());
    m_grid->setResultSet(query.open());
    // Must follow setResultSet, because the totals are computed from the rows the grid holds.
    qryTahsilatAfterOpen();
}

void TfrmTahsilat::qryTahsilatAfterOpen()
{
    const db::ResultSet& rows = m_grid->resultSet();
    // With no payments the panels are left blank rather than showing zeros.
    if (rows.isEmpty()) {
        for (QLabel* panel : {m_adet, m_toplam, m_ortalama})
            panel->clear();
        return;
    }
    QList<QPair<QDate, double>> collections;
    double total = 0;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const double amount = db::ResultSet::doubleOf(rows.at(row, rows.requireColumn(QStringLiteral("TL_MIKTAR"))));
        total += amount;
        collections.append({DelphiFormat::dateTimeOf(rows.at(row, rows.requireColumn(QStringLiteral("TL_VADE")))).date(), amount});
    }
    // The reference day hardly matters, since moving it shifts all day counts alike; only exact
    // halves could round to another day.
    const QDate average = averageDue(collections, m_context.now().date());
    m_adet->setText(QStringLiteral("Belge Adedi : %1").arg(rows.rowCount()));
    m_toplam->setText(QStringLiteral("Toplam : ") + DelphiFormat::formatFloat(QStringLiteral(",0.00;-,0.00"), total));
    m_ortalama->setText(QStringLiteral("Ortalama Vade : ")
                        + (average.isValid() ? DelphiFormat::formatDateTime(QStringLiteral("dd.mm.yyyy"), average.startOfDay())
                                             : QString()));
}

void TfrmTahsilat::btnKaydetClick()
{
    // Takes text still being typed into the value before it is tested and saved.
    m_miktar->interpretText();
    if (m_miktar->value() == 0) {
        m_miktar->setFocus();
        return;
    }
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("INSERT INTO TB_TAHSILATLISTESI(TL_CARIKOD,TL_TARIH,TL_TAHSILATSEKLI,TL_VADE,TL_MIKTAR,TL_NOT,TL_KAYDEDEN)"));
    query.add(QStringLiteral("VALUES(:CARIKOD,:TARIH,:TAHSILATSEKLI,:VADE,:MIKTAR,:NOT,:KAYDEDEN)"));
    query.setText(QStringLiteral("CARIKOD"), fCariKod);
    query.setDateTime(QStringLiteral("TARIH"), m_context.now().date().startOfDay());
    query.setText(QStringLiteral("TAHSILATSEKLI"), m_sekil->currentText());
    query.setDateTime(QStringLiteral("VADE"), m_vade->date().startOfDay());
    query.setDouble(QStringLiteral("MIKTAR"), m_miktar->value());
    query.setText(QStringLiteral("NOT"), m_not->text());
    query.setText(QStringLiteral("KAYDEDEN"), m_context.user->PlasiyerKodu);
    // If the insert throws, the lines below are skipped and the entry boxes keep what was typed.
    query.execute();
    resetEntry();
    openCollections();
}

void TfrmTahsilat::mmKayitSilClick()
{
    // The row is tested first, so the question appears only when there is something to delete.
    if (m_grid->currentRow() < 0 || !m_context.dialogs.confirm(QStringLiteral("Kayıt silinecek eminmisiniz..")))
        return;
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("delete from tb_tahsilatlistesi where tl_inckeyno=:inckeyno"));
    query.setInt(QStringLiteral("inckeyno"), m_grid->currentValue(QStringLiteral("TL_INCKEYNO")).toInt());
    query.execute();
    openCollections();
}

// A new visit is saved when collections were taken, else when the user wants it; a visit
// being edited is saved.
// False keeps the window open: another terminal saved the day's visit meanwhile.
bool TfrmTahsilat::FormCloseQuery()
{
    // After a conflict m_visitNew is false, so the next attempt skips this branch and updates the
    // other terminal's row without asking.
    if (m_visitOpen && m_visitNew) {
        // Answering no drops the visit, and the window still closes.
        if (m_grid->rowCount() > 0 || m_context.dialogs.confirm(QStringLiteral("Ziyaret kaydı oluşturulsun mu?")))
            if (!saveVisit())
                return false;
        m_visitOpen = false;
        return true;
    }
    if (m_visitOpen && !saveVisit())
        return false;
    m_visitOpen = false;
    return true;
}

// The visit is saved on every close attempt until it is; a failed save keeps the window open.
void TfrmTahsilat::done(int result)
{
    // A second call while FormCloseQuery is still running, perhaps with its question on screen,
    // goes straight to closing and does not start another save.
    if (m_closing) {
        QDialog::done(result);
        return;
    }
    m_closing = true;
    bool canClose = false;
    try {
        canClose = FormCloseQuery();
    } catch (...) {
        // If the flag stayed set, the next attempt to close would take the branch above and skip
        // the save.
        m_closing = false;
        throw;
    }
    m_closing = false;
    if (canClose)
        QDialog::done(result);
}

}  // namespace kv::finance
