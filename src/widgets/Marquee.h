#pragma once
#include <QTimer>
#include <QWidget>

namespace kv::widgets {

// A line of text running from the right edge to the left, starting again from the right
// once it has left the control. It moves ScrollPixels every scroll delay (milliseconds); a
// delay of 0 or less keeps it still.
class Marquee : public QWidget {
    Q_OBJECT
public:
    static constexpr int ScrollPixels = 2;

    explicit Marquee(const QString& name, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    void setScrollDelay(int ms);
    int scrollDelay() const { return m_delay; }
    // Starts from the right edge; stop() keeps the text where it is.
    void start();
    void stop();
    bool isActive() const { return m_active; }
    // Where the text begins, in pixels from the left edge.
    int textPosition() const { return m_position; }
    // One movement, as the scroll timer makes it.
    void step();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateTimer();

    QTimer m_timer;
    QString m_text;
    int m_delay = 0;
    int m_position = 0;
    int m_textWidth = 0;
    bool m_active = false;
};

}  // namespace kv::widgets
