// The range classes: identity, creation, edit tracking, range-class
// operations and the Range members that are a few lines each. Guarantees are
// numbered in api_range.h.

#include "writer/model/ranges/api_range.h"

#include <strings.h>

#include <string>
#include <vector>

#include "platform/base/sync.h"
#include "platform/com/variant.h"

namespace vyn {

namespace {

LONG g_liveRanges = 0;
TypeInfoHolder g_rangeType{&IID_Range};

constexpr WCHAR kObjectAnchor = 8;
constexpr WCHAR kParagraphMark = 13;
constexpr LONG kUnitStory = 6;
constexpr DWORD kChpEastAsianHint = 0xE000002C;

template <class T>
void releaseAndClear(T*& pointer) {
  if (pointer != nullptr) pointer->Release();
  pointer = nullptr;
}

// One part of a text written to a range: its characters and whether a
// paragraph break ends it.
struct Segment {
  std::u16string text;
  bool breaks;
};

// Splits text at its paragraph breaks: while two or more characters remain,
// CR, LF or CR LF end a segment; the last character ends one when it is CR
// or a vertical tab.
std::vector<Segment> splitParagraphs(const OLECHAR* text, size_t n) {
  std::vector<Segment> segments;
  std::u16string current;
  size_t i = 0;
  while (i < n) {
    const size_t remaining = n - i;
    const OLECHAR c = text[i];
    bool isBreak = remaining >= 2 ? (c == 13 || c == 10) : (c == 13 || c == 11);
    if (!isBreak) {
      current.push_back(c);
      ++i;
      continue;
    }
    i += (c == 13 && remaining >= 2 && text[i + 1] == 10) ? 2 : 1;
    segments.push_back({std::move(current), true});
    current.clear();
  }
  if (!current.empty() || segments.empty()) segments.push_back({std::move(current), false});
  return segments;
}

}  // namespace

LONG liveRangeCount() { return __atomic_load_n(&g_liveRanges, __ATOMIC_SEQ_CST); }

HRESULT invokeByName(IDispatch* target, const OLECHAR* name, WORD flags, const VARIANT* args, UINT count,
                     VARIANT* result) {
  if (target == nullptr) return E_POINTER;
  DISPID id = 0;
  LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
  HRESULT hr = target->GetIDsOfNames(GUID_NULL, names, 1, 0, &id);
  if (FAILED(hr)) return hr;
  return platform::invokeByDispid(target, id, flags, args, count, result);
}

HRESULT dispatchObject(IDispatch* target, const OLECHAR* name, const VARIANT* args, UINT count, IDispatch** out) {
  *out = nullptr;
  platform::Variant value;
  HRESULT hr = invokeByName(target, name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, args, count, value.get());
  if (FAILED(hr)) return hr;
  if (value->vt != VT_DISPATCH || value->pdispVal == nullptr) return E_FAIL;
  *out = value->pdispVal;
  (*out)->AddRef();
  return S_OK;
}

HRESULT dispatchNumber(IDispatch* target, const OLECHAR* name, LONG* out) {
  platform::Variant value;
  HRESULT hr = invokeByName(target, name, DISPATCH_PROPERTYGET, nullptr, 0, value.get());
  if (SUCCEEDED(hr)) hr = VariantChangeType(value.get(), value.get(), 0, VT_I4);
  if (SUCCEEDED(hr)) *out = value->lVal;
  return hr;
}

HRESULT readRangeEnds(IDispatch* range, LONG* start, LONG* end) {
  if (auto* own = static_cast<Range*>(CastObject(range, u"QVynRange"))) {
    HRESULT hr = own->get_Start(start);
    if (SUCCEEDED(hr)) hr = own->get_End(end);
    return hr;
  }
  platform::Variant s, e;
  HRESULT hr = invokeByName(range, u"Start", DISPATCH_PROPERTYGET, nullptr, 0, s.get());
  if (SUCCEEDED(hr)) hr = VariantChangeType(s.get(), s.get(), 0, VT_I4);
  if (FAILED(hr)) return hr;
  hr = invokeByName(range, u"End", DISPATCH_PROPERTYGET, nullptr, 0, e.get());
  if (SUCCEEDED(hr)) hr = VariantChangeType(e.get(), e.get(), 0, VT_I4);
  if (FAILED(hr)) return hr;
  *start = s->lVal;
  *end = e->lVal;
  return hr;
}

// ---- The embedded text range ----

RangeText::RangeText(QVynRange* owner, IUnknown* outer)
    : QTextSelection(InsertionPolicy::KeepInFront, outer), m_owner(owner) {}

HRESULT RangeText::onInsert(const TxChangeRecord& record) { return m_owner->onTextEditHook(record, true); }
HRESULT RangeText::onDelete(const TxChangeRecord& record) { return m_owner->onTextEditHook(record, false); }

HRESULT RangeText::onChange(const TxChangeRecord& record) {
  m_owner->onTextChangedHook(&record, record.flags);
  return S_OK;
}

HRESULT RangeText::onFormatChange(DWORD flags) {
  m_owner->onTextChangedHook(nullptr, flags);
  return S_OK;
}

HRESULT RangeText::GetCharAttributes(LONG count, QAttrBag** bags, LONG* got) {
  if (count <= 0 || !collapsed()) return QTextSelection::GetCharAttributes(count, bags, got);
  if (bags == nullptr || got == nullptr) return E_INVALIDARG;
  *got = 0;
  if (QAttrBag* pending = m_owner->pendingFormat()) {
    pending->AddRef();
    bags[0] = pending;
    *got = 1;
    return S_OK;
  }
  HRESULT hr = m_owner->GetInsertionFormat(&bags[0], 0);
  if (SUCCEEDED(hr)) *got = 1;
  return hr;
}

HRESULT RangeText::ApplyCharAttributes(QAttrBag* bag, LONG flags) {
  return m_owner->applyTypingFormat(bag, flags);
}

HRESULT RangeText::ApplyParaAttributes(QAttrBag* bag, LONG flags) {
  m_owner->dropPendingFormat();
  return QTextSelection::ApplyParaAttributes(bag, flags);
}

// ---- Attribute sources ----

HRESULT RangeAttrSource::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IQAttrSource) {
    *object = static_cast<IQAttrSource*>(this);
    AddRef();
    return S_OK;
  }
  return m_owner->QueryInterface(iid, object);
}

