/*
 * Searches products and sets or clears their MUADILID in TB_STOKSABIT. The criteria band supplies
 * the parameters of ap_HizliStok, and its rows fill the grid. The two menu actions turn the grid's
 * selection into product codes, ask for confirmation, write inside a transaction on dbSirket() and
 * then run the search again, so the grid shows what was stored. The constructor only builds
 * widgets; brands and rows are queried at the first show, when both the criteria fields and the
 * grid exist.
 */
#include "catalogue/StokMuadilWindow.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "catalogue/ComboFill.h"
#include "catalogue/StockStatusIcons.h"
#include "db/Transaction.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"
#include "widgets/GridExport.h"
#include "widgets/ResultSetModel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <set>

namespace kv::catalogue {

namespace {

using widgets::ColumnKind;
using widgets::GridColumn;

// The fixed columns come first because the kinds below are assigned by position; the numbered KOD_
// and KULL columns are appended after them.
std::vector<GridColumn> columns(const StockStatusIcons& icons)
{
    struct Spec {
        const char* field;
        const char* caption;
        int width;
    };
    static const Spec specs[] = {
        {"IMG", "Resim", 40},           {"STOK_KODU", "Stok Kodu", 120},   {"STOK_ADI", "Stok Adı", 400},
        {"URETICI_KODU", "Üretici Kodu", 80}, {"STOK_BAKIYE", "Stok Bakiye", 80}, {"SATIS1", "Satış Fiyat1", 100},
        {"MUADIL_KOD", "Muadil ID", 80},  {"MARKA", "Marka", 80},         {"GRUP_KODU", "Grup Kodu", 60}};
    std::vector<GridColumn> list;
    for (const Spec& spec : specs) {
        GridColumn column;
        column.name = QStringLiteral("grdMuadilView") + QString::fromLatin1(spec.field);
        column.field = QString::fromLatin1(spec.field);
        // Captions hold Turkish letters and are read as UTF-8; field names are plain ASCII, so
        // Latin-1 is enough for them.
        column.caption = QString::fromUtf8(spec.caption);
        column.width = spec.width;
        list.push_back(column);
    }
    // Index 0 is IMG and index 5 is SATIS1 in the table above. A column inserted before either of
    // them shifts these numbers too.
    list[0].kind = ColumnKind::Icon;
    list[0].icons = {{QStringLiteral("1"), icons.picture()}};
    list[5].kind = ColumnKind::Number;
    list[5].format = QStringLiteral(",0.00;-,0.00");
    // Builds field, name and caption from a running number: prefix KULL, suffix S and number 3
    // give the field KULL3S and the caption "Kull3s". The first call adds KOD_1 to KOD_5, the
    // second KULL1S to KULL8S.
    const auto addNumbered = [&](const char* prefix, const char* suffix, const char* caption, int count) {
        for (int i = 1; i <= count; ++i) {
            GridColumn column;
            column.field = QString::fromLatin1(prefix) + QString::number(i) + QString::fromLatin1(suffix);
            column.name = QStringLiteral("grdMuadilView") + column.field;
            column.caption = QString::fromLatin1(caption) + QString::number(i) + QString::fromLatin1(suffix).toLower();
            column.width = 60;
            list.push_back(column);
        }
    };
    addNumbered("KOD_", "", "Kod ", 5);
    addNumbered("KULL", "S", "Kull", 8);
    return list;
}

// Folds typed text with Turkish rules, where i becomes İ and ı becomes I; a locale-neutral fold
// would turn both into I.
QLineEdit* upperCaseEdit(const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    // textEdited reports only the user's typing, not setText, so the handler does not trigger
    // itself. The cursor position is read first because setText moves the cursor to the end, which
    // would disturb typing in the middle of a word.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const int position = edit->cursorPosition();
        edit->setText(QLocale(QLocale::Turkish).toUpper(text));
        edit->setCursorPosition(position);
    });
    return edit;
}

