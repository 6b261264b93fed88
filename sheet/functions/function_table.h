#pragma once

// The function table: 150 slots indexed by function id, filled once per
// process from the static records.

#include <cstddef>

#include "sheet/core.h"

namespace nyxfuncs {

inline constexpr LONG kFunctionSlots = 150;

// The static records in id order (149 of them; id 147 has none).
const NYXFunctionDescriptor* BuiltinRecords(std::size_t* count);
// Fills the table the first time; later calls return at once.
void RegisterBuiltinFunctions();
// The descriptor of an id, or null for an empty slot or an id out of range.
const NYXFunctionDescriptor* FunctionSlot(LONG id);

}  // namespace nyxfuncs
