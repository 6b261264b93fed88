#include <gtest/gtest.h>

#include "writer/transfer/export/live_objects.h"
#include "writer/transfer/import/import_sets.h"
#include "writer/transfer/import/import_target.h"
#include "writer/transfer/import/story_writer.h"
#include "writer/transfer/import/tests/import_host.h"

namespace importtest {
namespace {

using vynimport::QImportTarget;

constexpr DWORD kDocument = 0x01000000, kBody = 0x0101000B, kParagraph = 0x02000009, kSpan = 0x0200000E,
                kKeepNext = 0x0303005E, kKeepLines = 0x0303005D, kBold = 0x0304008C;

ImportContext* contextOf(IQImportTarget* target) { return static_cast<QImportTarget*>(target)->context(); }

TEST(ImportTarget, WholeDocumentIntoAnEmptyDocumentWritesStoryZeroFromItsStart) {
  LONG before = VynioLiveObjects();
  {
    ImportHost host;
    IQImportTarget* target = host.target();
    ASSERT_EQ(target->BeginImport(0, -1, nullptr), S_OK);
    ImportContext* context = contextOf(target);
    EXPECT_EQ(context->storyTop, 0);
    EXPECT_EQ(context->storyStack[0], 0);
    EXPECT_EQ(context->stories[0].writePosition, 0);
    EXPECT_EQ(context->stories[0].context, &context->contexts[0]);
    Script s(host.acceptor());
    ASSERT_EQ(s.begin(kDocument), S_OK);
    ASSERT_EQ(s.begin(kBody), S_OK);
    ASSERT_EQ(s.begin(kParagraph), S_OK);
    EXPECT_EQ(s.span(u"Hello\r"), S_OK);
    EXPECT_EQ(s.end(kParagraph), S_OK);
    EXPECT_EQ(s.end(kBody), S_OK);
    EXPECT_EQ(s.end(kDocument), S_OK);
    EXPECT_EQ(context->stories[0].writePosition, 6);
    EXPECT_EQ(target->EndImport(), S_OK);
    EXPECT_EQ(context->storyTop, -1);
    EXPECT_EQ(context->importActive, 0);
    EXPECT_EQ(host.storyText(0), u"Hello\r");
  }
  EXPECT_EQ(VynioLiveObjects(), before);
}

TEST(ImportTarget, InsertionInAHeaderOpensThatStoryWithThePropertiesAtThePosition) {
  ImportHost host;
  // A header with text whose paragraph carries attributes 6, 7 (level 2,
  // count 3) and 13, and whose characters carry 7, 41, 42 and bold.
  IUnknown* item = nullptr;
  ASSERT_EQ(host.sections->GetSection(0, &item), S_OK);
  IQVynHeaderFooterSet* set = nullptr;
  ASSERT_EQ(item->QueryInterface(IID_IQVynHeaderFooterSet, reinterpret_cast<void**>(&set)), S_OK);
  item->Release();
  IQVynStory* story = nullptr;
  host.begin();
  ASSERT_EQ(set->CreateStory(0, &story), S_OK);
  host.end();
  LONG start = 0, length = 0;
  story->GetSpan(&start, &length);
  ASSERT_EQ(host.type(start, u"Head"), S_OK);
  QAttrBag* para = paraBag();
  AttrBagSet(para, vynimport::plain(6), 9);
  AttrBagSet(para, vynimport::plain(7), 0x00020003);
  AttrBagSet(para, vynimport::plain(22), 1);
  QAttrBag* chars = charBag();
  for (DWORD index : {7u, 41u, 42u, 13u}) AttrBagSet(chars, vynimport::plain(index), 1);
  TxSpan span{start, 4};
  host.begin();
  ASSERT_EQ(host.stream->ApplyParaProps(&span, 1, para, TX_PROPS_MERGE), S_OK);
  ASSERT_EQ(host.stream->ApplyCharProps(&span, 1, chars, TX_PROPS_MERGE), S_OK);
  host.end();
  para->Release();
  chars->Release();

  IQImportTarget* target = host.target();
  ImportContext* context = contextOf(target);
  ASSERT_EQ(target->BeginImport(VYN_IMPORT_INSERT, start + 2, nullptr), S_OK);
  EXPECT_EQ(context->storyStack[0], VYN_STORY_HEADERS);
  EXPECT_EQ(context->stories[VYN_STORY_HEADERS].writePosition, start + 2);
  StoryContext& c = context->contexts[0];
  ASSERT_NE(c.paragraphProps, nullptr);
  EXPECT_EQ(own(c.paragraphProps, vynimport::plain(6)), kAbsent);
  EXPECT_EQ(own(c.paragraphProps, vynimport::plain(22)), 1u);
  ASSERT_NE(c.characterProps, nullptr);
  for (DWORD index : {7u, 41u, 42u}) EXPECT_EQ(own(c.characterProps, vynimport::plain(index)), kAbsent) << index;
  EXPECT_EQ(own(c.characterProps, vynimport::plain(13)), 1u);
  ASSERT_EQ(c.levelTop, 0);
  EXPECT_EQ(c.levels[0].level, 2);
  EXPECT_EQ(c.levels[0].count, 3);
  EXPECT_EQ(c.levels[0].flag, 1);
  Script s(host.acceptor());
  s.begin(kDocument);
  s.begin(kBody);
  s.begin(kParagraph);
  s.span(u"XY");
  s.end(kParagraph);
  s.end(kBody);
  s.end(kDocument);
  EXPECT_EQ(target->EndImport(), S_OK);
  EXPECT_EQ(host.text(start, 6), u"HeXYad");
  EXPECT_EQ(host.storyText(0), u"");
  story->Release();
  set->Release();
}

TEST(StoryWriter, PushLevelKeepsAscendingLevels) {
  auto context = std::make_unique<ImportContext>();
  vynimport::initImportContext(context.get());
  StoryContext* c = &context->contexts[0];
  EXPECT_EQ(vynimport::pushLevel(c, 3), S_OK);
  EXPECT_EQ(vynimport::pushLevel(c, 3), S_OK);
  EXPECT_EQ(vynimport::pushLevel(c, 5), S_OK);
  ASSERT_EQ(c->levelTop, 1);
  EXPECT_EQ((std::vector<LONG>{c->levels[0].level, c->levels[0].count, c->levels[0].flag}), (std::vector<LONG>{3, 2, 1}));
  EXPECT_EQ((std::vector<LONG>{c->levels[1].level, c->levels[1].count, c->levels[1].flag}), (std::vector<LONG>{5, 1, 1}));
  EXPECT_EQ(vynimport::pushLevel(c, 4), E_FAIL);
  EXPECT_EQ(c->levelTop, 1);
  EXPECT_EQ(c->levels[1].count, 1);
  // A full stack takes no new level.
  for (LONG level = 6; level < 200; ++level) vynimport::pushLevel(c, level);
  EXPECT_EQ(c->levelTop, kImportLevels - 1);
}

TEST(ImportTarget, AcceptorEndDocumentReportsTheSourcesFailure) {
  ImportHost host;
  EXPECT_EQ(host.acceptor()->EndDocument(1), E_ACCESSDENIED);
  EXPECT_EQ(host.acceptor()->EndDocument(0), S_OK);
  EXPECT_EQ(host.acceptor()->BeginDocument(0), S_OK);
  void* object = nullptr;
  EXPECT_EQ(host.target()->QueryInterface(IID_IUnknown, &object), S_OK);
  EXPECT_EQ(object, static_cast<void*>(host.target()));
  host.target()->Release();
  EXPECT_EQ(host.target()->QueryInterface(IID_IQImportReader, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
}

TEST(ImportTarget, NullArgumentsAreRefused) {
  ImportHost host;
  IQImportTarget* target = nullptr;
  EXPECT_EQ(_TxImport(nullptr, &target), E_INVALIDARG);
  EXPECT_EQ(_TxImport(&host, nullptr), E_INVALIDARG);
}

TEST(ImportTarget, AMainReaderWithoutADocumentHandlerFailsTheImportAndEndImportStillReturnsToIdle) {
  RecordingReader silent;  // outlives the register that holds it
  ImportHost host;
  host.importRegister()->SetHandler(0, &silent);
  IQImportTarget* target = host.target();
  ImportContext* context = contextOf(target);
  EXPECT_EQ(target->BeginImport(0, -1, nullptr), E_INVALIDARG);
  EXPECT_EQ(context->importActive, 1);
  EXPECT_EQ(host.acceptor()->BeginElement(kDocument), E_UNEXPECTED);
  EXPECT_EQ(target->EndImport(), S_OK);
  EXPECT_EQ(context->importActive, 0);
  EXPECT_EQ(context->storyTop, -1);
  EXPECT_EQ(silent.calls, (std::vector<std::string>{"Attach", "BeginDocument 0", "GetElementHandler 1000000",
                                                     "EndDocument"}));
}

TEST(ImportTarget, StoriesOpenOnlyInsideATransferAndAtMostThreeDeep) {
  ImportHost host;
  IQImportTarget* target = host.target();
  ImportContext* context = contextOf(target);
  EXPECT_EQ(vynimport::openStory(context, 1, -1), E_ACCESSDENIED);
  ASSERT_EQ(target->BeginImport(0, -1, nullptr), S_OK);
  EXPECT_EQ(vynimport::openStory(context, 1, -1), S_OK);
  EXPECT_EQ(vynimport::openStory(context, 4, -1), S_OK);
  EXPECT_EQ(context->storyTop, 2);
  StoryRecord before = context->stories[5];
  EXPECT_EQ(vynimport::openStory(context, 5, -1), E_FAIL);
  EXPECT_EQ(context->storyTop, 2);
  EXPECT_EQ(context->stories[5].context, before.context);
  EXPECT_EQ(context->stories[5].writePosition, before.writePosition);
  // Text goes to the innermost story, story 4.
  Script s(host.acceptor());
  vynimport::closeStory(context);  // back to story 1 at level 1
  s.begin(kDocument);
  s.begin(kBody);
  s.begin(kParagraph);
  s.span(u"note");
  s.end(kParagraph);
  EXPECT_EQ(target->EndImport(), S_OK);
  EXPECT_EQ(host.storyText(1), u"note");
  EXPECT_EQ(host.storyText(0), u"");
}

// ---- Formatting only --------------------------------------------------------------

void runFormatOnly(ImportHost& host, QAttrBag** result, bool intruders) {
  IQImportTarget* target = host.target();
  ASSERT_EQ(target->BeginImport(VYN_IMPORT_FORMAT_ONLY, -1, result), S_OK);
  Script s(host.acceptor());
  s.begin(kDocument);
  s.begin(kBody);
  if (intruders) {
    EXPECT_EQ(s.begin(0x00000012), E_UNEXPECTED);  // table
    EXPECT_EQ(s.begin(0x0200000B), E_UNEXPECTED);  // section
  }
  s.begin(kParagraph, Attrs{num(kKeepNext, 1)});
  s.span(u"one", Attrs{num(kBold, 1)});
  s.end(kParagraph);
  s.begin(kParagraph, Attrs{num(kKeepLines, 1)});
  s.begin(kSpan);
  if (intruders) {
    EXPECT_EQ(s.begin(0x09010001), E_UNEXPECTED);  // drawing object
  }
  s.text(u"two");
  s.end(kSpan);
  s.span(u"three", Attrs{});
  s.end(kParagraph);
  s.end(kBody);
  s.end(kDocument);
  EXPECT_EQ(target->EndImport(), S_OK);
}

TEST(ImportTarget, FormattingOnlyReturnsTheLastParagraphAndTheLastSpanWithAttributes) {
  for (bool intruders : {false, true}) {
    ImportHost host;
    QAttrBag* result[2] = {nullptr, nullptr};
    runFormatOnly(host, result, intruders);
    ASSERT_NE(result[1], nullptr);
    EXPECT_EQ(own(result[1], vynimport::plain(23)), 1u) << intruders;
    EXPECT_EQ(own(result[1], vynimport::plain(22)), kAbsent);
    ASSERT_NE(result[0], nullptr);
    EXPECT_EQ(own(result[0], vynimport::plain(13)), 1u);
    EXPECT_EQ(host.storyText(0), u"");
    result[0]->Release();
    result[1]->Release();
  }
}

TEST(ImportTarget, FormattingOnlySpansWithoutAttributesLeaveTheCharacterSlotAlone) {
  ImportHost host;
  QAttrBag* sentinel = charBag();
  QAttrBag* result[2] = {sentinel, nullptr};
  IQImportTarget* target = host.target();
  ASSERT_EQ(target->BeginImport(VYN_IMPORT_FORMAT_ONLY, -1, result), S_OK);
  Script s(host.acceptor());
  s.begin(kDocument);
  s.begin(kBody);
  s.begin(kParagraph, Attrs{num(kKeepNext, 1)});
  s.span(u"a");
  s.span(u"b", Attrs{});
  s.end(kParagraph);
  s.end(kBody);
  s.end(kDocument);
  target->EndImport();
  EXPECT_EQ(result[0], sentinel);
  ASSERT_NE(result[1], nullptr);
  result[1]->Release();
  sentinel->Release();
}

}  // namespace
}  // namespace importtest

namespace importtest {
namespace {

TEST(ImportTarget, EveryRegisteredReaderIsAttachedOnceAndHearsEachTransfer) {
  RecordingReader readers[8];  // outlive the register that holds them
  ImportHost host;
  for (LONG i = 1; i < 9; ++i) host.importRegister()->SetHandler(i, &readers[i - 1]);
  IQImportTarget* target = host.target();
  ImportContext* context = contextOf(target);
  for (LONG i = 1; i < 9; ++i) {
    EXPECT_EQ(context->readers[i], &readers[i - 1]);
    EXPECT_EQ(readers[i - 1].context, context);
  }
  EXPECT_EQ(context->readers[0], static_cast<IQImportReader*>(host.mainReader()));
  for (LONG i = 0; i < 8; ++i) EXPECT_EQ(context->stories[i].story, i);
  // An EndImport without a transfer only tells the readers.
  EXPECT_EQ(target->EndImport(), S_OK);
  ASSERT_EQ(target->BeginImport(VYN_IMPORT_INSERT_CLIPBOARD, 0, nullptr), S_OK);
  EXPECT_EQ(context->flags, VYN_IMPORT_INSERT_CLIPBOARD);
  EXPECT_EQ(target->EndImport(), S_OK);
  for (const RecordingReader& r : readers)
    EXPECT_EQ(r.calls, (std::vector<std::string>{"Attach", "EndDocument", "BeginDocument 4000000", "EndDocument"}));
}

}  // namespace
}  // namespace importtest
