/*
 * Shows two rates from TB_DOVIZ in a panel that stays hidden until load() fills it. The profile
 * decides whether it appears and which currency numbers are used for euro and dollar; each rate is
 * a query of its own.
 */
#include "session/ExchangeRatePanel.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "core/DelphiFormat.h"
#include "db/Query.h"
#include <QHBoxLayout>
#include <QLabel>

namespace kv {

ExchangeRatePanel::ExchangeRatePanel(AppContext& context, QWidget* parent)
    : QGroupBox(QStringLiteral("Döviz Kurları"), parent), m_context(context)
{
    setObjectName(QStringLiteral("pnlDoviz"));
    m_euro = new QLabel(this);
    m_euro->setObjectName(QStringLiteral("pnlEuro"));
    m_dollar = new QLabel(this);
    m_dollar->setObjectName(QStringLiteral("pnlDolar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(m_euro);
    layout->addWidget(m_dollar);
    hide();
}

double ExchangeRatePanel::rate(int currencyId) const
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID"));
    query.setInt(QStringLiteral("DOVIZ_ID"), currencyId);
    const db::ResultSet& row = query.open();
    // A missing row and a stored rate of 0 look the same to the caller.
    return row.isEmpty() ? 0.0 : row.toDouble(QStringLiteral("DOVIZ_DEGER"));
}

void ExchangeRatePanel::load()
{
    const TProperties& profile = *m_context.properties;
    // Leaves before any query. It does not hide the panel, which keeps the visibility it had.
    if (!profile.DovizVisible)
        return;
    // "##.0000" with a leading zero kept, so a missing rate reads 0,0000.
    const DelphiFormat format(QStringLiteral("#0.0000"));
    m_euro->setText(QStringLiteral("Euro : ") + format.format(rate(profile.EuroID)));
    m_dollar->setText(QStringLiteral("Dolar : ") + format.format(rate(profile.DolarID)));
    show();
}

}  // namespace kv
