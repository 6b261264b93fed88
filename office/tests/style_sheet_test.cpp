#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>

#include "office/module_memory.h"
#include "office/tests/style_fixture.h"

namespace qmx_test {
namespace {

using StyleSheetTest = StyleFixture;

TEST_F(StyleSheetTest, AddingChecksFlagsNamesAndIds) {
  struct Case {
    DWORD id;
    const char16_t* name;
    DWORD flags;
    HRESULT plain;      // StyleSheet
    HRESULT reference;  // RefStyleSheet
  };
  const Case cases[] = {
      {5, u"Heading", 0, S_OK, S_OK},
      {6, u"Heading", 0, E_ACCESSDENIED, E_ACCESSDENIED},  // name taken
      {5, u"Other", 0, E_ACCESSDENIED, S_OK},              // id taken
      {4094, u"User 1", 0, S_OK, S_OK},
      {4094, u"User 2", 2, S_OK, S_OK},
      {7, u"Free", 8, E_INVALIDARG, E_INVALIDARG},
      {7, u"Free", 0x1B, E_INVALIDARG, E_INVALIDARG},
      {7, u"heading", 1, S_OK, S_OK},  // case matters
      {8, nullptr, 0, S_OK, S_OK},     // an empty name
      {9, u"", 0, E_ACCESSDENIED, E_ACCESSDENIED},
  };
  IQStyleSheet* plain = newSheet();
  IQStyleSheet* reference = newSheet(true);
  DWORD plainCount = 0;
  DWORD referenceCount = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << (c.name ? narrow(c.name) : "null"));
    IQStyle* style = reinterpret_cast<IQStyle*>(1);
    EXPECT_EQ(plain->AddStyle(c.id, c.name, 3, c.flags, &style), c.plain);
    if (SUCCEEDED(c.plain)) {
      ++plainCount;
      ASSERT_NE(style, nullptr);
      EXPECT_EQ(style->GetId(), c.id);
      EXPECT_EQ(style->GetType(), 3u);
      EXPECT_EQ(QSheetStyleLayoutOf(style)->flags, c.flags);
      EXPECT_EQ(nameOf(style), c.name ? c.name : u"");
      style->Release();
    } else {
      EXPECT_EQ(style, nullptr);
    }
    EXPECT_EQ(reference->AddStyle(c.id, c.name, 3, c.flags, nullptr), c.reference);
    if (SUCCEEDED(c.reference)) ++referenceCount;
  }
  EXPECT_EQ(plain->GetCount(), plainCount);
  EXPECT_EQ(reference->GetCount(), referenceCount);
  // The reference sheet keeps finding the first style of id 5.
  IQStyle* five = nullptr;
  ASSERT_EQ(reference->GetStyleById(5, &five), S_OK);
  EXPECT_EQ(nameOf(five), u"Heading");
  five->Release();
}

