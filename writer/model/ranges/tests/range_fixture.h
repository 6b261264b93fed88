#pragma once

// A small word-processor document for the range tests: the real text store
// and range classes, with stand-ins for the core's document, its event hub,
// sub-documents and sections that follow the core's rules.
//
// Text (positions):
//   0  "First\r"      main text, paragraph 1
//   6  "Second\r"     main text, paragraph 2
//   13 U+00FE         end mark of the main story (span (0, 13))
//   14 "Head\r"       primary header (range class 0x1000F: (14, 5))
//   19 "Foot\r"       primary footer (range class 0x1000F: (19, 5))
//   24 U+00FE         end mark of the headers story (span (14, 10))
//   25 "\r"           the store's final mark, in no story

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <stdexcept>

#include "office/option_store.h"
#include "platform/base/com_ptr.h"
#include "writer/common/attr_sets.h"
#include "writer/ranges.h"

namespace vyn::testing {

// The test document is built and edited by calls that must succeed; a
// failure throws, which fails the test (or the benchmark) that made it.
inline void mustSucceed(HRESULT hr) {
  if (hr != S_OK) throw std::runtime_error("test document call failed");
}

template <typename Interface>
class Fixed : public Interface {
 public:
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  LONG refs = 1;
};

// The document event hub: listeners in order of addition, removals during a
// firing carried out after it.
class TestHub final : public Fixed<IQVynDocEventHub> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE FireInsert(const TxChangeRecord* r) override {
    return fire(VYN_NOTIFY_INSERT, [&](IQTextChangeListener* l) { return l->OnInsert(r); });
  }
  HRESULT STDMETHODCALLTYPE FireDelete(const TxChangeRecord* r) override {
    return fire(VYN_NOTIFY_DELETE, [&](IQTextChangeListener* l) { return l->OnDelete(r); });
  }
  HRESULT STDMETHODCALLTYPE FireChange(const TxChangeRecord* r) override {
    return fire(VYN_NOTIFY_CHANGE, [&](IQTextChangeListener* l) { return l->OnChange(r); });
  }
  HRESULT STDMETHODCALLTYPE FireFormatChange(DWORD flags) override {
    return fire(VYN_NOTIFY_FORMAT, [&](IQTextChangeListener* l) { return l->OnFormatChange(flags); });
  }
  HRESULT STDMETHODCALLTYPE FireReplace(GCP, GCP, LONG, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddListener(DWORD mask, void*, IQTextChangeListener* listener) override {
    masks.push_back(mask);
    entries.push_back({mask, listener});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveListener(IQTextChangeListener* listener) override {
    for (auto& e : entries)
      if (e.listener == listener) {
        if (firing) {
          e.listener = nullptr;
        } else {
          entries.erase(std::find_if(entries.begin(), entries.end(),
                                     [&](const Entry& x) { return x.listener == listener; }));
        }
        return S_OK;
      }
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE SetSuppressed(BOOL) override { return S_OK; }

  bool registered(IQTextChangeListener* listener) const {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.listener == listener; });
  }
  size_t count() const { return entries.size(); }

  struct Entry {
    DWORD mask;
    IQTextChangeListener* listener;
  };
  std::vector<Entry> entries;
  std::vector<DWORD> masks;
  bool firing = false;

 private:
  template <class F>
  HRESULT fire(DWORD bit, F call) {
    bool outer = !firing;
    firing = true;
    HRESULT hr = S_OK;
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].listener != nullptr && (entries[i].mask & bit)) hr = call(entries[i].listener);
    if (outer) {
      firing = false;
      entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.listener; }),
                    entries.end());
    }
    return hr;
  }
};

// The sub-documents over the stories range class.
class TestSubDocs final : public Fixed<IQVynSubDocuments> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE GetSubDocInfo(LONG index, TxSpan* span) override {
    if (index < 0 || index > 7 || !stories[index]) {
      *span = {-1, 0};
      return S_FALSE;
    }
    return stories[index]->GetSpan(span);
  }
  HRESULT STDMETHODCALLTYPE FindSubDoc(GCP position, LONG* index) override {
    ++findCalls;
    if (position == failAt) return E_FAIL;
    for (LONG i = 0; i < 8; ++i) {
      if (!stories[i]) continue;
      TxSpan s;
      stories[i]->GetSpan(&s);
      if (s.gcp <= position && position <= s.gcp + s.ccp) {
        *index = i;
        return S_OK;
      }
    }
    *index = VYN_STORY_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnsureSubDoc(LONG, TxSpan*) override { return E_NOTIMPL; }

  platform::ComPtr<IQRangeClass> stories[8];
  int findCalls = 0;
  GCP failAt = -1;
};

// Clears a story of the sub-documents when its range is swallowed.
class StoryRemoval final : public Fixed<IQRangeClassListener> {
 public:
  explicit StoryRemoval(TestSubDocs& docs) : m_docs(docs) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE OnRangeRemoved(IQRangeClass* range) override {
    for (auto& s : m_docs.stories)
      if (s.get() == range) s = nullptr;
    return S_OK;
  }

