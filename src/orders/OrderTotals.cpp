/*
 * Computes an order's totals from its lines, stores them in its header, and rates its
 * profitability. changeLinesWithTotals ties the steps together in one transaction: claim, change,
 * read the header's rates, sumLines, headerTotals, storeTotals. The order matters, since the sums
 * must see the changed lines and the claim must precede any write. The margin and grade functions
 * stand apart from this and write nothing.
 */
#include "orders/OrderTotals.h"
#include "db/Transaction.h"
#include "orders/OrderState.h"
#include "db/Query.h"

namespace kv::orders {

HeaderTotals headerTotals(const LineSums& sums, const GeneralRates& rates)
{
    HeaderTotals totals;
    totals.brutToplam = sums.bruttutar;
    totals.kdv = sums.kdv;
    // iskonto already holds line and general discounts together, so the general amounts below must
    // not be subtracted again. With Bruttutar 1000, a 10 % line discount, general rates 10, 5 and
    // 0 and 20 % kdv: iskonto is 230.5, kdv 153.9 and genelToplam 923.4.
    totals.genelToplam = (sums.bruttutar - sums.iskonto) + sums.kdv;
    totals.iskonto = sums.iskonto;
    const double afterLines = sums.bruttutar - sums.satiriskonto;
    // Each rate applies to what the previous ones left. In the same example afterLines is 900, the
    // first amount 90, the second 5 % of 810 = 40.5 and the third 0; with the line discount of 100
    // they add up to the 230.5 of iskonto.
    totals.genelIsk1t = rates.g1 / 100 * afterLines;
    totals.genelIsk2t = rates.g2 / 100 * (afterLines - totals.genelIsk1t);
    totals.genelIsk3t = rates.g3 / 100 * (afterLines - totals.genelIsk1t - totals.genelIsk2t);
    return totals;
}

// The general factor travels as a parameter (a number, in no locale's notation).
LineSums sumLines(db::Connection& connection, const QString& cariKodu, int siparisNo, const GeneralRates& rates)
{
    // The share of the price left after the six line discounts, which also chain: 10 and 10 leave
    // 0.81, not 0.80. It is fixed SQL text over columns, so inserting it with arg brings no
    // outside value into the statement.
    const QString d = QStringLiteral("(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100)");
    db::Query query(connection);
    query.add(QStringLiteral("SELECT sum(brutfiyat*miktar) as Bruttutar,"));
    query.add(QStringLiteral("sum(miktar * brutfiyat * (1-(:genel_carpan)*%1)) as iskonto,").arg(d));
    query.add(QStringLiteral("sum(miktar * brutfiyat * (:genel_carpan)*%1*(kdv_orani/100)) as kdv,").arg(d));
    // Leaves out genel_carpan, so that headerTotals can split off the general discounts from this
    // amount.
    query.add(QStringLiteral("sum(miktar * brutfiyat * (1-%1)) as satiriskonto").arg(d));
    query.add(QStringLiteral(" from tb_siparisdetay"));
    query.add(QStringLiteral("WHERE cari_kodu=:cari_kodu and siparis_no=:siparis_no"));
    query.setDouble(QStringLiteral("genel_carpan"), rates.factor());
    query.setText(QStringLiteral("cari_kodu"), cariKodu);
    query.setInt(QStringLiteral("siparis_no"), siparisNo);
    db::ResultSet& sums = query.open();
    if (sums.isEmpty())
        return {};
    // Sums over no line are NULL: they count as 0, so the header never receives a NULL.
    return {sums.toDouble(QStringLiteral("Bruttutar")), sums.toDouble(QStringLiteral("iskonto")),
            sums.toDouble(QStringLiteral("kdv")), sums.toDouble(QStringLiteral("satiriskonto"))};
}

void storeTotals(db::Connection& connection, int siparisNo, const HeaderTotals& totals)
{
    db::Query update(connection);
    update.add(QStringLiteral("update tb_siparis set brut_toplam=:brut_toplam,kdv=:kdv,genel_toplam=:genel_toplam,"));
    update.add(QStringLiteral("iskonto=:iskonto,genel_isk1t=:genel_isk1t,genel_isk2t=:genel_isk2t,genel_isk3t=:genel_isk3t"));
    update.add(QStringLiteral("where siparis_no=:siparis_no"));
    update.setDouble(QStringLiteral("brut_toplam"), totals.brutToplam);
    update.setDouble(QStringLiteral("kdv"), totals.kdv);
    update.setDouble(QStringLiteral("genel_toplam"), totals.genelToplam);
    update.setDouble(QStringLiteral("iskonto"), totals.iskonto);
    update.setDouble(QStringLiteral("genel_isk1t"), totals.genelIsk1t);
    update.setDouble(QStringLiteral("genel_isk2t"), totals.genelIsk2t);
    update.setDouble(QStringLiteral("genel_isk3t"), totals.genelIsk3t);
    update.setInt(QStringLiteral("siparis_no"), siparisNo);
    update.execute();
}

QString changeLinesWithTotals(db::Connection& connection, int siparisNo, const std::function<void()>& change)
{
    {
        db::Transaction transaction(connection);
        // The claim comes before the change, so a refused order has no line touched.
        if (claimForChange(connection, siparisNo)) {
            // An empty function is allowed: the totals are then only calculated again from the
            // present lines.
            if (change)
                change();
            // Read after the change, so rates altered by it count in the totals. The row needs no
            // test for being empty, as the claim has just matched it.
            db::Query header(connection);
            header.add(QStringLiteral("select cari_kodu,genel_isk1o,genel_isk2o,genel_isk3o from tb_siparis where siparis_no=:siparis_no"));
            header.setInt(QStringLiteral("siparis_no"), siparisNo);
            db::ResultSet& row = header.open();
            const GeneralRates rates{row.toDouble(QStringLiteral("genel_isk1o")), row.toDouble(QStringLiteral("genel_isk2o")),
                                     row.toDouble(QStringLiteral("genel_isk3o"))};
            const LineSums sums = sumLines(connection, row.text(QStringLiteral("cari_kodu")), siparisNo, rates);
            storeTotals(connection, siparisNo, headerTotals(sums, rates));
            transaction.commit();
            return {};
        }
    }
    // Refused: the transaction is over; the order as it is now only words the refusal.
    const QString refused = changeRefusal(OrderState::read(connection, siparisNo));
    // The order can have become changeable again between the failed claim and this read. An empty
    // text would tell the caller that the change was done, so Locked is returned in that case.
    return refused.isEmpty() ? refusal::Locked : refused;
}

QString profitGrade(double margin)
{
    // The limits are inclusive and must stay in ascending order, because the first match wins: 5
    // gives "G", 5.1 gives "F", 30 gives "B" and 30.1 falls through to "A". A negative margin is
    // "H" as well.
    static const struct {
        double upTo;
        const char* grade;
    } grades[] = {{0, "H"}, {5, "G"}, {10, "F"}, {15, "E"}, {20, "D"}, {25, "C"}, {30, "B"}};
    for (const auto& step : grades)
        if (margin <= step.upTo)
            return QString::fromLatin1(step.grade);
    return QStringLiteral("A");
}

std::optional<double> orderMargin(db::Connection& connection, int siparisNo)
{
    db::Query query(connection);
    query.add(QStringLiteral(
        "select sum(netfiyat*miktar) nettoplam,sum(alis_fiat1*miktar) as alistoplam from tb_siparisdetay,tb_stoksabit where siparis_no=:siparis_no "));
    // An inner join: a line whose product is not in tb_stoksabit drops out of both sums alike.
    query.add(QStringLiteral("   and tb_siparisdetay.stok_kodu=tb_stoksabit.stok_kodu"));
    query.setInt(QStringLiteral("siparis_no"), siparisNo);
    db::ResultSet& sums = query.open();
    const double net = sums.isEmpty() ? 0 : sums.toDouble(QStringLiteral("nettoplam"));
    // Also keeps the division below from a zero divisor.
    if (net == 0)
        return std::nullopt;
    // The margin is a share of the sales total, not of the purchase cost: net 200 and purchase 150
    // give 25, which is grade "C".
    return (net - sums.toDouble(QStringLiteral("alistoplam"))) * 100 / net;
}

}  // namespace kv::orders
