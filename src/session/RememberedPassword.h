#pragma once
#include <QString>

namespace kv {

class TProperties;

// The "Şifremi Hatırla" password of Ayarlar.ini: in the program's 6-bit encoding and,
// since that encoding alone is no protection, enciphered with the settings cipher.
namespace RememberedPassword {

QString write(const TProperties& profile, const QString& password);
// An empty or undecipherable stored value gives an empty password.
QString read(const TProperties& profile, const QString& stored);

}  // namespace RememberedPassword
}  // namespace kv
