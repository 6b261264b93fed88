#pragma once

// The error that the actions, their filters and the property-name table raise
// to their caller (in practice the form loader or a command handler). The
// message is the shell's own text, in UTF-8.

#include <stdexcept>
#include <string>

namespace qmx {

class EActionError : public std::runtime_error {
 public:
  explicit EActionError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace qmx
