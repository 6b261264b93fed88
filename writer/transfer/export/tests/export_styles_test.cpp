#include <gtest/gtest.h>

#include "writer/common/attr_sets.h"
#include "writer/transfer/export/tests/export_host.h"

namespace {

using exporttest::ExportHost;
using exporttest::RecordingAcceptor;
using Lines = std::vector<std::string>;

constexpr DWORD kStyles = 0x01010009;

HRESULT transfer(ExportHost& host, DWORD flags, QExportSpan span, RecordingAcceptor& acceptor) {
  IQExportSetup* setup = nullptr;
  EXPECT_EQ(_TxExport(&host, &setup), S_OK);
  QExportSpanGroup group{1, &span};
  EXPECT_EQ(setup->Prepare(flags, &group, 1, nullptr), S_OK);
  IQSource* source = nullptr;
  EXPECT_EQ(setup->QueryInterface(IID_IQSource, reinterpret_cast<void**>(&source)), S_OK);
  HRESULT hr = source->Transfer(&acceptor);
  source->Release();
  EXPECT_EQ(setup->Reset(), S_OK);
  setup->Release();
  return hr;
}

// A paragraph style of the host's sheet with its own bag and flags.
IQStyle* addParagraphStyle(ExportHost& host, DWORD id, const char16_t* name, DWORD flags, IQStyle* base = nullptr) {
  IQStyle* style = nullptr;
  EXPECT_EQ(host.sheet->AddStyle(id, name, 1, 0, &style), S_OK);
  QAttrBag* bag = nullptr;
  EXPECT_EQ(AttrBagCreate(vyn::GetParaAttrDefs(), &bag), S_OK);
  if (base != nullptr) EXPECT_EQ(AttrBagSetBase(bag, style, base), S_OK);
  EXPECT_GE(_qmx_BeforeModifyAtom(style), 0);
  QSheetStyleLayoutOf(style)->bag = bag;
  QSheetStyleLayoutOf(style)->flags = flags;
  style->Release();  // the sheet keeps it
  return style;
}

// The attribute lines of the paragraph styles written.
Lines paragraphStyles(const RecordingAcceptor& acceptor) {
  Lines out;
  const Lines lines = acceptor.inside(kStyles);
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == "B 2000006") out.push_back(lines[i + 1]);
  return out;
}

