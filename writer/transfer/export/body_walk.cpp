// The body of an export: settings, sections with their headers and footers,
// chosen spans, and the story walk that turns a span of text into paragraphs
// and spans and hands objects, field marks and range marks to the component
// writers.

#include <algorithm>

#include "platform/base/com_ptr.h"
#include "writer/pages.h"
#include "writer/transfer/export/export_source.h"

namespace {

constexpr DWORD kBody = 0x0101000B, kSettings = 0x0200000D, kSection = 0x0200000B;
constexpr DWORD kParagraph = 0x02000009, kSpan = 0x0200000E;
constexpr DWORD kWholeDocument = 1;
constexpr DWORD kTableKind = 2;
constexpr DWORD kSpecial = 0xE0000007;  // the special mark of a run, the container code of a paragraph
constexpr WCHAR kFieldBegin = 19, kFieldSeparator = 20, kFieldEnd = 21;

// Header and footer kinds in the order they are written, with their elements.
constexpr struct {
  LONG kind;
  DWORD element;
} kHeaderFooterOrder[] = {{1, 0x03020034}, {0, 0x03020035}, {4, 0x03020036},
                          {3, 0x03020037}, {2, 0x03020038}, {5, 0x03020039}};

// The settings written as plain numbers, with their targets: 0 the list
// itself, 2 the compatibility list.
constexpr struct {
  DWORD setting;
  DWORD attribute;
} kCompatibility[] = {{0xE0020003, 0x0301000C}, {0xE0020004, 0x0301000D}, {0xE0020005, 0x0301000E},
                      {0xE0020006, 0x0301000F}, {0xE0020007, 0x03010010}, {0xE0020008, 0x03010011},
                      {0xE0020009, 0x03010012}, {0xE002000A, 0x03010013}, {0xE002000B, 0x03010014}};

template <typename T>
platform::ComPtr<T> service(IQVynDocument* document, REFIID iid) {
  platform::ComPtr<T> out;
  if (document != nullptr) document->QueryDocumentService(iid, out.putVoid());
  return out;
}

// Ends the story walk's level record on every way out.
class LevelScope {
 public:
  explicit LevelScope(std::vector<LONG>& levels) : m_levels(levels) { m_levels.push_back(0); }
  ~LevelScope() { m_levels.pop_back(); }

 private:
  std::vector<LONG>& m_levels;
};

// A span's bounds as the text stream reads them.
TxSpan txOf(const QExportSpan& span) { return {span.gcp, span.ccp}; }

}  // namespace

// ---- Body ----------------------------------------------------------------

HRESULT QExportSource::writeBody(IQAcceptor* acceptor) {
  if (FAILED(acceptor->BeginElement(kBody))) return S_OK;
  HRESULT hr = S_OK;
  if (m_flags == kWholeDocument) {
    writeSettingsElement(acceptor);
    hr = writeSections(acceptor);
  } else if (m_groups.size() == 1) {
    hr = m_groups[0].count < 2 ? writeSpanGroups(m_groups.data(), 1, acceptor) : writeTableGroup(m_groups[0], acceptor);
  } else if (m_groups.size() > 1) {
    hr = writeSpanGroups(m_groups.data(), m_groups.size(), acceptor);
  }
  // A stopped walk ends the export here, with the body left open.
  if (hr == E_ABORT) return E_ABORT;
  acceptor->EndElement(kBody);
  return S_OK;
}

void QExportSource::writeSettingsElement(IQAcceptor* acceptor) {
  if (FAILED(acceptor->BeginElement(kSettings))) return;
  ExportAttrList* list = m_pool.newList();
  if (writeSettings(list)) acceptor->SetAttributes(list);
  m_pool.reset();
  acceptor->EndElement(kSettings);
}

