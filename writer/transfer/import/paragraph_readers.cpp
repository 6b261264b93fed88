#include "writer/transfer/import/paragraph_readers.h"

#include "writer/transfer/import/import_sets.h"
#include "writer/transfer/import/story_writer.h"
#include "writer/transfer/import/text_content_writer.h"
#include "writer/transfer/import/transfer_tables.h"

namespace vynimport {

namespace {

constexpr DWORD kSpan = 0x0200000E;

// A new bag of the set whose parent is the style the attributes name.
QAttrBag* styledBag(const AttrDefTable* set, std::unordered_map<LONG, StyleEntry>& styles, IQAttrList* attributes) {
  QAttrBag* bag = newBag(set);
  if (!bag) return nullptr;
  if (IQStyle* style = useStyle(styles, attributes)) AttrBagSet(bag, kAttrBaseId, reinterpret_cast<AttrValue>(style));
  return bag;
}

}  // namespace

SpanHandler::SpanHandler() {
  static constexpr struct {
    DWORD id;
    LONG slot;
  } kDelegates[] = {{0x03040003, VYN_IMPORT_NOTES},       {0x03040004, VYN_IMPORT_NOTES},
                    {0x0304000D, VYN_IMPORT_NOTES},       {0x03040005, VYN_IMPORT_BOOKMARKS},
                    {0x03040006, VYN_IMPORT_BOOKMARKS},   {0x03040007, VYN_IMPORT_FIELDS},
                    {0x03040008, VYN_IMPORT_FIELDS},      {0x03040009, VYN_IMPORT_ANNOTATIONS},
                    {0x0304000A, VYN_IMPORT_ANNOTATIONS}, {0x0304000B, VYN_IMPORT_SYMBOLS},
                    {0x09010001, VYN_IMPORT_SHAPES},      {0x09010002, VYN_IMPORT_SHAPES}};
  for (const auto& d : kDelegates) addDelegate(d.id, d.slot);
}

HRESULT SpanHandler::Begin(DWORD, IQAttrList* attributes) {
  if (!m_state || !m_state->active()) return S_OK;
  StoryRecord* record = openRecord(m_state->context);
  if (!record) return S_OK;
  QAttrBag* bag = styledBag(charSet(), m_state->maps.charStyles, attributes);
  if (!bag) return S_OK;
  TransferCharacter(attributes, &bag, m_state);
  handCharacterBag(record->context, bag);
  return S_OK;
}

HRESULT SpanHandler::AddValue(VARIANT* value) { return m_state ? WriteText(m_state->context, value) : S_OK; }

ParagraphHandler::ParagraphHandler() {
  addChild(kSpan, &m_span);
  addDelegate(0x03030002, VYN_IMPORT_FIELDS);
  addDelegate(0x03030003, VYN_IMPORT_FIELDS);
  addDelegate(0x03030004, VYN_IMPORT_FIELDS);
}

ParagraphHandler::~ParagraphHandler() {
  if (m_emptyChars) m_emptyChars->Release();
}

void ParagraphHandler::reset(ReaderState* state) {
  ElementNode::reset(state);
  m_span.reset(state);
  if (m_emptyChars) m_emptyChars->Release();
  m_emptyChars = newBag(charSet());
}

HRESULT ParagraphHandler::Begin(DWORD, IQAttrList* attributes) {
  if (!m_state || !m_state->active()) return S_OK;
  StoryRecord* record = openRecord(m_state->context);
  if (!record) return S_OK;
  QAttrBag* bag = styledBag(paraSet(), m_state->maps.paraStyles, attributes);
  if (!bag) return S_OK;
  TransferParagraph(attributes, &bag, m_state);
  flushParagraph(record);
  handParagraphBag(record, bag);
  if (m_emptyChars) {
    m_emptyChars->AddRef();
    handCharacterBag(record->context, m_emptyChars);
  }
  return S_OK;
}

}  // namespace vynimport