bool has(const Lines& lines, const std::string& part) {
  for (const std::string& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

TEST(ExportStyles, WholeDocumentTakesFlagFourStylesWithTheirBasesAndNeverFreeStandingOnes) {
  ExportHost host;
  host.begin();
  IQStyle* base = addParagraphStyle(host, 50, u"Base", 0);
  addParagraphStyle(host, QMX_STYLE_USER_ID, u"Mine", 4, base);
  addParagraphStyle(host, QMX_STYLE_USER_ID, u"Free", 4 | 8);
  addParagraphStyle(host, 60, u"Unused", 0);
  host.end();
  RecordingAcceptor acceptor;
  ASSERT_EQ(transfer(host, 1, {0, 1}, acceptor), S_OK);
  const Lines styles = paragraphStyles(acceptor);
  ASSERT_EQ(styles.size(), 2u) << acceptor.joined();
  // Numbered in the order of collection: Mine, then its base.
  EXPECT_EQ(styles[0].rfind("A {2=0;3='Mine';1090039=1", 0), 0u) << styles[0];  // no "text:sti" for 4094
  EXPECT_EQ(styles[1].rfind("A {2=1;109003B=50;3='Base'", 0), 0u) << styles[1];
  EXPECT_FALSE(has(styles, "'Free'"));
  EXPECT_FALSE(has(styles, "'Unused'"));
}

TEST(ExportStyles, ASelectionTakesTheStyleItsTextUsesAndThatStylesBase) {
  ExportHost host;
  host.begin();
  IQStyle* parent = addParagraphStyle(host, 70, u"Parent", 0);
  IQStyle* used = addParagraphStyle(host, QMX_STYLE_USER_ID, u"Used", 0, parent);
  IQStyle* free = addParagraphStyle(host, QMX_STYLE_USER_ID, u"Free", 8);
  host.end();
  QAttrBag* first = nullptr;
  QAttrBag* second = nullptr;
  ASSERT_EQ(AttrBagCreate(_TxParaPropTable(), &first), S_OK);
  ASSERT_EQ(AttrBagCreate(_TxParaPropTable(), &second), S_OK);
  ASSERT_EQ(AttrBagSetBase(first, nullptr, used), S_OK);
  ASSERT_EQ(AttrBagSetBase(second, nullptr, free), S_OK);
  host.paragraph(0, u"ab", first);
  host.paragraph(3, u"cd", second);
  first->Release();
  second->Release();
  RecordingAcceptor acceptor;
  ASSERT_EQ(transfer(host, 0, {0, 6}, acceptor), S_OK);
  const Lines styles = paragraphStyles(acceptor);
  ASSERT_EQ(styles.size(), 2u) << acceptor.joined();
  EXPECT_EQ(styles[0].rfind("A {2=0;3='Used';1090039=1", 0), 0u) << styles[0];
  EXPECT_EQ(styles[1].rfind("A {2=1;109003B=70;3='Parent'", 0), 0u) << styles[1];
  // The body refers to the used style by its number; the free-standing one
  // has none.
  const std::string text = acceptor.joined();
  EXPECT_NE(text.find("A {6=0"), std::string::npos);
  EXPECT_EQ(text.find("'Free'"), std::string::npos);
}

// Counts its references, as a picture bullet's data.
class PictureData final : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
  LONG refs = 1;
};

TEST(ExportStyles, AListPictureIsWrittenAmongTheMediums) {
  PictureData picture;
  {
    ExportHost host;
    ListLevelRecord level{};
    level.text = SysAllocString(u"x");
    level.pictureBullet = &picture;
    level.linkValue = 3;
    IQVynListTemplate* list = nullptr;
    host.begin();
    ASSERT_EQ(host.lists->CreateTemplateWithId(&level, 1, 0, u"P", 99, &list), S_OK);
    host.end();
    SysFreeString(level.text);
    list->Release();
    RecordingAcceptor acceptor;
    ASSERT_EQ(transfer(host, 1, {0, 1}, acceptor), S_OK);
    EXPECT_TRUE(has(acceptor.inside(0x02000008), "3FF0037=1;"));
    EXPECT_EQ(acceptor.inside(0x01010008),
              (Lines{"B 1071000", "B 1071001", "A {2=1;8000001=3}", "V unknown", "E 1071001", "E 1071000"}));
  }
  EXPECT_EQ(picture.refs, 1);  // every reference the export took is given back
}

TEST(ExportStyles, AComponentsIncludedTextBringsItsStyles) {
  ExportHost host;
  host.begin();
  IQStyle* noted = addParagraphStyle(host, QMX_STYLE_USER_ID, u"Noted", 0);
  host.end();
  QAttrBag* papx = nullptr;
  ASSERT_EQ(AttrBagCreate(_TxParaPropTable(), &papx), S_OK);
  ASSERT_EQ(AttrBagSetBase(papx, nullptr, noted), S_OK);
  host.paragraph(0, u"ab");
  host.paragraph(3, u"cd", papx);
  papx->Release();
  exporttest::FakeWriter& notes = host.writer();
  notes.onAttach = [&](IQExportContext* context) {
    IQExportTextServices* services = nullptr;
    ASSERT_EQ(context->GetTextServices(&services), S_OK);
    const QExportSpan note{3, 3};
    EXPECT_EQ(services->IncludeFormatting(1, &note), S_OK);
  };
  RecordingAcceptor without;
  ASSERT_EQ(transfer(host, 0, {0, 3}, without), S_OK);
  EXPECT_TRUE(paragraphStyles(without).empty());
  ASSERT_EQ(host.exportRegister->Add(&notes), S_OK);
  RecordingAcceptor with;
  ASSERT_EQ(transfer(host, 0, {0, 3}, with), S_OK);
  ASSERT_EQ(paragraphStyles(with).size(), 1u);
  EXPECT_EQ(paragraphStyles(with)[0].rfind("A {2=0;3='Noted'", 0), 0u);
}

TEST(ExportStyles, ListTemplatesAboveTwentyAreWrittenWithTheirLevels) {
  struct Case {
    DWORD id;
    const char16_t* text;
    std::vector<BYTE> positions;
    const char* format;  // null: no lists element
  } cases[] = {
      {20, u"1.", {1}, nullptr},
      {21, u"1.", {1}, "3070004='%1.'"},
      {300, u"1.1", {1, 3}, "3070004='%1.%2'"},
  };
  for (const Case& c : cases) {
    ExportHost host;
    ListLevelRecord level{};
    level.startAt = 3;
    level.styleWord = 0x80000000u | (5u << 16);
    for (size_t i = 0; i < c.positions.size(); ++i) level.placeholders[i] = c.positions[i];
    level.text = SysAllocString(c.text);
    level.follower = 7;
    level.alignment = 2;
    IQVynListTemplate* list = nullptr;
    host.begin();
    ASSERT_EQ(host.lists->CreateTemplateWithId(&level, 1, 0, u"L", c.id, &list), S_OK);
    host.end();
    SysFreeString(level.text);
    list->Release();
    RecordingAcceptor acceptor;
    ASSERT_EQ(transfer(host, 1, {0, 1}, acceptor), S_OK);
    const Lines children = acceptor.children(kStyles);
    if (c.format == nullptr) {
      EXPECT_EQ(std::count(children.begin(), children.end(), "B 2000008"), 0) << c.id;
      continue;
    }
    ASSERT_EQ(std::count(children.begin(), children.end(), "B 2000008"), 1) << acceptor.joined();
    const Lines lists = acceptor.inside(0x02000008);
    EXPECT_TRUE(has(lists, "A {2=0;3070013=" + std::to_string(c.id) + "}"));
    EXPECT_TRUE(has(lists, "A {3FF001B=2;3FF000D=3;9=5;3070005=2;3070006=1;" + std::string(c.format)))
        << acceptor.joined();
  }
}

}  // namespace
