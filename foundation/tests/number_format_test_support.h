#pragma once

// Compiled formats that release themselves, for the number-format tests.

#include <gtest/gtest.h>

#include <memory>

#include "foundation/number_format.h"

namespace qjv::testing {

struct FormatDeleter {
  void operator()(NumberFormat* format) const { _XNFRelease(format); }
};
using FormatPtr = std::unique_ptr<NumberFormat, FormatDeleter>;

// Compiles text, failing the test when it does not compile.
inline FormatPtr CompileOrFail(const char16_t* text) {
  NumberFormat* format = nullptr;
  EXPECT_EQ(_XNFCompile(text, &format), S_OK) << "compiling failed";
  return FormatPtr(format);
}

}  // namespace qjv::testing
