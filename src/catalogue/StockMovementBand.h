#pragma once
#include "db/ResultSet.h"
#include <QDialog>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::catalogue {

// A year's movement table as it may go into statement text: one of TB_STOKTABLO's names, each
// part a plain name ("TBLSTHAR", "ARSIV2023..TBLSTHAR"), bracket-quoted. Empty when not plain.
QString quotedMovementTable(const QString& sirket);
// A product or customer code as a LIKE pattern that matches only itself (_, %, [ included).
QString exactLikePattern(const QString& code);

// The common frame of the two movement windows: the read-only band with the product, the
// year combo cmbYil (from TB_STOKTABLO, newest first) and the previous code, the switch
// "Önceki kodu ile sorgula", a grid and "Tamam". The windows run their own query.
class StockMovementWindow : public QDialog {
    Q_OBJECT
public:
    StockMovementWindow(AppContext& context, const QString& gridName, QWidget* parent);

    // Set by the opener before showing.
    QString fStokKodu;
    QString fStokAdi;
    bool fGercekKod = true;  // query the current code (true) or the previous code

    widgets::DataGrid& grid() const { return *m_grid; }
    void btnOncekiClick();
    // The code queried now: the current one, or the previous one after the switch.
    QString queriedCode() const;
    // The selected year's table name (SIRKET).
    QString yearTable() const;

protected:
    void showEvent(QShowEvent* event) override;
    virtual void runQuery() = 0;
    virtual void fillBand() {}
    QGridLayout* band() const { return m_band; }
    void addBelowGrid(QWidget* widget);
    AppContext& m_context;

private:
    void loadYears();
    void loadPreviousCode();
    void markQueriedField();

    QGridLayout* m_band = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QLineEdit* m_edtStokKodu = nullptr;
    QLineEdit* m_edtStokAdi = nullptr;
    QLineEdit* m_edtOnceki = nullptr;
    QComboBox* m_cmbYil = nullptr;
    QPushButton* m_btnOnceki = nullptr;
    widgets::DataGrid* m_grid = nullptr;
    bool m_shown = false;
};

QLineEdit* readOnlyField(const char* name);

}  // namespace kv::catalogue
