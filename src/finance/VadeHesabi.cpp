/*
 * Each added row extends the running sums, while a removal or a new base date replays all rows
 * from zero, because a row's figures depend on the rows before it.
 */
#include "finance/VadeHesabi.h"
#include <cmath>

namespace kv::finance {

void VadeHesabi::accumulate(Row& row)
{
    m_total += row.amount;
    row.total = m_total;
    m_weighted += double(m_base.daysTo(row.due)) * row.amount;
    // Only amounts above 0 get in, so m_total is not 0 here. 100 due in 10 days, then 300 due in
    // 30, give 10000 / 400 = 25 days.
    row.days = int(std::nearbyint(m_weighted / m_total));  // the default rounding mode: ties to even
    row.averageDue = m_base.addDays(row.days);
}

bool VadeHesabi::add(const QDate& due, double amount)
{
    if (!(amount > 0))
        return false;
    Row row{++m_runningNumber, due, amount};
    accumulate(row);
    m_rows.push_back(row);
    return true;
}

void VadeHesabi::recompute()
{
    m_total = 0;
    m_weighted = 0;
    for (Row& row : m_rows)
        accumulate(row);
}

void VadeHesabi::remove(int index)
{
    if (index < 0 || index >= int(m_rows.size()))
        return;
    m_rows.erase(m_rows.begin() + index);
    recompute();
}

void VadeHesabi::setBase(const QDate& base)
{
    m_base = base;
    recompute();
}

void VadeHesabi::clear()
{
    m_rows.clear();
    m_total = 0;
    m_weighted = 0;
}

}  // namespace kv::finance
