#include "writer/transfer/import/section_readers.h"

#include <cstring>

#include "platform/base/com_ptr.h"
#include "writer/model/formatting/byte_order.h"
#include "writer/pages.h"
#include "writer/transfer/frame/attr_list.h"
#include "writer/transfer/import/import_sets.h"
#include "writer/transfer/import/story_writer.h"
#include "writer/transfer/import/transfer_tables.h"

namespace vynimport {

using platform::ComPtr;

namespace {

constexpr DWORD kTable = 0x00000012, kParagraph = 0x02000009, kFrame = 0x0200000F;
constexpr DWORD kTypography = 0x03010006, kCompatibility = 0x0301000B;

template <typename T>
ComPtr<T> documentService(ImportContext* context, REFIID iid) {
  ComPtr<T> service;
  if (context && context->document) context->document->QueryDocumentService(iid, service.putVoid());
  return service;
}

struct SettingRow {
  DWORD group;  // 0 for a top-level attribute
  DWORD source;
  VARTYPE type;
  DWORD target;
};
constexpr SettingRow kSettings[] = {
    {0, 0x03010005, VT_I4, 0xE0020001},
    {kTypography, 0x03010007, VT_BSTR, 0xF002001A},
    {kTypography, 0x03010008, VT_BSTR, 0xF002001B},
    {kCompatibility, 0x0301000C, VT_I4, 0xE0020003},
    {kCompatibility, 0x0301000D, VT_I4, 0xE0020004},
    {kCompatibility, 0x0301000E, VT_I4, 0xE0020005},
    {kCompatibility, 0x0301000F, VT_I4, 0xE0020006},
    {kCompatibility, 0x03010010, VT_I4, 0xE0020007},
    {kCompatibility, 0x03010011, VT_I4, 0xE0020008},
    {kCompatibility, 0x03010012, VT_I4, 0xE0020009},
    {kCompatibility, 0x03010013, VT_I4, 0xE002000A},
    {kCompatibility, 0x03010014, VT_I4, 0xE002000B},
};

AttrValue inherited(QAttrBag* bag, DWORD id) { return AttrBagGetInherited(bag, id, nullptr); }

}  // namespace

// ---- Settings -------------------------------------------------------------------

HRESULT SettingsHandler::Begin(DWORD, IQAttrList* attributes) {
  if (!m_state || !attributes) return S_OK;
  ComPtr<IQAttributeSet> settings = documentService<IQAttributeSet>(m_state->context, IID_IQAttributeSet);
  if (!settings) return S_OK;
  for (const SettingRow& row : kSettings) {
    IQAttrList* list = attributes;
    if (row.group) {
      VARIANT* group = nullptr;
      if (attributes->Find(row.group, &group) < 0) continue;
      list = QAttrListOfValue(group);
      if (!list) continue;
    }
    VARIANT* value = nullptr;
    if (list->Find(row.source, &value) < 0 || !value || value->vt != row.type) continue;
    if (row.type == VT_I4) {
      LONG number = row.target == 0xE0020001 && value->lVal < 0 ? 0 : value->lVal;
      settings->SetValue(row.target, static_cast<DWORD>(number));
    } else {
      WCHAR* text = value->bstrVal && value->bstrVal[0] ? QCountedStringCreate(value->bstrVal) : QSharedEmptyString();
      if (!text) continue;
      // The set takes its own reference.
      settings->SetValue(row.target, reinterpret_cast<ULONG_PTR>(text));
      QCountedBufferRelease(text);
    }
  }
  return S_OK;
}

// ---- Section --------------------------------------------------------------------

void GetTextAreaSize(QAttrBag* bag, LONG* width, LONG* height, LONG* textFlow) {
  LONG pageWidth = static_cast<LONG>(inherited(bag, sep::kPageWidth));
  LONG pageHeight = static_cast<LONG>(inherited(bag, sep::kPageHeight));
  LONG margins[4] = {static_cast<LONG>(inherited(bag, sep::kTopMargin)),
                     static_cast<LONG>(inherited(bag, sep::kLeftMargin)),
                     static_cast<LONG>(inherited(bag, sep::kRightMargin)),
                     static_cast<LONG>(inherited(bag, sep::kBottomMargin))};
  LONG gutter = static_cast<LONG>(inherited(bag, sep::kGutter));
  DWORD position = static_cast<DWORD>(inherited(bag, sep::kGutterPosition));
  if (position < 4) margins[position] += gutter;
  *width = pageWidth - margins[2] - margins[1];
  *height = pageHeight - margins[3] - margins[0];
  *textFlow = static_cast<LONG>(inherited(bag, sep::kTextFlow));
}

void SplitEvenColumns(QAttrBag** bag) {
  AttrValue* slot = AttrBagLookup(*bag, sep::kColumns);
  const auto* old = slot ? reinterpret_cast<const BYTE*>(*slot) : nullptr;
  if (!old || QCountedBufferSize(old) < kColumnsRecordSize) return;
  if (!old[1] || vyn::readLe16(old + kColumnsWidthOffset) != 0) return;
  LONG width = 0, height = 0, flow = 0;
  GetTextAreaSize(*bag, &width, &height, &flow);
  bool horizontal = flow == 0 || flow == 2 || flow == 8 || flow == 10;
  LONG space = horizontal ? width : height;
  // The count is a byte of the stream: 0 counts as one column, more than the
  // record's 45 width slots as 45.
  LONG n = old[0] < 1 ? 1 : old[0] > static_cast<LONG>(kColumnWidthSlots) ? static_cast<LONG>(kColumnWidthSlots) : old[0];
  LONG s = static_cast<SHORT>(vyn::readLe16(old + kColumnsSpacingOffset));
  LONG w = (space - s * (n - 1)) / n;
  auto* record = static_cast<BYTE*>(QCountedBufferAlloc(kColumnsRecordSize));
  if (!record) return;
  std::memcpy(record, old, kColumnsRecordSize);
  record[0] = static_cast<BYTE>(n);
  for (LONG i = 0; i < n - 1; ++i) {
    vyn::writeLe16(record + kColumnsWidthOffset + 2 * i, static_cast<WORD>(w));
    vyn::writeLe16(record + kColumnsSpacingOffset + 2 * i, static_cast<WORD>(s));
  }
  vyn::writeLe16(record + kColumnsWidthOffset + 2 * (n - 1), static_cast<WORD>(space - (n - 1) * (s + w)));
  if (SUCCEEDED(AttrBagMakeUnique(bag))) AttrBagSet(*bag, sep::kColumns, reinterpret_cast<AttrValue>(record));
  QCountedBufferRelease(record);
}

SectionHandler::SectionHandler() {
  static constexpr DWORD kElements[6] = {0x03020035, 0x03020034, 0x03020038, 0x03020037, 0x03020036, 0x03020039};
  for (int i = 0; i < 6; ++i) addChild(kElements[i], &m_headers[i]);
}

void SectionHandler::reset(ReaderState* state) {
  ElementNode::reset(state);
  for (HeaderFooterHandler& h : m_headers) h.reset(state);
}

HRESULT SectionHandler::Begin(DWORD, IQAttrList* attributes) {
  QAttrBag* bag = newBag(sectSet());
  if (!bag) return E_OUTOFMEMORY;
  // Attributes 22 to 27 of this set hold the section's header and footer
  // stories (references), which the header and footer elements manage; they
  // get no placeholder here.
  if (!AttrBagLookup(bag, sep::kColumns)) {
    auto* record = static_cast<BYTE*>(QCountedBufferAlloc(kColumnsRecordSize));
    if (record) {
      std::memset(record, 0, kColumnsRecordSize);
      record[0] = 1;
      AttrBagSet(bag, sep::kColumns, reinterpret_cast<AttrValue>(record));
      QCountedBufferRelease(record);
    }
  }
  if (attributes) TransferSection(attributes, &bag, m_state);
  SplitEvenColumns(&bag);
  HRESULT hr = E_FAIL;
  if (m_state && m_state->active()) {
    ComPtr<IQVynSections> sections = documentService<IQVynSections>(m_state->context, IID_IQVynSections);
    LONG index = 0;
    if (sections && SUCCEEDED(sections->FindSectionAt(topStory(m_state->context)->writePosition, &index))) {
      // Every attribute of the set but the based-on object and the header and
      // footer stories, at its default: the section returns to the default
      // page setup before the stream's values are applied.
      QAttrBag* defaults = newBag(sectSet());
      if (defaults) {
        const AttrDefTable* set = sectSet();
        for (DWORD i = 1; i < set->count; ++i) {
          DWORD id = set->entries[i].id;
          if ((id >> 28) == 0xA) continue;
          AttrValue value = set->entries[i].defaultValue;
          if ((id >> 28) == 0 && !value) continue;
          AttrBagSet(defaults, id, value);
        }
        sections->SetSectionBag(index, defaults, 1);
        defaults->Release();
      }
      hr = sections->SetSectionBag(index, bag, 0);
    }
  }
  bag->Release();
  return hr;
}

// ---- Headers and footers --------------------------------------------------------

HeaderFooterHandler::HeaderFooterHandler(LONG kind) : m_kind(kind) {
  addDelegate(kTable, VYN_IMPORT_TABLES);
  addChild(kParagraph, &m_paragraph);
  addDelegate(kFrame, VYN_IMPORT_FRAMES);
}

HeaderFooterHandler::~HeaderFooterHandler() { drop(); }

void HeaderFooterHandler::drop() {
  if (m_story) m_story->Release();
  if (m_set) m_set->Release();
  m_story = nullptr;
  m_set = nullptr;
  m_pushed = false;
}

void HeaderFooterHandler::reset(ReaderState* state) {
  ElementNode::reset(state);
  m_paragraph.reset(state);
  drop();
}

HRESULT HeaderFooterHandler::Begin(DWORD, IQAttrList*) {
  drop();
  if (!m_state || !m_state->active()) return S_OK;
  ImportContext* context = m_state->context;
  ComPtr<IQVynSections> sections = documentService<IQVynSections>(context, IID_IQVynSections);
  if (!sections) return E_FAIL;
  LONG index = 0;
  sections->FindSectionAt(topStory(context)->writePosition, &index);
  ComPtr<IUnknown> item;
  if (FAILED(sections->GetSection(index, item.put())) || !item) return E_FAIL;
  ComPtr<IQVynHeaderFooterSet> set;
  if (FAILED(item->QueryInterface(IID_IQVynHeaderFooterSet, set.putVoid())) || !set) return E_FAIL;
  set->RemoveStory(m_kind);
  ComPtr<IQVynStory> story;
  if (FAILED(set->CreateStory(m_kind, story.put())) || !story) return E_FAIL;
  LONG start = 0, length = 0;
  story->GetSpan(&start, &length);
  m_set = set.detach();
  m_story = story.detach();
  if (openRecord(context) && topStory(context)->story == VYN_STORY_MAIN) {
    // A story that could not be opened at the header's start may still have
    // been pushed (its text then stays unwritten); End closes exactly what
    // this element pushed.
    LONG before = context->storyTop;
    pushStoryAt(context, VYN_STORY_HEADERS, start);
    m_pushed = context->storyTop > before;
  }
  return S_OK;
}

HRESULT HeaderFooterHandler::End(DWORD) {
  if (!m_set || !m_story) return S_OK;
  IQVynHeaderFooterSet* set = m_set;
  IQVynStory* story = m_story;
  LONG start = 0, length = 0;
  story->GetSpan(&start, &length);
  ImportContext* context = m_state ? m_state->context : nullptr;
  if (m_pushed && context && context->importActive) closeStory(context);
  if (length < 2) {
    set->RemoveStory(m_kind);
  } else if (context) {
    ComPtr<IQTextStream> stream = documentService<IQTextStream>(context, IID_IQTextStream);
    TxSpan last{start + length - 1, 1};
    if (stream) stream->DeleteSpans(&last, 1);
  }
  drop();
  return S_OK;
}

}  // namespace vynimport
