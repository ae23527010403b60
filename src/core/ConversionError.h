#pragma once
#include <stdexcept>
#include <string>

namespace kv {

// A text that should hold a number (a port, an amount) does not.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace kv
