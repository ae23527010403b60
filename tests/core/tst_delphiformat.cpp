/*
 * Tests number and date formatting by Delphi-style masks with Turkish output: a point between
 * thousands, a comma before decimals, and Turkish month and day names. Three tables cover number
 * masks, the general form used without a mask, and date masks applied to one fixed moment. A last
 * test takes the cases that need other moments. No locale is set, so the output must not depend on
 * the machine.
 */
#include <QtTest>

#include "core/DelphiFormat.h"

using kv::DelphiFormat;

class TestDelphiFormat : public QObject {
    Q_OBJECT

private slots:
    void numberFormats_data();
    void numberFormats();
    void generalForm_data();
    void generalForm();
    void dateTimeMasks_data();
    void dateTimeMasks();
    void midnightAndInvalidDateTimes();
};

void TestDelphiFormat::numberFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // Sections are split by semicolons: positive, negative, zero. Inside a mask the comma asks for
    // grouping and the point marks the decimals; the output uses the two signs the other way
    // round.
    QTest::newRow("amount positive") << ",0.00;-,0.00" << 1234.5 << "1.234,50";
    QTest::newRow("amount negative section") << ",0.00;-,0.00" << -1234.5 << "-1.234,50";
    QTest::newRow("amount zero") << ",0.00;-,0.00" << 0.0 << "0,00";
    QTest::newRow("amount millions") << ",0.00;-,0.00" << 1234567.891 << "1.234.567,89";
    // -0.004 rounds to 0,00 at two decimals, and the sign has to be decided after rounding or this
    // would read "-0,00".
    QTest::newRow("negative rounding to zero has no sign") << ",0.00;-,0.00" << -0.004 << "0,00";
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
    // 2,67. Rounding has to work on the decimal digits.
    QTest::newRow("half rounds away from zero") << ",0.00;-,0.00" << 2.675 << "2,68";
    QTest::newRow("negative half rounds away") << ",0.00;-,0.00" << -2.675 << "-2,68";
    QTest::newRow("carry into a new digit") << "0.00" << 999.996 << "1000,00";
    // A point with no digits after it leaves no comma in the output; 1234.5 is rounded as a whole
    // number.
    QTest::newRow("trailing point: integer rounded") << ",0.;-,0." << 1234.5 << "1.235";
    QTest::newRow("trailing point: below half") << ",0.;-,0." << 999.4 << "999";
    QTest::newRow("trailing point: negative") << ",0.;-,0." << -12.0 << "-12";
    QTest::newRow("trailing point: zero") << ",0.;-,0." << 0.0 << "0";
    QTest::newRow("quantity sum") << "#,##0." << 1234567.0 << "1.234.567";
    QTest::newRow("quantity zero") << "#,##0." << 0.0 << "0";
    QTest::newRow("hint money") << "###,##0.00" << 1234.5 << "1.234,50";
    QTest::newRow("hint money below one") << "###,##0.00" << 0.5 << "0,50";
    // With a single section the minus is added by the formatter. A negative section, as in the
    // rows above, brings its own sign.
    QTest::newRow("one section gets a minus") << "###,##0.00" << -1234.5 << "-1.234,50";
    QTest::newRow("money with TL") << ",0.00 TL;-,0.00 TL" << 1500.0 << "1.500,00 TL";
    QTest::newRow("money with TL negative") << ",0.00 TL;-,0.00 TL" << -1500.0 << "-1.500,00 TL";
    QTest::newRow("money with euro") << ",0.00 €;-,0.00 €" << 12.0 << "12,00 €";
    QTest::newRow("two decimals") << "0.00" << 3.14159 << "3,14";
    QTest::newRow("two decimals negative") << "0.00" << -3.14159 << "-3,14";
    QTest::newRow("grouped integer") << "#,##0" << 1234.56 << "1.235";
    QTest::newRow("grouped integer long") << "###,##0" << 9876543.0 << "9.876.543";
    QTest::newRow("optional digits") << "#,###.##" << 1234.5 << "1.234,5";
    // '#' shows a digit just where one is needed, so zero yields an empty text, and 0.5 in the
    // next row has nothing before the comma.
    QTest::newRow("optional digits zero is empty") << "#,###.##" << 0.0 << "";
    QTest::newRow("optional digits below one") << "#,###.##" << 0.5 << ",5";
    QTest::newRow("rate with four decimals") << "##.0000" << 36.12345 << "36,1235";
    QTest::newRow("four decimals sections") << ",0.0000;-,0.0000" << 1.5 << "1,5000";
    // The percent sign is copied as it stands; the value is not multiplied by 100.
    QTest::newRow("percent is literal") << "0.00%" << 12.5 << "12,50%";
    // The negative section receives the value without its sign, so the parentheses alone mark it
    // as negative.
    QTest::newRow("negative in parentheses") << "0;(0);Sıfır" << -5.0 << "(5)";
    QTest::newRow("zero section text") << "0;(0);Sıfır" << 0.0 << "Sıfır";
    // 0.3 rounds to 0 under the first section, and the choice is then made again with the rounded
    // value.
    QTest::newRow("rounded zero takes zero section") << "0;(0);Sıfır" << 0.3 << "Sıfır";
    // An empty section counts as not given. Zero then uses the first one, and a negative value in
    // the next row uses it with a minus added.
    QTest::newRow("empty zero section uses first") << "0.0;-0.0;" << 0.0 << "0,0";
    QTest::newRow("empty negative section uses first with minus") << "0.0;;yok" << -2.0 << "-2,0";
    QTest::newRow("quoted literal") << "'Toplam: '#,##0.00" << 1000.0 << "Toplam: 1.000,00";
    // Quoted text is taken out before the mask is split, so this semicolon starts no new section.
    QTest::newRow("double-quoted literal keeps semicolon") << "0\" a;b\"" << 7.0 << "7 a;b";
    QTest::newRow("leading zeros") << "00000" << 42.0 << "00042";
    // Placeholders set the least number of integer digits, not the most, and a large value is
    // written out without an exponent.
    QTest::newRow("more digits than placeholders") << "0" << 1e15 << "1000000000000000";
    QTest::newRow("billions") << "###,###,##0.00" << 1234567890.1 << "1.234.567.890,10";
    QTest::newRow("optional decimals kept") << "0.##" << 2.5 << "2,5";
    QTest::newRow("optional decimals dropped") << "0.##" << 2.0 << "2";
    QTest::newRow("no integer placeholder") << ".00" << 12.5 << "12,50";
    QTest::newRow("empty format is general") << "" << 12.5 << "12,5";
}

