#pragma once
#include <QString>

namespace kv {

// An amount written out in Turkish words for printed documents, words joined without
// spaces: mode 0 "<lira>.TL / <kuruş>.KR ", mode 1 "<lira>.TL ", mode 2 "<kuruş>.KR ";
// any other mode gives an empty text. The kuruş are the first two decimals, not rounded.
// Throws ConversionError for amounts whose general number text would need an exponent
// (10^15 and more, or below 0.00001 but not zero) and for negative amounts.
QString TutarYaziyla(double amount, int mode);

}  // namespace kv
