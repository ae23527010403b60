/*
 * Builds the basket page and keeps it in step with the database. actSepetOpenExecute() runs
 * ap_Sepet for the current scope, gives the rows to the grid and fills the totals from the
 * procedure's output parameters. Ticking, select-all and deleting write to the database first and
 * then go through that same reload, so rows and totals are not patched locally. Sending, changing
 * a quantity and showing substitutes are callbacks set from outside; while one is unset, its
 * command does nothing. The constructor's build order matters, because the menu needs the grid and
 * applyEdition() needs the buttons and the menu.
 */
#include "basket/SepetPage.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "app/TDataListeModul.h"
#include "basket/BasketGridColumns.h"
#include "basket/BasketScope.h"
#include "catalogue/KolonAyarValues.h"
#include "catalogue/ResimWindow.h"
#include "catalogue/ResultGridHints.h"
#include "catalogue/StockStatusIcons.h"
#include "db/Query.h"
#include "session/SevkiyatYeriGroup.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"
#include "widgets/GridExport.h"
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kv::basket {

namespace {

// Identifies a basket row across reloads: it finds the focused line again and addresses the row in
// updates and deletions.
const QString KeyField = QStringLiteral("INCKEYNO");

QDoubleSpinBox* currencyBox(const char* name, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The box rounds what it is given to two decimals, so genelToplam(), which reads the value
    // back from its box, returns the rounded amount.
    box->setDecimals(2);
    // A QDoubleSpinBox clamps values to its range, which ends at 99.99 by default; without this,
    // larger totals would be shown cut off.
    box->setRange(-1e12, 1e12);
    box->setGroupSeparatorShown(true);
    box->setAlignment(Qt::AlignRight);
    box->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    return box;
}

QAction* namedAction(const char* name, const QString& text, QObject* parent)
{
    auto* action = new QAction(text, parent);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

}  // namespace

SepetPage::SepetPage(AppContext& context, SevkiyatYeriGroup& shippingPlaces, QWidget* parent)
    : QWidget(parent), m_context(context), m_shippingPlaces(shippingPlaces)
{
    setObjectName(QStringLiteral("SepetPage"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(buildScopeSelector());
    // Attaching the layout makes the group a child of this page, so Qt's parent ownership applies
    // to it although the page holds it by reference.
    top->addWidget(&m_shippingPlaces);
    top->addStretch();
    layout->addLayout(top);
    buildGrid();
    layout->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(buildNoteAndButtons(), 1);
    bottom->addWidget(buildTotals());
    layout->addLayout(bottom);
    buildMenu();
    applyEdition();
}

// Defined here because the header only forward-declares the classes behind the unique_ptr members,
// and deleting them needs the complete types.
SepetPage::~SepetPage() = default;

QGroupBox* SepetPage::buildScopeSelector()
{
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("rdoSepet"));
    auto* layout = new QHBoxLayout(group);
    m_scope = new QButtonGroup(group);
    const QStringList captions = {QStringLiteral("Kullanıcı Sepeti"), QStringLiteral("Tüm Sepet")};
    for (int index = 0; index < captions.size(); ++index) {
        auto* item = new QRadioButton(captions[index], group);
        // The button id is the caption's index: 0 is the user's own basket, 1 the whole one.
        // tumu() and setTumu() rely on these ids.
        m_scope->addButton(item, index);
        layout->addWidget(item);
    }
    // Checked before the signal is connected: at this point the grid does not exist yet, and a
    // reload would use a null m_grid.
    m_scope->button(1)->setChecked(true);
    // A change of scope toggles two buttons, the one released and the one pressed; reacting only
    // to the checked one gives a single reload.
    connect(m_scope, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            actSepetOpenExecute();
    });
    return group;
}

void SepetPage::buildGrid()
{
    m_grid = new widgets::DataGrid(QStringLiteral("grdSepetView"), this);
    m_icons = std::make_unique<catalogue::StockStatusIcons>();
    m_hints = std::make_unique<catalogue::ResultGridHints>(m_context, *m_grid);
    // The label is looked up when the caption is asked for, because window() depends on where the
    // page sits by then. Without the label the caption is empty.
    m_hints->arayinizCaption = [this] {
        const QLabel* legend = window()->findChild<QLabel*>(QStringLiteral("lblStokDurumInfoArayiniz"));
        return legend ? legend->text() : QString();
    };
    // The callback reads Plasiyermi each time it is called, so it follows the session's current
    // value instead of the one at build time.
    m_grid->setColumns(BasketGridColumns::build(*m_icons, *m_hints,
                                                [this] { return m_context.user->Plasiyermi == QStringLiteral("H"); }));
    widgets::GridOptions options;
    options.footer = true;
    m_grid->setOptions(options);
    GridLook::apply(*m_grid, *m_context.properties);
    m_grid->setRowStyle([](const widgets::CellRef& cell) {
        return db::ResultSet::doubleOf(cell.valueOf(QStringLiteral("KAMPANYA"))) > 0 ? widgets::CellStyle::campaignRow()
                                                                                    : widgets::CellStyle();
    });
    connect(m_grid, &widgets::DataGrid::styleFailed, this, [this](const QString& message) {
        m_context.dialogs.message(QStringLiteral("Hata : ") + message, MessageKind::Caution);
    });
    // The column name is dropped: each posted edit is handled as a change of the "Onay" box. A
    // second editable column would need a distinction here.
    connect(m_grid, &widgets::DataGrid::editPosted, this, [this](int row, const QString&) { postOnay(row); });
    connect(m_grid, &widgets::DataGrid::cellDoubleClicked, this, &SepetPage::cellDoubleClicked);
}

void SepetPage::buildMenu()
{
    m_grid->contextMenu(QStringLiteral("ppSepet"));
    m_grid->addMenuAction(QStringLiteral("Satır Sil"), [this] { satirSilExecute(); });
    m_grid->addMenuAction(QStringLiteral("Miktar Değiştir"), [this] { miktarDegistirExecute(); });
    m_excel = widgets::GridExport::attachMenuItem(*m_grid, m_context.dialogs, QStringLiteral("mnItemSepet_Excel"));
    // Hidden by default; applyEdition() and applyStartupVariants() show it where the edition has
    // it.
    m_excel->setVisible(false);
    m_grid->addMenuAction(QStringLiteral("Stok Kodu Kopyala"),
                          [this] { QApplication::clipboard()->setText(m_grid->currentCellText()); },
                          QKeySequence(Qt::CTRL | Qt::Key_C));
}

QWidget* SepetPage::buildNoteAndButtons()
{
    auto* panel = new QWidget(this);
    auto* layout = new QHBoxLayout(panel);
    auto* notes = new QGroupBox(QStringLiteral("Notlar"), panel);
    m_note = new QTextEdit(notes);
    m_note->setObjectName(QStringLiteral("edtNot"));
    m_note->setMaximumHeight(110);
    // Runs on each change of the text, so pasted and programmatically set notes are held to the
    // limit as well as typed ones.
    connect(m_note, &QTextEdit::textChanged, this, &SepetPage::limitNoteLength);
    (new QVBoxLayout(notes))->addWidget(m_note);
    layout->addWidget(notes, 1);

    auto* buttons = new QVBoxLayout;
    m_send = new QPushButton(QStringLiteral("Sipariş Gönder"), panel);
    m_send->setObjectName(QStringLiteral("btnHemenGonder"));
    auto* send = namedAction("actHemenSiparis", QStringLiteral("Sipariş Gönder"), this);
    // sendOrder is looked up when the action fires, so it may be assigned after the page is built.
    connect(send, &QAction::triggered, this, [this] {
        if (sendOrder)
            sendOrder();
    });
    // The button goes through the named action, so a click and a trigger of the action from
    // elsewhere take the same path.
    connect(m_send, &QPushButton::clicked, send, &QAction::trigger);
    m_deleteAll = new QPushButton(QStringLiteral("Tüm Sepeti Sil"), panel);
    m_deleteAll->setObjectName(QStringLiteral("btnSepetSil"));
    auto* deleteAll = namedAction("actSepetSil", QStringLiteral("Tüm Sepeti Sil"), this);
    connect(deleteAll, &QAction::triggered, this, &SepetPage::actSepetSilExecute);
    connect(m_deleteAll, &QPushButton::clicked, deleteAll, &QAction::trigger);
    // This action and the next have no caption and no button here; they can be reached by object
    // name among the page's children.
    connect(namedAction("actSepetOpen", QString(), this), &QAction::triggered, this, &SepetPage::actSepetOpenExecute);
    connect(namedAction("actSepetAltBosalt", QString(), this), &QAction::triggered, this,
            &SepetPage::actSepetAltBosaltExecute);

    m_selectAllGroup = new QGroupBox(panel);
    m_selectAllGroup->setObjectName(QStringLiteral("grbTumu"));
    m_selectAll = new QCheckBox(QStringLiteral("Tümünü Seç"), m_selectAllGroup);
    m_selectAll->setObjectName(QStringLiteral("chkSepetOnay"));
    m_selectAll->setChecked(true);
    // clicked, unlike toggled, is not emitted by setChecked(), so only the user's own click writes
    // to the basket rows.
    connect(m_selectAll, &QCheckBox::clicked, this, &SepetPage::chkSepetOnayClick);
    (new QVBoxLayout(m_selectAllGroup))->addWidget(m_selectAll);
    buttons->addWidget(m_selectAllGroup);
    buttons->addWidget(m_send);
    buttons->addWidget(m_deleteAll);
    buttons->addStretch();
    layout->addLayout(buttons);
    return panel;
}

QWidget* SepetPage::buildTotals()
{
    auto* group = new QGroupBox(QStringLiteral("Alt Toplamlar"), this);
    auto* form = new QFormLayout(group);
    m_brut = currencyBox("numBrutTutar", group);
    m_iskonto = currencyBox("numIskonto", group);
    m_araToplam = currencyBox("numAraToplam", group);
    m_kdv = currencyBox("numKDV", group);
    m_genelToplam = currencyBox("numGenelToplam", group);
    m_satirIsk = currencyBox("numSatirIskTutar", group);
    // Left out of the form and hidden, but readTotals() still stores the line discount in it.
    m_satirIsk->hide();
    form->addRow(QStringLiteral("Brüt Tutar"), m_brut);
    form->addRow(QStringLiteral("İskonto"), m_iskonto);
    form->addRow(QStringLiteral("Ara Toplam"), m_araToplam);
    form->addRow(QStringLiteral("KDV"), m_kdv);
    form->addRow(QStringLiteral("Genel Toplam"), m_genelToplam);
    return group;
}

// Per-edition changes of the page's buttons and menu.
void SepetPage::applyEdition()
{
    const QString edition = m_context.properties->FCompanyBr;
    const QStringList withoutDeleteAll = {"Pemarok", "tesmin", "Merdo", "torvesk", "Rendavasi", "Zuva"};
    // The comparison is case-sensitive, so an edition has to be spelled here exactly as in
    // FCompanyBr.
    if (withoutDeleteAll.contains(edition))
        m_deleteAll->hide();
    if (edition == QStringLiteral("Zuva"))
        m_selectAllGroup->hide();
    if (edition == QStringLiteral("Merdo"))
        m_excel->setVisible(true);
}

void SepetPage::applyColumnSettings(const catalogue::KolonAyarValues& values)
{
    BasketGridColumns::applyColumnSettings(*m_grid, values);
}

void SepetPage::applyStartupVariants()
{
    BasketGridColumns::applySession(*m_grid, *m_context.properties, *m_context.user);
    // This can only turn the export on; an entry already shown by applyEdition() stays visible.
    if (m_context.properties->FCompanyBr == QStringLiteral("TORLU") && m_context.user->bYedek)
        m_excel->setVisible(true);
    BasketGridColumns::applyEdition(*m_grid, *m_context.properties, *m_context.user);
    // The balance setting is read anew here, so this step does not depend on values handed to
    // applyColumnSettings() earlier.
    BasketGridColumns::followCatalogueBalance(*m_grid, *m_context.properties, *m_context.user,
                                              catalogue::KolonAyarValues::read(m_context).shows(QStringLiteral("kl_bakiye")));
}

bool SepetPage::tumu() const { return m_scope->checkedId() == 1; }

// Changing the scope reloads the basket through idToggled. Setting the scope that is already
// active emits nothing and loads nothing.
void SepetPage::setTumu(bool tumu) { m_scope->button(tumu ? 1 : 0)->setChecked(true); }

BasketScope SepetPage::scope() const { return BasketScope::ofSession(*m_context.user, tumu()); }

// m_open is false from the start of a load until its rows are in the grid. After a failed ap_Sepet
// call the commands that test hasRows() therefore do nothing, even if the grid still holds earlier
// rows.
bool SepetPage::hasRows() const { return m_open && m_grid->rowCount() > 0; }

double SepetPage::genelToplam() const { return m_genelToplam->value(); }

QString SepetPage::note() const { return m_note->toPlainText(); }

void SepetPage::clearNote() { m_note->clear(); }

// Posting raises editPosted, which writes the row and reloads the basket, so current row and
// totals may differ after this call.
void SepetPage::postPendingEdit() { m_grid->postPendingEdit(); }

void SepetPage::limitNoteLength()
{
    const QString text = m_note->toPlainText();
    // The length is counted in UTF-16 units. The text is cut at its end, wherever the typing
    // happened: pasting 30 characters into the middle of a full note of 280 drops the last 30.
    if (text.size() <= NoteMaxLength)
        return;
    // Keeps setPlainText() from calling this slot again through textChanged.
    QSignalBlocker blocker(m_note);
    m_note->setPlainText(text.left(NoteMaxLength));
    // setPlainText() puts the cursor at the start; without this, further typing would go in front
    // of the note.
    m_note->moveCursor(QTextCursor::End);
}

// A click in "Onay" the user has not left yet is written first (its post reloads the basket),
// so no reload discards it.
void SepetPage::actSepetOpenExecute()
{
    if (m_grid->hasPendingEdit()) {
        m_grid->postPendingEdit();
        // The post comes back here through editPosted and postOnay(), so going on would load the
        // basket a second time.
        return;
    }
    // Remembered by key and not by row number, since lines may have been added or removed. It has
    // to be read before setResultSet() replaces the rows.
    const QVariant focusedKey = m_grid->currentRow() >= 0 ? m_grid->currentValue(KeyField) : QVariant();
    db::StoredProc procedure(m_context.data->dbSirket(), QStringLiteral("ap_Sepet"));
    procedure.setTimeout(90);
    scope().addParams(procedure);
    // The output parameters must be declared before the procedure is opened; their names are
    // repeated below where the totals are read.
    for (const char* total : {"@BRUTTUTAR", "@SATIRISK", "@TOPLAMISK", "@KDV"})
        procedure.addParam(QString::fromLatin1(total), db::ParamType::Double, db::ParamDirection::Output);
    m_open = false;
    db::ResultSet rows = procedure.open();
    m_grid->setResultSet(std::move(rows));
    m_open = true;
    // An empty basket has no row to focus, and its totals are set to zero without reading the
    // outputs.
    if (m_grid->rowCount() == 0) {
        actSepetAltBosaltExecute();
        return;
    }
    restoreFocus(focusedKey);
    // Only the totals are guarded: a failure here is reported and leaves the loaded rows usable,
    // while an error from opening the procedure goes to the caller.
    try {
        readTotals(procedure.output(QStringLiteral("@BRUTTUTAR")).toDouble(),
                   procedure.output(QStringLiteral("@SATIRISK")).toDouble(),
                   procedure.output(QStringLiteral("@TOPLAMISK")).toDouble(),
                   procedure.output(QStringLiteral("@KDV")).toDouble());
    } catch (const std::exception& error) {
        m_context.dialogs.message(QStringLiteral("Hata : ") + QString::fromUtf8(error.what()), MessageKind::Caution);
    }
}

void SepetPage::restoreFocus(const QVariant& key)
{
    // The key is null when no row was current before the reload.
    if (key.isNull())
        return;
    const db::ResultSet& rows = m_grid->resultSet();
    const int column = rows.columnIndex(KeyField);
    // If the line is gone, or the result has no key column, no row is set and the grid keeps the
    // current row it has.
    for (int row = 0; column >= 0 && row < rows.rowCount(); ++row) {
        if (rows.at(row, column) == key) {
            m_grid->setCurrentRow(row);
            return;
        }
    }
}

// With brut 1000, toplamIsk 150 and kdv 170, the subtotal is 850 and the grand total 1020.
// satirIsk is stored for itself and does not enter these sums.
void SepetPage::readTotals(double brut, double satirIsk, double toplamIsk, double kdv)
{
    m_brut->setValue(brut);
    m_iskonto->setValue(toplamIsk);
    m_satirIsk->setValue(satirIsk);
    m_araToplam->setValue(brut - toplamIsk);
    m_kdv->setValue(kdv);
    m_genelToplam->setValue(brut - toplamIsk + kdv);
}

void SepetPage::actSepetAltBosaltExecute()
{
    for (QDoubleSpinBox* box : {m_brut, m_iskonto, m_araToplam, m_kdv, m_genelToplam})
        box->setValue(0);
}

// Every post of an "Onay" box writes it to its basket row and reloads, so the totals follow.
void SepetPage::postOnay(int row)
{
    // The new value is taken from the grid's rows, so the grid must have stored the edit there
    // before it emits editPosted.
    const db::ResultSet& rows = m_grid->resultSet();
    db::Query update(m_context.data->dbSirket());
    update.add(QStringLiteral("update tb_sepet set sp_onay=:onay where inckeyno=:key"));
    update.setInt(QStringLiteral("onay"), db::ResultSet::intOf(rows.at(row, rows.requireColumn(QStringLiteral("sp_onay")))));
    update.setInt(QStringLiteral("key"), db::ResultSet::intOf(rows.at(row, rows.requireColumn(KeyField))));
    update.execute();
    // The reload replaces the result set that rows refers to, so it has to come last.
    actSepetOpenExecute();
}

void SepetPage::chkSepetOnayClick()
{
    // An empty or unloaded basket is left alone: no statement runs and the caption stays.
    if (!hasRows())
        return;
    // clicked arrives after the box has changed, so this is the new state, and it is written to
    // the lines as 1 or 0.
    const bool checked = m_selectAll->isChecked();
    m_selectAll->setText(checked ? QStringLiteral("Tümünü Seç") : QStringLiteral("Tümünü Boşalt"));
    db::Query update(m_context.data->dbSirket());
    update.add(QStringLiteral("update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu"));
    update.setInt(QStringLiteral("onay"), checked ? 1 : 0);
    update.setText(QStringLiteral("cari_kodu"), m_context.user->CariKodu);
    // For the whole basket the customer code alone selects the rows, so lines of the customer's
    // other users and terminals change too. The user's own scope narrows this by the three session
    // values.
    if (!tumu()) {
        update.add(QStringLiteral("and plasiyermi=:plasiyermi and plasiyer_kodu=:plasiyer_kodu and terminal_no=:terminal_no"));
        update.setText(QStringLiteral("plasiyermi"), m_context.user->Plasiyermi);
        update.setText(QStringLiteral("plasiyer_kodu"), m_context.user->PlasiyerKodu);
        update.setInt(QStringLiteral("terminal_no"), m_context.user->TerninalNo);
    }
    update.execute();
    actSepetOpenExecute();
}

// Runs a deleting statement and reloads the basket whether it succeeded or not.
template <typename Statement>
void SepetPage::runThenReload(Statement statement)
{
    // The reload runs before the error is passed on, so the page shows what the database holds
    // after a failed deletion. If the reload throws as well, its error replaces the first one.
    try {
        statement();
    } catch (...) {
        actSepetOpenExecute();
        throw;
    }
    actSepetOpenExecute();
}

void SepetPage::actSepetSilExecute()
{
    // The rows are tested first, so the question is not asked for an empty basket.
    if (!hasRows() || !m_context.dialogs.confirm(QStringLiteral("Sepet silinecektir,Eminmisiniz?")))
        return;
    runThenReload([this] {
        db::Query statement(m_context.data->dbSirket());
        statement.add(QStringLiteral("EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU"));
        // The deletion is bound to the same scope that the shown lines were loaded with, so
        // switching "Tüm Sepet" changes what is deleted.
        scope().bind(statement);
        statement.execute();
    });
}

void SepetPage::satirSilExecute()
{
    if (!hasRows() || !m_context.dialogs.confirm(QStringLiteral("Satır silinecek eminmisiniz...")))
        return;
    // Read before the statement and captured by value, so the deletion does not depend on the
    // grid's current row later on.
    const int key = db::ResultSet::intOf(m_grid->currentValue(KeyField));
    runThenReload([this, key] {
        db::Query statement(m_context.data->dbSirket());
        statement.add(QStringLiteral("EXEC ap_SepetDeleteID :KEY"));
        statement.setInt(QStringLiteral("KEY"), key);
        statement.execute();
    });
}

void SepetPage::miktarDegistirExecute()
{
    if (!hasRows() || !openAddToBasket)
        return;
    openAddToBasket(m_grid->currentValue(QStringLiteral("stok_kodu")).toString());
    // Runs as soon as the callback returns, so the dialog must be finished by then. It also runs
    // when nothing was changed.
    actSepetOpenExecute();
}

void SepetPage::cellDoubleClicked(int row, const QString& columnName)
{
    if (row < 0)
        return;
    // The handlers below read the grid's current row, not the row argument, so they count on the
    // double click having made that row current.
    if (columnName == QStringLiteral("grdv_spt_Muadil"))
        showSubstitutes();
    else if (columnName == QStringLiteral("grdSepetViewResim"))
        showPicture();
    else
        miktarDegistirExecute();
}

void SepetPage::showSubstitutes()
{
    if (db::ResultSet::intOf(m_grid->currentValue(QStringLiteral("muadil"))) <= 0 || !openSubstitutes)
        return;
    const auto shown = [this](const char* name) { return m_grid->isColumnVisible(QString::fromLatin1(name)); };
    // The flags fill StockColumnsShown by position, so their order must follow the order of its
    // fields.
    openSubstitutes(m_grid->currentValue(QStringLiteral("muadil_kod")).toString(),
                    {shown("grdv_Spt_stokdurum"), shown("grdv_Spt_stokdurum1"), shown("grdv_Spt_stokdurum2"),
                     shown("grdSepetViewFabrikaStok"), shown("Grdv_Spt_Bakiye"), shown("Grdv_Spt_Bakiye1"),
                     shown("Grdv_Spt_Bakiye2")});
    actSepetOpenExecute();
}

void SepetPage::showPicture()
{
    // Only "1" stands for a picture; spaces around the value are ignored.
    if (m_grid->currentValue(QStringLiteral("IMG")).toString().trimmed() != QStringLiteral("1"))
        return;
    catalogue::TfrmResim::open(m_context, m_grid->currentValue(QStringLiteral("stok_kodu")).toString(),
                               m_grid->currentValue(QStringLiteral("STOK_ADI")).toString(), m_grid, this);
}

bool SepetPage::SepetDoluMu()
{
    try {
        // Answers for the whole basket and leaves the page in that scope. setTumu() loads through
        // its signal only when the scope changes, so the other case loads directly; each path
        // gives one load.
        if (tumu())
            actSepetOpenExecute();
        else
            setTumu(true);
        return m_grid->rowCount() > 0;
    } catch (...) {
        // An error while loading is answered as an empty basket and not passed on.
        return false;
    }
}

}  // namespace kv::basket
