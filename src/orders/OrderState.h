#pragma once
#include <QString>
#include <optional>

namespace kv::db { class Connection; }

namespace kv::orders {

// An order's state as stored now, read again right before the office changes the order, so
// a change made meanwhile on another terminal is not overwritten.
struct OrderState {
    QString onaylanmis;
    QString muhasebeOnay;
    QString kilitli;
    QString kilitSifre;

    // The order as it is on the server; none when it is gone.
    static std::optional<OrderState> read(db::Connection& connection, int siparisNo);

    bool locked() const { return kilitli == QStringLiteral("E"); }
    bool inErpOrDeleted() const { return onaylanmis == QStringLiteral("E") || onaylanmis == QStringLiteral("S"); }
};

// Why the order may no longer be edited, approved or deleted in the detail window (transferred,
// deleted or locked since it was loaded); empty when it may.
QString changeRefusal(const std::optional<OrderState>& state);

// Why the order may no longer be locked or unlocked from the approval list: transferred or
// deleted, or its lock changed since the list was read (wasLocked: kilitli "E" then).
QString lockRefusal(const std::optional<OrderState>& state, bool wasLocked);

// The conditions a guarded change of tb_siparis adds to "where siparis_no=:siparis_no": the
// change is one UPDATE that finds the row only in the expected state, so two terminals acting
// at once cannot both succeed (under any isolation level); 0 rows changed means refused.
namespace expected {
// Not transferred, not deleted, not locked: the detail window may still change it.
inline const QString Changeable = QStringLiteral(" and onaylanmis not in ('E','S') and ISNULL(kilitli,'H')<>'E'");
// Not transferred or deleted and not locked: it may be locked.
inline const QString Unlocked = Changeable;
// Locked with the stored password the user's typed password was checked against.
inline const QString LockedWith =
    QStringLiteral(" and onaylanmis not in ('E','S') and kilitli='E' and ISNULL(kilit_sifre,'')=:eski_sifre");
inline const QString Failed = QStringLiteral(" and onaylanmis='X'");
}  // namespace expected

// Claims the order for a change of its lines inside the caller's transaction: a no-op update
// of its row, only while it is changeable. On SQL Server the row stays locked until commit,
// so two office users' line edits and totals follow one another. False: refused.
bool claimForChange(db::Connection& connection, int siparisNo);

namespace refusal {
inline const QString Missing = QStringLiteral("Sipariş bulunamadı. İşlem yapılamaz.");
inline const QString Transferred =
    QStringLiteral("Sipariş başka bir kullanıcı tarafından Netsis'e aktarılmış. İşlem yapılamaz.");
inline const QString Deleted = QStringLiteral("Sipariş başka bir kullanıcı tarafından silinmiş. İşlem yapılamaz.");
inline const QString Locked = QStringLiteral("Sipariş başka bir kullanıcı tarafından kilitlenmiş. İşlem yapılamaz.");
inline const QString LockChanged =
    QStringLiteral("Siparişin kilidi başka bir kullanıcı tarafından değiştirilmiş. Liste yenilendi, tekrar deneyiniz.");
inline const QString NotFailed =
    QStringLiteral("Sipariş artık aktarım hatası durumunda değil. Tekrar denenemez.");
inline const QString AlreadyApproved = QStringLiteral("Siparişin muhasebe onayı başka bir kullanıcı tarafından verilmiş.");
}  // namespace refusal

}  // namespace kv::orders
