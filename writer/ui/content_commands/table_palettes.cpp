#include "writer/ui/content_commands/table_palettes.h"

#include <initializer_list>
#include <vector>

#include "writer/ui/commands/dialog_steps.h"
#include "writer/ui/selection_command_flags.h"

using platform::ComPtr;

namespace {

// The widths per line style 0 to 24, in palette order.
const std::vector<std::vector<LONG>>& widthTable() {
  static const std::vector<LONG> thin = {2, 4, 6, 8, 12, 18, 24, 36, 48};
  static const std::vector<LONG> dotted = {2, 4, 6, 12, 18, 24};
  static const std::vector<LONG> twoLines = {12, 18, 24, 36, 48};
  static const std::vector<LONG> wave = {2, 4, 6, 8, 12, 18, 24, 36};
  static const std::vector<LONG> thick = {6, 12, 18, 24, 36, 48};
  static const std::vector<std::vector<LONG>> table = {
      {},                                        // 0
      thin, thin, thin, thin, thin, thin,        // 1 to 6
      dotted, dotted,                            // 7, 8
      twoLines, twoLines, twoLines,              // 9 to 11
      thin, thin,                                // 12, 13
      wave,                                      // 14
      thin, thin, thin,                          // 15 to 17
      {6, 12},                                   // 18
      {6},                                       // 19
      {24},                                      // 20
      thick, thick,                              // 21, 22
      thin, thin,                                // 23, 24
  };
  return table;
}

// The choices remembered for the recent buttons.
struct RecentChoices {
  LONG border = 0;
  LONG shading = kAutomaticColor;
  LONG vertical = 0;
  LONG horizontal = 0;
  LONG alignment = 0;
};

RecentChoices& recent() {
  static RecentChoices choices;
  return choices;
}

constexpr DWORD kBorderRule = kSelNotRowEnd | kSelText;

bool borderRule(IUnknown* application) { return HasFlags(GetSelectionCommandFlags(application, 1), kBorderRule); }

HRESULT readOptions(IUnknown* application, ComPtr<IDispatch>* options) {
  ComPtr<IDispatch> automation;
  HRESULT hr = GetAutomation(application, &automation);
  return SUCCEEDED(hr) ? ReadObject(automation.get(), u"Options", options) : hr;
}

// The colour a palette shows: the automatic colour as the given entry, any
// other with its high byte set.
LONG paletteColor(LONG color, LONG automaticEntry) {
  return color == kAutomaticColor ? automaticEntry : static_cast<LONG>(static_cast<ULONG>(color) | 0xFF000000u);
}

bool isTableStructureOrCell(DWORD kind) {
  const DWORD low = kind & 0xFFFF;
  return (low >= 256 && low <= 259) || low == kKindCaretInCell;
}

// The Shading the shading commands read and change: the table's, the
// cells' or the characters'.
HRESULT shadingTarget(IUnknown* application, IDispatch* selection, ComPtr<IDispatch>* shading) {
  const DWORD low = GetSelectionKind(application) & 0xFFFF;
  ComPtr<IDispatch> owner;
  HRESULT hr;
  if (low == kKindWholeTable) {
    ComPtr<IDispatch> tables;
    hr = ReadObject(selection, u"Tables", &tables);
    if (SUCCEEDED(hr)) hr = ItemAt(tables.get(), 1, &owner);
  } else if (isTableStructureOrCell(low)) {
    hr = ReadObject(selection, u"Cells", &owner);
  } else {
    hr = ReadObject(selection, u"Font", &owner);
  }
  return SUCCEEDED(hr) ? ReadObject(owner.get(), u"Shading", shading) : hr;
}

// 6026 and 6027: the default line style and width.
class BorderLineCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD commandId, DWORD, IUnknown* application, CommandState* state) override {
    if (commandId == kCmdBorderWidth) {
      ComPtr<IDispatch> options;
      if (FAILED(readOptions(application, &options)) || ReadLong(options.get(), u"DefaultBorderLineStyle") == 0)
        return S_OK;
    }
    state->SetEnabled(borderRule(application) ? 1 : 0);
    return S_OK;
  }

  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    ComPtr<IDispatch> options;
    HRESULT hr = readOptions(application, &options);
    if (FAILED(hr)) return hr;
    LONG index = 0;
    if (commandId == kCmdBorderWidth) {
      const LONG style = ReadLong(options.get(), u"DefaultBorderLineStyle");
      hr = ReadActionValue(source, group, 517, commandId, 0, &index);
      if (FAILED(hr)) return hr;
      return PutLong(options.get(), u"DefaultBorderLineWidth", BorderWidthForStyle(style, index));
    }
    hr = ReadActionValue(source, group, 517, commandId, 0, &index);
    if (SUCCEEDED(hr)) hr = PutLong(options.get(), u"DefaultBorderLineStyle", index);
    if (SUCCEEDED(hr)) hr = PutLong(options.get(), u"DefaultBorderColor", kAutomaticColor);
    const LONG width = DefaultWidthForStyle(index);
    if (SUCCEEDED(hr) && width) hr = PutLong(options.get(), u"DefaultBorderLineWidth", width);
    return hr;
  }
};