TEST_F(StyleSheetTest, LookingUpByIdAndName) {
  IQStyleSheet* sheet = newSheet();
  IQStyle* heading = add(sheet, 1, u"Heading 1");
  IQStyle* user = add(sheet, 4094, u"Mine");
  add(sheet, 4094, u"Yours");
  struct Case {
    DWORD id;
    HRESULT result;
    IQStyle* style;
  };
  const Case cases[] = {
      {1, S_OK, heading}, {2, E_FAIL, nullptr}, {4094, E_INVALIDARG, nullptr}, {4095, E_INVALIDARG, nullptr},
      {0, E_FAIL, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    IQStyle* style = reinterpret_cast<IQStyle*>(1);
    EXPECT_EQ(sheet->GetStyleById(c.id, &style), c.result);
    EXPECT_EQ(style, c.style);
    if (style) style->Release();
    EXPECT_EQ(sheet->GetStyleById(c.id, nullptr), c.result);
  }
  EXPECT_EQ(byName(sheet, u"Mine"), user);
  EXPECT_EQ(byName(sheet, u"mine"), nullptr);
  EXPECT_EQ(sheet->GetStyleByName(u"Yours", nullptr), S_OK);
  EXPECT_EQ(sheet->GetStyleByName(u"Nobody", nullptr), E_FAIL);
}

TEST_F(StyleSheetTest, AReferenceSheetRefusesEveryOtherWrite) {
  IQStyleSheet* reference = newSheet(true);
  IQStyleSheet* other = newSheet();
  add(reference, 3, u"Normal");
  commit();
  struct Case {
    const char* what;
    HRESULT result;
  };
  const Case cases[] = {
      {"rename", reference->RenameStyle(u"Normal", u"Body")},
      {"delete", reference->DeleteStyle(u"Normal")},
      {"clear", reference->Clear()},
      {"copy", reference->CopyFrom(other)},
      {"copy null", reference->CopyFrom(nullptr)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.result, E_ACCESSDENIED);
  }
  EXPECT_EQ(reference->GetCount(), 1u);
  EXPECT_EQ(nameOf(byName(reference, u"Normal")), u"Normal");
  EXPECT_FALSE(layer->HasPendingChanges());
}

// A base sheet of built-in styles and a document sheet copied from it.
struct BuiltIns {
  IQStyleSheet* base;
  IQStyleSheet* sheet;
};

class BuiltInSheetTest : public StyleFixture {
 protected:
  BuiltIns make() {
    IQStyleSheet* base = newSheet();
    IQStyle* normal = add(base, 0, u"Normal");
    IQStyle* heading = add(base, 1, u"Heading 1");
    IQStyle* quote = add(base, 2, u"Quote");
    add(base, 4094, u"Mine");
    giveBag(normal, nullptr, 24);
    giveBag(heading, normal, 32);
    giveBag(quote, normal);
    EXPECT_EQ(heading->SetNext(normal), S_OK);
    EXPECT_EQ(heading->SetLink(quote), S_OK);
    commit();
    IQStyleSheet* sheet = newSheet();
    EXPECT_EQ(sheet->CopyFrom(base), S_OK);
    commit();
    return {base, sheet};
  }
};

TEST_F(BuiltInSheetTest, CopyingTakesStylesBagsAndReferencesOfTheSource) {
  BuiltIns s = make();
  ASSERT_EQ(s.sheet->GetCount(), 4u);
  IQStyle* normal = byName(s.sheet, u"Normal");
  IQStyle* heading = byName(s.sheet, u"Heading 1");
  IQStyle* quote = byName(s.sheet, u"Quote");
  ASSERT_TRUE(normal && heading && quote);
  EXPECT_NE(normal, byName(s.base, u"Normal"));
  EXPECT_EQ(heading->GetId(), 1u);
  EXPECT_EQ(basedOn(heading), normal);
  EXPECT_EQ(basedOn(quote), normal);
  IQStyle* next = nullptr;
  ASSERT_EQ(heading->GetNext(&next), S_OK);
  EXPECT_EQ(next, normal);
  next->Release();
  IQStyle* link = nullptr;
  ASSERT_EQ(quote->GetLink(&link), S_OK);
  EXPECT_EQ(link, heading);
  link->Release();
  DWORD flag = 1;
  EXPECT_EQ(AttrBagGetInherited(QSheetStyleLayoutOf(quote)->bag, kStyleSize, &flag), 24u);
  EXPECT_EQ(flag, 0u);
  // The base sheet is held.
  EXPECT_EQ(reinterpret_cast<QStyleSheetLayout*>(s.sheet)->base, s.base);
}

TEST_F(BuiltInSheetTest, RenamingABuiltInStyleKeepsItsBuiltInName) {
  BuiltIns s = make();
  struct Case {
    const char16_t* from;
    const char16_t* to;
    HRESULT result;
    const char16_t* nameAfter;  // the style's name once done, or null
  };
  const Case cases[] = {
      {u"Normal", u"Body", S_OK, u"Normal,Body"},
      {u"Normal,Body", u"Text", E_UNEXPECTED, u"Normal,Body"},  // the base knows no such name
      {u"Heading 1", u"Mine", E_ACCESSDENIED, u"Heading 1"},     // taken
      {u"Heading 1", u"Normal,Body", E_ACCESSDENIED, u"Heading 1"},
      {u"Quote", u"Body", S_OK, u"Quote,Body"},                 // "Body" alone is free
      {u"Heading 1", u"Quote,Body", E_ACCESSDENIED, u"Heading 1"},
      {u"Heading 1", u"Body", S_OK, u"Heading 1,Body"},
      {u"Mine", u"Quote,Body", E_ACCESSDENIED, u"Mine"},
      {u"Mine", u"Ours", S_OK, u"Ours"},
      {u"Nobody", u"Someone", E_ACCESSDENIED, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.from) + " -> " + narrow(c.to));
    EXPECT_EQ(s.sheet->RenameStyle(c.from, c.to), c.result);
    if (c.nameAfter) {
      EXPECT_NE(byName(s.sheet, c.nameAfter), nullptr);
    }
  }
  EXPECT_EQ(s.sheet->GetCount(), 4u);
}

