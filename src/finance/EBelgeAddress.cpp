/*
 * Builds the web address of an e-document and the name-to-value map that fills the statement
 * printout. Both functions work only from their arguments and keep no state.
 */
#include "finance/EBelgeAddress.h"
#include "core/TProperties.h"
#include "platform/WebAddress.h"

namespace kv::finance {

QString eBelgeAddress(const TProperties& profile, const QString& uuid, const QString& kind)
{
    // FullyEncoded keeps the percent escapes in the returned text, so a space inside a value reads
    // as %20.
    return platform::WebAddress::build(profile.EBelgeUrl, QStringLiteral("/home/index"),
                                       {{QStringLiteral("MusteriId"), profile.MusteriID},
                                        {QStringLiteral("uuid"), uuid},
                                        {QStringLiteral("Tip"), kind}})
        .toString(QUrl::FullyEncoded);
}

QVariantMap statementVariables(const TProperties& profile, const QString& code, const CustomerBlock& customer,
                               double debit, double credit)
{
    // The keys are the names under which a printout finds its values. Bakiye is worked out here
    // from the two totals: debit 100 and credit 150 give -50.
    return {{QStringLiteral("FirmaUnvan"), profile.FirmaUnvan},
            {QStringLiteral("CariKod"), code},
            {QStringLiteral("CariIsim"), customer.name},
            {QStringLiteral("CariAdres"), customer.address},
            {QStringLiteral("CariIL"), customer.city},
            {QStringLiteral("CariILCE"), customer.district},
            {QStringLiteral("CariTEL"), customer.phone},
            {QStringLiteral("ToplamBorc"), debit},
            {QStringLiteral("ToplamAlacak"), credit},
            {QStringLiteral("Bakiye"), debit - credit}};
}

}  // namespace kv::finance
