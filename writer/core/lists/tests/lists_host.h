#pragma once

// A small document for the list tests: the real data layer, transaction
// tool, text stream, range classes and style sheet, a change hub that only
// counts, and the list template service made over them. The document's
// text-edit sink tells the range classes first, then turns paragraph
// property changes into list membership, as the core's document does.
//
// Text: paragraph i is "x" and its mark, so its mark lies at 2i + 1.


#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "office/style_sheet.h"
#include "platform/base/com_ptr.h"
#include "writer/core.h"
#include "writer/core/lists/list_entry.h"
#include "writer/lists.h"
#include "writer/common/attr_sets.h"

namespace liststest {

inline void mustSucceed(HRESULT hr) {
  if (FAILED(hr)) throw std::runtime_error("list test document call failed");
}

inline GCP markOf(int paragraph) { return 2 * paragraph + 1; }

// The change hub: counts listeners, fires nothing.
class CountingHub final : public IQVynDocEventHub {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    *object = nullptr;
    if (iid != IID_IQVynDocEventHub && iid != IID_IUnknown) return E_NOINTERFACE;
    *object = static_cast<IQVynDocEventHub*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE FireInsert(const TxChangeRecord*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireDelete(const TxChangeRecord*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireChange(const TxChangeRecord*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireFormatChange(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireReplace(GCP, GCP, LONG, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddListener(DWORD, void*, IQTextChangeListener*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveListener(IQTextChangeListener*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetSuppressed(BOOL) override { return S_OK; }
  ULONG refs = 1;
};

// Keeps what a collecting operation hands it.
class ItemCollector final : public IQVynListCollector {
 public:
  HRESULT STDMETHODCALLTYPE Clear() override {
    items.clear();
    return S_OK;
  }
  LONG STDMETHODCALLTYPE GetCount() override { return static_cast<LONG>(items.size()); }
  HRESULT STDMETHODCALLTYPE Collect(IUnknown* item) override {
    items.push_back(item);
    return S_OK;
  }
  std::vector<IUnknown*> items;
};

// A callback object on the stack for the interfaces whose slots 3 to 6 the
// list code does not call.
template <class Interface>
class StackCallback : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
};

// A paragraph property set of the word processor's table.
class ParaSet {
 public:
  ParaSet() { mustSucceed(AttrBagCreate(vyn::GetParaAttrDefs(), m_bag.put())); }
  ParaSet& set(DWORD id, AttrValue value) {
    mustSucceed(AttrBagSet(m_bag.get(), id, value));
    return *this;
  }
  ParaSet& list(IQVynListTemplate* list, LONG level, LONG start = VYN_LIST_CONTINUE) {
    set(VYN_PAP_LIST_TEMPLATE, reinterpret_cast<AttrValue>(list));
    set(VYN_PAP_LIST_LEVEL, static_cast<DWORD>(level));
    return set(VYN_PAP_LIST_START, static_cast<DWORD>(start));
  }
  ParaSet& style(IQStyle* style) { return set(kAttrBaseId, reinterpret_cast<AttrValue>(static_cast<IUnknown*>(style))); }
  QAttrBag* get() const { return m_bag.get(); }

 private:
  platform::ComPtr<QAttrBag> m_bag;
};

// Level records that own their texts; freed with the object.
class Levels {
 public:
  explicit Levels(int count, LONG startAt = 1) : m_records(static_cast<size_t>(count)) {
    for (int i = 0; i < count; ++i) {
      m_records[i].startAt = startAt;
      std::u16string text = u"%" + std::u16string(1, static_cast<char16_t>(u'1' + i)) + u".";
      m_records[i].text = SysAllocString(text.c_str());
      m_records[i].placeholders[i] = 2;
    }
  }
  ~Levels() { VynFreeListLevelRecords(m_records.data(), static_cast<UINT>(m_records.size())); }
  Levels(const Levels&) = delete;
  Levels& operator=(const Levels&) = delete;

  ListLevelRecord& operator[](int i) { return m_records[static_cast<size_t>(i)]; }
  const ListLevelRecord* data() const { return m_records.data(); }
  UINT count() const { return static_cast<UINT>(m_records.size()); }
  // Level restarts after the named level only.
  void restartAfter(int level, int after) { m_records[level].styleWord |= 1u | (static_cast<DWORD>(after) << 8); }

 private:
  std::vector<ListLevelRecord> m_records;
};

class ListHost final : public IQVynDocument, public IQTextEditListener {
 public:
  explicit ListHost(int paragraphs = 0) {
    mustSucceed(_qmx_CreateDataLayer(layer.put()));
    mustSucceed(_qmx_CreateTransactionTool(tool.put(), layer.get(), nullptr));
    mustSucceed(_TxCreateTextStream(layer.get(), static_cast<IQTextEditListener*>(this), stream.put()));
    mustSucceed(_TxCreateRangeClassMgr(layer.get(), classes.put(), classSink.put()));
    mustSucceed(_qmx_CreateStyleSheet(layer.get(), sheet.put()));
    mustSucceed(CreateListTemplateService(classes.get(), this, service.put()));
    mustSucceed(classes->GetClass(VYN_RANGE_CLASS_LIST_ENTRIES, entries.put()));
    addParagraphs(paragraphs);
    commit();
  }
  ~ListHost() {
    service = nullptr;
    entries = nullptr;
    stream = nullptr;
    classSink = nullptr;
    classes = nullptr;
    sheet = nullptr;
    tool = nullptr;
    if (layer) layer->CommitStep(QMX_COMMIT_FORGET);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }

  // IQVynDocument
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch** document) override {
    *document = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) override {
    *service = nullptr;
    IUnknown* found = nullptr;
    if (iid == IID_IQVynDocEventHub && !withoutHub) found = &hub;
    if (iid == IID_IQTextStream) found = stream.get();
    if (iid == IID_IQRangeClassMgr) found = classes.get();
    if (!found) return E_NOINTERFACE;
    found->AddRef();
    *service = found;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool** out) override {
    tool->AddRef();
    *out = tool.get();
    return S_OK;
  }

  // IQTextEditListener
  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP g, CCP c, DWORD f) override {
    return classSink ? classSink->OnTextInserted(g, c, f) : S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP g, CCP c, DWORD f) override {
    return classSink ? classSink->OnTextDeleted(g, c, f) : S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP g, CCP c, DWORD, QAttrBag* before, QAttrBag* after) override {
    ++paraChanges;
    return ApplyListMembership(before, after, g + c - 1);
  }
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP, CCP, DWORD) override { return S_OK; }

  // Appends paragraphs "x" with an empty paragraph set.
  void addParagraphs(int count) {
    ParaSet plain;
    for (int i = 0; i < count; ++i) {
      GCP end = stream->GetLength();
      mustSucceed(stream->ReplaceText(end, 0, u"x", 1, nullptr));
      mustSucceed(stream->InsertParagraphEnd(end + 1, 13, nullptr, plain.get(), FALSE));
    }
  }
  // Merges the set into paragraph i's properties.
  HRESULT format(int paragraph, const ParaSet& set, DWORD mode = TX_PROPS_MERGE) {
    TxSpan span{2 * paragraph, 2};
    return stream->ApplyParaProps(&span, 1, set.get(), mode);
  }
  void number(int paragraph, IQVynListTemplate* list, LONG level, LONG start = VYN_LIST_CONTINUE) {
    mustSucceed(format(paragraph, ParaSet().list(list, level, start)));
  }
  void erase(int paragraph) {
    TxSpan span{2 * paragraph, 2};
    mustSucceed(stream->DeleteSpans(&span, 1));
  }
  void commit() { mustSucceed(layer->CommitStep(QMX_COMMIT)); }

  // The number the paragraph shows at its level, -2 when it has no entry.
  LONG shown(IQVynListTemplate* list, int paragraph) {
    ListNumberInfo info{};
    if (list->GetEntryNumber(markOf(paragraph), &info) != S_OK) return -2;
    return info.counters[info.level];
  }
  std::vector<LONG> shownAll(IQVynListTemplate* list, int paragraphs) {
    std::vector<LONG> numbers;
    for (int i = 0; i < paragraphs; ++i) numbers.push_back(shown(list, i));
    return numbers;
  }
  // The entry at a paragraph's mark, borrowed; null when none.
  vynlists::ListEntry* entryAt(int paragraph) {
    platform::ComPtr<IQRangeClass> range;
    if (entries->FindRangeAt(markOf(paragraph), range.put()) != S_OK) return nullptr;
    return vynlists::ListEntry::fromRange(range.get());
  }

  platform::ComPtr<IQVynListTemplate> create(const Levels& levels, const char16_t* name = nullptr) {
    platform::ComPtr<IQVynListTemplate> list;
    mustSucceed(service->CreateTemplate(levels.data(), levels.count(), 0, name, list.put()));
    return list;
  }

  // A style of the sheet with a paragraph set, based on base when given.
  IQStyle* addStyle(const char16_t* name, IQStyle* base = nullptr) {
    IQStyle* style = nullptr;
    mustSucceed(sheet->AddStyle(QMX_STYLE_USER_ID, name, 1, 0, &style));
    style->Release();  // the sheet keeps it
    ParaSet set;
    if (base) set.style(base);
    giveSet(style, set);
    return style;
  }
  // Installs the set as the style's own (the set keeps its reference too).
  void giveSet(IQStyle* style, const ParaSet& set) {
    mustSucceed(_qmx_BeforeModifyAtom(style));
    QSheetStyleLayout* fields = QSheetStyleLayoutOf(style);
    set.get()->AddRef();
    if (fields->bag) fields->bag->Release();
    fields->bag = set.get();
  }

  platform::ComPtr<IQDataLayer> layer;
  platform::ComPtr<IQTransactionTool> tool;
  platform::ComPtr<IQTextStream> stream;
  platform::ComPtr<IQRangeClassMgr> classes;
  platform::ComPtr<IQTextEditListener> classSink;
  platform::ComPtr<IQStyleSheet> sheet;
  platform::ComPtr<IQVynListTemplates> service;
  platform::ComPtr<IQRangeSet> entries;
  CountingHub hub;
  bool withoutHub = false;
  int paraChanges = 0;
  ULONG refs = 1;
};

}  // namespace liststest