bool QExportSource::writeSettings(ExportAttrList* target) {
  auto settings = service<IQAttributeSet>(m_document, IID_IQAttributeSet);
  if (!settings) return false;
  const ULONG before = target->GetCount();
  target->addI4(0x03010005, static_cast<LONG>(settings->GetValue(0xE0020001)));  // "text:default-tab-pos"
  ExportAttrList* typography = m_pool.newList();
  // The line-breaking rule characters travel as texts.
  typography->addText(0x03010007, reinterpret_cast<const OLECHAR*>(settings->GetValue(0xF002001A)));
  typography->addText(0x03010008, reinterpret_cast<const OLECHAR*>(settings->GetValue(0xF002001B)));
  target->addList(0x03010006, typography);  // "text:typography"
  ExportAttrList* compatibility = m_pool.newList();
  for (const auto& entry : kCompatibility)
    compatibility->addI4(entry.attribute, static_cast<LONG>(settings->GetValue(entry.setting)));
  target->addList(0x0301000B, compatibility);  // "text:compatibility"
  return target->GetCount() > before;
}

HRESULT QExportSource::writeSections(IQAcceptor* acceptor) {
  auto sections = service<IQVynSections>(m_document, IID_IQVynSections);
  const LONG count = sections ? sections->GetCount() : 0;
  if (count <= 0) return E_FAIL;
  for (LONG i = 0; i < count; ++i) {
    HRESULT hr = acceptor->BeginElement(kSection);
    if (FAILED(hr)) return hr;
    QAttrBag* bag = nullptr;
    sections->GetSectionBag(i, &bag);
    hr = acceptor->SetAttributes(CollectSectionAttributes(&m_pool, &m_styles.numbering(), bag, nullptr));
    m_pool.reset();
    if (bag != nullptr) bag->Release();
    if (hr == E_ABORT) return hr;
    platform::ComPtr<IUnknown> section;
    platform::ComPtr<IQVynHeaderFooterSet> stories;
    if (SUCCEEDED(sections->GetSection(i, section.put())) && section)
      section->QueryInterface(IID_IQVynHeaderFooterSet, stories.putVoid());
    for (const auto& entry : kHeaderFooterOrder) {
      platform::ComPtr<IQVynStory> story;
      LONG start = 0, length = 0;
      if (!stories || FAILED(stories->FindStory(entry.kind, story.put())) || !story ||
          FAILED(story->GetSpan(&start, &length)))
        continue;
      if (FAILED(acceptor->BeginElement(entry.element))) continue;
      if (writeSpanText({start, length}, acceptor) == E_ABORT) return E_ABORT;
      acceptor->EndElement(entry.element);
    }
    acceptor->EndElement(kSection);
    TxSpan text{};
    if (SUCCEEDED(sections->GetSectionRange(i, &text)) && writeSpanText({text.gcp, text.ccp}, acceptor) == E_ABORT)
      return E_ABORT;
  }
  return S_OK;
}

HRESULT QExportSource::writeTableGroup(const Group& group, IQAcceptor* acceptor) {
  const QExportSpan* spans = m_spans.data() + group.first;
  IQExportWriter* writer = m_context.objectWriter(kTableKind);
  if (writer == nullptr) {
    // Without a table writer every span of the group is walked.
    for (ULONG i = 0; i < group.count; ++i)
      if (writeSpanText(spans[i], acceptor) == E_ABORT) return E_ABORT;
    return S_OK;
  }
  m_containers.push_back(kTableKind);
  HRESULT hr = writer->Write(group.count, spans, acceptor);
  m_containers.pop_back();
  if (m_containers.empty()) m_containers.shrink_to_fit();
  return hr == E_ABORT ? E_ABORT : S_OK;
}

