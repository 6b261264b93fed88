// QTextColumns and QApiTextColumn: the section's column record through the
// page setup's source.
//
// Invariants:
//  1. A stored record is never changed in place: every setter edits a copy
//     and applies it in a fresh bag.
//  2. Column objects touch only entries 1 to count of the record; an index
//     outside that range fails with E_FAIL before any step and leaves the
//     record as it is.

#include "writer/model/pages/text_columns.h"

#include <cmath>
#include <string_view>

#include "platform/com/invoker.h"
#include "writer/model/formatting/api_errors.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/byte_order.h"
#include "writer/model/formatting/units.h"

namespace platform::invoker_detail {
template <>
struct Arg<TextColumn*> {
  static constexpr VARTYPE vt = VT_DISPATCH;
  static void store(TextColumn* value, VARIANT* out) {
    out->vt = VT_DISPATCH;
    out->pdispVal = value;
  }
};
}  // namespace platform::invoker_detail

namespace vyn {

namespace {
constexpr DWORD kCountOffset = 0, kEvenOffset = 1, kSpacingOffset = 2, kWidthOffset = 90, kLineOffset = 180,
                kImportedOffset = 184;
}  // namespace

bool TextColumnsRecord::read(const void* payload, TextColumnsRecord* record) {
  if (payload == nullptr || record == nullptr || QCountedBufferSize(payload) < kTextColumnsRecordSize) return false;
  const BYTE* p = static_cast<const BYTE*>(payload);
  BYTE count = p[kCountOffset];
  record->count = count < 1 ? 1 : count > kMaxTextColumns ? kMaxTextColumns : count;
  record->evenlySpaced = p[kEvenOffset];
  for (int j = 0; j < kMaxTextColumns - 1; ++j) record->spacing[j] = static_cast<SHORT>(readLe16(p + kSpacingOffset + 2 * j));
  for (int j = 0; j < kMaxTextColumns; ++j) record->width[j] = static_cast<SHORT>(readLe16(p + kWidthOffset + 2 * j));
  record->lineBetween = readLe32(p + kLineOffset);
  record->imported = readLe32(p + kImportedOffset);
  return true;
}

void* TextColumnsRecord::write() const {
  void* buffer = QCountedBufferAlloc(kTextColumnsRecordSize);
  if (buffer == nullptr) return nullptr;
  BYTE* p = static_cast<BYTE*>(buffer);
  p[kCountOffset] = count;
  p[kEvenOffset] = evenlySpaced;
  for (int j = 0; j < kMaxTextColumns - 1; ++j) writeLe16(p + kSpacingOffset + 2 * j, static_cast<WORD>(spacing[j]));
  for (int j = 0; j < kMaxTextColumns; ++j) writeLe16(p + kWidthOffset + 2 * j, static_cast<WORD>(width[j]));
  writeLe32(p + kLineOffset, lineBetween);
  writeLe32(p + kImportedOffset, imported);
  return buffer;
}

LONG TextColumnsRecord::occupied() const {
  LONG sum = 0;
  for (int j = 0; j + 1 < count; ++j) sum += spacing[j] + width[j];
  return sum + width[count - 1];
}

namespace {

constexpr LONG kErrColumnsTooWide = 3002;
constexpr LONG kErrNoSpaceAfterLast = 3003;
constexpr SHORT kDefaultSpacing = 425;

LONG twipsOf(double points) { return static_cast<LONG>(std::trunc(points * 20.0 + 0.01)); }

// The record of the covered sections. S_FALSE (present false) when the
// sections differ or none has a record; a failure when the bag cannot be had.
struct CurrentColumns {
  bool present = false;
  TextColumnsRecord record;
  LONG pageWidth = 0, pageHeight = 0, leftMargin = 0, rightMargin = 0, textFlow = 0;
};

HRESULT readColumns(IQAttrSource* source, CurrentColumns* current) {
  BagRef bag;
  HRESULT hr = source->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0);
  if (FAILED(hr)) return hr;
  if (bag.get() == nullptr) return E_FAIL;
  auto value = [&](DWORD id) {
    DWORD inherited = 0;
    return static_cast<LONG>(static_cast<DWORD>(AttrBagGetInherited(bag.get(), id, &inherited)));
  };
  current->pageWidth = value(sect::kPageWidth);
  current->pageHeight = value(sect::kPageHeight);
  current->leftMargin = value(sect::kLeftMargin);
  current->rightMargin = value(sect::kRightMargin);
  current->textFlow = value(plainId(9));
  current->present = false;
  if (attrIsMixed(bag.get(), kSectColumns)) return S_FALSE;
  DWORD inherited = 0;
  AttrValue record = AttrBagGetInherited(bag.get(), kSectColumns, &inherited);
  current->present = TextColumnsRecord::read(reinterpret_cast<const void*>(record), &current->record);
  return current->present ? S_OK : S_FALSE;
}

// The copy a setter edits: the record, or the default single column over
// the given width.
HRESULT modifiableColumns(IQAttrSource* source, bool followFlow, TextColumnsRecord* copy) {
  CurrentColumns current;
  HRESULT hr = readColumns(source, &current);
  if (FAILED(hr)) return hr;
  if (current.present) {
    *copy = current.record;
    return S_OK;
  }
  *copy = TextColumnsRecord();
  LONG along = followFlow && (current.textFlow & 1) != 0 ? current.pageHeight : current.pageWidth;
  copy->width[0] = static_cast<SHORT>(along - current.leftMargin - current.rightMargin);
  return S_OK;
}

HRESULT storeColumns(IQAttrSource* source, const TextColumnsRecord& record) {
  void* buffer = record.write();
  if (buffer == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = applyFreshAttr(source, GetSectAttrDefs(), kSectColumns, reinterpret_cast<AttrValue>(buffer));
  QCountedBufferRelease(buffer);
  return hr;
}

// A number argument of Add: by-reference followed once; reals as doubles,
// everything else as a 32-bit integer; what does not convert is 0.
double variantNumber(const VARIANT& argument) {
  const VARIANT* value = &argument;
  if ((value->vt & VT_BYREF) != 0 && value->vt == (VT_BYREF | VT_VARIANT) && value->pvarVal != nullptr)
    value = value->pvarVal;
  VARIANT converted;
  VariantInit(&converted);
  if (value->vt == VT_R4 || value->vt == VT_R8 || value->vt == (VT_BYREF | VT_R4) ||
      value->vt == (VT_BYREF | VT_R8)) {
    if (SUCCEEDED(VariantChangeType(&converted, value, 0, VT_R8))) return converted.dblVal;
    return 0;
  }
  if (SUCCEEDED(VariantChangeType(&converted, value, 0, VT_I4))) return converted.lVal;
  return 0;
}

TypeInfoHolder g_textColumnsType{&IID_TextColumns};
TypeInfoHolder g_textColumnType{&IID_TextColumn};

class QTextColumns;

class QApiTextColumn final : public ApiObject<TextColumn> {
 public:
  QApiTextColumn(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IQAttrSource* source,
                 LONG index, LONG total)
      : ApiObject(g_textColumnType, parent, application, document, source), m_index(index), m_total(total) {}

  HRESULT STDMETHODCALLTYPE get_Width(FLOAT* points) override {
    if (points == nullptr) return E_INVALIDARG;
    *points = static_cast<float>(VYN_UNDEFINED);
    CurrentColumns current;
    HRESULT hr = readColumns(source(), &current);
    if (hr != S_OK) return hr;
    const TextColumnsRecord& r = current.record;
    if (!within(r)) return E_FAIL;
    if (r.evenlySpaced != 0)
      *points = static_cast<float>((m_total - r.spacing[0] * (r.count - 1)) / r.count * 0.05);
    else
      *points = static_cast<float>(r.width[m_index - 1] * 0.05);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Width(FLOAT points) override {
    TextColumnsRecord copy;
    HRESULT hr = modifiableColumns(source(), true, &copy);
    if (FAILED(hr)) return hr;
    if (!within(copy)) return E_FAIL;  // invariant 2
    UndoStepGuard step(undo(), &hr, u"VBA-TextColumn.put_Width");
    copy.evenlySpaced = 0;
    copy.width[m_index - 1] = static_cast<SHORT>(twipsOf(points));
    if (copy.occupied() > m_total) {
      hr = raiseApiError(application(), kErrColumnsTooWide);
      return hr;
    }
    hr = storeColumns(source(), copy);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_SpaceAfter(FLOAT* points) override {
    if (points == nullptr) return E_INVALIDARG;
    *points = static_cast<float>(VYN_UNDEFINED);
    CurrentColumns current;
    HRESULT hr = readColumns(source(), &current);
    if (hr != S_OK) return hr;
    const TextColumnsRecord& r = current.record;
    if (!within(r)) return E_FAIL;
    if (m_index == r.count) return raiseApiError(application(), kErrNoSpaceAfterLast);
    *points = static_cast<float>((r.evenlySpaced != 0 ? r.spacing[0] : r.spacing[m_index - 1]) * 0.05);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_SpaceAfter(FLOAT points) override {
    TextColumnsRecord copy;
    HRESULT hr = modifiableColumns(source(), true, &copy);
    if (FAILED(hr)) return hr;
    if (!within(copy)) return E_FAIL;  // invariant 2
    UndoStepGuard step(undo(), &hr, u"VBA-TextColumn.put_SpaceAfter");
    if (m_index >= copy.count) {
      hr = raiseApiError(application(), kErrNoSpaceAfterLast);
      return hr;
    }
    copy.evenlySpaced = 0;
    copy.spacing[m_index - 1] = static_cast<SHORT>(twipsOf(points));
    if (copy.occupied() > m_total) {
      hr = raiseApiError(application(), kErrColumnsTooWide);
      return hr;
    }
    hr = storeColumns(source(), copy);
    return hr;
  }

 private:
  bool within(const TextColumnsRecord& record) const { return m_index >= 1 && m_index <= record.count; }

  LONG m_index;
  LONG m_total;
};

class QTextColumns final : public ApiObject<TextColumns> {
 public:
  QTextColumns(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IQAttrSource* source,
               LONG total)
      : ApiObject(g_textColumnsType, parent, application, document, source), m_total(total), m_lookup(this) {}

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) override {
    if (enumerator != nullptr) *enumerator = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    return readField(count, [](const TextColumnsRecord& r) { return static_cast<LONG>(r.count); });
  }
  HRESULT STDMETHODCALLTYPE get_EvenlySpaced(LONG* even) override {
    if (even == nullptr) return E_INVALIDARG;
    return readField(even, [](const TextColumnsRecord& r) { return r.evenlySpaced != 0 ? -1L : 0L; });
  }
  HRESULT STDMETHODCALLTYPE put_EvenlySpaced(LONG even) override {
    if (even == VYN_UNDEFINED) return S_OK;
    TextColumnsRecord copy;
    HRESULT hr = modifiableColumns(source(), false, &copy);
    if (FAILED(hr)) return hr;
    if ((copy.evenlySpaced == 1 && even != 0) || (copy.evenlySpaced == 0 && even == 0)) return S_OK;
    UndoStepGuard step(undo(), &hr, u"VBA-TextColumns.put_EvenlySpaced");
    if (copy.evenlySpaced != 0 && copy.count >= 2) {
      LONG rest = m_total - copy.spacing[0] * (copy.count - 1);
      LONG q = rest / copy.count;
      LONG r = rest - q * copy.count;
      for (int j = 0; j < copy.count; ++j) copy.width[j] = static_cast<SHORT>(q);
      for (int j = 1; j + 1 < copy.count; ++j) copy.spacing[j] = copy.spacing[0];
      copy.width[copy.count - 1] = static_cast<SHORT>(copy.width[copy.count - 1] + r);
      copy.evenlySpaced = even != 0 ? 1 : 0;
      hr = storeColumns(source(), copy);
      return hr;
    }
    hr = S_OK;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_LineBetween(LONG* line) override {
    if (line == nullptr) return E_INVALIDARG;
    return readField(line, [](const TextColumnsRecord& r) { return r.lineBetween != 0 ? -1L : 0L; });
  }
  HRESULT STDMETHODCALLTYPE put_LineBetween(LONG line) override {
    if (line == VYN_UNDEFINED) return S_OK;
    TextColumnsRecord copy;
    HRESULT hr = modifiableColumns(source(), false, &copy);
    if (FAILED(hr)) return hr;
    UndoStepGuard step(undo(), &hr, u"VBA-TextColumns.put_LineBetween");
    copy.lineBetween = boolToStored(line);
    hr = storeColumns(source(), copy);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_Width(FLOAT* points) override {
    if (points == nullptr) return E_INVALIDARG;
    LONG total = m_total;
    float value = static_cast<float>(VYN_UNDEFINED);
    CurrentColumns current;
    HRESULT hr = readColumns(source(), &current);
    if (hr == S_OK && current.record.evenlySpaced != 0) {
      const TextColumnsRecord& r = current.record;
      value = static_cast<float>((total - r.spacing[0] * (r.count - 1)) * 0.05 / r.count);
    }
    *points = value;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE put_Width(FLOAT points) override {
    TextColumnsRecord copy;
    HRESULT hr = modifiableColumns(source(), false, &copy);
    if (FAILED(hr)) return hr;
    UndoStepGuard step(undo(), &hr, u"VBA-TextColumns.put_Width");
    LONG t = twipsOf(points);
    LONG total = static_cast<WORD>(m_total);
    copy.evenlySpaced = 1;
    copy.width[0] = 0;
    copy.spacing[0] = 0;
    if (total / copy.count < t) {
      hr = raiseApiError(application(), kErrMeasure1584);
      return hr;
    }
    if (copy.count > 1) {
      LONG spacing = (total - t * copy.count) / (copy.count - 1);
      copy.spacing[0] = static_cast<SHORT>(spacing < 0 ? 0 : spacing);
    }
    hr = storeColumns(source(), copy);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_Spacing(FLOAT* points) override {
    if (points == nullptr) return E_INVALIDARG;
    float value = static_cast<float>(VYN_UNDEFINED);
    CurrentColumns current;
    HRESULT hr = readColumns(source(), &current);
    if (hr == S_OK && current.record.evenlySpaced != 0 && current.record.count > 1)
      value = static_cast<float>(current.record.spacing[0] * 0.05);
    *points = value;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE put_Spacing(FLOAT points) override {
    TextColumnsRecord copy;
    HRESULT hr = modifiableColumns(source(), false, &copy);
    if (FAILED(hr)) return hr;
    UndoStepGuard step(undo(), &hr, u"VBA-TextColumns.put_Spacing");
    LONG t = twipsOf(points);
    if (t < 0) {
      hr = raiseApiError(application(), kErrMeasure1584);
      return hr;
    }
    copy.evenlySpaced = 1;
    copy.spacing[0] = static_cast<SHORT>(t);
    copy.width[0] = 0;
    hr = storeColumns(source(), copy);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Item(LONG index, TextColumn** column) override {
    if (column == nullptr) return E_INVALIDARG;
    *column = nullptr;
    return makeColumn(index, column);
  }
  HRESULT STDMETHODCALLTYPE Add(VARIANT width, VARIANT spacing, VARIANT_BOOL evenlySpaced,
                                TextColumn** column) override {
    if (column == nullptr) return E_INVALIDARG;
    *column = nullptr;
    TextColumnsRecord copy;
    HRESULT hr = modifiableColumns(source(), false, &copy);
    if (FAILED(hr)) return hr;
    // The record has room for 45 columns: a full record takes no more.
    if (copy.count >= kMaxTextColumns) return raiseApiError(application(), kErrOutOfRange);
    UndoStepGuard step(undo(), &hr, u"VBA-TextColumns.Add");
    int n = ++copy.count;
    copy.evenlySpaced = static_cast<BYTE>(evenlySpaced);
    SHORT w = static_cast<SHORT>(twipsOf(variantNumber(width)));
    SHORT s = static_cast<SHORT>(twipsOf(variantNumber(spacing)));
    if (evenlySpaced != 0) {
      copy.width[0] = w;
      copy.spacing[0] = s;
    } else {
      copy.width[n - 1] = w;
      copy.spacing[n - 2] = s;
      SHORT used = 0;
      for (int j = 0; j <= n - 2; ++j) used = static_cast<SHORT>(used + copy.spacing[j]);
      for (int j = 1; j <= n - 1; ++j) used = static_cast<SHORT>(used + copy.width[j]);
      copy.width[0] = static_cast<SHORT>(m_total - used);
    }
    storeColumns(source(), copy);
    hr = makeColumn(n, column);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE SetCount(LONG count) override {
    LONG n = count < 1 ? 1 : count > kMaxTextColumns ? kMaxTextColumns : count;
    LONG current = 0;
    if (get_Count(&current) == S_OK && current == n) return S_OK;
    TextColumnsRecord copy;
    HRESULT hr = modifiableColumns(source(), false, &copy);
    if (FAILED(hr)) return hr;
    UndoStepGuard step(undo(), &hr, u"VBA-TextColumns.SetCount");
    copy.count = static_cast<BYTE>(n);
    if (n > 1) {
      copy.evenlySpaced = 1;
      copy.spacing[0] = kDefaultSpacing;
      copy.width[0] = 0;
    }
    hr = storeColumns(source(), copy);
    return hr;
  }

  LONG total() const { return m_total; }

 protected:
  void* queryFace(REFIID iid) override {
    return iid == IID_IQClassNameLookup ? static_cast<IQClassNameLookup*>(&m_lookup) : nullptr;
  }

 private:
  class Lookup final : public ObjectFace<IQClassNameLookup> {
   public:
    explicit Lookup(QTextColumns* owner) : ObjectFace(owner->identity()), m_owner(owner) {}
    void* STDMETHODCALLTYPE LookupClass(const char* name) override {
      return name != nullptr && std::string_view(name) == "QTextColumns" ? m_owner : nullptr;
    }

   private:
    QTextColumns* m_owner;
  };

  template <class Field>
  HRESULT readField(LONG* out, Field field) {
    *out = VYN_UNDEFINED;
    CurrentColumns current;
    HRESULT hr = readColumns(source(), &current);
    if (hr == S_OK) *out = field(current.record);
    return hr;
  }

  HRESULT makeColumn(LONG index, TextColumn** column) {
    auto* object =
        new QApiTextColumn(static_cast<TextColumns*>(this), application(), document(), source(), index, m_total);
    if (object == nullptr) return E_OUTOFMEMORY;
    *column = object;
    return S_OK;
  }

  LONG m_total;
  Lookup m_lookup;
};

QTextColumns* asTextColumns(IUnknown* object) {
  if (object == nullptr) return nullptr;
  IQClassNameLookup* lookup = nullptr;
  if (FAILED(object->QueryInterface(IID_IQClassNameLookup, reinterpret_cast<void**>(&lookup))) || lookup == nullptr)
    return nullptr;
  void* found = lookup->LookupClass("QTextColumns");
  lookup->Release();
  return static_cast<QTextColumns*>(found);
}

platform::TypeDesc textColumnsType() {
  using platform::param;
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_TextColumns;
  type.name = u"TextColumns";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&TextColumns::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM, {}, VT_UNKNOWN,
                                                         FUNCFLAG_FHIDDEN | FUNCFLAG_FRESTRICTED),
      platform::propertyGet<&TextColumns::get_Count>(u"Count", 2),
      platform::propertyGet<&TextColumns::get_EvenlySpaced>(u"EvenlySpaced", 100),
      platform::propertyPut<&TextColumns::put_EvenlySpaced>(u"EvenlySpaced", 100, {param(u"prop")}),
      platform::propertyGet<&TextColumns::get_LineBetween>(u"LineBetween", 101),
      platform::propertyPut<&TextColumns::put_LineBetween>(u"LineBetween", 101, {param(u"prop")}),
      platform::propertyGet<&TextColumns::get_Width>(u"Width", 102),
      platform::propertyPut<&TextColumns::put_Width>(u"Width", 102, {param(u"prop")}),
      platform::propertyGet<&TextColumns::get_Spacing>(u"Spacing", 103),
      platform::propertyPut<&TextColumns::put_Spacing>(u"Spacing", 103, {param(u"prop")}),
      platform::method<&TextColumns::Item>(u"Item", DISPID_VALUE, {param(u"Index")}),
      platform::method<&TextColumns::Add>(
          u"Add", 201,
          {platform::optional(u"Width"), platform::optional(u"Spacing"), param(u"EvenlySpaced", VT_BOOL)}),
      platform::method<&TextColumns::SetCount>(u"SetCount", 202, {param(u"NumColumns")}),
  };
  return type;
}

platform::TypeDesc textColumnType() {
  using platform::param;
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_TextColumn;
  type.name = u"TextColumn";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&TextColumn::get_Width>(u"Width", 100),
      platform::propertyPut<&TextColumn::put_Width>(u"Width", 100, {param(u"prop")}),
      platform::propertyGet<&TextColumn::get_SpaceAfter>(u"SpaceAfter", 101),
      platform::propertyPut<&TextColumn::put_SpaceAfter>(u"SpaceAfter", 101, {param(u"prop")}),
  };
  return type;
}

const TypeRegistration g_registerTextColumns(&textColumnsType);
const TypeRegistration g_registerTextColumn(&textColumnType);

// The section's text width in twips as the creating page setup reports it;
// without the text-area face, the text width of a default page.
LONG totalWidthOf(IDispatch* parent) {
  float width = 415.3f;
  IColumnEx* area = nullptr;
  if (SUCCEEDED(parent->QueryInterface(IID_IColumnEx, reinterpret_cast<void**>(&area))) && area != nullptr) {
    area->GetTextWidth(&width);
    area->Release();
  }
  return twipsOf(width);
}

}  // namespace

HRESULT CreateApiTextColumns(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                             IQAttrSource* source, IDispatch** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (parent == nullptr || application == nullptr || source == nullptr) return E_INVALIDARG;
  auto* object = new QTextColumns(parent, application, document, source, totalWidthOf(parent));
  if (object == nullptr) return E_OUTOFMEMORY;
  *out = static_cast<TextColumns*>(object);
  return S_OK;
}

HRESULT CreateApiTextColumn(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                            IQAttrSource* source, LONG index, TextColumn** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (parent == nullptr || application == nullptr || source == nullptr) return E_INVALIDARG;
  QTextColumns* columns = asTextColumns(parent);
  auto* object = new QApiTextColumn(parent, application, document, source, index,
                                    columns != nullptr ? columns->total() : 0);
  if (object == nullptr) return E_OUTOFMEMORY;
  *out = object;
  return S_OK;
}

IQAttrSource* textColumnsSource(IDispatch* columns) {
  QTextColumns* object = asTextColumns(columns);
  return object != nullptr ? object->source() : nullptr;
}

}  // namespace vyn
