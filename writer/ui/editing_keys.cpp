#include "writer/ui/editing_keys.h"

#include <functional>
#include <vector>

#include "platform/base/com_ptr.h"
#include "platform/com/bstr.h"
#include "writer/ui/automation_call.h"

using platform::ComPtr;

namespace {

VynImplicitStepKey* writable(const VynImplicitStepKey* stored) { return const_cast<VynImplicitStepKey*>(stored); }

BOOL merge(const VynImplicitStepKey* stored, const VynImplicitStepKey* next, LONG_PTR storedMinusNew) {
  if (!stored || !next || stored->first != next->first) return FALSE;
  const LONG_PTR difference = static_cast<LONG_PTR>(stored->second) - static_cast<LONG_PTR>(next->second);
  writable(stored)->second = next->second;
  return difference == storedMinusNew ? TRUE : FALSE;
}

enum class Predicate { Forward, SamePlace, Backward };

// Opens a mergeable step, runs the edit and closes the step whatever the
// edit answered.
HRESULT mergeableStep(const ViewBinding& view, DWORD mode, Predicate predicate, const OLECHAR* name, WCHAR parameter,
                      const std::function<HRESULT()>& edit) {
  if (!view.document || !view.selection) return E_POINTER;
  ComPtr<IQTransactionTool> tool;
  HRESULT hr = view.document->GetTransactionTool(tool.put());
  if (FAILED(hr)) return hr;
  if (!tool) return E_FAIL;
  ComPtr<IQTransactionToolEx> merging;
  if (FAILED(tool->QueryInterface(IID_IQTransactionToolEx, merging.putVoid())) || !merging) {
    // A tool without mergeable steps: one plain step per edit.
    if (FAILED(hr = tool->BeginTransaction())) return hr;
    hr = edit();
    if (FAILED(hr))
      tool->CancelTransaction();
    else
      tool->EndTransaction(name, 0);
    return hr;
  }
  LONG position = 0;
  QCaretLocation caret{};
  if (view.vynSelection && SUCCEEDED(view.vynSelection->GetCaretLocation(&caret)))
    position = caret.position;
  else
    GetAutomationLong(view.selection, u"Start", &position);
  VynImplicitStepKey key{};
  key.first = mode;
  key.second = static_cast<ULONG_PTR>(static_cast<LONG_PTR>(position));
  key.equal = predicate == Predicate::Forward     ? &MergeForward
              : predicate == Predicate::SamePlace ? &MergeSamePlace
                                                  : &MergeBackward;
  key.text = name;
  key.parameter = parameter;
  key.namer = mode == 0 ? &DescribeTyping : nullptr;
  if (FAILED(hr = merging->StartImplicitStep(&key))) return hr;
  hr = edit();
  merging->EndImplicitStep();
  return hr;
}

HRESULT typeText(IDispatch* selection, WCHAR code) {
  const OLECHAR text[2] = {code, 0};
  VARIANT argument;
  VariantInit(&argument);
  argument.vt = VT_BSTR;
  argument.bstrVal = SysAllocString(text);
  if (!argument.bstrVal) return E_OUTOFMEMORY;
  const HRESULT hr = CallAutomationMethod(selection, u"TypeText", &argument, 1, nullptr, nullptr, 0, nullptr);
  VariantClear(&argument);
  return hr;
}

HRESULT object(IDispatch* from, const OLECHAR* name, ComPtr<IDispatch>& out) {
  return RequireAutomationObject(from, name, out.put());
}

LONG count(IDispatch* from, const OLECHAR* collection) {
  ComPtr<IDispatch> items;
  LONG value = 0;
  if (object(from, collection, items) != S_OK) return 0;
  GetAutomationLong(items.get(), u"Count", &value);
  return value;
}

// The selection's facts that Tab and Backspace decide by.
struct Facts {
  bool caret = false;
  bool atParagraphStart = false;
  bool listParagraph = false;
  ComPtr<IDispatch> firstParagraph;
  ComPtr<IDispatch> firstRange;  // the first paragraph's range
};

Facts readFacts(IDispatch* selection) {
  Facts facts;
  LONG start = 0, end = 0;
  if (FAILED(GetAutomationLong(selection, u"Start", &start)) || FAILED(GetAutomationLong(selection, u"End", &end)))
    return facts;
  facts.caret = start == end;
  if (FAILED(GetAutomationChild(selection, u"Paragraphs", 1, facts.firstParagraph.put())) || !facts.firstParagraph)
    return facts;
  if (object(facts.firstParagraph.get(), u"Range", facts.firstRange) != S_OK) return facts;
  LONG paragraphStart = 0;
  if (FAILED(GetAutomationLong(facts.firstRange.get(), u"Start", &paragraphStart))) return facts;
  facts.atParagraphStart = start == paragraphStart;
  if (facts.caret && facts.atParagraphStart) {
    ComPtr<IDispatch> range, format, list;
    facts.listParagraph = object(selection, u"Range", range) == S_OK &&
                          object(range.get(), u"ListFormat", format) == S_OK &&
                          object(format.get(), u"List", list) == S_OK;
  }
  return facts;
}

bool indentCase(IDispatch* selection, const Facts& facts, bool flag) {
  if (!facts.firstParagraph || !facts.firstRange) return false;
  float left = 0;
  const bool indented = SUCCEEDED(GetAutomationFloat(facts.firstParagraph.get(), u"LeftIndent", &left)) && left != 0;
  if (!facts.caret) {
    LONG start = 0, end = 0, paragraphStart = 0, paragraphEnd = 0;
    GetAutomationLong(selection, u"Start", &start);
    GetAutomationLong(selection, u"End", &end);
    GetAutomationLong(facts.firstRange.get(), u"Start", &paragraphStart);
    GetAutomationLong(facts.firstRange.get(), u"End", &paragraphEnd);
    return start == paragraphStart && end >= paragraphEnd && (flag || indented);
  }
  if (!facts.atParagraphStart) return false;
  ComPtr<IDispatch> format, stops;
  LONG stopCount = 0;
  if (object(facts.firstParagraph.get(), u"Format", format) == S_OK &&
      object(format.get(), u"TabStops", stops) == S_OK)
    GetAutomationLong(stops.get(), u"Count", &stopCount);
  return (flag || indented) && stopCount < 1;
}

// Runs the action on every paragraph of every range of the selection.
HRESULT eachParagraph(const ViewBinding& view, const std::function<HRESULT(IDispatch*)>& action) {
  std::vector<ComPtr<IDispatch>> ranges;
  ComPtr<IQTextSelectionSet> set;
  if (view.vynSelection && SUCCEEDED(view.vynSelection->GetSelectionSet(set.put())) && set) {
    for (LONG i = 0; i < set->GetCount(); ++i) {
      ComPtr<IQTextSelectionList> list;
      Range* range = nullptr;
      if (FAILED(set->GetAt(i, list.put())) || !list || FAILED(list->GetUnionRange(&range)) || !range) continue;
      ranges.push_back(ComPtr<IDispatch>::adopt(range));
    }
  }
  if (ranges.empty()) {
    ComPtr<IDispatch> range;
    HRESULT hr = object(view.selection, u"Range", range);
    if (FAILED(hr)) return hr;
    ranges.push_back(range);
  }
  for (const ComPtr<IDispatch>& range : ranges) {
    ComPtr<IDispatch> paragraphs;
    HRESULT hr = object(range.get(), u"Paragraphs", paragraphs);
    if (FAILED(hr)) return hr;
    LONG total = 0;
    if (FAILED(hr = GetAutomationLong(paragraphs.get(), u"Count", &total))) return hr;
    for (LONG i = 1; i <= total; ++i) {
      ComPtr<IDispatch> paragraph;
      if (FAILED(hr = GetAutomationItem(paragraphs.get(), AutomationLong(i), paragraph.put()))) return hr;
      if (FAILED(hr = action(paragraph.get()))) return hr;
    }
  }
  return S_OK;
}

HRESULT reduceIndentation(IDispatch* paragraph) {
  float left = 0, first = 0;
  HRESULT hr = GetAutomationFloat(paragraph, u"LeftIndent", &left);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = GetAutomationFloat(paragraph, u"FirstLineIndent", &first))) return hr;
  if (first != 0.0f) {
    if (FAILED(hr = PutAutomationProperty(paragraph, u"FirstLineIndent", AutomationFloat(0)))) return hr;
    if (left < 0.0f) hr = PutAutomationProperty(paragraph, u"LeftIndent", AutomationFloat(0));
    return hr;
  }
  if (left < 0.0f) return PutAutomationProperty(paragraph, u"LeftIndent", AutomationFloat(0));
  return CallAutomationMethod(paragraph, u"Outdent", nullptr, 0, nullptr, nullptr, 0, nullptr);
}

