#pragma once
#include "db/ResultSet.h"
#include <QDialog>
#include <array>

class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;

namespace kv {
class AppContext;
}

namespace kv::orders {

// The line editor of the order detail: the quantity and the six line discounts of one order
// line, written with "Güncelle" in a transaction of the order database.
class TfrmSepetStokGuncel : public QDialog {
    Q_OBJECT
public:
    static constexpr double MaxQuantity = 1000000;
    static inline const QString ZeroQuantityText = QStringLiteral(
        "Sipariş satırının miktarı 0 olamaz. Satırı siparişten çıkarmak için \"Satir Sil\" kullanınız.");

    // line: the focused row of the order's lines (ap_SiparisDetayKalem).
    TfrmSepetStokGuncel(AppContext& context, int siparisNo, const db::ResultSet& line, QWidget* parent = nullptr);

    int fIncKeyNo = 0;

private:
    void btnGuncelleClick();
    bool writeLine();
    QLineEdit* addReadOnly(QFormLayout* form, const QString& caption, const QString& name, const QString& text);

    AppContext& m_context;
    int m_siparisNo;
    QDoubleSpinBox* m_miktar;
    std::array<QDoubleSpinBox*, 6> m_isk{};
};

}  // namespace kv::orders
