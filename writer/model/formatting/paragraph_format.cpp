// QParagraphFormat: the paragraph formatting of whatever its attribute
// source covers. It holds no formatting itself.
//
//  1. Every getter reads the source's merged bag; a mixed value reads
//     VYN_UNDEFINED. The left and first-line indents fall back to the
//     paragraph's list level when neither the bag nor its chain holds them.
//  2. Every setter puts its attributes in one fresh paragraph bag, applies it
//     in mode 0 and runs as one named undo step, cancelled on failure.
//  3. Put Borders writes all five sides in one apply inside one step, so a
//     refused side leaves none written.
//  4. Character-width indents never divide by a zero character width: the
//     indent is left as it is then.
//  5. OutlineLevel takes 1 to 10 only (error 1002 otherwise).

#include <strings.h>

#include <cmath>

#include "office/option_store.h"
#include "text/store.h"
#include "writer/list_levels.h"
#include "writer/model/formatting/api_errors.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/detached_source.h"
#include "writer/model/formatting/dispatch_args.h"
#include "writer/model/formatting/para_border.h"
#include "writer/model/formatting/tab_stops.h"
#include "writer/model/formatting/units.h"
#include "writer/pages.h"
#include "writer/paragraph_format.h"
#include "writer/ranges.h"

VYN_DISPATCH_ARG(TabStops)
VYN_DISPATCH_ARG(_ParagraphFormat)

namespace vyn {
namespace {

constexpr DWORD kKeepTogether = plainId(23), kKeepWithNext = plainId(22), kPageBreakBefore = plainId(24),
                kHalfWidthPunctuation = plainId(32), kSpaceAlpha = plainId(17), kSpaceDigit = plainId(16),
                kAutoAdjustRight = plainId(40), kFarEastBreak = plainId(33), kWordWrap = plainId(30);
constexpr LONG kDefaultCharTwips = 210;

TypeInfoHolder g_paragraphFormatType{&IID__ParagraphFormat};

LONG truncHundredths(float points) { return static_cast<LONG>(std::trunc(points * 100.0f)); }
float hundredthsPoints(float points) { return static_cast<float>(truncHundredths(points)) * 0.01f; }
LONG twipsOf(float points) { return static_cast<LONG>(points * 20.0f + 0.01f); }

class QParagraphFormat final : public ApiObject<_ParagraphFormat> {
 public:
  QParagraphFormat(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, LONG position,
                   IQAttrSource* source)
      : ApiObject(g_paragraphFormatType, parent, application, document, source),
        m_doc(document),
        m_position(position),
        m_lookup(this),
        m_preview(this) {
    if (m_doc != nullptr) m_doc->AddRef();
  }
  ~QParagraphFormat() override {
    if (m_doc != nullptr) m_doc->Release();
  }

  HRESULT STDMETHODCALLTYPE get_Duplicate(_ParagraphFormat** duplicate) override {
    if (duplicate == nullptr) return E_INVALIDARG;
    *duplicate = nullptr;
    if (source() == nullptr) return E_ACCESSDENIED;
    BagRef bag;
    HRESULT hr = source()->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0);
    if (FAILED(hr)) return hr;
    DetachedAttrSource* detached = CreateDetachedAttrSource();
    if (detached == nullptr) return E_OUTOFMEMORY;
    detached->fill(bag.get());
    IDispatch* made = nullptr;
    hr = CreateApiParagraphFormat(application(), parent(), application(), m_doc, m_position, detached, &made);
    detached->Release();
    if (FAILED(hr)) return hr;
    *duplicate = static_cast<_ParagraphFormat*>(made);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_Alignment(LONG* value) override {
    return readCode(para::kAlignment, value, [](LONG stored) { return stored >= 1 && stored <= 5 ? stored - 1 : VYN_UNDEFINED; });
  }
  HRESULT STDMETHODCALLTYPE put_Alignment(LONG value) override {
    return store(u"VBA-QParagraphFormat.put_Alignment", para::kAlignment, value >= 0 && value <= 4 ? value + 1 : 1);
  }
  HRESULT STDMETHODCALLTYPE get_KeepTogether(LONG* value) override { return readBool(kKeepTogether, value); }
  HRESULT STDMETHODCALLTYPE put_KeepTogether(LONG value) override {
    return store(u"VBA-QParagraphFormat.put_KeepTogether", kKeepTogether, boolToStored(value));
  }
  HRESULT STDMETHODCALLTYPE get_KeepWithNext(LONG* value) override { return readBool(kKeepWithNext, value); }
  HRESULT STDMETHODCALLTYPE put_KeepWithNext(LONG value) override {
    return store(u"VBA-QParagraphFormat.put_KeepWithNext", kKeepWithNext, boolToStored(value));
  }
  HRESULT STDMETHODCALLTYPE get_PageBreakBefore(LONG* value) override { return readBool(kPageBreakBefore, value); }
  HRESULT STDMETHODCALLTYPE put_PageBreakBefore(LONG value) override {
    return store(u"VBA-QParagraphFormat.put_PageBreakBefore", kPageBreakBefore, boolToStored(value));
  }

