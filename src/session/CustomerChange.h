#pragma once
#include <QString>
#include <functional>

namespace kv {

class AppContext;
class CustomerLoader;

// Picking the customer a representative works for, at start and with Ctrl+F1; customers
// with grouped accounts switch between them.
class CustomerChange {
public:
    CustomerChange(AppContext& context, CustomerLoader& customers);

    // The first showing's pick: false when the representative chose nobody.
    bool pickAtStart();
    void ackCariSecimExecute();

    // Steps of pages that hang on the change (search, account statement, overdue warning).
    std::function<void()> clearSearch;
    std::function<void()> resetAccountStatement;
    std::function<void()> overdueCheck;

private:
    QString pickRepresentativeCustomer();
    void changeRepresentativeCustomer();
    void changeGroupedAccount();

    AppContext& m_context;
    CustomerLoader& m_customers;
};

}  // namespace kv
