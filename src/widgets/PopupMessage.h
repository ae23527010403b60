#pragma once
#include <QTimer>
#include <QWidget>
#include <vector>

class QLabel;

namespace kv::widgets {

// How the desktop alert fades in, stays and fades out.
struct PopupTimings {
    static constexpr int FadeInSteps = 10;
    static constexpr int FadeInIntervalMs = 25;
    static constexpr int StayMs = 3000;
    static constexpr int FadeOutSteps = 10;
    static constexpr int FadeOutIntervalMs = 50;

    int fadeInSteps = FadeInSteps;
    int fadeInIntervalMs = FadeInIntervalMs;
    int stayMs = StayMs;
    int fadeOutSteps = FadeOutSteps;
    int fadeOutIntervalMs = FadeOutIntervalMs;
};

// The desktop alert: a small window in the bottom-right corner of the screen with the
// header "Uyari (count)", the message and the alert picture. It fades in, stays, fades out
// and frees itself; a click on the message is reported by messageClicked().
class PopupMessage : public QWidget {
    Q_OBJECT

public:
    using Timings = PopupTimings;

    // One change of the window's opacity, made `delayMs` after the previous one.
    struct Step {
        int delayMs;
        double opacity;
        bool operator==(const Step&) const = default;
    };

    static std::vector<Step> schedule(const Timings& timings);

    // Creates the alert and starts it; it deletes itself at the end of its schedule.
    static PopupMessage* show(const QString& message, const QString& count, const Timings& timings = Timings());

    PopupMessage(const QString& message, const QString& count, const Timings& timings = Timings());

    void start();

signals:
    void messageClicked();
    void opacityStepped(double opacity);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<Step> m_schedule;
    size_t m_nextStep = 0;
    QTimer m_timer;
    QLabel* m_lblMesaj;

    void nextStep();
};

}  // namespace kv::widgets
