/*
 * Builds the columns, grids and buttons of the order lists, so that they look and behave alike.
 * summedColumn and islemColumn both start from listColumn and add a footer sum or display texts.
 */
#include "orders/OrdersColumns.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "basket/SevkTipi.h"
#include "orders/BakiyeIslemKayit.h"
#include "widgets/DataGrid.h"
#include <QPushButton>

namespace kv::orders {

using widgets::ColumnKind;
using widgets::GridColumn;

GridColumn listColumn(const char* name, const char* field, const char* caption, int width, ColumnKind kind,
                      const char* format)
{
    GridColumn c = widgets::gridColumn(name, field, caption, width, kind, format);
    // Set for number columns alone, so a NULL in a text or date column is not treated as 0.
    c.nullAsZero = kind == ColumnKind::Number;
    return c;
}

GridColumn summedColumn(const char* name, const char* field, const char* caption, int width, const char* format,
                        const char* footerFormat)
{
    GridColumn c = listColumn(name, field, caption, width, ColumnKind::Number, format);
    c.footer = {widgets::SummaryKind::Sum, QString::fromLatin1(footerFormat), QString()};
    return c;
}

GridColumn islemColumn(const char* name, const char* field, int width)
{
    GridColumn c = listColumn(name, field, "İşlem", width);
    // Pairs of stored value and shown text; the rows keep "IPTAL" and "SEVK", which the requests
    // are written with.
    c.texts = {{IslemIptal, IslemIptalText}, {IslemSevk, IslemSevkText}};
    return c;
}

widgets::DataGrid* listGrid(AppContext& context, const char* name, QWidget* parent)
{
    auto* grid = new widgets::DataGrid(QString::fromLatin1(name), parent);
    GridLook::apply(*grid, *context.properties);
    widgets::GridOptions options;
    // The only option set here; the others keep the defaults of GridOptions.
    options.readOnly = true;
    grid->setOptions(options);
    return grid;
}

QPushButton* namedButton(const char* name, const char* caption, QWidget* parent)
{
    // Captions carry Turkish letters such as "ş" and "İ", which Latin-1 lacks, hence UTF-8; object
    // names are plain ASCII.
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QHash<QString, QString> sevkTipiTexts()
{
    // Only the wording of the normal and the urgent dispatch is chosen here; the remaining entries
    // come from the basket's function.
    return basket::sevkTipiTexts(QStringLiteral("NORMAL SEVKİYAT"), QStringLiteral("ACİL SEVKİYAT"));
}

}  // namespace kv::orders
