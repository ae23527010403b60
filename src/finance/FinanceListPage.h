#pragma once
#include "widgets/GridColumn.h"
#include <QWidget>
#include <functional>
#include <vector>

class QHBoxLayout;
class QPushButton;

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::finance {

// A read-only list page: an optional load button, a grid with the "Excel'e Aktar" popup, and
// the statement that fills it.
class FinanceListPage : public QWidget {
    Q_OBJECT
public:
    struct Spec {
        QString pageName;
        QString gridName;
        std::vector<widgets::GridColumn> columns;
        QString buttonName;     // empty: no button, the page loads when shown
        QString buttonCaption;
        bool footer = false;
    };

    FinanceListPage(AppContext& context, Spec spec, QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return m_grid; }
    QPushButton* button() const { return m_button; }
    QHBoxLayout* buttonRow() const { return m_buttonRow; }

private:
    widgets::DataGrid* m_grid = nullptr;
    QPushButton* m_button = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
};

}  // namespace kv::finance
