/*
 * Reads an order's stored state and words the reason when a change of it is refused. For line
 * changes claimForChange decides by its row count, and changeRefusal only explains a refusal
 * afterwards from a fresh read. The tests for a missing, transferred or deleted order are shared
 * by both refusal functions.
 */
#include "orders/OrderState.h"
#include "db/Query.h"

namespace kv::orders {

std::optional<OrderState> OrderState::read(db::Connection& connection, int siparisNo)
{
    db::Query query(connection);
    query.add(QStringLiteral("select onaylanmis,muhasebe_onay,kilitli,kilit_sifre from tb_siparis where siparis_no=:siparis_no"));
    query.setInt(QStringLiteral("siparis_no"), siparisNo);
    db::ResultSet& row = query.open();
    if (row.isEmpty())
        return std::nullopt;
    // The flags are trimmed so that a space-padded value still equals "E"; kilit_sifre is kept
    // exactly as stored.
    return OrderState{row.text(QStringLiteral("onaylanmis")).trimmed(), row.text(QStringLiteral("muhasebe_onay")).trimmed(),
                      row.text(QStringLiteral("kilitli")).trimmed(), row.text(QStringLiteral("kilit_sifre"))};
}

bool claimForChange(db::Connection& connection, int siparisNo)
{
    db::Query claim(connection);
    // Setting kilitli to itself keeps its value, yet the row counts as changed when the conditions
    // match.
    claim.add(QStringLiteral("update tb_siparis set kilitli=kilitli where siparis_no=:siparis_no") + expected::Changeable);
    claim.setInt(QStringLiteral("siparis_no"), siparisNo);
    return claim.execute() > 0;
}

namespace {

// Callers may dereference state only after this came back empty, because the missing order is
// caught here.
QString goneRefusal(const std::optional<OrderState>& state)
{
    if (!state)
        return refusal::Missing;
    if (state->onaylanmis == QStringLiteral("E"))
        return refusal::Transferred;
    if (state->onaylanmis == QStringLiteral("S"))
        return refusal::Deleted;
    return {};
}

}  // namespace

QString changeRefusal(const std::optional<OrderState>& state)
{
    const QString gone = goneRefusal(state);
    if (!gone.isEmpty())
        return gone;
    return state->locked() ? refusal::Locked : QString();
}

QString lockRefusal(const std::optional<OrderState>& state, bool wasLocked)
{
    const QString gone = goneRefusal(state);
    if (!gone.isEmpty())
        return gone;
    // Listed as locked and now "H" gives LockChanged; the same lock state then and now gives an
    // empty text.
    return state->locked() != wasLocked ? refusal::LockChanged : QString();
}

}  // namespace kv::orders
