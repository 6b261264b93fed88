#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "writer/components.h"
#include "writer/model/pages/header_footer.h"
#include "writer/model/pages/tests/pages_fixture.h"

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
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateStory(LONG kind, IQVynStory** story) override;
  HRESULT STDMETHODCALLTYPE RemoveStory(LONG kind) override;
  HRESULT STDMETHODCALLTYPE FindStory(LONG kind, IQVynStory** story) override;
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
    AttrValue* slot = AttrBagLookup(bags[section], bufferId(kStoryAttr[kind]));
    return slot != nullptr ? storyOfBuffer(reinterpret_cast<const void*>(*slot)) : nullptr;
  }

  std::vector<QAttrBag*> bags;
  std::vector<std::unique_ptr<TestSet>> sets;
  std::vector<std::unique_ptr<TestStory>> stories;
};

HRESULT TestSet::CreateStory(LONG kind, IQVynStory** story) {
  IQVynStory* found = list->own(section, kind);
  if (found == nullptr) {
    LONG start = 100 + 3 * static_cast<LONG>(list->stories.size());
    list->stories.push_back(std::make_unique<TestStory>(start, 3));
    found = list->stories.back().get();
    void* buffer = storyBuffer(found);
    AttrBagMakeUnique(&list->bags[section]);
    AttrBagSet(list->bags[section], bufferId(kStoryAttr[kind]), reinterpret_cast<AttrValue>(buffer));
    QCountedBufferRelease(buffer);
  }
  found->AddRef();
  *story = found;
  return S_OK;
}

HRESULT TestSet::RemoveStory(LONG kind) {
  AttrBagMakeUnique(&list->bags[section]);
  AttrBagRemove(list->bags[section], bufferId(kStoryAttr[kind]));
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

class RangeFactory final : public Counted<IQVynApiFactory> {
 public:
  HRESULT STDMETHODCALLTYPE CreateRange(IDispatch*, IQVynApplication*, IQVynDocument*, LONG start, LONG end,
                                        IDispatch** range) override {
    spans.emplace_back(start, end);
    made.AddRef();
    *range = &made;
    return S_OK;
  }
  std::vector<std::pair<LONG, LONG>> spans;
  StubDispatch made;
};

class Components final : public Counted<IQVynComponentList> {
 public:
  HRESULT STDMETHODCALLTYPE SetComponent(LONG, REFIID, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetComponent(LONG index, REFIID, void** component) override {
    if (index != VYN_COMPONENT_API_FACTORY) return E_NOINTERFACE;
    factory.AddRef();
    *component = static_cast<IQVynApiFactory*>(&factory);
    return S_OK;
  }
  RangeFactory factory;
};

class ComponentApplication final : public Counted<IQVynApplication> {
 public:
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationApplication(IDispatch** application) override {
    *application = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryAppService(REFIID, void** service) override {
    *service = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE Reserved13() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved14() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetComponentList(IQVynComponentList** list) override {
    components.AddRef();
    *list = &components;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved16() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved17() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RaiseApiError(QApiErrorRecord* record) override {
    return raiseApiErrorFromTables(record);
  }
  Components components;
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
    EXPECT_NE(AttrBagLookup(list.bags[0], bufferId(c.storyAttr)), nullptr) << c.storyAttr;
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

TEST(StoryBuffer, PayloadIsOnePointer) {
  TestStory story(1, 2);
  void* buffer = storyBuffer(&story);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(QCountedBufferSize(buffer), sizeof(void*));
  EXPECT_EQ(storyOfBuffer(buffer), &story);
  QCountedBufferRelease(buffer);
  void* shortBuffer = QCountedBufferAlloc(2);
  EXPECT_EQ(storyOfBuffer(shortBuffer), nullptr);
  QCountedBufferRelease(shortBuffer);
  EXPECT_EQ(storyOfBuffer(nullptr), nullptr);
}

}  // namespace
}  // namespace vyn::testing
