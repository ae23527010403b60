#pragma once
#include <QByteArray>
#include <QString>

namespace kv {

// The Turkish ANSI code page of Windows: the byte form of texts that older files,
// digests and the 6-bit encoding were made from.
class Windows1254 {
public:
    static QString toUnicode(const QByteArray& bytes);
    // Characters without a place in the code page become '?', as Windows writes them.
    static QByteArray fromUnicode(const QString& text);
};

}  // namespace kv
