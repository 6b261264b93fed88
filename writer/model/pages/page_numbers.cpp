// QApiPageNumbers and QApiPageNumber: page numbers as PAGE fields in frames,
// reached through the automation members of ranges, fields and frames; the
// numbering options are section attributes.

#include "writer/model/pages/page_numbers.h"

#include <cmath>

#include "platform/com/invoker.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"
#include "writer/model/pages/automation_calls.h"

namespace platform::invoker_detail {
template <>
struct Arg<PageNumber*> {
  static constexpr VARTYPE vt = VT_DISPATCH;
  static void store(PageNumber* value, VARIANT* out) {
    out->vt = VT_DISPATCH;
    out->pdispVal = value;
  }
};
}  // namespace platform::invoker_detail

namespace vyn {

namespace {
struct StyleRow {
  LONG style;
  DWORD stored;
};
// Built once: the table's rows in their order.
const std::vector<StyleRow>& styleTable() {
  static const std::vector<StyleRow> rows = [] {
    std::vector<StyleRow> t;
    for (LONG s = 0; s <= 7; ++s) t.push_back({s, static_cast<DWORD>(s)});
    const StyleRow middle[] = {{10, 16}, {11, 16}, {12, 12}, {13, 8}, {14, 14}, {16, 16}, {17, 16}, {18, 18}};
    t.insert(t.end(), std::begin(middle), std::end(middle));
    for (LONG s = 20; s <= 40; ++s) t.push_back({s, static_cast<DWORD>(s)});
    for (LONG s = 41; s <= 44; ++s) t.push_back({s, 0});
    for (LONG s = 45; s <= 56; ++s) t.push_back({s, static_cast<DWORD>(s)});
    const StyleRow last[] = {{58, 59}, {59, 58}, {249, 23}, {253, 0}, {254, 22}, {255, 60}};
    t.insert(t.end(), std::begin(last), std::end(last));
    return t;
  }();
  return rows;
}

struct PositionPair {
  LONG alignment, position;
};
constexpr PositionPair kPositions[] = {
    {vynAlignPageNumberLeft, -999998},   {vynAlignPageNumberRight, -999996},  {vynAlignPageNumberCenter, -999995},
    {vynAlignPageNumberInside, -999994}, {vynAlignPageNumberOutside, -999993},
};
}  // namespace

DWORD pageNumberStyleToStored(LONG style) {
  for (const StyleRow& row : styleTable())
    if (row.style == style) return row.stored;
  return 0;
}

LONG pageNumberStyleFromStored(DWORD stored) {
  for (const StyleRow& row : styleTable())
    if (row.stored == stored) return row.style;
  return 0;
}

LONG pageNumberPosition(LONG alignment) {
  for (const PositionPair& pair : kPositions)
    if (pair.alignment == alignment) return pair.position;
  return -999998;
}

LONG pageNumberAlignment(LONG position) {
  for (const PositionPair& pair : kPositions)
    if (pair.position == position) return pair.alignment;
  return 0;
}

namespace {

constexpr DWORD kNumberFormat = plainId(39), kStartingNumber = plainId(42), kContinueNumbering = plainId(43);

TypeInfoHolder g_pageNumbersType{&IID_PageNumbers};
TypeInfoHolder g_pageNumberType{&IID_PageNumber};

// Owns one reference.
class DispRef {
 public:
  DispRef() = default;
  DispRef(const DispRef&) = delete;
  DispRef& operator=(const DispRef&) = delete;
  ~DispRef() { reset(); }
  void reset() {
    if (m_p != nullptr) m_p->Release();
    m_p = nullptr;
  }
  IDispatch* get() const { return m_p; }
  IDispatch** put() {
    reset();
    return &m_p;
  }
  IDispatch* detach() {
    IDispatch* p = m_p;
    m_p = nullptr;
    return p;
  }

