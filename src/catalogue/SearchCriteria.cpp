/*
 * Answers three questions about one snapshot of the search panel: whether there is anything to
 * search for, what to say when nothing is found, and what to write to the log. The methods read
 * the fields without changing them.
 */
#include "catalogue/SearchCriteria.h"

namespace kv::catalogue {

namespace {

// Skips empty values, so logText() can pass text fields without testing them.
void appendPart(QString& text, const QString& label, const QString& value)
{
    if (!value.isEmpty())
        text += QStringLiteral("[") + label + QStringLiteral("]->{") + value + QStringLiteral("} ");
}

}  // namespace

bool SearchCriteria::hasCriterion() const
{
    const QString texts[] = {hizliArama, ana.text,  alt1.text,   alt2.text, marka,       aracModel,
                             grupKodu,   orjinalKodu, aracMarka, muadil,    tamamlayici};
    for (const QString& text : texts) {
        if (!text.isEmpty())
            return true;
    }
    // The status counts by its index because the blank item has no text to test.
    return durum.index != -1 || kampanya || yeni || ldYedek;
}

QString SearchCriteria::notFoundText() const
{
    QString text;
    if (!marka.isEmpty())
        text = marka + QStringLiteral(" Markalı ");
    if (kampanya)
        text += QStringLiteral(" Kampanyalı ");
    if (yeni)
        text += QStringLiteral(" Yeni ");
    if (!hizliArama.isEmpty())
        text += QStringLiteral(" ") + hizliArama + QStringLiteral(" aramalı ");
    // With marka "ABC" and yeni set, the text is "ABC Markalı  Yeni " here and gets " ürün
    // bulunamadı.. " appended.
    if (text.isEmpty())
        return text;
    return text + QStringLiteral(" ürün bulunamadı.. ");
}

QString SearchCriteria::logText() const
{
    QString text;
    appendPart(text, QStringLiteral("Hızlı Arama"), hizliArama);
    appendPart(text, QStringLiteral("Araç Marka"), aracMarka);
    appendPart(text, QStringLiteral("Araç Model"), aracModel);
    // Index -1 is no choice and 0 the blank item; neither is logged.
    if (durum.index > 0)
        appendPart(text, QStringLiteral("Stok Durumu"), durum.text);
    appendPart(text, QStringLiteral("Tedarikçi"), marka);
    appendPart(text, QStringLiteral("Ana Ürün Grubu"), ana.text);
    appendPart(text, QStringLiteral("Alt Ürün Grubu 1"), alt1.text);
    appendPart(text, QStringLiteral("Alt Ürün Grubu 2"), alt2.text);
    if (kampanya)
        appendPart(text, QStringLiteral("Kampanya"), QStringLiteral("x"));
    if (yeni)
        appendPart(text, QStringLiteral("Yeni"), QStringLiteral("x"));
    appendPart(text, QStringLiteral("Muadil"), muadil);
    appendPart(text, QStringLiteral("Orjinal Kodu"), orjinalKodu);
    appendPart(text, QStringLiteral("Grup Kodu"), grupKodu);
    return text;
}

}  // namespace kv::catalogue
