#pragma once
#include "db/ResultSet.h"
#include <QDialog>
#include <QHash>
#include <functional>

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QAction;

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::orders {

// The order detail window "Sipariş Detay": one waiting order opened from the approval list with
// its header, the customer's debit, credit and balance, the profitability grade, the lines and
// the totals. The office edits and deletes lines, recomputes the totals, gives the accounting
// approval or deletes the order.
//
// The ERP transfer panel ("Netsis Bilgi Ekranı") is not part of this window: whoever provides it
// puts it into erpPanelHost() (through the opener's hook, before the window is shown) and reads
// the loaded order through header(), lines(), fSubeKodu, cariKodu() and representatives().
class TFrmSiparisDetay : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSiparisDetay(AppContext& context, QWidget* parent = nullptr);
    ~TFrmSiparisDetay() override;

    int SiparisNo = 0;  // set by the opener before showing

    // Loads header, lines, balance and grade; false (after a message, or silently for an order
    // without lines) when the window stays as far as it got.
    bool SiparisYukle();
    void GetBakiye();
    void actAltHesapExecute();
    void actMuhasebeOnayExecute();
    void actSiparisSilExecute();
    void satirSilExecute();
    // Opens the line editor on the focused line (a double click does this when allowed).
    void editFocusedLine();

    // What the hosted ERP panel reads.
    QWidget* erpPanelHost() const { return m_erpHost; }
    const db::ResultSet& header() const { return m_header; }
    const db::ResultSet& lines() const { return m_lines; }
    QString cariKodu() const;
    // "EXEC ap_GetPlasiyer" when the setting IsPlasiyerChange is on, else empty.
    const db::ResultSet& representatives() const { return m_representatives; }
    int fSubeKodu = 0;

    widgets::DataGrid& grid() const { return *m_grid; }

    // The aging report of one customer; the aging button and the approval use it when set.
    std::function<void(const QString& cariKodu)> openAgingReport;

signals:
    // The order was loaded with its lines and the start-up adjustments were made.
    void orderLoaded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* buildHeaderGroup();
    QGroupBox* buildFinanceGroup();
    QGroupBox* buildTotalsGroup();
    QWidget* buildButtons();
    void buildGrid();
    QLineEdit* addField(QGridLayout* grid, int row, int column, const QString& caption, const QString& name,
                        const QString& field);
    void addFirmaLabel(QGridLayout* grid, int row, int column);
    void openHeader();
    void openLines();
    void showHeader();
    void computeGrade();
    void applyStartAdjustments();
    void afterLineChange();
    // Shows why the order may no longer be changed here; true when it may.
    void refuseChange();

    AppContext& m_context;
    db::ResultSet m_header;
    db::ResultSet m_lines;
    db::ResultSet m_representatives;
    QHash<QString, QLineEdit*> m_headerFields;  // field -> box
    widgets::DataGrid* m_grid = nullptr;
    QLineEdit* m_borc = nullptr;
    QLineEdit* m_alacak = nullptr;
    QLineEdit* m_bakiye = nullptr;
    QLineEdit* m_puan = nullptr;
    QLineEdit* m_sevkTipi = nullptr;
    QPushButton* m_rehber = nullptr;
    QPushButton* m_siparisSil = nullptr;
    QPushButton* m_muhasebeOnay = nullptr;
    QWidget* m_erpHost = nullptr;
    bool m_shown = false;
};

}  // namespace kv::orders
