#include "platform/com/typeinfo.h"

#include <atomic>
#include <cstring>
#include <deque>
#include <memory>
#include <new>

#include "platform/base/codepage.h"
#include "platform/base/com_ptr.h"
#include "platform/base/loader.h"
#include "platform/com/class_registry.h"
#include "platform/com/error_info.h"

// Invariants of this file:
//  1. A TypeInfo lives inside its TypeLib: its AddRef and Release count on
//     the library, so a held type info keeps the whole table alive.
//  2. FUNCDESC, VARDESC and TYPEATTR records are built once when the library
//     is made and handed out by pointer; their Release calls free nothing.
//  3. Invoke never writes the caller's result before the member succeeded.

namespace {

using platform::ComPtr;
using platform::MemberDesc;
using platform::TypeDesc;

constexpr MEMBERID MEMBERID_NIL = -1;

char16_t fold(char16_t c) { return c >= 'A' && c <= 'Z' ? static_cast<char16_t>(c + 32) : c; }

bool sameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

BSTR bstrOf(const std::u16string& s) { return SysAllocStringLen(s.data(), static_cast<UINT>(s.size())); }

class TypeLib;

class TypeInfo final : public ITypeInfo {
 public:
  TypeInfo(TypeLib* lib, UINT index, const TypeDesc* desc) : m_lib(lib), m_index(index), m_desc(desc) {}