void RangeAttrSource::bind(QTextSelection* range, IQVynSections* sections) {
  unbind();
  m_range = range;
  m_sections = sections;
  if (m_sections != nullptr) m_sections->AddRef();
}

void RangeAttrSource::unbind() {
  m_range = nullptr;
  releaseAndClear(m_sections);
}

// ---- Life ----

QVynRange::QVynRange(IDispatch* parent, IQVynApplication* application, IQVynDocument* document)
    : ApiObject<Range>(g_rangeType, parent, application, document, nullptr),
      m_text(this, identity()),
      m_cast(this, identity()),
      m_charSource(RangeAttrSource::Kind::Characters, identity()),
      m_paraSource(RangeAttrSource::Kind::Paragraphs, identity()),
      m_sectSource(RangeAttrSource::Kind::Sections, identity()) {
  InterlockedIncrement(&g_liveRanges);
}

QVynRange::~QVynRange() {
  m_charSource.unbind();
  m_paraSource.unbind();
  m_sectSource.unbind();
  releaseAndClear(m_sectionStart);
  releaseAndClear(m_pending);
  InterlockedDecrement(&g_liveRanges);
}

HRESULT QVynRange::InitRange(LONG start, LONG end) {
  HRESULT hr = m_text.init(document(), start);
  if (FAILED(hr)) return hr;
  TxSpan span;
  hr = m_text.storySpan(&span);
  if (FAILED(hr)) return hr;
  if (span.gcp <= end && end <= span.gcp + span.ccp) m_text.setEnds(end, m_text.anchor());
  m_charSource.bind(&m_text, nullptr);
  m_paraSource.bind(&m_text, nullptr);
  IQVynSections* sections = nullptr;
  hr = document()->QueryDocumentService(IID_IQVynSections, reinterpret_cast<void**>(&sections));
  if (FAILED(hr)) return hr;
  m_sectSource.bind(&m_text, sections);
  releaseAndClear(sections);
  return hr;
}

void* QVynRange::queryFace(REFIID iid) {
  if (iid == IID_IQVynRange) return static_cast<IQVynRange*>(&m_text);
  if (iid == IID_IQTextChangeListener) return m_text.listener();
  if (iid == IID_IQClassCast) return static_cast<IQClassCast*>(&m_cast);
  return nullptr;
}

void* QVynRange::CastFace::LookupClass(const char* className) {
  if (className == nullptr) return nullptr;
  for (const char* const* name = m_owner->classNames(); *name != nullptr; ++name)
    if (strcasecmp(*name, className) == 0) return static_cast<Range*>(m_owner);
  return nullptr;
}

HRESULT QVynRange::component(LONG index, REFIID iid, void** out) const {
  *out = nullptr;
  if (application() == nullptr) return E_FAIL;
  IQVynComponentList* list = nullptr;
  HRESULT hr = application()->GetComponentList(&list);
  if (FAILED(hr)) return hr;
  if (list == nullptr) return E_FAIL;
  hr = list->GetComponent(index, iid, out);
  list->Release();
  if (SUCCEEDED(hr) && *out == nullptr) hr = E_NOINTERFACE;
  return hr;
}

// ---- Caches and edit tracking ----

void QVynRange::dropPendingFormat() { releaseAndClear(m_pending); }

void QVynRange::dropCaches() {
  m_charSource.dropCache();
  m_paraSource.dropCache();
  m_sectSource.dropCache();
  releaseAndClear(m_sectionStart);
}

HRESULT QVynRange::onTextEdit(const TxChangeRecord& record, bool insertion) {
  dropCaches();
  if (record.flags & VYN_CHANGE_DROP_TYPING_FORMAT) dropPendingFormat();
  const LONG oldStart = m_text.start();
  const LONG oldEnd = m_text.end();
  const ULONG generation = m_text.storySpanGeneration();
  m_text.follow(record, insertion);
  OnRangeChanged(oldStart, oldEnd, generation != m_text.storySpanGeneration());
  return S_OK;
}

