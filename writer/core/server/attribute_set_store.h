#pragma once

// The attribute-set store behind IID_IQAttributeSet: keyed values over a
// fixed definition table, in groups of eight slots that clones share until
// one of them writes (copy on write), with an optional parent set for ids of
// another category and an optional change listener.
//
// An id's top four bits are its kind (0xE a 32-bit value, 0xF a string, 0xA
// an interface), bits 16 to 19 its category, the rest its index. Entry flags:
// 1 kept in the configuration file, bits 1 and 2 the change scope handed to
// the listener, 8 no change notification.

#include "writer/application.h"

namespace comserver {

constexpr DWORD kAttrPersisted = 0x1;
constexpr DWORD kAttrNoNotify = 0x8;
constexpr DWORD kAttrKindValue = 0xE;
constexpr DWORD kAttrKindString = 0xF;
constexpr DWORD kAttrKindInterface = 0xA;

struct AttrDefEntry {
  DWORD id;
  const OLECHAR* name;  // null: never saved or loaded
  DWORD flags;
};

// kind is the id's kind nibble; value a 32-bit number, a const OLECHAR*
// (null for empty) or 0 for interfaces.
struct AttrDefault {
  DWORD kind;
  ULONG_PTR value;
};

struct AttrDefinition {
  DWORD category;
  LONG count;
  const AttrDefEntry* entries;
  const AttrDefault* defaults;
};

// S_OK with a store holding one reference; E_INVALIDARG for a null table or
// out. The table must outlive the store; the parent gains a reference, the
// listener does not.
HRESULT createAttributeSet(const AttrDefinition* definition, IQOptionStore* parent, IQOptionListener* listener,
                           IQOptionStore** out);

// The 32-bit value of a stored text as the C runtime's atol reads it: text
// narrowed to the system code page and cut to 20 bytes, leading blanks and a
// sign, digits up to the first other character, 0 without any.
LONG textToLong(const OLECHAR* text);

}  // namespace comserver
