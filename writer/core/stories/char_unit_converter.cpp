// The character unit converter: turns a number of characters into twips by
// the width of one character of the document's base style (style 0).
//
// The unit is measured when the converter is made and again at every
// document-wide change the event hub reports (mask 8); in between it answers
// from the stored unit. The hub does not reference its listeners, so the
// converter takes itself off the hub when it goes.

#include <cmath>
#include <limits>

#include "writer/core/stories/sections.h"
#include "writer/common/attr_sets.h"

namespace vynstories {
namespace {

constexpr DWORD kDocumentWideMask = 0x8;
constexpr DWORD kCharSize = 11, kCharScaling = 26, kCharSpacing = 27;

bool characterBag(const QAttrBag* bag) { return bag && bag->table->count == vyn::chr::kCount; }

// The character bag of the base style: its own when it is one, else its
// linked character style's; null when neither is.
QAttrBag* baseStyleCharacters(IQStyleSheet* sheet) {
  if (!sheet) return nullptr;
  Held<IQStyle> style;
  if (FAILED(sheet->GetStyleById(0, style.put())) || !style.get()) return nullptr;
  QAttrBag* own = QSheetStyleLayoutOf(style.get())->bag;
  if (characterBag(own)) return own;
  Held<IQStyle> link;
  if (FAILED(style->GetLink(link.put())) || !link.get()) return nullptr;
  QAttrBag* linked = QSheetStyleLayoutOf(link.get())->bag;
  return characterBag(linked) ? linked : nullptr;
}

LONG measureUnit(IQStyleSheet* sheet) {
  QAttrBag* bag = baseStyleCharacters(sheet);
  BagHolder fallback;
  if (!bag) {
    if (FAILED(AttrBagCreate(vyn::GetCharAttrDefs(), fallback.put()))) return 0;
    bag = fallback.get();
  }
  const AttrDefTable* table = bag->table;
  DWORD inherited = 0;
  auto size = static_cast<LONG>(AttrBagGetInherited(bag, table->entries[kCharSize].id, &inherited));
  auto scaling = static_cast<LONG>(AttrBagGetInherited(bag, table->entries[kCharScaling].id, &inherited));
  auto spacing = static_cast<LONG>(AttrBagGetInherited(bag, table->entries[kCharSpacing].id, &inherited));
  double unit = static_cast<double>(size) * scaling * 0.01 + 2.0 * spacing;
  return static_cast<LONG>(std::trunc(unit));
}

class QVynCharUnitConverter final : public IQCharUnitConverter, public IQTextEditListener {
 public:
  QVynCharUnitConverter(IQEventHub* hub, IQStyleSheet* sheet) : m_hub(hub), m_sheet(sheet) { ++liveObjects(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IQCharUnitConverter) {
      *object = static_cast<IQCharUnitConverter*>(this);
    } else if (iid == IID_IQTextEditListener) {
      *object = static_cast<IQTextEditListener*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

  LONG STDMETHODCALLTYPE CharsToTwips(float characters) override {
    double twips = static_cast<double>(m_unit) * static_cast<double>(characters);
    if (!(twips >= std::numeric_limits<LONG>::min())) return std::numeric_limits<LONG>::min();
    if (twips > std::numeric_limits<LONG>::max()) return std::numeric_limits<LONG>::max();
    return static_cast<LONG>(std::trunc(twips));
  }

  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP, CCP, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP, CCP, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP, CCP, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD) override {
    m_unit = measureUnit(m_sheet);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP, CCP, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP, CCP, DWORD) override { return E_NOTIMPL; }

  HRESULT start() {
    m_unit = measureUnit(m_sheet);
    HRESULT hr = m_hub ? m_hub->AddListener(kDocumentWideMask, nullptr, this) : S_OK;
    if (SUCCEEDED(hr)) m_listening = m_hub != nullptr;
    return hr;
  }

 private:
  ~QVynCharUnitConverter() {
    if (m_listening) m_hub->RemoveListener(this);
    --liveObjects();
  }

  std::atomic<ULONG> m_refs{1};
  IQEventHub* m_hub;       // not owned: the document's, lives as long as it
  IQStyleSheet* m_sheet;   // not owned
  LONG m_unit = 0;
  bool m_listening = false;
};

}  // namespace
}  // namespace vynstories

HRESULT CreateStyleWatch(IQEventHub* hub, IQStyleSheet* sheet, IQCharUnitConverter** converter) {
  if (!converter) return E_POINTER;
  *converter = nullptr;
  if (!hub || !sheet) return E_INVALIDARG;
  auto* created = new (std::nothrow) vynstories::QVynCharUnitConverter(hub, sheet);
  if (!created) return E_OUTOFMEMORY;
  HRESULT hr = created->start();
  if (FAILED(hr)) {
    created->Release();
    return hr;
  }
  *converter = created;
  return S_OK;
}