HRESULT listFormatCall(IDispatch* range, const OLECHAR* method) {
  ComPtr<IDispatch> format;
  HRESULT hr = object(range, u"ListFormat", format);
  if (FAILED(hr)) return hr;
  return CallAutomationMethod(format.get(), method, nullptr, 0, nullptr, nullptr, 0, nullptr);
}

HRESULT selectionListCall(IDispatch* selection, const OLECHAR* method) {
  ComPtr<IDispatch> range;
  HRESULT hr = object(selection, u"Range", range);
  if (FAILED(hr)) return hr;
  return listFormatCall(range.get(), method);
}

HRESULT noArguments(IDispatch* object, const OLECHAR* method) {
  return CallAutomationMethod(object, method, nullptr, 0, nullptr, nullptr, 0, nullptr);
}

}  // namespace

BOOL MergeForward(const VynImplicitStepKey* stored, const VynImplicitStepKey* next) {
  return merge(stored, next, -1);
}
BOOL MergeSamePlace(const VynImplicitStepKey* stored, const VynImplicitStepKey* next) {
  return merge(stored, next, 0);
}
BOOL MergeBackward(const VynImplicitStepKey* stored, const VynImplicitStepKey* next) {
  return merge(stored, next, 1);
}

HRESULT DescribeTyping(const OLECHAR* current, const VynImplicitStepKey* key, BSTR* description) {
  if (!key || !description) return E_POINTER;
  const std::u16string name = key->text ? key->text : u"";
  std::u16string text = current ? current : u"";
  const char16_t typed = static_cast<char16_t>(key->parameter);
  const std::size_t n = name.size();
  const std::size_t l = text.size();
  if (l == 0) {
    text = name + u" \"" + typed + u"\"";
  } else if (l == n + 29) {
    text.pop_back();
    text += u"...\"";
  } else if (static_cast<std::size_t>(l - n - 3) > 25) {
    // Already ends with the dots.
  } else {
    text.pop_back();
    text += typed;
    text += u'"';
  }
  *description = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *description ? S_OK : E_OUTOFMEMORY;
}

