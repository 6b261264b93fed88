#include "writer/model/formatting/tab_stops.h"

#include <cmath>
#include <string_view>

#include "platform/com/error_info.h"
#include "platform/com/invoker.h"
#include "writer/model/formatting/api_errors.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/tab_stop_list.h"
#include "writer/model/formatting/units.h"

namespace platform::invoker_detail {
template <>
struct Arg<TabStop*> {
  static constexpr VARTYPE vt = VT_DISPATCH;
  static void store(TabStop* value, VARIANT* out) {
    out->vt = VT_DISPATCH;
    out->pdispVal = value;
  }
};
}  // namespace platform::invoker_detail

namespace vyn {
namespace {

constexpr LONG kDefaultInterval = 500;
constexpr float kTabLimitPoints = 1584.0f;

// The list as the source's merged bag gives it; a mixed list counts as absent.
struct CurrentList {
  bool present = false;
  TabStopList list;
};

HRESULT readTabList(IQAttrSource* source, CurrentList* current) {
  BagRef bag;
  HRESULT hr = source->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0);
  if (FAILED(hr)) return hr;
  if (bag.get() == nullptr) return E_FAIL;
  current->present = false;
  current->list = TabStopList();
  if (attrIsMixed(bag.get(), para::kTabStops)) return S_OK;
  DWORD inherited = 0;
  AttrValue value = AttrBagGetInherited(bag.get(), para::kTabStops, &inherited);
  current->present = TabStopList::read(reinterpret_cast<const void*>(value), &current->list);
  return S_OK;
}

// Applies the list as paragraph attribute 15 in a fresh bag; the apply's result.
HRESULT storeTabList(IQAttrSource* source, const TabStopList& list) {
  void* buffer = list.write();
  if (buffer == nullptr) return E_OUTOFMEMORY;
  BagRef bag;
  HRESULT hr = AttrBagCreate(GetParaAttrDefs(), bag.put());
  if (SUCCEEDED(hr)) hr = AttrBagSet(bag.get(), para::kTabStops, reinterpret_cast<AttrValue>(buffer));
  QCountedBufferRelease(buffer);
  if (FAILED(hr)) return hr;
  return source->ApplyAttrs(bag.get(), QATTR_APPLY_SET);
}

// trunc(points * 20 + 0.01), as the tab members compute positions.
LONG tabTwips(float points) { return static_cast<LONG>(std::trunc(points * 20.0f + 0.01f)); }

bool outsideTabRange(float points) { return !(points >= -kTabLimitPoints && points <= kTabLimitPoints); }

// An optional VARIANT as a 32-bit integer; missing or unconvertible: false.
bool optionalLong(const VARIANT& value, LONG* out) {
  if (value.vt == VT_EMPTY || value.vt == VT_ERROR) return false;
  VARIANT converted;
  VariantInit(&converted);
  if (FAILED(VariantChangeType(&converted, &value, 0, VT_I4))) return false;
  *out = converted.lVal;
  return true;
}

TypeInfoHolder g_tabStopsType{&IID_TabStops};
TypeInfoHolder g_tabStopType{&IID_TabStop};

class QApiTabStop final : public ApiObject<TabStop> {
 public:
  QApiTabStop(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IQAttrSource* source,
              LONG index)
      : ApiObject(g_tabStopType, parent, application, document, source), m_index(index), m_errorFace(this) {
    if (document != nullptr) {
      IQAttributeSet* options = nullptr;
      if (SUCCEEDED(document->QueryDocumentService(IID_IQAttributeSet, reinterpret_cast<void**>(&options))) &&
          options != nullptr) {
        m_options = options;  // kept without a reference: it lives as long as the document
        options->Release();
      }
    }
  }

