#pragma once
#include <QString>

namespace kv {
class AppContext;
}

namespace kv::orders {

// The operations of a balance request and their texts.
inline const QString IslemIptal = QStringLiteral("IPTAL");
inline const QString IslemSevk = QStringLiteral("SEVK");
inline const QString IslemIptalText = QStringLiteral("İptal Et");
inline const QString IslemSevkText = QStringLiteral("Sevk Et");

struct BakiyeIslemi {
    QString stokKodu;
    QString siparisNo;  // the ERP order number (FISNO) of the balance line
    double kalanMiktar = 0;
    QString islem;
    QString aciklama;
};

// Writes an open request for the session customer, with the writer and terminal of the session,
// unless the line already has an open request of this operation (false then).
bool qryIslemInsert(AppContext& context, const BakiyeIslemi& islem);

// Closes a request: durum "K", the session's representative code as the closing user, the
// server's time.
void qryBakiyeIslemUpdate(AppContext& context, int incKeyNo);

}  // namespace kv::orders
