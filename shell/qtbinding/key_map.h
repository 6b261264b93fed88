#pragma once

// Qt key codes to the platform's virtual keys.

namespace shell::qt {

// The virtual key of a Qt key (Qt::Key), 0 when it has none.
int virtualKeyOf(int qtKey);

}  // namespace shell::qt
