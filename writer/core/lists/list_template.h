#pragma once

// The list template: nine level records and the chain of the entries it
// numbers, in document order, ending with the template's closing entry.
//
// Invariants:
//  1. The chain runs from the closing entry's head word through the next
//     words to the closing entry, which has no next entry and lies in no
//     range: it belongs to this template alone, so a template whose
//     paragraphs are gone holds no range of the list-entry class.
//  2. Every other entry of the chain lies in one range of the class, and
//     the chain follows the order of those ranges.
//  3. The entries whose number is valid form a prefix of the chain: every
//     change of the chain takes the valid bit from the changed entry and
//     from everything behind it.
//  4. m_counters hold the counters as they stand after m_countersAfter when
//     that is set and its number still agrees with them (undo may have
//     changed it); every change of the chain or the levels clears it.

#include "platform/base/com_ptr.h"
#include "writer/core/server/ref_object.h"
#include "writer/core/lists/list_entry.h"

namespace vynlists {

class ListTemplate final : public comserver::RefObject<IQVynListTemplate, IID_IQVynListTemplate> {
 public:
  // A template with its closing entry in the data layer of the class.
  static HRESULT create(IQRangeSet* entries, IUnknown* hub, DWORD id, ListTemplate** out);

  ULONG STDMETHODCALLTYPE GetLevelCount() override { return m_levelCount; }
  HRESULT STDMETHODCALLTYPE GetLevels(UINT start, UINT count, ListLevelRecord* records) override;
  HRESULT STDMETHODCALLTYPE SetLevels(UINT start, UINT count, const ListLevelRecord* records) override;
  HRESULT STDMETHODCALLTYPE AddEntry(GCP position, UINT level, LONG mode, LONG value) override;
  HRESULT STDMETHODCALLTYPE RemoveEntry(GCP position) override;
  HRESULT STDMETHODCALLTYPE GetEntryNumber(GCP position, ListNumberInfo* info) override;
  HRESULT STDMETHODCALLTYPE CollectEntries(LONG* count, IQVynListCollector* collector,
                                           const LONG* levelFilter) override;
  HRESULT STDMETHODCALLTYPE RefreshLinkedStyle(UINT level, IQVynLinkedStyleSource* source) override;
  HRESULT STDMETHODCALLTYPE GetId(DWORD* id) override;
  HRESULT STDMETHODCALLTYPE SetLevelLink(UINT level, DWORD value, IUnknown* object) override;

  DWORD id() const { return m_id; }
  // Takes an entry of this template out of the chain (throws on a refused
  // write).
  void unlink(ListEntry* entry);
  const ListEntry* closingEntry() const { return m_closing; }

 private:
  ListTemplate() = default;
  ~ListTemplate() override;

  ListEntry* head() const { return m_closing->head; }
  LONG startOf(LONG level) const { return m_levels[level].startAt; }
  UINT definedEnd() const { return m_first + m_levelCount; }

  ListEntry* nextOfThisTemplate(IQRangeClass* range);
  void insertBefore(ListEntry* entry, ListEntry* next);
  void refreshMirrors(ListEntry* entry);
  void setState(ListEntry* entry, DWORD state);
  void invalidateFrom(ListEntry* entry);
  void invalidateAll();
  void rebuild();
  void resetCounters();
  void quickNumber(const ListEntry* entry, LONG* vector) const;
  void advance(LONG* counters, const ListEntry* entry) const;
  void countersAfter(ListEntry* entry);
  void stepCounters(ListEntry* entry);
  void numberOf(ListEntry* entry, LONG* vector);

  ListLevelRecord m_levels[kListLevelCount] = {};
  UINT m_levelCount = 0;
  UINT m_first = 0;
  LONG m_counters[kListLevelCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  // Per level, a bit for each level that restarts when this one advances.
  WORD m_dependants[kListLevelCount] = {};
  ListEntry* m_countersAfter = nullptr;
  platform::ComPtr<IQRangeSet> m_entries;
  void* m_entriesAtom = nullptr;  // the class as an atom, for allocating entries
  IUnknown* m_hub = nullptr;      // handed over at creation; not used by numbering
  DWORD m_id = 0;
  ListEntry* m_closing = nullptr;  // one reference
};

// The restart dependencies of count levels from first, as bits per level.
// E_FAIL when a level restarts after a level that is not above it.
HRESULT ComputeListDependants(const ListLevelRecord* levels, UINT first, UINT count, WORD* dependants);

}  // namespace vynlists
