#pragma once

// What the story and section services share: the error that carries an
// HRESULT out of a change to the interface that catches it, write access to
// an atom, the count of live objects and small owning holders.

#include <atomic>
#include <new>

#include "office/attr_bag.h"
#include "office/atom_guard.h"
#include "office/data_layer.h"
#include "office/style_sheet.h"
#include "text/store.h"

namespace vynstories {

using StoryError = office::AtomFailure;
using office::check;
using office::fail;
using office::guarded;
using office::requestWrite;

// Objects of these services alive now (atoms and heap objects alike).
std::atomic<LONG>& liveObjects();

// One reference on an interface, dropped when the holder goes.
template <class T>
class Held {
 public:
  Held() = default;
  explicit Held(T* object) : m_object(object) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() { reset(); }
  T** put() {
    reset();
    return &m_object;
  }
  void reset(T* object = nullptr) {
    if (m_object) m_object->Release();
    m_object = object;
  }
  T* get() const { return m_object; }
  T* operator->() const { return m_object; }
  T* detach() {
    T* object = m_object;
    m_object = nullptr;
    return object;
  }

 private:
  T* m_object = nullptr;
};

using BagHolder = Held<QAttrBag>;

// A fresh empty bag of the table; throws when memory runs out.
inline QAttrBag* newBag(const AttrDefTable* table) {
  QAttrBag* bag = nullptr;
  check(AttrBagCreate(table, &bag));
  return bag;
}

// A private copy of a bag (one reference) that may be written.
inline QAttrBag* privateCopy(QAttrBag* bag) {
  bag->AddRef();
  QAttrBag* copy = bag;
  HRESULT hr = AttrBagMakeUnique(&copy);
  if (FAILED(hr)) {
    copy->Release();
    fail(hr);
  }
  return copy;
}

// What every atom of these services answers to the data layer: its size and
// its copy function (Derived::copy, which constructs a backup in place).
template <class Derived>
class AtomObject : public IQmxAtom {
 public:
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override {
    if (!info) return E_POINTER;
    *info = {sizeof(Derived), sizeof(Derived), 0, &Derived::copy};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Dump(void*) override { return E_NOTIMPL; }

 protected:
  IQmxAtom* atom() { return this; }
  ULONG addAtomRef() { return static_cast<ULONG>(_qmx_IncrementAtomRef(atom())); }
  ULONG releaseAtom() { return QmxReleaseAtom(atom()); }
};

// Inserts one mark character. When the stream reports a failure although the
// mark went in (a listener refused the change), the mark is taken out again,
// so a failed creation leaves no mark behind.
HRESULT insertMark(IQTextStream* stream, GCP at, WCHAR mark, QAttrBag* chars, QAttrBag* paragraph, BOOL breakFlag);

}  // namespace vynstories
