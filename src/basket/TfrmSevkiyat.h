#pragma once
#include "db/ResultSet.h"
#include <QDialog>
#include <optional>

class QComboBox;
class QStandardItemModel;
class QGroupBox;
class QLineEdit;
class QTextEdit;

namespace kv {
class AppContext;
}

namespace kv::basket {

// What the shipment dialog hands to the order: the shipment type (SEVKFIRMA) and the
// balance-tracking choice (SEVKTIPI, empty when balance tracking is off).
struct ShipmentChoice {
    QString sevkFirma;
    QString sevkTipi;
};

// The shipment dialog "Sipariş Bilgi": the customer's shipment types from
// ap_CariSepetSevkTipiGetir (or free text when it has none) and, when the distributor tracks
// balances, whether this order's balance is tracked.
class TfrmSiparisBilgi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSiparisBilgi(AppContext& context, QWidget* parent = nullptr);

    // SiparisBilgiAl: shows the dialog modally; a choice only when it closed with "Tamam".
    static std::optional<ShipmentChoice> SiparisBilgiAl(AppContext& context, QWidget* parent);

    ShipmentChoice choice() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* buildShipmentGroup();
    QGroupBox* buildBalanceGroup();
    void loadShipmentTypes();
    void buildDropDown();
    void fitDropDown();
    void showDetailsOf(const QString& sevkTipi);
    int typeRowOf(const QString& sevkTipi) const;  // -1 when no type is named so
    void btnTamamClick();

    AppContext& m_context;
    db::ResultSet m_types;
    QComboBox* m_sevkSekli = nullptr;
    QStandardItemModel* m_typesModel = nullptr;
    QLineEdit* m_aciklama = nullptr;
    QTextEdit* m_detay = nullptr;
    QGroupBox* m_balanceGroup = nullptr;
    QComboBox* m_bakiyeTakibi = nullptr;
};

}  // namespace kv::basket
