#pragma once
#include <stdexcept>
#include <string>

namespace kv {

// The installation's key file or settings are missing, unreadable or broken.
class InstallationError : public std::runtime_error {
public:
    explicit InstallationError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace kv
