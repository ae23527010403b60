#pragma once
#include <QDate>
#include <vector>

namespace kv::finance {

// The weighted average due date of a set of amounts, relative to a base date. Each row holds
// the running values up to it: total T, weighted day sum W (days × amount), the average days
// Round(W / T) (ties to even) and base date + those days.
class VadeHesabi {
public:
    struct Row {
        int key = 0;  // running number, never reused until the calculator closes
        QDate due;
        double amount = 0;
        double total = 0;
        int days = 0;
        QDate averageDue;
    };

    explicit VadeHesabi(const QDate& base) : m_base(base) {}

    // Adds a row when the amount is above 0; false otherwise.
    bool add(const QDate& due, double amount);
    void remove(int index);
    void setBase(const QDate& base);
    // Empties the rows and sums; the running number goes on.
    void clear();

    const std::vector<Row>& rows() const { return m_rows; }
    const QDate& base() const { return m_base; }
    double total() const { return m_total; }
    int averageDays() const { return m_rows.empty() ? 0 : m_rows.back().days; }
    QDate averageDue() const { return m_rows.empty() ? m_base : m_rows.back().averageDue; }

private:
    void recompute();
    void accumulate(Row& row);

    QDate m_base;
    std::vector<Row> m_rows;
    int m_runningNumber = 0;
    double m_total = 0;
    double m_weighted = 0;
};

}  // namespace kv::finance
