/*
 * Generates the demo's catalogue: reference tables, vehicles, products with their prices, codes,
 * links and stock, and service kits. CatalogueWriter::write runs the steps in a fixed order,
 * because the later ones use what the earlier ones leave in members: writeVehicles fills m_models,
 * from which fitments are drawn, and writeLinks collects m_vehicleParts, from which the kits are
 * built at the end. A Group holds what the brands of one part share, and a Card the values of one
 * product, so that the order database and the ERP tables get the same ones. Random values come
 * from the one DemoRandom passed in, so an added or moved draw can change what is generated after
 * it.
 */
#include "server/demo/CatalogueWriter.h"
#include "server/demo/DemoRandom.h"
#include <algorithm>
#include <cmath>

namespace kv::server::demo {

using namespace vocabulary;

namespace {

// Rows of tables with triggers are written OR FAIL: a failure rolls the whole load back anyway,
// and a statement that does not undo itself needs no statement journal for its triggers.
const char* kProductSql =
    "INSERT OR FAIL INTO tb_stoksabit (stok_kodu, stok_adi, uretici_kodu, marka, ana_kategori, alt_kategori, olcu_br1,"
    " br1_payda, br2_payda, liste_fiat, doviz_tipi, dov_fiat, alis_fiat1, kdv_orani, raf_kodu, arac_marka,"
    " KAMPANYA, KMP_ORAN, KMP_FIYAT, KMP_ACIKLAMA, YENI, MUADILID, ONCEKI_KOD, TSTOKDURUM, SIPARISLE, ARAYINIZ,"
    " STOK_NOTU, STOKPUAN, ACIKLAMA, KAYIT_TARIHI, ESKI_LISTE_FIAT, FIYAT_TARIHI)"
    " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
// The placeholders are positional here and in the statements below: the calls that bind values
// must follow the column order exactly.
const char* kErpProductSql =
    "INSERT INTO erp.TBLSTSABIT (STOK_KODU, STOK_ADI, URETICI_KODU, GRUP_KODU, KOD_1, KOD_2, OLCU_BR1, SATIS_FIAT1,"
    " ALIS_FIAT1, KDV_ORANI, DOV_TIP, DOV_SATIS_FIAT, KAYITTARIHI) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)";
const char* kErpProductExtraSql = "INSERT OR FAIL INTO erp.TBLSTSABITEK (STOK_KODU, KULL1S) VALUES (?,?)";
const char* kErpInfoSql = "INSERT INTO erp.TBLSTOKBIL (STOK_KODU, BILGI) VALUES (?,?)";
// The balances themselves are the ERP's opening movements (LedgerWriter); the order database
// keeps the other quantities of each warehouse.
const char* kStockSql =
    "INSERT OR FAIL INTO KV_STOKDEPO (STOK_KODU, DEPO_KODU, KRITIK_MIKTAR, YOLDAKI_MIKTAR, MALKABUL_MIKTAR)"
    " VALUES (?,?,?,?,?)";
// OR IGNORE lets the load go on when a row would break a uniqueness rule, for instance when the
// same OEM number is drawn twice for one product.
const char* kOemSql = "INSERT OR IGNORE INTO TB_STOKOEM (STOK_KODU, OEM_KODU, ARAC_MARKA) VALUES (?,?,?)";
const char* kVehicleLinkSql =
    "INSERT OR IGNORE INTO TB_STOKARAC (STOK_KODU, ARACMODEL_ID, MOTOR, YIL_BAS, YIL_BIT) VALUES (?,?,?,?,?)";

constexpr double kVatRate = 20;

// Takes out spaces only: "AB 12 3" becomes "AB123".
std::string withoutBlanks(const std::string& text)
{
    std::string out;
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c != ' '; });
    return out;
}

// A yearTo of 0 means an open end: 2005 and 2012 give "2005-2012", 2005 and 0 give "2005-".
std::string yearsText(const VehicleModel& model)
{
    return std::to_string(model.yearFrom) + "-" + (model.yearTo ? std::to_string(model.yearTo) : std::string());
}

