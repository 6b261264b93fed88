#pragma once

// A text model behind a document view for the selection tools: one story of
// text whose lines are laid out 10 units per character and 20 units per
// line, a selection of one or more ranges over it, the automation Selection
// (Start, End, SetRange, Expand, MoveEnd, Paragraphs...), the shell's view
// control with its mouse, caret and drag loop, a shell that records message
// boxes, and the office module's real interface control with this
// library's tools registered. Text dragged between two models moves or
// copies for real.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "office/uil.h"
#include "platform/base/com_ptr.h"
#include "platform/storage/storage.h"
#include "platform/user/clipboard.h"
#include "platform/user/data_object.h"
#include "writer/ui/command_dispatcher.h"
#include "writer/ui/live_objects.h"
#include "writer/ui/tests/core_fakes.h"
#include "writer/ui/tests/view_fakes.h"
#include "writer/ui/uil_controls.h"

namespace selection_test {

// A late-bound object whose members are functions: a property read calls
// its getter, a method (or property write) its method with the arguments
// first to last. Every call is recorded with its integer arguments.
class ScriptObject final : public IDispatch {
 public:
  using Args = std::vector<VARIANT>;
  using Member = std::function<HRESULT(const Args&, VARIANT*)>;
  struct Call {
    std::u16string name;
    std::vector<LONG> numbers;
  };

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    for (const auto& [faceIid, face] : faces)
      if (iid == faceIid) return face->QueryInterface(iid, out);
    bool answers = iid == IID_IUnknown || iid == IID_IDispatch;
    for (const IID& extra : alsoAnswers) answers = answers || iid == extra;
    if (!answers) return *out = nullptr, E_NOINTERFACE;
    *out = static_cast<IDispatch*>(this);
    ++refs;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return *count = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i) {
      std::u16string name = names[i];
      if (i > 0 || members.count(name) || getters.count(name)) {
        auto it = m_ids.find(name);
        if (it == m_ids.end()) it = m_ids.emplace(name, static_cast<DISPID>(m_ids.size() + 1)).first;
        ids[i] = it->second;
      } else {
        ids[i] = DISPID_UNKNOWN;
        hr = DISP_E_UNKNOWNNAME;
      }
    }
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT*) override {
    std::u16string name;
    for (const auto& [n, value] : m_ids)
      if (value == id) name = n;
    Args args;
    for (UINT i = params->cArgs; i > 0; --i) args.push_back(params->rgvarg[i - 1]);
    VARIANT scratch;
    VariantInit(&scratch);
    VARIANT* out = result ? result : &scratch;
    if ((flags & DISPATCH_PROPERTYGET) && args.empty()) {
      if (auto it = getters.find(name); it != getters.end()) return it->second(args, out);
    }
    Call call{name, {}};
    for (const VARIANT& a : args)
      if (a.vt == VT_I4) call.numbers.push_back(a.lVal);
    calls.push_back(call);
    auto it = members.find(name);
    if (it == members.end()) return DISP_E_MEMBERNOTFOUND;
    const HRESULT hr = it->second(args, out);
    if (!result) VariantClear(&scratch);
    return hr;
  }

  // Convenience: a read-only integer property and an object property.
  void longProperty(const std::u16string& name, std::function<LONG()> value) {
    getters[name] = [value](const Args&, VARIANT* out) {
      out->vt = VT_I4;
      out->lVal = value();
      return S_OK;
    };
  }
  void objectProperty(const std::u16string& name, std::function<IDispatch*()> value) {
    getters[name] = [value](const Args&, VARIANT* out) {
      IDispatch* object = value();
      out->vt = VT_DISPATCH;
      out->pdispVal = object;
      if (object) object->AddRef();
      return S_OK;
    };
  }
  void method(const std::u16string& name, std::function<HRESULT(const Args&)> body) {
    members[name] = [body](const Args& args, VARIANT*) { return body(args); };
  }
  std::vector<Call> callsOf(const std::u16string& name) const {
    std::vector<Call> found;
    for (const Call& c : calls)
      if (c.name == name) found.push_back(c);
    return found;
  }

  std::map<std::u16string, Member> getters;
  std::map<std::u16string, Member> members;
  std::vector<IID> alsoAnswers;
  std::vector<std::pair<IID, IUnknown*>> faces;  // other objects answered by interface id
  std::vector<Call> calls;
  ULONG refs = 1;

 private:
  std::map<std::u16string, DISPID> m_ids;
};

