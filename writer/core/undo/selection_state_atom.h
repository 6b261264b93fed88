#pragma once

// SelectionStateAtom: a saved selection record kept in an atom of the
// document's data layer, so that every undo step carries the selection of
// its start and its end. The payload holds the size and a heap buffer; the
// layer's backup copies the buffer, so every backup owns its bytes, and undo
// and redo swap the payloads (size and pointer) whole.

#include "office/data_layer.h"

namespace vyn::undo {

class SelectionStateAtom final : public IQmxAtom {
 public:
  // A new atom of the layer with one reference for the caller; null when the
  // layer cannot make one.
  static SelectionStateAtom* create(IQDataLayer* layer, HRESULT* result);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override;
  HRESULT STDMETHODCALLTYPE DestroyAtom() override;
  HRESULT STDMETHODCALLTYPE Dump(void* target) override;

  const BYTE* data() const { return m_bytes; }
  DWORD size() const { return m_size; }

  // Replaces the record after taking write access (E_ACCESSDENIED when the
  // layer refuses it); the atom is unchanged on failure.
  HRESULT store(const BYTE* bytes, DWORD size);

 private:
  SelectionStateAtom() = default;
  static HRESULT copy(void* destination, void* source);

  DWORD m_size = 0;
  BYTE* m_bytes = nullptr;  // malloc'ed, m_size bytes
};

}  // namespace vyn::undo
