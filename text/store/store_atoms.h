#pragma once

// Atoms of the text store and the error that carries an HRESULT from deep
// inside an edit out to the interface operation that catches it.
//
// Every table the store keeps is an ArrayAtom: an office-module atom whose
// payload is a pointer to a heap array, its size and its capacity. Undo and
// redo swap payload bytes, so the payload holds nothing that points into
// itself; the copy routine makes a fresh array and takes a reference on
// every element that holds one (ElementTraits).

#include <cstdlib>
#include <cstring>
#include <new>

#include "office/atom_guard.h"
#include "office/style_sheet.h"
#include "text/store.h"

namespace txstore {

using StoreError = office::AtomFailure;
using office::fail;
using office::guarded;
using office::requestWrite;

// Element kinds of the tables.
struct Piece {
  GCP gcp;
  FC fc;
};

struct PropEntry {
  FC fc;
  QAttrBag* bag;  // one reference
};

template <class T>
struct ElementTraits {
  static void retain(T&) {}
  static void release(T&) {}
};

template <>
struct ElementTraits<PropEntry> {
  static void retain(PropEntry& e) {
    if (e.bag) e.bag->AddRef();
  }
  static void release(PropEntry& e) {
    if (e.bag) e.bag->Release();
    e.bag = nullptr;
  }
};

class AtomBase : public IQmxAtom {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IQmxAtom || iid == IID_IUnknown) {
      *object = static_cast<IQmxAtom*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(_qmx_IncrementAtomRef(this)); }
  ULONG STDMETHODCALLTYPE Release() override { return QmxReleaseAtom(this); }
  HRESULT STDMETHODCALLTYPE Dump(void*) override { return E_NOTIMPL; }
};

// A growable array inside an atom. Writers call requestWrite(this) first
// (through the mutating members below), so that the open transaction keeps a
// copy of the array as it was.
template <class T>
class ArrayAtom final : public AtomBase {
 public:
  static ArrayAtom* create(void* sibling) {
    void* payload = nullptr;
    if (FAILED(_qmx_AllocAtom2(sizeof(ArrayAtom), sibling, &payload))) fail(E_FAIL);
    return new (payload) ArrayAtom();
  }

  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override {
    if (!info) return E_POINTER;
    *info = {sizeof(ArrayAtom), sizeof(ArrayAtom), 0, &ArrayAtom::copy};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DestroyAtom() override {
    for (LONG i = 0; i < m_size; ++i) ElementTraits<T>::release(m_data[i]);
    std::free(m_data);
    m_data = nullptr;
    m_size = m_capacity = 0;
    return S_OK;
  }

  LONG size() const { return m_size; }
  const T& operator[](LONG i) const { return m_data[i]; }
  const T* begin() const { return m_data; }
  const T* end() const { return m_data + m_size; }

  // Mutable access: the caller has asked for write access.
  T& at(LONG i) { return m_data[i]; }

  // Inserts count elements copied from values at index (taking no references:
  // the caller hands over its own).
  void insert(LONG index, const T* values, LONG count) {
    requestWrite(this);
    reserve(m_size + count);
    std::memmove(m_data + index + count, m_data + index, sizeof(T) * (m_size - index));
    std::memcpy(m_data + index, values, sizeof(T) * count);
    m_size += count;
  }
  void insert(LONG index, const T& value) { insert(index, &value, 1); }
  // Removes [first, last), releasing what the elements hold.
  void erase(LONG first, LONG last) {
    if (first >= last) return;
    requestWrite(this);
    for (LONG i = first; i < last; ++i) ElementTraits<T>::release(m_data[i]);
    std::memmove(m_data + first, m_data + last, sizeof(T) * (m_size - last));
    m_size -= last - first;
  }
  T* writable() {
    requestWrite(this);
    return m_data;
  }

 private:
  ArrayAtom() = default;
  ArrayAtom(const ArrayAtom&) = default;

  void reserve(LONG wanted) {
    if (wanted <= m_capacity) return;
    LONG capacity = m_capacity < 16 ? 16 : m_capacity;
    while (capacity < wanted) capacity = capacity + capacity / 2;
    void* grown = std::realloc(m_data, sizeof(T) * static_cast<std::size_t>(capacity));
    if (!grown) fail(E_OUTOFMEMORY);
    m_data = static_cast<T*>(grown);
    m_capacity = capacity;
  }

  static HRESULT copy(void* destination, void* source) {
    auto* from = static_cast<ArrayAtom*>(source);
    auto* to = new (destination) ArrayAtom();
    if (from->m_size) {
      to->m_data = static_cast<T*>(std::malloc(sizeof(T) * static_cast<std::size_t>(from->m_size)));
      if (!to->m_data) return E_OUTOFMEMORY;
      std::memcpy(to->m_data, from->m_data, sizeof(T) * from->m_size);
      for (LONG i = 0; i < from->m_size; ++i) ElementTraits<T>::retain(to->m_data[i]);
      to->m_size = to->m_capacity = from->m_size;
    }
    return S_OK;
  }

  T* m_data = nullptr;
  LONG m_size = 0;
  LONG m_capacity = 0;
};

using PieceVector = ArrayAtom<Piece>;
using PropTable = ArrayAtom<PropEntry>;

// The append-only text buffer. Units are never changed or removed, so an FC
// stays valid for ever and the buffer needs no copy for undo: a rolled-back
// insertion leaves units that no piece names.
class TextBuffer final : public AtomBase {
 public:
  static TextBuffer* create(void* sibling);
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override;
  HRESULT STDMETHODCALLTYPE DestroyAtom() override;

  // Appends count units and answers the FC of the first.
  FC append(const WCHAR* text, LONG count);
  const WCHAR* data() const { return m_data; }
  LONG size() const { return m_size; }

 private:
  TextBuffer() = default;
  static HRESULT copy(void* destination, void* source);
  WCHAR* m_data = nullptr;
  LONG m_size = 0;
  LONG m_capacity = 0;
};

}  // namespace txstore