void QVynRange::onTextChanged(DWORD flags, bool dropCursor) {
  dropCaches();
  if (flags & VYN_CHANGE_DROP_TYPING_FORMAT) dropPendingFormat();
  if (dropCursor) m_text.dropCursor();
}

// ---- Range-class operations ----

BOOL QVynRange::EndsAtParagraphEnd() {
  if (m_text.collapsed()) return FALSE;
  TxSpan para;
  if (FAILED(m_text.paragraphAt(m_text.start(), &para, nullptr))) return FALSE;
  return m_text.end() >= para.gcp + para.ccp;
}

HRESULT QVynRange::GetInsertionFormat(QAttrBag** bag, LONG flags) {
  if (bag == nullptr) return E_INVALIDARG;
  *bag = nullptr;
  const LONG pos = m_text.collapsed() ? m_text.insertionSource(m_text.start()) : m_text.start();
  IQTextReader* reader = nullptr;
  TxSpan at{pos, 1};
  HRESULT hr = m_text.stream()->CreateReader(&at, &reader);
  if (FAILED(hr)) return hr;
  hr = reader->GetProps(bag, TX_READ_RUN, flags != 0);
  reader->Release();
  if (hr == S_FALSE) hr = E_FAIL;
  if (SUCCEEDED(hr)) hr = privateCharBag(bag);
  if (FAILED(hr)) releaseAndClear(*bag);
  return hr;
}

HRESULT QVynRange::GetFirstParaFormat(QAttrBag** bag) {
  if (bag == nullptr) return E_INVALIDARG;
  LONG got = 0;
  *bag = nullptr;
  return m_text.QTextSelection::GetParaAttributes(1, bag, &got);
}

HRESULT QVynRange::applyTypingFormat(QAttrBag* bag, LONG flags) {
  if (!m_text.collapsed()) {
    HRESULT hr = m_text.baseApplyCharAttributes(bag, flags);
    dropPendingFormat();
    return hr;
  }
  if (flags != 0) {
    dropPendingFormat();
    return S_OK;
  }
  if (bag == nullptr) return E_INVALIDARG;
  HRESULT hr = S_OK;
  if (m_pending == nullptr) hr = GetInsertionFormat(&m_pending, 0);
  if (SUCCEEDED(hr)) hr = AttrBagMakeUnique(&m_pending);
  if (SUCCEEDED(hr)) hr = AttrBagCopyInto(bag, m_pending);
  if (FAILED(hr)) return hr;
  // Typing formatting just before a paragraph mark formats the mark too,
  // unless the paragraph is in a list.
  const LONG pos = m_text.start();
  TxSpan para;
  QAttrBag* papx = nullptr;
  hr = m_text.paragraphAt(pos, &para, &papx);
  if (FAILED(hr)) return hr;
  const bool listed = AttrBagGetInherited(papx, VYN_PAP_LIST, nullptr) != 0;
  papx->Release();
  TxSpan story;
  if (listed || para.gcp + para.ccp != pos + 1 || FAILED(m_text.storySpan(&story)) ||
      pos + 1 > story.gcp + story.ccp)
    return hr;
  m_text.setEnds(pos + 1, pos);
  hr = m_text.baseApplyCharAttributes(bag, 0);
  HRESULT back = m_text.SetEnd(pos, FALSE);
  return FAILED(back) ? back : hr;
}

HRESULT QVynRange::SetEnds(LONG a, LONG b) {
  dropCaches();
  const LONG oldStart = m_text.start();
  const LONG oldEnd = m_text.end();
  const ULONG generation = m_text.storySpanGeneration();
  HRESULT hr = S_OK;
  if (a == m_text.anchor()) {
    m_text.setEnds(b, a);
  } else if (b == m_text.anchor()) {
    m_text.setEnds(a, b);
  } else {
    hr = m_text.SetEnd(a, FALSE);
    if (SUCCEEDED(hr) && b != a) hr = m_text.SetEnd(b, TRUE);
  }
  OnRangeChanged(oldStart, oldEnd, generation != m_text.storySpanGeneration());
  return hr;
}

HRESULT QVynRange::SetStart(LONG pos) {
  if (pos == m_text.start()) return S_OK;
  if (pos > m_text.end()) return SetEnds(pos, pos);
  dropCaches();
  const LONG oldStart = m_text.start();
  const LONG oldEnd = m_text.end();
  const ULONG generation = m_text.storySpanGeneration();
  TxSpan story;
  if (SUCCEEDED(m_text.storySpan(&story)) && pos == story.gcp + story.ccp) --pos;
  HRESULT hr = S_OK;
  if (!m_text.collapsed() && m_text.active() == oldStart) {
    hr = m_text.SetEnd(pos, TRUE);
  } else {
    hr = m_text.SetEnd(oldEnd, FALSE);
    if (SUCCEEDED(hr)) hr = m_text.SetEnd(pos, TRUE);
  }
  OnRangeChanged(oldStart, oldEnd, generation != m_text.storySpanGeneration());
  return hr;
}

