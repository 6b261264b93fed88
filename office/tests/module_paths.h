#pragma once

// Where the tests find the built office module.

#include <string>

#include "platform/base/codepage.h"

namespace qmx_test {

inline std::string officeModulePath() { return std::string(OFFICE_BIN_DIR) + "/libqmx10.so"; }
inline std::u16string officeModulePathW() { return platform::fromUtf8(officeModulePath()); }

}  // namespace qmx_test