HRESULT QExportSource::writeSpanGroups(const Group* groups, size_t count, IQAcceptor* acceptor) {
  if (count == 0) return E_FAIL;
  auto stream = service<IQTextStream>(m_document, IID_IQTextStream);
  for (size_t g = 0; g < count; ++g) {
    const Group& group = groups[g];
    if (group.count == 0) continue;
    if (group.count > 1) {
      if (writeTableGroup(group, acceptor) == E_ABORT) return E_ABORT;
      continue;
    }
    const QExportSpan& span = m_spans[group.first];
    if (writeSpanText(span, acceptor) == E_ABORT) return E_ABORT;
    if (count < 2 || !stream) continue;
    // A span that ends inside its paragraph did not carry the paragraph's
    // properties: a closing paragraph carries them.
    const TxSpan txSpan = txOf(span);
    platform::ComPtr<IQTextReader> reader;
    TxSpan paragraph{};
    if (FAILED(stream->CreateReader(&txSpan, reader.put())) || !reader ||
        reader->GetCurrentSpan(&paragraph, TX_READ_PARAGRAPH, FALSE) != S_OK ||
        span.gcp + span.ccp >= paragraph.gcp + paragraph.ccp)
      continue;
    HRESULT hr = acceptor->BeginElement(kParagraph);
    if (FAILED(hr)) return hr;
    QAttrBag* bag = nullptr;
    reader->GetProps(&bag, TX_READ_PARAGRAPH, FALSE);
    acceptor->SetAttributes(CollectParagraphAttributes(&m_pool, &m_styles.numbering(), bag, nullptr));
    m_pool.reset();
    if (bag != nullptr) bag->Release();
    hr = acceptor->BeginElement(kSpan);
    if (FAILED(hr)) return hr;
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(u"\r");
    hr = acceptor->AddValue(&text);
    VariantClear(&text);
    if (hr == E_ABORT || hr == E_ACCESSDENIED) return hr;
    hr = acceptor->EndElement(kSpan);
    if (hr == E_ABORT || hr == E_ACCESSDENIED) return hr;
    hr = acceptor->EndElement(kParagraph);
    if (hr == E_ABORT || hr == E_ACCESSDENIED) return hr;
  }
  return S_OK;
}

// ---- Story walk ----------------------------------------------------------

LONG QExportSource::containerCode(QAttrBag* paragraph) const {
  if (paragraph == nullptr) return 0;
  return static_cast<LONG>((static_cast<DWORD>(AttrBagGetInherited(paragraph, kSpecial, nullptr)) >> 16) & 0xFFFF);
}

HRESULT QExportSource::writeSpanText(const QExportSpan& span, IQAcceptor* acceptor) {
  if (span.ccp <= 0) return S_OK;  // nothing to write
  LevelScope level(m_levels);
  auto stream = service<IQTextStream>(m_document, IID_IQTextStream);
  platform::ComPtr<IQTextReader> reader;
  const TxSpan txSpan = txOf(span);
  if (!stream || FAILED(stream->CreateReader(&txSpan, reader.put())) || !reader) return E_ABORT;
  const GCP spanEnd = span.gcp + span.ccp;
  TxSpan pending{};
  bool inside = false;
  IQExportWriter* writer = nullptr;
  for (;;) {
    TxSpan cur{}, whole{};
    if (reader->GetCurrentSpan(&cur, TX_READ_PARAGRAPH, TRUE) != S_OK) break;
    reader->GetCurrentSpan(&whole, TX_READ_PARAGRAPH, FALSE);
    const GCP curEnd = cur.gcp + cur.ccp;
    if (!inside) pending = cur;
    QAttrBag* bag = nullptr;
    reader->GetProps(&bag, TX_READ_PARAGRAPH, FALSE);
    const LONG code = containerCode(bag);
    if (bag != nullptr) bag->Release();
    bool write = true;
    if (!inside && code > currentContainer() && (writer = m_context.objectWriter(static_cast<DWORD>(code)))) {
      inside = true;
      m_containers.push_back(code);
    }
    if (inside) {
      const LONG container = currentContainer();
      const bool atEnd = curEnd >= spanEnd;
      if (code < container || atEnd) {
        // The container's paragraphs, without cur when cur left it.
        TxSpan range{pending.gcp, (code < container ? cur.gcp : curEnd) - pending.gcp};
        if (m_levels.back() == 0) {
          const QExportSpan out{range.gcp, range.ccp};
          if (writer->Write(1, &out, acceptor) == E_ABORT) return E_ABORT;
        }
        m_containers.pop_back();
        pending = cur;
        inside = false;
        write = code < container;
      } else {
        write = false;  // the paragraph stays in the container
      }
    }
    if (write && writeParagraph(reader.get(), pending, curEnd == whole.gcp + whole.ccp, acceptor) == E_ABORT)
      return E_ABORT;
    if (curEnd >= spanEnd || reader->Next(TX_READ_PARAGRAPH) != S_OK) break;
  }
  return S_OK;
}

