#include "writer/ui/view_commands/drawing_object_commands.h"

#include "writer/components.h"
#include "writer/ranges.h"
#include "writer/ui/core_application.h"
#include "writer/ui/selection_command_flags.h"
#include "writer/ui/view_commands/preview_bar_commands.h"
#include "writer/ui/view_commands/view_toggle_commands.h"
#include "writer/view.h"

using platform::ComPtr;

namespace {

constexpr LONG kTrue = -1;

// A collection's Count; 0 when the selection has no such collection.
LONG countOf(IDispatch* selection, const OLECHAR* collection) {
  ComPtr<IDispatch> objects;
  if (GetAutomationObject(selection, collection, objects.put()) != S_OK) return 0;
  return ReadLong(objects.get(), u"Count");
}

class DrawingOrderCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    if (GetSelectionCommandFlags(application, 1) & kSelText) return S_OK;
    ComPtr<IDispatch> selection;
    LONG story = 0;
    if (FAILED(GetAutomationSelection(application, &selection)) ||
        FAILED(GetAutomationLong(selection.get(), u"StoryType", &story)))
      return S_OK;
    const LONG inlineCount = countOf(selection.get(), u"InlineShapes");
    ComPtr<IDispatch> shapes, wrap;
    LONG wrapType = -1;
    if (GetAutomationObject(selection.get(), u"ShapeRange", shapes.put()) == S_OK &&
        ReadLong(shapes.get(), u"Count") > 0) {
      if (FAILED(ReadObject(shapes.get(), u"WrapFormat", &wrap)) ||
          FAILED(GetAutomationLong(wrap.get(), u"Type", &wrapType)))
        return S_OK;
    }
    state->SetEnabled(inlineCount == 0 && wrapType != kWrapInLine ? 1 : 0);
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD commandId, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> selection, shapes;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (SUCCEEDED(hr)) hr = ReadObject(selection.get(), u"ShapeRange", &shapes);
    if (FAILED(hr)) return hr;
    BeginHandlerUndoStep(this, application);
    const LONG order = ZOrderOf(commandId);
    hr = order < 0 ? E_FAIL : CallAutomationLongs(shapes.get(), u"ZOrder", {order});
    EndHandlerUndoStepByResult(this, u"叠放次序", hr);
    return hr;
  }
};

struct WrapCommand {
  DWORD command;
  LONG wrapType;  // the type written (and checked), or kWrapNone for the two ZOrder commands
  LONG zOrder;    // -1, or the ZOrder command applied
  VARIANT_BOOL behind;
};
constexpr WrapCommand kWrapCommands[] = {
    {kCmdWrapInLine, kWrapInLine, -1, 0},        {kCmdWrapSquare, kWrapSquare, -1, 0},
    {kCmdWrapTight, 1, -1, 0},                   {kCmdWrapBehindText, kWrapNone, 5, kTrue},
    {kCmdWrapInFrontOfText, kWrapNone, 4, 0},    {kCmdWrapTopAndBottom, 4, -1, 0},
    {kCmdWrapThrough, 2, -1, 0},
};

const WrapCommand* wrapCommandOf(DWORD commandId) {
  for (const WrapCommand& c : kWrapCommands)
    if (c.command == commandId) return &c;
  return nullptr;
}

// The behind-text flag of a shape's anchor; in front when it cannot be read.
VARIANT_BOOL isBehindText(IDispatch* shape) {
  ComPtr<IQAnchorPropEx> anchor;
  VARIANT_BOOL behind = 0;
  if (shape && SUCCEEDED(shape->QueryInterface(IID_IQAnchorPropEx, anchor.putVoid())) && anchor)
    anchor->IsBehindText(&behind);
  return behind;
}

class TextWrappingCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD commandId, DWORD, IUnknown* application, CommandState* state) override {
    const WrapCommand* command = wrapCommandOf(commandId);
    ComPtr<IDispatch> selection;
    if (!command || FAILED(GetAutomationSelection(application, &selection))) return S_OK;
    const LONG inlineCount = countOf(selection.get(), u"InlineShapes");
    const LONG shapeCount = countOf(selection.get(), u"ShapeRange");
    if (inlineCount > 0 && shapeCount == 0) {
      const LONG story = ReadLong(selection.get(), u"StoryType");
      if (story == 1 || IsHeaderFooterStory(story)) {
        state->SetEnabled(1);
        state->SetChecked(commandId == kCmdWrapInLine ? 1 : 0);
      }
      return S_OK;
    }
    if (shapeCount != 1) return S_OK;
    state->SetEnabled(1);
    ComPtr<IDispatch> shapes, shape, wrap;
    LONG type = kWrapNone;
    if (SUCCEEDED(ReadObject(selection.get(), u"ShapeRange", &shapes)) &&
        SUCCEEDED(GetAutomationItem(shapes.get(), AutomationLong(1), shape.put())) && shape &&
        SUCCEEDED(ReadObject(shape.get(), u"WrapFormat", &wrap)))
      type = ReadLong(wrap.get(), u"Type", kWrapNone);
    bool checked = type == command->wrapType;
    if (checked && type == kWrapNone) checked = isBehindText(shape.get()) == command->behind;
    state->SetChecked(checked ? 1 : 0);
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD commandId, DWORD, IDataPump*, IUnknown* application) override {
    BeginHandlerUndoStep(this, application);
    HRESULT hr = apply(application, commandId);
    EndHandlerUndoStepByResult(this, u"文字环绕", hr);
    return hr;
  }

 private:
  static HRESULT apply(IUnknown* application, DWORD commandId) {
    const WrapCommand* command = wrapCommandOf(commandId);
    if (!command) return E_FAIL;
    ComPtr<IDispatch> selection, shape, wrap;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (FAILED(hr)) return hr;
    const LONG inlineCount = countOf(selection.get(), u"InlineShapes");
    const LONG shapeCount = countOf(selection.get(), u"ShapeRange");
    if (shapeCount == 1) {
      ComPtr<IDispatch> shapes;
      hr = ReadObject(selection.get(), u"ShapeRange", &shapes);
      if (SUCCEEDED(hr)) hr = ReadObject(shapes.get(), u"WrapFormat", &wrap);
      if (SUCCEEDED(hr)) hr = GetAutomationItem(shapes.get(), AutomationLong(1), shape.put());
    } else if (inlineCount > 0 && shapeCount == 0) {
      // An in-line object is already in line; any other wrapping floats it.
      if (commandId == kCmdWrapInLine) return S_OK;
      ComPtr<IDispatch> inlineShapes, first;
      hr = ReadObject(selection.get(), u"InlineShapes", &inlineShapes);
      if (SUCCEEDED(hr)) hr = GetAutomationItem(inlineShapes.get(), AutomationLong(1), first.put());
      if (SUCCEEDED(hr) && !first) hr = E_FAIL;
      if (SUCCEEDED(hr)) hr = CallForObject(first.get(), u"ConvertToShape", {}, &shape);
      if (SUCCEEDED(hr)) hr = ReadObject(shape.get(), u"WrapFormat", &wrap);
    } else {
      return E_FAIL;
    }
    if (SUCCEEDED(hr) && !shape) hr = E_FAIL;
    if (FAILED(hr)) return hr;
    if (command->zOrder >= 0) return CallAutomationLongs(shape.get(), u"ZOrder", {command->zOrder});
    return PutLong(wrap.get(), u"Type", command->wrapType);
  }
};

// {00010004-0000-4583-A6CE-16D4FC87A9A8}: the word processor's action group.
constexpr GUID kWordGroup = {0x00010004, 0x0000, 0x4583, {0xA6, 0xCE, 0x16, 0xD4, 0xFC, 0x87, 0xA9, 0xA8}};

bool isAutomatic(LONG color) { return color == kPaletteAutomaticColor || color == kAutomaticColor; }

HRESULT setRgb(IDispatch* format, const OLECHAR* colorName, LONG color) {
  ComPtr<IDispatch> colorFormat;
  HRESULT hr = ReadObject(format, colorName, &colorFormat);
  if (SUCCEEDED(hr)) hr = PutLong(colorFormat.get(), u"RGB", color);
  return hr;
}

class DrawingColorCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD commandId, DWORD, IUnknown* application, CommandState* state) override {
    state->SetEnabled(enabled(commandId, application) ? 1 : 0);
    switch (commandId) {
      case kCmdRecentFillColor:
        state->SetValue(shown(m_fill, kNoColor));
        break;
      case kCmdRecentLineColor:
        state->SetValue(shown(m_line, kNoColor));
        break;
      case kCmdRecentShadowColor:
        state->SetValue(shown(m_shadow, kPaletteAutomaticColor));
        break;
      case kCmdRecent3DColor:
        state->SetValue(shown(m_threeD, kPaletteAutomaticColor));
        break;
      case kCmdSemitransparentShadow:
        state->SetChecked(m_semitransparent);
        break;
      default:
        break;
    }
    return S_OK;
  }

  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    ComPtr<IDispatch> range;
    HRESULT hr = objectRange(application, &range);
    if (FAILED(hr)) return hr;
    BeginHandlerUndoStep(this, application);
    const OLECHAR* stepName = nullptr;
    hr = change(commandId, group ? group : &kWordGroup, source, range.get(), &stepName);
    EndHandlerUndoStepByResult(this, stepName, hr);
    if (FAILED(hr)) return hr;
    // The view is asked for its geometry so that it brings its layout up
    // to date before the next paint.
    ComPtr<IUnknown> view;
    if (FAILED(GetActiveCoreView(application, view.put()))) return hr;
    ComPtr<IQViewGeometry> geometry;
    return static_cast<IQView*>(view.get())->GetGeometry(geometry.put());
  }

 private:
  static LONG shown(LONG color, LONG plain) { return color == plain ? plain : (color | kAutomaticColor); }

  static bool enabled(DWORD commandId, IUnknown* application) {
    if ((GetSelectionKind(application) >> 16) != kGroupDrawing) return false;
    ComPtr<IDispatch> selection, shapes;
    if (FAILED(GetAutomationSelection(application, &selection))) return false;
    const LONG shapeCount = countOf(selection.get(), u"ShapeRange");
    const LONG inlineCount = countOf(selection.get(), u"InlineShapes");
    GetAutomationObject(selection.get(), u"ShapeRange", shapes.put());
    const LONG connector = ReadLong(shapes.get(), u"Connector");
    const LONG type = ReadLong(shapes.get(), u"Type", -2);
    bool threeDVisible = false;
    if (shapeCount > 0) {
      ComPtr<IDispatch> threeD;
      threeDVisible = SUCCEEDED(ReadObject(shapes.get(), u"ThreeD", &threeD)) && ReadLong(threeD.get(), u"Visible") == kTrue;
    }
    bool textEffect = false;
    if (inlineCount > 0) {
      ComPtr<IDispatch> inlineShapes, first, effect;
      textEffect = SUCCEEDED(ReadObject(selection.get(), u"InlineShapes", &inlineShapes)) &&
                   SUCCEEDED(GetAutomationItem(inlineShapes.get(), AutomationLong(1), first.put())) && first &&
                   GetAutomationObject(first.get(), u"TextEffect", effect.put()) == S_OK;
    }
    switch (commandId) {
      case kCmdRecent3DColor:
      case kCmd3DColor:
        return inlineCount == 0;
      case kCmdRecentFillColor:
      case kCmdFillColor:
        return connector != kTrue && type != kShapeTypeLine;
      case kCmdRecentLineColor:
      case kCmdLineColor:
        return !(inlineCount > 0 && !textEffect) && !(shapeCount > 0 && threeDVisible);
      default:
        return true;
    }
  }

  // The objects to change: inside a selected group the core hands out the
  // range within it, otherwise the selected objects.
  static HRESULT objectRange(IUnknown* application, ComPtr<IDispatch>* range) {
    ComPtr<IUnknown> object;
    HRESULT hr = coreApplication(application)->GetActiveViewSelection(object.put());
    if (FAILED(hr) || !object) return FAILED(hr) ? hr : E_FAIL;
    ComPtr<IQVynSelection> selection;
    hr = object.queryInterface(IID_IQVynSelection, selection);
    if (FAILED(hr)) return hr;
    if (SUCCEEDED(selection->GetSelectedShapes(range->put())) && *range) return S_OK;
    ComPtr<IDispatch> automation;
    hr = selection->GetAutomation(automation.put());
    if (SUCCEEDED(hr)) hr = ReadObject(automation.get(), u"ShapeRange", range);
    return hr;
  }

  HRESULT change(DWORD commandId, const GUID* group, IDataPump* source, IDispatch* range, const OLECHAR** stepName) {
    auto picked = [&](LONG* recent) {
      *recent = ReadActionLong(source, group, kPropValue, commandId, *recent);
    };
    switch (commandId) {
      case kCmdFillColor:
        picked(&m_fill);
        [[fallthrough]];
      case kCmdRecentFillColor:
        *stepName = u"填充颜色";
        return applyFill(range);
      case kCmdLineColor:
        picked(&m_line);
        [[fallthrough]];
      case kCmdRecentLineColor:
        *stepName = u"线条颜色";
        return applyLine(range);
      case kCmdShadowColor:
        picked(&m_shadow);
        [[fallthrough]];
      case kCmdRecentShadowColor:
        *stepName = u"阴影颜色";
        return applyShadow(range);
      case kCmdSemitransparentShadow:
        *stepName = u"阴影颜色";
        m_semitransparent = m_semitransparent == 1 ? 0 : 1;
        return applyTransparency(range);
      case kCmd3DColor:
        picked(&m_threeD);
        [[fallthrough]];
      case kCmdRecent3DColor:
        *stepName = u"三维颜色";
        return applyThreeD(range);
      default:
        return E_FAIL;
    }
  }

  HRESULT applyFill(IDispatch* range) const {
    ComPtr<IDispatch> fill;
    HRESULT hr = ReadObject(range, u"Fill", &fill);
    if (FAILED(hr)) return hr;
    if (m_fill == kNoColor) return PutLong(fill.get(), u"Visible", 0);
    hr = setRgb(fill.get(), u"ForeColor", m_fill);
    if (SUCCEEDED(hr)) hr = PutLong(fill.get(), u"Visible", kTrue);
    if (SUCCEEDED(hr)) hr = CallMethod(fill.get(), u"Solid");
    return hr;
  }
  HRESULT applyLine(IDispatch* range) const {
    ComPtr<IDispatch> line;
    HRESULT hr = ReadObject(range, u"Line", &line);
    if (FAILED(hr)) return hr;
    if (m_line == kNoColor) return PutLong(line.get(), u"Visible", 0);
    hr = setRgb(line.get(), u"ForeColor", m_line);
    if (SUCCEEDED(hr)) hr = PutLong(line.get(), u"Visible", kTrue);
    return hr;
  }
  HRESULT applyShadow(IDispatch* range) const {
    ComPtr<IDispatch> shadow;
    HRESULT hr = ReadObject(range, u"Shadow", &shadow);
    if (SUCCEEDED(hr)) hr = setRgb(shadow.get(), u"ForeColor", m_shadow);
    if (SUCCEEDED(hr)) hr = PutLong(shadow.get(), u"Visible", kTrue);
    return hr;
  }
  HRESULT applyTransparency(IDispatch* range) const {
    ComPtr<IDispatch> shadow;
    HRESULT hr = ReadObject(range, u"Shadow", &shadow);
    if (SUCCEEDED(hr))
      hr = PutAutomationProperty(shadow.get(), u"Transparency", AutomationFloat(m_semitransparent == 1 ? 0.5f : 1.0f));
    return hr;
  }
  HRESULT applyThreeD(IDispatch* range) const {
    ComPtr<IDispatch> threeD;
    HRESULT hr = ReadObject(range, u"ThreeD", &threeD);
    if (FAILED(hr)) return hr;
    if (isAutomatic(m_threeD)) {
      hr = PutLong(threeD.get(), u"ExtrusionColorType", 1);
    } else {
      hr = PutLong(threeD.get(), u"ExtrusionColorType", 2);
      if (SUCCEEDED(hr)) hr = setRgb(threeD.get(), u"ExtrusionColor", m_threeD);
    }
    if (SUCCEEDED(hr)) hr = PutLong(threeD.get(), u"Visible", kTrue);
    return hr;
  }

  LONG m_fill = 0x0000FFFF;
  LONG m_line = 0x00FF0000;
  LONG m_threeD = kAutomaticColor;
  LONG m_shadow = kAutomaticColor;
  LONG m_semitransparent = 0;
};

}  // namespace

LONG ZOrderOf(DWORD commandId) {
  switch (commandId) {
    case kCmdBringToFront:
      return 0;
    case kCmdSendToBack:
      return 1;
    case kCmdBringForward:
      return 2;
    case kCmdSendBackward:
      return 3;
    case kCmdBringInFrontOfText:
      return 4;
    case kCmdSendBehindText:
      return 5;
    default:
      return -1;
  }
}

ICommandHandler* DrawingOrderCommandHandler() {
  static DrawingOrderCommand handler;
  return &handler;
}

ICommandHandler* TextWrappingCommandHandler() {
  static TextWrappingCommand handler;
  return &handler;
}

ICommandHandler* DrawingColorCommandHandler() {
  static DrawingColorCommand handler;
  return &handler;
}
