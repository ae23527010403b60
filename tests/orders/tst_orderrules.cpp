/*
 * Checks the pure calculation rules with fixed numbers: sums and general rates go into
 * headerTotals(), a margin into profitGrade(), and a typed and a stored password into
 * TfrmSiparisKilit::passwordMatches(). The functions ending in _data build tables, and Qt Test
 * runs the function of the same name once for each row. No state is shared between the tests.
 */
#include "orders/OrderTotals.h"
#include "orders/TfrmSiparisKilit.h"
#include "core/PasswordDigest.h"
#include <QtTest>

using namespace kv::orders;

// The order totals, the profitability grade and the lock password rule, without a database.
class OrderRulesTest : public QObject {
    Q_OBJECT

private slots:
    // One line: brutfiyat 100, miktar 2, isk1 10, kdv_orani 20, general rate 5: f 0.95, d 0.9.
    void totalsOfTheWorkedExample()
    {
        const GeneralRates rates{5, 0, 0};
        QCOMPARE(rates.factor(), 0.95);
        const double f = rates.factor(), d = 0.9, gross = 200;
        // The second sum holds line and general discounts together, 200 * (1 - 0.855) = 29; the
        // fourth holds the line discount alone, 20. The first general discount is therefore 5 % of
        // 200 - 20, which is 9, and the grand total is 200 - 29 + 34.2 = 205.2.
        const LineSums sums{gross, gross * (1 - f * d), gross * f * d * 0.2, gross * (1 - d)};
        const HeaderTotals totals = headerTotals(sums, rates);
        QCOMPARE(totals.brutToplam, 200.0);
        QVERIFY(qFuzzyCompare(totals.iskonto, 29.0));
        QVERIFY(qFuzzyCompare(totals.kdv, 34.2));
        QVERIFY(qFuzzyCompare(totals.genelToplam, 205.2));
        QVERIFY(qFuzzyCompare(totals.genelIsk1t, 9.0));
        QCOMPARE(totals.genelIsk2t, 0.0);
        QCOMPARE(totals.genelIsk3t, 0.0);
    }

    // General rates 10 and 5 on an amount of 1000 after the line discounts chain: 100, then 45.
    void generalDiscountsChain()
    {
        const HeaderTotals totals = headerTotals({1000, 0, 0, 0}, {10, 5, 0});
        // The second rate works on what the first leaves: 5 % of 900, not of 1000.
        QCOMPARE(totals.genelIsk1t, 100.0);
        QCOMPARE(totals.genelIsk2t, 45.0);
        QCOMPARE(totals.genelIsk3t, 0.0);
    }

    // Each limit belongs to the lower grade: 5 is still G, 10 still F.
    void gradeOfMargin_data()
    {
        QTest::addColumn<double>("margin");
        QTest::addColumn<QString>("grade");
        QTest::newRow("negative") << -3.0 << "H";
        QTest::newRow("zero") << 0.0 << "H";
        QTest::newRow("just above zero") << 0.01 << "G";
        QTest::newRow("exactly 5") << 5.0 << "G";
        QTest::newRow("10") << 10.0 << "F";
        QTest::newRow("15") << 15.0 << "E";
        // A margin of 18, inside the band above 15.
        QTest::newRow("1000 net, 820 purchase") << (1000.0 - 820.0) * 100 / 1000 << "D";
        QTest::newRow("25") << 25.0 << "C";
        QTest::newRow("30") << 30.0 << "B";
        QTest::newRow("above 30") << 30.5 << "A";
    }
    void gradeOfMargin()
    {
        QFETCH(double, margin);
        QFETCH(QString, grade);
        QCOMPARE(profitGrade(margin), grade);
    }

    void lockPassword_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("matches");
        const QString digest = kv::PasswordDigest(QStringLiteral("Kilit42"));
        QTest::newRow("digest, same text") << "Kilit42" << digest << true;
        QTest::newRow("digest, other letter case") << "kilit42" << digest << false;
        // Letter case counts in the typed text but not in the stored digest.
        QTest::newRow("digest in small letters") << "Kilit42" << digest.toLower() << true;
        QTest::newRow("plain stored value") << "eski" << "eski" << true;
        QTest::newRow("plain, other case") << "ESKI" << "eski" << false;
        // Plain equality must not be enough once the stored value is a digest.
        QTest::newRow("the digest typed as a password") << digest << digest << false;
    }
    void lockPassword()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, matches);
        QCOMPARE(TfrmSiparisKilit::passwordMatches(typed, stored), matches);
    }
};

QTEST_MAIN(OrderRulesTest)
#include "tst_orderrules.moc"
