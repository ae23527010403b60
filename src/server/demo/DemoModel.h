#pragma once
#include <QDate>
#include <array>
#include <string>
#include <vector>

// What the demo writers hand on to each other: the products and customers written so far.
namespace kv::server::demo {

inline constexpr int kStockLocations = 3;

struct DemoProduct {
    std::string code;
    double listPrice = 0;
    double purchasePrice = 0;
    double vatRate = 20;
    int minOrder = 1;
    const char* supplier = nullptr;
    std::array<double, kStockLocations> stock{};  // balance per stock location
    double onOrder = 0;  // ordered from the supplier for the main warehouse
};

struct DemoCustomer {
    std::string code;
    std::string name;
    std::string address;
    std::string city;
    std::string district;
    std::string phone;
    std::string representative;
    std::string condition;
    int branch = 0;
    int location = 0;  // stock location its goods leave from
    int paymentDays = 30;
    std::array<double, 3> discounts{};
    bool dealer = false;
};

// Date-times as the stand-in stores them, "YYYY-MM-DD HH:MM:SS".
std::string dateTimeText(const QDate& date, int hour = 0, int minute = 0);
double roundMoney(double value);

}  // namespace kv::server::demo
