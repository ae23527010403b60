#pragma once
#include "core/Clock.h"
#include "db/ResultSet.h"
#include "server/procedures/CatalogueCriteria.h"
#include <QDate>
#include <QVariantMap>

namespace kv::server {

class Database;

// The product list of ap_Liste / ap_ListeNew: the products the criteria select, with the
// customer's prices, stock statuses and markers; the pricing is described in CATALOGUE.md.
class CatalogueListQuery {
public:
    enum class View { List, Catalogue };  // Catalogue adds the picture STOK_IMG

    CatalogueListQuery(const CatalogueCriteria& criteria, View view, const QDate& today);

    db::ResultSet run(Database& db) const;
    // Brings the search index and the list rows up to date for today, in short transactions
    // when called outside one; the list procedures do it before their call's transaction.
    static void bringUpToDate(Database& db, const QDate& today);
    // The same for today's date: the preparation of every procedure that lists catalogue rows.
    static void bringUpToDateToday(Database& db) { bringUpToDate(db, Clock::today()); }

private:
    QString hitsSql(Database& db, QVariantMap& values) const;
    QString filtersSql(QVariantMap& values) const;
    QString sql(const QString& hits, const QString& filters) const;
    static db::ResultSet withPrices(db::ResultSet fetched);

    CatalogueCriteria m_criteria;
    View m_view;
    QDate m_today;
};

}  // namespace kv::server
