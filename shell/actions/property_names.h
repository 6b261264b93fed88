#pragma once

// The process-wide table of property names: (name, id) pairs sorted by name,
// names compared without regard to case. One id has at most one name and one
// name one id. Design tools read it; nothing reads it back at run time.

#include <string>
#include <utility>
#include <vector>

#include "platform/base/types.h"

namespace qmx {

// Registers the pair: an absent name drops any entry that carries the id and
// is added; a present name takes the id, and any other entry with it goes.
void RegisterPropertyName(const std::u16string& name, DWORD id);
// The id of a name (any case), or -1.
int PropertyIdOfName(const std::u16string& name);
// The name of an id, or empty.
std::u16string PropertyNameOfId(DWORD id);
// The pairs in table order.
std::vector<std::pair<std::u16string, DWORD>> PropertyNames();
// Registers the names of the ids that the actions use (257..262, 513..520,
// 769, 1025, 1026); repeating it changes nothing.
void RegisterActionPropertyNames();

}  // namespace qmx
