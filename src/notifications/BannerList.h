#pragma once
#include "notifications/BannerRotation.h"
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace kv::db { class ResultSet; }

namespace kv::notifications {

// One row of a picture list, copied by column name from the server's result.
struct BannerRow {
    int inckeyno = 0;
    QByteArray resim;
    QString aramaText;
    QString marka;
    QString link;
    QString isLink;
    QString stokKodu;
    QString ureticiKodu;
};

// A picture list held in memory (memBannerLeft, memBannerRight, memFooterData): the rows of
// its server call in key order, stepped through by its rotation.
class BannerList {
public:
    enum class Order { Ascending, Descending };

    // fetch runs the list's server call.
    BannerList(std::function<db::ResultSet()> fetch, Order order, bool productColumns);

    BannerRotation& rotation() { return m_rotation; }
    const BannerRotation& rotation() const { return m_rotation; }
    bool isOpen() const { return m_rotation.cursor().isOpen(); }
    // The row shown now; null when the list is not loaded or empty.
    const BannerRow* current() const;
    const std::vector<BannerRow>& rows() const { return m_rows; }

private:
    int copyRows();

    std::function<db::ResultSet()> m_fetch;
    Order m_order;
    bool m_productColumns;
    std::vector<BannerRow> m_rows;
    BannerRotation m_rotation;
};

}  // namespace kv::notifications
