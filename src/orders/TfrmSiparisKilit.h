#pragma once
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace kv {
class AppContext;
}

namespace kv::orders {

// The order lock: locks a waiting order with a password and a reason, or unlocks it with the
// same password. The password is stored as its digest.
class TfrmSiparisKilit : public QDialog {
    Q_OBJECT
public:
    static constexpr int ReasonMaxLength = 150;

    // kilitli, kilit_sifre and the reason as the approval list read them.
    TfrmSiparisKilit(AppContext& context, int siparisNo, const QString& kilitli, const QString& kilitSifre,
                     const QString& reason, QWidget* parent = nullptr);

    // The typed password against the stored value: the digest of the typed text when the stored
    // value is a digest (32 hexadecimal digits), else the typed text itself. Letter case counts.
    static bool passwordMatches(const QString& typed, const QString& stored);

    // "Tamam" closed the window: the order was locked or unlocked, or the change was refused
    // because the order changed meanwhile. "İptal" and the window button leave it false.
    bool closedWithTamam() const { return m_closedWithTamam; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btnEvetClick();
    void lockOrder();
    void unlockOrder();
    void refuse(bool wasLocked);
    void limitReasonLength();

    AppContext& m_context;
    int m_siparisNo;
    QString fkilit;
    QString fsifre;
    QLineEdit* m_siparisNoEdit;
    QLineEdit* m_sifre;
    QPlainTextEdit* m_sebep;
    bool m_closedWithTamam = false;
};

}  // namespace kv::orders
