// QApiListTemplate: a detached list template. It owns a ListLevels
// collection whose levels hold their own copies of the records, so reading
// or changing a template never touches a document; Convert builds a new
// template and leaves this one as it is.

#include <algorithm>
#include <cstring>
#include <string>

#include "writer/list_levels.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/dispatch_args.h"

VYN_DISPATCH_ARG(ListLevels)
VYN_DISPATCH_ARG(ListTemplate)
#include "writer/model/formatting/api_object.h"
#include "writer/model/lists/level_builder.h"
#include "writer/model/lists/list_level_codes.h"

namespace vyn {
namespace {

constexpr DWORD kBulletStyle = 23;

// Defaults of the converted levels by 0-based position (row 0 is always the
// source level of a nine-level conversion and is never read).
struct ConvertRow {
  DWORD bulletStyle;
  const char16_t* bulletText;
  DWORD numberStyle;
  const char16_t* numberText;
};
constexpr ConvertRow kConvertRows[kListLevelCount] = {
    {23, u"l", 0, u"%1."},  {23, u"n", 4, u"%2)"}, {23, u"u", 2, u"%3."}, {23, u"l", 0, u"%4."},
    {23, u"n", 4, u"%5)"}, {23, u"u", 2, u"%6."}, {23, u"l", 0, u"%7."}, {0, u"n", 4, u"%8)"},
    {0, u"u", 2, u"%9."},
};
constexpr LONG kConvertFirstIndent = -420;
constexpr LONG kConvertStep = 420;

HRESULT makeConvertedLevel(IQVynApplication* application, const ListLevelRecord& source, LONG sourcePosition,
                           LONG position, LONG count, bool bullets, ListLevelRecord* out) {
  HRESULT hr = VynCopyListLevelRecord(out, &source);
  if (FAILED(hr) || position == sourcePosition || count == 1) return hr;
  const ConvertRow& row = kConvertRows[position];
  setNumberStyleCode(out, bullets ? row.bulletStyle : row.numberStyle);
  hr = ParseNumberText(out, bullets ? row.bulletText : row.numberText);
  if (FAILED(hr)) return hr;
  out->follower = static_cast<WORD>(vynTrailingTab);
  LONG left = kConvertStep * (position + 1);
  hr = setLevelIndents(out, left, kConvertFirstIndent, left);
  if (SUCCEEDED(hr) && bullets) hr = setBulletFont(out, bulletFontIndex(application));
  return hr;
}

// The converted level set of levels from level `level` (1-based) into the
// caller's nine zeroed records.
HRESULT convertTemplateLevels(IQVynApplication* application, ListLevels* levels, LONG level,
                              ListLevelRecord* records, LONG* count) {
  if (levels == nullptr || records == nullptr) return E_INVALIDARG;
  ListLevel* item = nullptr;
  HRESULT hr = levels->Item(level, &item);
  if (FAILED(hr)) return hr;
  LONG total = 0;
  levels->get_Count(&total);
  *count = total < 2 ? kListLevelCount : 1;
  const ListLevelRecord* source = ListLevelRecordOf(item);
  if (source == nullptr) {
    item->Release();
    return E_INVALIDARG;
  }
  bool bullets = source->pictureBullet != nullptr || numberStyleCodeOf(*source) == kBulletStyle;
  for (LONG p = 0; p < *count && SUCCEEDED(hr); ++p) {
    hr = makeConvertedLevel(application, *source, level - 1, p, *count, bullets, &records[p]);
  }
  item->Release();
  return hr;
}

TypeInfoHolder g_listTemplateType{&IID_ListTemplate};

class QApiListTemplate final : public ApiObject<ListTemplate> {
 public:
  QApiListTemplate(IDispatch* parent, IQVynApplication* application)
      : ApiObject(g_listTemplateType, parent, application, nullptr, nullptr) {}
  ~QApiListTemplate() override {
    if (m_levels != nullptr) m_levels->Release();
  }