UndoStepScope::~UndoStepScope() {
  if (!m_tool) return;
  if (m_result && FAILED(*m_result))
    m_tool->CancelTransaction();
  else
    m_tool->EndTransaction(m_name.c_str(), 0);
  m_tool->Release();
}

HRESULT UndoStepScope::Begin(IQVynDocument* document) {
  if (!document) return E_POINTER;
  IQTransactionTool* tool = nullptr;
  HRESULT hr = document->GetTransactionTool(&tool);
  if (FAILED(hr)) return hr;
  if (!tool) return E_FAIL;
  hr = tool->BeginTransaction();
  if (FAILED(hr)) {
    tool->Release();
    return hr;
  }
  m_tool = tool;
  return S_OK;
}

HRESULT TypeCharacter(const ViewBinding& view, WCHAR code) {
  return mergeableStep(view, 0, Predicate::Forward, kTypingStep, code,
                       [&] { return typeText(view.selection, code); });
}

HRESULT PressEnter(const ViewBinding& view, DWORD shift) {
  if (shift & VIEW_SHIFT)
    return mergeableStep(view, 0, Predicate::Forward, kTypingStep, 11,
                         [&] { return CallAutomationLongs(view.selection, u"InsertBreak", {6}); });
  if (shift & VIEW_CTRL) {
    ComPtr<IQTextSelectionSet> set;
    if (view.vynSelection && SUCCEEDED(view.vynSelection->GetSelectionSet(set.put())) && set && set->GetCount() > 1)
      return S_OK;
    return mergeableStep(view, 0, Predicate::Forward, kTypingStep, 15,
                         [&] { return CallAutomationLongs(view.selection, u"InsertBreak", {7}); });
  }
  return mergeableStep(view, 0, Predicate::Forward, kTypingStep, 13,
                       [&] { return noArguments(view.selection, u"TypeParagraph"); });
}

