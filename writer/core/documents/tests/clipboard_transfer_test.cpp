// Copy and paste through the clipboard filters: the data object a copy
// builds, the fan-out of one element stream into every writer, the choice
// of the pasted format, and the private and system clipboards.

#include "writer/core/documents/clipboard_transfer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/storage/storage.h"
#include "platform/user/clipboard.h"
#include "writer/core/documents/clip_data_object.h"
#include "writer/core/documents/tests/offered_data.h"

using namespace vyn::documents;
using doctest::offeredData;

namespace {

// What one writer received.
struct Received {
  std::vector<std::string> events;
};

// A writer's acceptor: records the stream; may refuse one element id.
class WriterAcceptor final : public IQAcceptor {
 public:
  WriterAcceptor(Received* into, DWORD refuse, HRESULT refusal) : m_into(into), m_refuse(refuse), m_refusal(refusal) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE BeginElement(DWORD id) override {
    if (id == m_refuse) return m_refusal;
    m_into->events.push_back("<" + std::to_string(id));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetAttributes(IQAttrList*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT*) override {
    m_into->events.push_back("v");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EndElement(DWORD id) override {
    m_into->events.push_back(">" + std::to_string(id));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG) override {
    m_into->events.push_back("begin");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EndDocument(LONG) override {
    m_into->events.push_back("end");
    return S_OK;
  }

 private:
  ULONG m_refs = 1;
  Received* m_into;
  DWORD m_refuse;
  HRESULT m_refusal;
};

// A document source: elements 1 > 2 > 3 with a value in 3.
class Source final : public IQSource {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Transfer(IQAcceptor* a) override {
    ++transfers;
    a->BeginDocument(0);
    a->BeginElement(1);
    HRESULT hr = a->BeginElement(2);
    if (hr == E_ABORT || hr == E_ACCESSDENIED) return hr;
    a->BeginElement(3);
    VARIANT v;
    VariantInit(&v);
    a->AddValue(&v);
    a->EndElement(3);
    a->EndElement(2);
    a->EndElement(1);
    a->EndDocument(0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Close() override {
    ++closes;
    return S_OK;
  }
  int transfers = 0, closes = 0;
};

// One registration of the clipboard registry double.
struct ClipFilter {
  std::u16string name, pattern;
  DWORD flags;       // QFILTER_IMPORT or QFILTER_EXPORT, with QFILTER_CLIPBOARD
  DWORD media;       // medium kinds it takes
  DWORD refuse = 0;  // an element id the writer refuses
  HRESULT refusal = E_FAIL;
};

class ClipEntry final : public IQFilterEntry {
 public:
  ClipEntry(const ClipFilter& f, std::map<std::u16string, Received>* received, std::vector<std::u16string>* pasted)
      : m_filter(f), m_received(received), m_pasted(pasted) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetName(BSTR* v) override { return text(m_filter.name, v); }
  HRESULT STDMETHODCALLTYPE GetPattern(BSTR* v) override { return text(m_filter.pattern, v); }
  HRESULT STDMETHODCALLTYPE GetDescription(BSTR* v) override { return text(u"", v); }
  HRESULT STDMETHODCALLTYPE Transfer(FilterMedium* medium, IUnknown*, IUnknown* document) override {
    if ((m_filter.flags & QFILTER_EXPORT) != 0) {
      platform::ComPtr<IQSource> source;
      document->QueryInterface(IID_IQSource, source.putVoid());
      if (!source || medium->kind != 4 || medium->value == nullptr) return E_FAIL;
      auto* writer = new WriterAcceptor(&(*m_received)[m_filter.name], m_filter.refuse, m_filter.refusal);
      HRESULT hr = source->Transfer(writer);
      writer->Release();
      return hr;
    }
    m_pasted->push_back(m_filter.name);
    return S_OK;
  }

 private:
  static HRESULT text(const std::u16string& s, BSTR* v) {
    *v = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(s.data()), static_cast<UINT>(s.size()));
    return S_OK;
  }
  ULONG m_refs = 1;
  ClipFilter m_filter;
  std::map<std::u16string, Received>* m_received;
  std::vector<std::u16string>* m_pasted;
};

class ClipEnum final : public IQFilterEnum {
 public:
  explicit ClipEnum(std::vector<IQFilterEntry*> entries) : m_entries(std::move(entries)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) {
      for (size_t i = m_at; i < m_entries.size(); ++i) m_entries[i]->Release();
      delete this;
    }
    return left;
  }
  HRESULT STDMETHODCALLTYPE Next(ULONG, IQFilterEntry** out, ULONG* fetched) override {
    if (m_at >= m_entries.size()) {
      if (fetched) *fetched = 0;
      return S_FALSE;
    }
    *out = m_entries[m_at++];
    if (fetched) *fetched = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reset() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Clone(IQFilterEnum**) override { return E_NOTIMPL; }

 private:
  ULONG m_refs = 1;
  std::vector<IQFilterEntry*> m_entries;
  size_t m_at = 0;
};

class ClipRegistry final : public IQFilterService {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE FindFilter(const WCHAR* name, DWORD kind, DWORD flags, IQFilterEntry** entry) override {
    *entry = nullptr;
    for (const ClipFilter& f : filters) {
      if (f.name != reinterpret_cast<const char16_t*>(name) || (f.flags & 3) != (flags & 3) || (f.media & kind) == 0)
        continue;
      *entry = new ClipEntry(f, &received, &pasted);
      return S_OK;
    }
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE FindImporter(FilterMedium*, IQFilterEntry**) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE EnumFilters(DWORD, DWORD flags, IQFilterEnum** out) override {
    std::vector<IQFilterEntry*> entries;
    for (const ClipFilter& f : filters)
      if (f.flags == flags) entries.push_back(new ClipEntry(f, &received, &pasted));
    *out = new ClipEnum(std::move(entries));
    return S_OK;
  }
  std::vector<ClipFilter> filters;
  std::map<std::u16string, Received> received;
  std::vector<std::u16string> pasted;
};

// The shell's clipboard: holds one object and counts what is done to it.
class SystemClipboard final : public IQClipboardService {
 public:
  ~SystemClipboard() {
    if (held) held->Release();
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetClipboard(IUnknown** out) override {
    *out = held;
    if (held) held->AddRef();
    return held ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE SetClipboard(IUnknown* object) override {
    ++sets;
    object->AddRef();
    if (held) held->Release();
    held = object;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FlushClipboard() override {
    ++flushes;
    if (held) held->Release();
    held = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE IsCurrentClipboard(IUnknown* object) override { return object == held ? 1 : 0; }
  IUnknown* held = nullptr;
  int sets = 0, flushes = 0;
};

constexpr DWORD kImport = QFILTER_IMPORT | QFILTER_CLIPBOARD;
constexpr DWORD kExport = QFILTER_EXPORT | QFILTER_CLIPBOARD;

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registry.filters = {
        {u"Velmarin.XML.Clip", u"Velmarin XML", kExport, 4},
        {u"UnicodeText", u"CF_UNICODETEXT", kExport, 4},
        {u"Velmarin.XML.Clip", u"Velmarin XML", kImport, 4},
        {u"UnicodeText", u"CF_UNICODETEXT", kImport, 1 | 4},
    };
    ASSERT_EQ(clip.init([this](IQFilterService** out) { *out = &registry; return S_OK; }, &system), S_OK);
  }
  std::vector<CLIPFORMAT> offered(IDataObject* data) {
    std::vector<CLIPFORMAT> formats;
    platform::ComPtr<IEnumFORMATETC> all;
    EXPECT_EQ(data->EnumFormatEtc(DATADIR_GET, all.put()), S_OK);
    FORMATETC f{};
    while (all->Next(1, &f, nullptr) == S_OK) formats.push_back(f.cfFormat);
    return formats;
  }
  ClipRegistry registry;
  SystemClipboard system;
  ClipboardTransfer clip;
  Source source;
};

TEST_F(ClipboardTest, StandardNamesTakeTheirIdsAndOthersAreRegistered) {
  EXPECT_EQ(ClipboardFormatOf(u"CF_UNICODETEXT"), 13u);
  EXPECT_EQ(ClipboardFormatOf(u"CF_TEXT"), 1u);
  EXPECT_EQ(ClipboardFormatOf(u"CF_LOCALE"), 16u);
  UINT own = ClipboardFormatOf(u"Velmarin XML");
  EXPECT_GE(own, 0xC000u);
  EXPECT_EQ(ClipboardFormatOf(u"Velmarin XML"), own);
  EXPECT_NE(ClipboardFormatOf(u"cf_text"), 1u) << "names compare exactly";
}

TEST_F(ClipboardTest, ACopyOffersEveryExportFormatInListOrder) {
  ASSERT_EQ(clip.copyToClipboard(4, &source), S_OK);
  EXPECT_EQ(system.flushes, 1);
  EXPECT_EQ(system.sets, 1);
  platform::ComPtr<IDataObject> data;
  ASSERT_EQ(system.held->QueryInterface(IID_IDataObject, data.putVoid()), S_OK);
  EXPECT_EQ(offered(data.get()),
            (std::vector<CLIPFORMAT>{static_cast<CLIPFORMAT>(ClipboardFormatOf(u"Velmarin XML")), 13}));
  EXPECT_EQ(source.transfers, 1) << "the source is walked once for all writers";
  EXPECT_EQ(source.closes, 1);
  const std::vector<std::string> whole = {"begin", "<1", "<2", "<3", "v", ">3", ">2", ">1", "end"};
  EXPECT_EQ(registry.received[u"Velmarin.XML.Clip"].events, whole);
  EXPECT_EQ(registry.received[u"UnicodeText"].events, whole);
}

TEST_F(ClipboardTest, AWriterRefusingAnElementSkipsItWhileTheOthersGoOn) {
  registry.filters[1].refuse = 2;
  ASSERT_EQ(clip.copyToClipboard(4, &source), S_OK);
  EXPECT_EQ(registry.received[u"Velmarin.XML.Clip"].events,
            (std::vector<std::string>{"begin", "<1", "<2", "<3", "v", ">3", ">2", ">1", "end"}));
  EXPECT_EQ(registry.received[u"UnicodeText"].events, (std::vector<std::string>{"begin", "<1", ">1", "end"}))
      << "element 2 and its child are skipped";
}

TEST_F(ClipboardTest, AFailingCopyLeavesTheClipboardAsItWas) {
  ClipDataObject* before = ClipDataObject::create();
  system.SetClipboard(before);
  before->Release();
  system.sets = 0;
  struct Case {
    const char* what;
    DWORD kind;
    DWORD refuse;
    HRESULT refusal;
    HRESULT expected;
  };
  const Case cases[] = {
      {"medium kind 1", 1, 0, S_OK, VYN_E_NO_CLIPBOARD_FORMAT},
      {"an aborting writer", 4, 2, E_ABORT, E_ABORT},
      {"a refusing writer", 4, 2, E_ACCESSDENIED, E_ACCESSDENIED},
  };
  for (const Case& c : cases) {
    registry.filters[1].refuse = c.refuse;
    registry.filters[1].refusal = c.refusal;
    EXPECT_EQ(clip.copyToClipboard(c.kind, &source), c.expected) << c.what;
    EXPECT_EQ(system.held, static_cast<IUnknown*>(before)) << c.what;
    EXPECT_EQ(system.flushes, 0) << c.what;
    EXPECT_EQ(system.sets, 0) << c.what;
  }
  // A writer for the medium exists but only kind 4 can be made.
  registry.filters[0].media = registry.filters[1].media = 1 | 4;
  registry.filters[1].refuse = 0;
  EXPECT_EQ(clip.copyToClipboard(1, &source), E_NOTIMPL);
  EXPECT_EQ(system.held, static_cast<IUnknown*>(before));
}

TEST_F(ClipboardTest, ThePasteFollowsTheOfferedOrder) {
  const UINT xml = ClipboardFormatOf(u"Velmarin XML");
  struct Case {
    std::vector<UINT> offered;
    HRESULT expected;
    std::vector<std::u16string> pasted;
  };
  const Case cases[] = {
      {{13, xml}, S_OK, {u"UnicodeText"}},
      {{xml, 13}, S_OK, {u"Velmarin.XML.Clip"}},
      {{0xC0FE, 2}, VYN_E_NO_CLIPBOARD_FORMAT, {}},
      {{}, VYN_E_NO_CLIPBOARD_FORMAT, {}},
  };
  for (const Case& c : cases) {
    registry.pasted.clear();
    platform::ComPtr<IDataObject> data = offeredData(c.offered);
    Received into;
    auto* target = new WriterAcceptor(&into, 0, S_OK);
    EXPECT_EQ(clip.pasteFromDataObject(target, data.get()), c.expected);
    EXPECT_EQ(registry.pasted, c.pasted);
    EXPECT_TRUE(into.events.empty());
    target->Release();
    EXPECT_EQ(clip.pasteFromDataObject(nullptr, data.get()), c.expected) << "the question alone";
  }
}

TEST_F(ClipboardTest, TheFlushedPrivateClipboardOffersNothing) {
  ASSERT_EQ(clip.copyToPrivateClipboard(4, &source), S_OK);
  Received into;
  auto* target = new WriterAcceptor(&into, 0, S_OK);
  EXPECT_EQ(clip.pasteFromPrivateClipboard(target), S_OK);
  EXPECT_EQ(registry.pasted, std::vector<std::u16string>{u"Velmarin.XML.Clip"});
  ASSERT_EQ(clip.privateClipboard()->FlushClipboard(), S_OK);
  EXPECT_EQ(clip.pasteFromPrivateClipboard(target), VYN_E_NO_CLIPBOARD_FORMAT);
  target->Release();
  EXPECT_EQ(system.sets, 0) << "the system clipboard is not touched";
  platform::ComPtr<IUnknown> held;
  ASSERT_EQ(clip.privateClipboard()->GetClipboard(held.put()), S_OK);
  EXPECT_EQ(clip.privateClipboard()->IsCurrentClipboard(held.get()), 1);
  EXPECT_EQ(clip.privateClipboard()->IsCurrentClipboard(nullptr), 0);
}

}  // namespace