// Compares the characters of the codes through string_view. A type whose code is not in the list
// falls back to the first subcategory, so callers always get a valid entry as long as the list is
// not empty.
const SubCategory& subCategoryOf(const PartType& type)
{
    for (const SubCategory& sub : subCategories())
        if (std::string_view(sub.code) == type.subCategory)
            return sub;
    return subCategories().front();
}

}  // namespace

// The statements needed for each product are members, made once and used again for row after row.
// The handle has to stay open as long as the writer is in use.
CatalogueWriter::CatalogueWriter(sqlite3* handle, DemoRandom& random, const QDate& today)
    : m_handle(handle),
      m_random(random),
      m_today(today),
      m_product(handle, kProductSql),
      m_erpProduct(handle, kErpProductSql),
      m_erpProductExtra(handle, kErpProductExtraSql),
      m_erpInfo(handle, kErpInfoSql),
      m_stock(handle, kStockSql),
      m_oem(handle, kOemSql),
      m_vehicleLink(handle, kVehicleLinkSql)
{
}

// Standalone products come first and vehicle parts fill up the rest, so the result has exactly
// productCount entries. The loop ends only if the vocabulary has a vehicle part type with at least
// one brand code. productCount must not be negative, as reserve would then be asked for a huge
// size. The list is moved out at the end, so a writer serves for one call.
std::vector<DemoProduct> CatalogueWriter::write(int productCount)
{
    writeReferenceData();
    writeVehicles();
    m_products.reserve(size_t(productCount));
    writeStandaloneProducts(productCount);
    while (int(m_products.size()) < productCount)
        writeVehicleGroup(productCount);
    writeComplementGroups();
    return std::move(m_products);
}

void CatalogueWriter::writeReferenceData()
{
    InsertStatement supplier(m_handle, "INSERT INTO tb_tedarikci (TEDARIKCI_KODU, TEDARIKCI_ADI, IL, TEL, TEMIN_SURESI)"
                                       " VALUES (?,?,?,?,?)");
    for (const Supplier& s : suppliers())
        supplier.text(s.code).text(s.name).text(s.city).text(s.phone).integer(s.leadDays).run();

    InsertStatement brand(m_handle, "INSERT INTO tb_marka (MARKA, ACIKLAMA, ULKE, TEDARIKCI_KODU, DOVIZ_ID) VALUES (?,?,?,?,?)");
    for (const Brand& b : brands())
        brand.text(b.name).text(b.title).text(b.country).text(b.supplier).integer(b.currency).run();

    InsertStatement condition(m_handle, "INSERT INTO TB_KOSUL (KOSUL_KODU, ACIKLAMA) VALUES (?,?)");
    InsertStatement conditionDiscount(m_handle, "INSERT INTO TB_KOSULISKONTO (KOSUL_KODU, MARKA, ISKONTO) VALUES (?,?,?)");
    for (const Condition& c : conditions()) {
        condition.text(c.code).text(c.name).run();
        for (const Brand& b : brands()) {
            // Doubling, rounding and halving gives steps of half a percent: 12.3 becomes 24.6,
            // then 25, then 12.5. Each condition gets a rate for each brand.
            const double rate = std::round(m_random.real(c.discountLow, c.discountHigh) * 2.0) / 2.0;
            conditionDiscount.text(c.code).text(b.name).real(rate).run();
        }
    }

    InsertStatement mainCategory(m_handle, "INSERT INTO TB_ANAKATEGORI (KOD, ACIKLAMA) VALUES (?,?)");
    for (const Category& c : mainCategories())
        mainCategory.text(c.code).text(c.name).run();
    InsertStatement subCategory(m_handle, "INSERT INTO TB_ALTKATEGORI (KOD, ANAKOD, ACIKLAMA) VALUES (?,?,?)");
    for (const SubCategory& c : subCategories())
        subCategory.text(c.code).text(c.mainCode).text(c.name).run();
}

