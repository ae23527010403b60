#pragma once
#include "db/ResultSet.h"
#include <QWidget>
#include <functional>

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QPushButton;
class QSpinBox;

namespace kv {
class AppContext;
namespace db { class Query; }
namespace widgets {
class DataGrid;
class MasterDetailGrid;
}  // namespace widgets
}  // namespace kv

namespace kv::analyses {

// One analysis page: a row of filters with its "Getir" or "Yenile" button above one grid (or
// a two-level grid). The button runs the page's load; the guards of the page decide first
// whether it runs at all.
class AnalysisPage : public QWidget {
    Q_OBJECT
public:
    struct Guards {
        bool login = false;  // nothing without a logged-in user
        bool busy = false;   // the busy window while loading
        QComboBox* requiredChoice = nullptr;  // nothing while no item is chosen
    };

    AnalysisPage(AppContext& context, const QString& objectName, QWidget* parent = nullptr);

    // Filters, left to right, each after its caption.
    QDateEdit* addDate(const QString& name, const QString& caption);
    QComboBox* addMonth(const QString& name, const QString& caption, int preset);
    QSpinBox* addDays(const QString& name, const QString& caption, int preset);
    QComboBox* addChoice(const QString& name, const QString& caption);
    QPushButton* addButton(const QString& name, const QString& caption, Guards guards, std::function<void()> load);

    widgets::DataGrid& addGrid(const QString& name);
    widgets::MasterDetailGrid& addLevels(const QString& name, const QString& detailName);

    // Runs a statement into a grid. The grid is emptied first, so a failing statement (whose
    // error goes on to the program's error handling) leaves no rows of an earlier load.
    static void load(widgets::DataGrid& grid, db::Query& query);
    // Empties both levels (keeping their fields) before a new load.
    static void clear(widgets::MasterDetailGrid& levels);

    QPushButton* button() const { return m_button; }

    static int monthOf(const QComboBox& combo);  // the chosen month's value, 1..12

private:
    void run();

    AppContext& m_context;
    QHBoxLayout* m_filters;
    QPushButton* m_button = nullptr;
    Guards m_guards;
    std::function<void()> m_load;
};

}  // namespace kv::analyses
