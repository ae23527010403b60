#pragma once
#include <QObject>

namespace kv {

class AppContext;

// Shows the dark background behind every modal window while the server asks for it.
class ModalDimmer : public QObject {
    Q_OBJECT
public:
    ModalDimmer(AppContext& context, QObject* parent);
    ~ModalDimmer() override;

    void ModalBegin();
    void ModalEnd();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& m_context;
    int m_openModals = 0;
};

}  // namespace kv