// Ids are counted from 1 in vocabulary order, and model ids run on across the makes. m_models
// keeps them with pointers into the vocabulary, so those lists must stay where they are while the
// writer works.
void CatalogueWriter::writeVehicles()
{
    InsertStatement make(m_handle, "INSERT INTO TB_ARACMARKA (ARACMARKA_ID, ARAC_MARKA) VALUES (?,?)");
    InsertStatement model(m_handle, "INSERT INTO TB_ARACMODEL (ARACMODEL_ID, ARACMARKA_ID, ARAC_MODEL, YIL_BAS, YIL_BIT)"
                                    " VALUES (?,?,?,?,?)");
    int makeId = 0;
    int modelId = 0;
    for (const VehicleMake& m : vehicleMakes()) {
        make.integer(++makeId).text(m.name).run();
        for (const VehicleModel& v : m.models) {
            model.integer(++modelId).integer(makeId).text(v.name).integer(v.yearFrom);
            v.yearTo ? model.integer(v.yearTo) : model.null();
            model.run();
            // The first engine only fills the field; pickFitment and pickFitments replace it with
            // a drawn one. Each model therefore needs at least one engine.
            m_models.push_back({modelId, &m, &v, v.engines.front()});
        }
    }
}

// Batteries, oils and brake fluid fit no particular vehicle: one product per brand and size.
void CatalogueWriter::writeStandaloneProducts(int productCount)
{
    for (const PartType& type : partTypes()) {
        if (type.fitsVehicles)
            continue;
        for (const char* variant : type.variants) {
            // Each variant takes a new substitute id, so the brands of one size replace each other
            // but not those of another size. With no fitments and no OEM numbers, writeLinks adds
            // nothing for these products.
            Group group{&type, variant, {}, {}, ++m_lastSubstituteId};
            const std::string name = groupName(group);
            for (const BrandCode& code : type.codes) {
                // The limit is checked before each product, because the vocabulary may offer more
                // combinations than were asked for.
                if (int(m_products.size()) >= productCount)
                    return;
                writeProduct(group, code, name);
            }
        }
    }
}

// One part for one vehicle (and maybe some related engines) offered by one to four brands,
// which then form a substitute group sharing the vehicle maker's OEM numbers.
void CatalogueWriter::writeVehicleGroup(int productCount)
{
    const std::vector<PartType>& types = partTypes();
    const PartType* type = nullptr;
    // Draws again until a type that fits vehicles comes up; the others were handled by
    // writeStandaloneProducts.
    while (!type || !type->fitsVehicles)
        type = &types[size_t(m_random.below(int(types.size())))];
    Group group{type, nullptr, pickFitments(), {}, 0};
    if (!type->variants.empty())
        group.variant = type->variants[size_t(m_random.below(int(type->variants.size())))];
    const int oemCount = m_random.between(1, 2);
    // The fitments all belong to one make, so the pattern of the first one holds for the whole
    // group.
    for (int i = 0; i < oemCount; ++i)
        group.oemNumbers.push_back(m_random.fill(group.fitments.front().make->oemPattern));

    // Keeps the last group from going over the wanted count: with 2998 of 3000 products written,
    // at most two brands are taken.
    const int remaining = productCount - int(m_products.size());
    const auto codes = pickBrandCodes(*type, std::min(remaining, m_random.between(1, 4)));
    // A part offered by a single brand keeps substitute id 0, as it has nothing to be exchanged
    // with.
    if (codes.size() > 1)
        group.substituteId = ++m_lastSubstituteId;
    const std::string name = groupName(group);
    for (const BrandCode* code : codes)
        writeProduct(group, *code, name);
}

