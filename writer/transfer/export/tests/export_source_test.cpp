#include <gtest/gtest.h>

#include "writer/transfer/export/live_objects.h"
#include "writer/transfer/export/tests/export_host.h"

namespace {

using exporttest::ExportHost;
using exporttest::FakeWriter;
using exporttest::RecordingAcceptor;
using Lines = std::vector<std::string>;

constexpr DWORD kStyles = 0x01010009, kBody = 0x0101000B, kMediums = 0x01010008;
constexpr DWORD kParagraph = 0x02000009, kSection = 0x0200000B;

// A source over the host, released at the end of the test.
struct Source {
  explicit Source(ExportHost& host) {
    EXPECT_EQ(_TxExport(&host, &setup), S_OK);
    EXPECT_EQ(setup->QueryInterface(IID_IQSource, reinterpret_cast<void**>(&source)), S_OK);
  }
  ~Source() {
    source->Release();
    setup->Release();
  }
  HRESULT prepare(DWORD flags, std::vector<std::vector<QExportSpan>> groups) {
    m_groups = std::move(groups);
    std::vector<QExportSpanGroup> records;
    for (auto& group : m_groups) records.push_back({static_cast<ULONG>(group.size()), group.data()});
    return setup->Prepare(flags, records.data(), static_cast<ULONG>(records.size()), nullptr);
  }
  IQExportSetup* setup = nullptr;
  IQSource* source = nullptr;

