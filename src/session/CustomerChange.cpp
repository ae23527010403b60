/*
 * Switches the session to another customer: a pick list returns a code and CustomerLoader loads it
 * with terminal number 1. An empty code means nobody was picked and leaves the session's customer
 * alone. At start just the representative's pick runs; later the command chooses between that pick
 * and the grouped accounts.
 */
#include "session/CustomerChange.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/SqlLiteral.h"
#include "lookup/RehberCreate.h"
#include "session/CustomerLoader.h"
#include "session/LockWarnings.h"

namespace kv {

namespace {
// The page steps are optional, and calling an empty std::function would throw.
void run(const std::function<void()>& step)
{
    if (step)
        step();
}
}  // namespace

CustomerChange::CustomerChange(AppContext& context, CustomerLoader& customers)
    : m_context(context), m_customers(customers)
{
}

QString CustomerChange::pickRepresentativeCustomer()
{
    return RehberCreate(m_context, TRehberListType::rbCari, true, m_context.user->PlasiyerCariKisit);
}

bool CustomerChange::pickAtStart()
{
    const QString code = pickRepresentativeCustomer();
    if (code.isEmpty())
        return false;
    m_customers.MusteriYukle(code, 1);
    return true;
}

void CustomerChange::ackCariSecimExecute()
{
    if (!m_context.session.open)
        return;
    // Runs before the connection check, so the search is cleared even when the change then stops.
    run(clearSearch);
    if (!m_context.data->BaglantiKontrol())
        return;
    if (m_context.user->Plasiyermi == QStringLiteral("E"))
        changeRepresentativeCustomer();
    else if (m_context.properties->CokluCari)
        changeGroupedAccount();
}

// Whether or not a new customer was picked, the warnings run for the session's customer.
void CustomerChange::changeRepresentativeCustomer()
{
    const QString code = pickRepresentativeCustomer();
    if (!code.isEmpty())
        m_customers.MusteriYukle(code, 1);
    run(resetAccountStatement);
    LockWarnings::forRepresentative(m_context);
    run(overdueCheck);
}

void CustomerChange::changeGroupedAccount()
{
    // The first condition drops accounts with a blank AYNICARI, so a customer with an empty
    // AyniCari gets no matches instead of every ungrouped account.
    const QString restriction = QStringLiteral(" AND ISNULL(AYNICARI,'') <> '' AND AYNICARI = ")
        + db::quotedLiteral(m_context.user->AyniCari);
    const QString code = RehberCreate(m_context, TRehberListType::rbMusteri, false, {restriction});
    if (!code.isEmpty())
        m_customers.MusteriYukle(code, 1);
}

}  // namespace kv
