#pragma once

// QAttrBag: the copy-on-write property set in which every engine keeps its
// formatting (characters, paragraphs, styles, cells, shapes).
//
// Every engine links the same static implementation (office/attrbag), so the
// layouts below are an interface between libraries: a bag made by one library
// is read, written and released by another. All blocks come from the
// foundation allocator, and the bag's first word points at the method table
// of the library that made it, so a holder that did not make a bag releases
// it through bag->Release().
//
// Counted block: two 32-bit words in front of the payload, the reference
// count (interlocked) and the payload size in bytes. Bags and counted buffers
// are counted blocks.
//
//   bag payload   word 0  method table (QueryInterface, AddRef, Release)
//                 word 1  the bag type's AttrDefTable
//                 word 2  linked bag or null
//                 word 3… one AttrGroup pointer per eight attributes
//
// The words are pointer-sized. An attribute id keeps the value kind in bits
// 28-31 and the index n in bits 0-27; the value lives in group n >> 3, slot
// n & 7. Attribute 0 (id 0xA0000000) holds an interface pointer to the
// based-on object, whose word after its own method table pointer is its bag;
// a value missing from a bag is looked up along that chain, then in the
// table's defaults.
//
// Calling rule: write a bag (AttrBagSet, AttrBagRemove, AttrBagCopyInto) only
// through a variable that AttrBagMakeUnique made unshared. The writers unshare
// the groups they touch themselves.

#include "platform/base/guid.h"
#include "platform/base/hresult.h"
#include "platform/base/types.h"

struct IUnknown;

// A slot holds a plain value, an interface pointer or a counted buffer's
// payload pointer.
using AttrValue = ULONG_PTR;

// Value kinds (id >> 28) and what AttrBagKindRule answers for them.
inline constexpr int kAttrRuleInvalid = -1;
inline constexpr int kAttrRulePlain = 4;
inline constexpr int kAttrRuleEightBytes = 8;
inline constexpr int kAttrRuleSixteenBytes = 16;
inline constexpr int kAttrRuleInterface = 128;
inline constexpr int kAttrRuleCountedBuffer = 129;

inline constexpr DWORD kAttrIndexMask = 0x0FFFFFFF;
inline constexpr DWORD kAttrBaseId = 0xA0000000;  // attribute 0: the based-on object

// Look-ups along a based-on chain stop after this many bags; a longer chain is
// taken as a loop and ends with the table default.
inline constexpr int kAttrMaxChainDepth = 64;

// Group flag bits, per slot s: presence (bit s), a second mark cleared on
// removal (bit 8 + s) and changed since the group was made (bit 16 + s).
inline constexpr DWORD kAttrPresentBits = 0x000000FF;
inline constexpr DWORD kAttrMarkShift = 8;
inline constexpr DWORD kAttrChangedShift = 16;

struct AttrDef {
  DWORD id;               // full id, kind bits included
  AttrValue defaultValue;
};

// Built once by its owner and never freed. Entry n describes index n.
struct AttrDefTable {
  DWORD count;
  const AttrDef* entries;
};

// The 8-byte header in front of every counted block's payload.
struct QCountedHeader {
  LONG count;
  DWORD size;
};
static_assert(sizeof(QCountedHeader) == 8);

inline QCountedHeader* QCountedHeaderOf(const void* payload) {
  return reinterpret_cast<QCountedHeader*>(const_cast<char*>(static_cast<const char*>(payload)) - sizeof(QCountedHeader));
}

// The eight values of a group; the group's reference count sits in the
// 8 bytes in front of it (QCountedHeader, size unused).
struct AttrGroup {
  DWORD flags;
  DWORD reserved;
  AttrValue values[8];
};

struct QAttrBag;

struct QAttrBagMethods {
  HRESULT (*QueryInterface)(QAttrBag* bag, REFIID iid, void** object);  // always E_NOTIMPL
  ULONG (*AddRef)(QAttrBag* bag);
  ULONG (*Release)(QAttrBag* bag);
};

struct QAttrBag {
  const QAttrBagMethods* methods;
  const AttrDefTable* table;
  QAttrBag* linked;
  AttrGroup* groups[1];  // groupCount() of them

  // Through the method table of the library that made the bag.
  ULONG AddRef() { return methods->AddRef(this); }
  ULONG Release() { return methods->Release(this); }

  DWORD groupCount() const { return (table->count + 7) >> 3; }
};

inline constexpr std::size_t kAttrBagFixedBytes = 3 * sizeof(void*);
inline std::size_t AttrBagPayloadBytes(DWORD attributeCount) {
  return kAttrBagFixedBytes + sizeof(AttrGroup*) * ((attributeCount + 7) >> 3);
}