// Completes the card step by step before any row is written: the code first, then shelf and makes,
// then the prices that both insert methods read. The DemoProduct handed back to the caller is
// filled from the finished card, and writeStock adds its quantities before it is stored.
void CatalogueWriter::writeProduct(const Group& group, const BrandCode& code, const std::string& name)
{
    Card card{group.type, &subCategoryOf(*group.type), vocabulary::brand(code.brand), code.pattern, {}, {}, name, {},
              {}, 0, 0, 0};
    // uniqueCode also fills card.manufacturerCode, the brand's own number from which the product
    // code is made.
    card.code = uniqueCode(*card.brand, code.pattern, card.manufacturerCode);
    card.shelf = std::string(1, char('A' + m_random.below(8))) + m_random.fill("-##-##");
    // A make is added only if its name is not in the text yet, so several models of one make give
    // its name once.
    for (const Fitment& fitment : group.fitments)
        if (card.vehicleMakes.find(fitment.make->name) == std::string::npos)
            card.vehicleMakes += (card.vehicleMakes.empty() ? "" : ", ") + std::string(fitment.make->name);
    price(group, card);
    insertCard(group, card);
    insertErpCard(group, card);
    writeLinks(group, card);

    DemoProduct product;
    product.code = card.code;
    product.listPrice = card.listPrice;
    product.purchasePrice = card.purchasePrice;
    product.vatRate = kVatRate;
    product.minOrder = card.type->minOrder;
    product.supplier = card.brand->supplier;
    writeStock(product, card.code);
    m_products.push_back(std::move(product));
}

// A price within the part type's range for the brand; foreign-priced brands get a price in
// their currency and the TL list price it makes at today's rate.
void CatalogueWriter::price(const Group& group, Card& card)
{
    const PartType& type = *group.type;
    // The variant test below takes 20 percent off for names beginning with "Arka": 500 becomes
    // 400.
    double tl = m_random.real(type.priceLow, type.priceHigh) * card.brand->priceFactor;
    if (group.variant && std::string_view(group.variant).starts_with("Arka"))
        tl *= 0.8;
    card.listPrice = roundMoney(tl);
    if (card.brand->currency != Lira) {
        const double rate = rates()[card.brand->currency == Dollar ? 0 : 1].value;
        card.foreignPrice = roundMoney(tl / rate);
        // The list price is worked out again from the rounded foreign price. Without this step the
        // two could differ by the rounding when the foreign price is converted back at the same
        // rate.
        card.listPrice = roundMoney(card.foreignPrice * rate);
    }
    card.purchasePrice = roundMoney(card.listPrice * m_random.real(0.52, 0.68));
}

void CatalogueWriter::insertCard(const Group& group, const Card& card)
{
    // 0 is no campaign, 1 a campaign price of 75 to 90 percent of the list price, 2 a discount
    // rate of 5, 10 or 15. The price or rate that does not apply is written as 0. At a list price
    // of 200, kind 1 gives between 150 and 180.
    const int campaign = m_random.chance(0.04) ? m_random.between(1, 2) : 0;
    // New products are dated 1 to 45 days back and the others 60 to 2000, so the flag and the date
    // never contradict each other.
    const bool isNew = m_random.chance(0.03);
    // The chain binds the first 30 of 32 columns from left to right, and the random draws inside
    // it happen in that same order. Moving a call shifts both the columns and the draws.
    m_product.text(card.code).text(card.name).text(card.manufacturerCode).text(card.brand->name)
        .text(card.subCategory->mainCode).text(card.subCategory->code).text(card.type->unit).real(card.type->minOrder)
        .real(card.type->boxQuantity).real(card.listPrice).integer(card.brand->currency).real(card.foreignPrice)
        .real(card.purchasePrice).real(kVatRate).text(card.shelf).text(card.vehicleMakes).integer(campaign)
        .real(campaign == 2 ? 5.0 * m_random.between(1, 3) : 0.0)
        .real(campaign == 1 ? roundMoney(card.listPrice * m_random.real(0.75, 0.9)) : 0.0)
        .text(campaign ? m_random.pick(std::span(campaignNotes())) : "")
        .text(isNew ? "E" : "H").integer(group.substituteId)
        .text(m_random.chance(0.02) ? std::string(card.brand->codePrefix) + "-" + withoutBlanks(m_random.fill(card.pattern))
                                    : "")
        .integer(m_random.chance(0.6) ? 1 : 0).text(m_random.chance(0.06) ? "E" : "H")
        .text(m_random.chance(0.05) ? "E" : "H")
        .text(m_random.chance(0.03) ? m_random.pick(std::span(productNotes())) : "")
        .real(m_random.chance(0.1) ? m_random.between(1, 20) : 0)
        .text(group.fitments.empty() ? "" : "Yıl: " + yearsText(*group.fitments.front().model))
        .text(dateTimeText(m_today.addDays(isNew ? -m_random.between(1, 45) : -m_random.between(60, 2000))));
    // Some products had a recent price rise: the old price is the current one divided by 1.05 to
    // 1.25, so 100 now was 80 to about 95 before. Both branches must bind the last two columns.
    if (m_random.chance(0.05))
        m_product.real(roundMoney(card.listPrice / m_random.real(1.05, 1.25)))
            .text(dateTimeText(m_today.addDays(-m_random.between(1, 30))));
    else
        m_product.null().null();
    m_product.run();
}

