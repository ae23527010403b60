/*
 * Builds a search window from a TRehber description and gives back one field of the row the user
 * picks. The configured columns drive both sides: each makes a filter box, whose object name is
 * the database field, and a grid column. A search reads the boxes to build the select list and the
 * conditions, adds the caller's restrictions and the sort order, and loads the result into the
 * grid. Choosing a row stores its key and accepts the dialog; cancelling leaves the key empty.
 */
#include "lookup/TBaseRehberForm.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "app/TDataListeModul.h"
#include "lookup/ContainsPattern.h"
#include "widgets/DataGrid.h"
#include "widgets/GridExport.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kv {

namespace {

// The filter panel's geometry: a label and its box per column, one column every 44 pixels.
constexpr int kPanelWidth = 185;
constexpr int kFirstColumnTop = 45;
// A box starts 19 pixels below its label's top and is 25 high, so it ends exactly where the next
// label begins: 19 + 25 = 44.
constexpr int kColumnPitch = 44;
constexpr int kBoxBelowLabel = 19;
constexpr int kButtonBarHeight = 50;
constexpr int kMinimumHeight = 470;

QString joinedRestrictions(const QStringList& restrictions)
{
    // Each line keeps its own line of the statement, so lines never run into each other.
    return restrictions.join(u'\n');
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* result = new QPushButton(text, parent);
    result->setObjectName(name);
    return result;
}

}  // namespace

TBaseRehberForm::TBaseRehberForm(AppContext& context, TRehber rehber, const QStringList& restrictions,
                                 QWidget* parent)
    : QDialog(parent),
      m_context(context),
      m_rehber(std::move(rehber)),
      fKisit(joinedRestrictions(restrictions)),
      m_qryRehber(context.data->dbSirket())
{
    setObjectName(QStringLiteral("BaseRehberForm"));
    setWindowTitle(m_rehber.caption);
    setStyleSheet(QStringLiteral("QDialog#BaseRehberForm { background: %1; }")
                      .arg(context.properties->FP_FormColor.name()));

    // The panel comes before the grid because the grid's focus handler uses m_btnBul, which is
    // created with the panel.
    QWidget* panel = createFilterPanel();
    createGrid();
    auto* btnEvet = button(QStringLiteral("btnEvet"), QStringLiteral("Tamam"), this);
    auto* btnHayir = button(QStringLiteral("btnHayir"), QStringLiteral("İptal"), this);

    auto* work = new QHBoxLayout;
    work->addWidget(panel);
    work->addWidget(m_grdRehber, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnEvet);
    buttons->addWidget(btnHayir);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(work, 1);
    layout->addLayout(buttons);

    connect(m_btnBul, &QPushButton::clicked, this, &TBaseRehberForm::btnBulClick);
    connect(btnEvet, &QPushButton::clicked, this, &TBaseRehberForm::chooseCurrentRow);
    connect(btnHayir, &QPushButton::clicked, this, &QDialog::reject);
    // As the default button, it lets Enter in a filter box start the search.
    m_btnBul->setDefault(true);

    // Room for all filter boxes, but never below the minimum: 3 columns need 45 + 132 + 10 + 50 =
    // 237 and get 470, while 12 columns need 45 + 528 + 10 + 50 = 633 and get that.
    const int filterHeight = kFirstColumnTop + kColumnPitch * int(m_rehber.columns.size()) + 10;
    resize(m_rehber.width, std::max(kMinimumHeight, filterHeight + kButtonBarHeight));
}

TBaseRehberForm::~TBaseRehberForm() = default;

QWidget* TBaseRehberForm::createFilterPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlFiltre"));
    panel->setFixedWidth(kPanelWidth);
    m_btnBul = button(QStringLiteral("btnBul"), QStringLiteral("Bul"), panel);
    m_btnBul->setGeometry(5, 5, 173, 30);
    for (const TRehberColumn& column : m_rehber.columns)
        TextEditCreate(column, panel);
    return panel;
}

// The number of boxes made so far gives the position, so the new box must be added to the list
// last. The third column finds 2 boxes and puts its label at 45 + 2 × 44 = 133 and its box at 152.
void TBaseRehberForm::TextEditCreate(const TRehberColumn& column, QWidget* panel)
{
    const int top = kFirstColumnTop + kColumnPitch * int(m_filterBoxes.size());
    auto* label = new QLabel(QStringLiteral("  ") + column.caption, panel);
    label->setObjectName(QStringLiteral("Label") + column.field);
    label->setStyleSheet(QStringLiteral("background: #808080; color: white;"));
    label->setGeometry(5, top, 175, 22);
    auto* box = new QLineEdit(panel);
    // The object name is more than a label: the select list, the conditions and the start focus
    // all read the field name from it. Renaming a box would change the SQL.
    box->setObjectName(column.field);
    box->setGeometry(6, top + kBoxBelowLabel, 173, 25);
    m_filterBoxes.push_back(box);
}

