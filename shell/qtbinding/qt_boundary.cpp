#include "shell/qtbinding/qt_boundary.h"

#include <cstdio>
#include <stdexcept>

namespace shell::qt {
namespace {

BoundaryExceptionHandler& boundaryHandler() {
  static BoundaryExceptionHandler handler;
  return handler;
}

}  // namespace

void setBoundaryExceptionHandler(BoundaryExceptionHandler handler) {
  boundaryHandler() = std::move(handler);
}

void handleBoundaryException(std::exception_ptr error) noexcept {
  try {
    if (boundaryHandler()) {
      boundaryHandler()(error);
      return;
    }
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error in a window procedure reached from Qt: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "error in a window procedure reached from Qt\n");
  }
}

}  // namespace shell::qt
