#pragma once
#include <QDialog>

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::basket {

// A read-only window of order balances with "Tamam" (also Esc), loaded when it opens.
class BalanceWindow : public QDialog {
    Q_OBJECT
public:
    widgets::DataGrid& grid() const { return *m_grid; }

protected:
    BalanceWindow(AppContext& context, const char* objectName, const QString& caption, QWidget* parent);

    AppContext& m_context;
    widgets::DataGrid* m_grid;
};

// "Müşteri Sipariş Bakiyeleri": every customer's open balance of one product.
class TfrmMusteriSiparis : public BalanceWindow {
    Q_OBJECT
public:
    TfrmMusteriSiparis(AppContext& context, const QString& stokKodu, QWidget* parent = nullptr);
    void load();

private:
    QString m_stokKodu;
};

// "Müşteri bazında sipariş bakiyeleri": the session customer's balances of orders of any date.
class TfrmMusteriSiparisCari : public BalanceWindow {
    Q_OBJECT
public:
    explicit TfrmMusteriSiparisCari(AppContext& context, QWidget* parent = nullptr);
    void load();
};

}  // namespace kv::basket