HRESULT QVynRange::SetEndPosition(LONG pos) {
  if (pos == m_text.end()) return S_OK;
  if (pos < m_text.start()) return SetEnds(pos, pos);
  dropCaches();
  const LONG oldStart = m_text.start();
  const LONG oldEnd = m_text.end();
  const ULONG generation = m_text.storySpanGeneration();
  HRESULT hr = S_OK;
  if (!m_text.collapsed() && m_text.active() == oldStart) {
    hr = m_text.SetEnd(pos, FALSE);
    if (SUCCEEDED(hr)) hr = m_text.SetEnd(oldStart, TRUE);
  } else {
    hr = m_text.SetEnd(pos, TRUE);
  }
  OnRangeChanged(oldStart, oldEnd, generation != m_text.storySpanGeneration());
  return hr;
}

IDispatch* QVynRange::GetSectionStartRange() { return m_sectionStart; }

// ---- Simple members ----

HRESULT QVynRange::get_Start(LONG* start) {
  if (start == nullptr) return E_INVALIDARG;
  *start = m_text.start();
  return S_OK;
}

HRESULT QVynRange::get_End(LONG* end) {
  if (end == nullptr) return E_INVALIDARG;
  *end = m_text.end();
  return S_OK;
}

HRESULT QVynRange::get_StoryLength(LONG* length) {
  if (length == nullptr) return E_INVALIDARG;
  LONG s = 0, e = 0;
  HRESULT hr = GetUnitSpan(m_text.start(), kUnitStory, &s, &e);
  if (SUCCEEDED(hr)) *length = e - s;
  return hr;
}

HRESULT QVynRange::get_StoryType(LONG* type) {
  if (type == nullptr) return E_INVALIDARG;
  static constexpr LONG kStoryTypes[] = {1, 2, 0, 0, 4, 3, 5, 5};
  static constexpr LONG kHeaderTypes[] = {7, 6, 10, 9, 8, 11};
  const LONG story = m_text.story();
  if (story == 3) return E_ACCESSDENIED;
  if (story < 0 || story >= VYN_STORY_NONE) return E_FAIL;
  if (story != VYN_STORY_HEADERS) {
    *type = kStoryTypes[story];
    return S_OK;
  }
  IQVynSections* sections = nullptr;
  HRESULT hr = document()->QueryDocumentService(IID_IQVynSections, reinterpret_cast<void**>(&sections));
  if (FAILED(hr)) return hr;
  LONG section = 0, item = -1;
  hr = sections->FindHeaderFooterAt(m_text.start(), &section, &item);
  sections->Release();
  if (FAILED(hr)) return hr;
  if (item < 0 || item > 5) return E_FAIL;
  *type = kHeaderTypes[item];
  return S_OK;
}

HRESULT QVynRange::get_Duplicate(IDispatch** range) {
  if (range == nullptr) return E_INVALIDARG;
  QApiRange* made = nullptr;
  HRESULT hr = QApiRange::create(parent(), application(), document(), m_text.start(), m_text.end(), &made);
  if (FAILED(hr)) return hr;
  *range = static_cast<Range*>(made);
  return hr;
}

HRESULT QVynRange::get_FormattedText(IDispatch** range) {
  // TODO: the formatted text of the range.
  if (range != nullptr) *range = nullptr;
  return E_NOTIMPL;
}
HRESULT QVynRange::put_FormattedText(IDispatch*) { return E_NOTIMPL; }
HRESULT QVynRange::get_NextStoryRange(IDispatch** range) {
  if (range != nullptr) *range = nullptr;
  return E_NOTIMPL;
}

HRESULT QVynRange::get_Font(IDispatch** font) {
  if (font == nullptr) return E_INVALIDARG;
  return CreateApiFont(font, static_cast<Range*>(this), application(), document(), &m_charSource);
}

HRESULT QVynRange::get_ParagraphFormat(IDispatch** format) {
  if (format == nullptr) return E_INVALIDARG;
  return CreateApiParagraphFormat(application(), static_cast<Range*>(this), application(), document(), m_text.start(),
                                  &m_paraSource, format);
}

HRESULT QVynRange::get_ListFormat(IDispatch** format) {
  if (format == nullptr) return E_INVALIDARG;
  return CreateApiListFormat(static_cast<Range*>(this), application(), document(), static_cast<Range*>(this), format);
}

HRESULT QVynRange::get_ListParagraphs(IDispatch** paragraphs) {
  if (paragraphs == nullptr) return E_INVALIDARG;
  IDispatch* self = static_cast<Range*>(this);
  return CreateApiListParagraphs(static_cast<Range*>(this), application(), document(), 1, &self, paragraphs);
}

HRESULT QVynRange::get_PageSetup(IDispatch** setup) {
  if (setup == nullptr) return E_INVALIDARG;
  if (m_text.story() == VYN_STORY_MAIN)
    return CreateApiPageSetup(static_cast<Range*>(this), application(), document(), &m_sectSource, setup);
  IDispatch* sectionStart = GetSectionStartRange();
  if (sectionStart == nullptr) return S_FALSE;
  auto* range = static_cast<Range*>(CastObject(sectionStart, u"QVynRange"));
  if (range == nullptr) return S_FALSE;
  return range->get_PageSetup(setup);
}