TEST_F(BuiltInSheetTest, DeletingAUserStyleLeavesAForwardingStyleForItsHolders) {
  BuiltIns s = make();
  IQStyle* heading = byName(s.sheet, u"Heading 1");
  IQStyle* mine = byName(s.sheet, u"Mine");
  giveBag(mine, heading, 50);
  mine->AddRef();
  hold(mine);
  ASSERT_EQ(mine->SetLink(heading), S_OK);
  ASSERT_EQ(s.sheet->DeleteStyle(u"Mine"), S_OK);
  EXPECT_EQ(s.sheet->GetCount(), 3u);
  EXPECT_EQ(byName(s.sheet, u"Mine"), nullptr);
  EXPECT_EQ(s.sheet->DeleteStyle(u"Mine"), S_FALSE);

  // The holder now reads through to the based-on style.
  EXPECT_EQ(mine->GetId(), 1u);
  EXPECT_EQ(QSheetStyleLayoutOf(mine)->flags & 0x18u, 0x18u);
  EXPECT_EQ(nameOf(mine), u"Mine");
  DWORD flag = 0;
  EXPECT_EQ(AttrBagGetInherited(QSheetStyleLayoutOf(mine)->bag, kStyleSize, &flag), 32u);
  IQStyle* next = nullptr;
  ASSERT_EQ(mine->GetNext(&next), S_OK);
  EXPECT_EQ(next, byName(s.sheet, u"Normal"));
  next->Release();
  // Its link went with it, on both sides.
  IQStyle* link = nullptr;
  EXPECT_EQ(heading->GetLink(&link), E_FAIL);
}

TEST_F(BuiltInSheetTest, DeletingABuiltInStylePutsTheBaseDefinitionBack) {
  BuiltIns s = make();
  IQStyle* old = byName(s.sheet, u"Heading 1");
  IQStyle* normal = byName(s.sheet, u"Normal");
  ASSERT_EQ(old->SetNext(old), S_OK);
  ASSERT_EQ(s.sheet->DeleteStyle(u"Heading 1"), S_OK);

  EXPECT_EQ(s.sheet->GetCount(), 4u);
  IQStyle* fresh = nullptr;
  ASSERT_EQ(s.sheet->GetStyleById(1, &fresh), S_OK);
  fresh->Release();
  EXPECT_NE(fresh, old);
  EXPECT_EQ(nameOf(fresh), u"Heading 1");
  EXPECT_EQ(reinterpret_cast<QStyleSheetLayout*>(s.sheet)->styles[1], fresh);  // the same position
  EXPECT_EQ(basedOn(fresh), normal);
  IQStyle* next = nullptr;
  ASSERT_EQ(fresh->GetNext(&next), S_OK);
  EXPECT_EQ(next, normal);
  next->Release();
  IQStyle* link = nullptr;
  ASSERT_EQ(fresh->GetLink(&link), S_OK);
  EXPECT_EQ(link, byName(s.sheet, u"Quote"));
  link->Release();
  DWORD flag = 1;
  EXPECT_EQ(AttrBagGetInherited(QSheetStyleLayoutOf(fresh)->bag, kStyleSize, &flag), 32u);
  EXPECT_EQ(flag, 0u);
}

TEST_F(BuiltInSheetTest, ClearAndCopyFromNullDropTheBaseSheet) {
  BuiltIns s = make();
  EXPECT_EQ(s.sheet->CopyFrom(s.sheet), E_INVALIDARG);
  EXPECT_EQ(reinterpret_cast<QStyleSheetLayout*>(s.sheet)->base, s.base);
  ASSERT_EQ(s.sheet->CopyFrom(nullptr), S_OK);
  EXPECT_EQ(reinterpret_cast<QStyleSheetLayout*>(s.sheet)->base, nullptr);
  EXPECT_EQ(s.sheet->RenameStyle(u"Normal", u"Body"), E_UNEXPECTED);
  EXPECT_EQ(s.sheet->GetCount(), 4u);
  ASSERT_EQ(s.sheet->Clear(), S_OK);
  EXPECT_EQ(s.sheet->GetCount(), 0u);
  EXPECT_EQ(s.sheet->GetStyleById(0, nullptr), E_FAIL);
}

