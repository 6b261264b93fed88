// The Options object: a view of the application's option set. Properties
// name their option by id; booleans are stored as 1 or 0 and read as
// VARIANT_TRUE or VARIANT_FALSE, integers and strings pass unchanged. The
// four grid properties live in the object and last as long as it does.
// Writing the measurement unit or the character-unit flag also hands the
// value to the main window's units controller, when there is one.

#include <new>

#include "platform/base/com_ptr.h"
#include "platform/com/invoker.h"
#include "writer/application.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/options/app_links.h"

namespace vyn {
namespace {

constexpr DWORD kPrintHiddenText = 0xE0010002;
constexpr DWORD kPrintFieldCodes = 0xE0010003;
constexpr DWORD kPrintDrawingObjects = 0xE0010004;
constexpr DWORD kUpdateFieldsAtPrint = 0xE0010005;
constexpr DWORD kPrintReverse = 0xE0010007;
constexpr DWORD kMeasurementUnit = 0xE0010008;
constexpr DWORD kDefaultDocFilePath = 0xF0010009;
constexpr DWORD kDefaultUserTempPath = 0xF001000A;
constexpr DWORD kReplaceSelection = 0xE001000B;
constexpr DWORD kAllowDragAndDrop = 0xE001000C;
constexpr DWORD kTabIndentKey = 0xE001000D;
constexpr DWORD kDefaultHighlightColor = 0xE001000E;
constexpr DWORD kDefaultBorderLineStyle = 0xE001000F;
constexpr DWORD kDefaultBorderLineWidth = 0xE0010010;
constexpr DWORD kDefaultBorderColor = 0xE0010011;
constexpr DWORD kDisplayGridLines = 0xE0010012;
constexpr DWORD kMapPaperSize = 0xE0010013;
constexpr DWORD kCommentsColor = 0xE0010014;
constexpr DWORD kCtrlClickHyperlinkToOpen = 0xE0010015;
constexpr DWORD kUseCharacterUnit = 0xE0010016;
constexpr DWORD kPrintEvenPagesInAscendingOrder = 0xE001001A;
constexpr DWORD kPrintOddPagesInAscendingOrder = 0xE001001B;
constexpr DWORD kSnapToGrid = 0xE0010027;

constexpr LONG kLastBorderLineStyle = 24;

TypeInfoHolder g_optionsType{&IID_Options};

class QApiOptions final : public ApiObject<Options> {
 public:
  QApiOptions(IDispatch* parent, IQVynApp* application, IQAttributeSet* set)
      : ApiObject(g_optionsType, parent, nullptr, nullptr, nullptr),
        m_app(application),
        m_set(set) {}

  // The application is reached through its own table, not the object
  // model's view of it.
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override {
    if (application == nullptr) return E_INVALIDARG;
    *application = nullptr;
    if (m_app == nullptr) return E_FAIL;
    return m_app->QueryAppAutomation(application);
  }

#define VYN_OPTION_BOOL(Name, id)                                                                    \
  HRESULT STDMETHODCALLTYPE get_##Name(VARIANT_BOOL* value) override { return getBool(id, value); } \
  HRESULT STDMETHODCALLTYPE put_##Name(VARIANT_BOOL value) override { return putBool(id, value); }
#define VYN_OPTION_LONG(Name, id)                                                                \
  HRESULT STDMETHODCALLTYPE get_##Name(LONG* value) override { return getLong(id, value); }     \
  HRESULT STDMETHODCALLTYPE put_##Name(LONG value) override { return putLong(id, value); }
#define VYN_OPTION_NONE(Name, Type)                                                  \
  HRESULT STDMETHODCALLTYPE get_##Name(Type*) override { return E_NOTIMPL; }        \
  HRESULT STDMETHODCALLTYPE put_##Name(Type) override { return E_NOTIMPL; }
#define VYN_OPTION_GRID(Name, field)                                                 \
  HRESULT STDMETHODCALLTYPE get_##Name(float* value) override {                     \
    if (value == nullptr) return E_INVALIDARG;                                       \
    *value = field;                                                                  \
    return S_OK;                                                                     \
  }                                                                                  \
  HRESULT STDMETHODCALLTYPE put_##Name(float value) override {                      \
    field = value;                                                                   \
    return S_OK;                                                                     \
  }