// 6028 and 6029: the default border colour.
class BorderColorCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    ComPtr<IDispatch> options;
    if (FAILED(readOptions(application, &options)) || ReadLong(options.get(), u"DefaultBorderLineStyle") == 0)
      return S_OK;
    state->SetEnabled(borderRule(application) ? 1 : 0);
    state->SetValue(paletteColor(ReadLong(options.get(), u"DefaultBorderColor", kAutomaticColor), kAutomaticBorderEntry));
    return S_OK;
  }

  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    ComPtr<IDispatch> options;
    HRESULT hr = readOptions(application, &options);
    if (FAILED(hr)) return hr;
    if (commandId == kCmdBorderColorDialog) {
      ComPtr<IDispatch> selection;
      hr = GetAutomationSelection(application, &selection);
      if (FAILED(hr)) return hr;
      DialogSteps steps;
      steps.dialogId = kBordersAndShadingDialog;
      steps.source = selection.get();
      steps.dataObject = options.get();
      steps.stepName = u"设置边框和底纹格式";
      return RunDialogSteps(this, application, steps);
    }
    if (commandId != kCmdBorderColor) return S_FALSE;
    LONG color = kAutomaticColor;
    hr = ReadActionValue(source, group, 518, commandId, kAutomaticColor, &color);
    if (FAILED(hr)) return hr;
    return PutLong(options.get(), u"DefaultBorderColor", color == kAutomaticBorderEntry ? kAutomaticColor : color);
  }
};

// The six borders of a selection: top, left, bottom, right, inside
// horizontal and inside vertical.
enum BorderSide { kTop, kLeft, kBottom, kRight, kInsideH, kInsideV, kSides };

struct BorderSet {
  ComPtr<IDispatch> side[kSides];
  bool matches[kSides] = {};
};

// Which sides a palette entry (0 to 9) acts on, and whether it always
// clears them.
bool entrySides(LONG entry, bool sides[kSides], bool* clearOnly) {
  for (int i = 0; i < kSides; ++i) sides[i] = false;
  *clearOnly = false;
  auto take = [sides](std::initializer_list<int> list) {
    for (int i : list) sides[i] = true;
  };
  switch (entry) {
    case 0: take({kTop, kLeft, kBottom, kRight}); break;
    case 1: take({kTop, kLeft, kBottom, kRight, kInsideH, kInsideV}); break;
    case 2: take({kTop}); break;
    case 3: take({kLeft}); break;
    case 4: take({kInsideH}); break;
    case 5: take({kInsideH, kInsideV}); break;
    case 6:
      take({kTop, kLeft, kBottom, kRight, kInsideH, kInsideV});
      *clearOnly = true;
      break;
    case 7: take({kBottom}); break;
    case 8: take({kRight}); break;
    case 9: take({kInsideV}); break;
    default: return false;
  }
  return true;
}

