#include "platform/com/tests/calc_library.h"

// A module carrying the calculator type library, for LoadTypeLib by path.
QZ_EXPORT const platform::TypeLibDesc* QzTypeLibTable() { return &calcLibrary(); }