void TBaseRehberForm::createGrid()
{
    m_grdRehber = new widgets::DataGrid(QStringLiteral("grdRehber"), this);
    widgets::GridOptions options;
    options.readOnly = true;
    options.rowSelect = true;
    m_grdRehber->setOptions(options);
    std::vector<widgets::GridColumn> columns;
    for (const TRehberColumn& column : m_rehber.columns) {
        widgets::GridColumn gridColumn;
        // Name and field are both the database field, matching the select list that columnList()
        // builds from the same columns.
        gridColumn.name = column.field;
        gridColumn.field = column.field;
        gridColumn.caption = column.caption;
        gridColumn.width = column.width;
        if (column.money) {
            gridColumn.kind = widgets::ColumnKind::Number;
            gridColumn.format = QString::fromLatin1(MoneyFormat);
            gridColumn.alignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        columns.push_back(std::move(gridColumn));
    }
    m_grdRehber->setColumns(std::move(columns));
    GridLook::apply(*m_grdRehber, *m_context.properties);
    widgets::GridExport::attachMenuItem(*m_grdRehber, m_context.dialogs, QStringLiteral("mnExcelAktar"));

    connect(m_grdRehber, &widgets::DataGrid::cellDoubleClicked, this, &TBaseRehberForm::chooseCurrentRow);
    connect(m_grdRehber, &widgets::DataGrid::enterPressed, this, &TBaseRehberForm::chooseCurrentRow);
    // Enter searches while the focus is elsewhere; in the grid it chooses the row.
    connect(m_grdRehber, &widgets::DataGrid::focusChanged, this, [this](bool gridHasFocus) {
        m_btnBul->setDefault(!gridHasFocus);
    });
}

void TBaseRehberForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Without a configured start field, or when no box bears that name, the focus stays where Qt
    // put it.
    if (m_rehber.FocusControlName.isEmpty())
        return;
    for (QLineEdit* box : m_filterBoxes)
        if (box->objectName() == m_rehber.FocusControlName)
            box->setFocus();
}

// Joins the box names in column order, for example "A,B" for two fields A and B. At least one
// column must be configured, or the select has no field list.
QString TBaseRehberForm::columnList() const
{
    QStringList fields;
    for (const QLineEdit* box : m_filterBoxes)
        fields << box->objectName();
    return fields.join(u',');
}

// The field names come from the fixed catalogue; the typed text travels only as a parameter.
void TBaseRehberForm::addFilterConditions()
{
    for (size_t index = 0; index < m_filterBoxes.size(); ++index) {
        const QLineEdit* box = m_filterBoxes[index];
        // An empty box adds no condition. Blanks are not trimmed, so a single space does filter.
        if (box->text().isEmpty())
            continue;
        // The number follows the box's position, not the count of filled boxes: with only the
        // second box filled, the parameter is P2. Statement and value use the same name, so they
        // stay paired.
        const QString parameter = QStringLiteral("P%1").arg(index + 1);
        // Every condition begins with "and", so the configured TableName has to end in a WHERE
        // clause it can continue. Column and pattern go through the same server function, so both
        // are compared in the same folded form.
        m_qryRehber.add(QStringLiteral(" and dbo.af_EngChange(%1,'') LIKE dbo.af_EngChange(:%2,'')")
                            .arg(box->objectName(), parameter));
        m_qryRehber.setText(parameter, ContainsPattern(box->text()));
    }
}

void TBaseRehberForm::btnBulClick()
{
    // The old result is dropped before the new search starts. If open() throws, the grid is empty
    // and m_resultOpen is false, so no row of an earlier search can be chosen.
    m_resultOpen = false;
    m_grdRehber->setResultSet(db::ResultSet());
    // The query object is reused, so the statement of the previous search must go before a new one
    // is put together.
    m_qryRehber.clear();
    m_qryRehber.add(QStringLiteral("select ") + columnList() + QStringLiteral(" from ") + m_rehber.TableName);
    addFilterConditions();
    // The restrictions follow the user's conditions and must come before ORDER BY, which has to
    // end the statement.
    if (!fKisit.isEmpty())
        m_qryRehber.add(fKisit);
    if (!m_rehber.SortField.isEmpty())
        m_qryRehber.add(QStringLiteral(" ORDER BY ") + m_rehber.SortField);
    m_grdRehber->setResultSet(m_qryRehber.open());
    m_resultOpen = true;
    // With the focus in the grid, Bul stops being the default button, so a second Enter chooses
    // the row instead of searching again.
    m_grdRehber->setFocus();
}

void TBaseRehberForm::chooseCurrentRow()
{
    // Without an open result, a row or a current row, the window simply stays open and the key is
    // unchanged.
    if (!m_resultOpen || m_grdRehber->rowCount() == 0 || m_grdRehber->currentRow() < 0)
        return;
    // Only the configured columns are selected, so ReturnField has to be one of them. The key is
    // stored before accept() ends the modal loop, after which the caller reads it.
    m_returnValue = m_grdRehber->currentValue(m_rehber.ReturnField).toString();
    accept();
}

}  // namespace kv
