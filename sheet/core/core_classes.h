#pragma once

// The classes the factory makes, and the internal containers other parts of
// the library build on.

#include <vector>

#include "sheet/core.h"
#include "sheet/core/core_object.h"

namespace nyxcore {

// Holds one execution token and owns it: destroying the holder destroys the
// token unless TakeToken handed it out first.
class CoreWordHolder final : public INYX_ValueHolder {
 public:
  ~CoreWordHolder();
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  NYXCORE_COUNTED_UNKNOWN(CoreWordHolder)
  HRESULT STDMETHODCALLTYPE SetToken(ExecToken* token) override;
  HRESULT STDMETHODCALLTYPE GetToken(ExecToken** token) override;
  HRESULT STDMETHODCALLTYPE TakeToken(ExecToken** token) override;

 private:
  ExecToken* m_token = nullptr;
};

// A list of 32-byte area records, copied whole and never interpreted.
class CoreUtility final : public INYX_CoreUtility {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  NYXCORE_COUNTED_UNKNOWN(CoreUtility)
  HRESULT STDMETHODCALLTYPE GetCount(INT* count) override;
  HRESULT STDMETHODCALLTYPE GetItem(INT index, CellArea** item) override;
  HRESULT STDMETHODCALLTYPE SetItem(INT index, const CellArea* item) override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  HRESULT STDMETHODCALLTYPE Clone(INYX_CoreUtility** list) override;
  HRESULT STDMETHODCALLTYPE Assign(INYX_CoreUtility* source) override;
  HRESULT STDMETHODCALLTYPE Append(const CellArea* item) override;
  HRESULT STDMETHODCALLTYPE AppendFrom(INYX_CoreUtility* source) override;
  HRESULT STDMETHODCALLTYPE RemoveAt(INT index) override;

 private:
  std::vector<CellArea> m_items;
};

// An empty list with count 1.
CoreUtility* CreateCoreUtility();

// A fixed number of counted object references. Index errors raise
// NYX_E_OUTOFRANGE.
class ObjectSlots {
 public:
  explicit ObjectSlots(std::size_t count) : m_slots(count, nullptr) {}
  ~ObjectSlots() { ReleaseAllSlots(); }
  ObjectSlots(const ObjectSlots&) = delete;
  ObjectSlots& operator=(const ObjectSlots&) = delete;

  // The slot's object with a reference added (null for an empty slot).
  IUnknown* GetSlot(INT index) const;
  void SetSlot(INT index, IUnknown* object);
  // Releases every object and leaves no slots at all.
  void ReleaseAllSlots();
  std::size_t size() const { return m_slots.size(); }

 private:
  std::vector<IUnknown*> m_slots;
};

// The six operations of an internal enumerator, in their slot order.
struct InternalEnumerator {
  virtual void Reset() = 0;
  virtual void Next() = 0;
  // The current record, or null after the end of the walk.
  virtual const CellArea* Current() = 0;
  virtual BYTE IsValid() = 0;
  virtual InternalEnumerator* Clone() = 0;
  virtual void Delete() = 0;

 protected:
  ~InternalEnumerator() = default;
};

// Makes a new adapter (count 1) that owns inner; a null out raises
// E_INVALIDARG (inner is then not taken).
void WrapEnumerator(INYX_AreaEnumerator** out, InternalEnumerator* inner);

// Objects whose operations belong to the calculation half: here only their
// identity and lifetime.
class CoreStoreService final : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  NYXCORE_COUNTED_UNKNOWN(CoreStoreService)
};

class CoreStyleTable final : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  NYXCORE_COUNTED_UNKNOWN(CoreStyleTable)
};

// QueryInterface for a class that answers IUnknown and one interface id.
HRESULT queryOne(IUnknown* self, REFIID own, REFIID iid, void** out);

}  // namespace nyxcore
