#include "sheet/core/book_tables.h"

#include <algorithm>

#include "sheet/core/book_init.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace nyxcore {

namespace {
INT g_nextTablesId = 0;
INT g_nextPlainId = 0;
}  // namespace

INT nextPlainId() { return g_nextPlainId++; }

// Entries live in a malloc'd array so the payload is plain bytes that undo may
// swap with a backup's (invariant 2 of the header).
class SheetListAtom final : public IQmxAtom {
 public:
  static SheetListAtom* create(IQDataLayer* layer) {
    void* payload = nullptr;
    if (FAILED(_qmx_AllocAtom(sizeof(SheetListAtom), layer, &payload)) || payload == nullptr) return nullptr;
    return new (payload) SheetListAtom();
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IQmxAtom) {
      AddRef();
      *out = static_cast<IQmxAtom*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++QmxAtomHeaderOf(this)->count); }
  ULONG STDMETHODCALLTYPE Release() override { return QmxReleaseAtom(this); }
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override {
    if (info == nullptr) return E_POINTER;
    *info = {sizeof(SheetListAtom), sizeof(SheetListAtom), 0, &SheetListAtom::copy};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DestroyAtom() override {
    std::free(m_entries);
    m_entries = nullptr;
    m_count = m_capacity = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Dump(void*) override { return S_OK; }

  INT count() const { return m_count; }
  const SheetEntry& at(INT i) const { return m_entries[i]; }

  // Each change follows the modify protocol; a refused backup raises
  // E_ACCESSDENIED before anything changes.
  void beforeWrite() {
    if (QmxAtomNeedsBackup(this) && FAILED(_qmx_ForceModifyAtom(this))) raise(E_ACCESSDENIED);
  }
  void insert(INT index, const SheetEntry& entry) {
    reserve(m_count + 1);
    beforeWrite();
    std::memmove(m_entries + index + 1, m_entries + index, sizeof(SheetEntry) * static_cast<std::size_t>(m_count - index));
    m_entries[index] = entry;
    ++m_count;
  }
  void erase(INT first, INT count) {
    beforeWrite();
    std::memmove(m_entries + first, m_entries + first + count,
                 sizeof(SheetEntry) * static_cast<std::size_t>(m_count - first - count));
    m_count -= count;
  }

 private:
  SheetListAtom() = default;

  // Growth makes a new array: the old one may belong to an undo backup's
  // copy only after the backup is taken, so the backup is taken first.
  void reserve(INT needed) {
    if (needed <= m_capacity) return;
    beforeWrite();
    INT capacity = m_capacity == 0 ? 4 : m_capacity * 2;
    while (capacity < needed) capacity *= 2;
    auto* grown = static_cast<SheetEntry*>(std::malloc(sizeof(SheetEntry) * static_cast<std::size_t>(capacity)));
    if (grown == nullptr) raise(E_OUTOFMEMORY);
    if (m_count > 0) std::memcpy(grown, m_entries, sizeof(SheetEntry) * static_cast<std::size_t>(m_count));
    std::free(m_entries);
    m_entries = grown;
    m_capacity = capacity;
  }

  static HRESULT copy(void* destination, void* source) {
    auto* from = static_cast<SheetListAtom*>(source);
    auto* to = new (destination) SheetListAtom();
    if (from->m_count > 0) {
      to->m_entries = static_cast<SheetEntry*>(std::malloc(sizeof(SheetEntry) * static_cast<std::size_t>(from->m_count)));
      if (to->m_entries == nullptr) return E_OUTOFMEMORY;
      std::memcpy(to->m_entries, from->m_entries, sizeof(SheetEntry) * static_cast<std::size_t>(from->m_count));
      to->m_count = to->m_capacity = from->m_count;
    }
    return S_OK;
  }

  SheetEntry* m_entries = nullptr;
  INT m_count = 0;
  INT m_capacity = 0;
};

CalcHalfMakers& calcHalfMakers() {
  static CalcHalfMakers makers = BookCalcHalfMakers();
  return makers;
}

BookTables::BookTables(IQDataLayer* layer) : id(g_nextTablesId++) {
  sheetList = SheetListAtom::create(layer);
  if (sheetList == nullptr) raise(E_OUTOFMEMORY);
  // A maker that fails leaves nothing behind: the destructor does not run for
  // a constructor that throws.
  try {
    const CalcHalfMakers& makers = calcHalfMakers();
    if (makers.makeAreaGroups != nullptr) areaGroups = makers.makeAreaGroups(layer);
    if (makers.makeNameTable != nullptr) names = makers.makeNameTable(layer);
  } catch (...) {
    ClearBookTables();
    throw;
  }
}

BookTables::~BookTables() { ClearBookTables(); }

BookTables* CreateBookTables(IQDataLayer* layer) { return new BookTables(layer); }
void DestroyBookTables(BookTables* tables) { delete tables; }

void BookTables::ClearBookTables() {
  if (sheetList != nullptr) {
    // The listed sheets first, last to first, then those removed from the
    // list; each once (invariant 3).
    std::vector<SheetData*> gone;
    gone.reserve(ownedSheets.size() + static_cast<std::size_t>(sheetList->count()));
    for (INT i = sheetList->count() - 1; i >= 0; --i) gone.push_back(sheetList->at(i).sheet);
    for (auto it = ownedSheets.rbegin(); it != ownedSheets.rend(); ++it)
      if (std::find(gone.begin(), gone.end(), *it) == gone.end()) gone.push_back(*it);
    if (sheetList->count() > 0) sheetList->erase(0, sheetList->count());
    for (SheetData* sheet : gone) {
      sheet->Clear();
      sheet->Delete();
    }
    ownedSheets.clear();
    sheetList->Release();
    sheetList = nullptr;
  }
  formats.clear();
  fonts.clear();
  styles.clear();
  numberFormats.clear();
  if (areaGroups != nullptr) {
    areaGroups->ReleaseInner();
    delete areaGroups;
    areaGroups = nullptr;
  }
  if (names != nullptr) {
    names->Destroy();
    delete names;
    names = nullptr;
  }
}

HRESULT BookPalette::GetColor(BYTE index, DWORD* value) const {
  if (value == nullptr || index >= m_colors.size()) return E_INVALIDARG;
  *value = m_colors[index];
  return S_OK;
}

void BookPalette::SetColor(BYTE index, DWORD value) {
  if (index >= m_colors.size()) m_colors.resize(static_cast<std::size_t>(index) + 1, 0);
  m_colors[index] = value;
}

HRESULT BookPalette::SetColors(const DWORD* values, INT count) {
  if (count < 0 || count > kMaxColors || (values == nullptr && count > 0)) return E_INVALIDARG;
  m_colors.assign(values, values + count);
  return S_OK;
}

INT BookTables::sheetCount() const { return sheetList != nullptr ? sheetList->count() : 0; }
SheetEntry BookTables::sheetEntry(INT index) const {
  if (sheetList == nullptr || index < 0 || index >= sheetList->count()) raise(NYX_E_OUTOFRANGE);
  return sheetList->at(index);
}

INT BookTables::FindSheet(const SheetData* sheet) const {
  if (sheet == nullptr) raise(E_INVALIDARG);
  for (INT i = 0; i < sheetCount(); ++i)
    if (sheetList->at(i).sheet->id == sheet->id) return i;
  return -1;
}

void BookTables::InsertSheet(SheetData* sheet, INT index) {
  if (sheet == nullptr) raise(E_INVALIDARG);
  if (sheetList == nullptr) raise(E_UNEXPECTED);
  INT count = sheetList->count();
  if (index == -3) index = count;
  if (index < 0 || index > count) raise(NYX_E_OUTOFRANGE);
  // Room is made first, so the sheet is listed and owned or neither.
  const bool known = std::find(ownedSheets.begin(), ownedSheets.end(), sheet) != ownedSheets.end();
  if (!known) ownedSheets.reserve(ownedSheets.size() + 1);
  sheetList->insert(index, {sheet->kind, sheet, sheet->kind == 1 ? sheet : nullptr});
  if (!known) ownedSheets.push_back(sheet);
  sheet->owner = this;
  RefreshSheetPositions();
}

void BookTables::RemoveSheets(INT first, INT last) {
  INT count = sheetCount();
  if (first < 0 || first >= count || last < first) return;
  INT end = last >= count ? count : last + 1;
  std::vector<SheetData*> removed;
  for (INT i = first; i < end; ++i) removed.push_back(sheetList->at(i).sheet);
  sheetList->erase(first, end - first);
  for (SheetData* sheet : removed) sheet->position = -1;
  RefreshSheetPositions();
}

void BookTables::MoveSheets(INT first, INT last, INT offset) {
  INT count = sheetCount();
  if (offset == 0 || first < 0 || first > last || last >= count || first + offset < 0 || last + offset >= count ||
      last - first + 1 >= count)
    raise(E_INVALIDARG);
  std::vector<SheetEntry> block;
  for (INT i = first; i <= last; ++i) block.push_back(sheetList->at(i));
  sheetList->erase(first, last - first + 1);
  INT at = first + offset;
  for (const SheetEntry& entry : block) sheetList->insert(at++, entry);
  RefreshSheetPositions();
}

void BookTables::RefreshSheetPositions() {
  for (INT i = 0; i < sheetCount(); ++i) sheetList->at(i).sheet->UpdatePosition();
}

SheetData::SheetData(INT kind_) : id(nextPlainId() | 0x10000000), kind(kind_) {}

void SheetData::DeleteWithFlags(DWORD) { Delete(); }

void SheetData::Clear() {
  owner = nullptr;
  slots.ReleaseAllSlots();
}

INT SheetData::UpdatePosition() {
  position = owner != nullptr ? owner->FindSheet(this) : -1;
  return position;
}

}  // namespace nyxcore
