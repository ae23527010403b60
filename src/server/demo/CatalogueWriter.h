#pragma once
#include "server/demo/DemoModel.h"
#include "server/demo/DemoVocabulary.h"
#include "server/demo/InsertStatement.h"
#include <QDate>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

struct sqlite3;

namespace kv::server::demo {

class DemoRandom;

// Writes the catalogue: suppliers, brands, price conditions, categories, vehicles and the
// products with their stock, OEM numbers, vehicle links, substitute and complement groups,
// in the order database and as stock cards in the ERP database.
class CatalogueWriter {
public:
    CatalogueWriter(sqlite3* handle, DemoRandom& random, const QDate& today);

    std::vector<DemoProduct> write(int productCount);

private:
    struct Fitment {
        int modelId;
        const vocabulary::VehicleMake* make;
        const vocabulary::VehicleModel* model;
        const char* engine;
    };
    struct Group {
        const vocabulary::PartType* type;
        const char* variant;  // may be null
        std::vector<Fitment> fitments;
        std::vector<std::string> oemNumbers;
        int substituteId;
    };
    // One product card as it is being written.
    struct Card {
        const vocabulary::PartType* type;
        const vocabulary::SubCategory* subCategory;
        const vocabulary::Brand* brand;
        const char* pattern;
        std::string code;
        std::string manufacturerCode;
        std::string name;
        std::string shelf;
        std::string vehicleMakes;
        double listPrice;
        double foreignPrice;
        double purchasePrice;
    };
    // The first product of each part type per vehicle, for the complement groups.
    struct VehicleParts {
        std::string title;
        std::vector<std::pair<std::string, std::string>> parts;  // sub-category, product code
    };

    void writeReferenceData();
    void writeVehicles();
    void writeStandaloneProducts(int productCount);
    void writeVehicleGroup(int productCount);
    void writeProduct(const Group& group, const vocabulary::BrandCode& code, const std::string& name);
    void price(const Group& group, Card& card);
    void insertCard(const Group& group, const Card& card);
    void insertErpCard(const Group& group, const Card& card);
    void writeLinks(const Group& group, const Card& card);
    void writeStock(DemoProduct& product, const std::string& code);
    void writeComplementGroups();

    Fitment pickFitment();
    std::vector<Fitment> pickFitments();
    std::vector<const vocabulary::BrandCode*> pickBrandCodes(const vocabulary::PartType& type, int wanted);
    std::string uniqueCode(const vocabulary::Brand& brand, const char* pattern, std::string& manufacturerCode);
    std::string groupName(const Group& group) const;
    std::string infoText(const Group& group) const;

    sqlite3* m_handle;
    DemoRandom& m_random;
    QDate m_today;
    InsertStatement m_product;
    InsertStatement m_erpProduct;
    InsertStatement m_erpProductExtra;
    InsertStatement m_erpInfo;
    InsertStatement m_stock;
    InsertStatement m_oem;
    InsertStatement m_vehicleLink;
    std::vector<Fitment> m_models;  // every model with its first engine
    std::unordered_set<std::string> m_codes;
    std::map<std::string, VehicleParts> m_vehicleParts;
    std::vector<DemoProduct> m_products;
    int m_lastSubstituteId = 0;
};

}  // namespace kv::server::demo
