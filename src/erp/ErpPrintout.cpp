/*
 * Turns a booked order or dispatch note into a laid-out report and opens it in the print preview.
 * erpPrintoutLayout copies the printout's header into the report variables and its lines into the
 * report rows, then applies the template of the document kind; showErpPrintout passes the result
 * to the viewer. Both copies go through fixed name lists, so a new template value must be added
 * there too.
 */
#include "ErpPrintout.h"

#include "app/AppContext.h"
#include "reports/ReportLayout.h"
#include "reports/ReportTemplate.h"
#include "reports/ReportViewer.h"

#include <QApplication>

namespace kv::erp {

namespace {

// Every value the template names, so a document without a customer card or a line note
// still prints (empty there).
const QStringList HeaderNames{
    QStringLiteral("FATIRS_NO"), QStringLiteral("CARI_KODU"), QStringLiteral("TARIH"), QStringLiteral("BRUTTUTAR"),
    QStringLiteral("SAT_ISKT"), QStringLiteral("ARATOPLAM"), QStringLiteral("KDV"), QStringLiteral("GENELTOPLAM"),
    QStringLiteral("ACIKLAMA"), QStringLiteral("PLASIYER_KODU"), QStringLiteral("KAYITYAPANKUL"), QStringLiteral("CARI_ISIM"),
    QStringLiteral("CARI_ADRES"), QStringLiteral("CARI_ILILCE"), QStringLiteral("CARI_TEL"), QStringLiteral("VERGI_DAIRESI"),
    QStringLiteral("VERGI_NUMARASI")};
const QStringList LineNames{
    QStringLiteral("STOK_KODU"), QStringLiteral("STOK_ADI"), QStringLiteral("BIRIM"), QStringLiteral("MIKTAR"),
    QStringLiteral("BRUT_FIYAT"), QStringLiteral("ISK1"), QStringLiteral("ISK2"), QStringLiteral("NET_FIYAT"),
    QStringLiteral("KDV_ORANI"), QStringLiteral("TUTAR"), QStringLiteral("SIPARIS_NO"), QStringLiteral("SATIR_NOTU")};

// A name missing from the values is still set, with an invalid QVariant; values outside the list
// are dropped.
reports::ReportRecord recordOf(const QVariantMap& values, const QStringList& names) {
    reports::ReportRecord record;
    for (const QString& name : names) record.set(name, values.value(name));
    return record;
}

}  // namespace

reports::ReportDocument erpPrintoutLayout(const AppContext& context, const erpapi::Printout& printout) {
    // Any kind other than CustomerOrder gets the dispatch note's template and name.
    const bool order = printout.kind == erpapi::DocumentKind::CustomerOrder;
    reports::ReportData data;
    data.variables = recordOf(printout.header, HeaderNames);
    // Comes from the program's properties, not the printout, and must follow the assignment above,
    // which replaces all variables.
    data.variables.set(QStringLiteral("FirmaUnvan"), context.properties->FirmaUnvan);
    for (const QVariantMap& line : printout.lines) data.rows.append(recordOf(line, LineNames));
    const QString templateName = order ? QStringLiteral("NetsisSiparis.json") : QStringLiteral("NetsisIrsaliye.json");
    reports::ReportDocument document =
        reports::ReportLayout::layout(reports::ReportTemplate::load(templateName, context.homeFolder), data);
    document.name = (order ? QStringLiteral("Siparis_") : QStringLiteral("Irsaliye_")) + printout.header.value(QStringLiteral("FATIRS_NO")).toString();
    return document;
}

// Printed from the booking window after its positive message: the preview opens above it.
void showErpPrintout(AppContext& context, const erpapi::Printout& printout) {
    // activeModalWidget gives null when no modal window is open.
    context.reportViewer->preview(erpPrintoutLayout(context, printout), QApplication::activeModalWidget());
}

}  // namespace kv::erp
