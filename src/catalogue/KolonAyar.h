#pragma once
#include <QDialog>
#include <functional>
#include <vector>

class QDoubleSpinBox;
class QLineEdit;

namespace kv {
class AppContext;
}  // namespace kv

namespace kv::catalogue {

class KolonAyarCheck;

// The column settings window "Ayarlar": the user's own title and multiplier of the selling
// price, and one check row per column the user may show or hide. Rows the distributor
// withholds (value 2) are not shown and keep their value.
class TfrmKolonAyar : public QDialog {
    Q_OBJECT
public:
    // getGridValues applies the saved settings to the grids.
    TfrmKolonAyar(AppContext& context, std::function<void()> getGridValues, QWidget* parent = nullptr);

    // Opens the window modally and frees it after.
    static void open(AppContext& context, std::function<void()> getGridValues, QWidget* parent);

    void btnSepeteEkleClick();

protected:
    void showEvent(QShowEvent* event) override;
    // The window has no default button: Enter saves nothing unless "Kaydet" has the focus.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildRows();
    void captionDiscountRows();
    void loadRecord();
    void centreOnDesktop();

    AppContext& m_context;
    std::function<void()> m_getGridValues;
    QLineEdit* m_baslik = nullptr;
    QDoubleSpinBox* m_carpan = nullptr;
    std::vector<KolonAyarCheck*> m_rows;
};

}  // namespace kv::catalogue
