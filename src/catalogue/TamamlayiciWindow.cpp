/*
 * Edits complement groups and their products as two linked datasets. Moving to another group row
 * fires afterScroll, and followGroup then reloads the name lookup and reopens the members with
 * that group's key; m_shownGroup remembers which group they belong to. Hooks on both datasets
 * check rows before a post, stamp new members with the group's key and ask before a delete. The
 * select texts and grids are set up in the constructor, and the data is opened at the first show.
 */
#include "catalogue/TamamlayiciWindow.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "lookup/RehberCreate.h"
#include "widgets/Dialogs.h"
#include "widgets/EditingGrid.h"

#include <QHBoxLayout>
#include <QSplitter>

namespace kv::catalogue {

namespace {

using widgets::EditingGrid;

// Kept as UTF-8 because ı does not exist in Latin-1; both delete hooks convert it with fromUtf8.
constexpr auto DeleteQuestion = "Kayıt silinecek eminmisiniz....";

// Settings common to both grids. Whole-row selection is off, as the cells are edited one by one.
void setUpGrid(EditingGrid& editor, const AppContext& context, std::vector<widgets::GridColumn> columns)
{
    editor.grid().setColumns(std::move(columns));
    GridLook::apply(editor.grid(), *context.properties);
    widgets::GridOptions options;
    options.fillWidth = true;
    options.rowIndicator = true;
    options.rowSelect = false;
    editor.grid().setOptions(options);
}

// A column with an ellipsis button; its click reaches pickGroup or pickMember through the grid's
// ellipsisClicked signal.
widgets::GridColumn editableColumn(const char* name, const char* field, const QString& caption, int width)
{
    widgets::GridColumn column;
    column.name = QString::fromLatin1(name);
    column.field = QString::fromLatin1(field);
    column.caption = caption;
    column.width = width;
    column.editable = true;
    column.ellipsis = true;
    return column;
}

}  // namespace

TfrmTamamlayici::TfrmTamamlayici(AppContext& context, QWidget* parent)
    : QDialog(parent),
      m_context(context),
      m_groups(std::make_unique<db::EditableDataSet>(context.data->dbSirket(), QStringLiteral("tb_tamamlayici_urun"),
                                                     QStringLiteral("tamamlayici_id"))),
      m_members(std::make_unique<db::EditableDataSet>(context.data->dbSirket(),
                                                      QStringLiteral("tb_tamamlayici_urundetay"), QStringLiteral("id")))
{
    setObjectName(QStringLiteral("frmTamamlayici"));
    setWindowTitle(QStringLiteral("Tamamlayıcı Grup Stok Tanımlama"));
    setWindowState(Qt::WindowMaximized);
    resize(1200, 700);
    auto* layout = new QHBoxLayout(this);
    auto* splitter = new QSplitter(this);
    layout->addWidget(splitter);
    // The grids are bound to the datasets by reference, so the datasets are created in the
    // initializer list, before either build function runs.
    buildGroups();
    buildMembers();
    splitter->addWidget(m_groupGrid);
    splitter->addWidget(m_memberGrid);
    hookGroups();
    hookMembers();
}

TfrmTamamlayici::~TfrmTamamlayici() = default;

void TfrmTamamlayici::buildGroups()
{
    m_groups->select().add(QStringLiteral("SELECT * FROM tb_tamamlayici_urun ORDER BY aciklama"));
    m_groupGrid = new EditingGrid(QStringLiteral("grdTamamlayiciView"), *m_groups,
                                  widgets::GridNavigator::Editing | widgets::GridNavigator::Button::Append,
                                  QStringLiteral("Yeni Kayıt Ekleyiniz.."), this);
    setUpGrid(*m_groupGrid, m_context,
              {editableColumn("grdTamamlayiciViewaciklama", "aciklama", QStringLiteral("Tamamlayıcı Ürün Grubu"), 300)});
    connect(&m_groupGrid->grid(), &widgets::DataGrid::ellipsisClicked, this, [this] { pickGroup(); });
}

void TfrmTamamlayici::buildMembers()
{
    // The parameter has no value yet; followGroup sets it before each open.
    m_members->select().add(QStringLiteral("SELECT *  FROM tb_tamamlayici_urundetay where tamamlayici_id=:tamamlayici_id"));
    m_memberGrid = new EditingGrid(QStringLiteral("grdDetayView"), *m_members, widgets::GridNavigator::Editing,
                                   QStringLiteral("Yeni Kayıt Ekleyiniz..."), this);
    widgets::GridColumn name;
    name.name = QStringLiteral("grdDetayViewstok_adi");
    name.caption = QStringLiteral("Stok Adi");
    name.width = 300;
    // This column has no field of its own: the name is looked up by product code and cut to 100
    // characters. Both the stored key and the looked-up code are upper-cased, so "ab12" finds the
    // name kept under "AB12". A code missing from m_names shows an empty cell, as a newly typed
    // one does until its post reloads the names.
    name.calculated = [this](const widgets::CellRef& cell) {
        return QVariant(m_names.value(cell.valueOf(QStringLiteral("stok_kodu")).toString().toUpper()).left(100));
    };
    setUpGrid(*m_memberGrid, m_context,
              {editableColumn("grdDetayViewstok_kodu", "stok_kodu", QStringLiteral("Stok Kodu"), 150), name});
    connect(&m_memberGrid->grid(), &widgets::DataGrid::ellipsisClicked, this, [this] { pickMember(); });
}

void TfrmTamamlayici::hookGroups()
{
    auto& hooks = m_groups->hooks;
    // Returning false refuses the post, so a group whose description is empty or only spaces is
    // not saved.
    hooks.beforePost = [this] { return !m_groups->value(QStringLiteral("aciklama")).toString().trimmed().isEmpty(); };
    hooks.beforeDelete = [this] { return m_context.dialogs.confirm(QString::fromUtf8(DeleteQuestion)); };
    hooks.afterScroll = [this] { followGroup(); };
}

void TfrmTamamlayici::hookMembers()
{
    auto& hooks = m_members->hooks;
    // A member row needs the key of a saved group, so inserting is refused while no group exists
    // or the group row itself is still new.
    hooks.beforeInsert = [this] {
        if (currentGroupId().isNull()) {
            m_context.dialogs.message(QStringLiteral("Tamamlayıcı Grubunu tanımlamalısınız..."), MessageKind::Caution);
            return false;
        }
        return true;
    };
    // The grid has no column for the group key, so it is filled in here; beforeInsert has already
    // made sure there is one.
    hooks.afterInsert = [this] { m_members->setValue(QStringLiteral("tamamlayici_id"), currentGroupId()); };
    hooks.beforePost = [this] { return memberCanBeSaved(); };
    // Names are reloaded before the rows, so the name column can find the new product when the
    // refreshed rows are drawn.
    hooks.afterPost = [this] {
        loadNames();
        m_members->refresh();
    };
    hooks.beforeDelete = [this] { return m_context.dialogs.confirm(QString::fromUtf8(DeleteQuestion)); };
}

void TfrmTamamlayici::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    m_groups->open();
    // Opens the members even if opening the groups caused no scroll. If the scroll hook has
    // already followed the same group, this call returns at once.
    followGroup();
}

