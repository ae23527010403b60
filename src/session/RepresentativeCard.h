#pragma once
#include <QGroupBox>

class QLabel;

namespace kv {

class AppContext;

// The group "Temsilci": the customer's representative with a click-to-chat picture.
class RepresentativeCard : public QGroupBox {
    Q_OBJECT
public:
    explicit RepresentativeCard(AppContext& context, QWidget* parent = nullptr);

    // Shows the card of the session's representative; hidden when there is none.
    void load();
    // The click-to-chat address of the mobile number: "/send?phone=9" and the number without
    // blanks after the installation's chat address, the number percent-encoded as a query
    // value; empty when the installation has none (the picture then does nothing).
    QString chatAddress() const;
    // Opens the chat address in the system browser, only when it is an http/https address.
    void openChat();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& m_context;
    QLabel* m_name = nullptr;
    QLabel* m_mobile = nullptr;
    QLabel* m_mail = nullptr;
    QLabel* m_chat = nullptr;
};

}  // namespace kv