HRESULT QVynRange::fontProperty(const OLECHAR* name, LONG* get, const LONG* put) {
  if (put == nullptr && get == nullptr) return E_INVALIDARG;
  IDispatch* font = nullptr;
  HRESULT hr = get_Font(&font);
  if (FAILED(hr)) return hr;
  if (font == nullptr) return E_FAIL;
  if (get != nullptr) {
    platform::Variant value;
    hr = invokeByName(font, name, DISPATCH_PROPERTYGET, nullptr, 0, value.get());
    if (SUCCEEDED(hr)) hr = VariantChangeType(value.get(), value.get(), 0, VT_I4);
    if (SUCCEEDED(hr)) *get = value->lVal;
  } else {
    VARIANT arg = platform::makeI4(*put);
    hr = invokeByName(font, name, DISPATCH_PROPERTYPUT, &arg, 1, nullptr);
  }
  font->Release();
  return hr;
}

HRESULT QVynRange::get_Bold(LONG* value) { return fontProperty(u"Bold", value, nullptr); }
HRESULT QVynRange::put_Bold(LONG value) { return fontProperty(u"Bold", nullptr, &value); }
HRESULT QVynRange::get_Italic(LONG* value) { return fontProperty(u"Italic", value, nullptr); }
HRESULT QVynRange::put_Italic(LONG value) { return fontProperty(u"Italic", nullptr, &value); }
HRESULT QVynRange::get_Underline(LONG* value) { return fontProperty(u"Underline", value, nullptr); }
HRESULT QVynRange::put_Underline(LONG value) { return fontProperty(u"Underline", nullptr, &value); }
HRESULT QVynRange::get_EmphasisMark(LONG* value) { return fontProperty(u"EmphasisMark", value, nullptr); }
HRESULT QVynRange::put_EmphasisMark(LONG value) { return fontProperty(u"EmphasisMark", nullptr, &value); }
HRESULT QVynRange::get_HighlightColor(LONG* color) { return fontProperty(u"HighlightColor", color, nullptr); }
HRESULT QVynRange::put_HighlightColor(LONG color) { return fontProperty(u"HighlightColor", nullptr, &color); }

// ---- Components ----

HRESULT QVynRange::get_Bookmarks(IDispatch** bookmarks) {
  if (bookmarks == nullptr) return E_INVALIDARG;
  IQVynBookmarks* service = nullptr;
  HRESULT hr = component(VYN_COMPONENT_BOOKMARKS, IID_IQVynBookmarks, reinterpret_cast<void**>(&service));
  if (FAILED(hr)) return hr;
  hr = service->CreateBookmarks(document(), static_cast<Range*>(this), bookmarks);
  service->Release();
  return hr;
}

HRESULT QVynRange::get_Comments(IDispatch** comments) {
  if (comments == nullptr) return E_INVALIDARG;
  IQVynComments* service = nullptr;
  HRESULT hr = component(VYN_COMPONENT_COMMENTS, IID_IQVynComments, reinterpret_cast<void**>(&service));
  if (FAILED(hr)) return hr;
  hr = service->CreateComments(document(), static_cast<Range*>(this), comments);
  service->Release();
  return hr;
}

HRESULT QVynRange::get_Fields(IDispatch** fields) {
  if (fields == nullptr) return E_INVALIDARG;
  IQVynFields* service = nullptr;
  if (FAILED(component(VYN_COMPONENT_FIELDS, IID_IQVynFields, reinterpret_cast<void**>(&service)))) {
    *fields = nullptr;
    return S_FALSE;
  }
  TxSpan span{m_text.start(), m_text.end() - m_text.start()};
  HRESULT hr = service->CreateFields(static_cast<Range*>(this), document(), &span, fields);
  service->Release();
  return hr;
}

HRESULT QVynRange::get_Hyperlinks(IDispatch** links) {
  if (links == nullptr) return E_INVALIDARG;
  IQVynFields* service = nullptr;
  HRESULT hr = component(VYN_COMPONENT_FIELDS, IID_IQVynFields, reinterpret_cast<void**>(&service));
  if (FAILED(hr)) {
    *links = nullptr;
    return hr;
  }
  TxSpan span{m_text.start(), m_text.end() - m_text.start()};
  hr = service->CreateHyperlinks(static_cast<Range*>(this), document(), &span, links);
  service->Release();
  return hr;
}

HRESULT QVynRange::get_Frames(IDispatch** frames) {
  if (frames == nullptr) return E_INVALIDARG;
  IQVynFrames* service = nullptr;
  HRESULT hr = component(VYN_COMPONENT_FRAMES, IID_IQVynFrames, reinterpret_cast<void**>(&service));
  if (FAILED(hr)) return hr;
  hr = service->CreateFrames(static_cast<Range*>(this), document(), static_cast<Range*>(this), frames);
  service->Release();
  return hr;
}

HRESULT QVynRange::get_Columns(IDispatch** columns) {
  if (columns == nullptr) return E_FAIL;
  *columns = nullptr;
  IQVynTableModel* tables = nullptr;
  HRESULT hr = component(VYN_COMPONENT_TABLES, IID_IQVynTableModel, reinterpret_cast<void**>(&tables));
  if (FAILED(hr)) return hr;
  IDispatch* list[1] = {static_cast<Range*>(this)};
  hr = tables->CreateColumns(parent(), document(), list, 1, columns);
  tables->Release();
  return hr;
}

