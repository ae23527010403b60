#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

namespace kv::widgets {

// Every window stays above the window that opened it. A window shown while a modal window is
// in front becomes that modal window's transient child, whatever parent its opener gave it
// (the main window, mostly): the window manager keeps it above the modal window, and the modal
// window's blocking leaves it usable. A window without a parent shown while no modal window is
// in front (a message of the start-up steps) stands above the main window, so it never opens
// behind it. Restores, the main window and the windows that never take the focus (busy
// window, dimming background, desktop alerts) are left as they are. One object, installed on
// the application, serves every opener.
class WindowStacking : public QObject {
    Q_OBJECT
public:
    explicit WindowStacking(QObject* parent = nullptr);
    ~WindowStacking() override;

    // Puts the window above the modal window in front (or the main window), when the rules
    // above ask for it.
    void standAboveOpener(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window each shown window stands above, kept while it is on the screen: a window
    // whose native window is made anew (a web page inside it does that) gets it again, and
    // its modality too.
    QHash<QWidget*, QPointer<QWidget>> m_openers;
    void applyOpener(QWidget& window, QWidget& opener);
};

}  // namespace kv::widgets
