#pragma once

// The document store behind undo: atoms, data layers and transaction tools of
// the office module (libqmx10.so).
//
// An atom is a block with a 16-byte header in front of its payload; callers
// hold and pass the payload pointer. The payload begins with the atom's
// IQmxAtom (the primary base of the atom's class), so the layer can ask the
// atom for its class information and have it drop what it holds.
//
//   payload - 16  owning data layer (pointer-sized)
//   payload - 8   flags word: bits 0-15 payload size, QMX_ATOM_* bits above
//   payload - 4   reference count (signed 32-bit, changed without atomics)
//
// Before writing into an atom its owner tests QMX_ATOM_BACKUP_PENDING in place
// and, when it is set, calls _qmx_ForceModifyAtom (or calls
// _qmx_BeforeModifyAtom, which does both). A negative result means the write
// must not happen.
//
// Undo and redo swap payload bytes without calling the atoms, so everything a
// payload holds must survive a byte-wise move: plain values, pointers to heap
// blocks, counted buffers and interface pointers, never standard-library
// objects that point into themselves.

#include "platform/base/guid.h"
#include "platform/base/unknown.h"
#include "platform/com/bstr.h"

// Flags word bits.
inline constexpr DWORD QMX_ATOM_SIZE_MASK = 0x0000FFFF;
inline constexpr DWORD QMX_ATOM_ALLOCATED = 0x10000000;
inline constexpr DWORD QMX_ATOM_OWNED = 0x20000000;
inline constexpr DWORD QMX_ATOM_BACKUP_PENDING = 0x40000000;
inline constexpr DWORD QMX_ATOM_MAX_SIZE = 0xFFFF;

// CommitStep flags.
inline constexpr DWORD QMX_COMMIT = 0;
inline constexpr DWORD QMX_COMMIT_ROLLBACK = 1;
inline constexpr DWORD QMX_COMMIT_FORGET = 2;
inline constexpr DWORD QMX_COMMIT_JOIN = 4;

// SetOption options.
inline constexpr DWORD QMX_OPTION_UNDO_LIMIT = 1;
inline constexpr DWORD QMX_NO_UNDO_LIMIT = 0xFFFFFFFF;

// EndTransaction modes.
inline constexpr DWORD QMX_END_NEW_STEP = 0;
inline constexpr DWORD QMX_END_FORGET_HISTORY = 1;
inline constexpr DWORD QMX_END_JOIN = 2;

// Transaction listener events.
inline constexpr DWORD QMX_EVENT_BEGIN = 0;
inline constexpr DWORD QMX_EVENT_END = 1;
inline constexpr DWORD QMX_EVENT_CANCEL = 2;
inline constexpr DWORD QMX_EVENT_UNDO_REDO = 3;

inline constexpr IID IID_IQmxAtom = {0x1B94093F, 0x015B, 0x4167, {0xA5, 0x59, 0x5F, 0xF0, 0xF2, 0x40, 0xBB, 0x5C}};
inline constexpr IID IID_IQDataLayer = {0xD558CFE4, 0xB0E3, 0x4025, {0x93, 0x71, 0xB5, 0xDB, 0x09, 0x19, 0xCA, 0xE1}};
inline constexpr IID IID_IQTransactionTool = {0x3B3D3445, 0x1354, 0x4934, {0xB6, 0xFA, 0x30, 0x9E, 0xBE, 0xCC, 0xB4, 0x4F}};
inline constexpr IID IID_IQUndoItemList = {0x5BE299E7, 0xEC5B, 0x43F6, {0xBC, 0xF6, 0x91, 0x13, 0x21, 0xB4, 0x61, 0x55}};
inline constexpr IID IID_IQUndoItem = {0xA1B1A88E, 0x7E6D, 0x4F71, {0x92, 0xA5, 0xF8, 0x50, 0xB9, 0xBA, 0xFE, 0xCF}};
inline constexpr IID IID_IQTransactionListener = {0x6DA67A47, 0x42CF, 0x4EDB, {0x90, 0x45, 0x67, 0x08, 0x3A, 0xFB, 0x0B, 0x47}};

struct IQDataLayer;

// Constructs a complete copy of the payload at source in the fresh block at
// destination, taking its own reference on everything the payload refers to.
// A failing copy returns a negative result and leaves destination holding no
// references; the backup is then abandoned and the write must not happen.
using AtomCopyFunction = HRESULT (*)(void* destination, void* source);

