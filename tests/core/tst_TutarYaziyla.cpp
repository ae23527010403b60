/*
 * Tests the spelling of a money amount in Turkish words, with lira and kuruş chosen by a mode. One
 * table lists amounts with their exact text, including the trailing space, and the other lists
 * amounts that must throw ConversionError. The rows together show that digits are taken from the
 * amount written with 15 significant digits, not from arithmetic on the double.
 */
#include "core/ConversionError.h"
#include "core/TutarYaziyla.h"

#include <QtTest>

#include <limits>

class TestTutarYaziyla : public QObject {
    Q_OBJECT

private slots:
    void writesAmountInWords_data();
    void writesAmountInWords();
    void refusesAmountsWithoutPlainText_data();
    void refusesAmountsWithoutPlainText();
};

void TestTutarYaziyla::writesAmountInWords_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("words");

    // Mode 0 writes lira and kuruş, mode 1 lira alone and mode 2 kuruş alone. A part that is zero
    // has no word, but its unit remains.
    QTest::newRow("one thousand is BİN, not BİRBİN") << 1000.0 << 0 << "BİN.TL / .KR ";
    QTest::newRow("1001") << 1001.0 << 0 << "BİNBİR.TL / .KR ";
    QTest::newRow("2000") << 2000.0 << 0 << "İKİBİN.TL / .KR ";
    QTest::newRow("zero") << 0.0 << 0 << ".TL / .KR ";
    QTest::newRow("15.25") << 15.25 << 0 << "ONBEŞ.TL / YİRMİBEŞ.KR ";
    QTest::newRow("hundred is YÜZ") << 100.0 << 1 << "YÜZ.TL ";
    QTest::newRow("200") << 200.0 << 1 << "İKİYÜZ.TL ";
    QTest::newRow("1100") << 1100.0 << 1 << "BİNYÜZ.TL ";
    // 101000 has the thousands group 101, so its BİR is spoken. It is dropped just where the whole
    // group is 1, as in 1000 or 1100.
    QTest::newRow("only the thousands group alone is shortened") << 101000.0 << 1 << "YÜZBİRBİN.TL ";
    QTest::newRow("one million keeps BİR") << 1000000.0 << 1 << "BİRMİLYON.TL ";
    QTest::newRow("all groups")
        << 1234567.89 << 0 << "BİRMİLYONİKİYÜZOTUZDÖRTBİNBEŞYÜZALTMIŞYEDİ.TL / SEKSENDOKUZ.KR ";
    // Fifteen nines fill five groups of three digits, up to TRİLYON, the highest group word in
    // this table.
    QTest::newRow("largest amount")
        << 999999999999999.0 << 1
        << "DOKUZYÜZDOKSANDOKUZTRİLYONDOKUZYÜZDOKSANDOKUZMİLYARDOKUZYÜZDOKSANDOKUZMİLYON"
           "DOKUZYÜZDOKSANDOKUZBİNDOKUZYÜZDOKSANDOKUZ.TL ";
    // The decimals are read as text: "5" stands for 50 kuruş, while "05" in the next row stands
    // for 5.
    QTest::newRow("one decimal is tens of kuruş") << 12.5 << 2 << "ELLİ.KR ";
    QTest::newRow("leading zero kuruş") << 0.05 << 2 << "BEŞ.KR ";
    QTest::newRow("third decimal dropped, not rounded") << 0.999 << 2 << "DOKSANDOKUZ.KR ";
    // With 15 significant digits this value is written as 2, so the carry reaches the lira before
    // any decimals are cut off.
    QTest::newRow("15 significant digits round up to whole lira") << 1.9999999999999998 << 0 << "İKİ.TL / .KR ";
    // A mode other than 0, 1 or 2 gives an empty text, not an exception.
    QTest::newRow("unknown mode") << 15.25 << 3 << "";
}

void TestTutarYaziyla::writesAmountInWords()
{
    QFETCH(double, amount);
    QFETCH(int, mode);
    QFETCH(QString, words);
    QCOMPARE(kv::TutarYaziyla(amount, mode), words);
}

void TestTutarYaziyla::refusesAmountsWithoutPlainText_data()
{
    QTest::addColumn<double>("amount");
    QTest::newRow("negative") << -5.0;
    QTest::newRow("10^15 needs an exponent") << 1e15;
    // Still below 10^15, but writing it with 15 significant digits rounds it up to 10^15, and that
    // has an exponent.
    QTest::newRow("rounds up to 10^15") << 999999999999999.9;
    QTest::newRow("tiny amount needs an exponent") << 0.000001;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
}

void TestTutarYaziyla::refusesAmountsWithoutPlainText()
{
    QFETCH(double, amount);
    QVERIFY_THROWS_EXCEPTION(kv::ConversionError, kv::TutarYaziyla(amount, 0));
}

QTEST_GUILESS_MAIN(TestTutarYaziyla)
#include "tst_TutarYaziyla.moc"
