#include <gtest/gtest.h>

#include "writer/model/formatting/byte_order.h"
#include "writer/pages.h"
#include "writer/transfer/import/import_sets.h"
#include "writer/transfer/import/import_target.h"
#include "writer/transfer/import/main_reader.h"
#include "writer/transfer/import/section_readers.h"
#include "writer/transfer/import/tests/import_host.h"

namespace importtest {
namespace {

using vynimport::plain;

constexpr DWORD kDocument = 0x01000000, kBody = 0x0101000B, kParagraph = 0x02000009, kSection = 0x0200000B,
                kSettings = 0x0200000D, kColumns = 0x0302001C, kMargins = 0x01000040, kPageSize = 0x0100003D,
                kHeaderOdd = 0x03020035, kFooterFirst = 0x03020039;

struct SectionFixture : OpenTransfer {
  void section(const Attrs& attributes) {
    ASSERT_EQ(s.begin(kSection, attributes), S_OK);
    s.end(kSection);
  }
  QAttrBag* sectionBag(LONG index = 0) {
    QAttrBag* bag = nullptr;
    EXPECT_EQ(host.sections->GetSectionBag(index, &bag), S_OK);
    return bag;
  }
  std::vector<LONG> columns(LONG count) {
    QAttrBag* bag = sectionBag();
    std::vector<LONG> out;
    auto* record = reinterpret_cast<const BYTE*>(AttrBagGetInherited(bag, 21, nullptr));
    if (record) {
      out.push_back(record[0]);
      for (LONG i = 0; i < count; ++i) out.push_back(vyn::readLe16(record + 90 + 2 * i));
      for (LONG i = 0; i + 1 < count; ++i) out.push_back(vyn::readLe16(record + 2 + 2 * i));
    }
    bag->Release();
    return out;
  }
  IQVynHeaderFooterSet* headers() {
    IUnknown* item = nullptr;
    EXPECT_EQ(host.sections->GetSection(0, &item), S_OK);
    IQVynHeaderFooterSet* set = nullptr;
    item->QueryInterface(IID_IQVynHeaderFooterSet, reinterpret_cast<void**>(&set));
    item->Release();
    return set;
  }
  // The text of the section's header or footer of the kind; "-" for none.
  std::u16string headerText(LONG kind) {
    IQVynHeaderFooterSet* set = headers();
    IQVynStory* story = nullptr;
    set->FindStory(kind, &story);
    set->Release();
    if (!story) return u"-";
    LONG start = 0, length = 0;
    story->GetSpan(&start, &length);
    story->Release();
    return host.text(start, length);
  }
};

TEST_F(SectionFixture, SettingsGoToTheDocumentsAttributeSet) {
  ASSERT_EQ(s.begin(kSettings, Attrs{num(0x03010005, -5),
                                     group(0x03010006, {str(0x03010007, u""), str(0x03010008, u")]")}),
                                     group(0x0301000B, {num(0x0301000C, 1), str(0x0301000D, u"x"), num(0x03010014, 3)})}),
            S_OK);
  s.end(kSettings);
  auto& v = host.settings.values;
  EXPECT_EQ(v[0xE0020001], 0u);
  WCHAR* empty = QSharedEmptyString();
  EXPECT_EQ(v[0xF002001A], reinterpret_cast<ULONG_PTR>(empty));
  QCountedBufferRelease(empty);
  EXPECT_EQ(std::u16string(reinterpret_cast<const WCHAR*>(v[0xF002001B])), u")]");
  EXPECT_EQ(QCountedStringLength(reinterpret_cast<const WCHAR*>(v[0xF002001B])), 2u);
  EXPECT_EQ(v[0xE0020003], 1u);
  EXPECT_EQ(v.count(0xE0020004), 0u);
  EXPECT_EQ(v[0xE002000B], 3u);
  // A typography group sent as a plain number, and a positive interval.
  v.erase(0xF002001A);
  ASSERT_EQ(s.begin(kSettings, Attrs{num(0x03010006, 4), num(0x03010005, 420)}), S_OK);
  s.end(kSettings);
  EXPECT_EQ(v.count(0xF002001A), 0u);
  EXPECT_EQ(v[0xE0020001], 420u);
}

TEST_F(SectionFixture, EvenColumnsShareTheTextArea) {
  struct Case {
    Attrs attributes;
    std::vector<LONG> expected;  // count, widths, spacings
  };
  const Case cases[] = {
      {{group(kPageSize, {num(0x0100003E, 12240)}), group(kMargins, {num(0x01000041, 1800), num(0x01000042, 1800)}),
        group(kColumns, {num(0x03020021, 3)})},
       {3, 2400, 2400, 2400, 720, 720}},
      {{group(kPageSize, {num(0x0100003E, 12241)}), group(kColumns, {num(0x03020021, 3)})},
       {3, 2400, 2400, 2401, 720, 720}},
      // A vertical text flow shares the height: 15841 - 1440 - 1440.
      {{num(0x03020017, 1), group(kPageSize, {num(0x0100003F, 15841)}), group(kColumns, {num(0x03020021, 3)})},
       {3, 3840, 3840, 3841, 720, 720}},
      // Widths that the stream gives stay.
      {{group(kColumns, {num(0x03020021, 2), num(0x0302001D, 1),
                         group(0x03020022, {num(0x03FF0013, 100), num(0x03020030, 3000)}),
                         group(0x03020022, {num(0x03020030, 4000)})})},
       {2, 3000, 4000, 100}},
      // A count of 0 is one column; the gutter goes to the left margin.
      {{group(kColumns, {num(0x03020021, 0)}), group(0x03020010, {num(0x03FF0010, 40)})}, {1, 8600}},
  };
  for (const Case& c : cases) {
    section(c.attributes);
    EXPECT_EQ(columns(static_cast<LONG>(c.expected[0])), c.expected);
  }
  section({group(kColumns, {num(0x03020021, 200)})});
  EXPECT_EQ(columns(1)[0], 45);
}

TEST_F(SectionFixture, ASectionWithoutMarginsGetsTheDefaultsNotThePreviousValues) {
  section({group(kMargins, {num(0x01000041, 3000), num(0x01000043, 500)}), num(0x03020016, 1)});
  QAttrBag* bag = sectionBag();
  EXPECT_EQ(AttrBagGetInherited(bag, plain(15), nullptr), 3000u);
  EXPECT_EQ(AttrBagGetInherited(bag, plain(49), nullptr), 1u);
  bag->Release();
  section({num(0x00000004, 1)});
  bag = sectionBag();
  EXPECT_EQ(AttrBagGetInherited(bag, plain(15), nullptr), 1800u);
  EXPECT_EQ(AttrBagGetInherited(bag, plain(13), nullptr), 1440u);
  EXPECT_EQ(AttrBagGetInherited(bag, plain(49), nullptr), 0u);
  EXPECT_EQ(AttrBagGetInherited(bag, plain(8), nullptr), 1u);
  bag->Release();
}

TEST(SectionReader, OutsideAnImportTheSectionIsLeftAlone) {
  ImportHost host;
  IQImportReader* main = host.mainReader();
  IQElementHandler* document = main->GetElementHandler(kDocument);
  IQElementHandler* body = nullptr;
  IQElementHandler* sect = nullptr;
  ASSERT_EQ(document->GetChild(kBody, &body), S_OK);
  ASSERT_EQ(body->GetChild(kSection, &sect), S_OK);
  QPlainAttrList* list = makeList({group(kMargins, {num(0x01000041, 3000)})});
  EXPECT_EQ(sect->Begin(kSection, list), E_FAIL);
  list->Release();
  QAttrBag* bag = nullptr;
  host.sections->GetSectionBag(0, &bag);
  EXPECT_EQ(AttrBagGetInherited(bag, plain(15), nullptr), 1800u);
  bag->Release();
}

TEST_F(SectionFixture, AFooterWithOneParagraphKeepsExactlyOneMark) {
  ASSERT_EQ(s.begin(kSection, Attrs{}), S_OK);
  ASSERT_EQ(s.begin(kFooterFirst), S_OK);
  s.begin(kParagraph, Attrs{});
  s.span(u"Page\r");
  s.end(kParagraph);
  s.end(kFooterFirst);
  s.end(kSection);
  s.begin(kParagraph, Attrs{});
  s.span(u"Body\r");
  s.end(kParagraph);
  finish();
  EXPECT_EQ(headerText(5), u"Page\r");
  EXPECT_EQ(host.storyText(0), u"Body\r");
}

TEST_F(SectionFixture, AnEmptyHeaderRemovesTheSectionsHeader) {
  IQVynHeaderFooterSet* set = headers();
  IQVynStory* old = nullptr;
  host.begin();
  ASSERT_EQ(set->CreateStory(0, &old), S_OK);
  host.end();
  old->Release();
  set->Release();
  ASSERT_NE(headerText(0), u"-");
  ASSERT_EQ(s.begin(kSection, Attrs{}), S_OK);
  ASSERT_EQ(s.begin(kHeaderOdd, Attrs{}), S_OK);
  s.end(kHeaderOdd);
  s.end(kSection);
  EXPECT_EQ(headerText(0), u"-");
  EXPECT_EQ(host.storyText(VYN_STORY_HEADERS), u"");
}

TEST_F(SectionFixture, ASecondHeaderOfTheSameKindReplacesTheFirst) {
  ASSERT_EQ(s.begin(kSection, Attrs{}), S_OK);
  for (const char16_t* text : {u"One\r", u"Two\r"}) {
    ASSERT_EQ(s.begin(kHeaderOdd, Attrs{}), S_OK);
    s.begin(kParagraph, Attrs{});
    s.span(text);
    s.end(kParagraph);
    s.end(kHeaderOdd);
  }
  s.end(kSection);
  finish();
  EXPECT_EQ(headerText(0), u"Two\r");
  EXPECT_EQ(host.storyText(VYN_STORY_HEADERS), u"Two\r");
}

}  // namespace
}  // namespace importtest