  VYN_OPTION_NONE(AllowAccentedUppercase, VARIANT_BOOL)
  HRESULT STDMETHODCALLTYPE get_MeasurementUnit(LONG* value) override { return getLong(kMeasurementUnit, value); }
  HRESULT STDMETHODCALLTYPE put_MeasurementUnit(LONG value) override {
    HRESULT hr = putLong(kMeasurementUnit, value);
    if (SUCCEEDED(hr)) {
      platform::ComPtr<IUnitsController> units;
      if (mainWindowUnits(m_app, units.put())) units->SetMeasurementUnit(value);
    }
    return hr;
  }
  VYN_OPTION_BOOL(UpdateFieldsAtPrint, kUpdateFieldsAtPrint)
  VYN_OPTION_BOOL(PrintFieldCodes, kPrintFieldCodes)
  VYN_OPTION_NONE(PrintComments, VARIANT_BOOL)
  VYN_OPTION_BOOL(PrintHiddenText, kPrintHiddenText)
  VYN_OPTION_BOOL(PrintDrawingObjects, kPrintDrawingObjects)
  VYN_OPTION_NONE(CreateBackup, VARIANT_BOOL)
  VYN_OPTION_NONE(BackgroundSave, VARIANT_BOOL)

  HRESULT STDMETHODCALLTYPE get_DefaultFilePath(LONG path, BSTR* value) override {
    if (value == nullptr) return E_INVALIDARG;
    *value = nullptr;
    DWORD id = 0;
    if (!pathOption(path, &id)) return E_FAIL;
    if (m_set == nullptr) return E_FAIL;
    const auto* text = reinterpret_cast<const OLECHAR*>(m_set->GetValue(id));
    *value = SysAllocString(text != nullptr ? text : u"");
    return *value != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE put_DefaultFilePath(LONG path, BSTR value) override {
    DWORD id = 0;
    if (!pathOption(path, &id)) return E_FAIL;
    if (m_set == nullptr) return E_FAIL;
    // The set copies the text; a null BSTR is the empty text.
    return m_set->SetValue(id, reinterpret_cast<ULONG_PTR>(value != nullptr ? value : u""));
  }

  VYN_OPTION_BOOL(ReplaceSelection, kReplaceSelection)
  VYN_OPTION_BOOL(AllowDragAndDrop, kAllowDragAndDrop)
  VYN_OPTION_BOOL(TabIndentKey, kTabIndentKey)
  VYN_OPTION_BOOL(SnapToGrid, kSnapToGrid)
  VYN_OPTION_GRID(GridDistanceHorizontal, m_gridDistanceHorizontal)
  VYN_OPTION_GRID(GridDistanceVertical, m_gridDistanceVertical)
  VYN_OPTION_GRID(GridOriginHorizontal, m_gridOriginHorizontal)
  VYN_OPTION_GRID(GridOriginVertical, m_gridOriginVertical)
  VYN_OPTION_LONG(DefaultHighlightColor, kDefaultHighlightColor)

  // A stored style outside the known ones is repaired on reading.
  HRESULT STDMETHODCALLTYPE get_DefaultBorderLineStyle(LONG* value) override {
    HRESULT hr = getLong(kDefaultBorderLineStyle, value);
    if (FAILED(hr)) return hr;
    if (*value < 0 || *value > kLastBorderLineStyle) {
      m_set->SetValue(kDefaultBorderLineStyle, 1);
      *value = 1;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_DefaultBorderLineStyle(LONG value) override {
    return putLong(kDefaultBorderLineStyle, value);
  }
  VYN_OPTION_NONE(IgnoreUppercase, VARIANT_BOOL)
  VYN_OPTION_NONE(IgnoreMixedDigits, VARIANT_BOOL)
  VYN_OPTION_LONG(DefaultBorderLineWidth, kDefaultBorderLineWidth)
  VYN_OPTION_NONE(DefaultOpenFormat, LONG)
  VYN_OPTION_BOOL(MapPaperSize, kMapPaperSize)
  VYN_OPTION_BOOL(DisplayGridLines, kDisplayGridLines)
  VYN_OPTION_LONG(DefaultBorderColor, kDefaultBorderColor)
  VYN_OPTION_NONE(AllowPixelUnits, VARIANT_BOOL)
  HRESULT STDMETHODCALLTYPE get_UseCharacterUnit(VARIANT_BOOL* value) override {
    return getBool(kUseCharacterUnit, value);
  }
  HRESULT STDMETHODCALLTYPE put_UseCharacterUnit(VARIANT_BOOL value) override {
    HRESULT hr = putBool(kUseCharacterUnit, value);
    if (SUCCEEDED(hr)) {
      platform::ComPtr<IUnitsController> units;
      if (mainWindowUnits(m_app, units.put())) units->SetUseCharacterUnit(value != 0 ? 1 : 0);
    }
    return hr;
  }
  VYN_OPTION_BOOL(CtrlClickHyperlinkToOpen, kCtrlClickHyperlinkToOpen)
  VYN_OPTION_LONG(CommentsColor, kCommentsColor)
  VYN_OPTION_BOOL(PrintOddPagesInAscendingOrder, kPrintOddPagesInAscendingOrder)
  VYN_OPTION_BOOL(PrintEvenPagesInAscendingOrder, kPrintEvenPagesInAscendingOrder)
  VYN_OPTION_BOOL(PrintReverse, kPrintReverse)

#undef VYN_OPTION_BOOL
#undef VYN_OPTION_LONG
#undef VYN_OPTION_NONE
#undef VYN_OPTION_GRID

 private:
  ~QApiOptions() override {
    if (m_set != nullptr) m_set->Release();
  }

  static bool pathOption(LONG path, DWORD* id) {
    if (path == 0) *id = kDefaultDocFilePath;
    else if (path == 2) *id = kDefaultUserTempPath;
    else return false;
    return true;
  }
  HRESULT getBool(DWORD id, VARIANT_BOOL* value) {
    if (value == nullptr) return E_INVALIDARG;
    *value = VARIANT_FALSE;
    if (m_set == nullptr) return E_FAIL;
    *value = static_cast<DWORD>(m_set->GetValue(id)) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT putBool(DWORD id, VARIANT_BOOL value) {
    if (m_set == nullptr) return E_FAIL;
    return m_set->SetValue(id, value != 0 ? 1 : 0);
  }
  HRESULT getLong(DWORD id, LONG* value) {
    if (value == nullptr) return E_INVALIDARG;
    *value = 0;
    if (m_set == nullptr) return E_FAIL;
    *value = static_cast<LONG>(static_cast<DWORD>(m_set->GetValue(id)));
    return S_OK;
  }
  HRESULT putLong(DWORD id, LONG value) {
    if (m_set == nullptr) return E_FAIL;
    return m_set->SetValue(id, static_cast<DWORD>(value));
  }

  IQVynApp* m_app;
  IQAttributeSet* m_set;  // one reference
  float m_gridDistanceHorizontal = 9.0f;
  float m_gridDistanceVertical = 7.8f;
  float m_gridOriginHorizontal = 90.0f;
  float m_gridOriginVertical = 72.0f;
};

platform::TypeDesc optionsType() {
  using platform::param;
  using platform::propertyGet;
  using platform::propertyPut;
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_Options;
  type.name = u"Options";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
#define VYN_BOOL_MEMBERS(Name, id)                                                   \
  propertyGet<&Options::get_##Name>(u## #Name, id, {}, VT_BOOL),                    \
      propertyPut<&Options::put_##Name>(u## #Name, id, {param(u"prop", VT_BOOL)})
#define VYN_MEMBERS(Name, id)                                                        \
  propertyGet<&Options::get_##Name>(u## #Name, id), propertyPut<&Options::put_##Name>(u## #Name, id, {param(u"prop")})
  type.members = {
      VYN_BOOL_MEMBERS(AllowAccentedUppercase, 1),
      VYN_MEMBERS(MeasurementUnit, 2),
      VYN_BOOL_MEMBERS(UpdateFieldsAtPrint, 3),
      VYN_BOOL_MEMBERS(PrintFieldCodes, 4),
      VYN_BOOL_MEMBERS(PrintComments, 5),
      VYN_BOOL_MEMBERS(PrintHiddenText, 6),
      VYN_BOOL_MEMBERS(PrintDrawingObjects, 7),
      VYN_BOOL_MEMBERS(CreateBackup, 8),
      VYN_BOOL_MEMBERS(BackgroundSave, 9),
      propertyGet<&Options::get_DefaultFilePath>(u"DefaultFilePath", 10, {param(u"Path")}),
      propertyPut<&Options::put_DefaultFilePath>(u"DefaultFilePath", 10, {param(u"Path"), param(u"prop")}),
      VYN_BOOL_MEMBERS(ReplaceSelection, 11),
      VYN_BOOL_MEMBERS(AllowDragAndDrop, 12),
      VYN_BOOL_MEMBERS(TabIndentKey, 13),
      VYN_BOOL_MEMBERS(SnapToGrid, 14),
      VYN_MEMBERS(GridDistanceHorizontal, 15),
      VYN_MEMBERS(GridDistanceVertical, 16),
      VYN_MEMBERS(GridOriginHorizontal, 17),
      VYN_MEMBERS(GridOriginVertical, 18),
      VYN_MEMBERS(DefaultHighlightColor, 19),
      VYN_MEMBERS(DefaultBorderLineStyle, 20),
      VYN_BOOL_MEMBERS(IgnoreUppercase, 21),
      VYN_BOOL_MEMBERS(IgnoreMixedDigits, 22),
      VYN_MEMBERS(DefaultBorderLineWidth, 23),
      VYN_MEMBERS(DefaultOpenFormat, 24),
      VYN_BOOL_MEMBERS(MapPaperSize, 25),
      VYN_BOOL_MEMBERS(DisplayGridLines, 26),
      VYN_MEMBERS(DefaultBorderColor, 27),
      VYN_BOOL_MEMBERS(AllowPixelUnits, 28),
      VYN_BOOL_MEMBERS(UseCharacterUnit, 29),
      VYN_BOOL_MEMBERS(CtrlClickHyperlinkToOpen, 30),
      VYN_MEMBERS(CommentsColor, 31),
      VYN_BOOL_MEMBERS(PrintOddPagesInAscendingOrder, 32),
      VYN_BOOL_MEMBERS(PrintEvenPagesInAscendingOrder, 33),
      VYN_BOOL_MEMBERS(PrintReverse, 34),
  };
#undef VYN_BOOL_MEMBERS
#undef VYN_MEMBERS
  return type;
}

const TypeRegistration g_registerOptions(&optionsType);

}  // namespace
}  // namespace vyn

HRESULT CreateApiOptions(IDispatch* parent, IQVynApp* application, IDispatch** options) {
  if (options == nullptr) return E_INVALIDARG;
  *options = nullptr;
  IQAttributeSet* set = nullptr;
  if (application != nullptr) {
    void* service = nullptr;
    if (SUCCEEDED(application->QueryService(IID_IQAttributeSet, &service))) set = static_cast<IQAttributeSet*>(service);
  }
  auto* object = new vyn::QApiOptions(parent, application, set);
  if (object == nullptr) {
    if (set != nullptr) set->Release();
    return E_OUTOFMEMORY;
  }
  *options = object;
  return S_OK;
}
