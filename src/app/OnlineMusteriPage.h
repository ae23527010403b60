#pragma once
#include <QWidget>

namespace kv {

class AppContext;
namespace widgets { class DataGrid; }

// The representatives' page "Online Müşteri": the terminals connected to the server now.
class OnlineMusteriPage : public QWidget {
    Q_OBJECT
public:
    explicit OnlineMusteriPage(AppContext& context, QWidget* parent = nullptr);

    void btnUpdateClick();
    widgets::DataGrid* grid() const { return m_grid; }

private:
    AppContext& m_context;
    widgets::DataGrid* m_grid = nullptr;
};

}  // namespace kv
