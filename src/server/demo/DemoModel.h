#pragma once
#include <QDate>
#include <QDateTime>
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

// The demo's calendar, from the day it is written: its history runs from the first day of the
// same month a year earlier, so the previous year, the current year and the current month all
// hold movements whatever the day (on 1 January the current month is the day itself).
struct DemoCalendar {
    QDate today;

    QDate historyStart() const { return QDate(today.year() - 1, today.month(), 1); }
    QDate monthStart() const { return QDate(today.year(), today.month(), 1); }
};

// A moment of the demo: `day` at hour:minute, but on today never later than the clock's now,
// so no row is dated after the moment the demo is written.
QDateTime demoMoment(const QDate& day, int hour = 0, int minute = 0);
// Date-times as the stand-in stores them, "YYYY-MM-DD HH:MM:SS", of demoMoment.
std::string dateTimeText(const QDate& date, int hour = 0, int minute = 0);
double roundMoney(double value);

}  // namespace kv::server::demo
