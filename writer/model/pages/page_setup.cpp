// QPageSetup: the page setup of the sections an attribute source covers.
//
// Invariants:
//  1. The object stores no formatting: every getter reads the source's
//     merged bag afresh and every setter applies a fresh bag holding only
//     what it changes.
//  2. A setter that refuses its value (range checks, unmapped codes) does so
//     before it opens its undo step, so a refused value records nothing.
//  3. Lengths travel as points and are stored as twips; the undefined value
//     passes through the length getters unconverted.

#include <cmath>
#include <map>
#include <strings.h>

#include "platform/com/error_info.h"
#include "platform/com/invoker.h"
#include "writer/model/formatting/api_errors.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/detached_source.h"
#include "writer/model/formatting/units.h"
#include "writer/model/pages/automation_calls.h"
#include "writer/model/pages/page_preview.h"
#include "writer/model/pages/page_setup.h"
#include "writer/model/pages/text_columns.h"
#include "writer/ranges.h"

namespace platform::invoker_detail {
template <>
struct Arg<PageSetup*> {
  static constexpr VARTYPE vt = VT_DISPATCH;
  static void store(PageSetup* value, VARIANT* out) {
    out->vt = VT_DISPATCH;
    out->pdispVal = value;
  }
};
}  // namespace platform::invoker_detail

namespace vyn {
namespace {

constexpr DWORD kTextFlow = plainId(9), kGutter = plainId(17), kGutterPos = plainId(18),
                kLayoutMode = plainId(28), kCharPitch = plainId(29), kDifferentFirst = plainId(48),
                kOddAndEven = plainId(49), kOrientation = plainId(50), kShowGrid = plainId(52);
constexpr float kDistanceLimit = 1584.0f;
constexpr float kFallbackTextWidth = 415.3f, kFallbackTextHeight = 560.3f;

float lengthFromStored(LONG twips) {
  return twips == VYN_UNDEFINED ? static_cast<float>(VYN_UNDEFINED) : twipsToPoints(twips);
}
bool isUndefined(float points) { return points == static_cast<float>(VYN_UNDEFINED); }

TypeInfoHolder g_pageSetupType{&IID_PageSetup};

// A property of the document's automation object, by name.
class AutomationDocument {
 public:
  explicit AutomationDocument(IQVynDocument* document) {
    m_result = document != nullptr ? document->GetAutomationDocument(&m_object) : E_NOINTERFACE;
    if (SUCCEEDED(m_result) && m_object == nullptr) m_result = E_NOINTERFACE;
  }
  ~AutomationDocument() {
    if (m_object != nullptr) m_object->Release();
  }
  AutomationDocument(const AutomationDocument&) = delete;
  AutomationDocument& operator=(const AutomationDocument&) = delete;
  HRESULT putFloat(const OLECHAR* name, float value) {
    return FAILED(m_result) ? m_result : autoPutFloat(m_object, name, value);
  }
  HRESULT putLong(const OLECHAR* name, LONG value) {
    return FAILED(m_result) ? m_result : autoPutLong(m_object, name, value);
  }
  HRESULT getLong(const OLECHAR* name, LONG* value) {
    return FAILED(m_result) ? m_result : autoGetLong(m_object, name, value);
  }

 private:
  IDispatch* m_object = nullptr;
  HRESULT m_result;
};

class QPageSetup final : public ApiObject<PageSetup> {
 public:
  QPageSetup(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IQAttrSource* source)
      : ApiObject(g_pageSetupType, parent, application, document, source),
        m_lookup(this),
        m_errorFace(this),
        m_columnFace(this),
        m_gridFace(this),
        m_drawer(this) {}

