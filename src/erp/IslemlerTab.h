#pragma once
#include <QWidget>

namespace kv {
class AppContext;
}

namespace kv::erp {

// The sales-support tab "İşlemler": opens the dispatch window and the two order-closing
// windows, each modally and freed when it closes.
class IslemlerTab : public QWidget {
    Q_OBJECT
public:
    IslemlerTab(AppContext& context, QWidget* parent = nullptr);

    // The dispatch window pre-filled for a customer, listed, shown modally (the dimming off).
    static void openDispatch(AppContext& context, QWidget* parent, const QString& customerCode = QString(),
                             bool fromRequests = false);

private:
    AppContext& m_context;
};

}  // namespace kv::erp
