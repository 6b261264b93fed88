#include "office/shared_type_library.h"

namespace qmx {

// TODO: the enumerations, dispinterfaces and classes of the shared automation
// vocabulary (command bars, shapes and their formats, diagrams, scripts,
// document properties), in the library's order.
std::vector<platform::TypeDesc> sharedTypes() { return {}; }

}  // namespace qmx