// What an atom class tells the layer about itself before a backup.
struct AtomClassInfo {
  DWORD size;        // bytes of the backup's payload
  DWORD headerWord;  // the backup's flags word; its low 16 bits are the bytes undo swaps
  DWORD reserved;    // 0
  AtomCopyFunction copy;
};

// The header in front of every atom and backup payload.
struct QmxAtomHeader {
  IQDataLayer* layer;
  DWORD flags;
  LONG count;
};
static_assert(sizeof(QmxAtomHeader) == 16);

inline QmxAtomHeader* QmxAtomHeaderOf(void* payload) {
  return reinterpret_cast<QmxAtomHeader*>(static_cast<char*>(payload) - sizeof(QmxAtomHeader));
}
inline bool QmxAtomNeedsBackup(void* payload) { return (QmxAtomHeaderOf(payload)->flags & QMX_ATOM_BACKUP_PENDING) != 0; }

struct IQmxAtom : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE DestroyAtom() = 0;                          // slot 4
  virtual HRESULT STDMETHODCALLTYPE Dump(void* target) = 0;                     // slot 5

 protected:
  ~IQmxAtom() = default;
};

struct IQDataLayer : IUnknown {
  // flags: QMX_COMMIT, QMX_COMMIT_ROLLBACK, QMX_COMMIT_FORGET, QMX_COMMIT_JOIN.
  virtual HRESULT STDMETHODCALLTYPE CommitStep(DWORD flags) = 0;  // slot 3
  // Positive counts redo, negative counts undo.
  virtual HRESULT STDMETHODCALLTYPE Step(LONG count) = 0;          // slot 4
  virtual HRESULT STDMETHODCALLTYPE Reserved(void* argument) = 0;  // slot 5, E_NOTIMPL
  virtual HRESULT STDMETHODCALLTYPE SetOption(DWORD option, DWORD value) = 0;  // slot 6
  virtual BOOL STDMETHODCALLTYPE CanStep(LONG count) = 0;                      // slot 7
  virtual BOOL STDMETHODCALLTYPE HasPendingChanges() = 0;                      // slot 8

 protected:
  ~IQDataLayer() = default;
};

// An effect that does not live in atoms, undone and redone with its step.
struct IQUndoItem : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Redo() = 0;               // slot 3
  virtual HRESULT STDMETHODCALLTYPE Undo() = 0;               // slot 4
  virtual HRESULT STDMETHODCALLTYPE GetKind(DWORD* kind) = 0;  // slot 5

 protected:
  ~IQUndoItem() = default;
};

// Collects the undo items of the open transaction.
struct IQUndoItemList : IUnknown {
  // Releases every item and empties the list; the argument is not used.
  virtual HRESULT STDMETHODCALLTYPE Clear(DWORD reserved) = 0;  // slot 3
  // Appends the item with a reference of its own; null gives E_INVALIDARG.
  virtual HRESULT STDMETHODCALLTYPE Add(IQUndoItem* item) = 0;  // slot 4
  // Hands out the list's own array, valid until the list changes.
  virtual HRESULT STDMETHODCALLTYPE GetItems(IQUndoItem*** items, DWORD* count) = 0;  // slot 5
  // Empties the list, releasing the items when release is non-zero.
  virtual HRESULT STDMETHODCALLTYPE Reset(BOOL release) = 0;  // slot 6

 protected:
  ~IQUndoItemList() = default;
};

struct IQTransactionTool;

// Hears every begin (0), end (1), cancel (2) and undo or redo (3) of a tool,
// before the tool changes anything.
struct IQTransactionListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnTransactionEvent(IQTransactionTool* tool, DWORD event) = 0;  // slot 3

 protected:
  ~IQTransactionListener() = default;
};

