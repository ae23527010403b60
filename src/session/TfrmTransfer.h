#pragma once
#include <QDialog>

class QLabel;

namespace kv {

class AppContext;

// The port check: whether the presence service and the database port of the host answer.
class TfrmTransfer : public QDialog {
    Q_OBJECT
public:
    TfrmTransfer(AppContext& context, QWidget* parent = nullptr);

    bool qorPortOpen() const { return m_qorOpen; }
    bool sqlPortOpen() const { return m_sqlOpen; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void runChecks();
    static QPixmap lamp(bool on);

    AppContext& m_context;
    QLabel* m_qorLamp = nullptr;
    QLabel* m_sqlLamp = nullptr;
    bool m_qorOpen = false;
    bool m_sqlOpen = false;
};

}  // namespace kv
