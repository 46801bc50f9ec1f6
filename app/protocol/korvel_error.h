// The error type of this runtime: carries the message text shown to the user or sent back to the program.
#pragma once

#include <stdexcept>
#include <string>

namespace korvel {

class KorvelError : public std::runtime_error {
public:
    explicit KorvelError(const std::string& message) : std::runtime_error(message) {}
    explicit KorvelError(const char* message) : std::runtime_error(message) {}
};

}  // namespace korvel
