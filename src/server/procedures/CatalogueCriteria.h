#pragma once
#include <QString>
#include <QStringList>

namespace kv::server {

class ProcContext;

// The arguments of ap_Liste / ap_ListeNew as the search panel sends them.
struct CatalogueCriteria {
    QString text;             // METIN, the quick-search text
    QString brand;            // MARKA
    QString customer;         // CARIKOD
    QString mainCategory;     // ANAGRUP, a LIKE pattern ("FLT%")
    QString subCategory;      // ALTGRUP1
    QString subCategory2;     // ALTGRUP2
    QString vehicleMake;      // ARACMARKA
    QString vehicleModel;     // ARACMODEL
    QString substituteGroup;  // MUADIL
    QString complements;      // TAMAMLAYICI: " ('A','B')"
    QString stockStatus;      // STOKDURUM: " " or "S1".."S7"
    bool campaignOnly = false;
    bool newOnly = false;
    bool representative = false;

    static CatalogueCriteria fromArguments(const ProcContext& context);

    // The stock status code a STOKDURUM value selects; empty for none.
    static QString statusCode(const QString& filterValue);
    // The codes of a complement list " ('A','B')": quoted values, doubled quotes inside.
    static QStringList complementCodes(const QString& list);
};

}  // namespace kv::server
