/*
 * Converts the login password to and from its stored form; read() undoes the two layers of write()
 * in reverse order and needs the same program key.
 */
#include "session/RememberedPassword.h"
#include "core/SettingsCipher.h"
#include "core/SixBitCodec.h"
#include "core/TProperties.h"

namespace kv::RememberedPassword {

QString write(const TProperties& profile, const QString& password)
{
    // Empty stays empty, so no password is never stored as cipher text.
    if (password.isEmpty())
        return QString();
    return SettingsCipher(profile.FProgramKey).encipherSetting(SixBitCodec::encodeText(password));
}

QString read(const TProperties& profile, const QString& stored)
{
    if (stored.isEmpty())
        return QString();
    try {
        return SixBitCodec::decodeText(SettingsCipher(profile.FProgramKey).decipherSetting(stored));
    } catch (const std::exception&) {
        return QString();
    }
}

}  // namespace kv::RememberedPassword