HRESULT QVynRange::get_Tables(IDispatch** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  IQVynTableModel* tables = nullptr;
  HRESULT hr = component(VYN_COMPONENT_TABLES, IID_IQVynTableModel, reinterpret_cast<void**>(&tables));
  if (FAILED(hr)) return hr;
  hr = tables->CreateTables(parent(), document(), static_cast<Range*>(this), out);
  tables->Release();
  return hr;
}

HRESULT QVynRange::get_Rows(IDispatch** rows) {
  if (rows == nullptr) return E_FAIL;
  *rows = nullptr;
  IQVynTableModel* tables = nullptr;
  HRESULT hr = component(VYN_COMPONENT_TABLES, IID_IQVynTableModel, reinterpret_cast<void**>(&tables));
  if (FAILED(hr)) return hr;
  hr = tables->CreateRows(parent(), document(), static_cast<Range*>(this), rows);
  tables->Release();
  return hr;
}

HRESULT QVynRange::get_BookmarkID(LONG* id) {
  if (id == nullptr) return E_INVALIDARG;
  *id = 0;
  QApiRange* at = nullptr;
  HRESULT hr = QApiRange::create(parent(), application(), document(), m_text.start(), m_text.start(), &at);
  if (FAILED(hr)) return hr;
  IDispatch* marks = nullptr;
  platform::Variant first, name;
  VARIANT one = platform::makeI4(1);
  bool found = SUCCEEDED(at->get_Bookmarks(&marks)) && marks != nullptr &&
               SUCCEEDED(invokeByName(marks, u"Item", DISPATCH_METHOD | DISPATCH_PROPERTYGET, &one, 1, first.get())) &&
               first->vt == VT_DISPATCH && first->pdispVal != nullptr &&
               SUCCEEDED(invokeByName(first->pdispVal, u"Name", DISPATCH_PROPERTYGET, nullptr, 0, name.get())) &&
               name->vt == VT_BSTR;
  releaseAndClear(marks);
  at->Release();
  if (!found) return S_OK;

  // The bookmark's index among the document's bookmarks.
  IDispatch* doc = nullptr;
  hr = document()->QueryInterface(IID__Document, reinterpret_cast<void**>(&doc));
  if (FAILED(hr)) return hr;
  platform::Variant all, count;
  hr = invokeByName(doc, u"Bookmarks", DISPATCH_PROPERTYGET, nullptr, 0, all.get());
  doc->Release();
  if (SUCCEEDED(hr) && (all->vt != VT_DISPATCH || all->pdispVal == nullptr)) hr = E_FAIL;
  if (SUCCEEDED(hr)) hr = invokeByName(all->pdispVal, u"Count", DISPATCH_PROPERTYGET, nullptr, 0, count.get());
  if (SUCCEEDED(hr)) hr = VariantChangeType(count.get(), count.get(), 0, VT_I4);
  if (FAILED(hr)) return hr;
  const std::u16string wanted(name->bstrVal, SysStringLen(name->bstrVal));
  for (LONG i = 1; i <= count->lVal; ++i) {
    platform::Variant item, itemName;
    VARIANT index = platform::makeI4(i);
    hr = invokeByName(all->pdispVal, u"Item", DISPATCH_METHOD | DISPATCH_PROPERTYGET, &index, 1, item.get());
    if (FAILED(hr)) return hr;
    if (item->vt != VT_DISPATCH || item->pdispVal == nullptr) continue;
    hr = invokeByName(item->pdispVal, u"Name", DISPATCH_PROPERTYGET, nullptr, 0, itemName.get());
    if (FAILED(hr)) return hr;
    if (itemName->vt == VT_BSTR &&
        std::u16string(itemName->bstrVal, SysStringLen(itemName->bstrVal)) == wanted) {
      *id = i;
      return S_OK;
    }
  }
  return S_OK;
}

HRESULT QVynRange::get_PreviousBookmarkID(LONG* id) { return get_BookmarkID(id); }

HRESULT QVynRange::Select() {
  IDispatch* doc = nullptr;
  HRESULT hr = document()->QueryInterface(IID__Document, reinterpret_cast<void**>(&doc));
  if (FAILED(hr)) return hr;
  platform::Variant window, selection;
  hr = invokeByName(doc, u"ActiveWindow", DISPATCH_PROPERTYGET, nullptr, 0, window.get());
  doc->Release();
  if (SUCCEEDED(hr) && (window->vt != VT_DISPATCH || window->pdispVal == nullptr)) hr = E_FAIL;
  if (SUCCEEDED(hr)) hr = invokeByName(window->pdispVal, u"Selection", DISPATCH_PROPERTYGET, nullptr, 0, selection.get());
  if (SUCCEEDED(hr) && (selection->vt != VT_DISPATCH || selection->pdispVal == nullptr)) hr = E_FAIL;
  if (FAILED(hr)) return hr;
  VARIANT ends[2] = {platform::makeI4(m_text.start()), platform::makeI4(m_text.end())};
  return invokeByName(selection->pdispVal, u"SetRange", DISPATCH_METHOD, ends, 2, nullptr);
}