// Takes its values from the same card as insertCard, so the ERP and the order database agree on
// prices, currency and categories. Only some products get an information text.
void CatalogueWriter::insertErpCard(const Group& group, const Card& card)
{
    m_erpProduct.text(card.code).text(card.name).text(card.manufacturerCode).text(card.brand->name)
        .text(card.subCategory->mainCode).text(card.subCategory->code).text(card.type->unit).real(card.listPrice)
        .real(card.purchasePrice).real(kVatRate).integer(card.brand->currency).real(card.foreignPrice)
        .text(dateTimeText(m_today.addYears(-3))).run();
    m_erpProductExtra.text(card.code).text(card.shelf).run();
    if (m_random.chance(0.25))
        m_erpInfo.text(card.code).text(infoText(group)).run();
}

// OEM numbers, vehicle links, and the product as its vehicles' part for the service kits.
void CatalogueWriter::writeLinks(const Group& group, const Card& card)
{
    for (const std::string& oem : group.oemNumbers)
        m_oem.text(card.code).text(oem).text(group.fitments.front().make->name).run();
    // The kits in writeComplementGroups look for exactly this text: code and variant without a
    // separator, such as "FRN.01Ön". A changed code or variant name must be changed there too.
    const std::string part = std::string(card.subCategory->code) + (group.variant ? group.variant : "");
    for (const Fitment& fitment : group.fitments) {
        m_vehicleLink.text(card.code).integer(fitment.modelId).text(fitment.engine).integer(fitment.model->yearFrom);
        fitment.model->yearTo ? m_vehicleLink.integer(fitment.model->yearTo) : m_vehicleLink.null();
        m_vehicleLink.run();
        // Adding 100000 gives the model ids the same number of digits, so they sort as text in
        // number order: 100002 comes before 100010, while "2" would come after "10".
        VehicleParts& parts = m_vehicleParts[std::to_string(100000 + fitment.modelId) + "|" + fitment.engine];
        parts.title = std::string(fitment.make->display) + " " + fitment.model->name + " " + fitment.engine;
        // Only the first product of a part is kept for a vehicle, so a kit does not list the same
        // part from several brands.
        if (std::none_of(parts.parts.begin(), parts.parts.end(), [&](const auto& p) { return p.first == part; }))
            parts.parts.emplace_back(part, card.code);
    }
}

// Most products are on the main warehouse's shelves, fewer at the branches; an empty main
// shelf is often already ordered from the supplier or at goods receipt.
void CatalogueWriter::writeStock(DemoProduct& product, const std::string& code)
{
    // Squaring pushes most products towards low stock. A draw of 0.5 gives 0.25, and the ceilings
    // become 35 in the main warehouse and 13 and 11 at the branches.
    const double popularity = std::pow(m_random.real(0.0, 1.0), 2.0);
    const double shares[kStockLocations] = {0.72, 0.45, 0.40};
    const int ceilings[kStockLocations] = {5 + int(120 * popularity), 3 + int(40 * popularity), 3 + int(35 * popularity)};
    for (int location = 0; location < kStockLocations; ++location) {
        const double balance = m_random.chance(shares[location]) ? m_random.between(1, ceilings[location]) : 0;
        // The drawn number counts minimum orders, not pieces: 7 with a minimum order of 4 is a
        // stock of 28. This balance goes only into the product handed back; the row below does not
        // contain it.
        product.stock[size_t(location)] = balance * product.minOrder;
        const double critical = (location == 0 ? m_random.between(2, 6) : m_random.between(1, 3)) * product.minOrder;
        double onOrder = 0;
        double atReceipt = 0;
        // A stocked location has at least 1, so 0 means that the chance failed. Of the empty main
        // shelves 45 percent have goods on order and 15 percent of the rest, about 8 percent of
        // all, have goods at receipt; never both.
        if (location == 0 && balance == 0) {
            if (m_random.chance(0.45))
                onOrder = m_random.between(5, 60) * product.minOrder;
            else if (m_random.chance(0.15))
                atReceipt = m_random.between(2, 20) * product.minOrder;
        }
        product.onOrder += onOrder;
        // The location is an index into branches(), so shares, ceilings and branches must be in
        // the same order, with the main warehouse at 0.
        m_stock.text(code).integer(branches()[size_t(location)].warehouse).real(critical).real(onOrder).real(atReceipt).run();
    }
}