// 6030 and 6031: toggles the chosen borders of the selection: when all of
// them already have the default style and width they are cleared, else
// they are set to the default style, width and colour.
class BordersCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD commandId, DWORD, IUnknown* application, CommandState* state) override {
    state->SetEnabled(borderRule(application) ? 1 : 0);
    if (commandId == kCmdRecentBorders) state->SetProperty(513, static_cast<ULONG_PTR>(recent().border));
    if (commandId == kCmdBorders) state->SetValue(-1);
    return S_OK;
  }

  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    NamedUndoStep step(application, u"修改框线");
    bool changed = false;
    const HRESULT hr = apply(group, commandId, source, application, &changed);
    if (SUCCEEDED(hr) && changed) step.EndStep(0);
    return hr;
  }

 private:
  static HRESULT apply(const GUID* group, DWORD commandId, IDataPump* source, IUnknown* application, bool* changed) {
    ComPtr<IDispatch> options, selection, borders;
    HRESULT hr = readOptions(application, &options);
    if (SUCCEEDED(hr)) hr = GetAutomationSelection(application, &selection);
    if (FAILED(hr)) return hr;
    const LONG style = ReadLong(options.get(), u"DefaultBorderLineStyle", 1);
    const LONG width = ReadLong(options.get(), u"DefaultBorderLineWidth", 4);
    const LONG color = ReadLong(options.get(), u"DefaultBorderColor", 0);

    if (!isTableStructureOrCell(GetSelectionKind(application))) {
      ComPtr<IDispatch> rows;
      if (SUCCEEDED(ReadObject(selection.get(), u"Rows", &rows))) {
        hr = CallMethod(rows.get(), u"Select");
        if (FAILED(hr)) return hr;
      }
    }
    hr = ReadObject(selection.get(), u"Borders", &borders);
    if (FAILED(hr)) return hr;
    BorderSet set;
    for (int i = 0; i < kSides; ++i) {
      set.matches[i] = true;
      if (FAILED(ItemAt(borders.get(), -(i + 1), &set.side[i]))) continue;
      LONG lineStyle = 0, lineWidth = 0;
      hr = GetAutomationLong(set.side[i].get(), u"LineStyle", &lineStyle);
      if (SUCCEEDED(hr)) hr = GetAutomationLong(set.side[i].get(), u"LineWidth", &lineWidth);
      if (FAILED(hr)) return hr;
      set.matches[i] = lineStyle == style && lineWidth == width;
    }
    for (int i = kTop; i <= kRight; ++i)
      if (!set.side[i]) return S_OK;

    LONG entry = recent().border;
    if (commandId == kCmdBorders) {
      hr = ReadActionValue(source, group, 518, commandId, 0, &entry);
      if (FAILED(hr)) return hr;
      recent().border = entry;
    }
    bool sides[kSides];
    bool clearOnly = false;
    if (!entrySides(entry, sides, &clearOnly)) return E_FAIL;
    bool allMatch = true;
    for (int i = 0; i < kSides; ++i)
      if (sides[i]) allMatch = allMatch && set.matches[i];
    const bool clear = clearOnly || allMatch;
    for (int i = 0; i < kSides && SUCCEEDED(hr); ++i) {
      if (!sides[i] || !set.side[i]) continue;
      IDispatch* border = set.side[i].get();
      if (clear) {
        hr = PutLong(border, u"LineStyle", 0);
      } else {
        hr = PutLong(border, u"LineStyle", style);
        if (SUCCEEDED(hr)) hr = PutLong(border, u"LineWidth", width);
        if (SUCCEEDED(hr)) hr = PutLong(border, u"Color", color);
      }
      *changed = true;
    }
    return hr;
  }
};

// 6032 and 6033: the background colour of the table, cells or characters.
class ShadingCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD commandId, DWORD, IUnknown* application, CommandState* state) override {
    state->SetEnabled(borderRule(application) ? 1 : 0);
    if (commandId != kCmdShading) return S_OK;
    ComPtr<IDispatch> selection, shading;
    LONG color = kAutomaticColor;
    if (SUCCEEDED(GetAutomationSelection(application, &selection)) &&
        SUCCEEDED(shadingTarget(application, selection.get(), &shading)))
      color = ReadLong(shading.get(), u"BackgroundPatternColor", kAutomaticColor);
    state->SetValue(paletteColor(color, kNoShadingEntry));
    return S_OK;
  }

  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    NamedUndoStep step(application, u"底纹颜色");
    ComPtr<IDispatch> selection, shading;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (SUCCEEDED(hr)) hr = shadingTarget(application, selection.get(), &shading);
    if (FAILED(hr)) return hr;
    LONG color = recent().shading;
    if (commandId == kCmdShading) {
      hr = ReadActionValue(source, group, 518, commandId, kAutomaticColor, &color);
      if (FAILED(hr)) return hr;
      if (color == kNoShadingEntry) {
        color = kAutomaticColor;
      } else if (color == kAutomaticColor) {
        color = 0;
      }
    }
    hr = PutLong(shading.get(), u"Texture", 0);
    if (SUCCEEDED(hr)) hr = PutLong(shading.get(), u"ForegroundPatternColor", kAutomaticColor);
    if (SUCCEEDED(hr)) hr = PutLong(shading.get(), u"BackgroundPatternColor", color);
    if (FAILED(hr)) return hr;
    if (commandId == kCmdShading) recent().shading = color;
    step.EndStep(0);
    return S_OK;
  }
};

// Vertical alignments 0 top, 1 centre, 3 bottom by palette row.
constexpr LONG kVerticalOfRow[] = {0, 1, 3};