// The layout belongs to the box and reparents the control to it, so callers may pass a control
// created without a parent.
QGroupBox* group(const QString& title, QWidget* control)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(control);
    return box;
}

}  // namespace

TfrmStokMuadil::TfrmStokMuadil(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmStokMuadil"));
    setWindowTitle(QStringLiteral("Muadil Stok Tanımlama"));
    resize(1300, 700);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildCriteria());
    // Sets m_grid, so it has to run before the grid is added to the layout.
    buildGrid();
    layout->addWidget(m_grid, 1);
}

QWidget* TfrmStokMuadil::buildCriteria()
{
    auto* band = new QWidget(this);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    m_edtHizli2 = upperCaseEdit("edtHizli2");
    m_edtHizli2->setMinimumWidth(220);
    m_cmbMarka = new QComboBox;
    m_cmbMarka->setObjectName(QStringLiteral("cmbMarka"));
    m_cmbMarka->setMinimumWidth(160);
    m_edtMuadil = upperCaseEdit("edtMuadil");
    row->addWidget(group(QStringLiteral("Hızlı Arama"), m_edtHizli2));
    row->addWidget(group(QStringLiteral("Marka"), m_cmbMarka));
    row->addWidget(group(QStringLiteral("Muadil id"), m_edtMuadil));
    auto* find = new QPushButton(QStringLiteral("Bul"), band);
    find->setObjectName(QStringLiteral("btnSHBul"));
    // Enter in one of the search fields presses the dialog's default button and so starts the
    // search.
    find->setDefault(true);
    connect(find, &QPushButton::clicked, this, &TfrmStokMuadil::btnSHBulClick);
    row->addWidget(find, 0, Qt::AlignBottom);
    row->addStretch(1);
    return band;
}

void TfrmStokMuadil::buildGrid()
{
    m_grid = new widgets::DataGrid(QStringLiteral("grdMuadilView"), this);
    m_grid->setColumns(columns(StockStatusIcons()));
    GridLook::apply(*m_grid, *m_context.properties);
    widgets::GridOptions options;
    options.readOnly = true;
    options.multiSelect = true;
    options.fillWidth = true;
    options.footer = true;
    options.columnChooser = true;
    m_grid->setOptions(options);
    // Takes the model's present style and replaces only the line colour, leaving the other style
    // values as they are.
    widgets::GridStyle style = m_grid->model()->gridStyle();
    style.gridLine = QColor(58, 58, 58);
    m_grid->setGridStyle(style);
    m_grid->contextMenu(QStringLiteral("pmMuadil"));
    // The selection is read when the action is triggered, not here, so the action works on the
    // rows selected at that moment.
    m_grid->addMenuAction(QStringLiteral("Seçilenleri Muadil yap"), [this] { makeSubstitutes(); })
        ->setObjectName(QStringLiteral("mnMuadilYap"));
    m_grid->addMenuAction(QStringLiteral("Seçilenleri Muadilden Çıkar"), [this] { removeFromGroup(); })
        ->setObjectName(QStringLiteral("mnMuadilCikar"));
    widgets::GridExport::attachMenuItem(*m_grid, m_context.dialogs, QStringLiteral("mnExcel"));
}

void TfrmStokMuadil::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog gets a show event each time it reappears. The flag is set before the queries, so a
    // later show keeps the entered criteria and the listed rows.
    if (m_shown)
        return;
    m_shown = true;
    loadBrands();
    btnSHBulClick();
}

void TfrmStokMuadil::loadBrands()
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_Marka"));
    // The empty entry in front lets the user go back to no brand after choosing one.
    ComboFill::FillCombo(*m_cmbMarka, QStringList{QString()} + ComboFill::columnTexts(query.open(), QStringLiteral("MARKA")));
    m_cmbMarka->setCurrentIndex(-1);
}

