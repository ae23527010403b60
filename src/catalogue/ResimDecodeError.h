#pragma once
#include <stdexcept>
#include <QString>

namespace kv::catalogue {

// A stored picture whose bytes do not decode in the format its file name gives.
class ResimDecodeError : public std::runtime_error {
public:
    explicit ResimDecodeError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace kv::catalogue
