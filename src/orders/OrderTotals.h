#pragma once
#include <QString>
#include <functional>
#include <optional>

namespace kv::db { class Connection; }

namespace kv::orders {

// The sums of an order's lines as the totals statement gives them.
struct LineSums {
    double bruttutar = 0;     // Σ brutfiyat × miktar
    double iskonto = 0;       // Σ miktar × brutfiyat × (1 − f × d)
    double kdv = 0;           // Σ miktar × brutfiyat × f × d × kdv_orani / 100
    double satiriskonto = 0;  // Σ miktar × brutfiyat × (1 − d)
};

// The header's general discount rates in percent.
struct GeneralRates {
    double g1 = 0;
    double g2 = 0;
    double g3 = 0;

    // f := (1 − g1/100) × (1 − g2/100) × (1 − g3/100)
    double factor() const { return (1 - g1 / 100) * (1 - g2 / 100) * (1 - g3 / 100); }
};

// The six columns the totals write back to the order's header row.
struct HeaderTotals {
    double brutToplam = 0;
    double iskonto = 0;
    double kdv = 0;
    double genelToplam = 0;
    double genelIsk1t = 0;
    double genelIsk2t = 0;
    double genelIsk3t = 0;
};

// genel_toplam = (Bruttutar − iskonto) + kdv; the general discount amounts chain on the amount
// after the line discounts N = Bruttutar − satiriskonto.
HeaderTotals headerTotals(const LineSums& sums, const GeneralRates& rates);

// Sums the lines of the order (with its customer code) on the order database; an order
// without lines sums to 0.
LineSums sumLines(db::Connection& connection, const QString& cariKodu, int siparisNo, const GeneralRates& rates);

// Writes the totals to the order's header row.
void storeTotals(db::Connection& connection, int siparisNo, const HeaderTotals& totals);

// Changes the order's lines and its stored totals together, in one transaction: claims the
// order (only while it may be changed), runs `change`, sums the lines as they are then and
// stores the totals. Empty when done; otherwise the refusal text, for the caller to show
// (nothing was written). An error rolls everything back and is passed on.
QString changeLinesWithTotals(db::Connection& connection, int siparisNo, const std::function<void()>& change);

// The profitability grade "A" (margin above 30 %) to "H" (no margin) of a margin in percent.
QString profitGrade(double margin);

// The margin of the order's lines against the products' purchase prices; none when the net
// total is 0 (the grade then stays as it was).
std::optional<double> orderMargin(db::Connection& connection, int siparisNo);

}  // namespace kv::orders