// Service kits per vehicle: the filters of a periodic service, the brake parts of an axle.
void CatalogueWriter::writeComplementGroups()
{
    InsertStatement group(m_handle, "INSERT INTO tb_tamamlayici_urun (tamamlayici_id, aciklama) VALUES (?,?)");
    InsertStatement member(m_handle, "INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES (?,?)");
    // The parts are the keys built in writeLinks, subcategory code plus variant. An entry spelled
    // differently matches nothing and is left out of the kit without an error.
    const struct Kit {
        const char* title;
        std::vector<std::string> parts;
    } kits[] = {
        {"Periyodik Bakım Seti", {"FLT.01", "FLT.02", "FLT.03", "FLT.04"}},
        {"Fren Bakım Seti Ön", {"FRN.01Ön", "FRN.02Ön"}},
        {"Fren Bakım Seti Arka", {"FRN.01Arka", "FRN.02Arka", "FRN.03Arka"}},
        {"Debriyaj Değişim Seti", {"DBR.01", "DBR.02", "DBR.03"}},
        {"Triger Değişim Seti", {"MTR.01", "MTR.02", "MTR.03"}},
    };
    int id = 0;
    for (const auto& [key, vehicle] : m_vehicleParts) {
        for (const Kit& kit : kits) {
            std::vector<std::string> members;
            for (const auto& [part, code] : vehicle.parts)
                if (std::find(kit.parts.begin(), kit.parts.end(), part) != kit.parts.end())
                    members.push_back(code);
            // One part alone is no kit: a vehicle with only "FRN.01Ön" gets no front brake kit.
            // The id is raised after this check, so the written kits are numbered without gaps.
            if (members.size() < 2)
                continue;
            group.integer(++id).text(std::string(kit.title) + " - " + vehicle.title).run();
            for (const std::string& code : members)
                member.integer(id).text(code).run();
        }
    }
}

// Draws a make by weight, then one of its models and one of that model's engines evenly. The
// weights must add up to more than 0, and a make that can be drawn needs at least one model.
CatalogueWriter::Fitment CatalogueWriter::pickFitment()
{
    int total = 0;
    for (const VehicleMake& make : vehicleMakes())
        total += make.weight;
    int roll = m_random.below(total);
    const VehicleMake* make = &vehicleMakes().front();
    for (const VehicleMake& candidate : vehicleMakes()) {
        // Walks the makes and takes off each weight passed. With weights 5, 3 and 2, a roll of 6
        // fails against 5, becomes 1 and falls within 3, so the second make is taken.
        if (roll < candidate.weight) {
            make = &candidate;
            break;
        }
        roll -= candidate.weight;
    }
    std::vector<const Fitment*> models;
    for (const Fitment& model : m_models)
        if (model.make == make)
            models.push_back(&model);
    // A copy, so that setting the engine leaves the entry in m_models as it was.
    Fitment fitment = *models[size_t(m_random.below(int(models.size())))];
    fitment.engine = fitment.model->engines[size_t(m_random.below(int(fitment.model->engines.size())))];
    return fitment;
}