// The group row being inserted has no key yet; only a saved group has members.
QVariant TfrmTamamlayici::currentGroupId() const
{
    // A negative row means there is no current group, as with an empty table. The empty QVariant
    // returned here is what callers test with isNull().
    if (m_groups->state() == db::EditableDataSet::State::Insert || m_groups->currentRow() < 0)
        return {};
    return m_groups->value(QStringLiteral("tamamlayici_id"));
}

// The name source and the members follow the selected group.
void TfrmTamamlayici::followGroup()
{
    const QVariant group = currentGroupId();
    // The isOpen test matters at the start: m_shownGroup begins null, which equals "no group", and
    // without the test the members would never be opened for an empty group table.
    if (m_members->isOpen() && group == m_shownGroup)
        return;
    // A member row still being edited belongs to the previous group; its unsaved values are
    // dropped.
    if (m_members->isEditing())
        m_members->cancel();
    m_shownGroup = group;
    loadNames();
    // Without a group the key -1 is used, which lists nothing as long as no group has that key.
    m_members->select().setValue(QStringLiteral("tamamlayici_id"), db::ParamType::Int32,
                                 group.isNull() ? QVariant(-1) : group);
    m_members->open();
}

void TfrmTamamlayici::loadNames()
{
    db::Query query(m_context.data->dbSirket());
    // The inner join returns only members whose code exists in tb_stoksabit. The columns are read
    // by position below, 1 for the code and 2 for the name, so the order of the select list
    // matters.
    query.add(QStringLiteral("SELECT  tamamlayici_id,tb_tamamlayici_urundetay.stok_kodu,Stok_adi  FROM "
                             "tb_tamamlayici_urundetay,tb_stoksabit where  "
                             "tb_tamamlayici_urundetay.stok_kodu=tb_stoksabit.stok_kodu and tamamlayici_id=:tamamlayici_id"));
    const QVariant group = currentGroupId();
    query.setValue(QStringLiteral("tamamlayici_id"), db::ParamType::Int32, group.isNull() ? QVariant(-1) : group);
    const db::ResultSet& rows = query.open();
    // Cleared only after the query has returned, so a query that throws leaves the earlier names
    // in place.
    m_names.clear();
    for (int row = 0; row < rows.rowCount(); ++row)
        m_names.insert(rows.at(row, 1).toString().toUpper(), rows.at(row, 2).toString());
}

