#pragma once
#include <QWidget>
#include <functional>

namespace kv {
class AppContext;
namespace widgets {
class DataGrid;
class GridNavigator;
}  // namespace widgets
}  // namespace kv

namespace kv::finance {

// "Bölge Yaşlandırma Listesi" of the representative area: every customer of the rep (or all
// customers) with balance and six overdue buckets; its popup leads to the statement printout
// and the aging report of a row.
class BolgeYaslandirmaPage : public QWidget {
    Q_OBJECT
public:
    explicit BolgeYaslandirmaPage(AppContext& context, QWidget* parent = nullptr);

    void btnYaslandirmaYenileClick();
    widgets::DataGrid* grid() const { return m_grid; }
    widgets::GridNavigator* navigator() const { return m_navigator; }

    std::function<void(const QString& customerCode)> cariHareketGoster;
    std::function<void(const QString& customerCode)> yaslandirmaGoster;

    // The bucket captions of the edition (company branch).
    static QStringList bucketCaptions(const QString& companyBranch);

private:
    AppContext& m_context;
    widgets::DataGrid* m_grid = nullptr;
    widgets::GridNavigator* m_navigator = nullptr;
};

}  // namespace kv::finance
