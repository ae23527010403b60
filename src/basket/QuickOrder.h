#pragma once
#include "basket/QuickOrderInput.h"
#include "basket/QuickOrderMatcher.h"
#include "basket/StokSepeteEkle.h"
#include "db/ResultSet.h"
#include <QHash>
#include <optional>
#include <vector>

namespace kv {
class AppContext;
}

namespace kv::basket {

// One line of the quick-order report: the line as read, what its code matched, and what the
// rules of adding a line make of it.
struct QuickOrderRow {
    QuickOrderLine line;
    bool checked = false;   // its code was looked up
    CodeMatch match;
    int chosen = -1;        // the product of match.products it stands for, -1 none yet
    std::optional<SepetSatiri> basketLine;  // the customer's line of that product
    double onOrder = 0;     // ordered and not yet delivered, asked only when the server setting wants it
    bool takeOffer = false;

    bool accepted = false;
    int before = 0;   // the quantity already in the basket, earlier lines of the list included
    int add = 0;      // the quantity this line adds when accepted
    int offer = 0;    // the quantity the rules offer to add instead, 0 for none
    QString outcome;

    const QuickOrderProduct* product() const;
};

// The rules of adding a line, for every row in order and without a dialog: the zero-price
// refusal, whole multiples of the minimum order quantity (refused unless the offered next
// multiple is taken), the box rule (the typed quantity unless the offered full box is taken),
// and the existing basket line, which the quantity is added to. Earlier accepted rows of the
// same product count as in the basket. A quantity still open in orders is noted, not refused:
// the report stands for the dialog's question.
void applyBasketRules(std::vector<QuickOrderRow>& rows);

// A quick order: the lines of a pasted list or file, their codes looked up one by one (so a
// long list can show progress and stop), the report, and the writing of the accepted lines.
class QuickOrder {
public:
    explicit QuickOrder(AppContext& context);

    void setLines(std::vector<QuickOrderLine> lines);
    int lineCount() const { return int(m_rows.size()); }
    int checkedCount() const { return m_next; }
    // Looks up the code of the next line; false when every line is done.
    bool checkNext();
    // Applies the rules to the lines looked up so far; the others stay "not checked".
    void evaluate();

    // Picks a candidate of an ambiguous line; the line then stands for that product.
    void choose(int row, int candidate);
    void setTakeOffer(int row, bool take);

    const std::vector<QuickOrderRow>& rows() const { return m_rows; }
    int acceptedCount() const;
    // One report row per line, with the columns the report grid shows.
    db::ResultSet report() const;

    // Writes the accepted lines in one transaction with the basket statements of the
    // add-to-basket dialog: a new line, or the existing line with the quantities added.
    // Gives the number of basket lines written. A failure rolls everything back and is thrown.
    int write();

private:
    void standFor(QuickOrderRow& row, int candidate);
    std::optional<SepetSatiri> basketLineOf(const QString& stokKodu);
    double onOrderOf(const QString& stokKodu);
    std::vector<std::pair<QString, int>> quantitiesByProduct() const;

    AppContext& m_context;
    QuickOrderMatcher m_matcher;
    std::vector<QuickOrderRow> m_rows;
    QHash<QString, std::optional<SepetSatiri>> m_basketLines;
    QHash<QString, double> m_onOrder;
    int m_next = 0;
};

}  // namespace kv::basket