HRESULT QVynRange::IsEqual(IDispatch* range, VARIANT_BOOL* result) {
  if (range == nullptr || result == nullptr) return E_INVALIDARG;
  LONG start = 0, end = 0;
  HRESULT hr = readRangeEnds(range, &start, &end);
  if (FAILED(hr)) return hr;
  *result = (start == m_text.start() && end == m_text.end()) ? VARIANT_TRUE : VARIANT_FALSE;
  return hr;
}

HRESULT QVynRange::InRange(IDispatch* range, VARIANT_BOOL* result) {
  if (range == nullptr || result == nullptr) return E_INVALIDARG;
  LONG start = 0, end = 0;
  HRESULT hr = readRangeEnds(range, &start, &end);
  if (FAILED(hr)) return hr;
  *result = (m_text.start() <= start && end <= m_text.end()) ? VARIANT_TRUE : VARIANT_FALSE;
  return hr;
}

HRESULT QVynRange::Cut() {
  HRESULT hr = Copy();
  if (FAILED(hr)) return hr;
  return m_text.DeleteText();
}

// ---- Text ----

HRESULT QVynRange::get_Text(BSTR* text) {
  if (text == nullptr) return E_INVALIDARG;
  *text = nullptr;
  const LONG n = m_text.end() - m_text.start();
  if (n == 0) return S_OK;
  std::u16string buffer(static_cast<size_t>(n), u'\0');
  LONG read = 0;
  HRESULT hr = m_text.ReadText(buffer.data(), n, &read);
  if (FAILED(hr)) return hr;
  buffer.resize(static_cast<size_t>(read));
  std::erase(buffer, kObjectAnchor);
  *text = SysAllocStringLen(buffer.data(), static_cast<UINT>(buffer.size()));
  return *text != nullptr ? hr : E_OUTOFMEMORY;
}

bool QVynRange::inlineObjectAt(LONG pos) {
  IQVynApiFactory* factory = nullptr;
  if (FAILED(component(VYN_COMPONENT_API_FACTORY, IID_IQVynApiFactory, reinterpret_cast<void**>(&factory))))
    return false;
  IDispatch* doc = nullptr;
  if (document()->GetAutomationDocument(&doc) != S_OK) doc = nullptr;
  IDispatch* at = nullptr;
  HRESULT hr = factory->CreateRange(doc, application(), document(), pos, pos + 1, &at);
  factory->Release();
  if (doc != nullptr) doc->Release();
  if (FAILED(hr) || at == nullptr) return false;
  bool found = false;
  IDispatch* shapes = nullptr;
  LONG count = 0;
  if (SUCCEEDED(dispatchObject(at, u"ShapeRange", nullptr, 0, &shapes))) {
    VARIANT one = platform::makeI4(1);
    IDispatch* shape = nullptr;
    IDispatch* wrap = nullptr;
    LONG type = 0;
    found = SUCCEEDED(dispatchNumber(shapes, u"Count", &count)) && count >= 1 &&
            SUCCEEDED(dispatchObject(shapes, u"Item", &one, 1, &shape)) &&
            SUCCEEDED(dispatchObject(shape, u"WrapFormat", nullptr, 0, &wrap)) &&
            SUCCEEDED(dispatchNumber(wrap, u"Type", &type)) && type == 7;
    if (wrap != nullptr) wrap->Release();
    if (shape != nullptr) shape->Release();
    shapes->Release();
  }
  if (!found && SUCCEEDED(dispatchObject(at, u"InlineShapes", nullptr, 0, &shapes))) {
    found = SUCCEEDED(dispatchNumber(shapes, u"Count", &count)) && count >= 1;
    shapes->Release();
  }
  at->Release();
  return found;
}

HRESULT QVynRange::put_Text(BSTR text) {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Range.put_Text");
  if (!m_text.collapsed()) {
    hr = Delete(1, 0, nullptr);
    if (FAILED(hr)) return hr;
  }
  const size_t n = text != nullptr ? SysStringLen(text) : 0;
  if (n == 0) return hr = S_OK;

  QAttrBag* bag = nullptr;
  LONG got = 0;
  hr = m_text.GetCharAttributes(1, &bag, &got);
  if (SUCCEEDED(hr) && bag == nullptr) hr = E_FAIL;
  if (SUCCEEDED(hr)) hr = AttrBagMakeUnique(&bag);
  if (SUCCEEDED(hr)) hr = AttrBagSet(bag, kChpEastAsianHint, (n == 1 && text[0] <= 0x7F) ? 0 : 1);
  if (FAILED(hr)) {
    releaseAndClear(bag);
    return hr;
  }
  std::vector<Segment> segments = splitParagraphs(text, n);
  // Text goes after the anchors and note references at the insertion point.
  LONG first = m_text.start();
  LONG skipped = first;
  if (!inlineObjectAt(first) && m_text.SkipForward(&skipped) != 0 && skipped != first &&
      !segments.front().text.empty()) {
    m_text.setEnds(skipped, skipped);
    first = skipped;
  }
  LONG inserted = 0;
  LONG at = first;
  bool firstSegment = true;
  for (const Segment& segment : segments) {
    m_text.setEnds(at, at);
    hr = m_text.ReplaceText(segment.text.data(), static_cast<LONG>(segment.text.size()), bag);
    if (FAILED(hr)) break;
    // The range stays in front of what it inserted; a range after the
    // story's final mark moved in front of it.
    if (firstSegment) first = m_text.start();
    firstSegment = false;
    at = m_text.start() + static_cast<LONG>(segment.text.size());
    inserted += static_cast<LONG>(segment.text.size());
    if (segment.breaks) {
      QAttrBag* papx = nullptr;
      TxSpan para;
      hr = m_text.paragraphAt(at, &para, &papx);
      if (SUCCEEDED(hr)) {
        m_text.setEnds(at, at);
        hr = m_text.ReplaceWithMark(kParagraphMark, bag, papx);
      }
      releaseAndClear(papx);
      if (FAILED(hr)) break;
      at = m_text.start() + 1;
      ++inserted;
    }
  }
  releaseAndClear(bag);
  if (FAILED(hr)) return hr;
  m_text.setEnds(first, first);
  return hr = SetEndPosition(first + inserted);
}