  // --- lengths ---
  HRESULT STDMETHODCALLTYPE get_TopMargin(FLOAT* points) override { return getLength(sect::kTopMargin, points); }
  HRESULT STDMETHODCALLTYPE put_TopMargin(FLOAT points) override {
    return putMargin(points, sect::kTopMargin, u"VBA-PageSetup.put_TopMargin");
  }
  HRESULT STDMETHODCALLTYPE get_BottomMargin(FLOAT* points) override {
    return getLength(sect::kBottomMargin, points);
  }
  HRESULT STDMETHODCALLTYPE put_BottomMargin(FLOAT points) override {
    return putMargin(points, sect::kBottomMargin, u"VBA-PageSetup.put_BottomMargin");
  }
  HRESULT STDMETHODCALLTYPE get_LeftMargin(FLOAT* points) override { return getLength(sect::kLeftMargin, points); }
  HRESULT STDMETHODCALLTYPE put_LeftMargin(FLOAT points) override {
    return putMargin(points, sect::kLeftMargin, u"VBA-PageSetup.put_LeftMargin");
  }
  HRESULT STDMETHODCALLTYPE get_RightMargin(FLOAT* points) override {
    return getLength(sect::kRightMargin, points);
  }
  HRESULT STDMETHODCALLTYPE put_RightMargin(FLOAT points) override {
    return putMargin(points, sect::kRightMargin, u"VBA-PageSetup.put_RightMargin");
  }
  HRESULT STDMETHODCALLTYPE get_Gutter(FLOAT* points) override { return getLength(kGutter, points); }
  HRESULT STDMETHODCALLTYPE put_Gutter(FLOAT points) override {
    if (gutterLeavesNoRoom(points)) return raiseApiError(application(), kErrOutOfRange);
    return writeLength(kGutter, points, u"VBA-PageSetup.put_Gutter");
  }
  HRESULT STDMETHODCALLTYPE get_PageWidth(FLOAT* points) override { return getLength(sect::kPageWidth, points); }
  HRESULT STDMETHODCALLTYPE put_PageWidth(FLOAT points) override {
    return writeLength(sect::kPageWidth, points, u"VBA-PageSetup.put_PageWidth");
  }
  HRESULT STDMETHODCALLTYPE get_PageHeight(FLOAT* points) override {
    return getLength(sect::kPageHeight, points);
  }
  HRESULT STDMETHODCALLTYPE put_PageHeight(FLOAT points) override {
    return writeLength(sect::kPageHeight, points, u"VBA-PageSetup.put_PageHeight");
  }
  HRESULT STDMETHODCALLTYPE get_HeaderDistance(FLOAT* points) override {
    return getLength(sect::kHeaderDistance, points);
  }
  HRESULT STDMETHODCALLTYPE put_HeaderDistance(FLOAT points) override {
    return putDistance(points, sect::kHeaderDistance, u"VBA-PageSetup.put_HeaderDistance");
  }
  HRESULT STDMETHODCALLTYPE get_FooterDistance(FLOAT* points) override {
    return getLength(sect::kFooterDistance, points);
  }
  HRESULT STDMETHODCALLTYPE put_FooterDistance(FLOAT points) override {
    return putDistance(points, sect::kFooterDistance, u"VBA-PageSetup.put_FooterDistance");
  }

  // --- codes ---
  HRESULT STDMETHODCALLTYPE get_Orientation(LONG* orientation) override {
    return getStored(kOrientation, orientation);
  }
  HRESULT STDMETHODCALLTYPE put_Orientation(LONG orientation) override {
    LONG old = readSect(kOrientation);
    if (old == orientation) return S_OK;
    HRESULT hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, u"VBA-PageSetup.put_Orientation");
    hr = writeSect(kOrientation, orientation);
    rotatePage(old == vynOrientPortrait);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_SectionStart(LONG* start) override { return getStored(sect::kStart, start); }
  HRESULT STDMETHODCALLTYPE put_SectionStart(LONG start) override {
    return writeStep(sect::kStart, start, u"VBA-PageSetup.put_SectionStart");
  }
  HRESULT STDMETHODCALLTYPE get_OddAndEvenPagesHeaderFooter(LONG* value) override {
    return getBool(kOddAndEven, value);
  }
  HRESULT STDMETHODCALLTYPE put_OddAndEvenPagesHeaderFooter(LONG value) override {
    return writeStep(kOddAndEven, static_cast<LONG>(boolToStored(value)),
                     u"VBA-PageSetup.put_OddAndEvenPagesHeaderFooter");
  }
  HRESULT STDMETHODCALLTYPE get_DifferentFirstPageHeaderFooter(LONG* value) override {
    return getBool(kDifferentFirst, value);
  }
  HRESULT STDMETHODCALLTYPE put_DifferentFirstPageHeaderFooter(LONG value) override {
    return writeStep(kDifferentFirst, static_cast<LONG>(boolToStored(value)),
                     u"VBA-PageSetup.put_DifferentFirstPageHeaderFooter");
  }

