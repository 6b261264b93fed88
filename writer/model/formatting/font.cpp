// QApiFont: the character formatting of whatever its attribute source covers
// (a range, the selection, a style, a list level's number text or a
// detached copy).
//
//  1. Every read asks the source for its merged bag; a mixed attribute reads
//     VYN_UNDEFINED unless a member says otherwise.
//  2. Every write puts one attribute in a fresh character bag and applies it
//     (several attributes: one bag each, in order). A setter given
//     VYN_UNDEFINED changes nothing and opens no step.
//  3. A refused apply ends the setter: its failure is returned and its step
//     cancelled, so a refused change never shows up as an undo step.
//  4. Sizes are kept between 1 and 1638 points and scaling between 1 and 600
//     per cent; other values raise an error and change nothing.

#include <strings.h>

#include <cmath>
#include <cstring>

#include "office/font_table.h"
#include "writer/model/formatting/api_errors.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/detached_source.h"
#include "writer/model/formatting/dispatch_args.h"
#include "writer/model/formatting/font_sizes.h"
#include "writer/model/formatting/units.h"
#include "writer/ranges.h"

namespace vyn {
namespace {

constexpr DWORD kHidden = plainId(23), kCapitals = plainId(24), kGridSnap = plainId(25), kKerning = plainId(30),
                kStrike = plainId(18), kStrikeKind = plainId(43), kEmphasis = plainId(19),
                kEmphasisKind = plainId(20), kVertical = plainId(22), kUnderlineStyle = plainId(16),
                kUnderlineColor = plainId(17), kBorderVisible = plainId(31), kBorderStyle = plainId(32),
                kBorderWidth = plainId(33), kBorderColor = plainId(34);
constexpr float kMinSize = 1.0f, kMaxSize = 1638.0f;
constexpr LONG kMinScaling = 1, kMaxScaling = 600;
constexpr LONG kErrScaling = 3007;
constexpr DWORD kNoHighlight = 0x00FFFFFF;
constexpr size_t kNameUnits = 256;

struct UnderlineRow {
  LONG automation;
  DWORD style;
};
constexpr UnderlineRow kUnderlines[] = {
    {1, 1},   {3, 3},   {4, 4},   {6, 6},   {7, 7},   {9, 9},   {10, 10}, {11, 11}, {20, 12},
    {23, 13}, {39, 14}, {55, 15}, {25, 16}, {26, 17}, {27, 18}, {43, 19},
};

DWORD underlineStyleOf(LONG underline) {
  for (const UnderlineRow& row : kUnderlines) {
    if (row.automation == underline) return row.style;
  }
  return 0;
}

LONG underlineFromStyle(LONG style) {
  if (style == 0) return vynUnderlineNone;
  for (const UnderlineRow& row : kUnderlines) {
    if (static_cast<LONG>(row.style) == style) return row.automation;
  }
  return VYN_UNDEFINED;
}

bool isUndefined(float value) { return std::trunc(value) == static_cast<float>(VYN_UNDEFINED); }

// A comparison of a code read from the merged bag: mixed reads undefined.
LONG codeIs(LONG stored, bool holds) { return stored == VYN_UNDEFINED ? VYN_UNDEFINED : (holds ? -1 : 0); }

// Grow and Shrink: each run steps from its own size.
class StepRunFontSize final : public IQAttrTransform {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQAttrTransform) return E_NOINTERFACE;
    *object = static_cast<IQAttrTransform*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }  // lives on its caller's stack

  HRESULT STDMETHODCALLTYPE Transform(DWORD id, LONG steps, QAttrBag* bag, QAttrBag** result) override {
    if (bag == nullptr || result == nullptr) return E_INVALIDARG;
    *result = nullptr;
    float points = twipsToPoints(static_cast<LONG>(inheritedAttr(bag, id)));
    for (LONG i = 0; i < steps; ++i) points = GrowFontSize(points);
    for (LONG i = 0; i > steps; --i) points = ShrinkFontSize(points);
    QAttrBag* copy = nullptr;
    HRESULT hr = privateBag(bag, nullptr, &copy);
    if (SUCCEEDED(hr)) hr = AttrBagSet(copy, id, static_cast<AttrValue>(pointsToTwips(points)));
    if (FAILED(hr)) {
      if (copy != nullptr) copy->Release();
      return hr;
    }
    *result = copy;
    return S_OK;
  }

