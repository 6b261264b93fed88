#include "writer/ui/content_commands/field_commands.h"

#include <functional>
#include <vector>

#include "writer/ui/command_table.h"
#include "writer/ui/commands/dialog_steps.h"

using platform::ComPtr;

HRESULT ReadFieldSpan(IDispatch* field, FieldSpan* span) {
  LONG ignored = 0;
  HRESULT hr = ReadRangeOf(field, u"Code", &span->codeStart, &ignored);
  if (SUCCEEDED(hr)) hr = ReadRangeOf(field, u"Result", &ignored, &span->resultEnd);
  return hr;
}

namespace {

constexpr OLECHAR kEditFieldStep[] = u"编辑域";

// The selection's fields with the selection's bounds.
struct SelectedFields {
  ComPtr<IDispatch> selection;
  ComPtr<IDispatch> fields;
  LONG count = 0;
  LONG start = 0;
  LONG end = 0;

  HRESULT read(IUnknown* application) {
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (SUCCEEDED(hr)) hr = ReadCollection(selection.get(), u"Fields", &fields, &count);
    if (SUCCEEDED(hr)) hr = ReadBounds(selection.get(), &start, &end);
    return hr;
  }
  HRESULT span(LONG index, ComPtr<IDispatch>* field, FieldSpan* where) const {
    HRESULT hr = ItemAt(fields.get(), index, field);
    if (SUCCEEDED(hr)) hr = ReadFieldSpan(field->get(), where);
    return hr;
  }
  bool inside(LONG index) const {
    ComPtr<IDispatch> field;
    FieldSpan where;
    return SUCCEEDED(span(index, &field, &where)) && SelectionInsideField(start, end, where);
  }
  bool covers(LONG index) const {
    ComPtr<IDispatch> field;
    FieldSpan where;
    return SUCCEEDED(span(index, &field, &where)) && SelectionCoversField(start, end, where);
  }
  // The field the caret or selection sits in, searched from the last; 0
  // when the selection lies in none.
  LONG innermost() const {
    for (LONG i = count; i >= 1; --i)
      if (inside(i)) return i;
    return 0;
  }
};

// Applies an action to the field the selection lies in (and to the field
// right after it when the selection covers that one), or to the whole
// collection when the selection lies in no field.
HRESULT applyToSelectedFields(const SelectedFields& selected, const std::function<HRESULT(IDispatch*)>& onField,
                              const std::function<HRESULT(IDispatch*)>& onAll) {
  if (selected.count > 0 && selected.inside(1)) {
    const LONG i = selected.innermost();
    ComPtr<IDispatch> field;
    HRESULT hr = ItemAt(selected.fields.get(), i, &field);
    if (SUCCEEDED(hr)) hr = onField(field.get());
    if (SUCCEEDED(hr) && i < selected.count && selected.covers(i + 1)) {
      ComPtr<IDispatch> next;
      hr = ItemAt(selected.fields.get(), i + 1, &next);
      if (SUCCEEDED(hr)) hr = onField(next.get());
    }
    return hr;
  }
  return onAll(selected.fields.get());
}

HRESULT readType(IDispatch* field, LONG* type) { return GetAutomationLong(field, u"Type", type); }

// Updates one field. A table of contents holding page references asks
// first: 1 updates the page references only, 6 the whole table, any other
// answer cancels (*cancelled set, nothing updated).
HRESULT updateField(IUnknown* application, IDispatch* field, bool* cancelled) {
  *cancelled = false;
  LONG type = 0;
  HRESULT hr = readType(field, &type);
  if (FAILED(hr)) return hr;
  if (type != kFieldToc) return CallMethod(field, u"Update");

  ComPtr<IDispatch> result, inner;
  LONG count = 0;
  hr = ReadObject(field, u"Result", &result);
  if (SUCCEEDED(hr)) hr = ReadCollection(result.get(), u"Fields", &inner, &count);
  if (FAILED(hr)) return hr;
  std::vector<ComPtr<IDispatch>> pageRefs;
  for (LONG i = 1; i <= count; ++i) {
    ComPtr<IDispatch> item;
    LONG itemType = 0;
    hr = ItemAt(inner.get(), i, &item);
    if (SUCCEEDED(hr)) hr = readType(item.get(), &itemType);
    if (FAILED(hr)) return hr;
    if (itemType == kFieldPageRef) pageRefs.push_back(item);
  }
  if (pageRefs.empty()) return CallMethod(field, u"Update");

  LONG answer = 0;
  hr = RunShellDialog(application, kUpdateTableOfContentsDialog, nullptr, nullptr, 0, &answer);
  if (FAILED(hr)) return hr;
  if (answer == kModalOk) {
    for (const ComPtr<IDispatch>& pageRef : pageRefs) {
      hr = CallMethod(pageRef.get(), u"Update");
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  }
  if (answer == kModalYes) return CallMethod(field, u"Update");
  *cancelled = true;
  return S_OK;
}

class FieldPopupCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD commandId, DWORD, IUnknown* application, CommandState* state) override {
    ComPtr<IDispatch> selection;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (FAILED(hr)) return hr;
    if (commandId == kCmdEditField) return editState(application, selection.get(), state);
    ComPtr<IDispatch> fields;
    LONG count = 0;
    hr = ReadCollection(selection.get(), u"Fields", &fields, &count);
    if (FAILED(hr)) return hr;
    state->SetEnabled(count > 0 ? 1 : 0);
    if (commandId == kCmdUpdateField && count > 0) {
      ComPtr<IDispatch> last;
      LONG type = 0;
      hr = ItemAt(fields.get(), count, &last);
      if (SUCCEEDED(hr)) hr = readType(last.get(), &type);
      if (FAILED(hr)) return hr;
      if (type == kFieldTocEntry) state->SetEnabled(0);
    }
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD commandId, DWORD, IDataPump*, IUnknown* application) override {
    switch (commandId) {
      case kCmdUpdateField:
        return update(application);
      case kCmdEditField:
        return edit(application);
      case kCmdToggleFieldCodes:
        return toggle(application);
      default:
        return E_FAIL;
    }
  }

