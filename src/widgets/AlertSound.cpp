/*
 * Plays one sound on the default output device. The constructor creates m_effect only if a device
 * exists, so the other methods test it for null first.
 */
#include "widgets/AlertSound.h"
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

namespace kv::widgets {

AlertSound::AlertSound(const QUrl& source, QObject* parent) : QObject(parent)
{
    if (QMediaDevices::audioOutputs().isEmpty())
        return;  // no device: silent
    m_effect = new QSoundEffect(QMediaDevices::defaultAudioOutput(), this);
    m_effect->setSource(source);
}

AlertSound::~AlertSound() = default;

void AlertSound::play()
{
    ++m_requests;
    // A sound that is still loading is passed on too; only a failed one is skipped.
    if (m_effect && m_effect->status() != QSoundEffect::Error)
        m_effect->play();
}

bool AlertSound::audible() const { return m_effect && m_effect->status() == QSoundEffect::Ready; }

}  // namespace kv::widgets
