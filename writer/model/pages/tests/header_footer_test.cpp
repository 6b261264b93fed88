#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "writer/components.h"
#include "writer/model/pages/header_footer.h"
#include "writer/model/pages/automation_calls.h"
#include "writer/model/pages/page_numbers.h"
#include "writer/model/pages/tests/pages_fixture.h"
#include "writer/core/stories/tests/story_host.h"

namespace vyn::testing {
namespace {

constexpr DWORD kStoryAttr[] = {24, 26, 22, 25, 27, 23};

class TestStory final : public Counted<IQVynStory> {
 public:
  TestStory(LONG start, LONG length) : start(start), length(length) {}
  HRESULT STDMETHODCALLTYPE GetSpan(LONG* s, LONG* l) override {
    *s = start;
    *l = length;
    return S_OK;
  }
  LONG start, length;
};

class TestSectionList;

class TestSet final : public Counted<IQVynHeaderFooterSet> {
 public:
  TestSet(TestSectionList* list, LONG section) : list(list), section(section) {}
  HRESULT STDMETHODCALLTYPE AttachStory(LONG, IQVynStory*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateStory(LONG kind, IQVynStory** story) override;
  HRESULT STDMETHODCALLTYPE RemoveStory(LONG kind) override;
  HRESULT STDMETHODCALLTYPE FindStory(LONG kind, IQVynStory** story) override;
  HRESULT STDMETHODCALLTYPE GetSwitchA(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSwitchB(LONG*) override { return E_NOTIMPL; }
  TestSectionList* list;
  LONG section;
};

// Section bags and their header/footer sets; stories are numbered in order
// of creation, each three characters long.
class TestSectionList final : public Counted<IQVynSections> {
 public:
  explicit TestSectionList(int count) {
    for (int i = 0; i < count; ++i) {
      QAttrBag* bag = nullptr;
      AttrBagCreate(GetSectAttrDefs(), &bag);
      bags.push_back(bag);
      sets.push_back(std::make_unique<TestSet>(this, i));
    }
  }
  ~TestSectionList() {
    for (QAttrBag* bag : bags) bag->Release();
  }
  LONG STDMETHODCALLTYPE GetCount() override { return static_cast<LONG>(bags.size()); }
  HRESULT STDMETHODCALLTYPE InsertSectionBreak(GCP, QAttrBag*, QAttrBag*, QAttrBag*, LONG*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE FindSectionAt(GCP, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSectionRange(LONG, TxSpan*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSectionBag(LONG index, QAttrBag** bag) override {
    if (index < 0 || index >= GetCount()) return E_INVALIDARG;
    bags[index]->AddRef();
    if (*bag != nullptr) (*bag)->Release();
    *bag = bags[index];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSectionBag(LONG index, QAttrBag* bag, LONG) override {
    if (index < 0 || index >= GetCount()) return E_INVALIDARG;
    AttrBagMakeUnique(&bags[index]);
    return AttrBagCopyInto(bag, bags[index]);
  }
  HRESULT STDMETHODCALLTYPE GetSection(LONG index, IUnknown** section) override {
    if (index < 0 || index >= GetCount()) return E_INVALIDARG;
    sets[index]->AddRef();
    *section = sets[index].get();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FindHeaderFooterAt(GCP, LONG*, LONG*) override { return E_NOTIMPL; }

  IQVynStory* own(LONG section, LONG kind) {
    AttrValue* slot = AttrBagLookup(bags[section], kKindInterface | kStoryAttr[kind]);
    return slot != nullptr ? storyOfValue(*slot) : nullptr;
  }

  std::vector<QAttrBag*> bags;
  std::vector<std::unique_ptr<TestSet>> sets;
  std::vector<std::unique_ptr<TestStory>> stories;
  IQTextStream* stream = nullptr;
};

HRESULT TestSet::CreateStory(LONG kind, IQVynStory** story) {
  IQVynStory* found = list->own(section, kind);
  if (found == nullptr) {
    LONG start = 100 + 3 * static_cast<LONG>(list->stories.size());
    LONG length = 3;
    if (list->stream != nullptr) {
      // A new story is one paragraph mark at the end of the text.
      start = list->stream->GetLength();
      length = 1;
      QAttrBag* chp = nullptr;
      QAttrBag* pap = nullptr;
      AttrBagCreate(GetCharAttrDefs(), &chp);
      AttrBagCreate(GetParaAttrDefs(), &pap);
      list->stream->InsertParagraphEnd(start, 13, chp, pap, FALSE);
      chp->Release();
      pap->Release();
    }
    list->stories.push_back(std::make_unique<TestStory>(start, length));
    found = list->stories.back().get();
    AttrBagMakeUnique(&list->bags[section]);
    AttrBagSet(list->bags[section], kKindInterface | kStoryAttr[kind], reinterpret_cast<AttrValue>(found));
  }
  found->AddRef();
  *story = found;
  return S_OK;
}

HRESULT TestSet::RemoveStory(LONG kind) {
  AttrBagMakeUnique(&list->bags[section]);
  AttrBagRemove(list->bags[section], kKindInterface | kStoryAttr[kind]);
  return S_OK;
}

HRESULT TestSet::FindStory(LONG kind, IQVynStory** story) {
  *story = list->own(section, kind);
  if (*story != nullptr) (*story)->AddRef();
  return S_OK;
}

class SectionObject final : public Counted<IDispatch> {
 public:
  explicit SectionObject(LONG index) : index(index) {}
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    if (std::u16string(names[0]) != u"Index") return DISP_E_UNKNOWNNAME;
    ids[0] = 7;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                   UINT*) override {
    result->vt = VT_I4;
    result->lVal = index;
    return S_OK;
  }
  LONG index;
};

class HeaderFooterTest : public ::testing::Test {
 protected:
  HeaderFooterTest() : list(2), first(1), second(2) { document.sectionList = &list; }

  platform::ComPtr<HeadersFooters> collection(SectionObject* section, bool headers) {
    IDispatch* made = nullptr;
    auto create = headers ? &CreateApiHeaders : &CreateApiFooters;
    EXPECT_EQ(create(&parent, &application, &document, list.sets[section->index - 1].get(), section, &made), S_OK);
    platform::ComPtr<HeadersFooters> typed;
    made->QueryInterface(IID_HeadersFooters, typed.putVoid());
    made->Release();
    return typed;
  }
  ~HeaderFooterTest() override {
    list.stream = nullptr;
    document.textStream = nullptr;
  }
  // Stories then live in a real text stream.
  void useStream() {
    ASSERT_EQ(_TxCreateTextStream(document.base.layer.get(), &sink, stream.put()), S_OK);
    list.stream = stream.get();
    document.textStream = stream.get();
  }
  void setSect(DWORD index, LONG value) {
    AttrBagMakeUnique(&list.bags[0]);
    AttrBagSet(list.bags[0], plainId(index), static_cast<AttrValue>(value));
  }
  platform::ComPtr<HeaderFooter> item(SectionObject* section, bool headers, LONG index) {
    platform::ComPtr<HeaderFooter> hf;
    EXPECT_EQ(collection(section, headers)->Item(index, hf.put()), S_OK);
    return hf;
  }

  StubDispatch parent;
  ComponentApplication application;
  PageDocument document;
  TestSectionList list;
  SectionObject first, second;
  QuietSink sink;
  platform::ComPtr<IQTextStream> stream;
};

TEST_F(HeaderFooterTest, ItemsMapToKinds) {
  LONG count = 0;
  EXPECT_EQ(collection(&first, true)->get_Count(&count), S_OK);
  EXPECT_EQ(count, 3);
  struct Case {
    bool headers;
    LONG index;
    LONG isHeader;
    DWORD storyAttr;
  } cases[] = {{true, 1, -1, 24}, {true, 2, -1, 22}, {true, 3, -1, 26},
               {false, 1, 0, 25}, {false, 2, 0, 23}, {false, 3, 0, 27}};
  // Every kind is made to exist and its Range creates the kind's own story.
  setSect(48, 1);
  setSect(49, 1);
  for (const Case& c : cases) {
    auto hf = item(&first, c.headers, c.index);
    LONG index = 0, header = 1;
    EXPECT_EQ(hf->get_Index(&index), S_OK);
    EXPECT_EQ(hf->get_IsHeader(&header), S_OK);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(header, c.isHeader);
    IDispatch* range = nullptr;
    EXPECT_EQ(hf->get_Range(&range), S_OK);
    ASSERT_NE(range, nullptr);
    range->Release();
    EXPECT_NE(AttrBagLookup(list.bags[0], kKindInterface | c.storyAttr), nullptr) << c.storyAttr;
  }
  platform::ComPtr<HeaderFooter> none;
  EXPECT_EQ(collection(&first, true)->Item(4, none.put()), E_INVALIDARG);
  EXPECT_EQ(none.get(), nullptr);
}

TEST_F(HeaderFooterTest, PrimaryRangeCreatesHeaderAndFooterInOneStep) {
  auto header = item(&first, true, vynHeaderFooterPrimary);
  size_t before = document.undoNames().size();
  IDispatch* range = nullptr;
  ASSERT_EQ(header->get_Range(&range), S_OK);
  range->Release();
  auto names = document.undoNames();
  ASSERT_EQ(names.size(), before + 1);
  EXPECT_EQ(names.front(), u"Create HeaderFooter in HeaderFooter::get_Range");
  EXPECT_NE(list.own(0, 0), nullptr);
  EXPECT_NE(list.own(0, 3), nullptr);
  ASSERT_EQ(application.components.factory.spans.size(), 1u);
  EXPECT_EQ(application.components.factory.spans[0], (std::pair<LONG, LONG>(100, 102)));
  // A second call creates nothing.
  ASSERT_EQ(header->get_Range(&range), S_OK);
  range->Release();
  EXPECT_EQ(document.undoNames().size(), before + 1);
  EXPECT_EQ(list.stories.size(), 2u);
}

TEST_F(HeaderFooterTest, FirstPageKindsFollowTheSectionSetting) {
  auto header = item(&first, true, vynHeaderFooterFirstPage);
  auto footer = item(&first, false, vynHeaderFooterFirstPage);
  IDispatch* range = reinterpret_cast<IDispatch*>(&parent);
  EXPECT_EQ(header->get_Range(&range), S_OK);
  EXPECT_EQ(range, nullptr);
  EXPECT_TRUE(list.stories.empty());
  EXPECT_EQ(header->put_Exists(-1), S_OK);
  EXPECT_EQ(document.undoNames().front(), u"HeaderFooter::put_Exists");
  LONG exists = 0;
  EXPECT_EQ(footer->get_Exists(&exists), S_OK);
  EXPECT_EQ(exists, -1);
  EXPECT_EQ(header->get_Range(&range), S_OK);
  ASSERT_NE(range, nullptr);
  range->Release();
  EXPECT_EQ(header->put_Exists(1), S_OK);
  EXPECT_EQ(static_cast<LONG>(*AttrBagLookup(list.bags[0], plainId(48))), 0);
  EXPECT_EQ(footer->get_Exists(&exists), S_OK);
  EXPECT_EQ(exists, 0);
}

TEST_F(HeaderFooterTest, LinkToPreviousOfTheSecondSection) {
  useStream();
  IDispatch* range = nullptr;
  item(&first, true, vynHeaderFooterPrimary)->get_Range(&range);
  range->Release();
  auto header = item(&second, true, vynHeaderFooterPrimary);
  LONG linked = 0;
  EXPECT_EQ(header->get_LinkToPrevious(&linked), S_OK);
  EXPECT_EQ(linked, -1);
  size_t before = document.undoNames().size();
  EXPECT_EQ(header->put_LinkToPrevious(0), S_OK);
  EXPECT_EQ(document.undoNames().size(), before + 1);
  EXPECT_EQ(document.undoNames().front(), u"VBA-HeaderFooter.put_LinkToPrevious");
  EXPECT_EQ(header->get_LinkToPrevious(&linked), S_OK);
  EXPECT_EQ(linked, 0);
  ASSERT_NE(list.own(1, 0), nullptr);
  EXPECT_NE(list.own(1, 0), list.own(0, 0));
  EXPECT_EQ(header->put_LinkToPrevious(-1), S_OK);
  EXPECT_EQ(list.own(1, 0), nullptr);
  EXPECT_NE(list.own(0, 0), nullptr);
}

std::u16string textOf(IQTextStream* stream, LONG start, LONG count) {
  std::u16string text(static_cast<size_t>(count), u'?');
  TxSpan span{start, count};
  platform::ComPtr<IQTextReader> reader;
  stream->CreateReader(&span, reader.put());
  reader->Seek(start);
  LONG copied = 0;
  reader->ReadText(reinterpret_cast<WCHAR*>(text.data()), count, &copied);
  text.resize(static_cast<size_t>(copied));
  return text;
}

// Unlinking copies section 1's header text into section 2's own story.
TEST_F(HeaderFooterTest, UnlinkingCopiesTheEarlierHeader) {
  useStream();
  IDispatch* range = nullptr;
  item(&first, true, vynHeaderFooterPrimary)->get_Range(&range);
  range->Release();
  // Section 1: header "Top\rLine\r" at 0, its footer mark behind it.
  stream->ReplaceText(0, 0, reinterpret_cast<const WCHAR*>(u"Line"), 4, nullptr);
  QAttrBag* chp = nullptr;
  QAttrBag* pap = nullptr;
  AttrBagCreate(GetCharAttrDefs(), &chp);
  AttrBagCreate(GetParaAttrDefs(), &pap);
  stream->InsertParagraphEnd(0, 13, chp, pap, FALSE);
  chp->Release();
  pap->Release();
  stream->ReplaceText(0, 0, reinterpret_cast<const WCHAR*>(u"Top"), 3, nullptr);
  list.stories[0]->length = 9;
  list.stories[1]->start = 9;
  ASSERT_EQ(textOf(stream.get(), 0, 9), u"Top\rLine\r");

  auto header = item(&second, true, vynHeaderFooterPrimary);
  EXPECT_EQ(header->put_LinkToPrevious(0), S_OK);
  IQVynStory* copy = list.own(1, 0);
  ASSERT_NE(copy, nullptr);
  LONG start = 0, length = 0;
  copy->GetSpan(&start, &length);
  EXPECT_EQ(start, 10);
  EXPECT_EQ(textOf(stream.get(), 10, 9), u"Top\rLine\r");
  EXPECT_EQ(stream->GetLength(), 19);  // the new story's own mark is gone
  // Changing the copy leaves section 1's header alone.
  stream->ReplaceText(10, 0, reinterpret_cast<const WCHAR*>(u"New "), 4, nullptr);
  EXPECT_EQ(textOf(stream.get(), 0, 9), u"Top\rLine\r");
}

// The bag (kind TX_READ_RUN or TX_READ_PARAGRAPH) in force at position.
AttrValue propAt(IQTextStream* stream, LONG position, DWORD kind, DWORD id) {
  TxSpan span{position, 1};
  platform::ComPtr<IQTextReader> reader;
  if (FAILED(stream->CreateReader(&span, reader.put())) || FAILED(reader->Seek(position))) return ~AttrValue{0};
  QAttrBag* bag = nullptr;
  if (reader->GetProps(&bag, kind, FALSE) != S_OK || bag == nullptr) return ~AttrValue{0};
  AttrValue value = AttrBagGetInherited(bag, id, nullptr);
  bag->Release();
  return value;
}

// The copy carries the character runs and paragraph properties of the
// earlier header, not only its characters.
TEST_F(HeaderFooterTest, UnlinkingCopiesTheFormatting) {
  useStream();
  IDispatch* range = nullptr;
  item(&first, true, vynHeaderFooterPrimary)->get_Range(&range);
  range->Release();
  stream->ReplaceText(0, 0, reinterpret_cast<const WCHAR*>(u"Line"), 4, nullptr);
  stream->InsertParagraphEnd(0, 13, nullptr, nullptr, FALSE);
  stream->ReplaceText(0, 0, reinterpret_cast<const WCHAR*>(u"Top"), 3, nullptr);
  list.stories[0]->length = 9;
  list.stories[1]->start = 9;
  constexpr DWORD kIndent = 0xE0000002;
  QAttrBag* bold = nullptr;
  QAttrBag* indent = nullptr;
  ASSERT_EQ(AttrBagCreate(_TxCharPropTable(), &bold), S_OK);
  ASSERT_EQ(AttrBagCreate(_TxParaPropTable(), &indent), S_OK);
  AttrBagSet(bold, TX_CHP_BOLD, 1);
  AttrBagSet(indent, kIndent, 720);
  TxSpan top{1, 2};  // "op" bold, "T" plain
  TxSpan line{4, 0};
  ASSERT_EQ(stream->ApplyCharProps(&top, 1, bold, TX_PROPS_MERGE), S_OK);
  ASSERT_EQ(stream->ApplyParaProps(&line, 1, indent, TX_PROPS_MERGE), S_OK);
  bold->Release();
  indent->Release();

  auto header = item(&second, true, vynHeaderFooterPrimary);
  ASSERT_EQ(header->put_LinkToPrevious(0), S_OK);
  ASSERT_EQ(textOf(stream.get(), 10, 9), u"Top\rLine\r");
  struct Case {
    const char* name;
    LONG offset;  // within the story
    DWORD kind;
    DWORD id;
    AttrValue value;
  };
  const Case cases[] = {
      {"plain first letter", 0, TX_READ_RUN, TX_CHP_BOLD, 0},
      {"bold run", 1, TX_READ_RUN, TX_CHP_BOLD, 1},
      {"bold run's end", 2, TX_READ_RUN, TX_CHP_BOLD, 1},
      {"plain mark", 3, TX_READ_RUN, TX_CHP_BOLD, 0},
      {"plain second paragraph", 5, TX_READ_RUN, TX_CHP_BOLD, 0},
      {"first paragraph not indented", 0, TX_READ_PARAGRAPH, kIndent, 0},
      {"second paragraph indented", 4, TX_READ_PARAGRAPH, kIndent, 720},
      {"second paragraph's mark", 8, TX_READ_PARAGRAPH, kIndent, 720},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(propAt(stream.get(), c.offset, c.kind, c.id), c.value) << c.name << " (source)";
    EXPECT_EQ(propAt(stream.get(), 10 + c.offset, c.kind, c.id), c.value) << c.name << " (copy)";
  }
  // The story after the copy (section 1's footer mark sits at 9) is left plain.
  EXPECT_EQ(propAt(stream.get(), 9, TX_READ_PARAGRAPH, kIndent), 0u);
}

TEST_F(HeaderFooterTest, FirstSectionHasNothingToLinkTo) {
  auto header = item(&first, true, vynHeaderFooterPrimary);
  IDispatch* range = nullptr;
  header->get_Range(&range);
  range->Release();
  size_t before = document.undoNames().size();
  EXPECT_EQ(header->put_LinkToPrevious(-1), S_OK);
  EXPECT_NE(list.own(0, 0), nullptr);
  EXPECT_EQ(document.undoNames().size(), before);
}

// Over the core's own section list and header stories: unlinking section 2's
// primary header copies section 1's header with its character runs and
// paragraph properties, and the copy is independent of the original.
TEST(HeaderFooterOverCore, UnlinkingCopiesTextAndFormatting) {
  storytest::StoryHost host;
  ASSERT_EQ(host.type(0, u"abc"), S_OK);
  host.begin();
  ASSERT_EQ(host.sections->InsertSectionBreak(1, nullptr, nullptr, nullptr, nullptr), S_OK);
  host.end();
  ASSERT_EQ(host.sections->GetCount(), 2);
  auto setOf = [&](LONG index) {
    IUnknown* item = nullptr;
    EXPECT_EQ(host.sections->GetSection(index, &item), S_OK);
    return platform::ComPtr<IQVynHeaderFooterSet>::adopt(static_cast<IQVynHeaderFooterSet*>(item));
  };
  auto spanOfKind = [&](LONG section) {
    TxSpan span{-1, -1};
    IQVynStory* story = nullptr;
    if (SUCCEEDED(setOf(section)->FindStory(vynHeaderFooterPrimary, &story)) && story != nullptr) {
      story->GetSpan(&span.gcp, &span.ccp);
      story->Release();
    }
    return span;
  };
  host.begin();
  IQVynStory* made = nullptr;
  ASSERT_EQ(setOf(0)->CreateStory(vynHeaderFooterPrimary, &made), S_OK);
  host.end();
  ASSERT_NE(made, nullptr);
  made->Release();
  TxSpan header = spanOfKind(0);
  ASSERT_EQ(header.ccp, 1);
  ASSERT_EQ(host.type(header.gcp, u"Top"), S_OK);
  QAttrBag* bold = nullptr;
  QAttrBag* indent = nullptr;
  ASSERT_EQ(AttrBagCreate(_TxCharPropTable(), &bold), S_OK);
  ASSERT_EQ(AttrBagCreate(_TxParaPropTable(), &indent), S_OK);
  AttrBagSet(bold, TX_CHP_BOLD, 1);
  AttrBagSet(indent, 0xE0000002, 360);
  host.begin();
  TxSpan letters{header.gcp + 1, 2};
  TxSpan paragraph{header.gcp, 0};
  EXPECT_EQ(host.stream->ApplyCharProps(&letters, 1, bold, TX_PROPS_MERGE), S_OK);
  EXPECT_EQ(host.stream->ApplyParaProps(&paragraph, 1, indent, TX_PROPS_MERGE), S_OK);
  host.end();
  bold->Release();
  indent->Release();
  header = spanOfKind(0);
  ASSERT_EQ(textOf(host.stream, header.gcp, 4), u"Top\r");

  StubDispatch parent;
  ComponentApplication application;
  SectionObject section(2);
  platform::ComPtr<HeaderFooter> second;
  ASSERT_EQ(CreateApiHeaderFooter(&parent, &application, &host, &section, vynHeaderFooterPrimary, second.put()),
            S_OK);
  LONG linked = 0;
  EXPECT_EQ(second->get_LinkToPrevious(&linked), S_OK);
  EXPECT_EQ(linked, -1);
  ASSERT_EQ(second->put_LinkToPrevious(0), S_OK);
  EXPECT_EQ(second->get_LinkToPrevious(&linked), S_OK);
  EXPECT_EQ(linked, 0);
  header = spanOfKind(0);
  TxSpan copy = spanOfKind(1);
  ASSERT_GE(copy.gcp, 0);
  EXPECT_NE(copy.gcp, header.gcp);
  EXPECT_EQ(copy.ccp, 4);
  EXPECT_EQ(textOf(host.stream, copy.gcp, 4), u"Top\r");
  struct Case {
    LONG offset;
    DWORD kind;
    DWORD id;
    AttrValue value;
  };
  for (Case c : {Case{0, TX_READ_RUN, TX_CHP_BOLD, 0}, Case{1, TX_READ_RUN, TX_CHP_BOLD, 1},
                 Case{2, TX_READ_RUN, TX_CHP_BOLD, 1}, Case{3, TX_READ_RUN, TX_CHP_BOLD, 0},
                 Case{0, TX_READ_PARAGRAPH, 0xE0000002, 360}, Case{3, TX_READ_PARAGRAPH, 0xE0000002, 360}}) {
    EXPECT_EQ(propAt(host.stream, copy.gcp + c.offset, c.kind, c.id), c.value) << c.offset << " kind " << c.kind;
  }
  // Changing the copy leaves section 1's header alone.
  ASSERT_EQ(host.type(copy.gcp, u"New "), S_OK);
  header = spanOfKind(0);
  EXPECT_EQ(textOf(host.stream, header.gcp, header.ccp), u"Top\r");
}

TEST(StoryValue, AStoryThatNoLongerReadsIsNone) {
  TestStory story(1, 2);
  EXPECT_EQ(storyOfValue(reinterpret_cast<AttrValue>(static_cast<IQVynStory*>(&story))), &story);
  EXPECT_EQ(storyOfValue(0), nullptr);
  class GoneStory final : public Counted<IQVynStory> {
   public:
    HRESULT STDMETHODCALLTYPE GetSpan(LONG* s, LONG* l) override {
      *s = -1;
      *l = 0;
      return E_FAIL;
    }
  } gone;
  EXPECT_EQ(storyOfValue(reinterpret_cast<AttrValue>(static_cast<IQVynStory*>(&gone))), nullptr);
}

// An automation object whose members are handlers by name; it deletes
// itself at its last release.
class Script final : public IDispatch {
 public:
  using Handler = std::function<HRESULT(WORD flags, std::vector<VARIANT>& args, VARIANT* result)>;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IDispatch) return E_NOINTERFACE;
    AddRef();
    *object = this;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    for (size_t i = 0; i < m_names.size(); ++i)
      if (m_names[i] == names[0]) {
        ids[0] = static_cast<DISPID>(i + 1);
        return S_OK;
      }
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT*) override {
    std::vector<VARIANT> args(params->rgvarg, params->rgvarg + params->cArgs);
    std::vector<VARIANT> ordered(args.rbegin(), args.rend());
    return m_handlers[id - 1](flags, ordered, result);
  }
  Script& on(std::u16string name, Handler handler) {
    m_names.push_back(std::move(name));
    m_handlers.push_back(std::move(handler));
    return *this;
  }

 private:
  ULONG m_refs = 1;
  std::vector<std::u16string> m_names;
  std::vector<Handler> m_handlers;
};

HRESULT giveObject(IDispatch* object, VARIANT* result) {
  result->vt = VT_DISPATCH;
  result->pdispVal = object;
  return S_OK;
}
HRESULT giveLong(LONG value, VARIANT* result) {
  result->vt = VT_I4;
  result->lVal = value;
  return S_OK;
}
double numberOf(const VARIANT& v) {
  VARIANT c;
  VariantInit(&c);
  VariantChangeType(&c, &v, 0, VT_R8);
  return c.dblVal;
}

// A header of one paragraph with its fields, frames, paragraph format and
// the section's page setup, recorded.
struct HeaderWorld {
  struct Field {
    LONG type;
    bool deleted = false;
  };
  struct Frame {
    std::map<std::u16string, double> props;
    std::vector<LONG> borderStyles;
  };
  std::vector<Field> fields;
  std::vector<std::unique_ptr<Frame>> frames;
  std::map<std::u16string, double> format;
  LONG differentFirst = 0;

  std::vector<size_t> liveFields() {
    std::vector<size_t> live;
    for (size_t i = 0; i < fields.size(); ++i)
      if (!fields[i].deleted) live.push_back(i);
    return live;
  }
  IDispatch* range(LONG start, LONG end) {
    auto span = std::make_shared<std::pair<LONG, LONG>>(start, end);
    auto* s = new Script;
    s->on(u"Start", [span](WORD, auto&, VARIANT* r) { return giveLong(span->first, r); })
        .on(u"End", [span](WORD, auto&, VARIANT* r) { return giveLong(span->second, r); })
        .on(u"Duplicate", [this, span](WORD, auto&, VARIANT* r) { return giveObject(range(span->first, span->second), r); })
        .on(u"SetRange", [span](WORD, std::vector<VARIANT>& a, VARIANT*) {
          span->first = static_cast<LONG>(numberOf(a[0]));
          span->second = static_cast<LONG>(numberOf(a[1]));
          return S_OK;
        })
        .on(u"Move", [span](WORD, auto&, VARIANT*) {
          span->first = span->second = 50;  // the end of the header's only paragraph
          return S_OK;
        })
        .on(u"Fields", [this](WORD, auto&, VARIANT* r) { return giveObject(fieldList(), r); })
        .on(u"Frames", [this](WORD, auto&, VARIANT* r) { return giveObject(frameList(), r); })
        .on(u"ParagraphFormat", [this](WORD, auto&, VARIANT* r) { return giveObject(paragraphFormat(), r); });
    return s;
  }
  IDispatch* field(size_t at) {
    auto* s = new Script;
    s->on(u"Type", [this, at](WORD, auto&, VARIANT* r) { return giveLong(fields[at].type, r); })
        .on(u"Delete", [this, at](WORD, auto&, VARIANT*) {
          fields[at].deleted = true;
          return S_OK;
        })
        .on(u"Code", [this](WORD, auto&, VARIANT* r) { return giveObject(range(1, 5), r); });
    return s;
  }
  IDispatch* fieldList() {
    auto* s = new Script;
    s->on(u"Count", [this](WORD, auto&, VARIANT* r) { return giveLong(static_cast<LONG>(liveFields().size()), r); })
        .on(u"Item", [this](WORD, std::vector<VARIANT>& a, VARIANT* r) {
          auto live = liveFields();
          size_t i = static_cast<size_t>(numberOf(a[0]));
          if (i < 1 || i > live.size()) return E_INVALIDARG;
          return giveObject(field(live[i - 1]), r);
        })
        .on(u"Add", [this](WORD, std::vector<VARIANT>& a, VARIANT* r) {
          fields.push_back({static_cast<LONG>(numberOf(a[1]))});
          return giveObject(field(fields.size() - 1), r);
        });
    return s;
  }
  IDispatch* frame(Frame* f) {
    auto* s = new Script;
    for (const char16_t* name : {u"TextWrap", u"WidthRule", u"HorizontalPosition", u"HorizontalDistanceFromText",
                                 u"RelativeHorizontalPosition", u"HeightRule", u"VerticalPosition",
                                 u"VerticalDistanceFromText", u"RelativeVerticalPosition"}) {
      std::u16string key = name;
      s->on(key, [f, key](WORD flags, std::vector<VARIANT>& a, VARIANT* r) {
        if (flags == DISPATCH_PROPERTYPUT) {
          f->props[key] = numberOf(a[0]);
          return S_OK;
        }
        r->vt = VT_R4;
        r->fltVal = static_cast<float>(f->props[key]);
        return S_OK;
      });
    }
    s->on(u"Borders", [f](WORD, auto&, VARIANT* r) {
      auto* borders = new Script;
      borders->on(u"Item", [f](WORD, std::vector<VARIANT>& a, VARIANT* r2) {
        LONG side = static_cast<LONG>(numberOf(a[0]));
        auto* border = new Script;
        border->on(u"LineStyle", [f, side](WORD, std::vector<VARIANT>&, VARIANT*) {
          f->borderStyles.push_back(side);
          return S_OK;
        });
        return giveObject(border, r2);
      });
      return giveObject(borders, r);
    });
    return s;
  }
  IDispatch* frameList() {
    auto* s = new Script;
    s->on(u"Count", [this](WORD, auto&, VARIANT* r) { return giveLong(static_cast<LONG>(frames.size()), r); })
        .on(u"Item", [this](WORD, std::vector<VARIANT>& a, VARIANT* r) {
          size_t i = static_cast<size_t>(numberOf(a[0]));
          if (i < 1 || i > frames.size()) return E_INVALIDARG;
          return giveObject(frame(frames[i - 1].get()), r);
        })
        .on(u"Add", [this](WORD, auto&, VARIANT* r) {
          frames.push_back(std::make_unique<Frame>());
          return giveObject(frame(frames.back().get()), r);
        });
    return s;
  }
  IDispatch* paragraphFormat() {
    auto* s = new Script;
    for (const char16_t* name : {u"FirstLineIndent", u"RightIndent"}) {
      std::u16string key = name;
      s->on(key, [this, key](WORD, std::vector<VARIANT>& a, VARIANT*) {
        format[key] = numberOf(a[0]);
        return S_OK;
      });
    }
    return s;
  }
  IDispatch* section() {
    auto* s = new Script;
    s->on(u"Index", [](WORD, auto&, VARIANT* r) { return giveLong(1, r); })
        .on(u"PageSetup", [this](WORD, auto&, VARIANT* r) {
          auto* setup = new Script;
          setup->on(u"DifferentFirstPageHeaderFooter", [this](WORD flags, std::vector<VARIANT>& a, VARIANT* r2) {
            if (flags == DISPATCH_PROPERTYPUT) {
              differentFirst = static_cast<LONG>(numberOf(a[0]));
              return S_OK;
            }
            return giveLong(differentFirst, r2);
          });
          return giveObject(setup, r);
        });
    return s;
  }
};

class PageNumbersTest : public HeaderFooterTest {
 protected:
  void SetUp() override {
    header = world.range(0, 50);
    sectionObject = world.section();
    IDispatch* made = nullptr;
    ASSERT_EQ(CreateApiPageNumbers(&parent, &application, &document, header, sectionObject, &made), S_OK);
    made->QueryInterface(IID_PageNumbers, numbers.putVoid());
    made->Release();
  }
  void TearDown() override {
    numbers.reset();
    header->Release();
    sectionObject->Release();
  }
  LONG count() {
    LONG n = -1;
    EXPECT_EQ(numbers->get_Count(&n), S_OK);
    return n;
  }
  platform::ComPtr<PageNumber> add(VARIANT alignment, VARIANT firstPage) {
    platform::ComPtr<PageNumber> added;
    EXPECT_EQ(numbers->Add(&alignment, &firstPage, added.put()), S_OK);
    return added;
  }
  static VARIANT boolArg(bool value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
  }

  HeaderWorld world;
  IDispatch* header = nullptr;
  IDispatch* sectionObject = nullptr;
  platform::ComPtr<PageNumbers> numbers;
};

TEST_F(PageNumbersTest, AddCentredOnAHeaderWithoutNumbers) {
  world.differentFirst = -1;
  EXPECT_EQ(count(), 0);
  auto number = add(longArg(vynAlignPageNumberCenter), boolArg(true));
  ASSERT_NE(number.get(), nullptr);
  ASSERT_EQ(world.frames.size(), 1u);
  EXPECT_EQ(world.frames[0]->props[u"HorizontalPosition"], -999995);
  EXPECT_EQ(world.frames[0]->props[u"RelativeVerticalPosition"], 2);
  EXPECT_EQ(world.frames[0]->borderStyles, (std::vector<LONG>{-2, -4, -1, -3}));
  EXPECT_TRUE(world.format.empty());
  EXPECT_EQ(world.differentFirst, 0);
  EXPECT_EQ(count(), 1);
  LONG alignment = -1, index = 0;
  EXPECT_EQ(number->get_Alignment(&alignment), S_OK);
  EXPECT_EQ(alignment, vynAlignPageNumberCenter);
  EXPECT_EQ(number->get_Index(&index), S_OK);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(document.undoNames().front(), u"VBA-PageNumbers.Add");

  // With a framed number there, Add realigns it and creates nothing.
  auto again = add(longArg(vynAlignPageNumberLeft), boolArg(false));
  ASSERT_NE(again.get(), nullptr);
  EXPECT_EQ(world.frames.size(), 1u);
  EXPECT_EQ(world.frames[0]->props[u"HorizontalPosition"], -999998);
  EXPECT_EQ(world.differentFirst, 0);
}

TEST_F(PageNumbersTest, AddLeftWithoutFirstPageAndMissingArguments) {
  auto number = add(longArg(vynAlignPageNumberLeft), boolArg(false));
  EXPECT_EQ(world.format[u"FirstLineIndent"], 18);
  EXPECT_EQ(world.format.count(u"RightIndent"), 0u);
  EXPECT_EQ(world.differentFirst, -1);

  HeaderWorld fresh;
  IDispatch* range = fresh.range(0, 50);
  IDispatch* section = fresh.section();
  IDispatch* made = nullptr;
  ASSERT_EQ(CreateApiPageNumbers(&parent, &application, &document, range, section, &made), S_OK);
  platform::ComPtr<PageNumbers> other;
  made->QueryInterface(IID_PageNumbers, other.putVoid());
  made->Release();
  VARIANT missing;
  VariantInit(&missing);
  missing.vt = VT_ERROR;
  missing.scode = DISP_E_PARAMNOTFOUND;
  platform::ComPtr<PageNumber> added;
  EXPECT_EQ(other->Add(&missing, &missing, added.put()), S_OK);
  ASSERT_EQ(fresh.frames.size(), 1u);
  EXPECT_EQ(fresh.frames[0]->props[u"HorizontalPosition"], -999996);  // right
  EXPECT_EQ(fresh.format[u"RightIndent"], 18);
  EXPECT_EQ(fresh.differentFirst, 0);  // first page shown
  added.reset();
  other.reset();
  range->Release();
  section->Release();
}

TEST_F(PageNumbersTest, ItemAndSectionOptions) {
  platform::ComPtr<PageNumber> item;
  EXPECT_EQ(numbers->Item(2, item.put()), E_FAIL);
  EXPECT_EQ(item.get(), nullptr);
  EXPECT_EQ(numbers->Item(1, item.put()), S_OK);  // no frame: a number without frame and field
  LONG alignment = 0;
  EXPECT_EQ(item->get_Alignment(&alignment), S_OK);
  EXPECT_EQ(alignment, VYN_UNDEFINED);
  EXPECT_EQ(item->Delete(), E_FAIL);

  struct Case {
    LONG style;
    LONG stored;
    LONG reads;
  } styles[] = {{16, 16, 10}, {57, 0, 0}, {13, 8, 13}, {255, 60, 255}, {42, 0, 0}};
  for (const Case& c : styles) {
    EXPECT_EQ(numbers->put_NumberStyle(c.style), S_OK);
    EXPECT_EQ(static_cast<LONG>(*AttrBagLookup(list.bags[0], plainId(39))), c.stored) << c.style;
    LONG style = -1;
    EXPECT_EQ(numbers->get_NumberStyle(&style), S_OK);
    EXPECT_EQ(style, c.reads) << c.style;
  }
  EXPECT_EQ(numbers->put_RestartNumberingAtSection(VARIANT_TRUE), S_OK);
  EXPECT_EQ(static_cast<LONG>(*AttrBagLookup(list.bags[0], plainId(43))), 0);
  EXPECT_EQ(numbers->put_StartingNumber(-5), S_OK);
  LONG start = 0;
  EXPECT_EQ(numbers->get_StartingNumber(&start), S_OK);
  EXPECT_EQ(start, -5);
  EXPECT_EQ(numbers->put_HeadingLevelForChapter(4), S_OK);
  EXPECT_EQ(numbers->put_ChapterPageSeparator(3), S_OK);
  LONG level = 0, separator = -1;
  EXPECT_EQ(numbers->get_HeadingLevelForChapter(&level), S_OK);
  EXPECT_EQ(numbers->get_ChapterPageSeparator(&separator), S_OK);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(separator, 0);
  EXPECT_EQ(numbers->put_ShowFirstPageNumber(VARIANT_FALSE), S_OK);
  EXPECT_EQ(world.differentFirst, -1);
}

}  // namespace
}  // namespace vyn::testing
