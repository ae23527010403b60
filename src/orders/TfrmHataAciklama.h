#pragma once
#include <QDialog>

class QPlainTextEdit;

namespace kv {
class AppContext;
}

namespace kv::orders {

// The error explanation of an order whose ERP transfer failed: its stored error text, and
// "Tekrar Dene" to put the order back among the waiting ones. The order number and the text
// are those of the moment it opened.
class TfrmHataAciklama : public QDialog {
    Q_OBJECT
public:
    TfrmHataAciklama(AppContext& context, int siparisNo, const QString& hataAck, QWidget* parent = nullptr);

private:
    void btnEvetClick();

    AppContext& m_context;
    int m_siparisNo;
    QPlainTextEdit* m_memoHata;
};

}  // namespace kv::orders
