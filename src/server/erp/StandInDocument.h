/*
 * Gathers an ERP document in memory: the header and each line keep what the caller sets in hash
 * tables keyed by field, and the document owns both. The caller fills the header, adds lines
 * through newLine and goes on working with the references it gets back. The setters defined here
 * only store values and touch no database; the private members that write take a Database
 * explicitly. The kind is given at construction and has no setter.
 */
#pragma once
#include "erpapi/ErpApi.h"

#include <QHash>
#include <array>
#include <vector>

namespace kv::server {

class Database;
class StandInCompany;

class StandInHeader : public erpapi::Header {
public:
    // Setting a field again replaces its earlier value. A field that was never set reads back as
    // an invalid QVariant, which text() turns into an empty string.
    void set(erpapi::HeaderField field, const QVariant& value) override { m_fields.insert(field, value); }
    void setDateD(const QDateTime& value) override { m_dateD = value; }
    void setExtraDescription(int number, const QString& text) override;
    // Reads the same entry that set() fills, so a number set by the caller shows up here at once,
    // and the result is empty until one is set.
    QString documentNumber() const override { return m_fields.value(erpapi::HeaderField::DocumentNumber).toString(); }

    QVariant value(erpapi::HeaderField field) const { return m_fields.value(field); }
    QString text(erpapi::HeaderField field) const { return m_fields.value(field).toString(); }
    const QDateTime& dateD() const { return m_dateD; }
    const std::array<QString, 15>& extras() const { return m_extras; }  // 1 to 14 used
    bool hasExtras() const;

private:
    QHash<erpapi::HeaderField, QVariant> m_fields;
    QDateTime m_dateD;
    std::array<QString, 15> m_extras;
};

class StandInLine : public erpapi::Line {
public:
    explicit StandInLine(QString stockCode) : m_stockCode(std::move(stockCode)) {}
    void set(erpapi::LineField field, const QVariant& value) override { m_fields.insert(field, value); }
    QVariant value(erpapi::LineField field) const override { return m_fields.value(field); }
    void setDiscount(int number, double rate) override;

    const QString& stockCode() const { return m_stockCode; }
    // An unset field or one that can't be converted gives 0, so a caller that must tell "not set"
    // from zero has to look at value() instead.
    double number(erpapi::LineField field) const { return m_fields.value(field).toDouble(); }
    // Discounts are numbered from 1 while the array starts at 0: discount 1 reads slot 0 and
    // discount 6 reads slot 5. With 0 or 7, at() throws std::out_of_range.
    double discount(int number) const { return m_discounts.at(number - 1); }
    // The net unit price: the one set, else the gross price after the six discounts.
    double netPrice() const;

private:
    QString m_stockCode;
    QHash<erpapi::LineField, QVariant> m_fields;
    std::array<double, 6> m_discounts{};
};

// A document of the stand-in ERP: kind 7 books a customer order, kind 2 a sales dispatch note
// that delivers order lines (src/server/procedures/ERP.md).
class StandInDocument : public erpapi::Document {
public:
    StandInDocument(StandInCompany& company, erpapi::DocumentKind kind) : m_company(company), m_kind(kind) {}

    void setOptionA(bool on) override { m_optionA = on; }
    void setOptionB(bool on) override { m_optionB = on; }
    erpapi::Header& header() override { return m_header; }
    erpapi::Line& newLine(const QString& stockCode) override;
    erpapi::Line& lineAt(int position) override;
    erpapi::Line& pricedLineAt(int position) override;
    QString nextNumber(const QString& series) override;
    void conditionStep1() override;
    void conditionStep2() override;
    void save() override;

    // Static because StandInPrinter needs the same code to look up a booked document without
    // having a document object.
    static QString ftirsipOf(erpapi::DocumentKind kind);
    // The stored form of a first discount rate (rate / 100000) that reads back as the rate.
    static double storedFirstDiscount(double rate);
    QVariantMap lineValues(const StandInLine& line, const QString& number, const QDateTime& date, double vatRate,
                           int position) const;

private:
    // Held by reference, so the company must outlive the document.
    StandInCompany& m_company;
    erpapi::DocumentKind m_kind;
    StandInHeader m_header;
    // Each line is a heap object of its own, so a reference to it stays valid when the vector
    // grows and moves its pointers.
    std::vector<std::unique_ptr<StandInLine>> m_lines;
    bool m_optionA = true;
    bool m_optionB = false;
    int m_conditionSteps = 0;
    bool m_saved = false;

    StandInLine& lineAtChecked(int position);
    QString numberForSave(Database& db);
    bool numberBooked(Database& db, const QString& number) const;
    void checkCustomer(Database& db, const QString& customer) const;
    void writeOrder(Database& db, const QString& number);
    void writeDispatch(Database& db, const QString& number);
    void writeExtras(Database& db, const QString& number, const QString& customer);
    void deliverOrderLine(Database& db, const StandInLine& line, const QString& customer);
};

}  // namespace kv::server
