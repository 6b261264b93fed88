#include "writer/transfer/import/story_writer.h"

#include <cstring>

#include "platform/base/com_ptr.h"
#include "writer/transfer/import/import_sets.h"

namespace vynimport {

using platform::ComPtr;

namespace {

template <typename T>
ComPtr<T> documentService(IQVynDocument* document, REFIID iid) {
  ComPtr<T> service;
  if (document) document->QueryDocumentService(iid, service.putVoid());
  return service;
}

// The paragraph (kind TX_READ_PARAGRAPH) or character (TX_READ_RUN)
// properties in force at a position, with a reference; null when none.
QAttrBag* propsAt(IQTextStream* stream, GCP position, DWORD kind) {
  if (!stream || position < 0) return nullptr;
  TxSpan span{position, 0};
  ComPtr<IQTextReader> reader;
  if (FAILED(stream->CreateReader(&span, reader.put()))) return nullptr;
  reader->Seek(position);
  QAttrBag* bag = nullptr;
  if (reader->GetProps(&bag, kind, FALSE) != S_OK) {
    if (bag) bag->Release();
    return nullptr;
  }
  return bag;
}

// The nesting of the paragraph at the position: paragraph attribute 7 holds
// a level (high 16 bits) and a count (low 16 bits).
void takeOverLevels(StoryContext* context, GCP position) {
  QAttrBag* bag = propsAt(context->stream, position, TX_READ_PARAGRAPH);
  DWORD word = static_cast<DWORD>(bag ? AttrBagGetInherited(bag, pap::kLevel, nullptr)
                                      : paraSet()->entries[7].defaultValue);
  if (bag) bag->Release();
  LONG level = static_cast<LONG>(word >> 16);
  DWORD count = word & 0xFFFF;
  for (DWORD i = 0; i < count; ++i)
    if (pushLevel(context, level) == E_FAIL) break;
}

void releaseBag(QAttrBag** bag) {
  if (*bag) (*bag)->Release();
  *bag = nullptr;
}

// Pushes the story on the stack: E_FAIL at a fourth nesting level.
HRESULT pushStory(ImportContext* context, LONG story) {
  if (context->storyTop + 1 >= kImportStoryContexts) return E_FAIL;
  ++context->storyTop;
  context->storyStack[context->storyTop] = story;
  StoryRecord& record = context->stories[story];
  record.context = &context->contexts[context->storyTop];
  // Positions of an earlier opening are not reused: a story that cannot be
  // placed writes nothing.
  record.writePosition = -1;
  record.runStart = -1;
  return S_OK;
}

// Positions the pushed story's record at the position (-1: the story's end).
HRESULT startAt(ImportContext* context, LONG story, LONG position, bool strict) {
  StoryRecord& record = context->stories[story];
  ComPtr<IQVynSubDocuments> stories = documentService<IQVynSubDocuments>(context->document, IID_IQVynSubDocuments);
  if (!stories) return E_FAIL;
  GCP start = position;
  if (position == -1) {
    TxSpan span{-1, 0};
    HRESULT hr = stories->GetSubDocInfo(story, &span);
    if (hr != S_OK) hr = stories->EnsureSubDoc(story, &span);
    if (FAILED(hr) || span.gcp < 0) return FAILED(hr) ? hr : E_FAIL;
    start = span.gcp + span.ccp;
  } else {
    LONG holder = VYN_STORY_NONE;
    if (FAILED(stories->FindSubDoc(position, &holder)) || holder != story) return strict ? E_FAIL : S_OK;
  }
  record.writePosition = start;
  record.runStart = start;
  takeOverLevels(record.context, start);
  return S_OK;
}

void setOwn(QAttrBag** bag, DWORD id, AttrValue value) {
  if (FAILED(AttrBagMakeUnique(bag))) return;
  AttrBagSet(*bag, id, value);
}

}  // namespace

void initImportContext(ImportContext* context) {
  std::memset(context, 0, sizeof(ImportContext));
  for (StoryRecord& r : context->stories) r = {VYN_STORY_NONE, -1, -1, nullptr};
  context->storyTop = -1;
  for (StoryContext& c : context->contexts) {
    c.levelTop = -1;
    c.valueTop = -1;
  }
}

StoryRecord* topStory(ImportContext* context) {
  LONG entry = context->storyTop < 0 ? 0 : context->storyTop;
  LONG story = context->storyStack[entry];
  if (story < 0 || story >= kImportStories) story = 0;
  return &context->stories[story];
}

StoryRecord* openRecord(ImportContext* context) {
  if (!context->importActive || context->storyTop < 0) return nullptr;
  StoryRecord* record = topStory(context);
  return record->context ? record : nullptr;
}

HRESULT openStory(ImportContext* context, LONG kind, LONG position) {
  if (!context->importActive) return E_ACCESSDENIED;
  LONG story = kind;
  if (kind < 0 || kind > VYN_IMPORT_STORY_AT) return E_INVALIDARG;
  if (kind == VYN_IMPORT_STORY_AT) {
    story = VYN_STORY_MAIN;
    if (position != -1) {
      ComPtr<IQVynSubDocuments> stories =
          documentService<IQVynSubDocuments>(context->document, IID_IQVynSubDocuments);
      if (!stories || FAILED(stories->FindSubDoc(position, &story)) || story < 0 || story >= kImportStories)
        return E_FAIL;
    }
  }
  // A fourth nesting level has no story context: refuse it before anything
  // is written.
  LONG next = context->storyTop + 1;
  if (next >= kImportStoryContexts) return E_FAIL;
  if (static_cast<DWORD>(context->flags) & VYN_IMPORT_POSITION_BITS) {
    StoryContext& c = context->contexts[next];
    releaseBag(&c.paragraphProps);
    releaseBag(&c.characterProps);
    c.paragraphProps = propsAt(c.stream, position, TX_READ_PARAGRAPH);
    removeOwn(&c.paragraphProps, pap::kValue);
    c.characterProps = propsAt(c.stream, position, TX_READ_RUN);
    removeOwn(&c.characterProps, chp::kSpecial);
    removeOwn(&c.characterProps, chp::kRevision42);
    removeOwn(&c.characterProps, chp::kRevision41);
  }
  HRESULT hr = pushStory(context, story);
  if (FAILED(hr)) return hr;
  hr = startAt(context, story, position, false);
  return FAILED(hr) ? hr : S_OK;
}

HRESULT pushStoryAt(ImportContext* context, LONG story, LONG position) {
  if (!context->importActive) return E_ACCESSDENIED;
  if (story < 0 || story >= kImportStories) return E_INVALIDARG;
  HRESULT hr = pushStory(context, story);
  if (FAILED(hr)) return hr;
  return startAt(context, story, position, true);
}

void closeStory(ImportContext* context) {
  if (context->storyTop < 0) return;
  StoryRecord* record = topStory(context);
  if (record->context) {
    flushParagraph(record);
    clearStoryContext(record->context);
  }
  --context->storyTop;
}

HRESULT pushLevel(StoryContext* context, LONG level) {
  if (context->levelTop < 0) {
    context->levels[0] = {level, 1, 1};
    context->levelTop = 0;
    return S_OK;
  }
  ImportLevel& top = context->levels[context->levelTop];
  if (level == top.level) {
    ++top.count;
    return S_OK;
  }
  if (level < top.level) return E_FAIL;
  if (context->levelTop + 1 < kImportLevels) context->levels[++context->levelTop] = {level, 1, 1};
  return S_OK;
}

void flushParagraph(StoryRecord* record) {
  StoryContext* context = record->context;
  if (!context || record->runStart < 0 || record->runStart >= record->writePosition) return;
  if (context->stream && context->paragraphProps) {
    TxSpan span{record->runStart, record->writePosition - record->runStart};
    context->stream->ApplyParaProps(&span, 1, context->paragraphProps, TX_PROPS_MERGE);
  }
  record->runStart = record->writePosition;
}

void handParagraphBag(StoryRecord* record, QAttrBag* bag) {
  StoryContext* context = record->context;
  if (!context || !bag) {
    if (bag) bag->Release();
    return;
  }
  if (context->paragraphProps && bagEmpty(bag)) {
    removeOwn(&context->paragraphProps, pap::kValue);
    bag->Release();
    return;
  }
  releaseBag(&context->paragraphProps);
  context->paragraphProps = bag;
  if (context->valueTop >= 0)
    setOwn(&context->paragraphProps, pap::kValue, static_cast<DWORD>(context->values[context->valueTop]));
  if (context->levelTop >= 0) {
    const ImportLevel& top = context->levels[context->levelTop];
    setOwn(&context->paragraphProps, pap::kLevel, static_cast<DWORD>(top.level * 65536 + top.count));
  }
  if (context->tableContext)
    setOwn(&context->paragraphProps, pap::kTableContext, reinterpret_cast<AttrValue>(context->tableContext));
  if (context->tableBuffer)
    setOwn(&context->paragraphProps, pap::kTableBuffer, reinterpret_cast<AttrValue>(context->tableBuffer));
}

void handCharacterBag(StoryContext* context, QAttrBag* bag) {
  if (!context || !bag) {
    if (bag) bag->Release();
    return;
  }
  if (context->characterProps && bagEmpty(bag)) {
    removeOwn(&context->characterProps, chp::kSpecial);
    removeOwn(&context->characterProps, chp::kRevision42);
    removeOwn(&context->characterProps, chp::kRevision41);
    bag->Release();
    return;
  }
  releaseBag(&context->characterProps);
  context->characterProps = bag;
}

void clearStoryContext(StoryContext* context) {
  context->levelTop = -1;
  context->valueTop = -1;
  std::memset(context->anchorInUse, 0, sizeof(context->anchorInUse));
  context->nextAnchor = 0;
  context->anchorCount = 0;
  releaseBag(&context->paragraphProps);
  releaseBag(&context->characterProps);
  if (context->tableContext) context->tableContext->Release();
  context->tableContext = nullptr;
  if (context->tableBuffer) QCountedBufferRelease(context->tableBuffer);
  context->tableBuffer = nullptr;
}

}  // namespace vynimport
