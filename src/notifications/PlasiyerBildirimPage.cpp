/*
 * Shows the announcements of a stored procedure in a read-only grid and exports them to a file.
 * The constructor prepares the grid without rows; tabPlasiyerBildirimShow runs the procedure on
 * each call made with an open session and hands the result to the grid. The export takes its rows
 * from the grid instead of querying again, so the file holds what was last loaded.
 */
#include "notifications/PlasiyerBildirimPage.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"
#include "widgets/GridExport.h"
#include <QAction>
#include <QVBoxLayout>

namespace kv::notifications {

namespace {

// The column name is the grid's name followed by the field, as in grdPlasiyerBildirimViewBASLIK.
// The caption is decoded as UTF-8 because it holds Turkish letters.
widgets::GridColumn column(const char* field, const char* caption, int width)
{
    widgets::GridColumn column;
    column.name = QStringLiteral("grdPlasiyerBildirimView") + QString::fromLatin1(field);
    column.field = QString::fromLatin1(field);
    column.caption = QString::fromUtf8(caption);
    column.width = width;
    return column;
}

std::vector<widgets::GridColumn> announcementColumns()
{
    widgets::GridColumn title = column("BASLIK", "Başlık", 260);
    title.footer = {widgets::SummaryKind::Count, "0", "Adet"};
    return {title, column("ACIKLAMA", "Açıklama", 700)};
}

}  // namespace

PlasiyerBildirimPage::PlasiyerBildirimPage(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("pnlPlasiyerBildirim"));
    m_grid = new widgets::DataGrid(QStringLiteral("grdPlasiyerBildirimView"), this);
    m_grid->setColumns(announcementColumns());
    m_grid->setOptions({.readOnly = true, .rowSelect = true, .fillWidth = true, .footer = true});
    GridLook::apply(*m_grid, *context.properties);
    QAction* item = m_grid->addMenuAction(QString::fromUtf8(widgets::GridExport::MenuCaption), [this] { exportList(); });
    item->setObjectName(QStringLiteral("mmPlsBildirimExcel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
}

void PlasiyerBildirimPage::tabPlasiyerBildirimShow()
{
    // Without an open session nothing is queried, and the grid keeps the rows it had.
    if (!m_context.session.open)
        return;
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_PlasiyerBildirim"));
    // An exception from the query goes to the caller, before the grid's rows are replaced.
    m_grid->setResultSet(query.open());
}

// Every field of the announcements, as the order analysis exports its focused level.
void PlasiyerBildirimPage::exportList()
{
    const QString chosen = m_context.dialogs.saveFileName(
        QString(), QString(), QString::fromUtf8(widgets::GridExport::FileFilter), QStringLiteral("xls"));
    // An empty name means no file was chosen, so nothing is written.
    if (!chosen.isEmpty())
        widgets::GridExport::ExportViewToExcel(m_grid->resultSet(), chosen);
}

}  // namespace kv::notifications
