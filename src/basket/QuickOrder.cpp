/*
 * Takes the lines of a list from lookup to basket in stages: setLines starts afresh, checkNext
 * looks up one code per call, evaluate gives every row its verdict, and write stores the accepted
 * rows. Choosing a product or taking an offer touches one row but evaluates all again, because
 * rows of one product share a running quantity. The rules work on what the lookup left in the
 * rows, so repeating them costs no query. Basket lines and open-order quantities are cached by
 * product code. evaluate must have run before write, which goes by its verdicts.
 */
#include "basket/QuickOrder.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Transaction.h"

namespace kv::basket {

namespace {

QString number(int value)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(value);
}

// Gives the first reason against the row, or an empty text when the quantity rules may go on. The
// order matters: an unchecked or unmatched row has no product either, so those cases come before
// the message about several matches, and the price is read only once a product is certain.
QString refusalOf(const QuickOrderRow& row)
{
    if (!row.line.problem.isEmpty())
        return row.line.problem;
    if (!row.checked)
        return QStringLiteral("Kontrol edilmedi");
    if (row.match.kind == CodeMatch::Kind::NotFound)
        return QStringLiteral("Bulunamadı");
    if (!row.product())
        return QStringLiteral("%1 ürün eşleşti: aşağıdaki listeden seçiniz").arg(row.match.products.size());
    if (row.product()->listeFiat == 0.0)
        return QStringLiteral("Fiyatı Sıfır olan ürün sipariş geçilemez");
    return {};
}

// The minimum multiple and the box rule on the line's new quantity; sets add, offer and a note.
QString applyQuantityRules(QuickOrderRow& row)
{
    const QuickOrderProduct& product = *row.product();
    const double total = row.before + row.line.quantity;
    row.add = row.line.quantity;
    // The rule looks at the new total, not at the typed quantity. With 5 in the basket, 4 typed
    // and a minimum of 6, the total 9 is no multiple; the next one is 12, so the offer is 12 - 5 =
    // 7.
    if (!MinSiparisKontrol(total, product.minSiparis)) {
        row.offer = int(minSiparisKati(total, product.minSiparis)) - row.before;
        if (!row.takeOffer) {
            row.accepted = false;
            row.add = 0;
            return QStringLiteral("Sipariş miktarı minimum adedin (%1) katları olmak zorunda; önerilen: %2")
                .arg(number(product.minSiparis), number(row.offer));
        }
        // The offer replaces the typed quantity. Returning here means the box rule is not applied
        // to a completed multiple.
        row.add = row.offer;
        return QStringLiteral("minimum adedin (%1) katına tamamlandı").arg(number(product.minSiparis));
    }
    // Unlike the minimum, the box rule never refuses; without the offer the typed quantity stands.
    // If 3 are there and the total is filled up to 20, the offer is 17.
    if (koliSorulur(total, product.koliAdedi)) {
        row.offer = int(koliyeTamamla(total, product.koliAdedi)) - row.before;
        const QString koli = number(product.koliAdedi) + u' ' + product.birim;
        if (!row.takeOffer)
            return QStringLiteral("kolisi %1; koliye tamamlamak için %2 önerilir").arg(koli, number(row.offer));
        row.add = row.offer;
        return QStringLiteral("koliye tamamlandı (koli %1)").arg(koli);
    }
    return {};
}

void applyRules(QuickOrderRow& row, QHash<QString, int>& addedSoFar)
{
    // Results of an earlier run are wiped, while chosen and takeOffer are the user's decisions and
    // stay.
    row.accepted = false;
    row.before = row.add = row.offer = 0;
    row.outcome = refusalOf(row);
    if (!row.outcome.isEmpty())
        return;
    const QString& stokKodu = row.product()->stokKodu;
    // With 10 in the basket and 5 added by an earlier accepted row, before is 15.
    row.before = int(row.basketLine ? row.basketLine->miktar : 0.0) + addedSoFar.value(stokKodu);
    if (row.before + row.line.quantity > QuickOrderInput::MaxQuantity) {
        row.outcome = QuickOrderInput::tooLargeText();
        return;
    }
    // Set ahead of the quantity rules, which can only take the acceptance back.
    row.accepted = true;
    const QString note = applyQuantityRules(row);
    if (!row.accepted) {
        row.outcome = note;
        return;
    }
    // Refused rows have returned by now, so later rows of the product do not count them. A taken
    // offer counts with its full quantity.
    addedSoFar[stokKodu] += row.add;
    const QString open = row.onOrder > 0 ? QStringLiteral("bakiyede %1 adet açık sipariş var")
                                               .arg(QLocale(QLocale::Turkish, QLocale::Turkey).toString(row.onOrder))
                                         : QString();
    const QString sum = QStringLiteral(" (%1 + %2 = %3)").arg(number(row.before), number(row.add),
                                                            number(row.before + row.add));
    if (row.basketLine)
        row.outcome = QStringLiteral("Sepetteki satıra eklenecek") + sum;
    else if (row.before > 0)
        row.outcome = QStringLiteral("Listedeki önceki satıra eklenecek") + sum;
    else
        row.outcome = QStringLiteral("Sepete eklenecek");
    for (const QString& remark : {note, open}) {
        if (!remark.isEmpty())
            row.outcome += QStringLiteral("; ") + remark;
    }
}

QVariant whenSet(int value, bool set)
{
    // An invalid QVariant marks a value that does not apply, as distinct from a zero.
    return set ? QVariant(value) : QVariant();
}

}  // namespace