// An empty or unknown product code, or one the group already has, is refused silently and
// the row stays in edit for correcting.
bool TfrmTamamlayici::memberCanBeSaved()
{
    const QString code = m_members->value(QStringLiteral("stok_kodu")).toString().trimmed();
    if (code.isEmpty())
        return false;
    db::Query known(m_context.data->dbSirket());
    known.add(QStringLiteral("select stok_kodu from tb_stoksabit where stok_kodu=:stok_kodu"));
    known.setText(QStringLiteral("stok_kodu"), code);
    if (known.open().isEmpty())
        return false;
    db::Query duplicate(m_context.data->dbSirket());
    // The row's own id is excluded so that an existing member can be saved again: row 7 does not
    // count as its own duplicate. A new row has no id and passes -1, which compares it with all
    // rows of the group.
    duplicate.add(QStringLiteral("select id from tb_tamamlayici_urundetay where tamamlayici_id=:grup and stok_kodu=:stok_kodu"
                                 " and id<>:id"));
    duplicate.setValue(QStringLiteral("grup"), db::ParamType::Int32, currentGroupId());
    duplicate.setText(QStringLiteral("stok_kodu"), code);
    const QVariant id = m_members->value(QStringLiteral("id"));
    duplicate.setValue(QStringLiteral("id"), db::ParamType::Int32, id.isNull() ? QVariant(-1) : id);
    return duplicate.open().isEmpty();
}

// Goes to exactly the picked group (its key as a whole, never a partial match).
void TfrmTamamlayici::pickGroup()
{
    const QString picked = RehberCreate(m_context, rbTamamlayici, false).trimmed();
    // Changes nothing if no group was picked or while a group row is in edit, so the edited row is
    // not left.
    if (picked.isEmpty() || m_groups->isEditing())
        return;
    bool isNumber = false;
    const int id = picked.toInt(&isNumber);
    // locate moves the dataset; the grid's current row is then set to match.
    if (isNumber && m_groups->locate(QStringLiteral("tamamlayici_id"), id))
        m_groupGrid->grid().setCurrentRow(m_groups->currentRow());
}

void TfrmTamamlayici::pickMember()
{
    if (m_members->currentRow() < 0)
        return;
    // A row being inserted is already in edit; an existing one is put into edit before its code is
    // changed.
    if (!m_members->isEditing())
        m_members->edit();
    // The picked code is checked by memberCanBeSaved when the row is posted, just like a typed
    // one.
    m_members->setValue(QStringLiteral("stok_kodu"), RehberCreate(m_context, rbStok, false));
}

}  // namespace kv::catalogue
