#include <gtest/gtest.h>

#include "office/tests/style_fixture.h"

namespace qmx_test {
namespace {

using StyleTest = StyleFixture;

TEST_F(StyleTest, TheStyleLayoutIsTheSharedOne) {
  IQStyleSheet* sheet = newSheet();
  IQStyle* style = add(sheet, 12, u"Caption", 2);
  QSheetStyleLayout* fields = QSheetStyleLayoutOf(style);
  EXPECT_EQ(fields->methods, *reinterpret_cast<void**>(style));
  EXPECT_EQ(fields->bag, nullptr);
  EXPECT_EQ(fields->flags, 2u);
  EXPECT_EQ(fields->id, 12u);
  EXPECT_EQ(fields->type, 1u);
  EXPECT_EQ(QCountedStringLength(fields->name), 7u);
  EXPECT_EQ(fields->next, style);
  EXPECT_EQ(fields->link, nullptr);
  AtomClassInfo info{};
  ASSERT_EQ(style->GetAtomClassInfo(&info), S_OK);
  EXPECT_EQ(info.size, sizeof(QSheetStyleLayout));
  EXPECT_EQ(info.headerWord, sizeof(QSheetStyleLayout));
  ASSERT_EQ(reinterpret_cast<IQmxAtom*>(sheet)->GetAtomClassInfo(&info), S_OK);
  EXPECT_EQ(info.size, sizeof(QStyleSheetLayout));
  EXPECT_EQ(style->Dump(nullptr), E_NOTIMPL);

  void* object = nullptr;
  EXPECT_EQ(style->QueryInterface(IID_IQmxAtom, &object), S_OK);
  EXPECT_EQ(object, static_cast<void*>(style));
  style->Release();
  EXPECT_EQ(style->QueryInterface(IID_IQStyleEnum, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
}

TEST_F(StyleTest, FreeStandingStyles) {
  struct Case {
    BOOL forwarding;
    DWORD flags;
    DWORD id;
    HRESULT next;
    HRESULT link;
  };
  const Case cases[] = {
      {FALSE, 8, 4094, S_OK, E_FAIL},
      {TRUE, 24, 4095, E_ACCESSDENIED, E_FAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.forwarding);
    IQStyle* style = nullptr;
    ASSERT_EQ(_qmx_CreateDissociativeStyle(layer, &style, 77, c.forwarding), S_OK);
    hold(style);
    EXPECT_EQ(QmxAtomHeaderOf(style)->count, 2);
    EXPECT_EQ(QSheetStyleLayoutOf(style)->flags, c.flags);
    EXPECT_EQ(style->GetId(), c.id);
    EXPECT_EQ(style->GetType(), 77u);
    EXPECT_EQ(nameOf(style), u"");
    IQStyle* next = nullptr;
    EXPECT_EQ(style->GetNext(&next), c.next);
    if (next) {
      EXPECT_EQ(next, style);
      next->Release();
    }
    IQStyle* link = nullptr;
    EXPECT_EQ(style->GetLink(&link), c.link);
    EXPECT_EQ(style->SetNext(nullptr), c.next);
    EXPECT_EQ(style->GetNext(nullptr), E_POINTER);
    EXPECT_EQ(style->GetName(nullptr), E_POINTER);
  }
}

TEST_F(StyleTest, AForwardingStyleAnswersForItsBasedOnStyle) {
  IQStyleSheet* sheet = newSheet();
  IQStyle* normal = add(sheet, 0, u"Normal");
  IQStyle* quote = add(sheet, 3, u"Quote");
  IQStyle* forwarding = nullptr;
  ASSERT_EQ(_qmx_CreateDissociativeStyle(layer, &forwarding, 0, TRUE), S_OK);
  hold(forwarding);
  giveBag(forwarding, normal);
  EXPECT_EQ(forwarding->GetId(), 0u);
  ASSERT_EQ(forwarding->SetNext(quote), S_OK);
  EXPECT_EQ(QSheetStyleLayoutOf(normal)->next, quote);
  ASSERT_EQ(forwarding->SetLink(quote), S_OK);
  EXPECT_EQ(QSheetStyleLayoutOf(normal)->link, quote);
  EXPECT_EQ(QSheetStyleLayoutOf(quote)->link, normal);
  IQStyle* link = nullptr;
  ASSERT_EQ(forwarding->GetLink(&link), S_OK);
  EXPECT_EQ(link, quote);
  link->Release();
  EXPECT_EQ(nameOf(forwarding), u"");
  // Based on itself: no id.
  giveBag(forwarding, nullptr);
  ASSERT_EQ(AttrBagSet(QSheetStyleLayoutOf(forwarding)->bag, kStyleBase, 0), S_OK);
  EXPECT_EQ(forwarding->GetId(), 4095u);
}

TEST_F(StyleTest, LinksGoBothWays) {
  IQStyleSheet* sheet = newSheet();
  IQStyle* a = add(sheet, 1, u"A");
  IQStyle* b = add(sheet, 2, u"B");
  IQStyle* c = add(sheet, 3, u"C");
  auto linkOf = [](IQStyle* style) { return QSheetStyleLayoutOf(style)->link; };
  struct Case {
    IQStyle* style;
    IQStyle* link;
    HRESULT result;
    IQStyle* aLink;
    IQStyle* bLink;
    IQStyle* cLink;
  };
  const Case cases[] = {
      {a, b, S_OK, b, a, nullptr},
      {a, a, QMX_E_STYLE_SELF_LINK, b, a, nullptr},
      {a, nullptr, S_OK, nullptr, nullptr, nullptr},
      {a, nullptr, S_OK, nullptr, nullptr, nullptr},  // nothing to clear
      {c, b, S_OK, nullptr, c, b},
      {b, a, S_OK, b, a, b},  // C keeps its one-way link
  };
  for (const Case& k : cases) {
    EXPECT_EQ(k.style->SetLink(k.link), k.result);
    EXPECT_EQ(linkOf(a), k.aLink);
    EXPECT_EQ(linkOf(b), k.bLink);
    EXPECT_EQ(linkOf(c), k.cLink);
  }
  IQStyle* link = reinterpret_cast<IQStyle*>(1);
  ASSERT_EQ(a->SetLink(nullptr), S_OK);
  EXPECT_EQ(a->GetLink(&link), E_FAIL);
  EXPECT_EQ(link, nullptr);
  EXPECT_EQ(a->GetLink(nullptr), E_POINTER);
}

TEST_F(StyleTest, ALoopWrittenInPlaceStillEnds) {
  IQStyle* a = nullptr;
  IQStyle* b = nullptr;
  ASSERT_EQ(_qmx_CreateDissociativeStyle(layer, &a, 0, TRUE), S_OK);
  ASSERT_EQ(_qmx_CreateDissociativeStyle(layer, &b, 0, TRUE), S_OK);
  hold(a);
  hold(b);
  giveBag(a, b);  // b has no bag yet, so nothing loops
  giveBag(b, nullptr, 30);
  // Refused as a based-on style would lead back:
  EXPECT_EQ(AttrBagSetBase(QSheetStyleLayoutOf(b)->bag, b, a), E_INVALIDARG);
  EXPECT_EQ(AttrBagSet(QSheetStyleLayoutOf(b)->bag, kStyleBase, reinterpret_cast<AttrValue>(a)), E_INVALIDARG);
  // …but an engine writes the slot in place anyway.
  AttrGroup* group = QSheetStyleLayoutOf(b)->bag->groups[0];
  group->values[0] = reinterpret_cast<AttrValue>(static_cast<IUnknown*>(a));
  group->flags |= 1;
  a->AddRef();

  EXPECT_EQ(a->GetId(), 4095u);
  EXPECT_EQ(b->GetId(), 4095u);
  IQStyle* next = reinterpret_cast<IQStyle*>(1);
  EXPECT_EQ(a->GetNext(&next), E_ACCESSDENIED);
  EXPECT_EQ(next, nullptr);
  EXPECT_EQ(a->SetNext(nullptr), E_ACCESSDENIED);
  EXPECT_EQ(a->SetLink(b), E_FAIL);
  DWORD flag = 0;
  EXPECT_EQ(AttrBagGetInherited(QSheetStyleLayoutOf(a)->bag, kStyleBold, &flag), 0u);
  EXPECT_EQ(flag, 1u);
  EXPECT_EQ(AttrBagGetInherited(QSheetStyleLayoutOf(a)->bag, kStyleSize, &flag), 30u);
  EXPECT_EQ(flag, 0u);
  // Break the loop so that both can go.
  ASSERT_EQ(AttrBagRemove(QSheetStyleLayoutOf(b)->bag, kStyleBase), S_OK);
}

TEST_F(StyleTest, EnumeratingStyles) {
  IQStyleSheet* sheet = newSheet();
  add(sheet, 1, u"One");
  add(sheet, 2, u"Two");
  add(sheet, 4094, u"Three");
  add(sheet, 4094, u"Four");
  add(sheet, 4094, u"Five");
  LONG before = qmx::liveObjectCount();
  IQStyleEnum* styles = nullptr;
  ASSERT_EQ(sheet->CreateEnum(&styles), S_OK);
  EXPECT_EQ(sheet->CreateEnum(nullptr), E_POINTER);
  EXPECT_EQ(qmx::liveObjectCount(), before + 1);
  // The enumerator keeps its snapshot when the sheet changes.
  ASSERT_EQ(sheet->DeleteStyle(u"Two"), S_OK);

  IQStyle* got[3] = {};
  DWORD fetched = 9;
  EXPECT_EQ(styles->Next(0, got, &fetched), E_INVALIDARG);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(styles->Next(1, nullptr, &fetched), E_POINTER);
  struct Case {
    DWORD count;
    HRESULT result;
    DWORD fetched;
    const char16_t* first;
  };
  const Case cases[] = {
      {2, S_OK, 2, u"One"},
      {3, S_OK, 3, u"Three"},
      {3, S_FALSE, 0, nullptr},
  };
  for (const Case& c : cases) {
    fetched = 9;
    EXPECT_EQ(styles->Next(c.count, got, &fetched), c.result);
    EXPECT_EQ(fetched, c.fetched);
    if (c.first) {
      EXPECT_EQ(nameOf(got[0]), c.first);
    }
    for (DWORD i = 0; i < fetched; ++i) got[i]->Release();
  }
  EXPECT_EQ(styles->Skip(1), S_FALSE);
  ASSERT_EQ(styles->Reset(), S_OK);
  EXPECT_EQ(styles->Skip(3), S_OK);
  IQStyleEnum* clone = nullptr;
  ASSERT_EQ(styles->Clone(&clone), S_OK);
  EXPECT_EQ(styles->Clone(nullptr), E_POINTER);
  styles->Release();

  // Three styles left after the skip: Next(3) then S_FALSE; the clone starts over.
  ASSERT_EQ(clone->Skip(3), S_OK);
  ASSERT_EQ(clone->Next(3, got, nullptr), S_OK);
  EXPECT_EQ(nameOf(got[0]), u"Four");
  EXPECT_EQ(nameOf(got[1]), u"Five");
  got[0]->Release();
  got[1]->Release();
  EXPECT_EQ(clone->Next(3, got, nullptr), S_FALSE);
  void* object = nullptr;
  ASSERT_EQ(clone->QueryInterface(IID_IQStyleEnum, &object), S_OK);
  EXPECT_EQ(object, clone);
  clone->Release();
  EXPECT_EQ(clone->Release(), 0u);
  EXPECT_EQ(qmx::liveObjectCount(), before);
}

TEST_F(StyleTest, AnEnumeratorOutlivesTheSheetsOtherHolders) {
  IQStyleSheet* sheet = nullptr;
  ASSERT_EQ(_qmx_CreateStyleSheet(layer, &sheet), S_OK);
  ASSERT_EQ(sheet->AddStyle(1, u"One", 0, 0, nullptr), S_OK);
  ASSERT_EQ(sheet->AddStyle(2, u"Two", 0, 0, nullptr), S_OK);
  IQStyleEnum* styles = nullptr;
  ASSERT_EQ(sheet->CreateEnum(&styles), S_OK);
  sheet->Release();
  commit();  // the layer's reference goes too
  IQStyle* got[3] = {};
  DWORD fetched = 0;
  ASSERT_EQ(styles->Next(3, got, &fetched), S_OK);
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(nameOf(got[1]), u"Two");
  got[0]->Release();
  got[1]->Release();
  EXPECT_EQ(styles->Next(3, got, &fetched), S_FALSE);
  styles->Release();
}

}  // namespace
}  // namespace qmx_test
