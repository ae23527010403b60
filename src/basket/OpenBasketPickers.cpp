/*
 * Connects three actions of the main window to handlers that let the user pick an open basket from
 * a lookup list. Each handler checks the session and the kind of user, then passes the chosen
 * customer code through load() to the callback given at construction. The object is a child of the
 * shell and is deleted with it.
 */
#include "basket/OpenBasketPickers.h"
#include "app/AppContext.h"
#include "app/TfrmListeMain.h"
#include "db/SqlLiteral.h"
#include "lookup/RehberCreate.h"
#include <QAction>

namespace kv::basket {

OpenBasketPickers::OpenBasketPickers(AppContext& context, TfrmListeMain& shell, LoadCustomer loadCustomer)
    : QObject(&shell), m_context(context), m_loadCustomer(std::move(loadCustomer))
{
    const auto bind = [&](const char* name, void (OpenBasketPickers::*handler)()) {
        // An action that the shell does not have is skipped, so its picker simply stays
        // unconnected.
        if (QAction* action = shell.action(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, handler);
    };
    bind("ackSepetSecim", &OpenBasketPickers::ackSepetSecimExecute);
    bind("ackTumSepetSecim", &OpenBasketPickers::ackTumSepetSecimExecute);
    bind("ackMusteriSepetSecim", &OpenBasketPickers::ackMusteriSepetSecimExecute);
}

bool OpenBasketPickers::isRepresentative() const { return m_context.user->Plasiyermi == QStringLiteral("E"); }

void OpenBasketPickers::load(const QString& customerCode)
{
    // An empty code means there is no customer to load, so the current basket stays.
    if (!customerCode.isEmpty())
        m_loadCustomer(customerCode, m_context.user->TerninalNo);
}

void OpenBasketPickers::ackSepetSecimExecute()
{
    if (!m_context.session.open || !isRepresentative())
        return;
    // The condition becomes part of the SQL text, so the code is turned into a quoted literal
    // first.
    const QString restriction = QStringLiteral("and plasiyer_kodu=") + db::quotedLiteral(m_context.user->PlasiyerKodu);
    load(RehberCreate(m_context, TRehberListType::rbPlsAcikSepet, false, {restriction}));
}

void OpenBasketPickers::ackTumSepetSecimExecute()
{
    if (!m_context.session.open || m_context.user->KullaniciTipi != 2)
        return;
    load(RehberCreate(m_context, TRehberListType::rbTumAcikSepet, false));
}

void OpenBasketPickers::ackMusteriSepetSecimExecute()
{
    if (!m_context.session.open || !isRepresentative())
        return;
    load(RehberCreate(m_context, TRehberListType::rbMusteriAcikSepet, false, m_context.user->PlasiyerCariKisit));
}

}  // namespace kv::basket
