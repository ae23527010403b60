#pragma once
#include <QHash>
#include <QIcon>
#include <QString>

namespace kv::catalogue {

// The catalogue's own icon set, drawn at run time so every marker stays sharp at 16 and
// 24 px: round badges for the stock statuses, slot strips for the purchase/basket marker,
// and small pictograms for substitutes, complements, campaigns, notes, pictures and
// supplier stock.
class StockStatusIcons {
public:
    // size: 16 for the default lists, 24 for the larger list some editions use.
    explicit StockStatusIcons(int size = 16);

    // "1VAR" "2KRT" "3YOL" "3ARA" "3MAL" "4SU" "5YOK".
    QHash<QString, QIcon> stockStatuses() const;
    QIcon stockStatus(const QString& code) const;
    // The stock-status filter's own icon of "S4" ("Sipariş İle").
    QIcon orderOnRequest() const;
    // "1" "2" "3" "12" "13" "23" "123": bought this year, last year, in the basket.
    QHash<QString, QIcon> purchaseMarkers() const;
    // Substitutes with stock, without stock, and the plain marker.
    QIcon substituteInStock() const;
    QIcon substituteOutOfStock() const;
    QIcon substitutePlain() const;
    QIcon complement() const;
    QIcon netPriceCampaign() const;
    QIcon percentCampaign() const;
    QIcon note() const;
    QIcon picture() const;
    QIcon supplierStock() const;

private:
    int m_size;
};

}  // namespace kv::catalogue