 private:
  // Enabled with one range unless the field at the range's start nests a
  // field in its code.
  static HRESULT editState(IUnknown* application, IDispatch* selection, CommandState* state) {
    if (SelectionRangeCount(application) != 1) {
      state->SetEnabled(0);
      return S_OK;
    }
    ComPtr<IDispatch> range, start, fields;
    LONG count = 0;
    HRESULT hr = ReadObject(selection, u"Range", &range);
    if (SUCCEEDED(hr)) hr = ReadObject(range.get(), u"Duplicate", &start);
    if (SUCCEEDED(hr)) hr = CallAutomationLongs(start.get(), u"Collapse", {1});
    if (SUCCEEDED(hr)) hr = ReadCollection(start.get(), u"Fields", &fields, &count);
    if (FAILED(hr)) return hr;
    if (count == 0) {
      state->SetEnabled(1);
      return S_OK;
    }
    ComPtr<IDispatch> last, code;
    BSTR text = nullptr;
    hr = ItemAt(fields.get(), count, &last);
    if (SUCCEEDED(hr)) hr = ReadObject(last.get(), u"Code", &code);
    if (SUCCEEDED(hr)) hr = GetAutomationText(code.get(), u"Text", &text);
    if (FAILED(hr)) return hr;
    const std::u16string codeText = text ? text : u"";
    SysFreeString(text);
    state->SetEnabled(codeText.find(char16_t{0x13}) == std::u16string::npos ? 1 : 0);
    return S_OK;
  }

  HRESULT update(IUnknown* application) {
    SelectedFields selected;
    HRESULT hr = selected.read(application);
    if (FAILED(hr)) return hr;
    BeginHandlerUndoStep(this, application);
    bool cancelled = false;
    if (selected.start != selected.end) {
      // Only fields not nested in the field collected before them.
      std::vector<ComPtr<IDispatch>> outer;
      FieldSpan last;
      for (LONG i = 1; i <= selected.count && SUCCEEDED(hr); ++i) {
        ComPtr<IDispatch> field;
        FieldSpan where;
        hr = selected.span(i, &field, &where);
        if (FAILED(hr)) break;
        const bool nested = !outer.empty() && where.codeStart >= last.codeStart && last.resultEnd >= where.resultEnd;
        if (nested) continue;
        outer.push_back(field);
        last = where;
      }
      for (std::size_t i = 0; i < outer.size() && SUCCEEDED(hr) && !cancelled; ++i)
        hr = updateField(application, outer[i].get(), &cancelled);
    } else if (selected.count > 0) {
      ComPtr<IDispatch> field;
      hr = ItemAt(selected.fields.get(), selected.count, &field);
      if (SUCCEEDED(hr)) hr = updateField(application, field.get(), &cancelled);
      if (SUCCEEDED(hr) && cancelled) hr = E_FAIL;
    }
    if (pendingStep()) EndHandlerUndoStepByResult(this, kEditFieldStep, hr);
    return hr;
  }

