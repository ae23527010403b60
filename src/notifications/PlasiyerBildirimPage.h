#pragma once
#include <QWidget>

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::notifications {

// The representatives' announcement page "Plasiyer Bildirim Ekranı": the distributor's
// announcements with their count; tabPlasiyerBildirimShow reads them when the page is shown.
class PlasiyerBildirimPage : public QWidget {
    Q_OBJECT
public:
    explicit PlasiyerBildirimPage(AppContext& context, QWidget* parent = nullptr);

    void tabPlasiyerBildirimShow();
    widgets::DataGrid* grid() const { return m_grid; }

private:
    void exportList();

    AppContext& m_context;
    widgets::DataGrid* m_grid = nullptr;
};

}  // namespace kv::notifications