  HRESULT init(const OLECHAR* name, const ListLevelArray* levels) {
    HRESULT hr = CreateApiListLevels(static_cast<ListTemplate*>(this), application(), levels->count, levels->records,
                                     &m_levels);
    if (FAILED(hr)) return hr;
    if (name != nullptr) m_name = name;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_OutlineNumbered(VARIANT_BOOL* outline) override {
    if (outline == nullptr) return E_INVALIDARG;
    *outline = VARIANT_FALSE;
    if (m_levels == nullptr) return S_OK;
    LONG count = 0;
    HRESULT hr = m_levels->get_Count(&count);
    *outline = count >= 2 ? VARIANT_TRUE : VARIANT_FALSE;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE put_OutlineNumbered(VARIANT_BOOL outline) override {
    VARIANT_BOOL current = VARIANT_FALSE;
    HRESULT hr = get_OutlineNumbered(&current);
    if (FAILED(hr)) return hr;
    if ((current != 0) == (outline != 0)) return S_OK;
    UndoStepGuard guard(undo(), &hr, u"VBA-ListTemplate.put_OutlineNumbered");
    LevelBuffer buffer;
    LONG count = 0;
    hr = convertTemplateLevels(application(), m_levels, 1, buffer.records, &count);
    if (FAILED(hr)) return hr;
    ListLevels* replaced = nullptr;
    hr = CreateApiListLevels(static_cast<ListTemplate*>(this), application(), count, buffer.records, &replaced);
    if (FAILED(hr)) return hr;
    if (m_levels != nullptr) m_levels->Release();
    m_levels = replaced;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override {
    if (name == nullptr) return E_INVALIDARG;
    *name = SysAllocStringLen(m_name.data(), static_cast<UINT>(m_name.size()));
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override {
    HRESULT hr = S_OK;
    UndoStepGuard guard(undo(), &hr, u"VBA-ListTemplate.put_Name");
    m_name = name != nullptr ? std::u16string(name, SysStringLen(name)) : std::u16string();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_ListLevels(ListLevels** levels) override {
    if (levels == nullptr) return E_INVALIDARG;
    *levels = m_levels;
    if (m_levels != nullptr) m_levels->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Convert(LONG level, ListTemplate** converted) override {
    if (converted == nullptr) return E_INVALIDARG;
    *converted = nullptr;
    if (level < 1 || level > kListLevelCount) return E_INVALIDARG;
    HRESULT hr = S_OK;
    UndoStepGuard guard(undo(), &hr, u"VBA-ListTemplate.Convert");
    LevelBuffer buffer;
    LONG count = 0;
    hr = convertTemplateLevels(application(), m_levels, level, buffer.records, &count);
    if (FAILED(hr)) return hr;
    ListLevelArray array{count, buffer.records};
    hr = CreateApiListTemplate(parent(), application(), nullptr, &array, converted);
    return hr;
  }

 private:
  std::u16string m_name;
  ListLevels* m_levels = nullptr;
};

platform::TypeDesc listTemplateType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_ListTemplate;
  type.name = u"ListTemplate";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&ListTemplate::get_OutlineNumbered>(u"OutlineNumbered", 1),
      platform::propertyPut<&ListTemplate::put_OutlineNumbered>(u"OutlineNumbered", 1, {platform::param(u"prop")}),
      platform::propertyGet<&ListTemplate::get_Name>(u"Name", 2),
      platform::propertyPut<&ListTemplate::put_Name>(u"Name", 2, {platform::param(u"prop")}),
      platform::propertyGet<&ListTemplate::get_ListLevels>(u"ListLevels", 3),
      platform::method<&ListTemplate::Convert>(u"Convert", 4, {platform::param(u"Level")}),
  };
  return type;
}

const TypeRegistration g_registerListTemplate(&listTemplateType);

}  // namespace

HRESULT CreateApiListTemplate(IDispatch* parent, IQVynApplication* application, const OLECHAR* name,
                              const ListLevelArray* levels, ListTemplate** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (parent == nullptr || application == nullptr || levels == nullptr) return E_INVALIDARG;
  auto* made = new QApiListTemplate(parent, application);
  if (made == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = made->init(name, levels);
  if (FAILED(hr)) {
    made->Release();
    return hr;
  }
  *out = made;
  return S_OK;
}

HRESULT CreateTemplateFromList(IDispatch* parent, IQVynApplication* application, const OLECHAR* name,
                               IQVynListTemplate* list, ListTemplate** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (list == nullptr) return S_FALSE;
  LONG count = static_cast<LONG>(std::min<ULONG>(list->GetLevelCount(), kListLevelCount));
  LevelBuffer buffer;
  if (count > 0) {
    HRESULT hr = list->GetLevels(0, static_cast<UINT>(count), buffer.records);
    if (FAILED(hr)) return hr;
  }
  ListLevelArray array{count, buffer.records};
  return CreateApiListTemplate(parent, application, name, &array, out);
}

}  // namespace vyn
