#pragma once
#include <QHash>
#include <QString>

namespace kv::basket {

// SEVKTIPI of an order holds either the shipping type ("N" normal, "A" urgent) or, when the
// order was sent with balance tracking, the choice of the shipment dialog ("BVAR" / "BYOK").
inline const QString BakiyeTakibiVar = QStringLiteral("BVAR");
inline const QString BakiyeTakibiYok = QStringLiteral("BYOK");
inline const QString BakiyeTakibiVarText = QStringLiteral("BAKİYE TAKİBİ VAR");
inline const QString BakiyeTakibiYokText = QStringLiteral("BAKİYE TAKİBİ YAPILMASIN");

// The texts of every SEVKTIPI value, with the window's own texts of the two shipping types.
QHash<QString, QString> sevkTipiTexts(const QString& normalText, const QString& acilText);

// The text of one value; a value none of the four codes names is shown as stored.
QString sevkTipiText(const QHash<QString, QString>& texts, const QString& value);

}  // namespace kv::basket
