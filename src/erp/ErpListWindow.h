#pragma once
#include "db/ResultSet.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QCheckBox;

namespace kv {
class AppContext;
namespace db { class Connection; }
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::erp {

// What the dispatch and order-closing windows share: the branch list, the list of open order
// lines (read-only, several rows selectable), Enter moving to the next control, and the
// closing of the list when a search box is edited.
class ErpListWindow : public QDialog {
    Q_OBJECT
public:
    widgets::DataGrid* grid() const { return m_grid; }
    QComboBox* branchBox() const { return m_cmbSubeKodu; }
    bool listOpen() const { return m_listOpen; }

protected:
    ErpListWindow(AppContext& context, const QString& objectName, QWidget* parent);

    AppContext& m_context;
    widgets::DataGrid* m_grid = nullptr;
    QComboBox* m_cmbSubeKodu = nullptr;
    bool m_listOpen = false;

    void fillBranches();
    void showRows(db::ResultSet rows);
    void closeList();
    db::Connection& orderDatabase();
    QLineEdit* addSearchBox(const QString& name, int maxLength = 0);
    QPushButton* addButton(const QString& name, const QString& caption);
    QWidget* label(const QString& caption);
    // The order and customer boxes with their lookups, the balance-requests box, the branch list
    // and "Stokları Getir", as the dispatch and order-closing windows share them; editing a box
    // closes the list.
    struct OrderCriteria {
        QLineEdit* belgeNo;
        QLineEdit* cariKodu;
        QCheckBox* bakiyeIslem;
        QPushButton* stokGetir;
        QList<QWidget*> row;  // in their order from the left, with their captions
    };
    OrderCriteria addOrderCriteria();
    // A lookup put its choice into the order or customer box: the list is closed and the
    // box's check runs, as when the user typed it and left the box.
    virtual void orderNumberChosen() {}
    virtual void customerChosen() {}
    // The list was filled or closed (its selection is gone without a selection change).
    virtual void listReplaced() {}
    // The window's layout: the criteria in one row from the left, the list, the bottom row.
    void layOut(const QList<QWidget*>& criteria, QLayout* bottom);
    // A bottom row of widgets from the right.
    QLayout* rightAligned(const QList<QWidget*>& widgets);
    // Closes the list whenever the box is edited.
    void closeListOnEdit(QLineEdit* box);
    // The sum of a column over the selected rows.
    double selectedSum(const QString& column) const;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kv::erp
