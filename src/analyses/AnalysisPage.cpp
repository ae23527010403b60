/*
 * Assembles a page from a filter row above its grids and runs the page's load when its button is
 * clicked. Filters are inserted from left to right before a closing stretch, and grids are
 * appended below in the order they are added. A click passes the login and choice guards first;
 * then the load callback runs, with the busy window around it if wanted. The callbacks come from
 * the page's builder, which can use the static load and clear helpers to fill or empty the grids.
 */
#include "analyses/AnalysisPage.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "db/Query.h"
#include "widgets/DataGrid.h"
#include "widgets/MasterDetailGrid.h"
#include "widgets/TfrmPreloader.h"
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace kv::analyses {

namespace {

// Indexed from 0, so month 1 is kMonths[0].
const char* const kMonths[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                               "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};

// The busy window for the time of one load, hidden again however the load ends.
class BusyWindow {
public:
    // With no window wanted, or none created yet, the pointer is null and both showing and hiding
    // do nothing.
    BusyWindow(AppContext& context, bool wanted) : m_preloader(wanted ? context.preloader : nullptr)
    {
        if (m_preloader)
            m_preloader->showNow();
    }
    ~BusyWindow()
    {
        if (m_preloader)
            m_preloader->hide();
    }

private:
    widgets::TfrmPreloader* m_preloader;
};

}  // namespace

AnalysisPage::AnalysisPage(AppContext& context, const QString& objectName, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(this);
    bar->setObjectName(objectName + QStringLiteral("Filtre"));
    m_filters = new QHBoxLayout(bar);
    m_filters->setContentsMargins(4, 4, 4, 4);
    // This stretch must stay the last item, because placed() counts on it to find the insertion
    // point.
    m_filters->addStretch(1);
    layout->addWidget(bar);
}

namespace {

template <typename Control>
Control* placed(QHBoxLayout& row, Control* control, const QString& caption)
{
    // With just the stretch in the row, count is 1 and at is 0: the label goes to 0, the control
    // to 1 and the stretch moves to 2. The next filter then starts at 2.
    const int at = row.count() - 1;  // before the closing stretch
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption, control->parentWidget());
        label->setTextFormat(Qt::PlainText);
        label->setBuddy(control);
        row.insertWidget(at, label);
        row.insertWidget(at + 1, control);
    } else {
        row.insertWidget(at, control);
    }
    return control;
}

}  // namespace

QDateEdit* AnalysisPage::addDate(const QString& name, const QString& caption)
{
    auto* edit = new QDateEdit(m_filters->parentWidget());
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Takes today from the context's clock rather than the system's, so a replaced clock also
    // governs the filters. The value is set once, when the page is built.
    edit->setDate(m_context.now().date());
    return placed(*m_filters, edit, caption);
}

QComboBox* AnalysisPage::addMonth(const QString& name, const QString& caption, int preset)
{
    auto* combo = new QComboBox(m_filters->parentWidget());
    combo->setObjectName(name);
    for (int month = 1; month <= 12; ++month)
        combo->addItem(QString::fromUtf8(kMonths[month - 1]), month);
    // The preset is a month from 1 to 12: 3 selects index 2, "Mart", whose item data is 3 again.
    // monthOf() reads that data, so callers need no index arithmetic.
    combo->setCurrentIndex(preset - 1);
    return placed(*m_filters, combo, caption);
}

QSpinBox* AnalysisPage::addDays(const QString& name, const QString& caption, int preset)
{
    auto* spin = new QSpinBox(m_filters->parentWidget());
    spin->setObjectName(name);
    // The range has to come before the value: a spin box starts with 0 to 99 and would cut a
    // preset of 180 down to 99.
    spin->setRange(0, 3650);
    spin->setValue(preset);
    return placed(*m_filters, spin, caption);
}

QComboBox* AnalysisPage::addChoice(const QString& name, const QString& caption)
{
    auto* combo = new QComboBox(m_filters->parentWidget());
    combo->setObjectName(name);
    combo->setMinimumWidth(120);
    return placed(*m_filters, combo, caption);
}

// The page holds one button, one set of guards and one load; a further call replaces all three.
// The load must not be empty, since run() calls it unchecked.
QPushButton* AnalysisPage::addButton(const QString& name, const QString& caption, Guards guards, std::function<void()> load)
{
    m_button = placed(*m_filters, new QPushButton(caption, m_filters->parentWidget()), QString());
    m_button->setObjectName(name);
    m_guards = guards;
    m_load = std::move(load);
    connect(m_button, &QPushButton::clicked, this, &AnalysisPage::run);
    return m_button;
}

void AnalysisPage::run()
{
    if (m_guards.login && !m_context.session.open)
        return;
    // The index is -1 while nothing is chosen, which includes an empty list.
    if (m_guards.requiredChoice && m_guards.requiredChoice->currentIndex() < 0)
        return;
    // Must be a named local: it lives until run() returns or the load throws, and its destructor
    // then hides the window.
    const BusyWindow busy(m_context, m_guards.busy);
    m_load();
}

widgets::DataGrid& AnalysisPage::addGrid(const QString& name)
{
    auto* grid = new widgets::DataGrid(name, this);
    GridLook::apply(*grid, *m_context.properties);
    widgets::GridOptions options;
    options.readOnly = true;
    options.sortable = true;
    grid->setOptions(options);
    layout()->addWidget(grid);
    return *grid;
}

widgets::MasterDetailGrid& AnalysisPage::addLevels(const QString& name, const QString& detailName)
{
    auto* levels = new widgets::MasterDetailGrid(name, detailName, this);
    for (widgets::DataGrid* grid : {&levels->master(), &levels->detail()}) {
        GridLook::apply(*grid, *m_context.properties);
        widgets::GridOptions options;
        options.readOnly = true;
        options.sortable = true;
        grid->setOptions(options);
    }
    levels->setDetailCaption(QStringLiteral("Stok Bilgileri"));
    layout()->addWidget(levels);
    return *levels;
}

void AnalysisPage::load(widgets::DataGrid& grid, db::Query& query)
{
    grid.setResultSet(db::ResultSet());
    // The query runs before the grid is touched again, so an exception from open() leaves the
    // empty set from the line above in place.
    grid.setResultSet(query.open());
}

void AnalysisPage::clear(widgets::MasterDetailGrid& levels)
{
    if (levels.master().resultSet().columnCount() == 0)
        return;  // nothing loaded yet
    // Passing the present columns with no rows keeps the fields. The detail level is checked
    // separately, as it may still have no columns when the master has them.
    levels.setMasterRows(db::ResultSet(levels.master().resultSet().columns(), {}));
    if (levels.allDetailRows().columnCount() > 0)
        levels.setDetailRows(db::ResultSet(levels.allDetailRows().columns(), {}));
}

// Gives 0 when no item is selected, because the missing data converts to 0.
int AnalysisPage::monthOf(const QComboBox& combo) { return combo.currentData().toInt(); }

}  // namespace kv::analyses
