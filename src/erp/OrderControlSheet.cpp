/*
 * Gathers a booked dispatch note from the ERP database and prints it as a control sheet. The data
 * is collected first, as variables for the head and one record per line, then laid out with the
 * template and handed to the viewer. An empty document is the sign of failure between these steps,
 * so nothing is printed when the note cannot be read.
 */
#include "OrderControlSheet.h"

#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "reports/ReportLayout.h"
#include "reports/ReportTemplate.h"
#include "reports/ReportViewer.h"
#include "widgets/Dialogs.h"

namespace kv::erp {

namespace {

// The left joins keep the note when it has no extra descriptions or no customer card; the columns
// concerned are then null instead of the whole note being reported as not found.
const QString HeaderQuery = QStringLiteral(
    "SELECT TBLFATUIRS.FATIRS_NO,TBLFATUIRS.CARI_KODU,TBLFATUIRS.TARIH,TBLFATUIRS.KDV,TBLFATUIRS.GENELTOPLAM,"
    "TBLCASABIT.CARI_ISIM,TBLCASABIT.CARI_ILCE,TBLCASABIT.CARI_IL,TBLCASABIT.CARI_ADRES,TBLCASABIT.CARI_TEL,"
    "TBLCASABIT.PLASIYER_KODU,TBLFATUEK.ACIK4,TBLFATUEK.ACIK8,TBLFATUEK.ACIK9,TBLFATUEK.ACIK10 "
    "FROM TBLFATUIRS WITH(NOLOCK) "
    "LEFT JOIN TBLFATUEK WITH(NOLOCK) ON TBLFATUEK.FKOD = TBLFATUIRS.FTIRSIP AND TBLFATUEK.CKOD = TBLFATUIRS.CARI_KODU "
    "AND TBLFATUEK.FATIRSNO = TBLFATUIRS.FATIRS_NO "
    "LEFT JOIN TBLCASABIT WITH(NOLOCK) ON TBLCASABIT.CARI_KOD = TBLFATUIRS.CARI_KODU "
    "WHERE TBLFATUIRS.FTIRSIP = '3' AND TBLFATUIRS.FATIRS_NO = :FATIRS_NO AND TBLFATUIRS.CARI_KODU = :CARI_KODU");

// BAKIYE adds the line's quantity back to the warehouse stock, because the note's own outgoing
// movement is already in the sum: with 20 received and 5 on this note the sum is 15 and the sheet
// shows 20. The conditions on TBLSTHAR in the WHERE clause drop stock cards without a movement, in
// spite of the left join.
const QString LinesQuery = QStringLiteral(
    "SELECT TBLSTSABIT.STOK_KODU,TBLSTSABIT.URETICI_KODU,TBLSTSABIT.STOK_ADI,TBLSTSABIT.GRUP_KODU AS MARKA,"
    "TBLSTHAR.STHAR_GCMIK,TBLSTSABITEK.KULL1S AS RAF_KODU,TBLSTHAR.EKALAN AS SATIRNOT,"
    "ISNULL((SELECT SUM(CASE WHEN D.STHAR_GCKOD = 'G' THEN D.STHAR_GCMIK ELSE -D.STHAR_GCMIK END) FROM TBLSTHAR D "
    "WHERE D.STOK_KODU = TBLSTHAR.STOK_KODU AND D.DEPO_KODU = TBLSTHAR.DEPO_KODU),0)+TBLSTHAR.STHAR_GCMIK AS BAKIYE "
    "FROM TBLSTSABIT WITH(NOLOCK) "
    "LEFT JOIN TBLSTHAR WITH(NOLOCK) ON TBLSTHAR.STOK_KODU = TBLSTSABIT.STOK_KODU "
    "LEFT JOIN TBLSTSABITEK WITH(NOLOCK) ON TBLSTSABITEK.STOK_KODU = TBLSTSABIT.STOK_KODU "
        "WHERE TBLSTHAR.STHAR_HTUR = 'H' AND TBLSTHAR.STHAR_GCKOD = 'C' AND TBLSTHAR.STHAR_FTIRSIP = '3' "
    "AND TBLSTHAR.FISNO = :FISNO AND TBLSTHAR.STHAR_CARIKOD = :STHAR_CARIKOD "
    "ORDER BY TBLSTSABITEK.KULL1S,TBLSTSABIT.STOK_KODU");

QString text15(const QString& value) { return value.left(15); }

}  // namespace

QString OrderControlSheet::linesQuery() { return LinesQuery; }

// False has two causes: the ERP database did not open, where this method shows no message of its
// own, or the note was not found, which the user is told. The report data is filled only after
// both checks.
bool OrderControlSheet::collect(const QString& dispatchNumber, const QString& customerCode, reports::ReportData& data) {
    if (!m_context.data->openErpDatabase()) return false;
    db::Connection& erp = m_context.data->dbNetsis();
    db::Query header(erp);
    header.add(HeaderQuery).setText(QStringLiteral("FATIRS_NO"), text15(dispatchNumber)).setText(QStringLiteral("CARI_KODU"), text15(customerCode));
    db::ResultSet& head = header.open();
    if (head.isEmpty()) {
        m_context.dialogs.message(QStringLiteral("Sipariş bulunamadı tekrar kontrol ediniz..."), MessageKind::Caution);
        return false;
    }
    // Each column of the head query becomes a report variable under its column name, so renaming a
    // column in the query also changes what the template can refer to.
    for (const QString& column : head.columns()) data.variables.set(column, head.value(column));
    data.variables.set(QStringLiteral("CARI_ILILCE"), head.text(QStringLiteral("CARI_ILCE")) + QStringLiteral(" / ") + head.text(QStringLiteral("CARI_IL")));

    db::Query orders(erp);
    orders.add(QStringLiteral("SELECT STHAR_SIPNUM FROM TBLSTHAR WITH(NOLOCK) WHERE STHAR_FTIRSIP='3'  AND  FISNO=:FISNO AND "
                              "STHAR_CARIKOD=:STHAR_CARIKOD GROUP BY STHAR_SIPNUM ORDER BY STHAR_SIPNUM"))
        .setText(QStringLiteral("FISNO"), dispatchNumber)
        .setText(QStringLiteral("STHAR_CARIKOD"), customerCode);
    db::ResultSet& numbers = orders.open();
    // Orders S1 and S2 give " S1 S2", with a leading space. The query sorts by number, so after
    // the loop last holds the highest one, and the order date on the sheet belongs to that order
    // alone.
    QString numberList, last;
    for (numbers.first(); !numbers.eof(); numbers.next()) {
        last = numbers.text(QStringLiteral("STHAR_SIPNUM"));
        numberList += u' ' + last;
    }
    QString orderDate;
    // With no order number there is nothing to look up, and the date variable is set to an empty
    // text.
    if (!last.isEmpty()) {
        db::Query date(erp);
        date.add(QStringLiteral("SELECT TARIH FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :ENTEGRENO")).setText(QStringLiteral("ENTEGRENO"), last);
        db::ResultSet& dates = date.open();
        if (!dates.isEmpty()) orderDate = dates.toDateTime(QStringLiteral("TARIH")).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    data.variables.set(QStringLiteral("SiparisNumaralari"), numberList);
    data.variables.set(QStringLiteral("SiparisTarihi"), orderDate);
    data.variables.set(QStringLiteral("Yazdiran"), m_context.user->KullaniciKodu);
    data.variables.set(QStringLiteral("BaskiZamani"), m_context.now());

    db::Query lines(erp);
    lines.add(LinesQuery).setText(QStringLiteral("FISNO"), dispatchNumber).setText(QStringLiteral("STHAR_CARIKOD"), customerCode);
    db::ResultSet& rows = lines.open();
    for (rows.first(); !rows.eof(); rows.next()) {
        reports::ReportRecord record;
        // Records carry the query's column names too, so a column added to LinesQuery reaches the
        // template without a change here.
        for (const QString& column : rows.columns()) record.set(column, rows.value(column));
        data.rows.append(record);
    }
    return true;
}

reports::ReportDocument OrderControlSheet::layout(const QString& dispatchNumber, const QString& customerCode) {
    reports::ReportData data;
    // The template is loaded only once the data is complete; the empty document returned here is
    // what print tests for.
    if (!collect(dispatchNumber, customerCode, data)) return {};
    return reports::ReportLayout::layout(
        reports::ReportTemplate::load(QStringLiteral("SiparisKontrolFisi.json"), m_context.homeFolder), data);
}

bool OrderControlSheet::print(const QString& dispatchNumber, const QString& customerCode, QWidget* parent) {
    const reports::ReportDocument document = layout(dispatchNumber, customerCode);
    if (document.pages.isEmpty()) return false;
    m_context.reportViewer->printWithDialog(document, parent);
    // True says that a sheet was handed to the viewer, not that it came out of a printer.
    return true;
}

}  // namespace kv::erp
