/*
 * Prints a booked order or dispatch note by reading it back from the ERP tables. print checks that
 * the document is booked for the customer, records the job and then passes the result of printout
 * to the callback, if there is one. Both steps find the document by the same three keys: the type
 * code from StandInDocument::ftirsipOf, the document number and the customer code. Orders and
 * dispatch notes share the query templates, with only table and column names filled in by kind.
 */
#include "StandInPrinter.h"

#include "db/ResultSet.h"
#include "server/erp/StandInCompany.h"
#include "server/erp/StandInDocument.h"

namespace kv::server {

namespace {

// The header of either kind under the same names; the customer card gives name and address.
const QString HeaderQuery = QStringLiteral(
    "SELECT M.FATIRS_NO, M.CARI_KODU, M.TARIH, M.BRUTTUTAR, M.SAT_ISKT, M.BRUTTUTAR - M.SAT_ISKT AS ARATOPLAM, M.KDV, "
    "M.GENELTOPLAM, M.ACIKLAMA, M.PLA_KODU AS PLASIYER_KODU, M.KAYITYAPANKUL, C.CARI_ISIM, C.CARI_ADRES, "
    "TRIM(COALESCE(C.CARI_ILCE, '') || ' / ' || COALESCE(C.CARI_IL, '')) AS CARI_ILILCE, C.CARI_TEL, C.VERGI_DAIRESI, "
    "C.VERGI_NUMARASI FROM %1 M LEFT JOIN TBLCASABIT C ON C.CARI_KOD = M.CARI_KODU "
    "WHERE M.FTIRSIP = :F AND M.FATIRS_NO = :N AND M.CARI_KODU = :C LIMIT 1");

// Lines of an order (TBLSIPATRA) or a dispatch note (TBLSTHAR) in their order; a dispatch
// line names the order it delivers.
const QString LinesQuery = QStringLiteral(
    "SELECT T.STOK_KODU, S.STOK_ADI, S.OLCU_BR1 AS BIRIM, T.STHAR_GCMIK AS MIKTAR, T.STHAR_BF AS BRUT_FIYAT, "
    "T.STHAR_SATISK * 100000 AS ISK1, T.STHAR_SATISK2 AS ISK2, T.STHAR_NF AS NET_FIYAT, T.STHAR_KDV AS KDV_ORANI, "
    "T.STHAR_GCMIK * T.STHAR_NF AS TUTAR, T.DEPO_KODU, %2 AS SIPARIS_NO, %3 AS SATIR_NOTU "
    "FROM %1 T LEFT JOIN TBLSTSABIT S ON S.STOK_KODU = T.STOK_KODU "
    "WHERE T.STHAR_FTIRSIP = :F AND T.FISNO = :N AND T.STHAR_CARIKOD = :C AND T.STHAR_GCKOD = 'C' ORDER BY %4");

// Keys are the column names or aliases of the query, so renaming an alias in the SQL renames the
// field the print layout receives. Of two columns with the same name, the later one would win.
QVariantMap rowOf(const db::ResultSet& rows, int row) {
    QVariantMap values;
    for (int column = 0; column < rows.columnCount(); ++column) values.insert(rows.columns().at(column), rows.at(row, column));
    return values;
}

}  // namespace

// The order of steps matters: an unbooked document throws before anything is written, and the job
// is in KV_BASKI before the callback runs.
void StandInPrinter::print(erpapi::DocumentKind kind, const QString& documentNumber, const QString& customerCode) {
    Database& db = m_company.database();
    const QString table = kind == erpapi::DocumentKind::CustomerOrder ? QStringLiteral("TBLSIPAMAS") : QStringLiteral("TBLFATUIRS");
    // The table name is put into the text because SQL parameters can stand only for values; the
    // keys themselves are bound.
    const int found = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FTIRSIP = :F AND FATIRS_NO = :N AND CARI_KODU = :C").arg(table),
                                {{QStringLiteral("F"), StandInDocument::ftirsipOf(kind)},
                                 {QStringLiteral("N"), documentNumber},
                                 {QStringLiteral("C"), customerCode}})
                          .toInt();
    // The two-argument arg fills both places in one pass, so a percent sign in the document number
    // is not taken for a placeholder.
    if (found == 0)
        throw erpapi::ErpError(QStringLiteral("%1 numaralı belge %2 carisine kayıtlı değil.").arg(documentNumber, customerCode));
    db.exec(QStringLiteral("INSERT INTO KV_BASKI (FTIRSIP, FATIRS_NO, CARI_KODU, KULLANICI, TARIH) "
                           "VALUES (:F, :N, :C, :U, datetime('now','localtime'))"),
            {{QStringLiteral("F"), StandInDocument::ftirsipOf(kind)},
             {QStringLiteral("N"), documentNumber},
             {QStringLiteral("C"), customerCode},
             {QStringLiteral("U"), m_company.user()}});
    if (m_shown) m_shown(printout(m_company, kind, documentNumber, customerCode));
}

// Does not check that the document exists: called for an unknown one, it returns an empty header
// and no lines. print rules that out beforehand.
erpapi::Printout StandInPrinter::printout(StandInCompany& company, erpapi::DocumentKind kind, const QString& documentNumber,
                                          const QString& customerCode) {
    const bool order = kind == erpapi::DocumentKind::CustomerOrder;
    const QVariantMap keys{{QStringLiteral("F"), StandInDocument::ftirsipOf(kind)},
                           {QStringLiteral("N"), documentNumber},
                           {QStringLiteral("C"), customerCode}};
    Database& db = company.database();
    erpapi::Printout result;
    result.kind = kind;
    // The subtotal is worked out in the query: a gross of 1000 with a discount of 150 gives an
    // ARATOPLAM of 850.
    const db::ResultSet header = db.query(HeaderQuery.arg(order ? QStringLiteral("TBLSIPAMAS") : QStringLiteral("TBLFATUIRS")), keys);
    if (header.rowCount() > 0) result.header = rowOf(header, 0);
    // The four places are the line table, the order number, the line note and the sort order. An
    // order's lines get an empty SIPARIS_NO, so both kinds yield the same fields. TUTAR is
    // quantity times net price: 3 pieces at 12.5 give 37.5.
    const db::ResultSet lines =
        db.query(order ? LinesQuery.arg(QStringLiteral("TBLSIPATRA"), QStringLiteral("''"), QStringLiteral("T.EKALAN1"),
                                        QStringLiteral("T.STRA_SIPKONT"))
                       : LinesQuery.arg(QStringLiteral("TBLSTHAR"), QStringLiteral("T.STHAR_SIPNUM"), QStringLiteral("T.EKALAN"),
                                        QStringLiteral("T.SIRA, T.INCKEYNO")),
                 keys);
    for (int row = 0; row < lines.rowCount(); ++row) result.lines.append(rowOf(lines, row));
    return result;
}

}  // namespace kv::server