// A source sheet from elsewhere whose enumerator misbehaves.
class FakeSource final : public IQStyleSheet, public IQStyleEnum {
 public:
  explicit FakeSource(HRESULT createResult) : m_createResult(createResult) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_count; }
  ULONG STDMETHODCALLTYPE Release() override { return --m_count; }
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DestroyAtom() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Dump(void*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetStyleByName(LPCOLESTR, IQStyle** style) override {
    if (style) *style = nullptr;
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE GetStyleById(DWORD, IQStyle** style) override { return GetStyleByName(nullptr, style); }
  HRESULT STDMETHODCALLTYPE RenameStyle(LPCOLESTR, LPCOLESTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeleteStyle(LPCOLESTR) override { return E_NOTIMPL; }
  DWORD STDMETHODCALLTYPE GetCount() override { return 1; }
  HRESULT STDMETHODCALLTYPE Clear() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateEnum(IQStyleEnum** styles) override {
    *styles = SUCCEEDED(m_createResult) ? static_cast<IQStyleEnum*>(this) : nullptr;
    if (*styles) AddRef();
    return m_createResult;
  }
  HRESULT STDMETHODCALLTYPE AddStyle(DWORD, LPCOLESTR, DWORD, DWORD, IQStyle**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CopyFrom(IQStyleSheet*) override { return E_NOTIMPL; }
  // The enumerator hands out one null style.
  HRESULT STDMETHODCALLTYPE Next(DWORD, IQStyle** styles, DWORD* fetched) override {
    styles[0] = nullptr;
    if (fetched) *fetched = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Skip(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reset() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Clone(IQStyleEnum**) override { return E_NOTIMPL; }
  ULONG count() const { return m_count; }

 private:
  HRESULT m_createResult;
  ULONG m_count = 1;
};

TEST_F(StyleSheetTest, CopyingFromASourceThatFails) {
  struct Case {
    HRESULT createResult;
    HRESULT result;
  };
  const Case cases[] = {{S_OK, E_UNEXPECTED}, {E_OUTOFMEMORY, E_OUTOFMEMORY}, {E_FAIL, E_FAIL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.createResult);
    FakeSource source(c.createResult);
    IQStyleSheet* sheet = newSheet();
    EXPECT_EQ(sheet->CopyFrom(&source), c.result);
    EXPECT_EQ(sheet->GetCount(), 0u);
    ASSERT_EQ(sheet->CopyFrom(nullptr), S_OK);
    EXPECT_EQ(source.count(), 1u);
  }
}

TEST_F(StyleSheetTest, CreatorsCheckTheirArgumentsAndReportMemory) {
  using Creator = HRESULT (*)(IQDataLayer*, IQStyleSheet**);
  const Creator creators[] = {&_qmx_CreateStyleSheet, &_qmx_CreateStyleSheetEx, &_qmx_CreateRefStyleSheet};
  for (Creator create : creators) {
    IQStyleSheet* sheet = reinterpret_cast<IQStyleSheet*>(1);
    EXPECT_EQ(create(nullptr, &sheet), E_INVALIDARG);
    EXPECT_EQ(sheet, nullptr);
    EXPECT_EQ(create(layer, nullptr), E_POINTER);
    qmx::failAllocationsAfter(0);
    sheet = reinterpret_cast<IQStyleSheet*>(1);
    EXPECT_EQ(create(layer, &sheet), E_OUTOFMEMORY);
    qmx::stopFailingAllocations();
    EXPECT_EQ(sheet, nullptr);
    ASSERT_EQ(create(layer, &sheet), S_OK);
    EXPECT_EQ(QmxAtomHeaderOf(sheet)->count, 2);
    EXPECT_EQ(sheet->GetCount(), 0u);
    sheet->Release();
  }
  IQStyle* style = reinterpret_cast<IQStyle*>(1);
  qmx::failAllocationsAfter(0);
  EXPECT_EQ(_qmx_CreateDissociativeStyle(layer, &style, 0, FALSE), E_OUTOFMEMORY);
  qmx::stopFailingAllocations();
  EXPECT_EQ(style, nullptr);
  EXPECT_EQ(_qmx_CreateDissociativeStyle(nullptr, &style, 0, FALSE), E_INVALIDARG);
  EXPECT_EQ(_qmx_CreateDissociativeStyle(layer, nullptr, 0, FALSE), E_POINTER);
}

TEST_F(StyleSheetTest, AddingReportsMemoryAndChangesNothing) {
  IQStyleSheet* sheet = newSheet();
  add(sheet, 1, u"One");
  commit();
  // The backup comes first: when it cannot be made the operation throws, as
  // every failed backup does; later failures are reported.
  struct StopFailing {
    ~StopFailing() { qmx::stopFailingAllocations(); }
  } stop;
  int thrown = 0;
  int reported = 0;
  for (long allowed = 0; allowed < 10; ++allowed) {
    qmx::failAllocationsAfter(allowed);
    HRESULT hr = S_OK;
    try {
      hr = sheet->AddStyle(2, u"Two", 0, 0, nullptr);
    } catch (const QmxAccessDenied& error) {
      hr = error.code;
      ++thrown;
    }
    qmx::stopFailingAllocations();
    if (hr == S_OK) break;
    if (hr == E_OUTOFMEMORY) ++reported;
    EXPECT_TRUE(hr == E_OUTOFMEMORY || hr == E_ACCESSDENIED) << hr;
    EXPECT_EQ(sheet->GetCount(), 1u);
    EXPECT_EQ(sheet->GetStyleById(2, nullptr), E_FAIL);
    ASSERT_EQ(layer->CommitStep(QMX_COMMIT_ROLLBACK), S_OK);
  }
  EXPECT_GT(thrown, 0);
  EXPECT_GT(reported, 0);
  EXPECT_EQ(sheet->GetCount(), 2u);
}

TEST_F(StyleSheetTest, AFailedBackupThrowsAccessDenied) {
  IQStyleSheet* sheet = newSheet();
  IQStyle* style = add(sheet, 1, u"One");
  commit();
  // Atoms that no layer owns cannot be backed up.
  ASSERT_EQ(_qmx_SetAtomCharacter(sheet, QMX_ATOM_ALLOCATED | QMX_ATOM_OWNED, FALSE), S_OK);
  ASSERT_EQ(_qmx_SetAtomCharacter(style, QMX_ATOM_ALLOCATED | QMX_ATOM_OWNED, FALSE), S_OK);
  struct Case {
    const char* what;
    std::function<HRESULT()> operation;
  };
  const Case cases[] = {
      {"add", [&] { return sheet->AddStyle(2, u"Two", 0, 0, nullptr); }},
      {"rename", [&] { return sheet->RenameStyle(u"One", u"Uno"); }},
      {"delete", [&] { return sheet->DeleteStyle(u"One"); }},
      {"clear", [&] { return sheet->Clear(); }},
      {"copy null", [&] { return sheet->CopyFrom(nullptr); }},
      {"set next", [&] { return style->SetNext(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HRESULT code = S_OK;
    try {
      c.operation();
    } catch (const QmxAccessDenied& error) {
      code = error.code;
    }
    EXPECT_EQ(code, E_ACCESSDENIED);
  }
  EXPECT_EQ(sheet->GetCount(), 1u);
  _qmx_SetAtomCharacter(sheet, QMX_ATOM_ALLOCATED | QMX_ATOM_OWNED, TRUE);
  _qmx_SetAtomCharacter(style, QMX_ATOM_ALLOCATED | QMX_ATOM_OWNED, TRUE);
}

TEST_F(StyleSheetTest, TheExceptionIsCaughtOutsideTheModule) {
  // The module as engines load it, with its own copy of every type.
  void* module = dlopen(OFFICE_BIN_DIR "/libqmx10.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  using Create = HRESULT (*)(IQDataLayer**);
  using CreateSheet = HRESULT (*)(IQDataLayer*, IQStyleSheet**);
  using SetCharacter = HRESULT (*)(void*, DWORD, BOOL);
  auto createLayer = reinterpret_cast<Create>(dlsym(module, "_qmx_CreateDataLayer"));
  auto createSheet = reinterpret_cast<CreateSheet>(dlsym(module, "_qmx_CreateStyleSheet"));
  auto setCharacter = reinterpret_cast<SetCharacter>(dlsym(module, "_qmx_SetAtomCharacter"));
  ASSERT_TRUE(createLayer && createSheet && setCharacter);
  IQDataLayer* moduleLayer = nullptr;
  ASSERT_EQ(createLayer(&moduleLayer), S_OK);
  IQStyleSheet* sheet = nullptr;
  ASSERT_EQ(createSheet(moduleLayer, &sheet), S_OK);
  ASSERT_EQ(moduleLayer->CommitStep(QMX_COMMIT), S_OK);
  ASSERT_EQ(setCharacter(sheet, QMX_ATOM_ALLOCATED | QMX_ATOM_OWNED, FALSE), S_OK);
  bool caught = false;
  try {
    sheet->AddStyle(1, u"One", 0, 0, nullptr);
  } catch (const QmxAccessDenied& error) {
    caught = error.code == E_ACCESSDENIED;
  }
  EXPECT_TRUE(caught);
  setCharacter(sheet, QMX_ATOM_ALLOCATED | QMX_ATOM_OWNED, TRUE);
  sheet->Release();
  moduleLayer->Release();
  dlclose(module);
}

}  // namespace
}  // namespace qmx_test