  HRESULT STDMETHODCALLTYPE get_TextColumns(IDispatch** columns) override {
    if (columns == nullptr) return E_INVALIDARG;
    *columns = nullptr;
    return CreateApiTextColumns(static_cast<PageSetup*>(this), application(), document(), source(), columns);
  }
  HRESULT STDMETHODCALLTYPE put_TextColumns(IDispatch* columns) override {
    IQAttrSource* other = textColumnsSource(columns);
    if (other == nullptr) return E_INVALIDARG;
    HRESULT hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, u"VBA-PageSetup.put_TextColumns");
    const LONG count = 1;
    const DWORD ids[] = {kSectColumns};
    hr = source()->CopyAttrs(&count, ids, other);
    return hr;
  }

  HRESULT STDMETHODCALLTYPE get_PaperSize(LONG* size) override {
    if (size == nullptr) return E_INVALIDARG;
    *size = vynPaperCustom;
    float width = 0, height = 0;
    HRESULT hr = get_PageWidth(&width);
    if (SUCCEEDED(hr)) hr = get_PageHeight(&height);
    if (FAILED(hr)) return hr;
    *size = paperSizeOf(width, height);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_PaperSize(LONG size) override {
    if (size < 0 || size >= kPaperSizeRows) return raiseApiError(application(), kErrOutOfRange);
    if (size == vynPaperCustom) return S_OK;
    HRESULT hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, u"VBA-PageSetup.put_PaperSize");
    put_PageWidth(static_cast<float>(kPaperSizeTable[size].width));
    hr = put_PageHeight(static_cast<float>(kPaperSizeTable[size].height));
    return hr;
  }