  HRESULT edit(IUnknown* application) {
    SelectedFields selected;
    HRESULT hr = selected.read(application);
    if (FAILED(hr)) return hr;
    ComPtr<IDispatch> field;
    if (selected.count > 0) {
      const LONG i = selected.innermost();
      hr = ItemAt(selected.fields.get(), i ? i : 1, &field);
      if (FAILED(hr)) return hr;
    }
    DialogSteps steps;
    steps.dialogId = kFieldDialog;
    steps.source = selected.selection.get();
    steps.dataObject = field.get();
    steps.stepName = kEditFieldStep;
    steps.userData = kCmdEditField;
    return RunDialogSteps(this, application, steps);
  }

  static HRESULT toggle(IUnknown* application) {
    SelectedFields selected;
    HRESULT hr = selected.read(application);
    if (FAILED(hr)) return hr;
    return applyToSelectedFields(
        selected,
        [](IDispatch* field) {
          LONG shown = 0;
          HRESULT r = GetAutomationLong(field, u"ShowCodes", &shown);
          return SUCCEEDED(r) ? PutLong(field, u"ShowCodes", ~shown) : r;
        },
        [](IDispatch* fields) { return CallMethod(fields, u"ToggleShowCodes"); });
  }
};

class ViewFieldCodesCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    return ActiveDocumentStateRule(application, state);
  }
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override { return run(application); }

 private:
  static HRESULT run(IUnknown* application) {
    ComPtr<IDispatch> automation, window, view;
    HRESULT hr = GetAutomation(application, &automation);
    if (SUCCEEDED(hr)) hr = ReadObject(automation.get(), u"ActiveWindow", &window);
    if (SUCCEEDED(hr)) hr = ReadObject(window.get(), u"View", &view);
    if (SUCCEEDED(hr)) hr = RequireActiveHostControl(application);
    LONG shown = 0;
    if (SUCCEEDED(hr)) hr = GetAutomationLong(view.get(), u"ShowFieldCodes", &shown);
    if (SUCCEEDED(hr)) hr = PutLong(view.get(), u"ShowFieldCodes", (shown & 0xFFFF) ? 0 : -1);
    return hr;
  }
};

// Lock, unlock and unlink: one named step around the action on the field
// the selection lies in, or on all fields of the selection.
class FieldHotkeyCommand final : public AlwaysEnabledCommand {
 public:
  HRESULT Execute(const GUID*, DWORD commandId, DWORD, IDataPump*, IUnknown* application) override {
    const OLECHAR* name = stepName(commandId);
    NamedUndoStep step(application, name ? name : u"");
    if (!name) return E_FAIL;
    SelectedFields selected;
    HRESULT hr = selected.read(application);
    if (SUCCEEDED(hr)) {
      hr = applyToSelectedFields(
          selected,
          [commandId](IDispatch* field) {
            if (commandId == kCmdUnlinkFields) return CallMethod(field, u"Unlink");
            return PutLong(field, u"Locked", commandId == kCmdLockFields ? -1 : 0);
          },
          [commandId](IDispatch* fields) {
            if (commandId == kCmdUnlinkFields) return CallMethod(fields, u"Unlink");
            return PutLong(fields, u"Locked", commandId == kCmdLockFields ? -1 : 0);
          });
    }
    if (hr >= 0) step.EndStep(0);
    return hr;
  }

 private:
  static const OLECHAR* stepName(DWORD commandId) {
    switch (commandId) {
      case kCmdLockFields:
        return u"锁定域";
      case kCmdUnlockFields:
        return u"解除域锁定";
      case kCmdUnlinkFields:
        return u"断开域链接";
      default:
        return nullptr;
    }
  }
};

}  // namespace

ICommandHandler* FieldPopupCommandHandler() {
  static FieldPopupCommand handler;
  return &handler;
}

ICommandHandler* ViewFieldCodesCommandHandler() {
  static ViewFieldCodesCommand handler;
  return &handler;
}

ICommandHandler* FieldLockCommandHandler() {
  static FieldHotkeyCommand handler;
  return &handler;
}

ICommandHandler* FieldUnlinkCommandHandler() {
  static FieldHotkeyCommand handler;
  return &handler;
}