HRESULT QExportSource::writeParagraph(IQTextReader* reader, const TxSpan& range, bool whole, IQAcceptor* acceptor) {
  HRESULT hr;
  if (m_levels.back() == 0) {
    hr = acceptor->BeginElement(kParagraph);
    if (FAILED(hr)) return hr;
    if (whole) {
      QAttrBag* bag = nullptr;
      reader->GetProps(&bag, TX_READ_PARAGRAPH, FALSE);
      hr = acceptor->SetAttributes(CollectParagraphAttributes(&m_pool, &m_styles.numbering(), bag, nullptr));
      m_pool.reset();
      if (bag != nullptr) bag->Release();
      if (FAILED(hr)) return hr;
    }
  }
  const GCP rangeEnd = range.gcp + range.ccp;
  for (;;) {
    TxSpan run{};
    if (reader->GetCurrentSpan(&run, TX_READ_RUN, TRUE) != S_OK) break;
    // A run of equal formatting may go on past the paragraph's mark.
    const GCP start = std::max(run.gcp, range.gcp);
    const GCP end = std::min(run.gcp + run.ccp, rangeEnd);
    if (end > start && writeRun(reader, {start, end - start}, acceptor) == E_ABORT) return E_ABORT;
    if (end >= rangeEnd || reader->Next(TX_READ_RUN) != S_OK) break;
  }
  return m_levels.back() == 0 ? acceptor->EndElement(kParagraph) : S_OK;
}

HRESULT QExportSource::writeRun(IQTextReader* reader, const TxSpan& run, IQAcceptor* acceptor) {
  LONG& counter = m_levels.back();
  QAttrBag* bag = nullptr;
  reader->GetProps(&bag, TX_READ_RUN, FALSE);
  const AttrValue special = bag != nullptr ? AttrBagGetInherited(bag, kSpecial, nullptr) : 0;
  if (bag != nullptr) bag->Release();
  if (special != 0) {
    WCHAR code = 0;
    LONG copied = 0;
    IQExportWriter* writer = nullptr;
    if (SUCCEEDED(reader->ReadText(&code, 1, &copied)) && copied == 1) writer = m_context.characterWriter(code);
    if (writer != nullptr) {
      if (code != kFieldBegin && code != kFieldSeparator && code != kFieldEnd)
        return counter == 0 ? writeObjectSpan(reader, run, writer, acceptor) : S_OK;
      const LONG e = counter;
      if (code == kFieldSeparator && e == 1) counter = 0;
      // An end lowers the count; met at 1 (a field without separator) it
      // closes the innermost field, so the rest of the story is written.
      if (code == kFieldEnd && e >= 1) counter = e - 1;
      HRESULT hr = S_OK;
      if (counter == 0) hr = writeFieldMark(reader, run, writer, acceptor);
      if (code == kFieldBegin) ++counter;
      return hr;
    }
  }
  return counter == 0 ? writeTextSpan(reader, run, acceptor) : S_OK;
}

HRESULT QExportSource::writeRunAttributes(IQTextReader* reader, IQAcceptor* acceptor) {
  QAttrBag* bag = nullptr;
  reader->GetProps(&bag, TX_READ_RUN, FALSE);
  HRESULT hr = acceptor->SetAttributes(CollectCharacterAttributes(&m_pool, &m_styles.numbering(), bag, nullptr));
  m_pool.reset();
  if (bag != nullptr) bag->Release();
  return hr;
}

HRESULT QExportSource::writeTextSpan(IQTextReader* reader, const TxSpan& run, IQAcceptor* acceptor) {
  HRESULT hr = acceptor->BeginElement(kSpan);
  if (FAILED(hr)) return hr;
  if (writeRunAttributes(reader, acceptor) == E_ABORT) return E_ABORT;
  if (writeRunText(reader, run, acceptor) == E_ABORT) return E_ABORT;
  return acceptor->EndElement(kSpan);
}

HRESULT QExportSource::writeObjectSpan(IQTextReader* reader, const TxSpan& run, IQExportWriter* writer,
                                       IQAcceptor* acceptor) {
  HRESULT hr = acceptor->BeginElement(kSpan);
  if (FAILED(hr)) return hr;
  if (writeRunAttributes(reader, acceptor) == E_ABORT) return E_ABORT;
  std::vector<Mark> marks;
  collectRangeMarks(run, marks);
  const QExportSpan object{run.gcp, run.ccp};
  LONG previous = run.gcp;
  for (const Mark& mark : marks) {
    if (previous < mark.position && writer->Write(1, &object, acceptor) == E_ABORT) return E_ABORT;
    if (mark.writer != nullptr) {
      const QExportSpan point{mark.position, mark.side};
      if (mark.writer->Write(1, &point, acceptor) == E_ABORT) return E_ABORT;
    }
    previous = mark.position;
  }
  return acceptor->EndElement(kSpan);
}

