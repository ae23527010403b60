#pragma once
#include <QGroupBox>

class QLabel;

namespace kv {

class AppContext;

// The panel "Döviz Kurları": the euro and dollar rates of the exchange-rate table.
class ExchangeRatePanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ExchangeRatePanel(AppContext& context, QWidget* parent = nullptr);

    // The rate of a currency number; 0 when the table has none.
    double rate(int currencyId) const;
    void load();

private:
    AppContext& m_context;
    QLabel* m_euro = nullptr;
    QLabel* m_dollar = nullptr;
};

}  // namespace kv