 private:
  IDispatch* m_p = nullptr;
};

// The PAGE fields of a range, in order, each with a reference.
HRESULT pageFieldsOf(IDispatch* range, std::vector<IDispatch*>* found) {
  DispRef fields;
  HRESULT hr = autoGetObject(range, u"Fields", fields.put());
  if (FAILED(hr)) return hr;
  LONG count = 0;
  hr = autoGetLong(fields.get(), u"Count", &count);
  if (FAILED(hr)) return hr;
  for (LONG i = 1; i <= count; ++i) {
    DispRef field;
    hr = autoGetObject(fields.get(), u"Item", field.put(), {longArg(i)});
    if (FAILED(hr)) return hr;
    LONG type = 0;
    if (SUCCEEDED(autoGetLong(field.get(), u"Type", &type)) && type == kFieldPage) found->push_back(field.detach());
  }
  return S_OK;
}

void releaseAll(std::vector<IDispatch*>& objects) {
  for (IDispatch* object : objects) object->Release();
  objects.clear();
}

class QApiPageNumber final : public ApiObject<PageNumber> {
 public:
  QApiPageNumber(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IDispatch* frame,
                 IDispatch* field, LONG index)
      : ApiObject(g_pageNumberType, parent, application, document, nullptr),
        m_frame(frame),
        m_field(field),
        m_index(index) {
    if (m_frame != nullptr) m_frame->AddRef();
    if (m_field != nullptr) m_field->AddRef();
  }
  ~QApiPageNumber() override {
    if (m_frame != nullptr) m_frame->Release();
    if (m_field != nullptr) m_field->Release();
  }

  bool hasFrame() const { return m_frame != nullptr; }