// ---- Members of other areas of the object model ----
// TODO: each answers E_NOTIMPL until its area is built.

#define VYN_RANGE_NOT_BUILT_OUT(member, Type)  \
  HRESULT QVynRange::member(Type* out) {        \
    if (out != nullptr) *out = {};              \
    return E_NOTIMPL;                           \
  }
VYN_RANGE_NOT_BUILT_OUT(get_Footnotes, IDispatch*)
VYN_RANGE_NOT_BUILT_OUT(get_Endnotes, IDispatch*)
VYN_RANGE_NOT_BUILT_OUT(get_Sections, IDispatch*)
VYN_RANGE_NOT_BUILT_OUT(get_Paragraphs, IDispatch*)
VYN_RANGE_NOT_BUILT_OUT(get_ShapeRange, IDispatch*)
VYN_RANGE_NOT_BUILT_OUT(get_Orientation, LONG)
VYN_RANGE_NOT_BUILT_OUT(get_InlineShapes, IDispatch*)
VYN_RANGE_NOT_BUILT_OUT(get_Document, IDispatch*)
VYN_RANGE_NOT_BUILT_OUT(get_FootnoteOptions, IDispatch*)
VYN_RANGE_NOT_BUILT_OUT(get_EndnoteOptions, IDispatch*)
VYN_RANGE_NOT_BUILT_OUT(get_CombineCharacters, VARIANT_BOOL)
VYN_RANGE_NOT_BUILT_OUT(get_DropCap, IDispatch*)
VYN_RANGE_NOT_BUILT_OUT(get_SymbolFontName, BSTR)
VYN_RANGE_NOT_BUILT_OUT(get_Symbol, LONG)
#undef VYN_RANGE_NOT_BUILT_OUT

HRESULT QVynRange::get_Style(VARIANT* style) {
  if (style != nullptr) VariantInit(style);
  return E_NOTIMPL;
}
HRESULT QVynRange::put_Style(VARIANT) { return E_NOTIMPL; }
HRESULT QVynRange::put_Orientation(LONG) { return E_NOTIMPL; }
HRESULT QVynRange::put_CombineCharacters(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT QVynRange::Copy() { return E_NOTIMPL; }
HRESULT QVynRange::Paste() { return E_NOTIMPL; }
HRESULT QVynRange::InsertSymbol(LONG, VARIANT, VARIANT, VARIANT) { return E_NOTIMPL; }
HRESULT QVynRange::InsertDateTime(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT) { return E_NOTIMPL; }
HRESULT QVynRange::InsertCaption(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT) { return E_NOTIMPL; }
HRESULT QVynRange::ModifyEnclosure(VARIANT, VARIANT, VARIANT) { return E_NOTIMPL; }
HRESULT QVynRange::PhoneticGuide(BSTR, VARIANT, VARIANT, VARIANT, VARIANT) { return E_NOTIMPL; }
HRESULT QVynRange::EnableDropCap(VARIANT, VARIANT, VARIANT, VARIANT) { return E_NOTIMPL; }

// ---- QApiRange ----

HRESULT QApiRange::create(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, LONG start,
                          LONG end, QApiRange** range) {
  *range = nullptr;
  auto* made = new QApiRange(parent, application, document);
  if (made == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = made->InitRange(start, end);
  if (FAILED(hr)) {
    made->Release();
    return hr;
  }
  *range = made;
  return hr;
}

const char* const* QApiRange::classNames() const {
  static const char* const kNames[] = {"QVynRange", "QTextSelection", nullptr};
  return kNames;
}

void QApiRange::OnRangeChanged(LONG, LONG, BOOL) {
  ++m_reports;
  dropPendingFormat();
}

HRESULT CreateApiRange(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, LONG start,
                       LONG end, Range** range) {
  if (range == nullptr || document == nullptr) return E_INVALIDARG;
  QApiRange* made = nullptr;
  HRESULT hr = QApiRange::create(parent, application, document, start, end, &made);
  if (FAILED(hr)) return hr;
  *range = made;
  return hr;
}

}  // namespace vyn
