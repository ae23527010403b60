#pragma once
#include "db/EditableDataSet.h"
#include <QDialog>
#include <memory>

class QToolButton;
class QVBoxLayout;
class QWidget;

namespace kv {

class AppContext;

// The base window of the table-maintenance windows: the column of record buttons on the left
// ("Kayıt Ekle", "Kayıt Sil", "Kaydet", "Vazgeç") and the working area pnlBase on the right,
// over one editable data set of the order database (qryKayit). The buttons follow the data
// set's state; Enter moves the focus to the next control.
class TBaseForm : public QDialog {
    Q_OBJECT
public:
    // The data set edits `table`, whose rows the server keys by `keyField`.
    TBaseForm(AppContext& context, const QString& table, const QString& keyField, QWidget* parent = nullptr);
    ~TBaseForm() override;

    db::EditableDataSet& qryKayit() { return *m_qryKayit; }
    QWidget* pnlBase() const { return m_pnlBase; }

    void btnEkleClick();
    void btnSILClick();
    void btnKAYDETClick();
    void btnVAZGECClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    AppContext& m_context;

private:
    QWidget* buildButtonPanel();
    QToolButton* addButton(QVBoxLayout* layout, const char* name, const QString& caption, int icon);
    void dtsKayitStateChange();

    std::unique_ptr<db::EditableDataSet> m_qryKayit;
    QWidget* m_pnlBase = nullptr;
    QToolButton* m_btnEkle = nullptr;
    QToolButton* m_btnSIL = nullptr;
    QToolButton* m_btnKAYDET = nullptr;
    QToolButton* m_btnVAZGEC = nullptr;
};

}  // namespace kv
