#include <gtest/gtest.h>

#include "writer/core/lists/tests/lists_host.h"

namespace liststest {
namespace {
}  // namespace
}  // namespace liststest
