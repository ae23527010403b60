/*
 * Turns the state letter of the session's customer into a caution message. At start a
 * representative gets the fixed texts for B and C, while other users get the profile's own text,
 * for B and with FaturaKilit on.
 */
#include "session/LockWarnings.h"
#include "app/AppContext.h"
#include "widgets/Dialogs.h"

namespace kv::LockWarnings {

void forRepresentative(AppContext& context)
{
    // Another letter or an empty state shows nothing.
    const QString& state = context.user->Durumu;
    if (state == QStringLiteral("B"))
        context.dialogs.message(QStringLiteral("Müşteri Fatura işlemlerine kilitli"), MessageKind::Caution);
    else if (state == QStringLiteral("C"))
        context.dialogs.message(QStringLiteral("Müşteri Tüm işlemlere Kilitli"), MessageKind::Caution);
}

void atStart(AppContext& context)
{
    if (context.user->Plasiyermi == QStringLiteral("E")) {
        forRepresentative(context);
        return;
    }
    const TProperties& profile = *context.properties;
    if (profile.FaturaKilit && context.user->Durumu == QStringLiteral("B"))
        context.dialogs.message(profile.FaturaMesaj, MessageKind::Caution);
}

}  // namespace kv::LockWarnings
