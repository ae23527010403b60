#pragma once
#include <QString>

namespace kv::server {

// The priced basket lines shared by the basket view and the order save (BASKET.md). The seven
// rates are the catalogue list's (the TEMP view VW_SATIS); the line's pocket discount comes on
// top, and a special price replaces the discounted price.
class BasketPricing {
public:
    // A SELECT of the tb_sepet rows (alias b) matching the condition, one row per line with its
    // product values, rates ORAN1..ORAN7, cep_isk, OZELFIYAT, BRUTFIYAT, NETMALIYET,
    // KDVNETMALIYET, NETTOPLAM, KDVLINETTOPLAM and the order-line rates ISK1..ISK6.
    static QString linesSql(const QString& condition);
};

}  // namespace kv::server
