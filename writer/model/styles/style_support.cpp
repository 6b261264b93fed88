// Chains of styles and the lookup that Styles.Item and the Style setters
// share.

#include "writer/model/styles/style_internal.h"

namespace vyn {

IQStyle* ResolveForwardingStyle(IQStyle* style) {
  for (int depth = 0; style != nullptr && depth < kAttrMaxChainDepth; ++depth) {
    QSheetStyleLayout* layout = QSheetStyleLayoutOf(style);
    if ((layout->flags & QMX_STYLE_FORWARDING) == 0) return style;
    style = layout->bag != nullptr ? static_cast<IQStyle*>(AttrBagGetBase(layout->bag)) : nullptr;
  }
  return nullptr;
}

IQStyle* StyleBaseOf(IQStyle* style) {
  if (style == nullptr) return nullptr;
  QAttrBag* bag = QSheetStyleLayoutOf(style)->bag;
  return bag != nullptr ? ResolveForwardingStyle(static_cast<IQStyle*>(AttrBagGetBase(bag))) : nullptr;
}

IQStyle* StyleLinkOf(IQStyle* style) {
  IQStyle* link = nullptr;
  if (style == nullptr || FAILED(style->GetLink(&link)) || link == nullptr) return nullptr;
  link->Release();  // the sheet (or the pair of free-standing copies) keeps it
  return ResolveForwardingStyle(link);
}

HRESULT FindSheetStyle(IQStyleSheet* sheet, const VARIANT* index, IQStyle** style) {
  if (style == nullptr) return E_INVALIDARG;
  *style = nullptr;
  if (index == nullptr) return E_FAIL;
  if (sheet == nullptr) return E_ACCESSDENIED;
  VARTYPE type = index->vt;
  const VARIANT* value = index;
  if (type == (VT_BYREF | VT_VARIANT) && index->pvarVal != nullptr) {
    value = index->pvarVal;
    type = value->vt;
  }
  try {
    if (type == VT_I2 || type == VT_I4 || type == (VT_BYREF | VT_I2) || type == (VT_BYREF | VT_I4)) {
      LONG number = 0;
      switch (type) {
        case VT_I2: number = value->iVal; break;
        case VT_I4: number = value->lVal; break;
        case VT_BYREF | VT_I2: number = value->piVal != nullptr ? *value->piVal : 0; break;
        default: number = value->plVal != nullptr ? *value->plVal : 0; break;
      }
      if (number < 0) {
        IQStyle* found = nullptr;
        if (FAILED(sheet->GetStyleById(static_cast<DWORD>(-(static_cast<LONGLONG>(number)) - 1), &found)) ||
            found == nullptr)
          return E_OUTOFMEMORY;
        *style = found;
        return S_OK;
      }
      if (number == 0) return S_OK;
      IQStyleEnum* walk = nullptr;
      if (FAILED(sheet->CreateEnum(&walk)) || walk == nullptr) return E_ACCESSDENIED;
      walk->Reset();
      if (number > 1 && walk->Skip(static_cast<DWORD>(number - 1)) != S_OK) {
        walk->Release();
        return S_OK;
      }
      IQStyle* found = nullptr;
      DWORD fetched = 0;
      if (walk->Next(1, &found, &fetched) != S_OK || fetched != 1) found = nullptr;
      walk->Release();
      *style = found;
      return S_OK;
    }
    const OLECHAR* name = nullptr;
    if (type == VT_BSTR) {
      name = value->bstrVal;
    } else if (type == (VT_BYREF | VT_BSTR)) {
      name = value->pbstrVal != nullptr ? *value->pbstrVal : nullptr;
    } else {
      return S_OK;
    }
    if (name == nullptr || name[0] == 0) return S_OK;
    IQStyle* found = nullptr;
    if (FAILED(sheet->GetStyleByName(name, &found))) found = nullptr;
    *style = found;
    return S_OK;
  } catch (const QmxAccessDenied& denied) {
    return denied.code;
  }
}

}  // namespace vyn
