/*
 * Turns the amount into decimal text, cuts it at the '.' and spells the two halves separately. The
 * integer half is padded to six groups of three digits and spelled group by group; of the other
 * half two digits count. In mode 0, 1234.5 becomes "BİNİKİYÜZOTUZDÖRT.TL / ELLİ.KR ". The helpers
 * index strings and tables without checks, so they rely on generalFormat to pass on nothing but
 * digits and one '.'.
 */
#include "TutarYaziyla.h"

#include "ConversionError.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace kv {

namespace {

// Rounding to 15 digits hides binary error: 0.29 is stored slightly below its value, and cutting
// the unrounded number would give 28 kuruş.
constexpr int kSignificantDigits = 15;

// Entry 0 is empty, so a zero digit adds no word.
const std::array<QString, 10> kOnes = {
    QString(), QStringLiteral("BİR"), QStringLiteral("İKİ"), QStringLiteral("ÜÇ"),
    QStringLiteral("DÖRT"), QStringLiteral("BEŞ"), QStringLiteral("ALTI"),
    QStringLiteral("YEDİ"), QStringLiteral("SEKİZ"), QStringLiteral("DOKUZ"),
};
const std::array<QString, 10> kTens = {
    QString(), QStringLiteral("ON"), QStringLiteral("YİRMİ"), QStringLiteral("OTUZ"),
    QStringLiteral("KIRK"), QStringLiteral("ELLİ"), QStringLiteral("ALTMIŞ"),
    QStringLiteral("YETMİŞ"), QStringLiteral("SEKSEN"), QStringLiteral("DOKSAN"),
};
// Names of the six three-digit groups, highest first.
const std::array<QString, 6> kGroupNames = {
    QStringLiteral("KATRİLYON"), QStringLiteral("TRİLYON"), QStringLiteral("MİLYAR"),
    QStringLiteral("MİLYON"), QStringLiteral("BİN"), QString(),
};
const QString kHundred = QStringLiteral("YÜZ");
constexpr std::size_t kThousandsGroup = 4;

[[noreturn]] void refuse(double amount)
{
    throw ConversionError("amount " + QString::number(amount, 'g', kSignificantDigits).toStdString()
                          + " cannot be written in words");
}

// The amount in the shortest general format with at most 15 significant digits and '.'
// as separator; refused where that format would carry a minus sign or an exponent.
QString generalFormat(double amount)
{
    if (!std::isfinite(amount) || amount < 0.0)
        refuse(amount);
    if (amount == 0.0)
        return QStringLiteral("0");
    // The exponent is read after rounding to 15 digits, so 999999999999999.9 counts as 10^15 and
    // is refused.
    const QString scientific = QString::number(amount, 'e', kSignificantDigits - 1);
    const int exponent = scientific.mid(scientific.indexOf(u'e') + 1).toInt();
    if (exponent >= kSignificantDigits || amount < 0.00001)
        refuse(amount);
    const int decimals = std::max(0, kSignificantDigits - 1 - exponent);
    QString fixed = QString::number(amount, 'f', decimals);
    // Only a fraction is trimmed; without this test 100000000000000, printed with 0 decimals,
    // would lose its zeros.
    if (fixed.contains(u'.')) {
        while (fixed.endsWith(u'0'))
            fixed.chop(1);
        if (fixed.endsWith(u'.'))
            fixed.chop(1);
    }
    return fixed;
}

int digitAt(const QString& digits, qsizetype index)
{
    return digits[index].digitValue();
}

QString groupWords(const QString& group, const QString& groupName)
{
    QString words;
    const int hundreds = digitAt(group, 0);
    // One hundred is YÜZ alone, not BİRYÜZ; 234 gives İKİYÜZOTUZDÖRT.
    if (hundreds == 1)
        words += kHundred;
    else if (hundreds > 1)
        words += kOnes[hundreds] + kHundred;
    words += kTens[digitAt(group, 1)] + kOnes[digitAt(group, 2)];
    // An all-zero group stays silent, so 1000000 does not name an empty BİN.
    return words.isEmpty() ? words : words + groupName;
}

QString integerWords(const QString& integerDigits)
{
    // At most 15 digits arrive, so they fit and the highest group is 000.
    const QString padded = integerDigits.rightJustified(18, u'0');
    QString words;
    for (std::size_t group = 0; group < kGroupNames.size(); ++group) {
        QString part = groupWords(padded.mid(static_cast<qsizetype>(group) * 3, 3), kGroupNames[group]);
        // One thousand is BİN, not BİRBİN; 21000 keeps YİRMİBİRBİN.
        if (group == kThousandsGroup && part == kOnes[1] + kGroupNames[kThousandsGroup])
            part = kGroupNames[kThousandsGroup];
        words += part;
    }
    return words;
}

QString minorWords(const QString& minorDigits)
{
    return kTens[digitAt(minorDigits, 0)] + kOnes[digitAt(minorDigits, 1)];
}

}  // namespace

QString TutarYaziyla(double amount, int mode)
{
    QString text = generalFormat(amount);
    if (!text.contains(u'.'))
        text += QStringLiteral(".00");
    const qsizetype separator = text.indexOf(u'.');
    const QString lira = integerWords(text.left(separator));
    // A single decimal means tens: "5" becomes "50", while "999" is cut to "99".
    const QString kurus = minorWords(text.mid(separator + 1, 2).leftJustified(2, u'0'));
    switch (mode) {
    case 0:
        return lira + QStringLiteral(".TL / ") + kurus + QStringLiteral(".KR ");
    case 1:
        return lira + QStringLiteral(".TL ");
    case 2:
        return kurus + QStringLiteral(".KR ");
    default:
        return QString();
    }
}

}  // namespace kv
