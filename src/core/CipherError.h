#pragma once
#include <stdexcept>
#include <string>

namespace kv {

// An enciphered value that cannot be deciphered (not Base64, wrong length, bad padding),
// or a failure of the cipher library itself.
class CipherError : public std::runtime_error {
public:
    explicit CipherError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace kv