 private:
  ULONG m_refs = 1;
};

TypeInfoHolder g_fontType{&IID__Font};

class QApiFont final : public ApiObject<_Font> {
 public:
  QApiFont(IDispatch* parent, IQVynApplication* application, IQVynDocument* owner, IQAttrSource* source)
      : ApiObject(g_fontType, parent, application, owner, source), m_lookup(this), m_preview(this) {
    if (application != nullptr) {
      IQFontTable* table = nullptr;
      if (SUCCEEDED(application->QueryAppService(IID_IQFontTable, reinterpret_cast<void**>(&table))) &&
          table != nullptr) {
        m_fonts = table;  // kept without a reference: the application outlives its objects
        table->Release();
      }
    }
  }

  HRESULT STDMETHODCALLTYPE get_Duplicate(_Font** duplicate) override {
    if (duplicate == nullptr) return E_INVALIDARG;
    *duplicate = nullptr;
    if (source() == nullptr) return E_ACCESSDENIED;
    BagRef bag;
    HRESULT hr = source()->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0);
    if (FAILED(hr)) return hr;
    DetachedAttrSource* copy = CreateDetachedAttrSource();
    if (copy == nullptr) return E_OUTOFMEMORY;
    copy->fill(bag.get());
    hr = CreateQApiFont(duplicate, parent(), application(), document(), copy);
    copy->Release();
    return hr;
  }

  // ---- Flags and codes ----
  HRESULT STDMETHODCALLTYPE get_Bold(LONG* value) override { return readFlag(chr::kBold, value); }
  HRESULT STDMETHODCALLTYPE put_Bold(LONG value) override {
    return setOne(value, u"VBA-Font.put_Bold", chr::kBold, boolToStored(value));
  }
  HRESULT STDMETHODCALLTYPE get_Italic(LONG* value) override { return readFlag(chr::kItalic, value); }
  HRESULT STDMETHODCALLTYPE put_Italic(LONG value) override {
    return setOne(value, u"VBA-Font.put_Italic", chr::kItalic, boolToStored(value));
  }
  HRESULT STDMETHODCALLTYPE get_Hidden(LONG* value) override { return readFlag(kHidden, value); }
  HRESULT STDMETHODCALLTYPE put_Hidden(LONG value) override {
    return setOne(value, u"VBA-Font.put_Hidden", kHidden, boolToStored(value));
  }
  HRESULT STDMETHODCALLTYPE get_SmallCaps(LONG* value) override { return readCode(kCapitals, value, [](LONG v) { return v == 1; }); }
  HRESULT STDMETHODCALLTYPE put_SmallCaps(LONG value) override {
    return setOne(value, u"VBA-Font.put_SmallCaps", kCapitals, boolToStored(value) ? 1 : 0);
  }
  HRESULT STDMETHODCALLTYPE get_AllCaps(LONG* value) override { return readCode(kCapitals, value, [](LONG v) { return v == 2; }); }
  HRESULT STDMETHODCALLTYPE put_AllCaps(LONG value) override {
    return setOne(value, u"VBA-Font.put_AllCaps", kCapitals, boolToStored(value) ? 2 : 0);
  }
  HRESULT STDMETHODCALLTYPE get_StrikeThrough(LONG* value) override {
    return readCode(kStrikeKind, value, [](LONG v) { return v == 1; });
  }
  HRESULT STDMETHODCALLTYPE put_StrikeThrough(LONG value) override {
    DWORD on = boolToStored(value);
    if (value == VYN_UNDEFINED) return S_OK;
    return setMany(u"VBA-Font.put_StrikeThrough", {{kStrike, on}, {kStrikeKind, on ? 1u : 0u}});
  }
  HRESULT STDMETHODCALLTYPE get_DoubleStrikeThrough(LONG* value) override {
    return readCode(kStrikeKind, value, [](LONG v) { return v == 3; });
  }
  HRESULT STDMETHODCALLTYPE put_DoubleStrikeThrough(LONG value) override {
    DWORD on = boolToStored(value);
    if (value == VYN_UNDEFINED) return S_OK;
    return setMany(u"VBA-Font.put_DoubleStrikeThrough", {{kStrike, on}, {kStrikeKind, on ? 3u : 0u}});
  }
  HRESULT STDMETHODCALLTYPE get_Subscript(LONG* value) override {
    return readCode(kVertical, value, [](LONG v) { return v < 0; });
  }
  HRESULT STDMETHODCALLTYPE put_Subscript(LONG value) override {
    if (value == VYN_UNDEFINED) return S_OK;
    LONG current = 0;
    HRESULT hr = readPlainAttr(source(), kVertical, &current);
    if (FAILED(hr)) return hr;
    bool on = boolToStored(value) != 0;
    bool already = current != VYN_UNDEFINED && current < 0;
    if (already && on) return S_OK;
    return setMany(u"VBA-Font.put_Subscript", {{kVertical, on ? static_cast<DWORD>(-1) : 0u}});
  }
  HRESULT STDMETHODCALLTYPE get_Superscript(LONG* value) override {
    return readCode(kVertical, value, [](LONG v) { return v > 0; });
  }
  HRESULT STDMETHODCALLTYPE put_Superscript(LONG value) override {
    if (value == VYN_UNDEFINED) return S_OK;
    LONG current = 0;
    HRESULT hr = readPlainAttr(source(), kVertical, &current);
    if (FAILED(hr)) return hr;
    bool on = boolToStored(value) != 0;
    bool already = current != VYN_UNDEFINED && current >= 1;
    // Only a superscript is ended by false: a subscript stays.
    if (on == already) return S_OK;
    return setMany(u"VBA-Font.put_Superscript", {{kVertical, on ? 100u : 0u}});
  }
  HRESULT STDMETHODCALLTYPE get_Underline(LONG* value) override {
    if (value == nullptr) return E_INVALIDARG;
    BagRef bag;
    HRESULT hr = merged(&bag);
    if (FAILED(hr)) return hr;
    LONG mode = plainAttrValue(bag.get(), chr::kUnderline);
    if (mode == VYN_UNDEFINED || mode == 0 || mode == vynUnderlineWords) {
      *value = mode;
      return S_OK;
    }
    LONG style = plainAttrValue(bag.get(), kUnderlineStyle);
    *value = style == VYN_UNDEFINED ? VYN_UNDEFINED : underlineFromStyle(style);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Underline(LONG value) override {
    if (value == VYN_UNDEFINED) return S_OK;
    if (value == vynUnderlineNone) return setMany(u"VBA-Font.put_Underline", {{chr::kUnderline, 0}});
    if (value == vynUnderlineWords)
      return setMany(u"VBA-Font.put_Underline", {{chr::kUnderline, 2}, {kUnderlineStyle, 1}});
    return setMany(u"VBA-Font.put_Underline", {{chr::kUnderline, 1}, {kUnderlineStyle, underlineStyleOf(value)}});
  }
  HRESULT STDMETHODCALLTYPE get_EmphasisMark(LONG* mark) override {
    if (mark == nullptr) return E_INVALIDARG;
    BagRef bag;
    HRESULT hr = merged(&bag);
    if (FAILED(hr)) return hr;
    LONG flag = plainAttrValue(bag.get(), kEmphasis);
    if (flag == VYN_UNDEFINED || flag == 0) {
      *mark = flag;
      return S_OK;
    }
    *mark = plainAttrValue(bag.get(), kEmphasisKind) == 1 ? vynEmphasisMarkUnderSolidCircle : VYN_UNDEFINED;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_EmphasisMark(LONG mark) override {
    if (mark == VYN_UNDEFINED) return S_OK;
    DWORD on = mark >= 1 && mark <= 4 ? 1 : 0;
    if (mark < 0 || mark > 4) return applyAll({{kEmphasis, 0}, {kEmphasisKind, 0}});  // no step of its own
    return setMany(u"VBA-Font.put_EmphasisMark", {{kEmphasis, on}, {kEmphasisKind, on}});
  }
  HRESULT STDMETHODCALLTYPE get_DisableCharacterSpaceGrid(VARIANT_BOOL* value) override {
    if (value == nullptr) return E_INVALIDARG;
    LONG stored = 0;
    HRESULT hr = readPlainAttr(source(), kGridSnap, &stored);
    if (FAILED(hr)) return hr;
    *value = stored != VYN_UNDEFINED && stored != 0 ? VARIANT_FALSE : VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_DisableCharacterSpaceGrid(VARIANT_BOOL value) override {
    return applyAll({{kGridSnap, value == VARIANT_TRUE ? 0u : 1u}});
  }

  // ---- Colours ----
  HRESULT STDMETHODCALLTYPE get_Color(LONG* color) override { return readColor(chr::kColor, color, true); }
  HRESULT STDMETHODCALLTYPE put_Color(LONG color) override {
    return setOne(color, u"VBA-Font.put_Color", chr::kColor, colorToStored(color, 8));
  }
  HRESULT STDMETHODCALLTYPE get_HighlightColor(LONG* color) override { return readColor(chr::kHighlight, color, false); }
  HRESULT STDMETHODCALLTYPE put_HighlightColor(LONG color) override {
    return setOne(color, u"VBA-Font.put_HighlightColor", chr::kHighlight, colorToStored(color, kNoHighlight));
  }
  HRESULT STDMETHODCALLTYPE get_UnderlineColor(LONG* color) override { return readColor(kUnderlineColor, color, true); }
  HRESULT STDMETHODCALLTYPE put_UnderlineColor(LONG color) override {
    return setOne(color, u"VBA-Font.put_UnderlineColor", kUnderlineColor, colorToStored(color, 0));
  }

  // ---- Measures ----
  HRESULT STDMETHODCALLTYPE get_Size(FLOAT* points) override { return readPoints(chr::kSize, points); }
  HRESULT STDMETHODCALLTYPE put_Size(FLOAT points) override {
    if (isUndefined(points)) return S_OK;
    if (!(points >= kMinSize && points <= kMaxSize)) return raiseApiError(application(), kErrOutOfRange);
    float whole = std::trunc(points);
    if (points - whole >= 0.5f) whole += 0.5f;
    return setMany(u"VBA-Font.put_Size", {{chr::kSize, static_cast<DWORD>(pointsToTwips(whole))}});
  }
  HRESULT STDMETHODCALLTYPE get_Position(FLOAT* points) override { return readPoints(chr::kPosition, points); }
  HRESULT STDMETHODCALLTYPE put_Position(FLOAT points) override {
    if (isUndefined(points)) return S_OK;
    return setMany(u"VBA-Font.put_Position", {{chr::kPosition, static_cast<DWORD>(pointsToTwips(points))}});
  }
  HRESULT STDMETHODCALLTYPE get_Spacing(FLOAT* points) override { return readPoints(chr::kSpacing, points); }
  HRESULT STDMETHODCALLTYPE put_Spacing(FLOAT points) override {
    if (isUndefined(points)) return S_OK;
    return setMany(u"VBA-Font.put_Spacing", {{chr::kSpacing, static_cast<DWORD>(pointsToTwips(points))}});
  }
  HRESULT STDMETHODCALLTYPE get_Kerning(FLOAT* points) override {
    if (points == nullptr) return E_INVALIDARG;
    BagRef bag;
    HRESULT hr = merged(&bag);
    if (FAILED(hr)) return hr;
    // Kerning has no mixed answer: the first run's value is read.
    *points = twipsToPoints(static_cast<LONG>(inheritedAttr(bag.get(), kKerning)));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Kerning(FLOAT points) override {
    return applyAll({{kKerning, static_cast<DWORD>(pointsToTwips(points))}});
  }
  HRESULT STDMETHODCALLTYPE get_Scaling(LONG* percent) override {
    if (percent == nullptr) return E_INVALIDARG;
    return readPlainAttr(source(), chr::kScaling, percent);
  }
  HRESULT STDMETHODCALLTYPE put_Scaling(LONG percent) override {
    if (percent == VYN_UNDEFINED) return S_OK;
    if (percent < kMinScaling || percent > kMaxScaling) return raiseApiError(application(), kErrScaling);
    return setOne(percent, u"VBA-Font.put_Scaling", chr::kScaling, static_cast<DWORD>(percent));
  }

  // ---- Names ----
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override {
    if (name == nullptr) return E_INVALIDARG;
    *name = nullptr;
    if (source() == nullptr) return emptyName(name, E_ACCESSDENIED);
    BagRef bag;
    LONG pair[2] = {0, VYN_UNDEFINED};
    HRESULT hr = source()->GetAttrs(bag.put(), pair, QATTR_GET_MERGED, 0);
    if (FAILED(hr)) return emptyName(name, hr);
    return fontName(pair[1], name);
  }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override {
    if (name == nullptr || name[0] == 0) return S_OK;
    LONG index = 0;
    HRESULT hr = findFont(name, &index);
    if (hr != S_OK) return hr;
    DWORD value = static_cast<DWORD>(index);
    hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, u"VBA-Font.put_Name");
    BagRef bag;
    hr = AttrBagCreate(GetCharAttrDefs(), bag.put());
    for (DWORD id : {chr::kFontAscii, chr::kFontFarEast, chr::kFontOther}) {
      if (SUCCEEDED(hr)) hr = AttrBagSet(bag.get(), id, value);
    }
    if (SUCCEEDED(hr)) hr = source() != nullptr ? source()->ApplyAttrs(bag.get(), QATTR_APPLY_SET) : E_ACCESSDENIED;
    if (SUCCEEDED(hr)) refreshPreview();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_NameFarEast(BSTR* name) override { return readName(chr::kFontFarEast, name); }
  HRESULT STDMETHODCALLTYPE put_NameFarEast(BSTR name) override {
    return writeName(chr::kFontFarEast, name, u"VBA-Font.put_NameFarEast");
  }
  HRESULT STDMETHODCALLTYPE get_NameAscii(BSTR* name) override { return readName(chr::kFontAscii, name); }
  HRESULT STDMETHODCALLTYPE put_NameAscii(BSTR name) override {
    return writeName(chr::kFontAscii, name, u"VBA-Font.put_NameAscii");
  }
  HRESULT STDMETHODCALLTYPE get_NameOther(BSTR* name) override { return readName(chr::kFontOther, name); }
  HRESULT STDMETHODCALLTYPE put_NameOther(BSTR name) override {
    return writeName(chr::kFontOther, name, u"VBA-Font.put_NameOther");
  }

  // ---- Borders and shading ----
  HRESULT STDMETHODCALLTYPE get_Borders(Borders** borders) override {
    if (borders == nullptr) return E_INVALIDARG;
    *borders = nullptr;
    Border* items[4] = {};
    const LONG keys[4] = {vynBorderTop, vynBorderLeft, vynBorderBottom, vynBorderRight};
    HRESULT hr = S_OK;
    for (Border*& item : items) {
      if (SUCCEEDED(hr)) hr = CreateApiBorder(self(), application(), document(), source(), &item);
    }
    if (SUCCEEDED(hr)) hr = CreateApiBorders(self(), application(), source(), 4, items, keys, borders);
    for (Border* item : items) {
      if (item != nullptr) item->Release();
    }
    return hr;
  }
  HRESULT STDMETHODCALLTYPE put_Borders(Borders* borders) override {
    if (borders == nullptr) return E_INVALIDARG;
    HRESULT hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, u"VBA-Font.put_Borders");
    Border* top = nullptr;
    hr = borders->Item(vynBorderTop, &top);
    if (FAILED(hr)) return hr;
    VARIANT_BOOL visible = 0;
    LONG color = vynColorAutomatic, style = 0, width = 0;
    top->get_Visible(&visible);
    top->get_Color(&color);
    top->get_LineStyle(&style);
    top->get_LineWidth(&width);
    top->Release();
    hr = applyAll({{kBorderVisible, visible != 0 ? 1u : 0u},
                   {kBorderStyle, static_cast<DWORD>(style)},
                   {kBorderWidth, lineWidthToStored(width)},
                   {kBorderColor, colorToStored(color, 8)}});
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_Shading(Shading** shading) override {
    if (shading == nullptr) return E_INVALIDARG;
    return CreateApiShading(self(), application(), document(), source(), 0, shading);
  }

  // ---- Commands ----
  HRESULT STDMETHODCALLTYPE Grow() override { return step(+1); }
  HRESULT STDMETHODCALLTYPE Shrink() override { return step(-1); }
  HRESULT STDMETHODCALLTYPE Reset() override {
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, u"VBA-Font.Reset");
    if (source() == nullptr) return hr = E_ACCESSDENIED;
    BagRef bag;
    hr = source()->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0);
    if (FAILED(hr)) return hr;
    if (bag.get() == nullptr) return hr = E_FAIL;
    hr = source()->ApplyAttrs(bag.get(), QATTR_APPLY_RESET);
    if (SUCCEEDED(hr)) refreshPreview();
    return hr;
  }

  bool previewActive() const { return m_previewActive; }

 protected:
  void* queryFace(REFIID iid) override {
    if (iid == IID_IQClassNameLookup) return static_cast<IQClassNameLookup*>(&m_lookup);
    if (iid == IID_IQPreviewDrawer) return static_cast<IQPreviewDrawer*>(&m_preview);
    return nullptr;
  }

 private:
  struct Change {
    DWORD id;
    DWORD value;
  };

  class Lookup final : public ObjectFace<IQClassNameLookup> {
   public:
    explicit Lookup(QApiFont* owner) : ObjectFace(owner->identity()), m_owner(owner) {}
    void* STDMETHODCALLTYPE LookupClass(const char* name) override {
      return name != nullptr && strcasecmp(name, "QApiFont") == 0 ? m_owner : nullptr;
    }

   private:
    QApiFont* m_owner;
  };

  // The live preview of the font dialog. The sample is laid out and painted
  // by the core's preview painter; until the core offers one, a prepared
  // preview paints nothing.
  class Preview final : public ObjectFace<IQPreviewDrawer> {
   public:
    explicit Preview(QApiFont* owner) : ObjectFace(owner->identity()), m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE PreparePreview() override {
      if (m_owner->document() != nullptr) m_owner->m_previewActive = true;
      return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DrawPreview(HDC, const RECT* rect) override {
      return rect != nullptr ? S_OK : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE EndPreview() override {
      m_owner->m_previewActive = false;
      return S_OK;
    }

   private:
    QApiFont* m_owner;
  };

  IDispatch* self() { return static_cast<_Font*>(this); }

  // Lays the sample out again after a change; see Preview.
  void refreshPreview() {}

  HRESULT merged(BagRef* bag) {
    if (source() == nullptr) return E_ACCESSDENIED;
    HRESULT hr = source()->GetAttrs(bag->put(), nullptr, QATTR_GET_MERGED, 0);
    if (SUCCEEDED(hr) && bag->get() == nullptr) hr = E_FAIL;
    return hr;
  }
  HRESULT readFlag(DWORD id, LONG* value) {
    if (value == nullptr) return E_INVALIDARG;
    LONG stored = 0;
    HRESULT hr = readPlainAttr(source(), id, &stored);
    if (FAILED(hr)) return hr;
    *value = boolFromStored(stored);
    return S_OK;
  }
  template <typename Test>
  HRESULT readCode(DWORD id, LONG* value, Test test) {
    if (value == nullptr) return E_INVALIDARG;
    LONG stored = 0;
    HRESULT hr = readPlainAttr(source(), id, &stored);
    if (FAILED(hr)) return hr;
    *value = codeIs(stored, stored != VYN_UNDEFINED && test(stored));
    return S_OK;
  }
  HRESULT readColor(DWORD id, LONG* color, bool mixedIsUndefined) {
    if (color == nullptr) return E_INVALIDARG;
    LONG stored = 0;
    HRESULT hr = readPlainAttr(source(), id, &stored);
    if (FAILED(hr)) return hr;
    *color = mixedIsUndefined && stored == VYN_UNDEFINED ? VYN_UNDEFINED : colorFromStored(static_cast<DWORD>(stored));
    return S_OK;
  }
  HRESULT readPoints(DWORD id, FLOAT* points) {
    if (points == nullptr) return E_INVALIDARG;
    LONG stored = 0;
    HRESULT hr = readPlainAttr(source(), id, &stored);
    if (FAILED(hr)) return hr;
    *points = stored == VYN_UNDEFINED ? static_cast<float>(VYN_UNDEFINED) : twipsToPoints(stored);
    return S_OK;
  }

  // Applies each change in a fresh bag of its own, in order; the first
  // refusal ends the run and is returned (invariant 3).
  HRESULT applyAll(std::initializer_list<Change> changes) {
    for (const Change& change : changes) {
      HRESULT hr = applyFreshAttr(source(), GetCharAttrDefs(), change.id, change.value);
      if (FAILED(hr)) return hr;
      refreshPreview();
    }
    return S_OK;
  }
  // One named step around applyAll.
  HRESULT setMany(const OLECHAR* name, std::initializer_list<Change> changes) {
    HRESULT hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, name);
    hr = applyAll(changes);
    return hr;
  }
  // An undefined argument changes nothing and opens no step.
  HRESULT setOne(LONG argument, const OLECHAR* name, DWORD id, DWORD value) {
    if (argument == VYN_UNDEFINED) return S_OK;
    return setMany(name, {{id, value}});
  }

  HRESULT step(LONG count) {
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, u"VBA-Font.Grow");
    if (source() == nullptr) return hr = E_ACCESSDENIED;
    StepRunFontSize callback;
    hr = source()->TransformAttrs(chr::kSize, count, &callback, 0);
    if (SUCCEEDED(hr)) refreshPreview();
    return hr;
  }

  static HRESULT emptyName(BSTR* name, HRESULT result) {
    *name = SysAllocString(u"");
    return *name != nullptr ? result : E_OUTOFMEMORY;
  }
  // The face name of a font index; VYN_UNDEFINED (no single font) is empty.
  HRESULT fontName(LONG index, BSTR* name) {
    if (index == VYN_UNDEFINED) return emptyName(name, S_OK);
    if (m_fonts == nullptr) return emptyName(name, S_FALSE);
    FontDescription description;
    HRESULT hr = m_fonts->GetFontInfo(index, &description);
    if (FAILED(hr)) return emptyName(name, hr);
    description.name[kNameUnits - 1] = 0;
    *name = SysAllocString(description.name);
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT readName(DWORD id, BSTR* name) {
    if (name == nullptr) return E_INVALIDARG;
    *name = nullptr;
    LONG index = 0;
    HRESULT hr = readPlainAttr(source(), id, &index);
    if (FAILED(hr)) return emptyName(name, hr);
    return fontName(index, name);
  }
  // S_FALSE without a font table; the table's failure as it is.
  HRESULT findFont(const OLECHAR* name, LONG* index) {
    if (m_fonts == nullptr) return S_FALSE;
    FontDescription description;
    std::memset(&description, 0, sizeof description);
    size_t length = 0;
    while (length < kNameUnits - 1 && name[length] != 0) ++length;
    std::memcpy(description.name, name, length * sizeof(WCHAR));
    return m_fonts->FindFont(&description, index);
  }
  HRESULT writeName(DWORD id, BSTR name, const OLECHAR* stepName) {
    LONG index = 0;
    HRESULT hr = findFont(name != nullptr ? name : u"", &index);
    if (hr != S_OK) return hr;
    return setMany(stepName, {{id, static_cast<DWORD>(index)}});
  }

  Lookup m_lookup;
  Preview m_preview;
  IQFontTable* m_fonts = nullptr;
  bool m_previewActive = false;
};

platform::TypeDesc fontType() {
  using F = _Font;
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID__Font;
  type.name = u"_Font";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  auto prop = [] { return std::vector<platform::ParamDesc>{platform::param(u"prop")}; };
#define VYN_FONT_PROPERTY(Name, Id)                                        \
  platform::propertyGet<&F::get_##Name>(u## #Name, Id),                    \
      platform::propertyPut<&F::put_##Name>(u## #Name, Id, prop())
  type.members = {
      platform::propertyGet<&F::get_Duplicate>(u"Duplicate", 0xA),
      VYN_FONT_PROPERTY(Bold, 0x82),
      VYN_FONT_PROPERTY(Italic, 0x83),
      VYN_FONT_PROPERTY(Hidden, 0x84),
      VYN_FONT_PROPERTY(SmallCaps, 0x85),
      VYN_FONT_PROPERTY(AllCaps, 0x86),
      VYN_FONT_PROPERTY(StrikeThrough, 0x87),
      VYN_FONT_PROPERTY(DoubleStrikeThrough, 0x88),
      VYN_FONT_PROPERTY(Color, 0x89),
      VYN_FONT_PROPERTY(Subscript, 0x8A),
      VYN_FONT_PROPERTY(Superscript, 0x8B),
      VYN_FONT_PROPERTY(Underline, 0x8C),
      VYN_FONT_PROPERTY(Size, 0x8D),
      VYN_FONT_PROPERTY(Name, 0x8E),
      VYN_FONT_PROPERTY(Position, 0x8F),
      VYN_FONT_PROPERTY(Spacing, 0x90),
      VYN_FONT_PROPERTY(Scaling, 0x91),
      VYN_FONT_PROPERTY(NameFarEast, 0x9C),
      VYN_FONT_PROPERTY(NameAscii, 0x9D),
      VYN_FONT_PROPERTY(NameOther, 0x9E),
      VYN_FONT_PROPERTY(Borders, 0x44C),
      platform::propertyGet<&F::get_Shading>(u"Shading", 0x99),
      VYN_FONT_PROPERTY(EmphasisMark, 0x9A),
      platform::propertyGet<&F::get_DisableCharacterSpaceGrid>(u"DisableCharacterSpaceGrid", 0x9B, {}, VT_BOOL),
      platform::propertyPut<&F::put_DisableCharacterSpaceGrid>(u"DisableCharacterSpaceGrid", 0x9B,
                                                              {platform::param(u"prop", VT_BOOL)}),
      platform::method<&F::Grow>(u"Grow", 0x64),
      platform::method<&F::Shrink>(u"Shrink", 0x65),
      platform::method<&F::Reset>(u"Reset", 0x66),
      VYN_FONT_PROPERTY(HighlightColor, 0x12D),
      VYN_FONT_PROPERTY(UnderlineColor, 0xA6),
      VYN_FONT_PROPERTY(Kerning, 0x95),
  };
#undef VYN_FONT_PROPERTY
  return type;
}

const TypeRegistration g_registerFont(&fontType);

}  // namespace

HRESULT CreateQApiFont(_Font** out, IDispatch* parent, IQVynApplication* application, IQVynDocument* owner,
                       IQAttrSource* source) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (source == nullptr) return E_INVALIDARG;
  auto* object = new QApiFont(parent, application, owner, source);
  if (object == nullptr) return E_OUTOFMEMORY;
  BagRef bag;
  HRESULT hr = source->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0);
  if (FAILED(hr)) {
    object->Release();
    return hr;
  }
  *out = object;
  return S_OK;
}

// The Range's and the Selection's Font.
HRESULT CreateApiFont(IDispatch** font, IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                      IQAttrSource* source) {
  if (font == nullptr) return E_INVALIDARG;
  _Font* created = nullptr;
  HRESULT hr = CreateQApiFont(&created, parent, application, document, source);
  *font = created;
  return hr;
}

}  // namespace vyn
