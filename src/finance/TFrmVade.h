#pragma once
#include "finance/VadeHesabi.h"
#include <QDialog>

class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::finance {

// "Vade Tarihi Hesaplama": amounts with their due dates and their weighted average due date
// from a base date. Everything stays in memory.
class TFrmVade : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVade(AppContext& context, QWidget* parent = nullptr);

    void numTutarExit();
    void SatrSil1Click();
    void btnAdatDegistirClick();
    void dtBAZExit();
    void cxButton1Click();
    const VadeHesabi& calculator() const { return m_calculator; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showRows();

    VadeHesabi m_calculator;
    QDateEdit* m_baz = nullptr;
    QDateEdit* m_vade = nullptr;
    QDoubleSpinBox* m_tutar = nullptr;
    QLineEdit* m_ortGun = nullptr;
    QLineEdit* m_toplam = nullptr;
    QLineEdit* m_ortVade = nullptr;
    widgets::DataGrid* m_grid = nullptr;
};

}  // namespace kv::finance
