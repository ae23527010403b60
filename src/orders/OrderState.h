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