// 6034 and 6035: vertical cell alignment with paragraph alignment.
class CellAlignmentCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD commandId, DWORD, IUnknown* application, CommandState* state) override {
    state->SetEnabled(0);
    if (!SelectionInTable(application)) return E_FAIL;
    state->SetEnabled(GetSelectionCommandFlags(application, 1) & kSelOneRangeOrObject ? 1 : 0);
    LONG index = 0;
    const HRESULT hr = currentIndex(application, &index);
    if (commandId == kCmdRecentCellAlignment) state->SetProperty(513, static_cast<ULONG_PTR>(recent().alignment));
    if (commandId == kCmdCellAlignment) state->SetValue(index);
    return hr;
  }

  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    if (commandId != kCmdRecentCellAlignment && commandId != kCmdCellAlignment) return E_FAIL;
    ComPtr<IDispatch> selection, cells, paragraphs;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (SUCCEEDED(hr)) hr = ReadObject(selection.get(), u"Cells", &cells);
    if (SUCCEEDED(hr)) hr = ReadObject(selection.get(), u"ParagraphFormat", &paragraphs);
    if (FAILED(hr)) return hr;
    LONG index = recent().alignment, vertical = recent().vertical, horizontal = recent().horizontal;
    if (commandId == kCmdCellAlignment) {
      hr = ReadActionValue(source, group, 518, commandId, 0, &index);
      if (FAILED(hr)) return hr;
      // The palette offers nine entries; anything else changes nothing.
      if (index < 0 || index > 8) return E_INVALIDARG;
      vertical = kVerticalOfRow[index / 3];
      horizontal = index % 3;
    }
    BeginHandlerUndoStep(this, application);
    hr = PutLong(cells.get(), u"VerticalAlignment", vertical);
    if (SUCCEEDED(hr)) hr = PutLong(paragraphs.get(), u"Alignment", horizontal);
    if (SUCCEEDED(hr) && commandId == kCmdCellAlignment) recent() = {recent().border, recent().shading, vertical, horizontal, index};
    if (pendingStep()) EndHandlerUndoStepByResult(this, u"设置单元格对齐方式", hr);
    return hr;
  }

 private:
  // 3 * row + column from the cells' vertical and the paragraphs'
  // alignment; 0 and E_FAIL for a value outside the palette.
  static HRESULT currentIndex(IUnknown* application, LONG* index) {
    *index = 0;
    ComPtr<IDispatch> selection, cells, paragraphs;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (SUCCEEDED(hr)) hr = ReadObject(selection.get(), u"Cells", &cells);
    if (SUCCEEDED(hr)) hr = ReadObject(selection.get(), u"ParagraphFormat", &paragraphs);
    if (FAILED(hr)) return hr;
    const LONG v = ReadLong(cells.get(), u"VerticalAlignment", -1);
    const LONG h = ReadLong(paragraphs.get(), u"Alignment", -1);
    const LONG row = v == 0 ? 0 : v == 1 ? 1 : v == 3 ? 2 : -1;
    if (row < 0 || h < 0 || h > 2) return E_FAIL;
    *index = 3 * row + h;
    return S_OK;
  }
};

}  // namespace

LONG BorderWidthForStyle(LONG style, LONG index) {
  if (style < 0 || style > 24 || index < 0) return 4;
  const std::vector<LONG>& widths = widthTable()[static_cast<std::size_t>(style)];
  if (static_cast<std::size_t>(index) >= widths.size()) return 4;
  return widths[static_cast<std::size_t>(index)];
}

LONG DefaultWidthForStyle(LONG style) {
  if (style < 1 || style > 24) return 0;
  if (style <= 8) return 4;
  if (style == 18 || style == 19 || style == 23 || style == 24) return 6;
  return 24;
}

ICommandHandler* TablePaletteCommandHandler(DWORD commandId) {
  static BorderLineCommand style, width;
  static BorderColorCommand color;
  static BordersCommand borders;
  static ShadingCommand shading;
  static CellAlignmentCommand alignment;
  switch (commandId) {
    case kCmdBorderStyle:
      return &style;
    case kCmdBorderWidth:
      return &width;
    case kCmdBorderColorDialog:
    case kCmdBorderColor:
      return &color;
    case kCmdRecentBorders:
    case kCmdBorders:
      return &borders;
    case kCmdRecentShading:
    case kCmdShading:
      return &shading;
    case kCmdRecentCellAlignment:
    case kCmdCellAlignment:
      return &alignment;
    default:
      return nullptr;
  }
}
