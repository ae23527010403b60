/*
 * Shows the OEM numbers of the product focused in another grid, under two header labels with its
 * code and name. The page only keeps a pointer to that grid from attach and reads the current row
 * whenever it is shown, then runs a stored procedure for it. The edition and the user's role
 * decide the captions and whether the tab is visible.
 */
#include "catalogue/ProductDetailOemPage.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "core/EngChange.h"
#include "db/Query.h"
#include "widgets/DataGrid.h"
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kv::catalogue {

namespace {

bool isFerin(const TProperties& properties) { return properties.FCompanyBr == QStringLiteral("ferin"); }

QLabel* headerPanel(const QString& name, QWidget* parent)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setAlignment(Qt::AlignCenter);
    panel->setStyleSheet(QStringLiteral("QLabel { color: maroon; font-weight: bold; }"));
    return panel;
}

}  // namespace

ProductDetailOemPage::ProductDetailOemPage(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("tabOemNumaralari"));
    m_stokKodu = headerPanel(QStringLiteral("pnlStokKodu"), this);
    m_stokAdi = headerPanel(QStringLiteral("pnlStokAdi"), this);
    m_grid = new widgets::DataGrid(QStringLiteral("grdOEMView"), this);
    widgets::GridOptions options;
    options.readOnly = true;
    options.fillWidth = true;
    m_grid->setOptions(options);
    // Column heading of the edition; caption() makes the same choice for the tab, with texts of
    // its own.
    const QString columnCaption = isFerin(*context.properties) ? QStringLiteral("Bilgi") : QStringLiteral("Oem Numaraları");
    m_grid->setColumns({{.name = QStringLiteral("grdv_OEM"), .field = QStringLiteral("BILGI"), .caption = columnCaption,
                         .width = 300}});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_stokKodu);
    layout->addWidget(m_stokAdi);
    layout->addWidget(m_grid, 1);
}

QString ProductDetailOemPage::caption(const TProperties& properties)
{
    return isFerin(properties) ? QStringLiteral("Detaylı Bilgi") : QStringLiteral("OEM Numaraları");
}

// Keeps a bare pointer and connects no signal, so the grid must outlive its use by this page.
void ProductDetailOemPage::attach(widgets::DataGrid& list) { m_list = &list; }

void ProductDetailOemPage::applyEdition()
{
    // Any value other than "E", an empty one included, counts as a customer.
    const bool customer = m_context.user->Plasiyermi != QStringLiteral("E");
    if (m_context.properties->FCompanyBr != QStringLiteral("Brumo") || !customer)
        return;
    // QTabWidget keeps its pages inside an internal stacked widget, so the direct parent is not
    // the tab widget and the search has to climb. If the page is not in a tab widget yet, the loop
    // ends and nothing is hidden.
    for (QWidget* parent = parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* pages = qobject_cast<QTabWidget*>(parent)) {
            pages->setTabVisible(pages->indexOf(this), false);
            return;
        }
    }
}

void ProductDetailOemPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    tabOemNumaralariShow();
}

// Loads qryStokBilgi for the focused product; without one the headers are emptied and the
// numbers already shown stay.
void ProductDetailOemPage::tabOemNumaralariShow()
{
    if (!m_list || m_list->currentRow() < 0) {
        m_stokKodu->clear();
        m_stokAdi->clear();
        return;
    }
    const QString stokKodu = m_list->currentValue(QStringLiteral("stok_kodu")).toString();
    m_stokKodu->setText(stokKodu);
    m_stokAdi->setText(m_list->currentValue(QStringLiteral("stok_adi")).toString());
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("exec ap_GetStokOEM :STOKKODU"));
    // Only the query parameter goes through EngChange; the header shows the code as the list holds
    // it.
    query.setText(QStringLiteral("STOKKODU"), EngChange(stokKodu));
    m_grid->setResultSet(query.open());
}

}  // namespace kv::catalogue
