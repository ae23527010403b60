#pragma once
#include <QObject>

namespace kv {
class AppContext;
class TfrmListeMain;
namespace catalogue { class SearchPage; }
}  // namespace kv

namespace kv::notifications {

class Banners;
class Messages;
class PlasiyerBildirimPage;
class ScrollingText;

// The distributor's marketing content in the main window: the banner strip above the search
// criteria, the scrolling text above the results, the footer at the bottom of the window,
// the pop-up messages with their first-showing steps and the representatives' announcements.
class NotificationArea : public QObject {
    Q_OBJECT
public:
    NotificationArea(AppContext& context, TfrmListeMain& shell, catalogue::SearchPage& search);

    // A switch of the server settings was read: USTBANNER, ALTBANNER or YURUYENYAZI.
    void settingSwitched(const QString& column, bool on);

    Banners& banners() { return *m_banners; }
    Messages& messages() { return *m_messages; }
    ScrollingText& scrollingText() { return *m_scrollingText; }
    PlasiyerBildirimPage& announcements() { return *m_announcements; }

private:
    void place(catalogue::SearchPage& search);
    void connectSearch(catalogue::SearchPage& search);
    void registerSteps();

    AppContext& m_context;
    TfrmListeMain& m_shell;
    Banners* m_banners = nullptr;
    Messages* m_messages = nullptr;
    ScrollingText* m_scrollingText = nullptr;
    PlasiyerBildirimPage* m_announcements = nullptr;
};

}  // namespace kv::notifications