void TfrmStokMuadil::btnSHBulClick()
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_HizliStok :METIN,:MARKA,:MUADILID"));
    query.setText(QStringLiteral("METIN"), m_edtHizli2->text());
    // No selection (index -1) and the empty first entry both pass an empty brand text.
    query.setText(QStringLiteral("MARKA"), m_cmbMarka->currentIndex() >= 0 ? m_cmbMarka->currentText() : QString());
    query.setText(QStringLiteral("MUADILID"), m_edtMuadil->text());
    m_grid->setResultSet(query.open());
}

QStringList TfrmStokMuadil::selectedCodes() const
{
    // The selection holds one index per cell, so two selected rows yield many indexes but only two
    // entries in the set. sourceRow converts the view's row to the result set's row, which at()
    // expects below. The set is ordered, so codes come out by result row, not in the order of
    // clicking.
    std::set<int> rows;
    for (const QModelIndex& index : m_grid->view()->selectionModel()->selectedIndexes())
        rows.insert(m_grid->model()->sourceRow(index.row()));
    QStringList codes;
    const int code = m_grid->resultSet().columnIndex(QStringLiteral("STOK_KODU"));
    for (int row : rows)
        codes << m_grid->resultSet().at(row, code).toString();
    return codes;
}

// All selected products become one new group, leaving the groups they were in; the whole
// group is written in one transaction, so a failure leaves every product as it was. The new
// number is taken by the server in the first product's own update (the lock hints make two
// terminals' numbers follow one another on SQL Server), the others get that product's number.
void TfrmStokMuadil::makeSubstitutes()
{
    const QStringList codes = selectedCodes();
    if (codes.isEmpty() || !m_context.dialogs.confirm(QStringLiteral("Seçili stoklar muadil yapılacak eminmisiniz")))
        return;
    db::Connection& connection = m_context.data->dbSirket();
    {
        // The inner block destroys the transaction object before the message box opens and the
        // search runs.
        db::Transaction transaction(connection);
        db::Query first(connection);
        // With 41 as the highest number the first product gets 42; ISNULL makes the first number 1
        // when the column holds no value at all. Zero is what removeFromGroup writes, so a new
        // group never gets it from an empty start.
        first.add(QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=(SELECT ISNULL(MAX(MUADILID),0)+1 FROM TB_STOKSABIT WITH (UPDLOCK, HOLDLOCK))"));
        first.add(QStringLiteral(" WHERE STOK_KODU =:KOD"));
        first.setText(QStringLiteral("KOD"), codes.first());
        first.execute();
        // With a single selected product mid(1) is empty, and that product gets a new number of
        // its own.
        for (const QString& code : codes.mid(1)) {
            db::Query update(connection);
            // Reads the number back from the first product's row, so the first update must already
            // have run in this transaction.
            update.add(QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=(SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU =:ILK)"));
            update.add(QStringLiteral(" WHERE STOK_KODU =:KOD"));
            update.setText(QStringLiteral("ILK"), codes.first());
            update.setText(QStringLiteral("KOD"), code);
            update.execute();
        }
        transaction.commit();
    }
    m_context.dialogs.message(QStringLiteral("Seçilen stoklar muadil yapıldı.."), MessageKind::Positive);
    btnSHBulClick();
}

// Sets MUADILID to 0 for the selected products only; products of the same group that were not
// selected keep their number.
void TfrmStokMuadil::removeFromGroup()
{
    const QStringList codes = selectedCodes();
    if (codes.isEmpty()
        || !m_context.dialogs.confirm(QStringLiteral("Seçili stoklar muadillikten çıkarılacak eminmisiniz")))
        return;
    db::Connection& connection = m_context.data->dbSirket();
    db::Transaction transaction(connection);
    for (const QString& code : codes) {
        db::Query update(connection);
        update.add(QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=0 WHERE STOK_KODU =:KOD"));
        update.setText(QStringLiteral("KOD"), code);
        update.execute();
    }
    // Committed before the message box opens, so the updates do not stay pending until the user
    // closes it.
    transaction.commit();
    m_context.dialogs.message(QStringLiteral("Seçilen stoklar muadillikten çıkarıldı.."), MessageKind::Positive);
    btnSHBulClick();
}

}  // namespace kv::catalogue