const QuickOrderProduct* QuickOrderRow::product() const
{
    // The pointer leads into this row's own match, so it lasts only as long as those products are
    // left alone.
    return chosen >= 0 && chosen < int(match.products.size()) ? &match.products[size_t(chosen)] : nullptr;
}

void applyBasketRules(std::vector<QuickOrderRow>& rows)
{
    QHash<QString, int> addedSoFar;
    for (QuickOrderRow& row : rows)
        applyRules(row, addedSoFar);
}

QuickOrder::QuickOrder(AppContext& context) : m_context(context), m_matcher(context) {}

void QuickOrder::setLines(std::vector<QuickOrderLine> lines)
{
    m_rows.clear();
    m_rows.reserve(lines.size());
    for (QuickOrderLine& line : lines)
        m_rows.push_back(QuickOrderRow{std::move(line)});
    // Emptied with the rows so that a new list asks for the basket and open orders again.
    m_basketLines.clear();
    m_onOrder.clear();
    m_next = 0;
}

bool QuickOrder::checkNext()
{
    if (m_next >= int(m_rows.size()))
        return false;
    QuickOrderRow& row = m_rows[size_t(m_next++)];
    // A line that could not be read is not looked up but still counts as checked, so progress
    // reaches the end.
    if (row.line.problem.isEmpty()) {
        row.match = m_matcher.match(row.line.code);
        // A single match is taken at once; an ambiguous row keeps chosen at -1 until choose is
        // called.
        if (row.match.kind == CodeMatch::Kind::Found)
            standFor(row, 0);
    }
    row.checked = true;
    return true;
}

void QuickOrder::evaluate() { applyBasketRules(m_rows); }

void QuickOrder::choose(int row, int candidate)
{
    QuickOrderRow& chosen = m_rows.at(size_t(row));
    if (candidate < 0 || candidate >= int(chosen.match.products.size()))
        return;
    standFor(chosen, candidate);
    // The offer was worked out for the previous product, so the consent to it does not carry over.
    chosen.takeOffer = false;
    evaluate();
}

void QuickOrder::setTakeOffer(int row, bool take)
{
    m_rows.at(size_t(row)).takeOffer = take;
    evaluate();
}

int QuickOrder::acceptedCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const QuickOrderRow& row) { return row.accepted; }));
}

