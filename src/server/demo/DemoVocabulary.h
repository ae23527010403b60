#pragma once
#include <vector>

// The words and formats of the demo distributor: brands with their manufacturer-code
// formats, part types, vehicles, categories, regions and the parts of firm names.
namespace kv::server::demo::vocabulary {

// Currency numbers of TB_DOVIZ; 0 is the Turkish lira.
enum Currency { Lira = 0, Dollar = 1, Euro = 2 };

struct Supplier {
    const char* code;
    const char* name;
    const char* city;
    const char* phone;
    int leadDays;
};

struct Brand {
    const char* name;    // MARKA
    const char* title;   // the maker's name
    const char* country;
    const char* supplier;
    Currency currency;
    double priceFactor;  // premium or budget against the part type's price range
    const char* codePrefix;
};

// A brand's manufacturer-code format for one part type: '#' digit, '@' capital letter.
struct BrandCode {
    const char* brand;
    const char* pattern;
};

struct PartType {
    const char* name;
    const char* subCategory;
    const char* unit;
    std::vector<const char*> variants;  // positions ("Ön", "Arka") or sizes; may be empty
    std::vector<BrandCode> codes;
    double priceLow;
    double priceHigh;
    int minOrder;
    int boxQuantity;
    bool fitsVehicles;  // false: one product per brand and variant, no vehicle links
};

struct VehicleModel {
    const char* name;
    int yearFrom;
    int yearTo;  // 0: still built
    std::vector<const char*> engines;
};

struct VehicleMake {
    const char* name;        // TB_ARACMARKA.ARAC_MARKA
    const char* display;     // as written in product names
    const char* oemPattern;  // the maker's part-number format
    int weight;              // share of the Turkish car park
    std::vector<VehicleModel> models;
};

struct Category {
    const char* code;
    const char* name;
};

struct SubCategory {
    const char* code;
    const char* mainCode;
    const char* name;
};

struct Area {
    const char* city;
    const char* district;
    const char* areaCode;
};

struct Region {
    const char* representative;  // plasiyer_kodu
    const char* name;
    const char* mobile;
    const char* mail;
    const char* branch;  // SUBE_KODU of the customers' shipments
    std::vector<Area> areas;
};

struct Branch {
    const char* code;
    int warehouse;
    const char* name;
    const char* city;
};

struct Rate {
    int id;
    const char* code;
    const char* name;
    double value;
};

struct Condition {
    const char* code;
    const char* name;
    double discountLow;
    double discountHigh;
};

const std::vector<Supplier>& suppliers();
const std::vector<Brand>& brands();
const Brand* brand(const char* name);
const std::vector<PartType>& partTypes();
const std::vector<VehicleMake>& vehicleMakes();
const std::vector<Category>& mainCategories();
const std::vector<SubCategory>& subCategories();
const std::vector<Region>& regions();
const std::vector<Branch>& branches();
const std::vector<Rate>& rates();
const std::vector<Condition>& conditions();

// Parts of customer names: a family or place name, and the trade of a dealer or workshop.
const std::vector<const char*>& firmNames();
const std::vector<const char*>& dealerTrades();
const std::vector<const char*>& workshopTrades();
const std::vector<const char*>& streets();
const std::vector<const char*>& productNotes();
const std::vector<const char*>& campaignNotes();

}  // namespace kv::server::demo::vocabulary
