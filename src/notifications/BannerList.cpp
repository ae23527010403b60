/*
 * Loads a picture list through the given server call, copies it into memory in key order and tells
 * which row is shown. The rotation decides when to load and calls copyRows for it; current() then
 * maps the rotation's row number to a copied row.
 */
#include "notifications/BannerList.h"
#include "db/ResultSet.h"
#include <algorithm>

namespace kv::notifications {

// The rotation's callback captures this, so a copied or moved list would still load into the old
// object.
BannerList::BannerList(std::function<db::ResultSet()> fetch, Order order, bool productColumns)
    : m_fetch(std::move(fetch)), m_order(order), m_productColumns(productColumns), m_rotation([this] { return copyRows(); })
{
}

// The fields of the in-memory table keep their sizes: ARAMATEXT 100, MARKA 30, LINK 300,
// ISLINK 1, STOKKODU and URETICIKODU 35 characters.
int BannerList::copyRows()
{
    db::ResultSet result = m_fetch();
    std::vector<BannerRow> rows;
    rows.reserve(size_t(result.rowCount()));
    for (result.first(); !result.eof(); result.next()) {
        BannerRow row;
        row.inckeyno = result.toInt(QStringLiteral("INCKEYNO"));
        row.resim = result.value(QStringLiteral("RESIM")).toByteArray();
        row.aramaText = result.text(QStringLiteral("ARAMATEXT")).left(100);
        row.marka = result.text(QStringLiteral("MARKA")).left(30);
        row.link = result.text(QStringLiteral("LINK")).left(300);
        row.isLink = result.text(QStringLiteral("ISLINK")).left(1);
        if (m_productColumns) {
            row.stokKodu = result.text(QStringLiteral("STOKKODU")).left(35);
            row.ureticiKodu = result.text(QStringLiteral("URETICIKODU")).left(35);
        }
        rows.push_back(std::move(row));
    }
    // Being stable, the sort keeps rows with equal keys in the server's order.
    std::stable_sort(rows.begin(), rows.end(), [this](const BannerRow& a, const BannerRow& b) {
        return m_order == Order::Ascending ? a.inckeyno < b.inckeyno : a.inckeyno > b.inckeyno;
    });
    // Replaced only after everything was copied, so a failed call leaves the old rows. Pointers
    // from current() end here.
    m_rows = std::move(rows);
    return int(m_rows.size());
}

const BannerRow* BannerList::current() const
{
    const int row = m_rotation.row();
    return row >= 0 && row < int(m_rows.size()) ? &m_rows[size_t(row)] : nullptr;
}

}  // namespace kv::notifications
