#pragma once
#include <QString>

namespace kv {

// A product code as the catalogue compares codes: Turkish letters and their folded stand-ins
// (þ Þ Ý ý Ð ð) as plain Latin letters, upper case, every character but letters and digits
// dropped. So "0 986-452.041", "0986/452/041" and "0986452041" read alike, as do "şç-1" and "SC1".
QString compactCode(const QString& code);

}  // namespace kv
