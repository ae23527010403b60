/*
 * Builds the SELECT texts for the dispatch and closing lists of open order lines. Each list
 * function joins a column list, its own FROM clause with the branch filter, the shared open-line
 * conditions and a sort order, so a change to the shared conditions reaches every list. Nothing
 * runs here: the caller opens the text on a connection that has the named tables and binds the
 * parameters by name.
 */
#include "OpenOrderLines.h"

namespace kv::erp::OpenOrderLines {

namespace {

// Slot 1 takes extra conditions that must start with AND, or nothing; slot 2 is the stock view
// joined by STOK_KODU; slot 3 is the condition that picks the order, customer or brand. L_YEDEK9
// decides which pair of columns is compared with the delivered amounts, and a null there meets
// neither branch. A line whose quantity is fully delivered still passes while its free goods
// differ.
const QString OpenLineConditions = QStringLiteral(
    "(STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y')%1 AND ((TBLSIPAMAS.TIPI <> 1) AND "
    "(TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = %2.STOK_KODU) AND (STHAR_GCKOD='C') AND "
    "((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR "
    "(((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND "
    "(TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND "
    "(TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND %3");

// The stock of the warehouse the line is delivered from, by the ERP's movements: the quantity
// to deliver is capped by it, never by the stock of all warehouses.
const QString WarehouseStock = QStringLiteral(
    "ISNULL((SELECT SUM(CASE WHEN D.STHAR_GCKOD = 'G' THEN D.STHAR_GCMIK ELSE -D.STHAR_GCMIK END) FROM TBLSTHAR D "
    "WHERE D.STOK_KODU = TBLSIPATRA.STOK_KODU AND D.DEPO_KODU = TBLSIPATRA.DEPO_KODU),0)");

// The open quantity capped by the warehouse stock: 10 ordered, 4 delivered and 5 in stock gives 5,
// while 8 in stock gives 6. A negative stock comes through as a negative quantity, so the reader
// has to drop values of zero or less. WarehouseStock must stay defined above this constant, which
// is built from it at start-up.
const QString Kesilecek = QStringLiteral(
    "CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> %1 THEN %1 ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK")
                              .arg(WarehouseStock);

const QString CustomerCondition = QStringLiteral(" AND (TBLSIPAMAS.CARI_KODU = :CKOD1)");
// Ties a line to an 'A' request by customer, stock code and order number; the slot takes the kind
// of request, SEVK for dispatch or IPTAL for closing.
const QString RequestConditions = QStringLiteral(
    " AND (TBLSIPAMAS.CARI_KODU = TB_SIPARISBAKIYEISLEM.CARI_KOD) AND (TBLSIPATRA.STOK_KODU =  "
    "TB_SIPARISBAKIYEISLEM.STOK_KODU) AND (TBLSIPATRA.FISNO = TB_SIPARISBAKIYEISLEM.SIPARIS_NO) AND (DURUM = 'A') AND "
    "(ISLEM = '%1')");

// NETTUTAR is priced on the open quantity, not on the capped one: with 10 open, 5 in stock and a
// net price of 12 it is 120, although KESILECEKMIK is 5.
QString dispatchSelect(const QString& first, const QString& stockName) {
    return QStringLiteral("SELECT %1TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,"
                          "TBLSIPAMAS.ACIKLAMA,%2,FIRMA_DOVTUT AS TESLIMMIK, %3,TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,"
                          "(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,((STHAR_GCMIK-FIRMA_DOVTUT) * STHAR_NF) AS NETTUTAR,"
                          "%4 AS BAKIYE ")
        .arg(first, stockName, Kesilecek, WarehouseStock);
}

QString closingSelect(const QString& afterState) {
    return QStringLiteral("SELECT CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' "
                          "THEN 'Açık' END AS SIPDURUM,%1TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,"
                          "TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,VW_LISTE.STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, "
                          "%2,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,%3 AS BAKIYE ")
        .arg(afterState, Kesilecek, WarehouseStock);
}

// INCKEYNO settles lines of the same date. The dispatch window reads the extra descriptions of the
// order in the first row, so this sort also decides which order supplies them.
const QString DispatchOrder = QStringLiteral(" ORDER BY TBLSIPATRA.STHAR_TARIH DESC,TBLSIPATRA.INCKEYNO DESC");
const QString ClosingOrder = QStringLiteral(" ORDER BY TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKONT");

}  // namespace

QString dispatchByOrder() {
    return dispatchSelect(QString(), QStringLiteral("STOK_ADI"))
        + QStringLiteral("FROM TBLSIPAMAS,QOR_VW_STOKSABIT,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU =:SUBE_KODU) AND ")
        + OpenLineConditions.arg(QString(), QStringLiteral("QOR_VW_STOKSABIT"), QStringLiteral("(TBLSIPATRA.FISNO=:FISNO)"))
        + DispatchOrder;
}

QString dispatchByCustomer() {
    return dispatchSelect(QString(), QStringLiteral("STOK_ADI"))
        + QStringLiteral("FROM TBLSIPAMAS,QOR_VW_STOKSABIT,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = :SUBE_KODU) AND ")
        + OpenLineConditions.arg(CustomerCondition, QStringLiteral("QOR_VW_STOKSABIT"), QStringLiteral("(STHAR_CARIKOD= :CKOD2)"))
        + DispatchOrder;
}

// The join gives one row per matching request, so an order line with two requests is listed twice
// under different INC_KEY_NO values; whoever books the rows has to treat them as one line.
QString dispatchByRequests() {
    return dispatchSelect(QStringLiteral("TB_SIPARISBAKIYEISLEM.INC_KEY_NO,"), QStringLiteral("VW_LISTE.STOK_ADI"))
        + QStringLiteral("FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA,TB_SIPARISBAKIYEISLEM WHERE (TBLSIPATRA.SUBE_KODU = :SUBE_KODU) AND ")
        + OpenLineConditions.arg(CustomerCondition + RequestConditions.arg(QStringLiteral("SEVK")), QStringLiteral("VW_LISTE"),
                                 QStringLiteral("(STHAR_CARIKOD= :CKOD2)"))
        + DispatchOrder;
}

QString extraDescriptions() {
    return QStringLiteral("SELECT ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,ACIK11,ACIK12,ACIK13,ACIK14 "
                          "FROM TBLFATUEK WHERE FATIRSNO=:FATIRSNO AND CKOD=:CKOD AND FKOD = '6'");
}

QString closingByOrder() {
    return closingSelect(QString())
        + QStringLiteral("FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU =:SUBE_KODU) AND ")
        + OpenLineConditions.arg(QString(), QStringLiteral("VW_LISTE"), QStringLiteral("(TBLSIPATRA.FISNO=:FISNO)")) + ClosingOrder;
}

QString closingByCustomer() {
    return closingSelect(QString())
        + QStringLiteral("FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = :SUBE_KODU) AND ")
        + OpenLineConditions.arg(CustomerCondition, QStringLiteral("VW_LISTE"), QStringLiteral("(STHAR_CARIKOD= :CKOD2)"))
        + ClosingOrder;
}

QString closingByRequests() {
    return closingSelect(QStringLiteral("TB_SIPARISBAKIYEISLEM.INC_KEY_NO,"))
        + QStringLiteral("FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA,TB_SIPARISBAKIYEISLEM WHERE (TBLSIPATRA.SUBE_KODU = :SUBE_KODU) AND ")
        + OpenLineConditions.arg(CustomerCondition + RequestConditions.arg(QStringLiteral("IPTAL")), QStringLiteral("VW_LISTE"),
                                 QStringLiteral("(STHAR_CARIKOD= :CKOD2)"))
        + ClosingOrder;
}

// The branch parameter is named SUBEKODU here, unlike in the other lists, and the caller must bind
// it under that name.
QString closingByBrand() {
    return closingSelect(QString())
        + QStringLiteral("FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = :SUBEKODU) AND ")
        + OpenLineConditions.arg(QString(), QStringLiteral("VW_LISTE"), QStringLiteral("(VW_LISTE.MARKA = :MKOD)")) + ClosingOrder;
}

}  // namespace kv::erp::OpenOrderLines
