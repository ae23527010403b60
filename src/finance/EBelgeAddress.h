#pragma once
#include "finance/Printout.h"
#include <QString>

namespace kv {
class TProperties;
}

namespace kv::finance {

// The e-document viewer's page for a document: the viewer's base address (a profile
// setting) + "/home/index" with MusteriId, uuid and Tip as encoded query values.
QString eBelgeAddress(const TProperties& profile, const QString& uuid, const QString& kind);

// The customer block of the statement and aging printouts.
struct CustomerBlock {
    QString name, address, city, district, phone;
};

// The statement printout's variables; Bakiye keeps its sign (credit balances print negative).
QVariantMap statementVariables(const TProperties& profile, const QString& code, const CustomerBlock& customer,
                               double debit, double credit);

}  // namespace kv::finance
