#pragma once
#include "erp/ErpListWindow.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kv::erp {

// "Sipariş Kapatma": open ERP order lines of one customer or one ERP order, closed in the ERP.
class TfrmSiparisKapatma : public ErpListWindow {
    Q_OBJECT
public:
    TfrmSiparisKapatma(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* edtCariKodu = nullptr;
    QCheckBox* chkSiparisBakiyeIslem = nullptr;
    QPushButton* btnStokGetir = nullptr;

    void btnStokGetirClick();
    void btnEvetClick();

private:
    QLineEdit* edtBelgeNo = nullptr;
    QPushButton* btnEvet = nullptr;

    void edtBelgeNoExit();
    void edtCariKoduExit();

protected:
    void orderNumberChosen() override { edtBelgeNoExit(); }
    void customerChosen() override { edtCariKoduExit(); }

public:
};

// "Sipariş Kapatma" by brand: open ERP order lines of one brand, closed in the ERP.
class TfrmMarkaSiparisKapatma : public ErpListWindow {
    Q_OBJECT
public:
    TfrmMarkaSiparisKapatma(AppContext& context, QWidget* parent = nullptr);

    void btnStokGetirClick();
    void btnEvetClick();

private:
    QLineEdit* edtMarka = nullptr;
    QPushButton* btnStokGetir = nullptr;
    QPushButton* btnEvet = nullptr;

    void edtMarkaExit();
};

}  // namespace kv::erp