 private:
  TestSubDocs& m_docs;
};

class TestSections final : public Fixed<IQVynSections> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  LONG STDMETHODCALLTYPE GetCount() override { return count; }
  HRESULT STDMETHODCALLTYPE InsertSectionBreak(GCP position, QAttrBag* chpx, QAttrBag* papx, QAttrBag*,
                                               LONG* index) override {
    HRESULT hr = stream->InsertParagraphEnd(position, 12, chpx, papx, FALSE);
    if (SUCCEEDED(hr)) ++count;
    if (index) *index = count - 1;
    return hr;
  }
  // Without parts: one section (0, 13) without a bag. With parts: the
  // sections as listed (spans in order) with their bags.
  HRESULT STDMETHODCALLTYPE FindSectionAt(GCP position, LONG* index) override {
    *index = 0;
    for (size_t i = 0; i < parts.size(); ++i)
      if (parts[i].span.gcp <= position) *index = static_cast<LONG>(i);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSectionRange(LONG index, TxSpan* span) override {
    if (parts.empty()) {
      *span = {0, 13};
      return S_OK;
    }
    if (index < 0 || index >= static_cast<LONG>(parts.size())) return E_INVALIDARG;
    *span = parts[static_cast<size_t>(index)].span;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSectionBag(LONG index, QAttrBag** bag) override {
    *bag = nullptr;
    if (index < 0 || index >= static_cast<LONG>(parts.size())) return E_NOTIMPL;
    *bag = parts[static_cast<size_t>(index)].bag.get();
    (*bag)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSectionBag(LONG index, QAttrBag* bag, LONG) override {
    if (index < 0 || index >= static_cast<LONG>(parts.size())) return E_NOTIMPL;
    written.push_back(index);
    if (bag != nullptr) writtenStarts.push_back(static_cast<LONG>(AttrBagGetInherited(bag, 0xE0000008, nullptr)));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSection(LONG, IUnknown** section) override {
    *section = nullptr;
    return E_NOTIMPL;
  }
  // Section 0 shows the primary header (14, 5) and the primary footer (19, 5).
  HRESULT STDMETHODCALLTYPE FindHeaderFooterAt(GCP position, LONG* section, LONG* item) override {
    *section = 0;
    if (position >= 14 && position < 19) *item = 0;
    else if (position >= 19 && position < 24) *item = 3;
    else return E_FAIL;
    return S_OK;
  }

  struct Part {
    TxSpan span;
    platform::ComPtr<QAttrBag> bag;
  };
  IQTextStream* stream = nullptr;
  LONG count = 1;
  std::vector<Part> parts;
  std::vector<LONG> written;
  std::vector<LONG> writtenStarts;  // the section start (0xE0000008) of each written bag
};

// The document: its text-edit sink tells the range classes first, then the
// hub, as the core's fan-out does.
class TestDoc final : public Fixed<IQVynDocument>, public IQTextEditListener {
 public:
  TestDoc() {
    mustSucceed(_qmx_CreateDataLayer(layer.put()));
    mustSucceed(_qmx_CreateTransactionTool(tool.put(), layer.get(), nullptr));
    mustSucceed(_TxCreateTextStream(layer.get(), static_cast<IQTextEditListener*>(this), stream.put()));
    mustSucceed(_TxCreateRangeClassMgr(layer.get(), classes.put(), classSink.put()));
    sections.stream = stream.get();
    platform::ComPtr<IQRangeSet> stories;
    mustSucceed(classes->GetOrCreateClass(VYN_RANGE_CLASS_STORIES, &removal, stories.put()));
    platform::ComPtr<IQRangeSet> headers;
    mustSucceed(classes->GetOrCreateClass(VYN_RANGE_CLASS_HEADERS, nullptr, headers.put()));
    // Story 0 and story 2, each an empty range in front of its end mark.
    mark(0, 0xFE, TRUE);
    mustSucceed(stories->AddRange(0, 0, nullptr, subdocs.stories[0].put()));
    mark(1, 0xFE, TRUE);
    mustSucceed(stories->AddRange(1, 0, nullptr, subdocs.stories[2].put()));
    type(0, u"First");
    mark(5, 13);
    type(6, u"Second");
    mark(12, 13);
    type(14, u"Head");
    mark(18, 13);
    type(19, u"Foot");
    mark(23, 13);
    platform::ComPtr<IQRangeClass> header, footer;
    mustSucceed(headers->AddRange(14, 5, nullptr, header.put()));
    mustSucceed(headers->AddRange(19, 5, nullptr, footer.put()));
    // The document as built is where undo starts.
    mustSucceed(layer->CommitStep(QMX_COMMIT_FORGET));
    events.clear();
  }
  ~TestDoc() {
    for (auto& s : subdocs.stories) s = nullptr;
    stream = nullptr;
    classSink = nullptr;
    classes = nullptr;
  }

  // IUnknown for both faces; the automation _Document when the test gives one.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    *object = nullptr;
    if (iid == IID_IQVynSpanAdjuster && adjuster != nullptr) {
      adjuster->AddRef();
      *object = adjuster;
      return S_OK;
    }
    if (iid != IID__Document || automation == nullptr) return E_NOINTERFACE;
    automation->AddRef();
    *object = automation;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }

  // IQVynDocument
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch** document) override {
    *document = automation;
    if (automation) automation->AddRef();
    return automation ? S_OK : E_NOTIMPL;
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
    if (iid == IID_IQVynSubDocuments) found = &subdocs;
    if (iid == IID_IQVynSections) found = &sections;
    if (iid == IID_IQAttributeSet) found = options;
    for (auto& [serviceIid, service] : services)
      if (iid == serviceIid) found = service;
    if (found == nullptr) return E_NOINTERFACE;
    found->AddRef();
    *service = found;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool** out) override {
    tool->AddRef();
    *out = tool.get();
    return S_OK;
  }

  // IQTextEditListener (the stream's sink)
  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP g, CCP c, DWORD f) override {
    if (classSink) classSink->OnTextInserted(g, c, f);
    events.push_back({'i', g, c});
    TxChangeRecord r{g, c, f | extraFlags};
    HRESULT hr = hub.FireInsert(&r);
    return FAILED(insertResult) ? insertResult : hr;
  }
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP g, CCP c, DWORD f) override {
    if (classSink) classSink->OnTextDeleted(g, c, f);
    events.push_back({'d', g, c});
    TxChangeRecord r{g, c, f | extraFlags};
    return hub.FireDelete(&r);
  }
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP g, CCP c, DWORD f) override {
    TxChangeRecord r{g, c, f};
    return hub.FireChange(&r);
  }
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP g, CCP c, DWORD) override {
    events.push_back({'c', g, c});
    TxChangeRecord r{g, c, 0};
    return hub.FireChange(&r);
  }
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP g, CCP c, DWORD, QAttrBag*, QAttrBag*) override {
    events.push_back({'p', g, c});
    TxChangeRecord r{g, c, 0};
    return hub.FireChange(&r);
  }
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP g, CCP c, DWORD) override {
    TxChangeRecord r{g, c, 0};
    return hub.FireChange(&r);
  }

  void type(GCP at, const std::u16string& text) {
    mustSucceed(stream->ReplaceText(at, 0, text.data(), static_cast<LONG>(text.size()), nullptr));
  }
  void mark(GCP at, WCHAR ch, BOOL breakFlag = FALSE) {
    QAttrBag* chp = nullptr;
    QAttrBag* pap = nullptr;
    AttrBagCreate(GetCharAttrDefs(), &chp);
    AttrBagCreate(GetParaAttrDefs(), &pap);
    mustSucceed(stream->InsertParagraphEnd(at, ch, chp, pap, breakFlag));
    chp->Release();
    pap->Release();
  }
  void erase(GCP at, CCP count) {
    TxSpan span{at, count};
    mustSucceed(stream->DeleteSpans(&span, 1));
  }
  std::u16string text(GCP at, CCP count) {
    std::u16string out(static_cast<size_t>(count), u'\0');
    platform::ComPtr<IQTextReader> reader;
    TxSpan span{at, count};
    if (FAILED(stream->CreateReader(&span, reader.put()))) return u"";
    LONG read = 0;
    reader->ReadText(out.data(), count, &read);
    out.resize(static_cast<size_t>(read));
    return out;
  }
  std::u16string all() { return text(0, stream->GetLength() + 1); }
  TxSpan story(LONG index) {
    TxSpan s{-1, 0};
    subdocs.GetSubDocInfo(index, &s);
    return s;
  }

  struct Event {
    char kind;
    GCP gcp;
    CCP ccp;
    bool operator==(const Event&) const = default;
  };

  platform::ComPtr<IQDataLayer> layer;
  platform::ComPtr<IQTransactionTool> tool;
  platform::ComPtr<IQTextStream> stream;
  platform::ComPtr<IQRangeClassMgr> classes;
  platform::ComPtr<IQTextEditListener> classSink;
  TestHub hub;
  TestSubDocs subdocs;
  StoryRemoval removal{subdocs};
  TestSections sections;
  IDispatch* automation = nullptr;
  IQVynSpanAdjuster* adjuster = nullptr;  // the deletion check, when a test gives one
  IQAttributeSet* options = nullptr;      // the document's options, when a test gives them
  std::vector<std::pair<IID, IUnknown*>> services;  // further document services a test gives
  std::vector<Event> events;
  DWORD extraFlags = 0;
  HRESULT insertResult = S_OK;  // a failure here makes every insertion fail
  bool withoutHub = false;
};

inline std::ostream& operator<<(std::ostream& os, const TestDoc::Event& e) {
  return os << e.kind << "(" << e.gcp << "," << e.ccp << ")";
}

}  // namespace vyn::testing
