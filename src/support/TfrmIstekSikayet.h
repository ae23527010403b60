#pragma once
#include <QDialog>

class QPlainTextEdit;

namespace kv {
class AppContext;
}

namespace kv::support {

// "İstek Öneri Bildirimi": a request or suggestion written to the distributor (TB_ISTEKSIKAYET).
class TfrmIstekSikayet : public QDialog {
    Q_OBJECT
public:
    TfrmIstekSikayet(AppContext& context, QWidget* parent = nullptr);
    static void open(AppContext& context, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btnGonderClick();

    AppContext& m_context;
    QPlainTextEdit* m_memNote;
};

}  // namespace kv::support