  HRESULT STDMETHODCALLTYPE get_RightIndent(FLOAT* value) override {
    if (value == nullptr) return E_INVALIDARG;
    DWORD stored = 0;
    if (!readMeasure(para::kRightIndent, false, &stored)) return undefined(value);
    *value = indentPoints(stored);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_RightIndent(FLOAT value) override {
    return store(u"VBA-QParagraphFormat.put_RightIndent", para::kRightIndent, measureFromPoints(value));
  }
  HRESULT STDMETHODCALLTYPE get_LeftIndent(FLOAT* value) override {
    if (value == nullptr) return E_INVALIDARG;
    DWORD left = 0, first = 0;
    if (!readMeasure(para::kLeftIndent, true, &left)) return undefined(value);
    *value = indentPoints(left);
    if (!measureIsTwips(left) && readMeasure(para::kFirstIndent, true, &first) && !measureIsTwips(first) &&
        measureAmount(first) < 0) {
      FLOAT hanging = 0;
      if (SUCCEEDED(get_FirstLineIndent(&hanging))) *value -= hanging;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_LeftIndent(FLOAT value) override {
    return store(u"VBA-QParagraphFormat.put_LeftIndent", para::kLeftIndent, measureFromPoints(value));
  }
  HRESULT STDMETHODCALLTYPE get_FirstLineIndent(FLOAT* value) override {
    if (value == nullptr) return E_INVALIDARG;
    DWORD stored = 0;
    if (!readMeasure(para::kFirstIndent, true, &stored)) return undefined(value);
    if (measureIsTwips(stored)) {
      *value = hundredthsPoints(static_cast<float>(measureAmount(stored)) * 0.05f);
    } else {
      *value = hundredthsPoints(fontPoints() * static_cast<float>(measureAmount(stored)) * 0.01f);
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_FirstLineIndent(FLOAT value) override {
    return store(u"VBA-QParagraphFormat.put_FirstLineIndent", para::kFirstIndent, measureFromPoints(value));
  }

  HRESULT STDMETHODCALLTYPE get_LineSpacing(FLOAT* value) override {
    if (value == nullptr) return E_INVALIDARG;
    LONG rule = 0;
    HRESULT hr = get_LineSpacingRule(&rule);
    if (FAILED(hr)) return hr;
    if (rule == VYN_UNDEFINED) return undefined(value);
    DWORD stored = 0;
    readMeasure(para::kLineSpacing, false, &stored);
    switch (rule) {
      case vynLineSpaceAtLeast:
      case vynLineSpaceExactly: *value = static_cast<float>(stored >> 3) * 0.05f; return S_OK;
      case vynLineSpaceSingle: *value = 12.0f; return S_OK;
      case vynLineSpace1pt5: *value = 18.0f; return S_OK;
      case vynLineSpaceDouble: *value = 24.0f; return S_OK;
      default: {
        FLOAT lines = 0;
        hr = get_LineSpacingRelative(&lines);
        *value = lines * 12.0f;
        return hr;
      }
    }
  }
  HRESULT STDMETHODCALLTYPE put_LineSpacing(FLOAT value) override {
    LONG rule = 0;
    HRESULT hr = get_LineSpacingRule(&rule);
    if (FAILED(hr)) return hr;
    if (rule == VYN_UNDEFINED) rule = vynLineSpaceMultiple;
    switch (rule) {
      case vynLineSpaceMultiple:
        if (value == 0.0f) return E_FAIL;
        return put_LineSpacingRelative(value * 0.083333336f);
      case vynLineSpaceSingle:
      case vynLineSpace1pt5:
      case vynLineSpaceDouble: return S_FALSE;
      case vynLineSpaceAtLeast:
      case vynLineSpaceExactly:
        return store(u"VBA-QParagraphFormat.put_LineSpacing", para::kLineSpacing,
                     static_cast<DWORD>(twipsOf(value)) * 8 + (rule == vynLineSpaceExactly ? 7 : 3));
      default: return E_ACCESSDENIED;
    }
  }
  HRESULT STDMETHODCALLTYPE get_LineSpacingRule(LONG* value) override {
    if (value == nullptr) return E_INVALIDARG;
    DWORD stored = 0;
    if (!readMeasure(para::kLineSpacing, false, &stored)) return *value = VYN_UNDEFINED, S_OK;
    DWORD amount = stored >> 3;
    if (stored & 2) {
      *value = (stored & 4) ? vynLineSpaceExactly : vynLineSpaceAtLeast;
    } else {
      *value = amount == 100 ? vynLineSpaceSingle
               : amount == 150 ? vynLineSpace1pt5
               : amount == 200 ? vynLineSpaceDouble
                               : vynLineSpaceMultiple;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_LineSpacingRule(LONG value) override {
    DWORD stored = 0;
    readMeasure(para::kLineSpacing, false, &stored);
    DWORD amount = stored >> 3;
    DWORD spacing = 0;
    switch (value) {
      case vynLineSpaceSingle: spacing = kLineSpacingSingle; break;
      case vynLineSpace1pt5: spacing = kLineSpacingOneAndHalf; break;
      case vynLineSpaceDouble: spacing = kLineSpacingDouble; break;
      case vynLineSpaceAtLeast: spacing = amount * 8 + 3; break;
      case vynLineSpaceMultiple: spacing = amount * 8 + 5; break;
      default: spacing = amount * 8 + 7; break;
    }
    return store(u"VBA-QParagraphFormat.put_LineSpacingRule", para::kLineSpacing, spacing);
  }
  HRESULT STDMETHODCALLTYPE get_SpaceBefore(FLOAT* value) override { return readSpacing(para::kSpaceBefore, value); }
  HRESULT STDMETHODCALLTYPE put_SpaceBefore(FLOAT value) override {
    return store(u"VBA-QParagraphFormat.put_SpaceBefore", para::kSpaceBefore, measureFromPoints(value));
  }
  HRESULT STDMETHODCALLTYPE get_SpaceAfter(FLOAT* value) override { return readSpacing(para::kSpaceAfter, value); }
  HRESULT STDMETHODCALLTYPE put_SpaceAfter(FLOAT value) override {
    return store(u"VBA-QParagraphFormat.put_SpaceAfter", para::kSpaceAfter, measureFromPoints(value));
  }
  HRESULT STDMETHODCALLTYPE get_WidowControl(LONG* value) override { return readBool(para::kWidowControl, value); }
  HRESULT STDMETHODCALLTYPE put_WidowControl(LONG value) override {
    if (value != -1 && value != 0) {
      HRESULT hr = E_FAIL;
      UndoStepGuard guard(undo(), &hr, u"VBA-QParagraphFormat.put_WidowControl");
      return hr;
    }
    return store(u"VBA-QParagraphFormat.put_WidowControl", para::kWidowControl, value != 0 ? 1 : 0);
  }
  HRESULT STDMETHODCALLTYPE get_HangingPunctuation(LONG* value) override {
    return readBool(para::kHangingPunctuation, value);
  }
  HRESULT STDMETHODCALLTYPE put_HangingPunctuation(LONG value) override {
    return store(u"VBA-QParagraphFormat.put_HangingPunctuation", para::kHangingPunctuation, boolToStored(value));
  }
  HRESULT STDMETHODCALLTYPE get_HalfWidthPunctuationOnTopOfLine(LONG* value) override {
    return readBool(kHalfWidthPunctuation, value);
  }
  HRESULT STDMETHODCALLTYPE put_HalfWidthPunctuationOnTopOfLine(LONG value) override {
    return store(u"VBA-QParagraphFormat.put_HalfWidthPunctuationOnTopOfLine", kHalfWidthPunctuation,
                 boolToStored(value));
  }
  HRESULT STDMETHODCALLTYPE get_AddSpaceBetweenFarEastAndAlpha(LONG* value) override {
    return readBool(kSpaceAlpha, value);
  }
  HRESULT STDMETHODCALLTYPE put_AddSpaceBetweenFarEastAndAlpha(LONG value) override {
    return store(u"VBA-QParagraphFormat.put_AddSpaceBetweenFarEastAndAlpha", kSpaceAlpha, boolToStored(value));
  }
  HRESULT STDMETHODCALLTYPE get_AddSpaceBetweenFarEastAndDigit(LONG* value) override {
    return readBool(kSpaceDigit, value);
  }
  HRESULT STDMETHODCALLTYPE put_AddSpaceBetweenFarEastAndDigit(LONG value) override {
    return store(u"VBA-QParagraphFormat.put_AddSpaceBetweenFarEastAndDigit", kSpaceDigit, boolToStored(value));
  }
  HRESULT STDMETHODCALLTYPE get_BaseLineAlignment(LONG* value) override {
    return readCode(para::kFontAlignment, value, [](LONG stored) {
      switch (stored) {
        case 1: return 0L;
        case 2: return 1L;
        case 4: return 2L;
        case 3: return 3L;
        case 0: return 4L;
        default: return static_cast<long>(VYN_UNDEFINED);
      }
    });
  }
  HRESULT STDMETHODCALLTYPE put_BaseLineAlignment(LONG value) override {
    static constexpr DWORD kStored[] = {1, 2, 4, 3};
    return store(u"VBA-QParagraphFormat.put_BaseLineAlignment", para::kFontAlignment,
                 value >= 0 && value <= 3 ? kStored[value] : 0);
  }
  HRESULT STDMETHODCALLTYPE get_AutoAdjustRightIndent(LONG* value) override { return readBool(kAutoAdjustRight, value); }
  HRESULT STDMETHODCALLTYPE put_AutoAdjustRightIndent(LONG value) override {
    return store(u"VBA-QParagraphFormat.put_AutoAdjustRightIndent", kAutoAdjustRight, boolToStored(value));
  }
  HRESULT STDMETHODCALLTYPE get_DisableLineHeightGrid(LONG* value) override { return readNegated(para::kSnapToGrid, value); }
  HRESULT STDMETHODCALLTYPE put_DisableLineHeightGrid(LONG value) override {
    return store(u"VBA-QParagraphFormat.put_DisableLineHeightGrid", para::kSnapToGrid, value == 0 ? 1 : 0);
  }

  HRESULT STDMETHODCALLTYPE get_TabStops(TabStops** value) override;
  HRESULT STDMETHODCALLTYPE put_TabStops(TabStops* value) override {
    if (value == nullptr) return E_INVALIDARG;
    IQClassNameLookup* lookup = nullptr;
    if (FAILED(value->QueryInterface(IID_IQClassNameLookup, reinterpret_cast<void**>(&lookup))) || lookup == nullptr) {
      return E_INVALIDARG;
    }
    void* found = lookup->LookupClass("QTabStops");
    lookup->Release();
    if (found == nullptr) return E_INVALIDARG;
    if (source() == nullptr) return E_ACCESSDENIED;
    IQAttrSource* other = static_cast<ApiObject<TabStops>*>(found)->source();
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, u"VBA-QParagraphFormat.put_TabStops");
    LONG count = 1;
    DWORD id = para::kTabStops;
    hr = source()->CopyAttrs(&count, &id, other);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_Borders(Borders** value) override {
    if (value == nullptr) return E_INVALIDARG;
    *value = nullptr;
    if (source() == nullptr) return E_ACCESSDENIED;
    static constexpr LONG kSides[] = {-1, -2, -3, -4, -5};
    Border* items[5] = {};
    HRESULT hr = S_OK;
    for (int i = 0; i < 5 && SUCCEEDED(hr); ++i) {
      hr = CreateApiParaBorder(self(), application(), source(), kSides[i], &items[i]);
    }
    if (SUCCEEDED(hr)) hr = CreateApiBorders(self(), application(), source(), 5, items, kSides, value);
    for (Border* item : items) {
      if (item != nullptr) item->Release();
    }
    return hr;
  }
  HRESULT STDMETHODCALLTYPE put_Borders(Borders* value) override {
    if (value == nullptr) return E_INVALIDARG;
    if (source() == nullptr) return E_ACCESSDENIED;
    static constexpr LONG kSides[] = {-1, -2, -3, -4, -5};
    static constexpr DWORD kIds[] = {para::kBorderTop, para::kBorderLeft, para::kBorderBottom, para::kBorderRight,
                                     para::kBorderBetween};
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, u"VBA-QParagraphFormat.put_Borders");
    BagRef bag;
    hr = AttrBagCreate(GetParaAttrDefs(), bag.put());
    for (int i = 0; i < 5 && SUCCEEDED(hr); ++i) {
      Border* border = nullptr;
      hr = value->Item(kSides[i], &border);
      if (FAILED(hr)) break;
      if (border == nullptr) {
        hr = E_FAIL;
        break;
      }
      LONG color = vynColorAutomatic, width = 2, style = 0, distance = 0;
      border->get_Color(&color);
      border->get_LineWidth(&width);
      border->get_LineStyle(&style);
      border->Release();
      switch (kSides[i]) {
        case -1: value->get_DistanceFromTop(&distance); break;
        case -2: value->get_DistanceFromLeft(&distance); break;
        case -3: value->get_DistanceFromBottom(&distance); break;
        case -4: value->get_DistanceFromRight(&distance); break;
        default: break;
      }
      ParaBorderRecord record;
      record.width = static_cast<LONG>(lineWidthToStored(width));
      record.style = style;
      record.color = colorToStored(color);
      record.distance = static_cast<WORD>(twipsOf(static_cast<float>(distance)));
      void* buffer = writeParaBorder(record);
      if (buffer == nullptr) {
        hr = E_OUTOFMEMORY;
        break;
      }
      hr = AttrBagSet(bag.get(), kIds[i], reinterpret_cast<AttrValue>(buffer));
      QCountedBufferRelease(buffer);
    }
    if (SUCCEEDED(hr)) hr = source()->ApplyAttrs(bag.get(), QATTR_APPLY_SET);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_Shading(Shading** value) override {
    if (value == nullptr) return E_INVALIDARG;
    *value = nullptr;
    if (source() == nullptr) return E_ACCESSDENIED;
    return CreateApiShading(self(), application(), m_doc, source(), 1, value);
  }
  HRESULT STDMETHODCALLTYPE get_OutlineLevel(LONG* value) override {
    return readCode(para::kOutlineLevel, value, [](LONG stored) { return stored + 1; });
  }
  HRESULT STDMETHODCALLTYPE put_OutlineLevel(LONG value) override {
    if (value < 1 || value > 10) return raiseApiError(application(), kErrOutOfRange);
    return store(u"VBA-QParagraphFormat.put_OutlineLevel", para::kOutlineLevel, static_cast<DWORD>(value - 1));
  }
  HRESULT STDMETHODCALLTYPE CloseUp() override {
    return store(u"VBA-QParagraphFormat.CloseUp", para::kSpaceBefore, 0);
  }
  HRESULT STDMETHODCALLTYPE OpenUp() override {
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, u"VBA-QParagraphFormat.OpenUp");
    hr = put_SpaceBefore(12.0f);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE OpenOrCloseUp() override {
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, u"VBA-QParagraphFormat.OpenOrCloseUp");
    DWORD stored = 0;
    readMeasure(para::kSpaceBefore, false, &stored);
    hr = put_SpaceBefore(measureAmount(stored) == 0 ? 12.0f : 0.0f);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE TabHangingIndent(SHORT count) override {
    return tabMove(u"VBA-QParagraphFormat.TabHangingIndent", count, true);
  }
  HRESULT STDMETHODCALLTYPE TabIndent(SHORT count) override {
    return tabMove(u"VBA-QParagraphFormat.TabIndent", count, false);
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, u"VBA-QParagraphFormat.Reset");
    if (source() == nullptr) return hr = E_ACCESSDENIED;
    BagRef bag;
    hr = source()->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0);
    if (FAILED(hr)) return hr;
    if (bag.get() == nullptr) return hr = E_FAIL;
    DWORD inherited = 0;
    auto* list = reinterpret_cast<IQVynListTemplate*>(AttrBagGetInherited(bag.get(), para::kList, &inherited));
    if (list != nullptr && m_doc != nullptr) {
      QAttrBag* held = bag.detach();
      hr = RemoveParagraphList(&held, list, FALSE);
      *bag.put() = held;
      if (FAILED(hr)) return hr;
    }
    hr = source()->ApplyAttrs(bag.get(), QATTR_APPLY_RESET);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Space1() override { return spacingRule(u"VBA-QParagraphFormat.Space1", 0); }
  HRESULT STDMETHODCALLTYPE Space15() override { return spacingRule(u"VBA-QParagraphFormat.Space15", 1); }
  HRESULT STDMETHODCALLTYPE Space2() override { return spacingRule(u"VBA-QParagraphFormat.Space2", 2); }
  HRESULT STDMETHODCALLTYPE IndentCharWidth(SHORT count) override;
  HRESULT STDMETHODCALLTYPE IndentFirstLineCharWidth(SHORT count) override {
    return store(u"VBA-QParagraphFormat.IndentFirstLineCharWidth", para::kFirstIndent,
                 count == 0 ? 0x80000000u : static_cast<DWORD>(count * 100) & 0x3FFFFFFFu);
  }
  HRESULT STDMETHODCALLTYPE get_CharacterUnitRightIndent(FLOAT* value) override {
    return readUnits(para::kRightIndent, false, value);
  }
  HRESULT STDMETHODCALLTYPE put_CharacterUnitRightIndent(FLOAT value) override {
    return store(u"VBA-QParagraphFormat.put_CharacterUnitRightIndent", para::kRightIndent,
                 measureFromCharacters(value));
  }
  HRESULT STDMETHODCALLTYPE get_CharacterUnitLeftIndent(FLOAT* value) override {
    return readUnits(para::kLeftIndent, true, value);
  }
  HRESULT STDMETHODCALLTYPE put_CharacterUnitLeftIndent(FLOAT value) override {
    return store(u"VBA-QParagraphFormat.put_CharacterUnitLeftIndent", para::kLeftIndent,
                 measureFromCharacters(value));
  }
  HRESULT STDMETHODCALLTYPE get_CharacterUnitFirstLineIndent(FLOAT* value) override {
    return readUnits(para::kFirstIndent, true, value);
  }
  HRESULT STDMETHODCALLTYPE put_CharacterUnitFirstLineIndent(FLOAT value) override {
    if (source() == nullptr) return E_ACCESSDENIED;
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, u"VBA-QParagraphFormat.put_CharacterUnitFirstLineIndent");
    hr = apply(para::kFirstIndent, measureFromCharacters(value));
    FLOAT left = 0;
    if (SUCCEEDED(hr) && value < 0 && SUCCEEDED(get_CharacterUnitLeftIndent(&left)) && left == 0.0f) {
      hr = apply(para::kLeftIndent, measureFromPoints(-(fontPoints() * value)));
    }
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_LineUnitBefore(FLOAT* value) override { return readUnits(para::kSpaceBefore, false, value); }
  HRESULT STDMETHODCALLTYPE put_LineUnitBefore(FLOAT value) override {
    return store(u"VBA-QParagraphFormat.put_LineUnitBefore", para::kSpaceBefore, measureFromLines(value));
  }
  HRESULT STDMETHODCALLTYPE get_LineUnitAfter(FLOAT* value) override { return readUnits(para::kSpaceAfter, false, value); }
  HRESULT STDMETHODCALLTYPE put_LineUnitAfter(FLOAT value) override {
    return store(u"VBA-QParagraphFormat.put_LineUnitAfter", para::kSpaceAfter, measureFromLines(value));
  }
  HRESULT STDMETHODCALLTYPE get_SpaceBeforeAuto(LONG* value) override { return readAuto(para::kSpaceBefore, value); }
  HRESULT STDMETHODCALLTYPE put_SpaceBeforeAuto(LONG value) override {
    return store(u"VBA-QParagraphFormat.put_SpaceBeforeAuto", para::kSpaceBefore,
                 value != 0 ? 0xC0000000u : 0x80000000u);
  }
  HRESULT STDMETHODCALLTYPE get_SpaceAfterAuto(LONG* value) override { return readAuto(para::kSpaceAfter, value); }
  HRESULT STDMETHODCALLTYPE put_SpaceAfterAuto(LONG value) override {
    return store(u"VBA-QParagraphFormat.put_SpaceAfterAuto", para::kSpaceAfter,
                 value != 0 ? 0xC0000000u : 0x80000000u);
  }
  HRESULT STDMETHODCALLTYPE get_LineSpacingRelative(FLOAT* value) override {
    if (value == nullptr) return E_INVALIDARG;
    DWORD stored = 0;
    if (!readMeasure(para::kLineSpacing, false, &stored)) return undefined(value);
    *value = (stored & 2) ? 0.0f : static_cast<float>(stored >> 3) * 0.01f;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_LineSpacingRelative(FLOAT value) override {
    if (source() == nullptr) return E_ACCESSDENIED;
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, u"VBA-QParagraphFormat.put_LineSpacingRelative");
    hr = put_LineSpacingRule(vynLineSpaceMultiple);
    if (SUCCEEDED(hr)) hr = apply(para::kLineSpacing, lineSpacingMultiple(value));
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_FarEastLineBreakControl(LONG* value) override { return readBool(kFarEastBreak, value); }
  HRESULT STDMETHODCALLTYPE put_FarEastLineBreakControl(LONG value) override {
    return store(u"VBA-QParagraphFormat.put_FarEastLineBreakControl", kFarEastBreak, boolToStored(value));
  }
  HRESULT STDMETHODCALLTYPE get_WordWrap(LONG* value) override { return readNegated(kWordWrap, value); }
  HRESULT STDMETHODCALLTYPE put_WordWrap(LONG value) override {
    return store(u"VBA-QParagraphFormat.put_WordWrap", kWordWrap, value == 0 ? 1 : 0);
  }

  // The attribute source is answered by the source itself.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object != nullptr && iid == IID_IQAttrSource) {
      *object = nullptr;
      if (source() == nullptr) return E_NOINTERFACE;
      return source()->QueryInterface(iid, object);
    }
    return ApiObject::QueryInterface(iid, object);
  }

  // The document's character unit in twips for count characters; 0 when
  // the document offers no converter.
  LONG charTwips(float count) const {
    IQCharUnitConverter* units = nullptr;
    if (m_doc == nullptr ||
        FAILED(m_doc->QueryDocumentService(IID_IQCharUnitConverter, reinterpret_cast<void**>(&units))) ||
        units == nullptr) {
      return 0;
    }
    LONG twips = units->CharsToTwips(count);
    units->Release();
    return twips;
  }
  LONG defaultTabTwips() const {
    IQAttributeSet* options = nullptr;
    if (m_doc == nullptr ||
        FAILED(m_doc->QueryDocumentService(IID_IQAttributeSet, reinterpret_cast<void**>(&options))) ||
        options == nullptr) {
      return 0;
    }
    LONG twips = static_cast<LONG>(options->GetValue(VYN_OPTION_DEFAULT_TAB));
    options->Release();
    return twips;
  }

 protected:
  void* queryFace(REFIID iid) override {
    if (iid == IID_IQClassNameLookup) return static_cast<IQClassNameLookup*>(&m_lookup);
    if (iid == IID_IQPreviewDrawer) return static_cast<IQPreviewDrawer*>(&m_preview);
    return nullptr;
  }

 private:
  class Lookup final : public ObjectFace<IQClassNameLookup> {
   public:
    explicit Lookup(QParagraphFormat* owner) : ObjectFace(owner->identity()), m_owner(owner) {}
    void* STDMETHODCALLTYPE LookupClass(const char* name) override {
      return name != nullptr && strcasecmp(name, "QParagraphFormat") == 0 ? m_owner : nullptr;
    }

   private:
    QParagraphFormat* m_owner;
  };
  // The paragraph dialog's preview: the core's preview painter lays the
  // sample out; until it is offered, a prepared preview draws nothing.
  class Preview final : public ObjectFace<IQPreviewDrawer> {
   public:
    explicit Preview(QParagraphFormat* owner) : ObjectFace(owner->identity()), m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE PreparePreview() override {
      m_owner->m_previewActive = true;
      return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DrawPreview(HDC, const RECT*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EndPreview() override { return S_OK; }

   private:
    QParagraphFormat* m_owner;
  };

  IDispatch* self() { return static_cast<_ParagraphFormat*>(this); }

  HRESULT undefined(FLOAT* value) {
    *value = static_cast<FLOAT>(VYN_UNDEFINED);
    return S_OK;
  }

  // The merged bag's value of id; false when mixed. With listFallback the
  // paragraph's list level supplies an indent the bag and its chain lack.
  bool readMeasure(DWORD id, bool listFallback, DWORD* value) {
    *value = 0;
    if (source() == nullptr) return true;
    BagRef bag;
    if (FAILED(source()->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0)) || bag.get() == nullptr) return true;
    if (attrIsMixed(bag.get(), id)) return false;
    DWORD inherited = 0;
    *value = static_cast<DWORD>(AttrBagGetInherited(bag.get(), id, &inherited));
    if (inherited != 0 && listFallback) {
      auto* list = reinterpret_cast<IQVynListTemplate*>(AttrBagGetInherited(bag.get(), para::kList, &inherited));
      LONG level = static_cast<LONG>(static_cast<DWORD>(AttrBagGetInherited(bag.get(), para::kListLevel, &inherited)));
      if (list != nullptr && level >= 0 && static_cast<ULONG>(level) < list->GetLevelCount()) {
        ListLevelRecord record{};
        if (list->GetLevels(static_cast<UINT>(level), 1, &record) == S_OK && record.paraBag != nullptr) {
          *value = static_cast<DWORD>(AttrBagGetInherited(record.paraBag, id, &inherited));
        }
        VynFreeListLevelRecords(&record, 1);
      }
    }
    return true;
  }
  template <typename Convert>
  HRESULT readCode(DWORD id, LONG* value, Convert convert) {
    if (value == nullptr) return E_INVALIDARG;
    DWORD stored = 0;
    *value = readMeasure(id, false, &stored) ? static_cast<LONG>(convert(static_cast<LONG>(stored))) : VYN_UNDEFINED;
    return S_OK;
  }
  HRESULT readBool(DWORD id, LONG* value) {
    return readCode(id, value, [](LONG stored) { return stored != 0 ? -1L : 0L; });
  }
  HRESULT readNegated(DWORD id, LONG* value) {
    return readCode(id, value, [](LONG stored) { return stored == 0 ? -1L : 0L; });
  }
  HRESULT readAuto(DWORD id, LONG* value) {
    return readCode(id, value, [](LONG stored) { return (static_cast<DWORD>(stored) & 0x40000000u) ? -1L : 0L; });
  }
  HRESULT readUnits(DWORD id, bool listFallback, FLOAT* value) {
    if (value == nullptr) return E_INVALIDARG;
    DWORD stored = 0;
    if (!readMeasure(id, listFallback, &stored)) return undefined(value);
    *value = measureIsTwips(stored) ? 0.0f : measureToUnits(stored);
    return S_OK;
  }
  HRESULT readSpacing(DWORD id, FLOAT* value) {
    if (value == nullptr) return E_INVALIDARG;
    DWORD stored = 0;
    if (!readMeasure(id, false, &stored)) return undefined(value);
    if (measureIsTwips(stored)) {
      *value = hundredthsPoints(static_cast<float>(measureAmount(stored)) * 0.05f);
    } else {
      float twips = static_cast<float>(linePitch()) * static_cast<float>(measureAmount(stored)) * 0.01f;
      *value = hundredthsPoints(twips * 0.05f);
    }
    return S_OK;
  }
  // The line pitch (section attribute 30) of the section at the object's
  // position; the section table's default outside any section.
  LONG linePitch() {
    DWORD inherited = 0;
    LONG pitch = static_cast<LONG>(GetSectAttrDefs()->entries[30].defaultValue);
    IQVynSections* sections = nullptr;
    if (m_doc == nullptr ||
        FAILED(m_doc->QueryDocumentService(IID_IQVynSections, reinterpret_cast<void**>(&sections))) ||
        sections == nullptr) {
      return pitch;
    }
    LONG index = 0;
    BagRef bag;
    if (sections->FindSectionAt(m_position, &index) == S_OK && SUCCEEDED(sections->GetSectionBag(index, bag.put())) &&
        bag.get() != nullptr) {
      pitch = static_cast<LONG>(AttrBagGetInherited(bag.get(), sect::kLinePitch, &inherited));
    }
    sections->Release();
    return pitch;
  }
  // Points of an indent: twips directly, characters through the document's
  // character unit.
  float indentPoints(DWORD stored) {
    if (measureIsTwips(stored)) return static_cast<float>(measureAmount(stored)) * 0.05f;
    return static_cast<float>(charTwips(static_cast<float>(measureAmount(stored)) * 0.01f)) * 0.05f;
  }
  // The font size in points of the text at the object's position; the
  // character table's default size without a document.
  float fontPoints() {
    DWORD inherited = 0;
    LONG twips = static_cast<LONG>(GetCharAttrDefs()->entries[11].defaultValue);
    IQTextStream* stream = nullptr;
    if (m_doc != nullptr &&
        SUCCEEDED(m_doc->QueryDocumentService(IID_IQTextStream, reinterpret_cast<void**>(&stream))) &&
        stream != nullptr) {
      TxSpan span{m_position, 1};
      IQTextReader* reader = nullptr;
      if (SUCCEEDED(stream->CreateReader(&span, &reader)) && reader != nullptr) {
        BagRef bag;
        if (SUCCEEDED(reader->Seek(m_position)) && SUCCEEDED(reader->GetProps(bag.put(), 0, TRUE)) &&
            bag.get() != nullptr) {
          twips = static_cast<LONG>(AttrBagGetInherited(bag.get(), chr::kSize, &inherited));
        }
        reader->Release();
      }
      stream->Release();
    }
    return static_cast<float>(twips) * 0.05f;
  }

  HRESULT apply(DWORD id, DWORD value) {
    return applyFreshAttr(source(), GetParaAttrDefs(), id, value);
  }
  HRESULT store(const OLECHAR* step, DWORD id, DWORD value) {
    if (source() == nullptr) return E_ACCESSDENIED;
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, step);
    hr = apply(id, value);
    return hr;
  }
  HRESULT spacingRule(const OLECHAR* step, LONG rule) {
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, step);
    hr = put_LineSpacingRule(rule);
    return hr;
  }
  HRESULT tabMove(const OLECHAR* step, SHORT count, bool hanging);

  IQVynDocument* m_doc;
  LONG m_position;
  bool m_previewActive = false;
  Lookup m_lookup;
  Preview m_preview;
};

HRESULT QParagraphFormat::get_TabStops(TabStops** value) {
  if (value == nullptr) return E_INVALIDARG;
  *value = nullptr;
  if (source() == nullptr) return E_ACCESSDENIED;
  return CreateApiTabStops(parent(), application(), m_doc, source(), value);
}

HRESULT QParagraphFormat::tabMove(const OLECHAR* step, SHORT count, bool hanging) {
  HRESULT hr = E_FAIL;
  UndoStepGuard guard(undo(), &hr, step);
  if (count == 0) return S_OK;  // the step is cancelled: nothing changed
  FLOAT left = 0;
  hr = get_LeftIndent(&left);
  if (FAILED(hr)) return hr;
  TabStops* stops = nullptr;
  hr = get_TabStops(&stops);
  if (FAILED(hr)) return hr;
  auto positionOf = [stops](LONG index, FLOAT* position) {
    VARIANT item;
    item.vt = VT_I4;
    item.lVal = index;
    TabStop* stop = nullptr;
    HRESULT found = stops->Item(item, &stop);
    if (FAILED(found) || stop == nullptr) return FAILED(found) ? found : E_FAIL;
    found = stop->get_Position(position);
    stop->Release();
    return found;
  };
  LONG base = 1;
  FLOAT position = 0;
  for (;; ++base) {
    hr = positionOf(base, &position);
    if (FAILED(hr) || position > left) break;
  }
  LONG target = base + count - 1;
  FLOAT targetPosition = 0;
  if (SUCCEEDED(hr) && target >= 1) {
    hr = positionOf(target, &targetPosition);
    targetPosition = std::trunc(targetPosition);
  }
  stops->Release();
  if (FAILED(hr)) return hr;
  hr = hanging ? apply(para::kFirstIndent, measureFromPoints(targetPosition))
               : apply(para::kLeftIndent, measureFromPoints(targetPosition));
  return hr;
}

// Moves each paragraph's left indent by a number of characters and its list
// level by whole default tab stops.
class CharWidthIndent final : public IQAttrTransform {
 public:
  CharWidthIndent(LONG count, LONG countTwips, LONG charTwips, LONG tabChars)
      : m_count(count), m_countTwips(countTwips), m_charTwips(charTwips), m_tabChars(tabChars) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQAttrTransform) return E_NOINTERFACE;
    *object = static_cast<IQAttrTransform*>(this);
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Transform(DWORD, LONG, QAttrBag* bag, QAttrBag** result) override {
    if (bag == nullptr || result == nullptr) return E_INVALIDARG;
    DWORD inherited = 0;
    DWORD stored = static_cast<DWORD>(AttrBagGetInherited(bag, para::kLeftIndent, &inherited));
    LONG amount = measureAmount(stored);
    LONG step = measureIsTwips(stored) ? m_countTwips : 100 * std::abs(m_count);
    if (measureIsTwips(stored) && m_charTwips == 0) step = 0;  // no character width: left as it is
    LONG moved = m_count >= 1 ? amount + step : std::max<LONG>(amount - step, 0);
    DWORD indent = (stored & 0xC0000000u) | (static_cast<DWORD>(moved) & 0x3FFFFFFFu);
    LONG level = static_cast<LONG>(static_cast<DWORD>(AttrBagGetInherited(bag, para::kListLevel, &inherited)));
    if (m_tabChars > 0) level = std::min<LONG>(std::max<LONG>(level + m_count / m_tabChars, 0), 8);
    QAttrBag* out = bag;
    out->AddRef();
    HRESULT hr = AttrBagMakeUnique(&out);
    if (SUCCEEDED(hr)) hr = AttrBagSet(out, para::kLeftIndent, indent);
    if (SUCCEEDED(hr)) hr = AttrBagSet(out, para::kListLevel, static_cast<DWORD>(level));
    if (FAILED(hr)) {
      out->Release();
      return hr;
    }
    *result = out;
    return S_OK;
  }

 private:
  LONG m_count, m_countTwips, m_charTwips, m_tabChars;
};

HRESULT QParagraphFormat::IndentCharWidth(SHORT count) {
  if (count == 0) return S_OK;
  if (source() == nullptr) return E_ACCESSDENIED;
  HRESULT hr = E_FAIL;
  UndoStepGuard guard(undo(), &hr, u"VBA-QParagraphFormat.IndentCharWidth");
  LONG oneChar = charTwips(1.0f);
  LONG countTwips = charTwips(static_cast<float>(std::abs(count)));
  LONG tabChars = oneChar > 0 ? defaultTabTwips() / oneChar : 0;
  CharWidthIndent transform(count, countTwips, oneChar, tabChars);
  hr = source()->TransformAttrs(para::kLeftIndent, count, &transform, 0);
  return S_OK;
}


platform::TypeDesc paragraphFormatType() {
  using P = _ParagraphFormat;
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID__ParagraphFormat;
  type.name = u"_ParagraphFormat";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  auto prop = [] { return std::vector<platform::ParamDesc>{platform::param(u"prop")}; };
  type.members = {
      platform::propertyGet<&P::get_Duplicate>(u"Duplicate", 10),
      platform::propertyGet<&P::get_Alignment>(u"Alignment", 101),
      platform::propertyPut<&P::put_Alignment>(u"Alignment", 101, prop()),
      platform::propertyGet<&P::get_KeepTogether>(u"KeepTogether", 102),
      platform::propertyPut<&P::put_KeepTogether>(u"KeepTogether", 102, prop()),
      platform::propertyGet<&P::get_KeepWithNext>(u"KeepWithNext", 103),
      platform::propertyPut<&P::put_KeepWithNext>(u"KeepWithNext", 103, prop()),
      platform::propertyGet<&P::get_PageBreakBefore>(u"PageBreakBefore", 104),
      platform::propertyPut<&P::put_PageBreakBefore>(u"PageBreakBefore", 104, prop()),
      platform::propertyGet<&P::get_RightIndent>(u"RightIndent", 105),
      platform::propertyPut<&P::put_RightIndent>(u"RightIndent", 105, prop()),
      platform::propertyGet<&P::get_LeftIndent>(u"LeftIndent", 106),
      platform::propertyPut<&P::put_LeftIndent>(u"LeftIndent", 106, prop()),
      platform::propertyGet<&P::get_FirstLineIndent>(u"FirstLineIndent", 107),
      platform::propertyPut<&P::put_FirstLineIndent>(u"FirstLineIndent", 107, prop()),
      platform::propertyGet<&P::get_LineSpacing>(u"LineSpacing", 108),
      platform::propertyPut<&P::put_LineSpacing>(u"LineSpacing", 108, prop()),
      platform::propertyGet<&P::get_LineSpacingRule>(u"LineSpacingRule", 109),
      platform::propertyPut<&P::put_LineSpacingRule>(u"LineSpacingRule", 109, prop()),
      platform::propertyGet<&P::get_SpaceBefore>(u"SpaceBefore", 110),
      platform::propertyPut<&P::put_SpaceBefore>(u"SpaceBefore", 110, prop()),
      platform::propertyGet<&P::get_SpaceAfter>(u"SpaceAfter", 111),
      platform::propertyPut<&P::put_SpaceAfter>(u"SpaceAfter", 111, prop()),
      platform::propertyGet<&P::get_WidowControl>(u"WidowControl", 112),
      platform::propertyPut<&P::put_WidowControl>(u"WidowControl", 112, prop()),
      platform::propertyGet<&P::get_HangingPunctuation>(u"HangingPunctuation", 113),
      platform::propertyPut<&P::put_HangingPunctuation>(u"HangingPunctuation", 113, prop()),
      platform::propertyGet<&P::get_HalfWidthPunctuationOnTopOfLine>(u"HalfWidthPunctuationOnTopOfLine", 114),
      platform::propertyPut<&P::put_HalfWidthPunctuationOnTopOfLine>(u"HalfWidthPunctuationOnTopOfLine", 114, prop()),
      platform::propertyGet<&P::get_AddSpaceBetweenFarEastAndAlpha>(u"AddSpaceBetweenFarEastAndAlpha", 115),
      platform::propertyPut<&P::put_AddSpaceBetweenFarEastAndAlpha>(u"AddSpaceBetweenFarEastAndAlpha", 115, prop()),
      platform::propertyGet<&P::get_AddSpaceBetweenFarEastAndDigit>(u"AddSpaceBetweenFarEastAndDigit", 116),
      platform::propertyPut<&P::put_AddSpaceBetweenFarEastAndDigit>(u"AddSpaceBetweenFarEastAndDigit", 116, prop()),
      platform::propertyGet<&P::get_BaseLineAlignment>(u"BaseLineAlignment", 117),
      platform::propertyPut<&P::put_BaseLineAlignment>(u"BaseLineAlignment", 117, prop()),
      platform::propertyGet<&P::get_AutoAdjustRightIndent>(u"AutoAdjustRightIndent", 118),
      platform::propertyPut<&P::put_AutoAdjustRightIndent>(u"AutoAdjustRightIndent", 118, prop()),
      platform::propertyGet<&P::get_DisableLineHeightGrid>(u"DisableLineHeightGrid", 119),
      platform::propertyPut<&P::put_DisableLineHeightGrid>(u"DisableLineHeightGrid", 119, prop()),
      platform::propertyGet<&P::get_TabStops>(u"TabStops", 120),
      platform::propertyPut<&P::put_TabStops>(u"TabStops", 120, prop()),
      platform::propertyGet<&P::get_Borders>(u"Borders", 121),
      platform::propertyPut<&P::put_Borders>(u"Borders", 121, prop()),
      platform::propertyGet<&P::get_Shading>(u"Shading", 122),
      platform::propertyGet<&P::get_OutlineLevel>(u"OutlineLevel", 123),
      platform::propertyPut<&P::put_OutlineLevel>(u"OutlineLevel", 123, prop()),
      platform::method<&P::CloseUp>(u"CloseUp", 324),
      platform::method<&P::OpenUp>(u"OpenUp", 325),
      platform::method<&P::OpenOrCloseUp>(u"OpenOrCloseUp", 326),
      platform::method<&P::TabHangingIndent>(u"TabHangingIndent", 327, {platform::param(u"Count")}),
      platform::method<&P::TabIndent>(u"TabIndent", 328, {platform::param(u"Count")}),
      platform::method<&P::Reset>(u"Reset", 329),
      platform::method<&P::Space1>(u"Space1", 330),
      platform::method<&P::Space15>(u"Space15", 331),
      platform::method<&P::Space2>(u"Space2", 332),
      platform::method<&P::IndentCharWidth>(u"IndentCharWidth", 333, {platform::param(u"Count")}),
      platform::method<&P::IndentFirstLineCharWidth>(u"IndentFirstLineCharWidth", 334, {platform::param(u"Count")}),
      platform::propertyGet<&P::get_CharacterUnitRightIndent>(u"CharacterUnitRightIndent", 135),
      platform::propertyPut<&P::put_CharacterUnitRightIndent>(u"CharacterUnitRightIndent", 135, prop()),
      platform::propertyGet<&P::get_CharacterUnitLeftIndent>(u"CharacterUnitLeftIndent", 136),
      platform::propertyPut<&P::put_CharacterUnitLeftIndent>(u"CharacterUnitLeftIndent", 136, prop()),
      platform::propertyGet<&P::get_CharacterUnitFirstLineIndent>(u"CharacterUnitFirstLineIndent", 137),
      platform::propertyPut<&P::put_CharacterUnitFirstLineIndent>(u"CharacterUnitFirstLineIndent", 137, prop()),
      platform::propertyGet<&P::get_LineUnitBefore>(u"LineUnitBefore", 138),
      platform::propertyPut<&P::put_LineUnitBefore>(u"LineUnitBefore", 138, prop()),
      platform::propertyGet<&P::get_LineUnitAfter>(u"LineUnitAfter", 139),
      platform::propertyPut<&P::put_LineUnitAfter>(u"LineUnitAfter", 139, prop()),
      platform::propertyGet<&P::get_SpaceBeforeAuto>(u"SpaceBeforeAuto", 140),
      platform::propertyPut<&P::put_SpaceBeforeAuto>(u"SpaceBeforeAuto", 140, prop()),
      platform::propertyGet<&P::get_SpaceAfterAuto>(u"SpaceAfterAuto", 141),
      platform::propertyPut<&P::put_SpaceAfterAuto>(u"SpaceAfterAuto", 141, prop()),
      platform::propertyGet<&P::get_LineSpacingRelative>(u"LineSpacingRelative", 142),
      platform::propertyPut<&P::put_LineSpacingRelative>(u"LineSpacingRelative", 142, prop()),
      platform::propertyGet<&P::get_FarEastLineBreakControl>(u"FarEastLineBreakControl", 143),
      platform::propertyPut<&P::put_FarEastLineBreakControl>(u"FarEastLineBreakControl", 143, prop()),
      platform::propertyGet<&P::get_WordWrap>(u"WordWrap", 144),
      platform::propertyPut<&P::put_WordWrap>(u"WordWrap", 144, prop()),
  };
  return type;
}

const TypeRegistration g_registerParagraphFormat(&paragraphFormatType);

}  // namespace

HRESULT CreateApiParagraphFormat(IQVynApplication*, IDispatch* parent, IQVynApplication* application,
                                 IQVynDocument* document, LONG start, IQAttrSource* source, IDispatch** format) {
  if (format == nullptr) return E_INVALIDARG;
  *format = nullptr;
  if (source == nullptr) return E_INVALIDARG;
  auto* object = new QParagraphFormat(parent, application, document, start, source);
  if (object == nullptr) return E_OUTOFMEMORY;
  BagRef bag;
  HRESULT hr = source->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0);
  if (FAILED(hr)) {
    object->Release();
    return hr;
  }
  *format = static_cast<_ParagraphFormat*>(object);
  return S_OK;
}

}  // namespace vyn
