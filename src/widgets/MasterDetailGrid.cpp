/*
 * Shows two grids one above the other and refills the lower one whenever the focused row of the
 * upper one changes. The detail rows are held here in full, with an index from normalised key text
 * to row numbers, so a focus change needs a lookup and not a new load. setLink must come before
 * setDetailRows, which builds that index from the detail key.
 */
#include "widgets/MasterDetailGrid.h"
#include "widgets/DataGrid.h"
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace kv::widgets {

// Widgets created without a parent get one when they are added to the splitter or the layout,
// which then owns them through Qt.
MasterDetailGrid::MasterDetailGrid(const QString& objectName, const QString& detailName, QWidget* parent)
    : QWidget(parent),
      m_master(new DataGrid(objectName)),
      m_detail(new DataGrid(detailName)),
      m_caption(new QLabel),
      m_splitter(new QSplitter(Qt::Vertical, this))
{
    setObjectName(objectName + QStringLiteral("Levels"));
    m_caption->setObjectName(detailName + QStringLiteral("Caption"));
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setStyleSheet(QStringLiteral("font-weight: bold; padding: 2px 4px;"));
    auto* detailBox = new QWidget;
    auto* detailLayout = new QVBoxLayout(detailBox);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->setSpacing(0);
    detailLayout->addWidget(m_caption);
    detailLayout->addWidget(m_detail, 1);
    m_splitter->addWidget(m_master);
    m_splitter->addWidget(detailBox);
    // Height is shared about 3 to 2 between master and detail as the widget grows.
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    connect(m_master, &DataGrid::focusedRowChanged, this, &MasterDetailGrid::showDetailOf);
    // Only gaining focus changes the level. When focus goes to a button elsewhere, the last used
    // grid stays the focused level.
    connect(m_master, &DataGrid::focusChanged, this, [this](bool has) {
        if (has)
            setLevel(Level::Master);
    });
    connect(m_detail, &DataGrid::focusChanged, this, [this](bool has) {
        if (has)
            setLevel(Level::Detail);
    });
}

void MasterDetailGrid::setDetailCaption(const QString& caption) { m_caption->setText(caption); }

QString MasterDetailGrid::detailCaption() const { return m_caption->text(); }

// Only stores the names; an index already built is not redone.
void MasterDetailGrid::setLink(const QString& masterKey, const QString& detailKey)
{
    m_masterKey = masterKey;
    m_detailKey = detailKey;
}

void MasterDetailGrid::setMasterRows(db::ResultSet rows)
{
    m_master->setResultSet(std::move(rows));
    // An empty master has no row to focus, so the detail grid is emptied here explicitly.
    if (m_master->rowCount() == 0)
        showDetailOf(-1);
}

void MasterDetailGrid::setDetailRows(db::ResultSet rows)
{
    m_detailRows = std::move(rows);
    // The index holds row numbers into m_detailRows, so the two must be replaced together, and
    // before showDetailOf reads them.
    m_rowsByKey.clear();
    const int keyColumn = m_detailRows.requireColumn(m_detailKey);
    for (int row = 0; row < m_detailRows.rowCount(); ++row)
        m_rowsByKey[keyText(m_detailRows.at(row, keyColumn))].push_back(row);
    showDetailOf(m_master->currentRow());
}

// Lets keys match across type, case and outer spaces: the number 7 equals the text "7", and " ab1
// " equals "AB1". Null values give an empty key and so match one another.
QString MasterDetailGrid::keyText(const QVariant& value) const { return value.toString().trimmed().toUpper(); }

// Without a valid row, link or matching key the result has no rows but still carries the detail
// columns. Matching rows keep their loaded order.
db::ResultSet MasterDetailGrid::detailRowsOf(int masterRow) const
{
    std::vector<db::ResultSet::Row> lines;
    if (masterRow >= 0 && !m_masterKey.isEmpty() && m_master->resultSet().hasColumn(m_masterKey)) {
        const QVariant key = m_master->resultSet().at(masterRow, m_master->resultSet().requireColumn(m_masterKey));
        for (const int row : m_rowsByKey.value(keyText(key)))
            lines.push_back(m_detailRows.row(row));
    }
    return db::ResultSet(m_detailRows.columns(), std::move(lines));
}

void MasterDetailGrid::showDetailOf(int masterRow) { m_detail->setResultSet(detailRowsOf(masterRow)); }

// Emits on a real change only, so moving focus within the same grid stays silent.
void MasterDetailGrid::setLevel(Level level)
{
    if (m_level == level)
        return;
    m_level = level;
    emit focusedLevelChanged(level);
}

}  // namespace kv::widgets