struct IQTransactionTool : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE BeginTransaction() = 0;                     // slot 3
  virtual HRESULT STDMETHODCALLTYPE AddUndoItem(IQUndoItem* item) = 0;          // slot 4
  virtual HRESULT STDMETHODCALLTYPE EndTransaction(LPCOLESTR name, DWORD mode) = 0;  // slot 5
  virtual HRESULT STDMETHODCALLTYPE CancelTransaction() = 0;                    // slot 6
  virtual HRESULT STDMETHODCALLTYPE Undo(DWORD count) = 0;                      // slot 7
  virtual HRESULT STDMETHODCALLTYPE Redo(DWORD count) = 0;                      // slot 8
  // Step names, newest undo (or next redo) first, in a CoTaskMemAlloc array of
  // BSTRs that the caller frees.
  virtual HRESULT STDMETHODCALLTYPE GetUndoDescriptions(BSTR** names, DWORD count, DWORD* returned) = 0;  // slot 9
  virtual HRESULT STDMETHODCALLTYPE GetRedoDescriptions(BSTR** names, DWORD count, DWORD* returned) = 0;  // slot 10
  virtual DWORD STDMETHODCALLTYPE GetUndoCount() = 0;                           // slot 11
  virtual DWORD STDMETHODCALLTYPE GetRedoCount() = 0;                           // slot 12
  virtual HRESULT STDMETHODCALLTYPE SetUndoLimit(DWORD limit) = 0;              // slot 13
  virtual LONG STDMETHODCALLTYPE GetDepth() = 0;                                // slot 14
  virtual HRESULT STDMETHODCALLTYPE Attach(IQDataLayer* layer, IQUndoItemList* list,
                                           IQTransactionListener* listener) = 0;  // slot 15
  virtual HRESULT STDMETHODCALLTYPE RemoveSteps(DWORD first, DWORD end) = 0;    // slot 16

 protected:
  ~IQTransactionTool() = default;
};

// Data layers and atoms. An atom is passed and returned as its payload pointer.
QZ_EXPORT HRESULT _qmx_CreateDataLayer(IQDataLayer** layer);
QZ_EXPORT HRESULT _qmx_AllocAtom(DWORD size, IQDataLayer* layer, void** atom);
QZ_EXPORT HRESULT _qmx_AllocAtom2(DWORD size, void* sibling, void** atom);
QZ_EXPORT HRESULT _qmx_FreeAtom(void* atom);
QZ_EXPORT HRESULT _qmx_LogConstructedAtom(void* atom);
QZ_EXPORT HRESULT _qmx_ForceModifyAtom(void* atom);
QZ_EXPORT HRESULT _qmx_BeforeModifyAtom(void* atom);
QZ_EXPORT LONG _qmx_IncrementAtomRef(void* atom);
QZ_EXPORT LONG _qmx_DecrementAtomRef(void* atom);
QZ_EXPORT DWORD _qmx_IsOriginalAtom(void* atom);
QZ_EXPORT IQDataLayer* _qmx_GetDataLayer(void* atom);
QZ_EXPORT HRESULT _qmx_SetAtomCharacter(void* atom, DWORD mask, BOOL set);
QZ_EXPORT HRESULT _qmx_GetAtomCharacter(void* atom, DWORD mask, DWORD* value);
QZ_EXPORT HRESULT _qmx_CreateImage(void* first, void* second);
QZ_EXPORT HRESULT _qmx_DataLayerLogPerformance(void* first, void* second, void* third);
QZ_EXPORT HRESULT _qmx_DataLayerFlushLog(void* argument);
QZ_EXPORT HRESULT _qmx_AtomClassStat(void* first, void* second);
QZ_EXPORT HRESULT _qmx_CreateAtomClassDbgInfo(void* first, void* second);

// Transaction tools. A null list makes the tool keep a list of its own.
QZ_EXPORT HRESULT _qmx_CreateTransactionTool(IQTransactionTool** tool, IQDataLayer* layer, IQUndoItemList* list);
QZ_EXPORT HRESULT _qmx_CreateTransactionToolEx(IQTransactionTool** tool, IQDataLayer* layer, IQUndoItemList* list,
                                               IQTransactionListener* listener);

// What an atom class's Release does: lowers the header's count and, at 0,
// clears the backup-pending bit, lets the atom drop what it holds and frees
// the block. Returns the new count.
inline ULONG QmxReleaseAtom(IQmxAtom* atom) {
  QmxAtomHeader* header = QmxAtomHeaderOf(atom);
  LONG count = --header->count;
  if (count == 0) {
    header->flags &= ~QMX_ATOM_BACKUP_PENDING;
    atom->DestroyAtom();
    _qmx_FreeAtom(atom);
  }
  return static_cast<ULONG>(count);
}