// The storage rule of a kind (the table above); the kind is id >> 28.
int AttrBagKindRule(DWORD id);

// An empty bag with count 1. E_POINTER for a null out-argument, E_INVALIDARG
// for a null table, E_OUTOFMEMORY.
HRESULT AttrBagCreate(const AttrDefTable* table, QAttrBag** bag);
// The slot of a present attribute, else null (also for an index beyond the table).
AttrValue* AttrBagLookup(QAttrBag* bag, DWORD id);
// The value in the bag or along its based-on chain (flag 0), else the table
// default (flag 1). The value is borrowed from the bag that holds it: a caller
// that keeps an interface or counted buffer takes its own reference.
AttrValue AttrBagGetInherited(QAttrBag* bag, DWORD id, DWORD* inherited);
// The object stored as attribute 0, or null.
IUnknown* AttrBagGetBase(QAttrBag* bag);
// The bag of a based-on object: the word after its method table pointer.
inline QAttrBag* AttrBagOfHolder(IUnknown* holder) {
  return holder ? reinterpret_cast<QAttrBag* const*>(holder)[1] : nullptr;
}
// Makes *bag unshared: a shared bag is replaced by a copy that shares the
// groups (the variable's reference to the old bag is dropped). E_OUTOFMEMORY
// leaves the variable as it was.
HRESULT AttrBagMakeUnique(QAttrBag** bag);
// Stores a value, taking a reference by the id's kind. E_INVALIDARG for kinds
// 1 to 8, an index beyond the table, or a based-on object whose chain leads
// back to this bag or does not end; E_OUTOFMEMORY. A failure stores nothing.
HRESULT AttrBagSet(QAttrBag* bag, DWORD id, AttrValue value);
// Stores attribute 0 for a bag that will be installed in holder: also refuses
// a chain that leads back to holder.
HRESULT AttrBagSetBase(QAttrBag* bag, IUnknown* holder, IUnknown* base);
// True when base, its based-on object and so on reach holder or a holder of
// bag, or go on for more than kAttrMaxChainDepth steps.
bool AttrBagChainLoops(IUnknown* base, const void* holder, const QAttrBag* bag);
// Drops a present value: an interface is released and null stored, a counted
// buffer is dropped and the shared empty buffer stored. Absent: no change.
// E_OUTOFMEMORY when a shared group cannot be copied.
HRESULT AttrBagRemove(QAttrBag* bag, DWORD id);
// Makes target (fresh from AttrBagCreate, same table size) share every group
// and the linked bag of source. E_INVALIDARG when the group counts differ.
HRESULT AttrBagCopyConstruct(QAttrBag* target, QAttrBag* source);
// Stores every attribute present in source into target, in index order.
HRESULT AttrBagCopyInto(QAttrBag* source, QAttrBag* target);
// Drops one reference; at 0 drops every value, the groups, the linked bag and
// the block. Returns the remaining count.
ULONG AttrBagRelease(QAttrBag* bag);
ULONG AttrBagAddRef(QAttrBag* bag);
// Drops the slot's value by the kind of id (no flag changes).
void ReleaseAttrValue(AttrValue* slot, DWORD id);
// Drops every present value by the kind of its table entry and clears the flags.
void AttrGroupClearValues(AttrGroup* group, const AttrDef* entries, DWORD entryCount);
// The group's reference count.
inline LONG AttrGroupRefCount(const AttrGroup* group) { return QCountedHeaderOf(group)->count; }

// Counted buffers: a counted block whose payload holds bytes. A copy raises
// the count, a drop lowers it and frees the block at 0.
void* QCountedBufferAlloc(DWORD size);  // count 1; null when memory runs out
void QCountedBufferAddRef(const void* buffer);
void QCountedBufferRelease(const void* buffer);
inline DWORD QCountedBufferSize(const void* buffer) { return QCountedHeaderOf(buffer)->size; }
inline LONG QCountedBufferRefCount(const void* buffer) { return QCountedHeaderOf(buffer)->count; }

// The two shared blocks, never freed: the empty buffer (size 0, one zero word)
// and the empty string (size 2, one zero unit). Each call adds a reference.
void* QSharedEmptyBuffer();
WCHAR* QSharedEmptyString();

// Counted wide strings: text and one zero unit; byte size 2 × length + 2.
// Null text gives the shared empty string; null when memory runs out.
WCHAR* QCountedStringCreate(const WCHAR* text);
WCHAR* QCountedStringCreateLen(const WCHAR* text, DWORD length);
inline DWORD QCountedStringLength(const WCHAR* text) { return QCountedBufferSize(text) / 2 - 1; }
