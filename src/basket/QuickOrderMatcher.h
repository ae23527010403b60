#pragma once
#include <QHash>
#include <QString>
#include <vector>

namespace kv {
class AppContext;
}

namespace kv::basket {

// A product a quick-order code stands for, with what the rules of adding a line need.
struct QuickOrderProduct {
    QString stokKodu;
    QString stokAdi;
    QString ureticiKodu;
    QString marka;
    QString birim;
    double listeFiat = 0.0;
    int minSiparis = 0;
    int koliAdedi = 0;
};

struct CodeMatch {
    enum class Kind { Found, Ambiguous, NotFound };
    Kind kind = Kind::NotFound;
    std::vector<QuickOrderProduct> products;  // one when found, the candidates when ambiguous
};

// Finds the products a typed code names, as the catalogue matches codes: the list procedure
// is asked with the code as its quick-search text (separators and Turkish letters are
// compared folded there), then a listed product counts only when its product code,
// manufacturer code or one of its OEM numbers equals the code, compared the same way.
// Exactly one such product is a match, several are ambiguous. The list puts exact matches
// first, so the OEM numbers are asked only until the first listed product that matches
// nothing. Codes already asked are answered from memory.
class QuickOrderMatcher {
public:
    explicit QuickOrderMatcher(AppContext& context);

    CodeMatch match(const QString& code);

private:
    CodeMatch lookUp(const QString& code, const QString& compact);
    bool hasOemNumber(const QString& stokKodu, const QString& compact);

    AppContext& m_context;
    QHash<QString, CodeMatch> m_known;
};

}  // namespace kv::basket