HRESULT QExportSource::writeFieldMark(IQTextReader* reader, const TxSpan& run, IQExportWriter* writer,
                                      IQAcceptor* acceptor) {
  std::vector<Mark> marks;
  collectRangeMarks(run, marks);
  const QExportSpan field{run.gcp, run.ccp};
  LONG g = run.gcp;
  bool open = false;
  for (const Mark& mark : marks) {
    if (g < mark.position) {
      if (open) acceptor->EndElement(kSpan);
      open = false;
      if (writer->Write(1, &field, acceptor) == E_ABORT) return E_ABORT;
    }
    if (mark.writer != nullptr) {
      if (!open && SUCCEEDED(acceptor->BeginElement(kSpan))) {
        open = true;
        if (writeRunAttributes(reader, acceptor) == E_ABORT) return E_ABORT;
      }
      const QExportSpan point{mark.position, mark.side};
      if (mark.writer->Write(1, &point, acceptor) == E_ABORT) return E_ABORT;
    }
    g = mark.position;
  }
  if (open) acceptor->EndElement(kSpan);
  return S_OK;
}

HRESULT QExportSource::writeRunText(IQTextReader* reader, const TxSpan& run, IQAcceptor* acceptor) {
  if (m_text.size() < static_cast<size_t>(run.ccp)) m_text.resize(2 * static_cast<size_t>(run.ccp));
  LONG copied = 0;
  if (FAILED(reader->ReadText(m_text.data(), run.ccp, &copied))) copied = 0;
  if (run.ccp == 1 && copied == 1) {
    // A lone page break and a lone column break trade places.
    if (m_text[0] == 12)
      m_text[0] = 15;
    else if (m_text[0] == 15)
      m_text[0] = 12;
  }
  std::vector<Mark> marks;
  collectRangeMarks(run, marks);
  LONG position = run.gcp;
  for (const Mark& mark : marks) {
    if (position < mark.position) {
      const LONG from = std::min(position - run.gcp, copied);
      const LONG to = std::min(mark.position - run.gcp, copied);
      VARIANT text;
      VariantInit(&text);
      text.vt = VT_BSTR;
      text.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(m_text.data() + from), static_cast<UINT>(to - from));
      HRESULT hr = acceptor->AddValue(&text);
      VariantClear(&text);
      if (hr == E_ABORT) return E_ABORT;
    }
    if (mark.writer != nullptr) {
      const QExportSpan point{mark.position, mark.side};
      if (mark.writer->Write(1, &point, acceptor) == E_ABORT) return E_ABORT;
    }
    position = mark.position;
  }
  return S_OK;
}

void QExportSource::collectRangeMarks(const TxSpan& run, std::vector<Mark>& out) {
  if (!m_marksSorted) {
    m_marks.clear();
    for (const auto& [position, mark] : m_context.rangeMarks())
      m_marks.push_back({position, mark.kind == ExportRangeMark::Kind::Start ? -1 : 0, mark.writer});
    std::stable_sort(m_marks.begin(), m_marks.end(), [](const Mark& a, const Mark& b) {
      return a.position != b.position ? a.position < b.position : a.side < b.side;
    });
    m_marksSorted = true;
  }
  const GCP end = run.gcp + run.ccp;
  auto it = std::lower_bound(m_marks.begin(), m_marks.end(), Mark{run.gcp, -1, nullptr}, [](const Mark& a, const Mark& b) {
    return a.position != b.position ? a.position < b.position : a.side < b.side;
  });
  for (; it != m_marks.end() && it->position <= end; ++it) {
    // An end at the start belongs to the text before, a start at the end to
    // the text after.
    if (it->position == run.gcp && it->side == 0) continue;
    if (it->position == end && it->side == -1) continue;
    out.push_back(*it);
  }
  out.push_back({end, 0, nullptr});
}