  HRESULT STDMETHODCALLTYPE get_Alignment(LONG* alignment) override {
    if (alignment == nullptr) return E_INVALIDARG;
    *alignment = 0;
    CurrentList current;
    HRESULT hr = readTabList(source(), &current);
    if (FAILED(hr)) return hr;
    if (withinCount(current)) *alignment = tabAlignmentFromStored(current.list.descriptors[m_index - 1]);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Alignment(LONG alignment) override {
    CurrentList current;
    HRESULT hr = readTabList(source(), &current);
    if (FAILED(hr)) return hr;
    if (!withinCount(current)) return S_OK;
    hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, u"VBA-TabStop.put_Alignment");
    TabDescriptor& d = current.list.descriptors[m_index - 1];
    d.flags = static_cast<BYTE>((d.flags & ~kTabAlignmentMask) | tabAlignmentToStored(alignment));
    hr = storeTabList(source(), current.list);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_Leader(LONG* leader) override {
    if (leader == nullptr) return E_INVALIDARG;
    *leader = 0;
    CurrentList current;
    HRESULT hr = readTabList(source(), &current);
    if (FAILED(hr)) return hr;
    if (withinCount(current)) *leader = tabLeaderFromDescriptor(current.list.descriptors[m_index - 1]);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Leader(LONG leader) override {
    HRESULT hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, u"VBA-TabStop.put_Leader");
    CurrentList current;
    hr = readTabList(source(), &current);
    if (FAILED(hr)) return hr;
    if (withinCount(current)) tabLeaderToDescriptor(leader, &current.list.descriptors[m_index - 1]);
    hr = storeTabList(source(), current.list);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_Position(FLOAT* position) override {
    if (position == nullptr) return E_INVALIDARG;
    *position = 0;
    CurrentList current;
    HRESULT hr = readTabList(source(), &current);
    if (FAILED(hr)) return hr;
    LONG twips = withinCount(current)
                     ? current.list.positions[m_index - 1]
                     : defaultTabPosition(current.present ? &current.list : nullptr, m_index, interval());
    *position = twipsToPoints(twips);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Position(FLOAT position) override {
    if (outsideTabRange(position)) return raiseApiError(application(), kErrSignedMeasure1584);
    HRESULT hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, u"VBA-TabStop.put_Position");
    CurrentList current;
    hr = readTabList(source(), &current);
    if (FAILED(hr)) return hr;
    SHORT twips = static_cast<SHORT>(tabTwips(position));
    int moved;
    if (withinCount(current)) {
      moved = current.list.reposition(m_index - 1, twips);
    } else {
      // A default stop becomes a custom one at its ascending place; a full
      // list changes nothing.
      moved = current.list.insertSorted(twips, TabDescriptor());
    }
    hr = storeTabList(source(), current.list);
    if (SUCCEEDED(hr) && moved >= 0) m_index = moved + 1;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_CustomTab(VARIANT_BOOL* custom) override {
    if (custom == nullptr) return E_INVALIDARG;
    CurrentList current;
    HRESULT hr = readTabList(source(), &current);
    if (FAILED(hr)) return hr;
    *custom = withinCount(current) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Next(TabStop** next) override { return neighbour(next, +1); }
  HRESULT STDMETHODCALLTYPE get_Previous(TabStop** previous) override { return neighbour(previous, -1); }
  HRESULT STDMETHODCALLTYPE Clear() override {
    CurrentList current;
    HRESULT hr = readTabList(source(), &current);
    if (FAILED(hr)) return hr;
    if (!withinCount(current)) return S_OK;
    hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, u"VBA-TabStop.Clear");
    current.list.remove(m_index - 1);
    hr = storeTabList(source(), current.list);
    return hr;
  }

  LONG index() const { return m_index; }

 private:
  class ErrorFace final : public ObjectFace<ISupportErrorInfo> {
   public:
    explicit ErrorFace(QApiTabStop* owner) : ObjectFace(owner->identity()) {}
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override {
      return iid == IID_TabStop ? S_OK : S_FALSE;
    }
  };

  bool withinCount(const CurrentList& current) const {
    return current.present && m_index >= 1 && m_index <= current.list.count;
  }
  LONG interval() const {
    LONG value = m_options != nullptr ? static_cast<LONG>(m_options->GetValue(VYN_OPTION_DEFAULT_TAB)) : 0;
    return value > 0 ? value : kDefaultInterval;
  }
  HRESULT neighbour(TabStop** out, LONG step) {
    if (out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    CurrentList current;
    HRESULT hr = readTabList(source(), &current);
    if (FAILED(hr)) return hr;
    LONG target = m_index + step;
    if (!withinCount(current) || target < 1 || target > current.list.count) return E_FAIL;
    return CreateApiTabStop(parent(), application(), document(), source(), target, out);
  }

  LONG m_index;
  IQAttributeSet* m_options = nullptr;
  ErrorFace m_errorFace;  // carried, not handed out
};

class QApiTabStops final : public ApiObject<TabStops> {
 public:
  QApiTabStops(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IQAttrSource* source)
      : ApiObject(g_tabStopsType, parent, application, document, source), m_lookup(this), m_errorFace(this) {}

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) override {
    if (enumerator != nullptr) *enumerator = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = 0;
    CurrentList current;
    HRESULT hr = readTabList(source(), &current);
    if (FAILED(hr)) return hr;
    if (!current.present) return S_FALSE;
    *count = current.list.count;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Item(VARIANT index, TabStop** item) override {
    if (item == nullptr) return E_INVALIDARG;
    *item = nullptr;
    LONG number = 0;
    if (!optionalLong(index, &number)) return raiseApiError(application(), kErrBadArgument);
    if (number <= 0) return raiseApiError(application(), kErrNoSuchItem);
    return CreateApiTabStop(identityDispatch(), application(), document(), source(), number, item);
  }
  HRESULT STDMETHODCALLTYPE Add(FLOAT position, VARIANT alignment, VARIANT leader, TabStop** added) override {
    if (added != nullptr) *added = nullptr;
    HRESULT hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, u"VBA-TabStops.Add");
    if (outsideTabRange(position)) return hr = raiseApiError(application(), kErrSignedMeasure1584);
    CurrentList current;
    hr = readTabList(source(), &current);
    if (FAILED(hr)) return hr;
    TabDescriptor descriptor;
    LONG value = 0;
    if (optionalLong(alignment, &value)) descriptor.flags = tabAlignmentToStored(value);
    if (optionalLong(leader, &value)) tabLeaderToDescriptor(value, &descriptor);
    int at = current.list.insertSorted(static_cast<SHORT>(tabTwips(position)), descriptor);
    // A full list has no room for another stop: refuse, change nothing.
    if (at < 0) return hr = raiseApiError(application(), kErrOutOfRange);
    hr = storeTabList(source(), current.list);
    if (FAILED(hr)) return hr;
    if (added != nullptr) hr = CreateApiTabStop(identityDispatch(), application(), document(), source(), at + 1, added);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE ClearAll() override {
    CurrentList current;
    HRESULT hr = readTabList(source(), &current);
    if (FAILED(hr)) return hr;
    current.list.count = 0;
    return storeTabList(source(), current.list);
  }
  HRESULT STDMETHODCALLTYPE Before(FLOAT position, TabStop** item) override { return find(position, item, -1); }
  HRESULT STDMETHODCALLTYPE After(FLOAT position, TabStop** item) override { return find(position, item, +1); }

 protected:
  void* queryFace(REFIID iid) override {
    if (iid == IID_IQClassNameLookup) return static_cast<IQClassNameLookup*>(&m_lookup);
    if (iid == IID_ISupportErrorInfo) return static_cast<ISupportErrorInfo*>(&m_errorFace);
    return nullptr;
  }

 private:
  class Lookup final : public ObjectFace<IQClassNameLookup> {
   public:
    explicit Lookup(QApiTabStops* owner) : ObjectFace(owner->identity()), m_owner(owner) {}
    void* STDMETHODCALLTYPE LookupClass(const char* name) override {
      return name != nullptr && std::string_view(name) == "QTabStops" ? m_owner : nullptr;
    }

   private:
    QApiTabStops* m_owner;
  };
  class ErrorFace final : public ObjectFace<ISupportErrorInfo> {
   public:
    explicit ErrorFace(QApiTabStops* owner) : ObjectFace(owner->identity()) {}
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override {
      return iid == IID_TabStops ? S_OK : S_FALSE;
    }
  };

  IDispatch* identityDispatch() { return static_cast<TabStops*>(this); }

  // direction -1: the last stop below the position; +1: the first above it.
  HRESULT find(float position, TabStop** item, int direction) {
    if (item == nullptr) return E_INVALIDARG;
    *item = nullptr;
    CurrentList current;
    HRESULT hr = readTabList(source(), &current);
    if (FAILED(hr)) return hr;
    if (!current.present) return E_FAIL;
    LONG p = tabTwips(position);
    int found = -1;
    for (int i = 0; i < current.list.count; ++i) {
      if (direction < 0 && current.list.positions[i] < p) found = i;
      if (direction > 0 && current.list.positions[i] > p) {
        found = i;
        break;
      }
    }
    if (found < 0) return E_FAIL;
    return CreateApiTabStop(identityDispatch(), application(), document(), source(), found + 1, item);
  }

  Lookup m_lookup;
  ErrorFace m_errorFace;
};

platform::TypeDesc tabStopsType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_TabStops;
  type.name = u"TabStops";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&TabStops::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM, {}, VT_UNKNOWN,
                                                      FUNCFLAG_FHIDDEN | FUNCFLAG_FRESTRICTED),
      platform::propertyGet<&TabStops::get_Count>(u"Count", 2),
      platform::method<&TabStops::Item>(u"Item", DISPID_VALUE, {platform::param(u"Index")}),
      platform::method<&TabStops::Add>(u"Add", 100,
                                       {platform::param(u"Position"), platform::optional(u"Alignment"),
                                        platform::optional(u"Leader")}),
      platform::method<&TabStops::ClearAll>(u"ClearAll", 101),
      platform::method<&TabStops::Before>(u"Before", 102, {platform::param(u"Position")}),
      platform::method<&TabStops::After>(u"After", 103, {platform::param(u"Position")}),
  };
  return type;
}

platform::TypeDesc tabStopType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_TabStop;
  type.name = u"TabStop";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&TabStop::get_Alignment>(u"Alignment", 100),
      platform::propertyPut<&TabStop::put_Alignment>(u"Alignment", 100, {platform::param(u"prop")}),
      platform::propertyGet<&TabStop::get_Leader>(u"Leader", 101),
      platform::propertyPut<&TabStop::put_Leader>(u"Leader", 101, {platform::param(u"prop")}),
      platform::propertyGet<&TabStop::get_Position>(u"Position", 102),
      platform::propertyPut<&TabStop::put_Position>(u"Position", 102, {platform::param(u"prop")}),
      platform::propertyGet<&TabStop::get_CustomTab>(u"CustomTab", 103, {}, VT_BOOL),
      platform::propertyGet<&TabStop::get_Next>(u"Next", 104),
      platform::propertyGet<&TabStop::get_Previous>(u"Previous", 105),
      platform::method<&TabStop::Clear>(u"Clear", 106),
  };
  return type;
}

const TypeRegistration g_registerTabStops(&tabStopsType);
const TypeRegistration g_registerTabStop(&tabStopType);

}  // namespace

HRESULT CreateApiTabStops(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                          IQAttrSource* source, TabStops** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (parent == nullptr || application == nullptr || source == nullptr) return E_INVALIDARG;
  auto* object = new QApiTabStops(parent, application, document, source);
  if (object == nullptr) return E_OUTOFMEMORY;
  *out = object;
  return S_OK;
}

HRESULT CreateApiTabStop(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                         IQAttrSource* source, LONG index, TabStop** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (parent == nullptr || application == nullptr || source == nullptr) return E_INVALIDARG;
  auto* object = new QApiTabStop(parent, application, document, source, index);
  if (object == nullptr) return E_OUTOFMEMORY;
  *out = object;
  return S_OK;
}

}  // namespace vyn
