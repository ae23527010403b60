#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <stdexcept>

// The ERP vendor's booking library as the program uses it: a kernel opens a company and
// creates documents, queries and printers for it. Every operation reports a failure by
// throwing ErpError with the ERP's own text. docs/ERPAPI.md maps each operation to the
// vendor's library.
namespace kv::erpapi {

class ErpError : public std::runtime_error {
public:
    explicit ErpError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Document kinds the library books.
enum class DocumentKind { SalesDispatch = 2, CustomerOrder = 7 };

// The seven values that open a company, in the library's order.
struct Credentials {
    int databaseKind = 0;
    QString companyDatabase;
    QString databaseUser;
    QString databasePassword;
    QString erpUser;
    QString erpPassword;
    int branch = 0;
};

enum class HeaderField {
    DocumentNumber, CustomerCode, DocumentDate, DateA, DateB, DateC, DateE, NumberF,
    Description, RepCode, ProjectCode, FreightAmount, Marker,
};

enum class LineField {
    Quantity, GrossPrice, NetPrice, VatRate, WarehouseCode, LineNote, DueDate, PaymentDays,
    OrderNumber, OrderLineNumber, ProjectCode, NumberG, NumberH, AmountJ,
};

class Header {
public:
    virtual ~Header() = default;
    virtual void set(HeaderField field, const QVariant& value) = 0;
    virtual void setDateD(const QDateTime& value) = 0;
    virtual void setExtraDescription(int number, const QString& text) = 0;  // 1 to 14
    virtual QString documentNumber() const = 0;
};

class Line {
public:
    virtual ~Line() = default;
    virtual void set(LineField field, const QVariant& value) = 0;
    virtual QVariant value(LineField field) const = 0;
    virtual void setDiscount(int number, double rate) = 0;  // 1 to 6, percent
};

class Document {
public:
    virtual ~Document() = default;
    virtual void setOptionA(bool on) = 0;
    virtual void setOptionB(bool on) = 0;
    virtual Header& header() = 0;
    // A new line at the end, filled from the stock card.
    virtual Line& newLine(const QString& stockCode) = 0;
    virtual Line& lineAt(int position) = 0;
    virtual Line& pricedLineAt(int position) = 0;
    virtual QString nextNumber(const QString& series) = 0;
    virtual void conditionStep1() = 0;
    virtual void conditionStep2() = 0;
    // Books the document; the header's number then holds the number it was booked under.
    virtual void save() = 0;
};

class Query {
public:
    virtual ~Query() = default;
    virtual void open(const QString& sql) = 0;        // positioned on the first row
    virtual QString fieldText(const QString& column) const = 0;
    virtual bool hasRow() const = 0;
    virtual void execute(const QString& sql) = 0;
};

// A booked document as the ERP's print design shows it: the header's values and the lines'
// values by name. The vendor's library prints on paper itself; the stand-in ERP hands what
// it prints to the program, which shows it in the print preview.
struct Printout {
    DocumentKind kind = DocumentKind::CustomerOrder;
    QVariantMap header;
    QList<QVariantMap> lines;
};
using PrintoutShown = std::function<void(const Printout&)>;

class Printer {
public:
    virtual ~Printer() = default;
    virtual void print(DocumentKind kind, const QString& documentNumber, const QString& customerCode) = 0;
};

// An opened company database and branch.
class Company {
public:
    virtual ~Company() = default;
};

class Kernel {
public:
    virtual ~Kernel() = default;
    virtual std::unique_ptr<Company> openCompany(const Credentials& credentials) = 0;
    virtual std::unique_ptr<Document> newDocument(Company& company, DocumentKind kind) = 0;
    virtual std::unique_ptr<Query> newQuery(Company& company) = 0;
    virtual std::unique_ptr<Printer> newPrinter(Company& company) = 0;
    virtual void releaseLibrary() = 0;
};

// The installed library: creates a kernel (fails when the library is missing).
class Library {
public:
    virtual ~Library() = default;
    virtual std::unique_ptr<Kernel> createKernel() = 0;
};

}  // namespace kv::erpapi
