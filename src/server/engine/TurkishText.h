#pragma once
#include <QString>
#include <QStringView>

namespace kv::server::turkishtext {

// af_EngChange: Turkish letters and their folded stand-ins (þ Þ Ý ý Ð ð, as the client's
// folding writes them) become plain Latin letters, keeping letter case; other text stays.
// So "ŞİŞLİ", "þÝþLÝ" and "SISLI" read alike.
QString plainLetters(const QString& text);

// The letter case folding of comparisons: every letter upper-cased, with i, ı, İ and I alike.
char16_t foldCase(char16_t c);

// Collation TRNOCASE: case-insensitive as above, trailing blanks ignored (as SQL Server pads);
// Turkish letters sort after their Latin base letter (C < Ç < D, G < Ğ < H, O < Ö < P ...);
// a folded stand-in (þ, Ý, Ð ...) compares as the letter it stands for.
int compare(QStringView a, QStringView b);

}  // namespace kv::server::turkishtext
