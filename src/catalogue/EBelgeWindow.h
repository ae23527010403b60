#pragma once
#include <QDialog>

class QLabel;

namespace kv::catalogue {

// The e-document window "e-Belge". No embedded browser is available, so on showing the
// address in fWeb is handed to the system's web browser and the window says so. Only web
// addresses (http, https) are handed on.
class TfrmBelge : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBelge(QWidget* parent = nullptr);

    // Set by the opener before showing.
    QString fWeb;

    // Opens the window modally for one address and frees it after.
    static void open(const QString& address, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_durum = nullptr;
};

}  // namespace kv::catalogue
