// The Styles collection of a document: styles by position, built-in
// constant or name, new user styles (a paragraph style comes with its hidden
// linked character style), enumeration and the count of styles in use. Each
// _NewEnum detaches the Style objects of the previous one.

#include <string>
#include <vector>

#include "office/style_sheet.h"
#include "platform/com/invoker.h"
#include "writer/model/formatting/dispatch_args.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/api_errors.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/styles/style_internal.h"
#include "writer/ranges.h"

namespace vyn {
namespace {

TypeInfoHolder g_stylesType{&IID_Styles};

class QApiStyles final : public ApiObject<Styles> {
 public:
  QApiStyles(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IQStyleSheet* sheet)
      : ApiObject(g_stylesType, parent, application, document, nullptr), m_sheet(sheet) {
    m_sheet->AddRef();
  }
  ~QApiStyles() override {
    dropItems();
    m_sheet->Release();
  }

  HRESULT STDMETHODCALLTYPE get_Description(BSTR* description) override {
    if (description == nullptr) return E_INVALIDARG;
    std::u16string text = u"Styles(type:COLLECT)\nCount";
    LONG count = 0;
    if (SUCCEEDED(get_Count(&count))) {
      std::string digits = std::to_string(count);
      text += u"(" + std::u16string(digits.begin(), digits.end()) + u") ";
    } else {
      text += u"(error) ";
    }
    *description = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *description != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) override {
    if (enumerator == nullptr) return E_INVALIDARG;
    *enumerator = nullptr;
    HRESULT hr = refreshItems();
    if (FAILED(hr)) return hr;
    IEnumVARIANT* made = nullptr;
    hr = NewEnumOverItems(m_items.data(), static_cast<ULONG>(m_items.size()), &made);
    *enumerator = made;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = static_cast<LONG>(m_sheet->GetCount());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Item(VARIANT* index, Style** style) override {
    if (style == nullptr) return E_INVALIDARG;
    *style = nullptr;
    IQStyle* found = nullptr;
    HRESULT hr = FindSheetStyle(m_sheet, index, &found);
    if (FAILED(hr) || found == nullptr) return hr;
    IDispatch* object = nullptr;
    hr = CreateApiStyle(parent(), application(), document(), found, &object);
    found->Release();
    *style = static_cast<Style*>(object);
    return hr;
  }
  // A refused or failed step takes back the styles made in it and answers
  // its failure with a null out (a used name: 0x800A0BBC).
  HRESULT STDMETHODCALLTYPE Add(BSTR name, VARIANT* type, Style** style) override {
    if (style == nullptr) return E_INVALIDARG;
    *style = nullptr;
    LONG kind = vynStyleTypeParagraph;
    if (type != nullptr && type->vt != VT_ERROR && type->vt != VT_EMPTY) {
      VARIANT number;
      VariantInit(&number);
      kind = SUCCEEDED(VariantChangeType(&number, type, 0, VT_I4)) ? number.lVal : 0;
    }
    if (kind < vynStyleTypeParagraph || kind > vynStyleTypeList) kind = 0;
    const OLECHAR* text = name != nullptr ? name : u"";
    HRESULT hr = E_FAIL;
    Style* made = nullptr;
    {
      UndoStepGuard guard(undo(), &hr, u"VBA-Styles.Add");
      try {
        hr = createSheetStyle(text, kind, true, &made);
        if (SUCCEEDED(hr) && kind == vynStyleTypeParagraph) {
          std::u16string charName = std::u16string(text) + u" Char";
          Style* character = nullptr;
          hr = createSheetStyle(charName.c_str(), vynStyleTypeCharacter, false, &character);
          if (SUCCEEDED(hr)) hr = character->put_Hidden(VARIANT_TRUE);
          if (SUCCEEDED(hr)) {
            VARIANT link;
            VariantInit(&link);
            link.vt = VT_UNKNOWN;
            link.punkVal = character;
            hr = made->put_LinkStyle(&link);
          }
          if (character != nullptr) character->Release();
        }
      } catch (const QmxAccessDenied& denied) {
        hr = denied.code;
      }
    }
    if (FAILED(hr)) {
      if (made != nullptr) made->Release();
      return hr;
    }
    *style = made;
    return S_OK;
  }
  // The count is also the result code.
  HRESULT STDMETHODCALLTYPE get_InUseCount(LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = 0;
    IQStyleEnum* walk = nullptr;
    if (FAILED(m_sheet->CreateEnum(&walk)) || walk == nullptr) return 0;
    IQStyle* style = nullptr;
    DWORD fetched = 0;
    LONG inUse = 0;
    while (walk->Next(1, &style, &fetched) == S_OK && fetched == 1) {
      if ((QSheetStyleLayoutOf(style)->flags & kStyleInUse) != 0) ++inUse;
      style->Release();
    }
    walk->Release();
    *count = inUse;
    return static_cast<HRESULT>(inUse);
  }

 private:
  HRESULT createSheetStyle(const OLECHAR* name, LONG type, bool withBase, Style** out) {
    *out = nullptr;
    IQStyle* existing = nullptr;
    if (name[0] != 0 && SUCCEEDED(m_sheet->GetStyleByName(name, &existing)) && existing != nullptr) {
      existing->Release();
      return raiseApiError(application(), kErrStyleNameUsed);
    }
    IQStyle* style = nullptr;
    HRESULT hr = m_sheet->AddStyle(QMX_STYLE_USER_ID, name, static_cast<DWORD>(type), kStyleInUse, &style);
    if (FAILED(hr)) return hr;
    if (style == nullptr) return E_FAIL;
    const AttrDefTable* set = type == vynStyleTypeParagraph   ? GetParaAttrDefs()
                              : type == vynStyleTypeCharacter ? GetCharAttrDefs()
                                                              : nullptr;
    if (set != nullptr) {
      QAttrBag* bag = nullptr;
      hr = AttrBagCreate(set, &bag);
      if (SUCCEEDED(hr) && withBase) {
        IQStyle* base = nullptr;
        DWORD baseId = type == vynStyleTypeParagraph ? 0 : kDefaultLinkedStyleId;
        if (SUCCEEDED(m_sheet->GetStyleById(baseId, &base)) && base != nullptr) {
          hr = AttrBagSetBase(bag, style, base);
          base->Release();
        }
      }
      if (SUCCEEDED(hr)) hr = _qmx_BeforeModifyAtom(style);
      if (SUCCEEDED(hr)) {
        QSheetStyleLayout* layout = QSheetStyleLayoutOf(style);
        if (layout->bag != nullptr) layout->bag->Release();
        layout->bag = bag;
        bag = nullptr;
      }
      if (bag != nullptr) bag->Release();
    }
    IDispatch* object = nullptr;
    if (SUCCEEDED(hr)) hr = CreateApiStyle(parent(), application(), document(), style, &object);
    style->Release();
    if (SUCCEEDED(hr)) *out = static_cast<Style*>(object);
    return hr;
  }

  HRESULT refreshItems() {
    IQStyleEnum* walk = nullptr;
    if (FAILED(m_sheet->CreateEnum(&walk)) || walk == nullptr) return S_FALSE;
    dropItems();
    walk->Reset();
    IQStyle* style = nullptr;
    DWORD fetched = 0;
    HRESULT hr = S_OK;
    while (walk->Next(1, &style, &fetched) == S_OK && fetched == 1) {
      IDispatch* object = nullptr;
      hr = CreateApiStyle(parent(), application(), document(), style, &object);
      style->Release();
      if (FAILED(hr)) break;
      try {
        m_items.push_back(object);
      } catch (const std::bad_alloc&) {
        object->Release();
        hr = E_OUTOFMEMORY;
        break;
      }
    }
    walk->Release();
    return hr;
  }
  void dropItems() {
    for (IDispatch* item : m_items) {
      static_cast<Style*>(item)->DetachApiStyle();
      item->Release();
    }
    m_items.clear();
  }

  IQStyleSheet* m_sheet;
  std::vector<IDispatch*> m_items;
};

platform::TypeDesc stylesType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_Styles;
  type.name = u"Styles";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&Styles::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM, {}, VT_UNKNOWN,
                                                    FUNCFLAG_FHIDDEN | FUNCFLAG_FRESTRICTED),
      platform::propertyGet<&Styles::get_Count>(u"Count", 2),
      platform::method<&Styles::Item>(u"Item", DISPID_VALUE, {platform::param(u"Index")}),
      platform::method<&Styles::Add>(u"Add", 100, {platform::param(u"Name"), platform::optional(u"Type")}),
      platform::propertyGet<&Styles::get_InUseCount>(u"InUseCount", 101),
  };
  return type;
}

const TypeRegistration g_registerStyles(&stylesType);

}  // namespace

HRESULT CreateApiStyles(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, Styles** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (document == nullptr) return E_INVALIDARG;
  IQStyleSheet* sheet = nullptr;
  HRESULT hr = document->QueryDocumentService(IID_IQDocStyleSheet, reinterpret_cast<void**>(&sheet));
  if (FAILED(hr)) return hr;
  if (sheet == nullptr) return E_FAIL;
  auto* made = new QApiStyles(parent, application, document, sheet);
  sheet->Release();
  if (made == nullptr) return E_OUTOFMEMORY;
  *out = made;
  return S_OK;
}

}  // namespace vyn