// A part usually fits one engine of one model; some also fit other engines of that make.
std::vector<CatalogueWriter::Fitment> CatalogueWriter::pickFitments()
{
    std::vector<Fitment> fitments{pickFitment()};
    // This is the number of attempts, not of results: a pass over the models can end without a new
    // fitment. The first fitment is always there, so callers may use front().
    const int extra = m_random.chance(0.35) ? m_random.between(1, 2) : 0;
    for (int i = 0; i < extra; ++i) {
        // Taken anew on each pass, because push_back may move the elements. The break after it
        // leaves the inner loop before the old reference is used again.
        const Fitment& first = fitments.front();
        for (const Fitment& model : m_models) {
            if (model.make != first.make || !m_random.chance(0.4))
                continue;
            Fitment other = model;
            other.engine = model.model->engines[size_t(m_random.below(int(model.model->engines.size())))];
            // The same model may appear again with another engine; only an equal pair of model and
            // engine is refused.
            const bool known = std::any_of(fitments.begin(), fitments.end(), [&](const Fitment& f) {
                return f.modelId == other.modelId && std::string_view(f.engine) == other.engine;
            });
            if (!known) {
                fitments.push_back(other);
                break;
            }
        }
    }
    return fitments;
}

// Returns up to the wanted number of codes, fewer if the type has fewer brands. The pointers lead
// into type.codes and stay valid when candidates shrinks.
std::vector<const BrandCode*> CatalogueWriter::pickBrandCodes(const PartType& type, int wanted)
{
    std::vector<const BrandCode*> candidates;
    for (const BrandCode& code : type.codes)
        candidates.push_back(&code);
    std::vector<const BrandCode*> chosen;
    while (int(chosen.size()) < wanted && !candidates.empty()) {
        const size_t index = size_t(m_random.below(int(candidates.size())));
        const BrandCode* code = candidates[index];
        chosen.push_back(code);
        // Removes all patterns of the chosen brand, not just the drawn one, so a brand offers a
        // part only once per group.
        std::erase_if(candidates, [&](const BrandCode* c) { return std::string_view(c->brand) == code->brand; });
    }
    return chosen;
}

// Joins the brand's prefix and the drawn number without its spaces: prefix "X" and "12 345" give
// "X-12345". m_codes remembers what has been given out, and a code already in it leads to a new
// draw.
std::string CatalogueWriter::uniqueCode(const Brand& brand, const char* pattern, std::string& manufacturerCode)
{
    for (int attempt = 0;; ++attempt) {
        manufacturerCode = m_random.fill(pattern);
        std::string code = std::string(brand.codePrefix) + "-" + withoutBlanks(manufacturerCode);
        // After 20 collisions the attempt number is added, as in "X-12345-20". It rises each time,
        // so the search ends even when a pattern has few possible numbers. The manufacturer's
        // number stays without it.
        if (attempt >= 20)
            code += "-" + std::to_string(attempt);
        if (m_codes.insert(code).second)
            return code;
    }
}

// Names the part after the first fitment only. The products of a group share this name and differ
// by brand and code.
std::string CatalogueWriter::groupName(const Group& group) const
{
    std::string name = group.type->name;
    if (group.variant)
        name += std::string(" ") + group.variant;
    if (!group.fitments.empty()) {
        const Fitment& fitment = group.fitments.front();
        name += std::string(" ") + fitment.make->display + " " + fitment.model->name + " " + fitment.engine;
    }
    return name;
}

std::string CatalogueWriter::infoText(const Group& group) const
{
    std::string text;
    for (const Fitment& fitment : group.fitments)
        text += std::string("Uyumlu araç: ") + fitment.make->display + " " + fitment.model->name + " " + fitment.engine
            + " (" + yearsText(*fitment.model) + ")\n";
    for (const std::string& oem : group.oemNumbers)
        text += "OEM: " + oem + "\n";
    // Standalone products have neither vehicles nor OEM numbers, so the type and variant stand in
    // and the text is not left empty.
    if (text.empty())
        text = std::string(group.type->name) + (group.variant ? std::string(" ") + group.variant : std::string()) + "\n";
    return text;
}

}  // namespace kv::server::demo
