// Border objects and the Borders collection.
//
//  1. QApiBorder is one side of the character border box: the four items of
//     a font's Borders share attributes 31 (visible), 32 (style), 33 (width)
//     and 34 (colour). Each setter is one undo step.
//  2. QApiParaBorder is one side of the paragraph borders, a 14-byte
//     ParaBorderRecord in attributes 51 to 55. It reads the record afresh at
//     every call and writes only that side's attribute, so two objects over
//     the same side always agree and nothing else of the paragraphs changes.
//  3. The collection's distances live in the records of attributes 51 to 54
//     and are only offered by a collection of five items (the paragraph
//     borders).

#include <string_view>

#include "writer/model/formatting/api_errors.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/dispatch_args.h"
#include "writer/model/formatting/para_border.h"
#include "writer/model/formatting/units.h"

namespace vyn {
namespace {

constexpr DWORD kCharBorderVisible = plainId(31), kCharBorderStyle = plainId(32), kCharBorderWidth = plainId(33),
                kCharBorderColor = plainId(34);
constexpr LONG kMaxDistancePoints = 1638;  // what fits the record's 16-bit twips

TypeInfoHolder g_borderType{&IID_Border};
TypeInfoHolder g_bordersType{&IID_Borders};

// ---- Character border -------------------------------------------------------

class QApiBorder final : public ApiObject<Border> {
 public:
  QApiBorder(IDispatch* parent, IQVynApplication* application, IQVynDocument* owner, IQAttrSource* source)
      : ApiObject(g_borderType, parent, application, owner, source) {
    makeTemplateBag(source, &m_template);
  }
  ~QApiBorder() override {
    if (m_template != nullptr) m_template->Release();
  }

  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) override {
    if (visible == nullptr) return E_INVALIDARG;
    LONG value = read(kCharBorderVisible);
    *visible = value != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) override {
    HRESULT hr = E_INVALIDARG;
    UndoStepGuard step(undo(), &hr, u"VBA-Border.put_Visible");
    hr = write(kCharBorderVisible, visible != 0 ? 1 : 0);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_Inside(VARIANT_BOOL* inside) override {
    if (inside == nullptr) return E_INVALIDARG;
    *inside = VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_LineStyle(LONG* style) override {
    if (style == nullptr) return E_INVALIDARG;
    *style = read(kCharBorderStyle);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_LineStyle(LONG style) override {
    HRESULT hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, u"VBA-Border.put_LineStyle");
    hr = write(kCharBorderStyle, static_cast<DWORD>(style));
    // A line style makes the border visible, style 0 included.
    if (SUCCEEDED(hr)) hr = put_Visible(VARIANT_TRUE);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_LineWidth(LONG* width) override {
    if (width == nullptr) return E_INVALIDARG;
    LONG value = read(kCharBorderWidth);
    *width = value == VYN_UNDEFINED ? VYN_UNDEFINED : lineWidthFromStored(static_cast<DWORD>(value));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_LineWidth(LONG width) override {
    HRESULT hr = E_INVALIDARG;
    UndoStepGuard step(undo(), &hr, u"VBA-Border.put_LineWidth");
    hr = write(kCharBorderWidth, lineWidthToStored(width));
    if (SUCCEEDED(hr)) hr = put_Visible(VARIANT_TRUE);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_Color(LONG* color) override {
    if (color == nullptr) return E_INVALIDARG;
    LONG value = read(kCharBorderColor);
    *color = value == VYN_UNDEFINED ? vynColorAutomatic : colorFromStored(static_cast<DWORD>(value));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Color(LONG color) override {
    HRESULT hr = E_ACCESSDENIED;
    UndoStepGuard step(undo(), &hr, u"VBA-Border.put_Color");
    hr = write(kCharBorderColor, colorToStored(color));
    return hr;
  }
  HRESULT STDMETHODCALLTYPE ReleaseSource() override {
    dropSource();
    return S_OK;
  }

 private:
  // A source that hands out no bag reads 0; a mixed value VYN_UNDEFINED.
  LONG read(DWORD id) {
    LONG value = 0;
    if (FAILED(readPlainAttr(source(), id, &value))) value = 0;
    return value;
  }
  HRESULT write(DWORD id, DWORD value) {
    return applyTemplateAttr(source(), m_template, GetCharAttrDefs(), id, value);
  }

  QAttrBag* m_template = nullptr;
};

// ---- Paragraph border side -----------------------------------------------------

DWORD paraBorderAttr(LONG type) {
  switch (type) {
    case vynBorderTop: return para::kBorderTop;
    case vynBorderLeft: return para::kBorderLeft;
    case vynBorderBottom: return para::kBorderBottom;
    case vynBorderRight: return para::kBorderRight;
    case vynBorderHorizontal: return para::kBorderBetween;
    default: return 0;
  }
}

// The side's record in the source's merged bag: own, inherited or default.
// present is false when no record exists anywhere.
HRESULT readSideRecord(IQAttrSource* source, DWORD id, ParaBorderRecord* record, bool* present,
                       QAttrBag** keep = nullptr) {
  BagRef bag;
  HRESULT hr = source->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0);
  if (FAILED(hr)) return hr;
  if (bag.get() == nullptr) return E_FAIL;
  *present = readParaBorder(reinterpret_cast<const void*>(inheritedAttr(bag.get(), id)), record);
  if (keep != nullptr) *keep = bag.detach();
  return S_OK;
}

// Applies record as the side's attribute alone, in a bag over the table of
// the bag the source handed out; the apply's result.
HRESULT writeSideRecord(IQAttrSource* source, const AttrDefTable* table, DWORD id, const ParaBorderRecord& record) {
  void* buffer = writeParaBorder(record);
  if (buffer == nullptr) return E_OUTOFMEMORY;
  BagRef bag;
  HRESULT hr = AttrBagCreate(table, bag.put());
  if (SUCCEEDED(hr)) hr = AttrBagSet(bag.get(), id, reinterpret_cast<AttrValue>(buffer));
  QCountedBufferRelease(buffer);
  if (FAILED(hr)) return hr;
  return source->ApplyAttrs(bag.get(), QATTR_APPLY_SET);
}

class QApiParaBorder final : public ApiObject<Border> {
 public:
  QApiParaBorder(IDispatch* parent, IQVynApplication* application, IQAttrSource* source, LONG type)
      : ApiObject(g_borderType, parent, application, nullptr, source), m_type(type), m_attr(paraBorderAttr(type)) {}

  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) override {
    return answer(visible, [](const ParaBorderRecord& r) -> VARIANT_BOOL {
      return r.style != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    });
  }
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) override {
    if (source() == nullptr) return E_ACCESSDENIED;
    VARIANT_BOOL current = VARIANT_FALSE;
    HRESULT hr = get_Visible(&current);
    if (FAILED(hr)) return hr;
    VARIANT_BOOL wanted = visible != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    if (wanted == current) return S_OK;
    return change([wanted](ParaBorderRecord* r) {
      if (wanted != 0) {
        if (r->width == 0) r->width = 20;
        if (r->color == 0) r->color = 0xFF000000;
        r->style = 1;
      } else {
        r->style = 0;
      }
    });
  }
  HRESULT STDMETHODCALLTYPE get_Inside(VARIANT_BOOL* inside) override {
    if (inside == nullptr) return E_INVALIDARG;
    if (source() == nullptr) return E_ACCESSDENIED;
    *inside = m_type == vynBorderHorizontal ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_LineStyle(LONG* style) override {
    return answer(style, [](const ParaBorderRecord& r) { return r.style; });
  }
  HRESULT STDMETHODCALLTYPE put_LineStyle(LONG style) override {
    return change([style](ParaBorderRecord* r) { r->style = style; });
  }
  HRESULT STDMETHODCALLTYPE get_LineWidth(LONG* width) override {
    return answer(width, [](const ParaBorderRecord& r) { return lineWidthFromStored(static_cast<DWORD>(r.width)); });
  }
  HRESULT STDMETHODCALLTYPE put_LineWidth(LONG width) override {
    return change([width](ParaBorderRecord* r) { r->width = static_cast<LONG>(lineWidthToStored(width)); });
  }
  HRESULT STDMETHODCALLTYPE get_Color(LONG* color) override {
    return answer(color, [](const ParaBorderRecord& r) { return colorFromStored(r.color); });
  }
  HRESULT STDMETHODCALLTYPE put_Color(LONG color) override {
    return change([color](ParaBorderRecord* r) { r->color = colorToStored(color); });
  }
  HRESULT STDMETHODCALLTYPE ReleaseSource() override { return S_OK; }

 private:
  // The side's record as the paragraphs hold it now; all zero when they
  // hold none (invariant 2: nothing is remembered between calls).
  HRESULT load(ParaBorderRecord* record, const AttrDefTable** table = nullptr) {
    if (source() == nullptr) return E_ACCESSDENIED;
    *record = ParaBorderRecord();
    record->color = 0;
    bool present = false;
    BagRef bag;
    HRESULT hr = readSideRecord(source(), m_attr, record, &present, bag.put());
    if (FAILED(hr)) return hr;
    if (table != nullptr) *table = bag.get()->table;
    return S_OK;
  }
  // Reads the record and answers what read makes of it.
  template <typename Out, typename Read>
  HRESULT answer(Out* out, Read read) {
    if (out == nullptr) return E_INVALIDARG;
    ParaBorderRecord record;
    HRESULT hr = load(&record);
    if (FAILED(hr)) return hr;
    *out = read(record);
    return S_OK;
  }
  // Reads the record, lets edit change one field and applies the record.
  // The object has no undo step of its own: the change joins the caller's.
  template <typename Edit>
  HRESULT change(Edit edit) {
    ParaBorderRecord record;
    const AttrDefTable* table = nullptr;
    HRESULT hr = load(&record, &table);
    if (FAILED(hr)) return hr;
    edit(&record);
    return writeSideRecord(source(), table, m_attr, record);
  }

  LONG m_type;
  DWORD m_attr;
};

// ---- Collection ---------------------------------------------------------------

class QApiBorders final : public ApiObject<Borders> {
 public:
  QApiBorders(IDispatch* parent, IQVynApplication* application, IQAttrSource* source)
      : ApiObject(g_bordersType, parent, application, nullptr, source) {}
  ~QApiBorders() override {
    for (Border* item : m_items) item->Release();
  }

  bool add(LONG count, Border* const* items, const LONG* keys) {
    try {
      m_items.reserve(static_cast<size_t>(count));
      m_keys.reserve(static_cast<size_t>(count));
    } catch (...) {
      return false;
    }
    for (LONG i = 0; i < count; ++i) {
      items[i]->AddRef();
      m_items.push_back(items[i]);
      m_keys.push_back(keys[i]);
    }
    return true;
  }

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) override {
    if (enumerator == nullptr) return E_INVALIDARG;
    *enumerator = nullptr;
    std::vector<IDispatch*> items(m_items.begin(), m_items.end());
    IEnumVARIANT* made = nullptr;
    HRESULT hr = NewEnumOverItems(items.data(), static_cast<ULONG>(items.size()), &made);
    if (SUCCEEDED(hr)) *enumerator = made;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = static_cast<LONG>(m_items.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Enable(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Enable(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DistanceFromTop(LONG* points) override {
    return readDistance(para::kBorderTop, points);
  }
  HRESULT STDMETHODCALLTYPE put_DistanceFromTop(LONG points) override {
    return writeDistance(para::kBorderTop, points);
  }
  HRESULT STDMETHODCALLTYPE get_Shadow(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Shadow(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_InsideLineStyle(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_InsideLineStyle(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_OutsideLineStyle(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_OutsideLineStyle(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_InsideLineWidth(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_InsideLineWidth(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_OutsideLineWidth(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_OutsideLineWidth(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_InsideColor(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_InsideColor(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_OutsideColor(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_OutsideColor(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DistanceFromLeft(LONG* points) override {
    return readDistance(para::kBorderLeft, points);
  }
  HRESULT STDMETHODCALLTYPE put_DistanceFromLeft(LONG points) override {
    return writeDistance(para::kBorderLeft, points);
  }
  HRESULT STDMETHODCALLTYPE get_DistanceFromBottom(LONG* points) override {
    return readDistance(para::kBorderBottom, points);
  }
  HRESULT STDMETHODCALLTYPE put_DistanceFromBottom(LONG points) override {
    return writeDistance(para::kBorderBottom, points);
  }
  HRESULT STDMETHODCALLTYPE get_DistanceFromRight(LONG* points) override {
    return readDistance(para::kBorderRight, points);
  }
  HRESULT STDMETHODCALLTYPE put_DistanceFromRight(LONG points) override {
    return writeDistance(para::kBorderRight, points);
  }
  HRESULT STDMETHODCALLTYPE get_AlwaysInFront(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AlwaysInFront(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SurroundHeader(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_SurroundHeader(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SurroundFooter(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_SurroundFooter(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_JoinBorders(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_JoinBorders(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_HasHorizontal(VARIANT_BOOL* value) override {
    if (value == nullptr) return E_INVALIDARG;
    *value = m_items.size() <= 5 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_HasVertical(VARIANT_BOOL* value) override {
    if (value == nullptr) return E_INVALIDARG;
    *value = m_items.size() > 5 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_DistanceFrom(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_DistanceFrom(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Item(LONG index, Border** border) override {
    if (border == nullptr) return E_INVALIDARG;
    *border = nullptr;
    LONG key = index == 1 ? vynBorderTop : index;
    for (size_t i = 0; i < m_keys.size(); ++i) {
      if (m_keys[i] != key) continue;
      m_items[i]->AddRef();
      *border = m_items[i];
      return S_OK;
    }
    return E_INVALIDARG;
  }

 private:
  bool offersDistances() const { return m_items.size() == 5 && source() != nullptr; }

  HRESULT readDistance(DWORD id, LONG* points) {
    if (points == nullptr) return E_INVALIDARG;
    if (!offersDistances()) return E_FAIL;
    ParaBorderRecord record;
    bool present = false;
    HRESULT hr = readSideRecord(source(), id, &record, &present);
    if (FAILED(hr)) return hr;
    *points = present ? static_cast<LONG>(record.distance * 0.05) : 0;
    return S_OK;
  }
  // A distance that does not fit the record (0 to 1638 points) raises 1002
  // and changes nothing; a refused apply is returned.
  HRESULT writeDistance(DWORD id, LONG points) {
    if (!offersDistances()) return E_FAIL;
    if (points < 0 || points > kMaxDistancePoints) return raiseApiError(application(), kErrOutOfRange);
    ParaBorderRecord record;
    bool present = false;
    BagRef bag;
    HRESULT hr = readSideRecord(source(), id, &record, &present, bag.put());
    if (FAILED(hr)) return hr;
    if (!present) {
      record = ParaBorderRecord();
      record.width = 10;
      record.style = 0;
      record.color = 8;
    }
    record.distance = static_cast<WORD>(pointsToTwips(static_cast<float>(points)));
    return writeSideRecord(source(), bag.get()->table, id, record);
  }

  std::vector<Border*> m_items;
  std::vector<LONG> m_keys;
};

platform::TypeDesc borderType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_Border;
  type.name = u"Border";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&Border::get_Visible>(u"Visible", DISPID_VALUE, {}, VT_BOOL),
      platform::propertyPut<&Border::put_Visible>(u"Visible", DISPID_VALUE, {platform::param(u"prop", VT_BOOL)}),
      platform::propertyGet<&Border::get_Inside>(u"Inside", 2, {}, VT_BOOL),
      platform::propertyGet<&Border::get_LineStyle>(u"LineStyle", 3),
      platform::propertyPut<&Border::put_LineStyle>(u"LineStyle", 3, {platform::param(u"prop")}),
      platform::propertyGet<&Border::get_LineWidth>(u"LineWidth", 4),
      platform::propertyPut<&Border::put_LineWidth>(u"LineWidth", 4, {platform::param(u"prop")}),
      platform::propertyGet<&Border::get_Color>(u"Color", 7),
      platform::propertyPut<&Border::put_Color>(u"Color", 7, {platform::param(u"prop")}),
  };
  return type;
}

platform::TypeDesc bordersType() {
  using B = Borders;
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_Borders;
  type.name = u"Borders";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  auto prop = [] { return std::vector<platform::ParamDesc>{platform::param(u"prop")}; };
  auto boolProp = [] { return std::vector<platform::ParamDesc>{platform::param(u"prop", VT_BOOL)}; };
  type.members = {
      platform::propertyGet<&B::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM, {}, VT_UNKNOWN,
                                              FUNCFLAG_FHIDDEN | FUNCFLAG_FRESTRICTED),
      platform::propertyGet<&B::get_Count>(u"Count", 1),
      platform::propertyGet<&B::get_Enable>(u"Enable", 2),
      platform::propertyPut<&B::put_Enable>(u"Enable", 2, prop()),
      platform::propertyGet<&B::get_DistanceFromTop>(u"DistanceFromTop", 4),
      platform::propertyPut<&B::put_DistanceFromTop>(u"DistanceFromTop", 4, prop()),
      platform::propertyGet<&B::get_Shadow>(u"Shadow", 5, {}, VT_BOOL),
      platform::propertyPut<&B::put_Shadow>(u"Shadow", 5, boolProp()),
      platform::propertyGet<&B::get_InsideLineStyle>(u"InsideLineStyle", 6),
      platform::propertyPut<&B::put_InsideLineStyle>(u"InsideLineStyle", 6, prop()),
      platform::propertyGet<&B::get_OutsideLineStyle>(u"OutsideLineStyle", 7),
      platform::propertyPut<&B::put_OutsideLineStyle>(u"OutsideLineStyle", 7, prop()),
      platform::propertyGet<&B::get_InsideLineWidth>(u"InsideLineWidth", 8),
      platform::propertyPut<&B::put_InsideLineWidth>(u"InsideLineWidth", 8, prop()),
      platform::propertyGet<&B::get_OutsideLineWidth>(u"OutsideLineWidth", 9),
      platform::propertyPut<&B::put_OutsideLineWidth>(u"OutsideLineWidth", 9, prop()),
      platform::propertyGet<&B::get_InsideColor>(u"InsideColor", 0xA),
      platform::propertyPut<&B::put_InsideColor>(u"InsideColor", 0xA, prop()),
      platform::propertyGet<&B::get_OutsideColor>(u"OutsideColor", 0xB),
      platform::propertyPut<&B::put_OutsideColor>(u"OutsideColor", 0xB, prop()),
      platform::propertyGet<&B::get_DistanceFromLeft>(u"DistanceFromLeft", 0x14),
      platform::propertyPut<&B::put_DistanceFromLeft>(u"DistanceFromLeft", 0x14, prop()),
      platform::propertyGet<&B::get_DistanceFromBottom>(u"DistanceFromBottom", 0x15),
      platform::propertyPut<&B::put_DistanceFromBottom>(u"DistanceFromBottom", 0x15, prop()),
      platform::propertyGet<&B::get_DistanceFromRight>(u"DistanceFromRight", 0x16),
      platform::propertyPut<&B::put_DistanceFromRight>(u"DistanceFromRight", 0x16, prop()),
      platform::propertyGet<&B::get_AlwaysInFront>(u"AlwaysInFront", 0x17, {}, VT_BOOL),
      platform::propertyPut<&B::put_AlwaysInFront>(u"AlwaysInFront", 0x17, boolProp()),
      platform::propertyGet<&B::get_SurroundHeader>(u"SurroundHeader", 0x18, {}, VT_BOOL),
      platform::propertyPut<&B::put_SurroundHeader>(u"SurroundHeader", 0x18, boolProp()),
      platform::propertyGet<&B::get_SurroundFooter>(u"SurroundFooter", 0x19, {}, VT_BOOL),
      platform::propertyPut<&B::put_SurroundFooter>(u"SurroundFooter", 0x19, boolProp()),
      platform::propertyGet<&B::get_JoinBorders>(u"JoinBorders", 0x1A, {}, VT_BOOL),
      platform::propertyPut<&B::put_JoinBorders>(u"JoinBorders", 0x1A, boolProp()),
      platform::propertyGet<&B::get_HasHorizontal>(u"HasHorizontal", 0x1B, {}, VT_BOOL),
      platform::propertyGet<&B::get_HasVertical>(u"HasVertical", 0x1C, {}, VT_BOOL),
      platform::propertyGet<&B::get_DistanceFrom>(u"DistanceFrom", 0x1D),
      platform::propertyPut<&B::put_DistanceFrom>(u"DistanceFrom", 0x1D, prop()),
      platform::method<&B::Item>(u"Item", DISPID_VALUE, {platform::param(u"Index")}),
  };
  return type;
}

const TypeRegistration g_registerBorder(&borderType);
const TypeRegistration g_registerBorders(&bordersType);

}  // namespace

HRESULT CreateApiBorder(IDispatch* parent, IQVynApplication* application, IQVynDocument* owner,
                        IQAttrSource* source, Border** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  auto* object = new QApiBorder(parent, application, owner, source);
  if (object == nullptr) return E_OUTOFMEMORY;
  *out = object;
  return S_OK;
}

HRESULT CreateApiParaBorder(IDispatch* parent, IQVynApplication* application, IQAttrSource* source, LONG type,
                            Border** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (paraBorderAttr(type) == 0) return E_INVALIDARG;
  auto* object = new QApiParaBorder(parent, application, source, type);
  if (object == nullptr) return E_OUTOFMEMORY;
  *out = object;
  return S_OK;
}

HRESULT CreateApiBorders(IDispatch* parent, IQVynApplication* application, IQAttrSource* source, LONG count,
                         Border* const* items, const LONG* keys, Borders** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (count < 0 || (count > 0 && (items == nullptr || keys == nullptr))) return E_INVALIDARG;
  for (LONG i = 0; i < count; ++i) {
    if (items[i] == nullptr) return E_INVALIDARG;
  }
  auto* object = new QApiBorders(parent, application, source);
  if (object == nullptr) return E_OUTOFMEMORY;
  if (!object->add(count, items, keys)) {
    object->Release();
    return E_OUTOFMEMORY;
  }
  *out = object;
  return S_OK;
}

}  // namespace vyn
