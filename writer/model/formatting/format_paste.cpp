#include "writer/model/formatting/format_paste.h"

#include <dlfcn.h>

#include <cstdarg>
#include <iterator>
#include <string>

#include "platform/base/sync.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"

namespace vyn {
namespace {

// Character attributes that a paste pins when the text only inherits them.
constexpr DWORD kPinnedChar[] = {13, 8,  9,  10, 11, 12, 14, 18, 43, 15, 16, 17, 19, 20, 21, 23, 24, 25,
                                 26, 27, 28, 29, 30, 22, 31, 32, 33, 34, 36, 38, 39, 40, 44, 47, 48};
// Paragraph attributes likewise: 15 and 51 to 55 are buffers.
constexpr DWORD kPinnedPara[] = {8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27,
                                 28, 29, 30, 31, 32, 33, 36, 37, 38, 39, 40, 48, 49, 50, 51, 52, 53, 54, 55};

IQDiagStrategy* g_installed = nullptr;
IQDiagStrategy* g_module = nullptr;
bool g_moduleFetched = false;

std::u16string modulePath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&modulePath), &info) == 0 || info.dli_fname == nullptr) return u"";
  std::u16string path;
  for (const char* c = info.dli_fname; *c != 0; ++c) path.push_back(static_cast<unsigned char>(*c));
  return path;
}

IQDiagStrategy* strategy() {
  if (g_installed != nullptr) return g_installed;
  if (!g_moduleFetched) {
    g_moduleFetched = true;
    g_module = _Xstrategy(modulePath().c_str());
  }
  return g_module;
}

void trace(const WCHAR* format, ...) {
  IQDiagStrategy* target = strategy();
  if (target == nullptr) return;
  va_list args;
  va_start(args, format);
  target->Trace(0, format, args);
  va_end(args);
}

// Times a paste from construction to destruction.
class TimingScope {
 public:
  explicit TimingScope(const WCHAR* name, const WCHAR* label = nullptr)
      : m_name(name), m_label(label), m_start(GetTickCount()) {}
  ~TimingScope() {
    if (m_name == nullptr) return;
    LONG elapsed = static_cast<LONG>(GetTickCount() - m_start);
    if (m_label != nullptr)
      trace(u"---> End %s - %s, Ellapse %d(0x%.4x) ticks.\n", m_name, m_label, elapsed, elapsed);
    else
      trace(u"---> End %s, Ellapse %d(0x%.4x) ticks.\n", m_name, elapsed, elapsed);
  }
  TimingScope(const TimingScope&) = delete;
  TimingScope& operator=(const TimingScope&) = delete;

 private:
  const WCHAR* m_name;
  const WCHAR* m_label;
  DWORD m_start;
};

DWORD idIn(const AttrDefTable* table, DWORD index) { return table->entries[index].id; }

// Stores the set's default for every listed attribute that *bag only
// inherits along its base chain (the text's style), unsharing *bag first.
void pinInherited(QAttrBag** bag, const AttrDefTable* set, const DWORD* indexes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    DWORD index = indexes[i];
    if (index >= set->count || index >= (*bag)->table->count) continue;
    // A bag over another table (the text store's own) is pinned where its
    // entry has the set's kind.
    DWORD id = idIn(set, index);
    if ((*bag)->table->entries[index].id != id || !attrOnlyInherited(*bag, id)) continue;
    if (FAILED(AttrBagMakeUnique(bag))) return;
    AttrBagSet(*bag, id, set->entries[index].defaultValue);
  }
}

// An unshared copy of bag without changed marks, carrying bag as its
// reference bag; null when memory runs out.
QAttrBag* copyWithReference(QAttrBag* bag) {
  QAttrBag* copy = nullptr;
  if (FAILED(AttrBagCreate(bag->table, &copy))) return nullptr;
  if (FAILED(AttrBagCopyInto(bag, copy))) {
    copy->Release();
    return nullptr;
  }
  for (DWORD g = 0; g < copy->groupCount(); ++g) {
    AttrGroup* mine = copy->groups[g];
    if (mine == nullptr) continue;
    const AttrGroup* theirs = bag->groups[g];
    DWORD present = mine->flags & kAttrPresentBits;
    DWORD marks = theirs != nullptr ? theirs->flags & (present << kAttrMarkShift) : 0;
    mine->flags = present | marks;
  }
  bag->AddRef();
  copy->linked = bag;
  return copy;
}

}  // namespace

void SetPasteTraceStrategy(IQDiagStrategy* strategy) { g_installed = strategy; }

HRESULT PasteCharFormat(IQAttrSource* characters, QAttrBag* copied) {
  if (copied == nullptr) return S_FALSE;
  if (characters == nullptr) return E_INVALIDARG;
  TimingScope timing(u"paste_chpx");
  // What differs from the copy is taken away.
  BagRef current;
  if (SUCCEEDED(characters->GetAttrs(current.put(), nullptr, QATTR_GET_MERGED, 0)) && current.get() != nullptr) {
    QAttrBag* differing = current.detach();
    if (SUCCEEDED(AttrBagDropUnchanged(&differing, copied))) characters->ApplyAttrs(differing, QATTR_APPLY_RESET);
    differing->Release();
  }
  // What the text now only inherits from its style is pinned to the defaults.
  if (SUCCEEDED(characters->GetAttrs(current.put(), nullptr, QATTR_GET_MERGED, 0)) && current.get() != nullptr) {
    QAttrBag* pinned = current.get();
    pinned->AddRef();
    pinInherited(&pinned, GetCharAttrDefs(), kPinnedChar, std::size(kPinnedChar));
    characters->ApplyAttrs(pinned, QATTR_APPLY_SET);
    pinned->Release();
    characters->ApplyAttrs(current.get(), QATTR_APPLY_SET);
  }
  characters->ApplyAttrs(copied, QATTR_APPLY_SET);
  return S_OK;
}

HRESULT PasteParaFormat(IQAttrSource* paragraphs, QAttrBag* copied) {
  if (paragraphs == nullptr || copied == nullptr) return E_INVALIDARG;
  TimingScope timing(u"paste_papx");
  BagRef read;
  if (SUCCEEDED(paragraphs->GetAttrs(read.put(), nullptr, QATTR_GET_MERGED, 0)) && read.get() != nullptr) {
    QAttrBag* held = read.detach();
    if (held->linked == nullptr) {
      QAttrBag* copy = copyWithReference(held);
      held->Release();
      held = copy;
    }
    if (held != nullptr) {
      pinInherited(&held, GetParaAttrDefs(), kPinnedPara, std::size(kPinnedPara));
      paragraphs->ApplyAttrs(held, QATTR_APPLY_SET);
      QAttrBag* reference = held->linked;
      reference->AddRef();
      held->Release();
      if (SUCCEEDED(AttrBagDropUnchanged(&reference, copied))) paragraphs->ApplyAttrs(reference, QATTR_APPLY_RESET);
      reference->Release();
    }
  }
  paragraphs->ApplyAttrs(copied, QATTR_APPLY_SET);
  return S_OK;
}

}  // namespace vyn
