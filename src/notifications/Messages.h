#pragma once
#include "notifications/WindowTimer.h"
#include <QObject>

class QWidget;

namespace kv {
class AppContext;
namespace db { class ResultSet; }
}  // namespace kv

namespace kv::notifications {

class TfrmBildirim;

// The pop-up messages: the login message, and the periodic messages of tmrReklam (new ones,
// recorded by INSERT) and tmrReklam2 (those due again, recorded by UPDATE).
class Messages : public QObject {
    Q_OBJECT
public:
    Messages(AppContext& context, QWidget* window);

    // First showing: the login message, if the server has one; errors are told as "Hata : ".
    void showLoginMessage();
    // First showing: starts both message timers.
    void startTimers();

    void tmrReklamTimer();
    void tmrReklam2Timer();

    WindowTimer& tmrReklam() { return m_tmrReklam; }
    WindowTimer& tmrReklam2() { return m_tmrReklam2; }

private:
    // Shows the first row, if any, modally, and records a periodic one after it has closed.
    void showFirstRow(db::ResultSet& rows, const QString& place, const QString& recording);
    void record(const TfrmBildirim& window);
    void runTimerQuery(WindowTimer& timer, const QString& statement, bool withPlace, const QString& recording);
    QString representativeCode() const;
    QString customerCode() const;

    AppContext& m_context;
    QWidget* m_window;
    WindowTimer m_tmrReklam;
    WindowTimer m_tmrReklam2;
};

}  // namespace kv::notifications
