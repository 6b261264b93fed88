#include <gtest/gtest.h>

#include "writer/transfer/import/import_sets.h"
#include "writer/transfer/import/import_target.h"
#include "writer/transfer/import/main_reader.h"
#include "writer/transfer/import/story_writer.h"
#include "writer/transfer/import/text_content_writer.h"
#include "writer/transfer/import/tests/import_host.h"

namespace importtest {
namespace {

constexpr DWORD kDocument = 0x01000000, kBody = 0x0101000B, kParagraph = 0x02000009, kSpan = 0x0200000E,
                kKeepNext = 0x0303005E, kListGroup = 0x0303006C, kListLevel = 0x0303006E;

// Records the paragraphs registered with it as (position, level, a, b).
class RecordingList final : public IQVynListTemplate {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  ULONG STDMETHODCALLTYPE GetLevelCount() override { return 9; }
  HRESULT STDMETHODCALLTYPE GetLevels(UINT, UINT, ListLevelRecord*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetLevels(UINT, UINT, const ListLevelRecord*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddEntry(GCP position, UINT level, LONG mode, LONG value) override {
    entries.push_back({position, static_cast<LONG>(level), mode, value});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveEntry(GCP) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEntryNumber(GCP, ListNumberInfo*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CollectEntries(LONG*, IQVynListCollector*, const LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RefreshLinkedStyle(UINT, IQVynLinkedStyleSource*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetId(DWORD* id) override {
    *id = 7;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetLevelLink(UINT, DWORD, IUnknown*) override { return E_NOTIMPL; }

  std::vector<std::vector<LONG>> entries;
};

// A whole-document transfer held open between document/body/paragraph
// begins and their ends.
struct TextFixture : OpenTransfer {
};

TEST_F(TextFixture, ControlCharactersBecomeTheDocumentsOwn) {
  struct Case {
    std::u16string value;
    std::u16string text;
    LONG advance;
  };
  const Case cases[] = {
      {u"ab\tc", u"ab\tc", 4},
      {u"a\nb", u"a\nb", 3},
      {u"x\x0B" u"y", u"x\x0By", 3},
      {u"p\x0Cq", u"p\x0Fq", 3},
      {u"\x0E", u"\x0E", 1},
      {u"\r", u"\r", 1},
  };
  s.begin(kParagraph);
  for (const Case& c : cases) {
    LONG at = written();
    s.begin(kSpan);
    EXPECT_EQ(s.text(c.value), S_OK);
    s.end(kSpan);
    EXPECT_EQ(written() - at, c.advance);
    EXPECT_EQ(host.text(at, c.advance), c.text);
  }
  // The tab is a special character run of its own.
  QAttrBag* tab = host.propsAt(2, TX_READ_RUN);
  ASSERT_NE(tab, nullptr);
  EXPECT_NE(AttrBagGetInherited(tab, TX_CHP_SPECIAL, nullptr), 0u);
  tab->Release();
}

TEST_F(TextFixture, TheStreamsFifteenIsASectionBreak) {
  s.begin(kParagraph);
  s.span(u"one\x0Ftwo");
  EXPECT_EQ(written(), 7);
  EXPECT_EQ(host.sections->GetCount(), 2);
  EXPECT_EQ(host.text(3, 1), u"\x0C");
}

TEST_F(TextFixture, AValueEndingInAParagraphMarkGivesTheParagraphItsProperties) {
  s.begin(kParagraph, Attrs{num(kKeepNext, 1)});
  s.span(u"ab\r");
  EXPECT_EQ(written(), 3);
  s.end(kParagraph);
  s.begin(kParagraph, Attrs{num(0x0303005D, 1)});
  s.span(u"cd");
  s.end(kParagraph);
  finish();
  EXPECT_EQ(host.storyText(0), u"ab\rcd");
  QAttrBag* first = host.propsAt(0, TX_READ_PARAGRAPH);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(AttrBagGetInherited(first, vynimport::plain(22), nullptr), 1u);
  EXPECT_EQ(AttrBagGetInherited(first, vynimport::plain(23), nullptr), 0u);
  first->Release();
  QAttrBag* second = host.propsAt(3, TX_READ_PARAGRAPH);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(AttrBagGetInherited(second, vynimport::plain(23), nullptr), 1u);
  second->Release();
}

TEST_F(TextFixture, ParagraphEndsAndSectionBreaksRegisterTheirParagraphWithItsList) {
  RecordingList list;
  reader->state().maps.lists[7] = &list;
  s.begin(kParagraph, Attrs{group(kListGroup, Attrs{num(2, 7), num(kListLevel, 2)})});
  s.span(u"ab\r");
  s.end(kParagraph);
  s.begin(kParagraph, Attrs{group(kListGroup, Attrs{num(2, 7), num(kListLevel, 1), num(0x03FF000F, 1),
                                                    num(0x03FF000D, 4)})});
  s.span(u"c\x0F");
  s.end(kParagraph);
  s.begin(kParagraph, Attrs{group(kListGroup, Attrs{num(2, 99)})});
  s.span(u"d\r");
  s.end(kParagraph);
  EXPECT_EQ(list.entries, (std::vector<std::vector<LONG>>{{2, 2, -1, 1}, {4, 1, 0, 4}}));
}

TEST(TextContentWriter, TextOutsideAnImportIsDropped) {
  ImportHost host;
  IQImportReader* main = host.mainReader();
  IQElementHandler* span = main->GetElementHandler(kSpan);
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocString(u"lost");
  EXPECT_EQ(span->AddValue(&value), S_OK);
  EXPECT_EQ(vynimport::WriteText(nullptr, &value), S_OK);
  VariantClear(&value);
  EXPECT_EQ(host.storyText(0), u"");
}

TEST_F(TextFixture, EmptyAndNonTextValuesWriteNothing) {
  s.begin(kParagraph);
  s.begin(kSpan);
  VARIANT value;
  VariantInit(&value);
  EXPECT_EQ(host.acceptor()->AddValue(&value), S_FALSE);
  value.vt = VT_I4;
  value.lVal = 65;
  EXPECT_EQ(host.acceptor()->AddValue(&value), S_FALSE);
  EXPECT_EQ(s.text(u""), S_FALSE);
  // Text given to the paragraph itself, outside a span, is dropped.
  s.end(kSpan);
  EXPECT_EQ(s.text(u"zz"), S_OK);
  EXPECT_EQ(written(), 0);
}

}  // namespace
}  // namespace importtest
