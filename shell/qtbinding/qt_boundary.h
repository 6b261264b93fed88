#pragma once

// The boundary between Qt's event handling and the shell's window
// procedures. Qt cannot carry a C++ exception through its event dispatch, so
// an exception raised by a procedure that a Qt event reached (a paint, a
// drop) is caught where the event enters the bound widget and handed to the
// boundary handler (the program sets the application's exception handling
// there); without a handler it is noted on standard error and dropped.

#include <exception>
#include <functional>

namespace shell::qt {

using BoundaryExceptionHandler = std::function<void(std::exception_ptr)>;
void setBoundaryExceptionHandler(BoundaryExceptionHandler handler);
void handleBoundaryException(std::exception_ptr error) noexcept;

template <typename F>
void runAtQtBoundary(F&& function) noexcept {
  try {
    function();
  } catch (...) {
    handleBoundaryException(std::current_exception());
  }
}

}  // namespace shell::qt
