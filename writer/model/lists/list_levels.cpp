// QApiListLevels: the fixed set of a template's levels, one ListLevel per
// level, each over its own copy of the record it was made from.

#include <vector>

#include "writer/list_levels.h"
#include "writer/model/formatting/dispatch_args.h"

VYN_DISPATCH_ARG(ListLevel)
#include "writer/model/formatting/api_object.h"

namespace vyn {
namespace {

TypeInfoHolder g_listLevelsType{&IID_ListLevels};

class QApiListLevels final : public ApiObject<ListLevels> {
 public:
  QApiListLevels(IDispatch* parent, IQVynApplication* application)
      : ApiObject(g_listLevelsType, parent, application, nullptr, nullptr) {}
  ~QApiListLevels() override {
    for (ListLevel* level : m_levels) {
      if (level != nullptr) level->Release();
    }
  }

  HRESULT fill(LONG count, const ListLevelRecord* records) {
    m_levels.reserve(static_cast<size_t>(count));
    for (LONG i = 0; i < count; ++i) {
      ListLevel* level = nullptr;
      LONG index = i + 1;
      HRESULT hr = CreateApiListLevel(static_cast<ListLevels*>(this), application(), &index,
                                      records != nullptr ? &records[i] : nullptr, &level);
      if (FAILED(hr)) return hr;
      m_levels.push_back(level);
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = static_cast<LONG>(m_levels.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Item(LONG index, ListLevel** level) override {
    if (level == nullptr) return E_INVALIDARG;
    *level = nullptr;
    if (index < 1 || index > static_cast<LONG>(m_levels.size())) return E_INVALIDARG;
    ListLevel* item = m_levels[static_cast<size_t>(index - 1)];
    if (item == nullptr) return E_INVALIDARG;
    item->AddRef();
    *level = item;
    return S_OK;
  }

 private:
  std::vector<ListLevel*> m_levels;
};

platform::TypeDesc listLevelsType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_ListLevels;
  type.name = u"ListLevels";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&ListLevels::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM, {}, VT_UNKNOWN,
                                                        FUNCFLAG_FHIDDEN | FUNCFLAG_FRESTRICTED),
      platform::propertyGet<&ListLevels::get_Count>(u"Count", 2),
      platform::method<&ListLevels::Item>(u"Item", DISPID_VALUE, {platform::param(u"Index")}),
  };
  return type;
}

const TypeRegistration g_registerListLevels(&listLevelsType);

}  // namespace

HRESULT CreateApiListLevels(IDispatch* parent, IQVynApplication* application, LONG count,
                            const ListLevelRecord* records, ListLevels** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (parent == nullptr || application == nullptr) return E_INVALIDARG;
  auto* levels = new QApiListLevels(parent, application);
  if (levels == nullptr) return E_OUTOFMEMORY;
  if (count <= 0) {
    *out = levels;
    return S_FALSE;
  }
  HRESULT hr = levels->fill(count, records);
  if (FAILED(hr)) {
    levels->Release();
    return hr;
  }
  *out = levels;
  return S_OK;
}

}  // namespace vyn