  HRESULT STDMETHODCALLTYPE get_Index(LONG* index) override {
    if (index == nullptr) return E_INVALIDARG;
    *index = m_index;
    return m_index < 0 ? E_FAIL : S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Alignment(LONG* alignment) override {
    if (alignment == nullptr) return E_INVALIDARG;
    *alignment = VYN_UNDEFINED;
    if (m_frame == nullptr) return S_OK;
    VARIANT position;
    VariantInit(&position);
    VARIANT converted;
    VariantInit(&converted);
    if (SUCCEEDED(autoGet(m_frame, u"HorizontalPosition", &position)) &&
        SUCCEEDED(VariantChangeType(&converted, &position, 0, VT_R8)))
      *alignment = pageNumberAlignment(static_cast<LONG>(std::trunc(converted.dblVal)));
    VariantClear(&position);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Alignment(LONG alignment) override {
    DispRef frame;
    HRESULT hr = numberFrame(frame.put());
    if (hr != S_OK) return hr;
    autoPutFloat(frame.get(), u"HorizontalPosition", static_cast<float>(pageNumberPosition(alignment)));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Select() override { return onRange(u"Select"); }
  HRESULT STDMETHODCALLTYPE Copy() override { return onRange(u"Copy"); }
  HRESULT STDMETHODCALLTYPE Cut() override { return onRange(u"Cut"); }
  HRESULT STDMETHODCALLTYPE Delete() override {
    DispRef frame;
    if (numberFrame(frame.put()) == S_OK) autoGet(frame.get(), u"Delete", nullptr);
    DispRef range;
    HRESULT hr = numberRange(range.put());
    if (FAILED(hr)) return hr;
    autoGet(range.get(), u"Delete", nullptr, {longArg(1), longArg(1)});
    return hr;
  }

 private:
  HRESULT numberFrame(IDispatch** frame) {
    *frame = nullptr;
    if (m_frame != nullptr) {
      m_frame->AddRef();
      *frame = m_frame;
      return S_OK;
    }
    if (m_field == nullptr) return E_FAIL;
    DispRef code, frames;
    HRESULT hr = autoGetObject(m_field, u"Code", code.put());
    if (SUCCEEDED(hr)) hr = autoGetObject(code.get(), u"Frames", frames.put());
    if (FAILED(hr)) return hr;
    LONG count = 0;
    hr = autoGetLong(frames.get(), u"Count", &count);
    if (FAILED(hr)) return hr;
    if (count < 1) return S_FALSE;
    return autoGetObject(frames.get(), u"Item", frame, {longArg(1)});
  }
  // The field's code range widened by its begin and end marks.
  HRESULT numberRange(IDispatch** range) {
    *range = nullptr;
    if (m_field == nullptr) return E_FAIL;
    DispRef code;
    HRESULT hr = autoGetObject(m_field, u"Code", code.put());
    if (FAILED(hr)) return hr;
    LONG start = 0, end = 0;
    hr = autoGetLong(code.get(), u"Start", &start);
    if (SUCCEEDED(hr)) hr = autoGetLong(code.get(), u"End", &end);
    if (FAILED(hr)) return hr;
    hr = autoGetObject(code.get(), u"Duplicate", range);
    if (FAILED(hr)) return hr;
    return autoGet(*range, u"SetRange", nullptr, {longArg(start - 1), longArg(end + 1)});
  }
  HRESULT onRange(const OLECHAR* member) {
    DispRef range;
    HRESULT hr = numberRange(range.put());
    if (FAILED(hr)) return hr;
    autoGet(range.get(), member, nullptr);
    return hr;
  }

  IDispatch* m_frame;
  IDispatch* m_field;
  LONG m_index;
};

class QApiPageNumbers final : public ApiObject<PageNumbers> {
 public:
  QApiPageNumbers(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IDispatch* range,
                  IDispatch* section)
      : ApiObject(g_pageNumbersType, parent, application, document, nullptr), m_range(range), m_section(section) {
    if (m_range != nullptr) m_range->AddRef();
  }
  ~QApiPageNumbers() override {
    if (m_range != nullptr) m_range->Release();
  }

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) override {
    if (enumerator != nullptr) *enumerator = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = 0;
    if (m_range == nullptr || document() == nullptr) return S_OK;
    std::vector<IDispatch*> fields;
    HRESULT hr = pageFieldsOf(m_range, &fields);
    *count = static_cast<LONG>(fields.size());
    releaseAll(fields);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_NumberStyle(LONG* style) override {
    if (style == nullptr) return E_INVALIDARG;
    LONG stored = 0;
    HRESULT hr = readSect(kNumberFormat, &stored);
    *style = pageNumberStyleFromStored(static_cast<DWORD>(stored));
    return hr;
  }
  HRESULT STDMETHODCALLTYPE put_NumberStyle(LONG style) override {
    return writeSect(kNumberFormat, static_cast<LONG>(pageNumberStyleToStored(style)),
                     u"VBA-PageNumbers.put_NumberStyle");
  }
  HRESULT STDMETHODCALLTYPE get_IncludeChapterNumber(VARIANT_BOOL* include) override {
    if (include == nullptr) return E_INVALIDARG;
    *include = VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_IncludeChapterNumber(VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_HeadingLevelForChapter(LONG* level) override {
    if (level == nullptr) return E_INVALIDARG;
    *level = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_HeadingLevelForChapter(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_ChapterPageSeparator(LONG* separator) override {
    if (separator == nullptr) return E_INVALIDARG;
    *separator = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_ChapterPageSeparator(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_RestartNumberingAtSection(VARIANT_BOOL* restart) override {
    if (restart == nullptr) return E_INVALIDARG;
    LONG stored = 1;
    HRESULT hr = readSect(kContinueNumbering, &stored);
    *restart = stored == 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE put_RestartNumberingAtSection(VARIANT_BOOL restart) override {
    return writeSect(kContinueNumbering, restart == 0 ? 1 : 0, u"VBA-PageNumbers.put_RestartNumberingAtSection");
  }
  HRESULT STDMETHODCALLTYPE get_StartingNumber(LONG* number) override {
    if (number == nullptr) return E_INVALIDARG;
    *number = 0;
    return readSect(kStartingNumber, number);
  }
  HRESULT STDMETHODCALLTYPE put_StartingNumber(LONG number) override {
    return writeSect(kStartingNumber, number, u"VBA-PageNumbers.put_StartingNumber");
  }
  HRESULT STDMETHODCALLTYPE get_ShowFirstPageNumber(VARIANT_BOOL* show) override {
    if (show == nullptr) return E_INVALIDARG;
    *show = VARIANT_TRUE;
    DispRef setup;
    HRESULT hr = autoGetObject(m_section, u"PageSetup", setup.put());
    if (FAILED(hr)) return hr;
    LONG different = 0;
    hr = autoGetLong(setup.get(), u"DifferentFirstPageHeaderFooter", &different);
    if (SUCCEEDED(hr) && different == -1) *show = VARIANT_FALSE;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE put_ShowFirstPageNumber(VARIANT_BOOL show) override {
    HRESULT hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, u"VBA-PageNumbers.put_ShowFirstPageNumber");
    hr = setDifferentFirstPage(show == VARIANT_TRUE ? 0 : -1);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Item(LONG index, PageNumber** item) override {
    if (item == nullptr) return E_INVALIDARG;
    *item = nullptr;
    if (m_range == nullptr || document() == nullptr || index > 1) return E_FAIL;
    DispRef paragraph;
    HRESULT hr = firstParagraph(paragraph.put());
    if (FAILED(hr)) return hr;
    DispRef frames;
    hr = autoGetObject(paragraph.get(), u"Frames", frames.put());
    if (FAILED(hr)) return hr;
    LONG count = 0;
    hr = autoGetLong(frames.get(), u"Count", &count);
    if (FAILED(hr)) return hr;
    if (count != 1) return makeNumber(static_cast<PageNumbers*>(this), nullptr, nullptr, index, item);
    DispRef frame;
    hr = autoGetObject(frames.get(), u"Item", frame.put(), {longArg(1)});
    if (FAILED(hr)) return hr;
    LONG position = 0;
    VARIANT value;
    VariantInit(&value);
    VARIANT converted;
    VariantInit(&converted);
    hr = autoGet(frame.get(), u"HorizontalPosition", &value);
    if (SUCCEEDED(hr) && SUCCEEDED(VariantChangeType(&converted, &value, 0, VT_R8)))
      position = static_cast<LONG>(std::trunc(converted.dblVal));
    VariantClear(&value);
    bool special = false;
    for (const PositionPair& pair : kPositions) special = special || pair.position == position;
    if (!special) return hr;
    std::vector<IDispatch*> fields;
    hr = pageFieldsOf(paragraph.get(), &fields);
    if (SUCCEEDED(hr) && !fields.empty())
      hr = makeNumber(static_cast<PageNumbers*>(this), frame.get(), fields.front(), index, item);
    releaseAll(fields);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Add(VARIANT* alignmentArg, VARIANT* firstPageArg, PageNumber** added) override {
    if (added == nullptr) return E_INVALIDARG;
    *added = nullptr;
    LONG alignment = optionalLong(alignmentArg, vynAlignPageNumberRight);
    bool firstPage = optionalLong(firstPageArg, -1) != 0;
    HRESULT hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, u"VBA-PageNumbers.Add");
    hr = addNumber(alignment, firstPage, added);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_DoubleQuote(VARIANT_BOOL* quote) override {
    if (quote != nullptr) *quote = VARIANT_FALSE;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE put_DoubleQuote(VARIANT_BOOL) override { return E_NOTIMPL; }

 private:
  // A missing argument takes the fallback; other values convert to an
  // integer (what does not convert also takes the fallback).
  static LONG optionalLong(VARIANT* argument, LONG fallback) {
    if (argument == nullptr) return fallback;
    VARIANT* value = argument;
    if (value->vt == (VT_BYREF | VT_VARIANT) && value->pvarVal != nullptr) value = value->pvarVal;
    if (value->vt == VT_EMPTY || value->vt == VT_ERROR) return fallback;
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(VariantChangeType(&converted, value, 0, VT_I4))) return fallback;
    return converted.lVal;
  }

  HRESULT makeNumber(IDispatch* parent, IDispatch* frame, IDispatch* field, LONG index, PageNumber** out) {
    auto* number = new QApiPageNumber(parent, application(), document(), frame, field, index);
    if (number == nullptr) return E_OUTOFMEMORY;
    *out = number;
    return S_OK;
  }

  HRESULT sectionList(IQVynSections** sections, LONG* index) {
    if (document() == nullptr) return E_FAIL;
    LONG number = 0;
    HRESULT hr = autoGetLong(m_section, u"Index", &number);
    if (FAILED(hr)) return hr;
    *index = number - 1;
    return document()->QueryDocumentService(IID_IQVynSections, reinterpret_cast<void**>(sections));
  }
  HRESULT readSect(DWORD id, LONG* value) {
    IQVynSections* sections = nullptr;
    LONG index = 0;
    HRESULT hr = sectionList(&sections, &index);
    if (FAILED(hr)) return hr;
    BagRef bag;
    hr = sections->GetSectionBag(index, bag.put());
    sections->Release();
    if (FAILED(hr)) return hr;
    if (bag.get() == nullptr) return E_FAIL;
    DWORD inherited = 0;
    *value = static_cast<LONG>(static_cast<DWORD>(AttrBagGetInherited(bag.get(), id, &inherited)));
    return S_OK;
  }
  HRESULT writeSect(DWORD id, LONG value, const OLECHAR* name) {
    HRESULT hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, name);
    IQVynSections* sections = nullptr;
    LONG index = 0;
    hr = sectionList(&sections, &index);
    if (FAILED(hr)) return hr;
    QAttrBag* bag = nullptr;
    hr = sections->GetSectionBag(index, &bag);
    if (SUCCEEDED(hr) && bag == nullptr) hr = E_FAIL;
    if (SUCCEEDED(hr)) hr = AttrBagMakeUnique(&bag);
    if (SUCCEEDED(hr)) hr = AttrBagSet(bag, id, static_cast<AttrValue>(static_cast<DWORD>(value)));
    if (SUCCEEDED(hr)) hr = sections->SetSectionBag(index, bag, 0);
    if (bag != nullptr) bag->Release();
    sections->Release();
    return hr;
  }
  HRESULT setDifferentFirstPage(LONG value) {
    DispRef setup;
    HRESULT hr = autoGetObject(m_section, u"PageSetup", setup.put());
    if (FAILED(hr)) return hr;
    return autoPutLong(setup.get(), u"DifferentFirstPageHeaderFooter", value);
  }
  HRESULT firstParagraph(IDispatch** paragraph) {
    HRESULT hr = autoGetObject(m_range, u"Duplicate", paragraph);
    if (FAILED(hr)) return hr;
    LONG start = 0, next = 0;
    hr = autoGetLong(*paragraph, u"Start", &start);
    if (SUCCEEDED(hr)) hr = autoGet(*paragraph, u"Move", nullptr, {longArg(4), longArg(1)});
    if (SUCCEEDED(hr)) hr = autoGetLong(*paragraph, u"Start", &next);
    if (SUCCEEDED(hr)) hr = autoGet(*paragraph, u"SetRange", nullptr, {longArg(start), longArg(next)});
    return hr;
  }
  HRESULT ensureRange() {
    if (m_range != nullptr && document() != nullptr) return S_OK;
    if (document() == nullptr || application() == nullptr || parent() == nullptr) return E_FAIL;
    HeaderFooter* owner = nullptr;
    if (FAILED(parent()->QueryInterface(IID_HeaderFooter, reinterpret_cast<void**>(&owner))) || owner == nullptr)
      return E_FAIL;
    LONG exists = 0;
    IDispatch* range = nullptr;
    HRESULT hr = owner->put_Exists(-1);
    if (SUCCEEDED(hr)) hr = owner->get_Exists(&exists);
    if (SUCCEEDED(hr)) hr = owner->get_Range(&range);
    owner->Release();
    if (FAILED(hr) || range == nullptr) return E_FAIL;
    m_range = range;
    return S_OK;
  }
  HRESULT addNumber(LONG alignment, bool firstPage, PageNumber** added) {
    HRESULT hr = ensureRange();
    if (FAILED(hr)) return hr;
    LONG count = 0;
    hr = get_Count(&count);
    if (FAILED(hr)) return hr;
    for (LONG i = 0; i < count; ++i) {
      PageNumber* existing = nullptr;
      hr = Item(1, &existing);
      if (FAILED(hr)) return hr;
      if (existing == nullptr) continue;
      if (static_cast<QApiPageNumber*>(existing)->hasFrame()) {
        existing->put_Alignment(alignment);
        *added = existing;
        return S_OK;
      }
      existing->Release();
    }
    std::vector<IDispatch*> fields;
    hr = pageFieldsOf(m_range, &fields);
    if (SUCCEEDED(hr) && !fields.empty()) autoGet(fields.front(), u"Delete", nullptr);
    releaseAll(fields);
    if (FAILED(hr)) return hr;

    LONG p = 0;
    hr = autoGetLong(m_range, u"Start", &p);
    if (FAILED(hr)) return hr;
    DispRef format;
    hr = autoGetObject(m_range, u"ParagraphFormat", format.put());
    if (FAILED(hr)) return hr;
    if (alignment == 0 || alignment == 3 || alignment == 4) hr = autoPutFloat(format.get(), u"FirstLineIndent", 18);
    if (SUCCEEDED(hr) && (alignment == 2 || alignment == 3 || alignment == 4))
      hr = autoPutFloat(format.get(), u"RightIndent", 18);
    if (FAILED(hr)) return hr;

    DispRef at, frames, frame;
    hr = autoGetObject(m_range, u"Duplicate", at.put());
    if (SUCCEEDED(hr)) hr = autoGet(at.get(), u"SetRange", nullptr, {longArg(p), longArg(p)});
    if (SUCCEEDED(hr)) hr = autoGetObject(at.get(), u"Frames", frames.put());
    if (SUCCEEDED(hr)) hr = autoGetObject(frames.get(), u"Add", frame.put(), {objectArg(at.get())});
    if (FAILED(hr)) return hr;
    struct FrameSetting {
      const OLECHAR* name;
      float value;
    };
    const FrameSetting settings[] = {
        {u"TextWrap", -1},
        {u"WidthRule", 0},
        {u"HorizontalPosition", static_cast<float>(pageNumberPosition(alignment))},
        {u"HorizontalDistanceFromText", 0},
        {u"RelativeHorizontalPosition", 0},
        {u"HeightRule", 0},
        {u"VerticalPosition", 0},
        {u"VerticalDistanceFromText", 0},
        {u"RelativeVerticalPosition", 2},
    };
    for (const FrameSetting& s : settings) autoPutFloat(frame.get(), s.name, s.value);
    DispRef borders;
    if (SUCCEEDED(autoGetObject(frame.get(), u"Borders", borders.put()))) {
      for (LONG side : {-2L, -4L, -1L, -3L}) {
        DispRef border;
        if (SUCCEEDED(autoGetObject(borders.get(), u"Item", border.put(), {longArg(side)})))
          autoPutLong(border.get(), u"LineStyle", 0);
      }
    }

    DispRef fieldAt, fieldList, field;
    hr = autoGetObject(m_range, u"Duplicate", fieldAt.put());
    if (SUCCEEDED(hr)) hr = autoGet(fieldAt.get(), u"SetRange", nullptr, {longArg(p), longArg(p)});
    LONG start = p;
    if (SUCCEEDED(hr)) hr = autoGetLong(fieldAt.get(), u"Start", &start);
    if (SUCCEEDED(hr)) hr = autoGet(fieldAt.get(), u"SetRange", nullptr, {longArg(start), longArg(start)});
    if (SUCCEEDED(hr)) hr = autoGetObject(fieldAt.get(), u"Fields", fieldList.put());
    VARIANT noText;
    VariantInit(&noText);
    noText.vt = VT_ERROR;
    noText.scode = DISP_E_PARAMNOTFOUND;
    VARIANT keep;
    VariantInit(&keep);
    keep.vt = VT_BOOL;
    keep.boolVal = VARIANT_FALSE;
    if (SUCCEEDED(hr))
      hr = autoGetObject(fieldList.get(), u"Add", field.put(),
                         {objectArg(fieldAt.get()), longArg(kFieldPage), noText, keep});
    if (FAILED(hr)) return hr;

    IDispatch* owner = nullptr;
    if (document() != nullptr) document()->GetAutomationDocument(&owner);
    hr = makeNumber(owner != nullptr ? owner : parent(), frame.get(), field.get(), 1, added);
    if (owner != nullptr) owner->Release();
    if (FAILED(hr)) return hr;
    setDifferentFirstPage(firstPage ? 0 : -1);
    return hr;
  }

  IDispatch* m_range;
  IDispatch* m_section;  // not referenced: the header/footer holds it
};

platform::TypeDesc pageNumbersType() {
  using platform::param;
  using platform::propertyGet;
  using platform::propertyPut;
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_PageNumbers;
  type.name = u"PageNumbers";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      propertyGet<&PageNumbers::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM, {}, VT_UNKNOWN,
                                                FUNCFLAG_FHIDDEN | FUNCFLAG_FRESTRICTED),
      propertyGet<&PageNumbers::get_Count>(u"Count", 2),
      propertyGet<&PageNumbers::get_NumberStyle>(u"NumberStyle", 100),
      propertyPut<&PageNumbers::put_NumberStyle>(u"NumberStyle", 100, {param(u"prop")}),
      propertyGet<&PageNumbers::get_IncludeChapterNumber>(u"IncludeChapterNumber", 101, {}, VT_BOOL),
      propertyPut<&PageNumbers::put_IncludeChapterNumber>(u"IncludeChapterNumber", 101, {param(u"prop", VT_BOOL)}),
      propertyGet<&PageNumbers::get_HeadingLevelForChapter>(u"HeadingLevelForChapter", 102),
      propertyPut<&PageNumbers::put_HeadingLevelForChapter>(u"HeadingLevelForChapter", 102, {param(u"prop")}),
      propertyGet<&PageNumbers::get_ChapterPageSeparator>(u"ChapterPageSeparator", 103),
      propertyPut<&PageNumbers::put_ChapterPageSeparator>(u"ChapterPageSeparator", 103, {param(u"prop")}),
      propertyGet<&PageNumbers::get_RestartNumberingAtSection>(u"RestartNumberingAtSection", 104, {}, VT_BOOL),
      propertyPut<&PageNumbers::put_RestartNumberingAtSection>(u"RestartNumberingAtSection", 104,
                                                                 {param(u"prop", VT_BOOL)}),
      propertyGet<&PageNumbers::get_StartingNumber>(u"StartingNumber", 105),
      propertyPut<&PageNumbers::put_StartingNumber>(u"StartingNumber", 105, {param(u"prop")}),
      propertyGet<&PageNumbers::get_ShowFirstPageNumber>(u"ShowFirstPageNumber", 106, {}, VT_BOOL),
      propertyPut<&PageNumbers::put_ShowFirstPageNumber>(u"ShowFirstPageNumber", 106, {param(u"prop", VT_BOOL)}),
      platform::method<&PageNumbers::Item>(u"Item", DISPID_VALUE, {param(u"Index")}),
      platform::method<&PageNumbers::Add>(u"Add", 201,
                                          {platform::optional(u"PageNumberAlignment"),
                                           platform::optional(u"FirstPage")}),
      propertyGet<&PageNumbers::get_DoubleQuote>(u"DoubleQuote", 107, {}, VT_BOOL),
      propertyPut<&PageNumbers::put_DoubleQuote>(u"DoubleQuote", 107, {param(u"prop", VT_BOOL)}),
  };
  return type;
}

platform::TypeDesc pageNumberType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_PageNumber;
  type.name = u"PageNumber";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&PageNumber::get_Index>(u"Index", 2),
      platform::propertyGet<&PageNumber::get_Alignment>(u"Alignment", 100),
      platform::propertyPut<&PageNumber::put_Alignment>(u"Alignment", 100, {platform::param(u"prop")}),
      platform::method<&PageNumber::Select>(u"Select", 104),
      platform::method<&PageNumber::Copy>(u"Copy", 101),
      platform::method<&PageNumber::Cut>(u"Cut", 102),
      platform::method<&PageNumber::Delete>(u"Delete", 103),
  };
  return type;
}

const TypeRegistration g_registerPageNumbers(&pageNumbersType);
const TypeRegistration g_registerPageNumber(&pageNumberType);

}  // namespace

HRESULT CreateApiPageNumbers(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                             IDispatch* range, IDispatch* section, IDispatch** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  auto* object = new QApiPageNumbers(parent, application, document, range, section);
  if (object == nullptr) return E_OUTOFMEMORY;
  *out = static_cast<PageNumbers*>(object);
  return S_OK;
}

HRESULT CreateApiPageNumber(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                            IDispatch* frame, IDispatch* field, LONG index, PageNumber** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  auto* object = new QApiPageNumber(parent, application, document, frame, field, index);
  if (object == nullptr) return E_OUTOFMEMORY;
  *out = object;
  return S_OK;
}

}  // namespace vyn
