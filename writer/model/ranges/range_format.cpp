// Handing whole formatting objects to a range: put_Font, put_ParagraphFormat,
// put_PageSetup, and the Borders of a range, which are the character
// borders inside one paragraph and the paragraph borders otherwise.
#include "writer/model/ranges/api_range.h"

#include "writer/model/formatting/undo_step.h"
#include "writer/pages.h"
#include "writer/paragraph_format.h"

namespace vyn {

namespace {

constexpr WCHAR kMark = 13;

// The attribute source of one of the system's own formatting objects, found
// through its class name; null for a foreign object or an object without a
// source.
template <typename Face>
IQAttrSource* formattingSource(IDispatch* object, const OLECHAR* className) {
  if (object == nullptr) return nullptr;
  auto* found = static_cast<ApiObject<Face>*>(CastObject(object, className));
  return found != nullptr ? found->source() : nullptr;
}

bool isOwnObject(IDispatch* object, const OLECHAR* className) {
  return object != nullptr && CastObject(object, className) != nullptr;
}

// Reads other's formatting and writes it to target with the given mode.
HRESULT copyFormatting(IQAttrSource* other, LONG getMode, LONG getDifference, IQAttrSource* target, LONG applyMode) {
  QAttrBag* bag = nullptr;
  HRESULT hr = other->GetAttrs(&bag, nullptr, getMode, getDifference);
  if (SUCCEEDED(hr) && bag == nullptr) hr = E_FAIL;
  if (SUCCEEDED(hr)) hr = target->ApplyAttrs(bag, applyMode);
  if (bag != nullptr) bag->Release();
  return hr;
}

}  // namespace

HRESULT QVynRange::put_Font(IDispatch* font) {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Range.put_Font");
  if (!isOwnObject(font, u"QApiFont")) return hr = E_INVALIDARG;
  IQAttrSource* other = formattingSource<_Font>(font, u"QApiFont");
  if (other == nullptr) return hr = E_ACCESSDENIED;
  return hr = copyFormatting(other, QATTR_GET_MERGED, 0, &m_charSource, static_cast<LONG>(TX_PROPS_REPLACE));
}

HRESULT QVynRange::put_ParagraphFormat(IDispatch* format) {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Range.put_ParagraphFormat");
  if (!isOwnObject(format, u"QParagraphFormat")) return hr = E_INVALIDARG;
  IQAttrSource* other = formattingSource<_ParagraphFormat>(format, u"QParagraphFormat");
  if (other == nullptr) return hr = E_ACCESSDENIED;
  return hr = copyFormatting(other, QATTR_GET_MERGED, 0, &m_paraSource, static_cast<LONG>(TX_PROPS_MERGE));
}

HRESULT QVynRange::put_PageSetup(IDispatch* setup) {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Range.put_PageSetup");
  if (m_text.story() != VYN_STORY_MAIN) {
    // Outside the main text the section's own start range carries the setup.
    IDispatch* sectionStart = GetSectionStartRange();
    auto* range = sectionStart != nullptr ? static_cast<Range*>(CastObject(sectionStart, u"QVynRange")) : nullptr;
    if (range == nullptr || range == static_cast<Range*>(this)) return hr = E_ACCESSDENIED;
    return hr = range->put_PageSetup(setup);
  }
  if (!isOwnObject(setup, u"QPageSetup")) return hr = E_INVALIDARG;
  IQAttrSource* other = formattingSource<PageSetup>(setup, u"QPageSetup");
  if (other == nullptr) return hr = E_ACCESSDENIED;
  return hr = copyFormatting(other, QATTR_GET_MERGED, 1, &m_sectSource, static_cast<LONG>(TX_PROPS_MERGE));
}

// True when the range lies inside one paragraph and does not take its mark:
// its borders are then the character borders.
HRESULT QVynRange::bordersAreCharacters(bool* characters) {
  *characters = true;
  const LONG start = m_text.start();
  const LONG end = m_text.end();
  if (start == end) return S_OK;
  TxSpan para{0, 0};
  HRESULT hr = m_text.paragraphAt(start, &para, nullptr);
  if (FAILED(hr)) return hr;
  if (end > para.gcp + para.ccp) {
    *characters = false;
    return S_OK;
  }
  WCHAR last = 0;
  hr = m_text.charAt(end - 1, &last);
  if (FAILED(hr)) return hr;
  *characters = last != kMark;
  return S_OK;
}

HRESULT QVynRange::get_Borders(IDispatch** borders) {
  if (borders == nullptr) return E_INVALIDARG;
  *borders = nullptr;
  bool characters = true;
  HRESULT hr = bordersAreCharacters(&characters);
  if (FAILED(hr)) return hr;
  IDispatch* owner = nullptr;
  hr = characters ? get_Font(&owner) : get_ParagraphFormat(&owner);
  if (FAILED(hr)) return hr;
  if (owner == nullptr) return E_FAIL;
  Borders* found = nullptr;
  if (characters) {
    _Font* font = nullptr;
    hr = owner->QueryInterface(IID__Font, reinterpret_cast<void**>(&font));
    if (SUCCEEDED(hr)) {
      hr = font->get_Borders(&found);
      font->Release();
    }
  } else {
    _ParagraphFormat* format = nullptr;
    hr = owner->QueryInterface(IID__ParagraphFormat, reinterpret_cast<void**>(&format));
    if (SUCCEEDED(hr)) {
      hr = format->get_Borders(&found);
      format->Release();
    }
  }
  owner->Release();
  *borders = found;
  return hr;
}

HRESULT QVynRange::put_Borders(IDispatch* borders) {
  IDispatch* owner = nullptr;
  HRESULT hr = get_ParagraphFormat(&owner);
  if (FAILED(hr)) return hr;
  if (owner == nullptr) return E_FAIL;
  _ParagraphFormat* format = nullptr;
  Borders* given = nullptr;
  hr = owner->QueryInterface(IID__ParagraphFormat, reinterpret_cast<void**>(&format));
  owner->Release();
  if (FAILED(hr)) return hr;
  if (borders != nullptr && FAILED(borders->QueryInterface(IID_Borders, reinterpret_cast<void**>(&given))))
    hr = E_INVALIDARG;
  else
    hr = format->put_Borders(given);
  if (given != nullptr) given->Release();
  format->Release();
  return hr;
}

}  // namespace vyn