HRESULT PressDelete(const ViewBinding& view) {
  return mergeableStep(view, 1, Predicate::SamePlace, kClearStep, 0,
                       [&] { return CallAutomationLongs(view.selection, u"Delete", {1, 1}); });
}

HRESULT PressBackspace(const ViewBinding& view) {
  IDispatch* selection = view.selection;
  if (!selection) return E_POINTER;
  HRESULT hr = S_OK;
  if (count(selection, u"Tables") >= 1) {
    UndoStepScope step(&hr, kClearStep);
    if (FAILED(hr = step.Begin(view.document))) return hr;
    hr = noArguments(selection, u"TypeBackspace");
    return hr;
  }
  const Facts facts = readFacts(selection);
  if (facts.listParagraph) {
    UndoStepScope step(&hr, kAutoFormatStep);
    if (FAILED(hr = step.Begin(view.document))) return hr;
    ComPtr<IDispatch> format, list;
    if (FAILED(hr = object(facts.firstRange.get(), u"ListFormat", format))) return hr;
    if (FAILED(hr = object(format.get(), u"List", list))) return hr;
    LONG level = 0;
    if (FAILED(hr = GetAutomationLong(format.get(), u"ListLevelNumber", &level))) return hr;
    if (level != 1) {
      hr = noArguments(format.get(), u"ListOutdent");
      return hr;
    }
    LONG value = 0;
    float left = 0;
    if (FAILED(hr = GetAutomationLong(format.get(), u"ListValue", &value))) return hr;
    if (FAILED(hr = GetAutomationFloat(facts.firstParagraph.get(), u"LeftIndent", &left))) return hr;
    if (value == 1 && left > 0.0f)
      hr = selectionListCall(selection, u"ListOutdent");
    else
      hr = CallAutomationLongs(selection, u"RemoveNumbers", {1});
    return hr;
  }
  if (indentCase(selection, facts, false)) {
    UndoStepScope step(&hr, kAutoFormatStep);
    if (FAILED(hr = step.Begin(view.document))) return hr;
    hr = eachParagraph(view, &reduceIndentation);
    return hr;
  }
  return mergeableStep(view, 1, Predicate::Backward, kClearStep, 0,
                       [&] { return noArguments(selection, u"TypeBackspace"); });
}

HRESULT PressTab(const ViewBinding& view, DWORD shift) {
  IDispatch* selection = view.selection;
  if (!selection) return E_POINTER;
  HRESULT hr = S_OK;
  const bool withShift = (shift & VIEW_SHIFT) != 0;
  if (count(selection, u"Tables") < 1) {
    const Facts facts = readFacts(selection);
    if (facts.listParagraph) {
      UndoStepScope step(&hr, kAutoFormatStep);
      if (FAILED(hr = step.Begin(view.document))) return hr;
      hr = selectionListCall(selection, withShift ? u"ListOutdent" : u"ListIndent");
      return hr;
    }
    if (indentCase(selection, facts, true)) {
      UndoStepScope step(&hr, kAutoFormatStep);
      if (FAILED(hr = step.Begin(view.document))) return hr;
      if (withShift)
        hr = eachParagraph(view, &reduceIndentation);
      else
        hr = eachParagraph(view, [](IDispatch* paragraph) {
          ComPtr<IDispatch> range;
          HRESULT result = object(paragraph, u"Range", range);
          if (FAILED(result)) return result;
          return listFormatCall(range.get(), u"ListIndent");
        });
      return hr;
    }
    return TypeCharacter(view, 9);
  }
  ComPtr<IDispatch> range;
  if (object(selection, u"Range", range) == S_OK && count(range.get(), u"Tables") > 0) {
    if (withShift) return CallAutomationLongs(selection, u"MoveLeft", {12, 1, 0});
    if (!(shift & VIEW_CTRL)) return CallAutomationLongs(selection, u"MoveRight", {12, 1, 0});
  }
  return TypeCharacter(view, 9);
}