  // Called once every type of the library exists.
  void build(const TypeInfo* base, LCID lcid);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_ITypeInfo) {
      *ppv = static_cast<ITypeInfo*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE GetTypeAttr(TYPEATTR** out) override {
    if (out == nullptr) return E_INVALIDARG;
    *out = &m_attr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeComp(IUnknown** out) override {
    if (out != nullptr) *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetFuncDesc(UINT index, FUNCDESC** out) override {
    if (out == nullptr) return E_INVALIDARG;
    if (index >= m_funcs.size()) return TYPE_E_ELEMENTNOTFOUND;
    *out = &m_funcs[index];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetVarDesc(UINT index, VARDESC** out) override {
    if (out == nullptr) return E_INVALIDARG;
    if (index >= m_vars.size()) return TYPE_E_ELEMENTNOTFOUND;
    *out = &m_vars[index];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetNames(MEMBERID memid, BSTR* names, UINT maxNames, UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetRefTypeOfImplType(UINT index, HREFTYPE* out) override;
  HRESULT STDMETHODCALLTYPE GetImplTypeFlags(UINT index, INT* out) override {
    if (out == nullptr) return E_INVALIDARG;
    if (index >= m_attr.cImplTypes) return TYPE_E_ELEMENTNOTFOUND;
    if (index < m_desc->implementedFlags.size())
      *out = m_desc->implementedFlags[index];
    else
      *out = m_desc->kind == TKIND_COCLASS && index == 0 ? IMPLTYPEFLAG_FDEFAULT : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(PVOID instance, MEMBERID memid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* excepInfo, UINT* argErr) override;
  HRESULT STDMETHODCALLTYPE GetDocumentation(MEMBERID memid, BSTR* name, BSTR* doc, DWORD* helpContext,
                                             BSTR* helpFile) override;
  HRESULT STDMETHODCALLTYPE GetDllEntry(MEMBERID, INVOKEKIND, BSTR*, BSTR*, WORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetRefTypeInfo(HREFTYPE href, ITypeInfo** out) override;
  HRESULT STDMETHODCALLTYPE AddressOfMember(MEMBERID, INVOKEKIND, PVOID* out) override {
    if (out != nullptr) *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, PVOID* out) override {
    if (out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    if (m_desc->kind != TKIND_COCLASS) return E_NOTIMPL;
    return CoCreateInstance(m_desc->guid, outer, CLSCTX_INPROC_SERVER, riid, out);
  }
  HRESULT STDMETHODCALLTYPE GetMops(MEMBERID, BSTR* out) override {
    if (out != nullptr) *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetContainingTypeLib(ITypeLib** lib, UINT* index) override;
  void STDMETHODCALLTYPE ReleaseTypeAttr(TYPEATTR*) override {}
  void STDMETHODCALLTYPE ReleaseFuncDesc(FUNCDESC*) override {}
  void STDMETHODCALLTYPE ReleaseVarDesc(VARDESC*) override {}

  const TypeDesc* desc() const { return m_desc; }

  // The member of that id answering one of the invoke flags, searching the base chain.
  const MemberDesc* findMember(DISPID id, WORD flags) const {
    static constexpr WORD kOrder[] = {DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT,
                                      DISPATCH_PROPERTYPUTREF};
    for (WORD wanted : kOrder) {
      if (!(flags & wanted)) continue;
      for (const TypeInfo* t = this; t != nullptr; t = t->m_base) {
        for (const MemberDesc& m : t->m_desc->members)
          if (m.id == id && m.kind == wanted) return &m;
      }
    }
    // A put may be answered by a putref and the other way round.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
      for (const TypeInfo* t = this; t != nullptr; t = t->m_base)
        for (const MemberDesc& m : t->m_desc->members)
          if (m.id == id && (m.kind == INVOKE_PROPERTYPUT || m.kind == INVOKE_PROPERTYPUTREF)) return &m;
    }
    return nullptr;
  }

  const MemberDesc* findByName(std::u16string_view name) const {
    const MemberDesc* found = nullptr;
    for (const TypeInfo* t = this; t != nullptr; t = t->m_base) {
      for (const MemberDesc& m : t->m_desc->members) {
        if (!sameName(m.name, name)) continue;
        // Prefer the member that carries the parameter names (method or getter).
        if (found == nullptr || (found->kind != INVOKE_FUNC && m.kind == INVOKE_FUNC)) found = &m;
      }
      if (found != nullptr) return found;
    }
    return nullptr;
  }

  bool hasId(DISPID id) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->m_base)
      for (const MemberDesc& m : t->m_desc->members)
        if (m.id == id) return true;
    return false;
  }

 private:
  TypeLib* m_lib;
  UINT m_index;
  const TypeDesc* m_desc;
  const TypeInfo* m_base = nullptr;
  TYPEATTR m_attr{};
  std::vector<FUNCDESC> m_funcs;
  std::deque<std::vector<ELEMDESC>> m_params;
  std::deque<PARAMDESCEX> m_defaults;
  std::vector<VARDESC> m_vars;
  std::deque<VARIANT> m_values;
};

class TypeLib final : public ITypeLib {
 public:
  TypeLib(const platform::TypeLibDesc* desc, HMODULE module) : m_desc(desc), m_module(module) {
    for (UINT i = 0; i < desc->types.size(); ++i)
      m_types.push_back(std::make_unique<TypeInfo>(this, i, &desc->types[i]));
    std::vector<int> state(m_types.size(), 0);  // 0 not built, 1 building, 2 built
    for (size_t i = 0; i < m_types.size(); ++i) buildType(i, state);
    m_attr.guid = desc->libid;
    m_attr.lcid = desc->lcid;
    m_attr.syskind = SYS_WIN64;
    m_attr.wMajorVerNum = desc->majorVersion;
    m_attr.wMinorVerNum = desc->minorVersion;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_ITypeLib) {
      *ppv = static_cast<ITypeLib*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG remaining = --m_refs;
    if (remaining == 0) {
      HMODULE module = m_module;
      delete this;
      if (module != nullptr) FreeLibrary(module);
    }
    return remaining;
  }

  UINT STDMETHODCALLTYPE GetTypeInfoCount() override { return static_cast<UINT>(m_types.size()); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, ITypeInfo** out) override {
    if (out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    if (index >= m_types.size()) return TYPE_E_ELEMENTNOTFOUND;
    *out = m_types[index].get();
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoType(UINT index, TYPEKIND* out) override {
    if (out == nullptr) return E_INVALIDARG;
    if (index >= m_types.size()) return TYPE_E_ELEMENTNOTFOUND;
    *out = m_types[index]->desc()->kind;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** out) override {
    if (out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    for (auto& type : m_types) {
      if (type->desc()->guid == guid && guid != GUID_NULL) {
        *out = type.get();
        AddRef();
        return S_OK;
      }
    }
    return TYPE_E_ELEMENTNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE GetLibAttr(TLIBATTR** out) override {
    if (out == nullptr) return E_INVALIDARG;
    *out = &m_attr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeComp(IUnknown** out) override {
    if (out != nullptr) *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetDocumentation(INT index, BSTR* name, BSTR* doc, DWORD* helpContext,
                                             BSTR* helpFile) override {
    if (index < -1 || index >= static_cast<INT>(m_types.size())) return TYPE_E_ELEMENTNOTFOUND;
    const std::u16string& n = index == -1 ? m_desc->name : m_desc->types[index].name;
    const std::u16string& d = index == -1 ? m_desc->doc : m_desc->types[index].doc;
    if (name != nullptr) *name = bstrOf(n);
    if (doc != nullptr) *doc = bstrOf(d);
    if (helpContext != nullptr) *helpContext = 0;
    if (helpFile != nullptr) *helpFile = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE IsName(LPOLESTR name, ULONG, BOOL* found) override {
    if (name == nullptr || found == nullptr) return E_INVALIDARG;
    *found = FALSE;
    std::u16string_view wanted(name);
    auto answer = [&](const std::u16string& stored) {
      std::memcpy(name, stored.data(), stored.size() * sizeof(OLECHAR));  // the stored spelling
      *found = TRUE;
      return S_OK;
    };
    for (const TypeDesc& t : m_desc->types) {
      if (sameName(t.name, wanted)) return answer(t.name);
      for (const MemberDesc& m : t.members) {
        if (sameName(m.name, wanted)) return answer(m.name);
      }
      for (const auto& v : t.values)
        if (sameName(v.name, wanted)) return answer(v.name);
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FindName(LPOLESTR name, ULONG, ITypeInfo** infos, MEMBERID* ids,
                                     USHORT* count) override {
    if (name == nullptr || infos == nullptr || ids == nullptr || count == nullptr) return E_INVALIDARG;
    USHORT found = 0;
    for (auto& type : m_types) {
      if (found >= *count) break;
      MEMBERID id = MEMBERID_NIL;
      bool match = sameName(type->desc()->name, name);
      if (!match) {
        for (const MemberDesc& m : type->desc()->members)
          if (sameName(m.name, name)) {
            match = true;
            id = m.id;
            break;
          }
      }
      if (match) {
        infos[found] = type.get();
        AddRef();
        ids[found] = id;
        ++found;
      }
    }
    *count = found;
    return S_OK;
  }
  void STDMETHODCALLTYPE ReleaseTLibAttr(TLIBATTR*) override {}

  // Builds a type after its base, so slots continue the base's; a base chain
  // that loops back is cut where it would close.
  void buildType(size_t index, std::vector<int>& state) {
    if (state[index] != 0) return;
    state[index] = 1;
    const TypeInfo* base = nullptr;
    int baseIndex = m_types[index]->desc()->base.empty() ? -1 : indexOf(m_types[index]->desc()->base);
    if (baseIndex >= 0 && state[baseIndex] != 1) {
      buildType(static_cast<size_t>(baseIndex), state);
      base = m_types[baseIndex].get();
    }
    m_types[index]->build(base, m_desc->lcid);
    state[index] = 2;
  }

  const TypeInfo* find(const std::u16string& name) const {
    for (auto& type : m_types)
      if (sameName(type->desc()->name, name)) return type.get();
    return nullptr;
  }
  int indexOf(const std::u16string& name) const {
    for (size_t i = 0; i < m_types.size(); ++i)
      if (sameName(m_types[i]->desc()->name, name)) return static_cast<int>(i);
    return -1;
  }

 private:
  ~TypeLib() = default;

  std::atomic<ULONG> m_refs{1};
  const platform::TypeLibDesc* m_desc;
  HMODULE m_module;
  TLIBATTR m_attr{};
  std::vector<std::unique_ptr<TypeInfo>> m_types;
};

ULONG TypeInfo::AddRef() { return m_lib->AddRef(); }
ULONG TypeInfo::Release() { return m_lib->Release(); }

void TypeInfo::build(const TypeInfo* base, LCID lcid) {
  m_base = base;
  m_attr.guid = m_desc->guid;
  m_attr.lcid = lcid;
  m_attr.memidConstructor = MEMBERID_NIL;
  m_attr.memidDestructor = MEMBERID_NIL;
  m_attr.typekind = m_desc->kind;
  m_attr.wTypeFlags = m_desc->flags;
  m_attr.cbAlignment = sizeof(void*);
  bool isInterface = m_desc->kind == TKIND_DISPATCH || m_desc->kind == TKIND_INTERFACE;
  int slots = kDispatchSlotCount;
  if (base != nullptr) slots = base->m_attr.cbSizeVft / static_cast<int>(sizeof(void*));
  int ownSlots = slots;
  for (const MemberDesc& m : m_desc->members) {
    std::vector<ELEMDESC> params(m.params.size());
    SHORT optionalCount = 0;
    for (size_t i = 0; i < m.params.size(); ++i) {
      const platform::ParamDesc& p = m.params[i];
      params[i].tdesc.vt = p.vt;
      params[i].paramdesc.wParamFlags = p.flags;
      if (p.flags & PARAMFLAG_FOPT) ++optionalCount;
      if (p.flags & PARAMFLAG_FHASDEFAULT) {
        PARAMDESCEX& ex = m_defaults.emplace_back();
        ex.cBytes = sizeof(PARAMDESCEX);
        ex.varDefaultValue = *p.defaultValue.get();  // borrowed from the table (invariant 2)
        params[i].paramdesc.pparamdescex = &ex;
      }
    }
    std::vector<ELEMDESC>& stored = m_params.emplace_back(std::move(params));
    FUNCDESC f{};
    f.memid = m.id;
    f.lprgelemdescParam = stored.empty() ? nullptr : stored.data();
    f.funckind = m.vtableSlot >= 0 ? FUNC_PUREVIRTUAL : FUNC_DISPATCH;
    f.invkind = m.kind;
    f.callconv = CC_STDCALL;
    f.cParams = static_cast<SHORT>(m.params.size());
    f.cParamsOpt = optionalCount;
    int slot = m.vtableSlot >= 0 ? m.vtableSlot : ownSlots;
    f.oVft = static_cast<SHORT>(slot * static_cast<int>(sizeof(void*)));
    f.elemdescFunc.tdesc.vt = m.result == VT_EMPTY ? static_cast<VARTYPE>(VT_VOID) : m.result;
    f.wFuncFlags = m.flags;
    m_funcs.push_back(f);
    slots = std::max(slots, slot + 1);
    ++ownSlots;
  }
  for (size_t i = 0; i < m_desc->values.size(); ++i) {
    VARIANT& value = m_values.emplace_back();
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = m_desc->values[i].value;
    VARDESC v{};
    v.memid = static_cast<MEMBERID>(i);
    v.lpvarValue = &value;
    v.elemdescVar.tdesc.vt = VT_I4;
    v.varkind = VAR_CONST;
    m_vars.push_back(v);
  }
  m_attr.cFuncs = static_cast<WORD>(m_funcs.size());
  m_attr.cVars = static_cast<WORD>(m_vars.size());
  m_attr.cbSizeVft = isInterface ? static_cast<WORD>(slots * sizeof(void*)) : 0;
  m_attr.cImplTypes = m_desc->kind == TKIND_COCLASS ? static_cast<WORD>(m_desc->implemented.size())
                      : base != nullptr               ? 1
                                                      : 0;
  m_attr.cbSizeInstance = m_desc->kind == TKIND_ENUM ? 4 : sizeof(void*);
}

HRESULT TypeInfo::GetNames(MEMBERID memid, BSTR* names, UINT maxNames, UINT* count) {
  if (names == nullptr || count == nullptr) return E_INVALIDARG;
  *count = 0;
  for (const TypeInfo* t = this; t != nullptr; t = t->m_base) {
    for (const MemberDesc& m : t->m_desc->members) {
      if (m.id != memid) continue;
      if (maxNames > 0) names[(*count)++] = bstrOf(m.name);
      for (const auto& p : m.params)
        if (*count < maxNames) names[(*count)++] = bstrOf(p.name);
      return S_OK;
    }
  }
  if (memid >= 0 && static_cast<size_t>(memid) < m_desc->values.size()) {
    if (maxNames > 0) names[(*count)++] = bstrOf(m_desc->values[memid].name);
    return S_OK;
  }
  return TYPE_E_ELEMENTNOTFOUND;
}

HRESULT TypeInfo::GetRefTypeOfImplType(UINT index, HREFTYPE* out) {
  if (out == nullptr) return E_INVALIDARG;
  if (index >= m_attr.cImplTypes) return TYPE_E_ELEMENTNOTFOUND;
  const std::u16string& name = m_desc->kind == TKIND_COCLASS ? m_desc->implemented[index] : m_desc->base;
  int found = m_lib->indexOf(name);
  if (found < 0) return TYPE_E_ELEMENTNOTFOUND;
  *out = static_cast<HREFTYPE>(found);
  return S_OK;
}

HRESULT TypeInfo::GetRefTypeInfo(HREFTYPE href, ITypeInfo** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  return m_lib->GetTypeInfo(href, out);
}

HRESULT TypeInfo::GetContainingTypeLib(ITypeLib** lib, UINT* index) {
  if (lib == nullptr) return E_INVALIDARG;
  *lib = m_lib;
  m_lib->AddRef();
  if (index != nullptr) *index = m_index;
  return S_OK;
}

HRESULT TypeInfo::GetDocumentation(MEMBERID memid, BSTR* name, BSTR* doc, DWORD* helpContext, BSTR* helpFile) {
  const std::u16string* text = nullptr;
  const std::u16string empty;
  const std::u16string* docText = &empty;
  if (memid == MEMBERID_NIL) {
    text = &m_desc->name;
    docText = &m_desc->doc;
  } else {
    for (const TypeInfo* t = this; t != nullptr && text == nullptr; t = t->m_base)
      for (const MemberDesc& m : t->m_desc->members)
        if (m.id == memid) {
          text = &m.name;
          break;
        }
  }
  if (text == nullptr) return TYPE_E_ELEMENTNOTFOUND;
  if (name != nullptr) *name = bstrOf(*text);
  if (doc != nullptr) *doc = bstrOf(*docText);
  if (helpContext != nullptr) *helpContext = 0;
  if (helpFile != nullptr) *helpFile = nullptr;
  return S_OK;
}

HRESULT TypeInfo::GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) {
  if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  if (names[0] == nullptr) return DISP_E_UNKNOWNNAME;
  const MemberDesc* member = findByName(names[0]);
  if (member == nullptr) return DISP_E_UNKNOWNNAME;
  ids[0] = member->id;
  HRESULT hr = S_OK;
  // Parameter names answer their positions.
  for (UINT i = 1; i < count; ++i) {
    for (size_t p = 0; p < member->params.size(); ++p) {
      if (names[i] != nullptr && sameName(member->params[p].name, names[i])) ids[i] = static_cast<DISPID>(p);
    }
    if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

bool isMissing(const VARIANT& v) {
  const VARIANT* value = &v;
  if (v.vt == (VT_BYREF | VT_VARIANT) && v.pvarVal != nullptr) value = v.pvarVal;
  return value->vt == VT_ERROR && value->scode == DISP_E_PARAMNOTFOUND;
}

// The value for an argument the caller left out.
HRESULT missingValue(const platform::ParamDesc& p, VARIANT* out) {
  VariantInit(out);
  if (p.flags & PARAMFLAG_FHASDEFAULT) {
    if (p.vt == VT_VARIANT) return VariantCopy(out, p.defaultValue.get());
    return VariantChangeType(out, p.defaultValue.get(), 0, p.vt);
  }
  if (!(p.flags & PARAMFLAG_FOPT)) return DISP_E_PARAMNOTOPTIONAL;
  if (p.vt == VT_VARIANT) {
    out->vt = VT_ERROR;
    out->scode = DISP_E_PARAMNOTFOUND;
  } else {
    out->vt = p.vt;  // the zero of the type
  }
  return S_OK;
}

// The coerced arguments of one call: inline for the usual few, on the heap
// for more. Each slot remembers where in rgvarg its argument came from; only
// the slots of this call are set up and cleared.
class ArgumentFrame {
 public:
  static constexpr size_t kInline = 8;

  explicit ArgumentFrame(size_t count) : m_count(count) {
    if (count > kInline) {
      m_heap.resize(count);
      m_heapSource.assign(count, -1);
      m_source = m_heapSource.data();
      m_args = m_heap.data();
      m_heapScratch.resize(count);
      m_scratch = m_heapScratch.data();
    }
    for (size_t i = 0; i < count; ++i) {
      m_source[i] = -1;
      std::memset(&m_args[i], 0, sizeof(VARIANT));
      std::memset(&m_scratch[i], 0, sizeof(VARIANT));
    }
  }
  ~ArgumentFrame() {
    for (size_t i = 0; i < m_count; ++i) {
      if (m_args[i].vt != VT_EMPTY) VariantClear(&m_args[i]);
      if (m_scratch[i].vt != VT_EMPTY) VariantClear(&m_scratch[i]);
    }
  }
  ArgumentFrame(const ArgumentFrame&) = delete;
  ArgumentFrame& operator=(const ArgumentFrame&) = delete;

  int& source(size_t i) { return m_source[i]; }
  VARIANT* arg(size_t i) { return &m_args[i]; }
  VARIANT* scratch(size_t i) { return &m_scratch[i]; }
  // The arguments as the invoker takes them; ownership stays with the frame.
  VARIANT* raw() { return m_args; }

 private:
  size_t m_count;
  int m_inlineSource[kInline];
  VARIANT m_inlineArgs[kInline];
  VARIANT m_inlineScratch[kInline];
  int* m_source = m_inlineSource;
  VARIANT* m_args = m_inlineArgs;
  VARIANT* m_scratch = m_inlineScratch;
  std::vector<int> m_heapSource;
  std::vector<VARIANT> m_heap;
  std::vector<VARIANT> m_heapScratch;
};

HRESULT TypeInfo::Invoke(PVOID instance, MEMBERID memid, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* excepInfo, UINT* argErr) {
  if (instance == nullptr) return E_INVALIDARG;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (params == nullptr) params = &none;
  if (params->cNamedArgs > params->cArgs || (params->cArgs > 0 && params->rgvarg == nullptr) ||
      (params->cNamedArgs > 0 && params->rgdispidNamedArgs == nullptr))
    return E_INVALIDARG;
  const MemberDesc* member = findMember(memid, flags);
  if (member == nullptr) return DISP_E_MEMBERNOTFOUND;
  if (member->invoker == nullptr) return DISP_E_MEMBERNOTFOUND;

  const size_t count = member->params.size();
  const bool put = member->kind == INVOKE_PROPERTYPUT || member->kind == INVOKE_PROPERTYPUTREF;
  // Source slot in rgvarg for each parameter, or -1 when not given.
  ArgumentFrame frame(count);
  auto source = [&frame](size_t i) -> int& { return frame.source(i); };
  if (put) {
    bool hasValue = false;
    for (UINT j = 0; j < params->cNamedArgs; ++j) {
      if (params->rgdispidNamedArgs[j] == DISPID_PROPERTYPUT && count > 0) {
        source(count - 1) = static_cast<int>(j);
        hasValue = true;
      }
    }
    if (!hasValue) return DISP_E_PARAMNOTFOUND;
  }
  for (UINT j = 0; j < params->cNamedArgs; ++j) {
    DISPID id = params->rgdispidNamedArgs[j];
    if (id == DISPID_PROPERTYPUT && put) continue;
    size_t limit = put ? count - 1 : count;
    if (id < 0 || static_cast<size_t>(id) >= limit || source(id) != -1) {
      if (argErr != nullptr) *argErr = j;
      return DISP_E_PARAMNOTFOUND;
    }
    source(id) = static_cast<int>(j);
  }
  const UINT positional = params->cArgs - params->cNamedArgs;
  const size_t positionalLimit = put ? count - 1 : count;
  if (positional > positionalLimit) return DISP_E_BADPARAMCOUNT;
  for (UINT k = 0; k < positional; ++k) {
    if (source(k) != -1) return DISP_E_BADPARAMCOUNT;  // also given by name
    source(k) = static_cast<int>(params->cArgs - 1 - k);
  }

  for (size_t i = 0; i < count; ++i) {
    const platform::ParamDesc& p = member->params[i];
    VARIANT* arg = frame.arg(i);
    HRESULT hr = S_OK;
    if (p.vt & VT_BYREF) {
      bool given = source(i) != -1 && !isMissing(params->rgvarg[source(i)]);
      if (given && params->rgvarg[source(i)].vt == p.vt && params->rgvarg[source(i)].byref != nullptr) {
        *arg = params->rgvarg[source(i)];  // the caller's storage, not owned here
      } else if (!given && (p.flags & PARAMFLAG_FOPT)) {
        if (p.vt != (VT_BYREF | VT_VARIANT)) frame.scratch(i)->vt = p.vt & ~VT_BYREF;  // so clearing frees what the member wrote
        arg->vt = p.vt;
        arg->byref = p.vt == (VT_BYREF | VT_VARIANT) ? static_cast<void*>(frame.scratch(i))
                                                     : static_cast<void*>(&frame.scratch(i)->llVal);
      } else {
        hr = given ? DISP_E_TYPEMISMATCH : (source(i) == -1 ? DISP_E_BADPARAMCOUNT : DISP_E_PARAMNOTOPTIONAL);
      }
    } else if (source(i) == -1 || isMissing(params->rgvarg[source(i)])) {
      hr = missingValue(p, arg);
      if (hr == DISP_E_PARAMNOTOPTIONAL && source(i) == -1) hr = DISP_E_BADPARAMCOUNT;
    } else if (p.vt == VT_VARIANT) {
      hr = VariantCopyInd(arg, &params->rgvarg[source(i)]);
    } else {
      hr = VariantChangeType(arg, &params->rgvarg[source(i)], 0, p.vt);
    }
    if (FAILED(hr)) {
      if (argErr != nullptr && source(i) != -1) *argErr = static_cast<UINT>(source(i));
      return hr;
    }
  }

  platform::Variant returned;
  SetErrorInfo(0, nullptr);
  HRESULT hr;
  try {
    hr = member->invoker(instance, frame.raw(), returned.get());
  } catch (const std::bad_alloc&) {
    hr = E_OUTOFMEMORY;
  } catch (...) {
    hr = E_UNEXPECTED;
  }
  if (FAILED(hr)) {
    if (excepInfo != nullptr) {
      std::memset(excepInfo, 0, sizeof(EXCEPINFO));
      excepInfo->scode = hr;
      ComPtr<IErrorInfo> info;
      if (GetErrorInfo(0, info.put()) == S_OK) {
        info->GetSource(&excepInfo->bstrSource);
        info->GetDescription(&excepInfo->bstrDescription);
        info->GetHelpFile(&excepInfo->bstrHelpFile);
        info->GetHelpContext(&excepInfo->dwHelpContext);
      }
    }
    return DISP_E_EXCEPTION;
  }
  // Invariant 3: the caller's result is written only now.
  if (result != nullptr) {
    VariantInit(result);
    *result = *returned.get();
    VariantInit(returned.get());
  }
  return S_OK;
}

}  // namespace

HRESULT LoadTypeLib(LPCOLESTR szFile, ITypeLib** pptlib) {
  if (pptlib == nullptr || szFile == nullptr) return E_INVALIDARG;
  *pptlib = nullptr;
  HMODULE module = platform::loadLibraryFrom(platform::toUtf8(szFile), nullptr);
  if (module == nullptr) return TYPE_E_CANTLOADLIBRARY;
  auto table = reinterpret_cast<QzTypeLibTableFunction>(GetProcAddress(module, "QzTypeLibTable"));
  const platform::TypeLibDesc* desc = table != nullptr ? table() : nullptr;
  if (desc == nullptr) {
    FreeLibrary(module);
    return TYPE_E_CANTLOADLIBRARY;
  }
  return platform::createTypeLibFromModule(desc, module, pptlib);
}

namespace platform {

HRESULT createTypeLibFromModule(const TypeLibDesc* desc, HMODULE module, ITypeLib** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (desc == nullptr) return E_INVALIDARG;
  try {
    *out = new TypeLib(desc, module);
    return S_OK;
  } catch (const std::bad_alloc&) {
    if (module != nullptr) FreeLibrary(module);
    return E_OUTOFMEMORY;
  }
}

HRESULT createTypeLib(const TypeLibDesc* desc, ITypeLib** out) { return createTypeLibFromModule(desc, nullptr, out); }

HRESULT dispatchGetIDsOfNames(ITypeInfo* typeInfo, LPOLESTR* names, UINT count, DISPID* ids) {
  if (typeInfo == nullptr) return E_UNEXPECTED;
  return typeInfo->GetIDsOfNames(names, count, ids);
}

HRESULT dispatchInvoke(ITypeInfo* typeInfo, void* instance, DISPID id, WORD flags, DISPPARAMS* params,
                       VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) {
  if (typeInfo == nullptr) return E_UNEXPECTED;
  return typeInfo->Invoke(instance, id, flags, params, result, excepInfo, argErr);
}

}  // namespace platform
