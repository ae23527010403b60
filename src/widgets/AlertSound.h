#pragma once
#include <QObject>
#include <QUrl>

class QSoundEffect;

namespace kv::widgets {

// A short alert sound played asynchronously on Qt Multimedia. A machine without a sound
// device, or a sound that cannot be decoded, stays silent: playing is never an error and
// there is no fallback beep.
class AlertSound : public QObject {
    Q_OBJECT
public:
    // source: a wave file, e.g. "qrc:/sounds/ses_wav" (loaded once, played from memory).
    explicit AlertSound(const QUrl& source, QObject* parent = nullptr);
    ~AlertSound() override;

    void play();
    // Times play() was asked for, whether or not a device sounded it.
    int playRequests() const { return m_requests; }
    // A sound device exists and the sound was loaded.
    bool audible() const;

private:
    QSoundEffect* m_effect = nullptr;
    int m_requests = 0;
};

}  // namespace kv::widgets