void TestDelphiFormat::numberFormats()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(DelphiFormat::formatFloat(format, value), expected);
}

void TestDelphiFormat::generalForm_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("decimal comma") << 12.5 << "12,5";
    QTest::newRow("integer") << 10.0 << "10";
    QTest::newRow("below one") << 0.1 << "0,1";
    // 15 significant digits are kept. That also hides the noise of 0.1 + 0.2, which as a double is
    // 0.30000000000000004.
    QTest::newRow("fifteen digits") << 1.0 / 3.0 << "0,333333333333333";
    QTest::newRow("negative") << -2.25 << "-2,25";
    QTest::newRow("binary noise dropped") << 0.1 + 0.2 << "0,3";
    QTest::newRow("small fixed") << 0.00001 << "0,00001";
    // The change to an exponent lies between 0.00001 and 0.000001. The exponent has no leading
    // zeros, and a positive one has no plus sign.
    QTest::newRow("tiny scientific") << 0.000001 << "1E-6";
    QTest::newRow("huge scientific") << 1.5e20 << "1,5E20";
}

void TestDelphiFormat::generalForm()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(DelphiFormat::general(value), expected);
}

void TestDelphiFormat::dateTimeMasks_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");
    QTest::newRow("date") << "dd.mm.yyyy" << "05.03.2024";
    QTest::newRow("time") << "hh:nn" << "14:07";
    QTest::newRow("date and time") << "dd.mm.yyyy hh:nn:ss" << "05.03.2024 14:07:09";
    // mm stands for the month unless an hour came before it, as here, where it gives 07 and not
    // 03. nn means minutes in either place.
    QTest::newRow("m after hour is minutes") << "hh:mm:ss" << "14:07:09";
    // The slash is a placeholder for the date separator, so it comes out as a point; the hyphen in
    // the iso row is copied as it is.
    QTest::newRow("slash is the date separator") << "dd/mm/yyyy" << "05.03.2024";
    QTest::newRow("short pieces") << "d.m.yy" << "5.3.24";
    QTest::newRow("month name") << "dd mmmm yyyy" << "05 Mart 2024";
    QTest::newRow("day name") << "dddd" << "Salı";
    QTest::newRow("iso order") << "yyyy-mm-dd" << "2024-03-05";
    QTest::newRow("quoted text") << "'Saat' hh" << "Saat 14";
    QTest::newRow("milliseconds") << "ss.zzz" << "09.045";
    QTest::newRow("short time") << "t" << "14:07";
    QTest::newRow("date with time") << "c" << "05.03.2024 14:07:09";
}

void TestDelphiFormat::dateTimeMasks()
{
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    // Day, month, minute and second are single digits, which shows the padding, and they all
    // differ, so a mixed-up part is noticed. The 45 milliseconds must come out as 045.
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9, 45));
    QCOMPARE(DelphiFormat::formatDateTime(mask, moment), expected);
}

void TestDelphiFormat::midnightAndInvalidDateTimes()
{
    // At exactly midnight the "c" mask leaves the time out instead of writing 00:00:00.
    QCOMPARE(DelphiFormat::formatDateTime("c", QDateTime(QDate(2024, 3, 5), QTime(0, 0))), QString("05.03.2024"));
    // An invalid moment gives an empty text, whatever parts the mask asks for.
    QCOMPARE(DelphiFormat::formatDateTime("dd.mm.yyyy", QDateTime()), QString());
}

// Runs without any application object, so the formatter must not rely on one.
QTEST_APPLESS_MAIN(TestDelphiFormat)
#include "tst_delphiformat.moc"