inline LONG argLong(const ScriptObject::Args& args, size_t i, LONG fallback = 0) {
  if (i >= args.size()) return fallback;
  return args[i].vt == VT_I4 ? args[i].lVal : args[i].vt == VT_I2 ? args[i].iVal : fallback;
}

// One text range of the model: ends and which one is active.
class TextRange final : public Range {
 public:
  TextRange(LONG s, LONG e) : start(s), end(e) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid != IID_IUnknown && iid != IID_IDispatch) return *out = nullptr, E_NOINTERFACE;
    *out = static_cast<Range*>(this);
    ++refs;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return *count = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Creator(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Parent(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved1() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved2() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Description(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Start(LONG* v) override { return *v = start, S_OK; }
  HRESULT STDMETHODCALLTYPE get_End(LONG* v) override { return *v = end, S_OK; }
  HRESULT STDMETHODCALLTYPE SetRange(LONG s, LONG e) override {
    start = std::min(s, e);
    end = std::max(s, e);
    startActive = false;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Text(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Text(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_FormattedText(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_FormattedText(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Font(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Font(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Duplicate(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_StoryType(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Tables(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Footnotes(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Endnotes(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Comments(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Cells(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Sections(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Borders(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Borders(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Paragraphs(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Fields(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Frames(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ParagraphFormat(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ParagraphFormat(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ListFormat(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Bookmarks(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Bold(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Bold(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Italic(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Italic(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Underline(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Underline(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_EmphasisMark(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_EmphasisMark(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Style(VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Style(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_StoryLength(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Hyperlinks(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ListParagraphs(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_HighlightColor(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_HighlightColor(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Columns(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Rows(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_BookmarkID(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_PreviousBookmarkID(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_PageSetup(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_PageSetup(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ShapeRange(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Case(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Case(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Orientation(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Orientation(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_InlineShapes(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_NextStoryRange(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Select() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Collapse(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InsertBefore(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InsertAfter(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Next(LONG, LONG, IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Previous(LONG, LONG, IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE StartOf(LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EndOf(LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Move(LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MoveStart(LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MoveEnd(LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Cut() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Copy() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Paste() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InsertBreak(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InStory(IDispatch*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InRange(IDispatch*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Delete(LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE WholeStory() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Expand(LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InsertParagraph() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InsertParagraphAfter() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InsertSymbol(LONG, VARIANT, VARIANT, VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsEqual(IDispatch*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GoTo(VARIANT, VARIANT, VARIANT, VARIANT, IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GoToNext(LONG, IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GoToPrevious(LONG, IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InsertParagraphBefore() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InsertDateTime(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Document(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_FootnoteOptions(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_EndnoteOptions(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InsertCaption(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ModifyEnclosure(VARIANT, VARIANT, VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PhoneticGuide(BSTR, VARIANT, VARIANT, VARIANT, VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_CombineCharacters(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_CombineCharacters(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DropCap(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnableDropCap(VARIANT, VARIANT, VARIANT, VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SymbolFontName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Symbol(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_WordStat(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUnitSpan(LONG, LONG, LONG*, LONG*) override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE MoveByUnits(LONG, LONG, LONG*, LONG) override { return 0; }
  IDispatch* STDMETHODCALLTYPE GetSectionStartRange() override { return nullptr; }
  LONG start, end;
  bool startActive = false;
  ULONG refs = 1;
};

// A range item of the selection's list: one range.
class RangeItem final : public IQTextSelectionList {
 public:
  RangeItem(LONG s, LONG e) : range(s, e) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  LONG STDMETHODCALLTYPE GetCount() override { return 1; }
  Range* STDMETHODCALLTYPE GetAt(LONG index) override { return index == 0 ? &range : nullptr; }
  HRESULT STDMETHODCALLTYPE AddAt(LONG, LONG, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddRange(IDispatch*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSingle(LONG s, LONG e) override { return range.SetRange(s, e); }
  LONG STDMETHODCALLTYPE GetStart() override { return range.start; }
  LONG STDMETHODCALLTYPE GetEnd() override { return range.end; }
  Range* STDMETHODCALLTYPE GetFirst() override { return &range; }
  BOOL STDMETHODCALLTYPE GetStartIsActive() override { return range.startActive && range.start != range.end; }
  HRESULT STDMETHODCALLTYPE SetStartIsActive(BOOL value) override { return range.startActive = value, S_OK; }
  // Ranges overlap when they share a character; an empty range meets one
  // that holds its position.
  BOOL STDMETHODCALLTYPE Intersects(IQTextSelectionList* other) override {
    const LONG s = other->GetStart(), e = other->GetEnd();
    if (range.start == range.end) return s <= range.start && range.start <= e;
    if (s == e) return range.start <= s && s <= range.end;
    return range.start < e && s < range.end;
  }
  HRESULT STDMETHODCALLTYPE GetText(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PutText(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUnionRange(Range**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetRange(IDispatch*) override { return E_NOTIMPL; }
  IQAttrSource* STDMETHODCALLTYPE GetCharacterSource() override { return nullptr; }
  IQAttrSource* STDMETHODCALLTYPE GetParagraphSource() override { return nullptr; }
  IQAttrSource* STDMETHODCALLTYPE GetSectionSource() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE Remove(IDispatch*) override { return E_NOTIMPL; }
  TextRange range;
  ULONG refs = 1;
};

// The selection's ranges; the first is the main one.
class RangeSet final : public IQTextSelectionSet {
 public:
  RangeSet() { items.push_back(make(0, 0)); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  LONG STDMETHODCALLTYPE GetCount() override { return static_cast<LONG>(items.size()); }
  IQTextSelectionList* STDMETHODCALLTYPE FindList(LONG position) override {
    for (RangeItem* item : items)
      if (item->GetStart() <= position && position <= item->GetEnd()) return item;
    return nullptr;
  }
  IQTextSelectionList* STDMETHODCALLTYPE GetFirst() override { return items.empty() ? nullptr : items.front(); }
  HRESULT STDMETHODCALLTYPE MakeFirst(IQTextSelectionList* list) override {
    auto it = std::find(items.begin(), items.end(), list);
    if (it == items.end() || it == items.begin()) return E_FAIL;
    std::rotate(items.begin(), it, it + 1);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetAt(LONG index, IQTextSelectionList** list) override {
    *list = nullptr;
    if (index < 0 || index >= GetCount()) return E_INVALIDARG;
    *list = items[static_cast<size_t>(index)];
    (*list)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Add(IQTextSelectionList* list) override {
    for (auto& owned : pool)
      if (owned.get() == list) {
        items.push_back(owned.get());
        return S_OK;
      }
    return E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE Remove(IQTextSelectionList* list) override {
    auto it = std::find(items.begin(), items.end(), list);
    if (it == items.end()) return E_FAIL;
    items.erase(it);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveAt(LONG index) override {
    if (index < 0 || index >= GetCount()) return E_INVALIDARG;
    items.erase(items.begin() + index);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateList(LONG position, IQTextSelectionList** list) override {
    *list = make(position, position);
    return S_OK;
  }
  IQAttrSource* STDMETHODCALLTYPE GetCharacterSource() override { return nullptr; }
  IQAttrSource* STDMETHODCALLTYPE GetParagraphSource() override { return nullptr; }
  IQAttrSource* STDMETHODCALLTYPE GetSectionSource() override { return nullptr; }

  RangeItem* make(LONG s, LONG e) {
    pool.push_back(std::make_unique<RangeItem>(s, e));
    return pool.back().get();
  }
  // The selection becomes the given ranges, the first the main one.
  void setRanges(const std::vector<std::pair<LONG, LONG>>& ranges) {
    items.clear();
    for (const auto& [s, e] : ranges) items.push_back(make(s, e));
  }
  std::vector<std::pair<LONG, LONG>> ranges() const {
    std::vector<std::pair<LONG, LONG>> all;
    for (RangeItem* item : items) all.emplace_back(item->GetStart(), item->GetEnd());
    return all;
  }

  std::vector<std::unique_ptr<RangeItem>> pool;
  std::vector<RangeItem*> items;
  ULONG refs = 1;
};

// What was dragged out of a model: the data object names the text.
inline std::map<IUnknown*, std::u16string>& draggedTexts() {
  static std::map<IUnknown*, std::u16string> texts;
  return texts;
}

// The model's story: text with '\r' paragraph marks, lines of lineLength
// characters.
struct TextStory {
  std::u16string text;
  LONG lineLength = 40;

  LONG length() const { return static_cast<LONG>(text.size()); }
  LONG lineOf(LONG position) const { return std::max<LONG>(0, position) / lineLength; }
  LONG lineStart(LONG line) const { return line * lineLength; }
  LONG lineEnd(LONG line) const { return std::min(length(), (line + 1) * lineLength); }
  // The position at a point: x / 10 within the line y / 20, at most the
  // line's last character.
  LONG positionAt(LONG x, LONG y) const {
    const LONG lastLine = length() > 0 ? (length() - 1) / lineLength : 0;
    const LONG line = std::clamp<LONG>(y / 20, 0, lastLine);
    const LONG start = lineStart(line);
    const LONG last = std::max(start, lineEnd(line) - 1);
    return std::clamp<LONG>(start + std::max<LONG>(0, x) / 10, start, last);
  }
  QCharacterBox boxAt(LONG position) const {
    const LONG line = lineOf(position);
    QCharacterBox box{};
    box.x = (position - lineStart(line)) * 10;
    box.y = line * 20;
    box.baseline = 16;
    box.height = 20;
    box.width = 10;
    box.lineStart = lineStart(line);
    box.lineLength = lineEnd(line) - lineStart(line);
    return box;
  }
  // The paragraph holding position: [start, end) with the mark.
  std::pair<LONG, LONG> paragraphAt(LONG position) const {
    LONG start = position;
    while (start > 0 && text[static_cast<size_t>(start - 1)] != u'\r') --start;
    LONG end = position;
    while (end < length() && text[static_cast<size_t>(end)] != u'\r') ++end;
    return {start, std::min(length(), end + 1)};
  }
  std::pair<LONG, LONG> wordAt(LONG position) const {
    auto isWord = [this](LONG p) {
      return p >= 0 && p < length() && text[static_cast<size_t>(p)] != u' ' && text[static_cast<size_t>(p)] != u'\r';
    };
    LONG start = position, end = position;
    while (isWord(start - 1)) --start;
    while (isWord(end)) ++end;
    while (end < length() && text[static_cast<size_t>(end)] == u' ') ++end;
    return {start, end};
  }
};

// The view's selection object over the model.
class ModelSelection final : public IQVynSelection {
 public:
  ModelSelection(TextStory* s, RangeSet* r, ScriptObject* a) : story(s), set(r), automation(a) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IDispatch || iid == IID_VynSelection) return automation->QueryInterface(IID_IDispatch, out);
    if (iid != IID_IUnknown && iid != IID_IQVynSelection && iid != IID_IQSelection) return *out = nullptr, E_NOINTERFACE;
    *out = static_cast<IQVynSelection*>(this);
    ++refs;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetOwner(IUnknown** out) override { return *out = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetShell(IUnknown** out) override { return *out = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryAppAutomation(IDispatch** out) override { return *out = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomation(IDispatch** out) override {
    return automation->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
  }
  HRESULT STDMETHODCALLTYPE Notify8(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify9(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify10(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify11(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetSelectionMode(DWORD* mode) override { return *mode = kind, S_OK; }
  HRESULT STDMETHODCALLTYPE LeaveDrawingSelection() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSelectedShapes(IDispatch** out) override { return *out = nullptr, E_FAIL; }
  HRESULT STDMETHODCALLTYPE QueryDrawingSelection(IUnknown** out) override { return *out = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE HasDrawingSelection(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSelectionSet(IQTextSelectionSet** out) override {
    *out = set;
    set->AddRef();
    return S_OK;
  }
  LONG STDMETHODCALLTYPE GetCaretPage() override { return caretPage; }
  HRESULT STDMETHODCALLTYPE SetCaretPageKey(LONG key) override {
    caretPage = key;
    caret.reset();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCaretLocation(QCaretLocation* location) override {
    if (caret) return *location = *caret, S_OK;
    RangeItem* main = set->items.empty() ? nullptr : set->items.front();
    if (!main) return E_FAIL;
    const LONG active = main->GetStartIsActive() ? main->GetStart() : main->GetEnd();
    *location = QCaretLocation{0, active, 0, 4096};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetCaretLocation(const QCaretLocation* location) override {
    ++caretSets;
    if (!location) {
      caret.reset();
      return S_OK;
    }
    caret = *location;
    if (!set->items.empty()) {
      RangeItem* main = set->items.front();
      main->range.startActive = location->position == main->GetStart() && main->GetStart() != main->GetEnd();
    }
    return S_OK;
  }
  // Remembers the selected text as the drag's source, named by the data.
  HRESULT STDMETHODCALLTYPE BeginDrag(IUnknown* data) override {
    RangeItem* main = set->items.empty() ? nullptr : set->items.front();
    if (!main || !data) return E_FAIL;
    dragged = {main->GetStart(), main->GetEnd()};
    dragging = true;
    const std::u16string text = story->text.substr(static_cast<size_t>(dragged.first),
                                                   static_cast<size_t>(dragged.second - dragged.first));
    draggedTexts()[data] = text;
    // The data offers the text as Unicode text too.
    platform::ComPtr<IDataObject> object;
    IStream* stream = nullptr;
    if (SUCCEEDED(data->QueryInterface(IID_IDataObject, object.putVoid())) &&
        SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) {
      stream->Write(text.c_str(), static_cast<ULONG>((text.size() + 1) * sizeof(char16_t)), nullptr);
      STGMEDIUM medium{};
      medium.tymed = TYMED_ISTREAM;
      medium.pstm = stream;
      FORMATETC format{static_cast<CLIPFORMAT>(CF_UNICODETEXT), nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
      if (FAILED(object->SetData(&format, &medium, TRUE))) stream->Release();
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EndDrag(BOOL move) override {
    endDrags.push_back(move);
    if (move && dragging) {
      story->text.erase(static_cast<size_t>(dragged.first), static_cast<size_t>(dragged.second - dragged.first));
      set->setRanges({{dragged.first, dragged.first}});
    }
    dragging = false;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Drop(LONG position, BOOL atEnd, IUnknown* data) override {
    drops.emplace_back(position, atEnd);
    if (dragging) {
      const LONG last = atEnd ? dragged.second - 1 : dragged.second;
      if (dragged.first <= position && position <= last) return E_FAIL;
    }
    auto it = draggedTexts().find(data);
    if (it == draggedTexts().end()) return E_FAIL;
    // The drop is a step of its own (nested in a drag's step of the same
    // document).
    if (tool && FAILED(tool->BeginTransaction())) return E_FAIL;
    story->text.insert(static_cast<size_t>(position), it->second);
    if (tool) tool->EndTransaction(u"Drop", 0);
    // A source behind the insertion moves with it.
    if (dragging && position <= dragged.first) {
      dragged.first += static_cast<LONG>(it->second.size());
      dragged.second += static_cast<LONG>(it->second.size());
    }
    set->setRanges({{position, position + static_cast<LONG>(it->second.size())}});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSelectionMode(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSpanList(LONG, vyn::QSpanList**) override { return E_NOTIMPL; }

  TextStory* story;
  RangeSet* set;
  ScriptObject* automation;
  IQTransactionTool* tool = nullptr;  // the document's, for the drop's own step
  DWORD kind = 0x31200;
  LONG caretPage = 0;
  std::optional<QCaretLocation> caret;
  int caretSets = 0;
  bool dragging = false;
  std::pair<LONG, LONG> dragged{0, 0};
  std::vector<BOOL> endDrags;
  std::vector<std::pair<LONG, BOOL>> drops;
  ULONG refs = 1;
};

// The shell's view control: mouse, caret, auto-scroll and the drag loop
// (run by dragLoop, which answers the effect).
class ModelHost final : public IShellControlHost, public IShellMouse, public IShellCaret, public IShellDragDrop {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IShellControlHost || iid == IID_IShellBaseCtrl)
      *out = static_cast<IShellControlHost*>(this);
    else if (iid == IID_IShellMouse)
      *out = static_cast<IShellMouse*>(this);
    else if (iid == IID_IShellCaret && withCaret)
      *out = static_cast<IShellCaret*>(this);
    else if (iid == IID_IShellDragDrop)
      *out = static_cast<IShellDragDrop*>(this);
    else
      return E_NOINTERFACE;
    ++refs;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HWND STDMETHODCALLTYPE GetHandle() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override { return *name = SysAllocString(u"DocView"), S_OK; }
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL* v) override { return *v = VARIANT_TRUE, S_OK; }
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR* v) override { return *v = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetParentShellCtrl(IShellBaseCtrl** form) override { return *form = nullptr, E_FAIL; }
  HRESULT STDMETHODCALLTYPE GetCanvas(ICanvas** c) override { return *c = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCaret(IShellCaret** c) override {
    *c = nullptr;
    if (!withCaret) return E_NOTIMPL;
    *c = this;
    ++refs;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetMouse(IShellMouse** mouse) override {
    *mouse = this;
    ++refs;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetHorzScrollBar(IShellScrollBar** bar) override {
    *bar = &horizontal;
    horizontal.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetVertScrollBar(IShellScrollBar** bar) override {
    *bar = &vertical;
    vertical.AddRef();
    return S_OK;
  }
  INT STDMETHODCALLTYPE GetWidth() override { return 800; }
  INT STDMETHODCALLTYPE GetHeight() override { return 600; }
  HRESULT STDMETHODCALLTYPE GetEnabled(VARIANT_BOOL* v) override { return *v = VARIANT_TRUE, S_OK; }
  HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL) override { return S_OK; }
  INT STDMETHODCALLTYPE GetEdgeBorder() override { return 0; }
  INT STDMETHODCALLTYPE GetState() override { return 0; }
  HRESULT STDMETHODCALLTYPE SetFocus() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Invalidate(const RECT*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetViewEvent(IViewEvent** sink) override { return *sink = nullptr, S_OK; }
  HRESULT STDMETHODCALLTYPE SetViewEvent(IViewEvent*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetActionTarget(IActionTarget** target) override {
    *target = commandTarget;
    if (commandTarget) commandTarget->AddRef();
    return commandTarget ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE SetActionTarget(IActionTarget*) override { return S_OK; }
  VARIANT_BOOL STDMETHODCALLTYPE GetScrollRepeat() override { return autoScroll; }
  HRESULT STDMETHODCALLTYPE SetScrollRepeat(VARIANT_BOOL on) override { return autoScroll = on, S_OK; }
  HRESULT STDMETHODCALLTYPE ClientToScreen(const POINT* in, POINT* out) override { return *out = *in, S_OK; }
  HRESULT STDMETHODCALLTYPE ScreenToClient(const POINT* in, POINT* out) override { return *out = *in, S_OK; }
  // IShellMouse
  HRESULT STDMETHODCALLTYPE GetCursorShowing(INT* v) override { return *v = 1, S_OK; }
  HRESULT STDMETHODCALLTYPE ShowCursor(VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetCursorX(INT* x) override { return *x = cursorX, S_OK; }
  HRESULT STDMETHODCALLTYPE SetCursorX(INT x) override { return cursorX = x, S_OK; }
  HRESULT STDMETHODCALLTYPE GetCursorY(INT* y) override { return *y = cursorY, S_OK; }
  HRESULT STDMETHODCALLTYPE SetCursorY(INT y) override { return cursorY = y, S_OK; }
  HRESULT STDMETHODCALLTYPE GetCursor(INT* c) override { return *c = cursors.empty() ? 0 : cursors.back(), S_OK; }
  HRESULT STDMETHODCALLTYPE SetCursor(INT c) override { return cursors.push_back(c), S_OK; }
  HRESULT STDMETHODCALLTYPE GetMouseCapture(VARIANT_BOOL* held) override { return *held = capture, S_OK; }
  HRESULT STDMETHODCALLTYPE SetMouseCapture(VARIANT_BOOL hold) override { return capture = hold, S_OK; }
  // IShellCaret
  HRESULT STDMETHODCALLTYPE GetCaretVisible(VARIANT_BOOL* v) override { return *v = caretVisible, S_OK; }
  HRESULT STDMETHODCALLTYPE SetCaretVisible(VARIANT_BOOL v) override {
    caretChanges.push_back(v);
    return caretVisible = v, S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCaretLeft(INT* v) override { return *v = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE SetCaretLeft(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetCaretTop(INT* v) override { return *v = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE SetCaretTop(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetCaretWidth(INT* v) override { return *v = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE SetCaretWidth(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetCaretHeight(INT* v) override { return *v = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE SetCaretHeight(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetCaretInterval(INT* v) override { return *v = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE SetCaretInterval(INT) override { return S_OK; }
  // IShellDragDrop
  HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget** target) override {
    *target = dropTarget;
    if (dropTarget) dropTarget->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetDropTarget(IDropTarget* target) override {
    if (target) target->AddRef();
    if (dropTarget) dropTarget->Release();
    dropTarget = target;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowed,
                                       DWORD* effect) override {
    ++dragLoops;
    allowedEffects = allowed;
    if (!dragLoop) return *effect = 0, DRAGDROP_S_CANCEL;
    return dragLoop(data, source, effect);
  }

  bool withCaret = true;
  IActionTarget* commandTarget = nullptr;
  IDropTarget* dropTarget = nullptr;  // one reference while set
  FakeScrollBar horizontal;
  FakeScrollBar vertical;
  INT cursorX = 0, cursorY = 0;
  std::vector<INT> cursors;
  VARIANT_BOOL capture = VARIANT_FALSE;
  VARIANT_BOOL autoScroll = VARIANT_FALSE;
  VARIANT_BOOL caretVisible = VARIANT_TRUE;
  std::vector<VARIANT_BOOL> caretChanges;
  int dragLoops = 0;
  DWORD allowedEffects = 0;
  std::function<HRESULT(IDataObject*, IDropSource*, DWORD*)> dragLoop;
  ULONG refs = 1;
};

// A shell that records message boxes and answers them with answer.
class MessageShell final : public FakeShellControl<IShellApplication, IID_IShellApplication> {
 public:
  struct Box {
    std::u16string text;
    std::u16string caption;
    UINT flags;
  };
#define SELECTION_NOT_IMPL(sig) \
  HRESULT STDMETHODCALLTYPE sig override { return E_NOTIMPL; }
  SELECTION_NOT_IMPL(GetTitle(BSTR*))
  SELECTION_NOT_IMPL(SetTitle(const OLECHAR*))
  SELECTION_NOT_IMPL(GetState(INT*))
  SELECTION_NOT_IMPL(SetState(INT))
  SELECTION_NOT_IMPL(BringToFront())
  SELECTION_NOT_IMPL(GetTerminated(VARIANT_BOOL*))
  SELECTION_NOT_IMPL(Quit())
  SELECTION_NOT_IMPL(GetNotifySink(IGeneralEvent**))
  SELECTION_NOT_IMPL(SetNotifySink(IGeneralEvent*))
  SELECTION_NOT_IMPL(GetActionTarget(IActionTarget**))
  SELECTION_NOT_IMPL(SetActionTarget(IActionTarget*))
  SELECTION_NOT_IMPL(GetReserved(IUnknown**))
  SELECTION_NOT_IMPL(RunCommonDialog(INT, IUnknown*, IUnknown**))
  SELECTION_NOT_IMPL(ShowGeniusMessage(const OLECHAR*, const OLECHAR*, UINT, IGeneralEvent*, INT))
  SELECTION_NOT_IMPL(ShowDialog(INT, IUnknown*, IUnknown*, IGeneralEvent*, INT_PTR, IUnknown**))
  SELECTION_NOT_IMPL(GetCurrentTaskPane(IUnknown**))
  SELECTION_NOT_IMPL(GetTaskPanes(IUnknown**))
  SELECTION_NOT_IMPL(NavigateTaskPane(INT))
  SELECTION_NOT_IMPL(CreateDocumentWindow(INT, IUnknown*, IGeneralEvent*, INT_PTR, IShellWindow**))
  SELECTION_NOT_IMPL(GetActiveWindow(IShellWindow**))
  SELECTION_NOT_IMPL(GetWindows(IUnknown**))
  SELECTION_NOT_IMPL(ArrangeWindows(INT))
  SELECTION_NOT_IMPL(AttachCoreApplication(IUnknown*))
  SELECTION_NOT_IMPL(QueryHook(INT, VARIANT_BOOL*))
  SELECTION_NOT_IMPL(NotifyHook(INT, VARIANT_BOOL))
  SELECTION_NOT_IMPL(GetCursor(INT*))
  SELECTION_NOT_IMPL(SetCursor(INT))
  SELECTION_NOT_IMPL(FlushMessages(HWND))
#undef SELECTION_NOT_IMPL
  HRESULT STDMETHODCALLTYPE ShowMessageBox(const OLECHAR* text, const OLECHAR* caption, UINT flags) override {
    boxes.push_back(Box{text ? text : u"", caption ? caption : u"", flags});
    return answer;
  }
  HRESULT STDMETHODCALLTYPE GetMainFormInterface(IShellMainForm** form) override {
    *form = mainForm;
    if (!mainForm) return E_FAIL;
    mainForm->AddRef();
    return S_OK;
  }
  std::vector<Box> boxes;
  HRESULT answer = 1;
  IShellMainForm* mainForm = nullptr;
};

// A shell window: a document window with its views (the view control and
// the rulers, found by name) and, as the main form, its command bars.
class ModelWindow final : public IShellWindow, public IShellDocumentFormViews, public IROShellViews,
                          public IShellMainFormCommandBars {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IShellWindow || iid == IID_IShellBaseCtrl)
      *out = static_cast<IShellWindow*>(this);
    else if (iid == IID_IShellDocumentFormViews)
      *out = static_cast<IShellDocumentFormViews*>(this);
    else if (iid == IID_IShellMainForm)
      *out = static_cast<IShellMainFormCommandBars*>(this);
    else
      return E_NOINTERFACE;
    ++refs;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HWND STDMETHODCALLTYPE GetHandle() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetId(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetLeft(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetLeft(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTop(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTop(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetWidth(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetWidth(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetHeight(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetHeight(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCaption(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCaption(const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEnabled(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetWindowState(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetWindowState(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Activate() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Close() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEventSink(IGeneralEvent** sink) override {
    *sink = eventSink;
    if (eventSink) eventSink->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent* sink) override {
    if (failSetEventSink) return E_FAIL;
    if (sink) sink->AddRef();
    if (eventSink) eventSink->Release();
    eventSink = sink;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSource(IUnknown** out) override {
    *out = source;
    if (source) source->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSource(IUnknown* value) override {
    if (failSetSource) return E_FAIL;
    if (value) value->AddRef();
    if (source) source->Release();
    source = value;
    return S_OK;
  }
  // IShellDocumentFormViews
  HRESULT STDMETHODCALLTYPE GetActiveView(IShellBaseCtrl** view) override {
    *view = activeView;
    if (!activeView) return E_FAIL;
    activeView->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetViews(IROShellViews** out) override {
    *out = this;
    ++refs;
    return S_OK;
  }
  // IROShellViews
  HRESULT STDMETHODCALLTYPE GetCount(INT* count) override { return *count = static_cast<INT>(views.size()), S_OK; }
  HRESULT STDMETHODCALLTYPE GetItem(INT index, IShellBaseCtrl** item) override {
    *item = nullptr;
    if (index < 0 || index >= static_cast<INT>(views.size())) return E_INVALIDARG;
    *item = views[static_cast<size_t>(index)].second;
    (*item)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetActive(IShellBaseCtrl** item) override { return GetActiveView(item); }
  INT STDMETHODCALLTYPE IndexOf(IShellBaseCtrl*) override { return -1; }
  INT STDMETHODCALLTYPE IndexOfName(const OLECHAR* name) override {
    auto lower = [](std::u16string text) {
      for (auto& c : text) c = static_cast<char16_t>(c < 128 ? std::tolower(c) : c);
      return text;
    };
    for (size_t i = 0; i < views.size(); ++i)
      if (lower(views[i].first) == lower(name)) return static_cast<INT>(i);
    return -1;
  }
  // IShellMainFormCommandBars
  HRESULT STDMETHODCALLTYPE GetCommandBars(IDispatch** bars) override {
    *bars = commandBars;
    if (!commandBars) return E_FAIL;
    commandBars->AddRef();
    return S_OK;
  }
  ~ModelWindow() {
    if (eventSink) eventSink->Release();
    if (source) source->Release();
  }

  IGeneralEvent* eventSink = nullptr;  // one reference
  IUnknown* source = nullptr;          // one reference
  bool failSetEventSink = false;
  bool failSetSource = false;
  IShellBaseCtrl* activeView = nullptr;
  std::vector<std::pair<std::u16string, IShellBaseCtrl*>> views;
  IDispatch* commandBars = nullptr;
  ULONG refs = 1;
};

// A laid-out drawing object: its automation shape and text frame.
class LayoutShape final : public IQLayoutShape {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid != IID_IUnknown && iid != IID_IQLayoutShape) return *out = nullptr, E_NOINTERFACE;
    *out = static_cast<IQLayoutShape*>(this);
    ++refs;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetAutomationShape(IDispatch** out) override {
    return shape.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
  }
  HRESULT STDMETHODCALLTYPE GetTextFrame(IDispatch** out) override {
    *out = frame;
    if (!frame) return E_FAIL;
    frame->AddRef();
    return S_OK;
  }
  ScriptObject shape;
  IDispatch* frame = nullptr;
  ULONG refs = 1;
};

}  // namespace selection_test