 private:
  std::vector<std::vector<QExportSpan>> m_groups;
};

// The lines that begin with the prefix.
Lines starting(const Lines& lines, const std::string& prefix) {
  Lines out;
  for (const std::string& line : lines)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

TEST(ExportSource, UnpreparedSourceRefusesAndLeavesTheAcceptorAlone) {
  ExportHost host;
  Source s(host);
  RecordingAcceptor acceptor;
  EXPECT_EQ(s.source->Transfer(&acceptor), E_ACCESSDENIED);
  EXPECT_EQ(s.source->Close(), E_ACCESSDENIED);
  EXPECT_TRUE(acceptor.lines.empty());
  EXPECT_EQ(s.setup->Reset(), E_ACCESSDENIED);
  ASSERT_EQ(s.prepare(0, {}), S_OK);
  EXPECT_EQ(s.source->Close(), S_OK);
  EXPECT_EQ(s.setup->Reset(), S_OK);
  EXPECT_EQ(s.setup->Reset(), E_ACCESSDENIED);
}

TEST(ExportSource, InterfacesAndLiveCount) {
  const LONG before = VynioLiveObjects();
  ExportHost host;
  {
    Source s(host);
    EXPECT_EQ(VynioLiveObjects(), before + 1 + 1);  // the register and the source
    IUnknown* unknown = nullptr;
    ASSERT_EQ(s.source->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    EXPECT_EQ(static_cast<void*>(unknown), static_cast<void*>(s.setup));
    unknown->Release();
    void* other = &host;
    EXPECT_EQ(s.source->QueryInterface(IID_IQAcceptor, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
  }
  EXPECT_EQ(_TxExport(&host, nullptr), E_POINTER);
}

TEST(ExportSource, WholeDocumentWithEmptyRegisterWritesTheTopLevelInOrder) {
  for (DWORD flags : {1u, 0u}) {
    ExportHost host;
    host.withFonts = false;
    Source s(host);
    const TxSpan main = host.mainStory();
    ASSERT_EQ(s.prepare(flags, {{{main.gcp, main.ccp}}}), S_OK);
    RecordingAcceptor acceptor;
    ASSERT_EQ(s.source->Transfer(&acceptor), S_OK);
    Lines expected = {"B 1010003", "B 1010004", "B 1010009", "B 101000B", "B 1010008"};
    if (flags == 0) expected.erase(expected.begin());
    EXPECT_EQ(acceptor.children(QELEMENT_DOCUMENT), expected) << flags;
    EXPECT_EQ(acceptor.lines.front(), "BD 0");
    EXPECT_EQ(acceptor.lines[1], "B 1000000");
    EXPECT_EQ(acceptor.lines.back(), "ED 0");
    EXPECT_EQ(acceptor.lines[acceptor.lines.size() - 2], "E 1000000");
    EXPECT_EQ(acceptor.inside(0x01010004), (Lines{"B 1030000", "A {3='Unknown';2=0}", "E 1030000"}));
    EXPECT_TRUE(acceptor.inside(kMediums).empty());
    EXPECT_EQ(s.setup->Reset(), S_OK);
  }
}

TEST(ExportSource, FormattingOnlyWithNoSetsWritesOneBareParagraph) {
  ExportHost host;
  Source s(host);
  QExportFormatting pair{nullptr, nullptr};
  ASSERT_EQ(s.setup->Prepare(0, nullptr, 0, &pair), S_OK);
  RecordingAcceptor acceptor;
  ASSERT_EQ(s.source->Transfer(&acceptor), S_OK);
  EXPECT_EQ(acceptor.inside(kBody), (Lines{"B 2000009", "B 200000E", "E 200000E", "E 2000009"}));
  // The style section holds the fonts and nothing else.
  EXPECT_EQ(acceptor.children(kStyles), (Lines{"B 2000007"}));
  EXPECT_EQ(starting(acceptor.inside(0x02000007), "B "), (Lines{"B 10C0000", "B 10C0000"}));
  EXPECT_EQ(acceptor.lines.back(), "ED 0");
  EXPECT_EQ(s.setup->Reset(), S_OK);
  EXPECT_EQ(s.setup->Reset(), E_ACCESSDENIED);
}

TEST(ExportSource, FontsCarryNameNumberFamilyPanoseSignatureAndAlternateName) {
  ExportHost host;
  Source s(host);
  QExportFormatting pair{nullptr, nullptr};
  ASSERT_EQ(s.setup->Prepare(0, nullptr, 0, &pair), S_OK);
  RecordingAcceptor acceptor;
  ASSERT_EQ(s.source->Transfer(&acceptor), S_OK);
  Lines attributes = starting(acceptor.inside(0x02000007), "A ");
  ASSERT_EQ(attributes.size(), 2u);
  EXPECT_EQ(attributes[0],
            "A {3='Alpha';2=0;10C0032=2;10C0033='\\513\\1027\\1541\\2055\\2569';"
            "10C0034='\\1\\2\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0'}");
  EXPECT_NE(attributes[1].find("3='Beta';2=1;"), std::string::npos);
  EXPECT_NE(attributes[1].find(";10C0035='B2'}"), std::string::npos);
}

TEST(ExportSource, AbortFromAComponentEndsTheTransferAfterEndDocumentOne) {
  ExportHost host;
  FakeWriter& bookmarks = host.writer();
  bookmarks.name = "bookmarks";
  bookmarks.answer = E_ABORT;
  bookmarks.onAttach = [&](IQExportContext* context) {
    EXPECT_EQ(context->RegisterElementWriter(0x01010005, exporttest::elementFace(bookmarks)), S_OK);
  };
  ASSERT_EQ(host.exportRegister->Add(&bookmarks), S_OK);
  Source s(host);
  ASSERT_EQ(s.prepare(0, {{{0, 0}}}), S_OK);
  RecordingAcceptor acceptor;
  EXPECT_EQ(s.source->Transfer(&acceptor), E_ABORT);
  EXPECT_EQ(acceptor.lines.back(), "ED 1");
  EXPECT_EQ(acceptor.lines[acceptor.lines.size() - 2], "W bookmarks");
  EXPECT_EQ(s.setup->Reset(), S_OK);
  EXPECT_EQ(bookmarks.calls.back(), "detach");
  EXPECT_EQ(bookmarks.refs, 1 + 1);  // the register's reference only
}

TEST(ExportSource, WritersAreAttachedOncePerEntryAndRegistrationClosesAtTheWalk) {
  ExportHost host;
  FakeWriter& writer = host.writer();
  HRESULT late = S_OK;
  writer.onAttach = [&](IQExportContext* context) {
    EXPECT_EQ(context->RegisterElementWriter(0x0101000A, exporttest::elementFace(writer)), S_OK);
  };
  ASSERT_EQ(host.exportRegister->Add(&writer), S_OK);
  ASSERT_EQ(host.exportRegister->Add(&writer), S_OK);
  Source s(host);
  ASSERT_EQ(s.prepare(0, {{{0, 0}}}), S_OK);
  EXPECT_EQ(writer.calls, (Lines{"attach", "attach"}));
  writer.calls.clear();
  // The comment writer tries to register while it writes.
  writer.onWrite = [&](IQExportContext* context, IQAcceptor*) { late = context->RegisterCharacterWriter(2, &writer); };
  RecordingAcceptor acceptor;
  ASSERT_EQ(s.source->Transfer(&acceptor), S_OK);
  EXPECT_EQ(late, E_ACCESSDENIED);
  EXPECT_EQ(writer.calls, (Lines{"ranges 1 0", "ranges 1 0", "w element"}));
  EXPECT_EQ(s.setup->Reset(), S_OK);
}

}  // namespace
