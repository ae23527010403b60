#pragma once
#include "db/Query.h"
#include "lookup/TRehber.h"
#include <QDialog>
#include <QStringList>
#include <vector>

class QLineEdit;
class QPushButton;
class QWidget;

namespace kv {

class AppContext;
namespace widgets { class DataGrid; }

// The generic lookup window: one filter box and grid column per configured field, a
// Turkish-insensitive "contains" search over the kind's source, and the chosen row's key.
class TBaseRehberForm : public QDialog {
    Q_OBJECT

public:
    // Every restriction line is appended to fKisit in order and to every search.
    TBaseRehberForm(AppContext& context, TRehber rehber, const QStringList& restrictions, QWidget* parent = nullptr);
    ~TBaseRehberForm() override;

    // How money columns show their values: the program's grid money format.
    static constexpr auto MoneyFormat = ",0.00;-,0.00";

    // The chosen row's ReturnField; empty until a row is chosen.
    const QString& ReturnValue() const { return m_returnValue; }
    // The last search as it was sent: statement text and parameters.
    const db::Query& qryRehber() const { return m_qryRehber; }

    void btnBulClick();
    // "Tamam", a double click or Enter in the grid: takes the current row, when there is one.
    void chooseCurrentRow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createFilterPanel();
    void TextEditCreate(const TRehberColumn& column, QWidget* panel);
    void createGrid();
    QString columnList() const;
    void addFilterConditions();

    AppContext& m_context;
    const TRehber m_rehber;
    QString fKisit;
    QString m_returnValue;
    db::Query m_qryRehber;
    bool m_resultOpen = false;

    QPushButton* m_btnBul = nullptr;
    std::vector<QLineEdit*> m_filterBoxes;
    widgets::DataGrid* m_grdRehber = nullptr;
};

}  // namespace kv
