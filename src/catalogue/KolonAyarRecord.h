#pragma once
#include "db/ResultSet.h"
#include <QHash>
#include <QStringList>
#include <optional>

namespace kv {
class AppContext;
}  // namespace kv

namespace kv::catalogue {

// The user's own record that keeps the column settings: the representative record for a
// representative login (also while working for a customer), the customer record otherwise.
class KolonAyarRecord {
public:
    explicit KolonAyarRecord(AppContext& context);

    // The whole row; nothing when the record does not exist.
    std::optional<db::ResultSet> readAll() const;
    // The listed setting columns of the row; nothing when the record does not exist.
    std::optional<db::ResultSet> read(const QStringList& settings) const;
    // Stores the title, the multiplier and every visibility setting in one statement.
    void write(const QString& baslik, double carpan, const QHash<QString, int>& values) const;

private:
    bool representative() const;
    QString table() const;
    QString keyColumn() const;
    QString code() const;
    std::optional<db::ResultSet> select(const QString& columns) const;

    AppContext& m_context;
};

}  // namespace kv::catalogue