db::ResultSet QuickOrder::report() const
{
    static const QStringList columns = {"SATIR", "GIRILEN", "STOK_KODU", "STOK_ADI", "ISTENEN", "SEPETTEKI",
                                        "EKLENECEK", "YENI_MIKTAR", "ONERI", "ONERI_AL", "SONUC", "KABUL"};
    std::vector<db::ResultSet::Row> rows;
    rows.reserve(m_rows.size());
    for (const QuickOrderRow& row : m_rows) {
        const QuickOrderProduct* product = row.product();
        const bool readable = row.line.problem.isEmpty();
        // The values follow the order of the column names above; a change to one list needs the
        // same change in the other.
        rows.push_back({row.line.number, row.line.text, product ? product->stokKodu : QString(),
                        product ? product->stokAdi : QString(), whenSet(row.line.quantity, readable),
                        whenSet(row.before, row.before > 0), whenSet(row.add, row.accepted),
                        whenSet(row.before + row.add, row.accepted), whenSet(row.offer, row.offer > 0),
                        whenSet(row.takeOffer ? 1 : 0, row.offer > 0), row.outcome, row.accepted ? 1 : 0});
    }
    return db::ResultSet(columns, std::move(rows));
}

void QuickOrder::standFor(QuickOrderRow& row, int candidate)
{
    row.chosen = candidate;
    const QString& stokKodu = row.match.products[size_t(candidate)].stokKodu;
    row.basketLine = basketLineOf(stokKodu);
    // With the setting off no query is made and the row shows no open orders.
    row.onOrder = m_context.ayar->SiparisUyarisi ? onOrderOf(stokKodu) : 0.0;
}

double QuickOrder::onOrderOf(const QString& stokKodu)
{
    const auto known = m_onOrder.constFind(stokKodu);
    if (known != m_onOrder.cend())
        return known.value();
    const double open = bekleyenSiparisMiktari(m_context, stokKodu, m_context.user->CariKodu);
    m_onOrder.insert(stokKodu, open);
    return open;
}

std::optional<SepetSatiri> QuickOrder::basketLineOf(const QString& stokKodu)
{
    const auto known = m_basketLines.constFind(stokKodu);
    if (known != m_basketLines.cend())
        return known.value();
    const std::optional<SepetSatiri> line = mevcutSepetSatiri(m_context, stokKodu);
    // An empty answer is cached as well, so a product without a basket line is not asked for
    // twice.
    m_basketLines.insert(stokKodu, line);
    return line;
}

std::vector<std::pair<QString, int>> QuickOrder::quantitiesByProduct() const
{
    // One entry per product in order of first appearance, with places giving its index: accepted
    // rows A 5, B 2, A 3 become A 8, B 2. This way write touches each basket line once.
    std::vector<std::pair<QString, int>> quantities;
    QHash<QString, size_t> places;
    for (const QuickOrderRow& row : m_rows) {
        if (!row.accepted)
            continue;
        const QString& stokKodu = row.product()->stokKodu;
        const auto place = places.constFind(stokKodu);
        if (place == places.cend()) {
            places.insert(stokKodu, quantities.size());
            quantities.emplace_back(stokKodu, row.add);
        } else {
            quantities[place.value()].second += row.add;
        }
    }
    return quantities;
}

// The basket line is read again inside the transaction, so quantities another terminal put
// there meanwhile are kept and added to.
int QuickOrder::write()
{
    const std::vector<std::pair<QString, int>> quantities = quantitiesByProduct();
    db::Transaction transaction(m_context.data->dbSirket());
    for (const auto& [stokKodu, miktar] : quantities) {
        // An existing line gets its discount, note and special price passed back as read, so only
        // the quantity changes.
        if (const std::optional<SepetSatiri> line = mevcutSepetSatiri(m_context, stokKodu))
            qrySepetUpdate(m_context, line->inckeyno, line->miktar + miktar, line->cepIsk, line->spNot, line->ozelFiyat);
        else
            qrySepetInsert(m_context, stokKodu, miktar, 0.0, QString(), 0.0);
    }
    // Until this call nothing is final; an exception before it leaves the basket as it was.
    transaction.commit();
    m_basketLines.clear();
    return int(quantities.size());
}

}  // namespace kv::basket
