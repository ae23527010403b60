#pragma once
#include <exception>

namespace kv {

// The silent stop of an action after a refusing message: caught by the program-wide
// handler and dropped, never shown or logged.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "silent abort"; }
};

}  // namespace kv