  HRESULT STDMETHODCALLTYPE get_GutterOnTop(VARIANT_BOOL* onTop) override {
    if (onTop == nullptr) return E_INVALIDARG;
    *onTop = gutterPosFromStored(readSect(kGutterPos)) == vynGutterPosTop ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_GutterOnTop(VARIANT_BOOL onTop) override {
    HRESULT hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, u"VBA-PageSetup.put_GutterOnTop");
    hr = put_GutterPos(onTop == VARIANT_TRUE ? vynGutterPosTop : vynGutterPosLeft);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_GutterPos(LONG* position) override {
    if (position == nullptr) return E_INVALIDARG;
    *position = gutterPosFromStored(readSect(kGutterPos));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_GutterPos(LONG position) override {
    LONG stored = 0;
    if (!gutterPosToStored(position, &stored)) return S_OK;
    return writeStep(kGutterPos, stored, u"VBA-PageSetup.put_GutterPos");
  }

  HRESULT STDMETHODCALLTYPE get_ShowGrid(VARIANT_BOOL* show) override {
    if (show == nullptr) return E_INVALIDARG;
    *show = readSect(kShowGrid) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_ShowGrid(VARIANT_BOOL show) override {
    return writeStep(kShowGrid, static_cast<LONG>(boolToStored(show)), u"VBA-PageSetup.put_ShowGrid");
  }
  HRESULT STDMETHODCALLTYPE get_LayoutMode(LONG* mode) override {
    if (mode == nullptr) return E_INVALIDARG;
    *mode = layoutModeFromStored(readSect(kLayoutMode));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_LayoutMode(LONG mode) override {
    LONG stored = 0;
    if (!layoutModeToStored(mode, &stored)) return S_OK;
    return writeStep(kLayoutMode, stored, u"VBA-PageSetup.put_LayoutMode");
  }
  HRESULT STDMETHODCALLTYPE TogglePortrait() override {
    HRESULT hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, u"VBA-PageSetup.TogglePortrait");
    hr = put_Orientation(readSect(kOrientation) == vynOrientPortrait ? vynOrientLandscape : vynOrientPortrait);
    return hr;
  }

  HRESULT STDMETHODCALLTYPE get_Duplicate(PageSetup** copy) override {
    if (copy == nullptr) return E_INVALIDARG;
    *copy = nullptr;
    BagRef bag;
    HRESULT hr = source()->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0);
    if (FAILED(hr)) return hr;
    if (bag.get() == nullptr) return E_FAIL;
    DetachedAttrSource* detached = CreateDetachedAttrSource();
    if (detached == nullptr) return E_OUTOFMEMORY;
    detached->fill(bag.get());
    auto* duplicate = new QPageSetup(parent(), application(), document(), detached);
    detached->Release();
    if (duplicate == nullptr) return E_OUTOFMEMORY;
    *copy = duplicate;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_TextOrientation(LONG* orientation) override {
    if (orientation == nullptr) return E_INVALIDARG;
    *orientation = textOrientationFromStored(readSect(kTextFlow));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_TextOrientation(LONG orientation) override {
    bool allowedEverywhere = orientation == vynTextOrientationHorizontal ||
                             orientation == vynTextOrientationVerticalFarEast ||
                             orientation == vynTextOrientationHorizontalRotatedFarEast;
    if (!allowedEverywhere && textFlowRestricted(selectionFactsOf(document())))
      return raiseApiError(application(), kErrBadArgument);
    HRESULT hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, u"VBA-PageSetup.put_TextOrientation");
    BagRef bag;
    hr = source()->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0);
    if (FAILED(hr)) return hr;
    hr = writeSect(kTextFlow, textOrientationToStored(orientation));
    return hr;
  }

  // --- document grid ---
  HRESULT STDMETHODCALLTYPE get_CharsLine(FLOAT* count) override {
    if (count == nullptr) return E_INVALIDARG;
    LONG base = 0;
    HRESULT hr = baseCharTwips(&base);
    if (FAILED(hr)) return hr;
    float width = 0;
    textWidth(&width);
    LONG unit = readSect(kCharPitch) + static_cast<LONG>(static_cast<DWORD>(base * 1024) / 5);
    double d = std::trunc(static_cast<double>(width) * 20.0 + 0.01) * 1024.0;
    double divisor = static_cast<double>(unit) * 5.0;
    double x = d / (divisor != 0 ? divisor : 1.0);
    if (x < 1) x = 1;
    x = std::trunc(x);
    LONG maximum = maxCharsLine(width, base);
    if (maximum < x) x = maximum;
    *count = static_cast<float>(x);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_CharsLine(FLOAT count) override {
    LONG maximum = 0;
    HRESULT hr = get_MaxCharsLine(&maximum);
    if (FAILED(hr)) return hr;
    if (!(count > 0) || count > static_cast<float>(maximum)) return raiseApiError(application(), kErrOutOfRange);
    UndoStepGuard step(undo(), &hr, u"VBA-PageSetup.put_CharsLine");
    hr = applyCharsLine(count);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_LinesPage(FLOAT* count) override {
    if (count == nullptr) return E_INVALIDARG;
    float height = 0;
    textHeight(&height);
    LONG pitch = readSect(sect::kLinePitch);
    double c = std::trunc(static_cast<double>(height) * 20.0 + 0.01);
    double x = std::trunc(c / (pitch != 0 ? pitch : 1));
    LONG maximum = 0;
    HRESULT hr = get_MaxLinesPage(&maximum);
    if (SUCCEEDED(hr) && maximum < x) x = maximum;
    *count = static_cast<float>(x);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_LinesPage(FLOAT count) override {
    LONG maximum = 0;
    HRESULT hr = get_MaxLinesPage(&maximum);
    if (FAILED(hr)) return hr;
    if (!(count > 0) || count > static_cast<float>(maximum)) return raiseApiError(application(), kErrOutOfRange);
    UndoStepGuard step(undo(), &hr, u"VBA-PageSetup.put_LinesPage");
    hr = applyLinesPage(count);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_MaxLinesPage(LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    LONG base = 0;
    HRESULT hr = baseCharTwips(&base);
    if (FAILED(hr)) return hr;
    float height = 0;
    textHeight(&height);
    *count = maxLinesPage(height, base);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_MaxCharsLine(LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    LONG base = 0;
    HRESULT hr = baseCharTwips(&base);
    if (FAILED(hr)) return hr;
    float width = 0;
    textWidth(&width);
    *count = maxCharsLine(width, base);
    return S_OK;
  }

  // The text area (IColumnEx): the page less margins and gutter, across and
  // along the lines.
  HRESULT textWidth(float* width) { return textArea(width, true); }
  HRESULT textHeight(float* height) { return textArea(height, false); }

  HRESULT setCharsLine(float count) {
    float current = 0;
    if (SUCCEEDED(get_CharsLine(&current)) && current == count) return S_OK;
    return applyCharsLine(count);
  }
  HRESULT setLinesPage(float count) {
    float current = 0;
    if (SUCCEEDED(get_LinesPage(&current)) && current == count) return S_OK;
    return applyLinesPage(count);
  }
  HRESULT charPitch(float* points) {
    if (points == nullptr) return E_INVALIDARG;
    LONG base = 0;
    HRESULT hr = baseCharTwips(&base);
    if (FAILED(hr)) return hr;
    *points = static_cast<float>((readSect(kCharPitch) * 5 / 1024 + base) * 0.05);
    return S_OK;
  }
  HRESULT linePitch(float* points) {
    if (points == nullptr) return E_INVALIDARG;
    *points = static_cast<float>(readSect(sect::kLinePitch) * 0.05);
    return S_OK;
  }

 protected:
  void* queryFace(REFIID iid) override {
    if (iid == IID_IQPageDrawer) return static_cast<IQPageDrawer*>(&m_drawer);
    if (iid == IID_ISupportErrorInfo) return static_cast<ISupportErrorInfo*>(&m_errorFace);
    if (iid == IID_IColumnEx) return static_cast<IColumnEx*>(&m_columnFace);
    if (iid == IID_IPageSetupEx) return static_cast<IPageSetupEx*>(&m_gridFace);
    if (iid == IID_IQClassNameLookup) return static_cast<IQClassNameLookup*>(&m_lookup);
    return nullptr;
  }

 private:
  class Lookup final : public ObjectFace<IQClassNameLookup> {
   public:
    explicit Lookup(QPageSetup* owner) : ObjectFace(owner->identity()), m_owner(owner) {}
    void* STDMETHODCALLTYPE LookupClass(const char* name) override {
      return name != nullptr && strcasecmp(name, "QPageSetup") == 0 ? m_owner : nullptr;
    }

   private:
    QPageSetup* m_owner;
  };
  class ErrorFace final : public ObjectFace<ISupportErrorInfo> {
   public:
    explicit ErrorFace(QPageSetup* owner) : ObjectFace(owner->identity()) {}
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override {
      return iid == IID_PageSetup ? S_OK : S_FALSE;
    }
  };
  class ColumnFace final : public ObjectFace<IColumnEx> {
   public:
    explicit ColumnFace(QPageSetup* owner) : ObjectFace(owner->identity()), m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE GetTextWidth(float* width) override {
      if (width == nullptr) return E_INVALIDARG;
      return m_owner->textWidth(width);
    }
    HRESULT STDMETHODCALLTYPE GetTextHeight(float* height) override {
      if (height == nullptr) return E_INVALIDARG;
      return m_owner->textHeight(height);
    }

   private:
    QPageSetup* m_owner;
  };
  class GridFace final : public ObjectFace<IPageSetupEx> {
   public:
    explicit GridFace(QPageSetup* owner) : ObjectFace(owner->identity()), m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE SetCharsLine(float count) override { return m_owner->setCharsLine(count); }
    HRESULT STDMETHODCALLTYPE SetLinesPage(float count) override { return m_owner->setLinesPage(count); }
    HRESULT STDMETHODCALLTYPE GetCharPitch(float* points) override { return m_owner->charPitch(points); }
    HRESULT STDMETHODCALLTYPE GetLinePitch(float* points) override { return m_owner->linePitch(points); }

   private:
    QPageSetup* m_owner;
  };

  class Drawer final : public ObjectFace<IQPageDrawer> {
   public:
    explicit Drawer(QPageSetup* owner) : ObjectFace(owner->identity()), m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE DrawPagePreview(HDC hdc, LONG, LONG, LONG width, LONG height, SHORT hatchGutter,
                                              SHORT separators, SHORT denseLines) override {
      PreviewOptions options{width, height, hatchGutter != 0, separators != 0, denseLines != 0};
      drawPagePreview(m_owner, m_owner->source(), hdc, options);
      return S_OK;
    }

   private:
    QPageSetup* m_owner;
  };

  // A plain section attribute as the covered sections have it; 0 when the
  // source cannot hand out its bag.
  LONG readSect(DWORD id) {
    LONG value = 0;
    return SUCCEEDED(readPlainAttr(source(), id, &value)) ? value : 0;
  }
  HRESULT writeSect(DWORD id, LONG value) {
    return applyFreshAttr(source(), GetSectAttrDefs(), id, static_cast<AttrValue>(static_cast<DWORD>(value)));
  }
  HRESULT writeStep(DWORD id, LONG value, const OLECHAR* name) {
    HRESULT hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, name);
    hr = writeSect(id, value);
    return hr;
  }
  HRESULT writeLength(DWORD id, float points, const OLECHAR* name) {
    return writeStep(id, pointsToTwips(points), name);
  }
  HRESULT getLength(DWORD id, FLOAT* points) {
    if (points == nullptr) return E_INVALIDARG;
    *points = lengthFromStored(readSect(id));
    return S_OK;
  }
  HRESULT getStored(DWORD id, LONG* value) {
    if (value == nullptr) return E_INVALIDARG;
    *value = readSect(id);
    return S_OK;
  }
  HRESULT getBool(DWORD id, LONG* value) {
    if (value == nullptr) return E_INVALIDARG;
    *value = boolFromStored(readSect(id));
    return S_OK;
  }
  float length(DWORD id) { return lengthFromStored(readSect(id)); }

  HRESULT putDistance(float points, DWORD id, const OLECHAR* name) {
    if (!(points >= 0 && points <= kDistanceLimit)) return raiseApiError(application(), kErrMeasure1584);
    return writeLength(id, points, name);
  }

  // Margin checks (invariant 2): a margin must leave room on the page; a
  // horizontal one also 36 points of text. An undefined value skips a check.
  HRESULT putMargin(float points, DWORD id, const OLECHAR* name) {
    bool vertical = id == sect::kTopMargin || id == sect::kBottomMargin;
    DWORD otherId = id == sect::kTopMargin      ? sect::kBottomMargin
                    : id == sect::kBottomMargin ? sect::kTopMargin
                    : id == sect::kLeftMargin   ? sect::kRightMargin
                                                : sect::kLeftMargin;
    float page = length(vertical ? sect::kPageHeight : sect::kPageWidth);
    float other = length(otherId);
    float gutter = length(kGutter);
    LONG position = gutterPosFromStored(readSect(kGutterPos));
    bool known = !isUndefined(page) && !isUndefined(other) && !isUndefined(gutter) && position != VYN_UNDEFINED;
    if (known) {
      bool fails;
      if (vertical) {
        float g = position == vynGutterPosTop ? gutter : 0;
        fails = page < other + g + points;
      } else {
        float g = position == vynGutterPosLeft ? gutter : 0;
        if (g == 0) g = position == vynGutterPosRight ? gutter : 0;
        fails = page < other + g + points + 36;
      }
      if (fails) return raiseApiError(application(), kErrOutOfRange);
    }
    return writeLength(id, points, name);
  }

  bool gutterLeavesNoRoom(float points) {
    LONG position = gutterPosFromStored(readSect(kGutterPos));
    if (position == VYN_UNDEFINED) return false;
    bool across = position != vynGutterPosTop;
    float page = length(across ? sect::kPageWidth : sect::kPageHeight);
    float a = length(across ? sect::kLeftMargin : sect::kTopMargin);
    float b = length(across ? sect::kRightMargin : sect::kBottomMargin);
    if (isUndefined(page) || isUndefined(a) || isUndefined(b)) return false;
    return page < a + b + points + (across ? 36 : 0);
  }

  // Turns the page by a quarter: from portrait every pair (a, b) gets
  // b := old a; otherwise a := old b. Write failures are left to the
  // orientation's own result.
  void rotatePage(bool fromPortrait) {
    static constexpr DWORD kPairs[][2] = {
        {sect::kPageWidth, sect::kPageHeight},   {sect::kPageHeight, sect::kPageWidth},
        {sect::kLeftMargin, sect::kTopMargin},   {sect::kTopMargin, sect::kRightMargin},
        {sect::kRightMargin, sect::kBottomMargin}, {sect::kBottomMargin, sect::kLeftMargin},
    };
    std::map<DWORD, LONG> old;
    for (const auto& pair : kPairs) old[pair[0]] = readSect(pair[0]);
    for (const auto& pair : kPairs) {
      if (fromPortrait)
        writeSect(pair[1], old[pair[0]]);
      else
        writeSect(pair[0], old[pair[1]]);
    }
  }

  HRESULT textArea(float* out, bool across) {
    *out = across ? kFallbackTextWidth : kFallbackTextHeight;
    BagRef bag;
    HRESULT hr = source()->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0);
    if (FAILED(hr)) return hr;
    if (bag.get() == nullptr) return E_FAIL;
    auto value = [&](DWORD id) {
      DWORD inherited = 0;
      return static_cast<LONG>(static_cast<DWORD>(AttrBagGetInherited(bag.get(), id, &inherited)));
    };
    LONG margins[4] = {value(sect::kTopMargin), value(sect::kLeftMargin), value(sect::kRightMargin),
                       value(sect::kBottomMargin)};
    LONG position = value(kGutterPos);
    if (position >= 0 && position <= 3) margins[position] += value(kGutter);
    LONG horizontal = value(sect::kPageWidth) - margins[1] - margins[2];
    LONG vertical = value(sect::kPageHeight) - margins[0] - margins[3];
    bool linesAcross = textFlowIsHorizontal(value(kTextFlow));
    LONG extent = across == linesAcross ? horizontal : vertical;
    *out = static_cast<float>(extent * 0.05);
    return S_OK;
  }

  HRESULT baseCharTwips(LONG* base) {
    IQVynDocument* owner = document();
    if (owner == nullptr) return E_NOINTERFACE;
    IQCharUnitConverter* converter = nullptr;
    HRESULT hr = owner->QueryDocumentService(IID_IQCharUnitConverter, reinterpret_cast<void**>(&converter));
    if (FAILED(hr)) return hr;
    if (converter == nullptr) return E_NOINTERFACE;
    *base = converter->CharsToTwips(1.0f);
    converter->Release();
    return S_OK;
  }

  HRESULT applyCharsLine(float count) {
    LONG base = 0;
    HRESULT hr = baseCharTwips(&base);
    if (FAILED(hr)) return hr;
    float width = 0;
    textWidth(&width);
    float pitchPoints = width / count;
    LONG pitchTwips = static_cast<LONG>(std::trunc(pitchPoints * 20.0 + 0.01));
    hr = writeSect(kCharPitch, static_cast<LONG>((static_cast<LONGLONG>(pitchTwips - base) * 1024) / 5));
    if (FAILED(hr)) return hr;
    AutomationDocument grid(document());
    hr = grid.putFloat(u"GridDistanceHorizontal", pitchPoints * 0.5f);
    if (FAILED(hr)) return hr;
    LONG spacing = 0;
    hr = grid.getLong(u"GridSpaceBetweenHorizontalLines", &spacing);
    if (FAILED(hr)) return hr;
    if (spacing != 0) hr = grid.putLong(u"GridSpaceBetweenHorizontalLines", 2);
    return hr;
  }

  HRESULT applyLinesPage(float count) {
    float height = 0;
    textHeight(&height);
    float pitch = height / count;
    HRESULT hr = writeSect(sect::kLinePitch, static_cast<LONG>(std::trunc(pitch * 20.0 + 0.01)));
    if (FAILED(hr)) return hr;
    AutomationDocument grid(document());
    hr = grid.putFloat(u"GridDistanceVertical", pitch * 0.5f);
    if (FAILED(hr)) return hr;
    return grid.putLong(u"GridSpaceBetweenVerticalLines", 2);
  }

  Lookup m_lookup;
  ErrorFace m_errorFace;
  ColumnFace m_columnFace;
  GridFace m_gridFace;
  Drawer m_drawer;
};

platform::TypeDesc pageSetupType() {
  using platform::param;
  using platform::propertyGet;
  using platform::propertyPut;
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_PageSetup;
  type.name = u"PageSetup";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  auto prop = [] { return std::vector<platform::ParamDesc>{param(u"prop")}; };
  auto boolProp = [] { return std::vector<platform::ParamDesc>{param(u"prop", VT_BOOL)}; };
  type.members = {
      propertyGet<&PageSetup::get_TopMargin>(u"TopMargin", 100),
      propertyPut<&PageSetup::put_TopMargin>(u"TopMargin", 100, prop()),
      propertyGet<&PageSetup::get_BottomMargin>(u"BottomMargin", 101),
      propertyPut<&PageSetup::put_BottomMargin>(u"BottomMargin", 101, prop()),
      propertyGet<&PageSetup::get_LeftMargin>(u"LeftMargin", 102),
      propertyPut<&PageSetup::put_LeftMargin>(u"LeftMargin", 102, prop()),
      propertyGet<&PageSetup::get_RightMargin>(u"RightMargin", 103),
      propertyPut<&PageSetup::put_RightMargin>(u"RightMargin", 103, prop()),
      propertyGet<&PageSetup::get_Gutter>(u"Gutter", 104),
      propertyPut<&PageSetup::put_Gutter>(u"Gutter", 104, prop()),
      propertyGet<&PageSetup::get_PageWidth>(u"PageWidth", 105),
      propertyPut<&PageSetup::put_PageWidth>(u"PageWidth", 105, prop()),
      propertyGet<&PageSetup::get_PageHeight>(u"PageHeight", 106),
      propertyPut<&PageSetup::put_PageHeight>(u"PageHeight", 106, prop()),
      propertyGet<&PageSetup::get_Orientation>(u"Orientation", 107),
      propertyPut<&PageSetup::put_Orientation>(u"Orientation", 107, prop()),
      propertyGet<&PageSetup::get_HeaderDistance>(u"HeaderDistance", 108),
      propertyPut<&PageSetup::put_HeaderDistance>(u"HeaderDistance", 108, prop()),
      propertyGet<&PageSetup::get_FooterDistance>(u"FooterDistance", 109),
      propertyPut<&PageSetup::put_FooterDistance>(u"FooterDistance", 109, prop()),
      propertyGet<&PageSetup::get_SectionStart>(u"SectionStart", 110),
      propertyPut<&PageSetup::put_SectionStart>(u"SectionStart", 110, prop()),
      propertyGet<&PageSetup::get_OddAndEvenPagesHeaderFooter>(u"OddAndEvenPagesHeaderFooter", 111),
      propertyPut<&PageSetup::put_OddAndEvenPagesHeaderFooter>(u"OddAndEvenPagesHeaderFooter", 111, prop()),
      propertyGet<&PageSetup::get_DifferentFirstPageHeaderFooter>(u"DifferentFirstPageHeaderFooter", 112),
      propertyPut<&PageSetup::put_DifferentFirstPageHeaderFooter>(u"DifferentFirstPageHeaderFooter", 112, prop()),
      propertyGet<&PageSetup::get_TextColumns>(u"TextColumns", 119),
      propertyPut<&PageSetup::put_TextColumns>(u"TextColumns", 119, prop()),
      propertyGet<&PageSetup::get_PaperSize>(u"PaperSize", 120),
      propertyPut<&PageSetup::put_PaperSize>(u"PaperSize", 120, prop()),
      propertyGet<&PageSetup::get_GutterOnTop>(u"GutterOnTop", 123, {}, VT_BOOL),
      propertyPut<&PageSetup::put_GutterOnTop>(u"GutterOnTop", 123, boolProp()),
      propertyGet<&PageSetup::get_CharsLine>(u"CharsLine", 124),
      propertyPut<&PageSetup::put_CharsLine>(u"CharsLine", 124, prop()),
      propertyGet<&PageSetup::get_LinesPage>(u"LinesPage", 125),
      propertyPut<&PageSetup::put_LinesPage>(u"LinesPage", 125, prop()),
      propertyGet<&PageSetup::get_ShowGrid>(u"ShowGrid", 128, {}, VT_BOOL),
      propertyPut<&PageSetup::put_ShowGrid>(u"ShowGrid", 128, boolProp()),
      propertyGet<&PageSetup::get_LayoutMode>(u"LayoutMode", 1101),
      propertyPut<&PageSetup::put_LayoutMode>(u"LayoutMode", 1101, prop()),
      platform::method<&PageSetup::TogglePortrait>(u"TogglePortrait", 201),
      propertyGet<&PageSetup::get_GutterPos>(u"GutterPos", 1102),
      propertyPut<&PageSetup::put_GutterPos>(u"GutterPos", 1102, prop()),
      propertyGet<&PageSetup::get_Duplicate>(u"Duplicate", 1103),
      propertyGet<&PageSetup::get_TextOrientation>(u"TextOrientation", 1104),
      propertyPut<&PageSetup::put_TextOrientation>(u"TextOrientation", 1104, prop()),
      propertyGet<&PageSetup::get_MaxLinesPage>(u"MaxLinesPage", 1105),
      propertyGet<&PageSetup::get_MaxCharsLine>(u"MaxCharsLine", 1106),
  };
  return type;
}

const TypeRegistration g_registerPageSetup(&pageSetupType);

}  // namespace

HRESULT CreateApiPageSetup(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                           IQAttrSource* source, IDispatch** setup) {
  if (setup == nullptr) return E_INVALIDARG;
  *setup = nullptr;
  if (source == nullptr) return E_INVALIDARG;
  // The source must be readable before an object is made over it.
  BagRef bag;
  HRESULT hr = source->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0);
  if (FAILED(hr)) return hr;
  auto* object = new QPageSetup(parent, application, document, source);
  if (object == nullptr) return E_OUTOFMEMORY;
  *setup = static_cast<PageSetup*>(object);
  return S_OK;
}

}  // namespace vyn
