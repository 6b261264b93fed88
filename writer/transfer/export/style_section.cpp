#include "writer/transfer/export/style_section.h"

#include "office/font_table.h"
#include "platform/base/com_ptr.h"
#include "writer/core.h"
#include "writer/transfer/export/list_number_format.h"

namespace {

using property_export::kGenericId;
using property_export::readI16;

constexpr DWORD kStyles = 0x01010009;
constexpr DWORD kFonts = 0x02000007, kFont = 0x010C0000;
constexpr DWORD kLists = 0x02000008, kList = 0x03070001, kLevel = 0x03070002;
constexpr DWORD kSpanStyle = 0x02000005, kParagraphStyle = 0x02000006;
constexpr DWORD kImages = 0x01071000, kImage = 0x01071001;
constexpr DWORD kName = 3;
constexpr DWORD kListAttribute = 0xE0000024;  // a paragraph's list template id
constexpr DWORD kFreeStanding = 8, kCollectAll = 4, kLinkedOnly = 2;
constexpr DWORD kParagraphKind = 1, kCharacterKind = 2;

QSheetStyleLayout* layoutOf(IQStyle* style) { return QSheetStyleLayoutOf(style); }

template <typename T>
platform::ComPtr<T> service(IQVynDocument* document, REFIID iid) {
  platform::ComPtr<T> out;
  if (document != nullptr) document->QueryDocumentService(iid, reinterpret_cast<void**>(out.put()));
  return out;
}

// The low 30 bits of an indent as a signed number.
LONG indentValue(AttrValue value) {
  return static_cast<LONG>(static_cast<DWORD>(value) << 2) >> 2;
}

// A style of the document's sheet, or null: a based-on object that is not one
// of the sheet's styles is not treated as a style.
IQStyle* sheetStyle(IQVynDocument* document, IUnknown* object) {
  if (object == nullptr) return nullptr;
  auto sheet = service<IQStyleSheet>(document, IID_IQDocStyleSheet);
  if (!sheet) return nullptr;
  platform::ComPtr<IQStyleEnum> styles;
  if (FAILED(sheet->CreateEnum(styles.put())) || !styles) return nullptr;
  IQStyle* style = nullptr;
  DWORD fetched = 0;
  IQStyle* found = nullptr;
  while (styles->Next(1, &style, &fetched) == S_OK && fetched == 1) {
    if (static_cast<IUnknown*>(style) == object) found = style;
    style->Release();
    if (found != nullptr) break;
  }
  return found;  // the sheet keeps it
}

// Frees what GetLevels copied for the walk.
void freeLevels(ListLevelRecord* levels, ULONG count) {
  for (ULONG i = 0; i < count; ++i) {
    SysFreeString(levels[i].text);
    SysFreeString(levels[i].linkedStyle);
    if (levels[i].pictureBullet != nullptr) levels[i].pictureBullet->Release();
    if (levels[i].charBag != nullptr) levels[i].charBag->Release();
    if (levels[i].paraBag != nullptr) levels[i].paraBag->Release();
    levels[i] = {};
  }
}

}  // namespace

void StyleSection::clear() {
  for (IQStyle* style : m_styles) style->Release();
  m_styles.clear();
  for (auto& [id, entry] : m_templates) entry.list->Release();
  m_templates.clear();
  m_templatesLoaded = false;
  m_listOrder.clear();
  for (Picture& picture : m_pictures) picture.object->Release();
  m_pictures.clear();
  m_numbering = {};
  m_fontCount = 0;
  m_document = nullptr;
}

void StyleSection::collectFonts(IQVynDocument* document) {
  m_document = document;
  if (!m_numbering.fonts.empty()) return;
  auto fonts = service<IQFontTable>(document, IID_IQFontTable);
  LONG count = 0;
  if (!fonts || FAILED(fonts->GetFontCount(&count)) || count <= 0) return;
  m_fontCount = count;
  for (LONG i = 0; i < count; ++i) m_numbering.fonts.emplace(i, i);
}

void StyleSection::loadTemplates(IQVynDocument* document) {
  if (m_templatesLoaded) return;
  m_templatesLoaded = true;
  auto lists = service<IQVynListTemplates>(document, IID_IQVynListTemplates);
  platform::ComPtr<IQVynListTemplateEnum> all;
  if (!lists || FAILED(lists->EnumTemplates(all.put())) || !all) return;
  IQVynListTemplate* list = nullptr;
  ULONG fetched = 0;
  while (all->Next(1, &list, &fetched) == S_OK && fetched == 1) {
    DWORD id = 0;
    if (SUCCEEDED(list->GetId(&id)) && m_templates.try_emplace(id, Template{list, id}).second) {
      m_templateOrder.push_back(id);
    } else {
      list->Release();
    }
  }
}

void StyleSection::numberTemplate(DWORD id) {
  if (id <= 20 || m_numbering.lists.count(static_cast<LONG>(id)) != 0) return;
  loadTemplates(m_document);
  if (m_templates.count(id) == 0) return;
  m_numbering.lists.emplace(static_cast<LONG>(id), static_cast<LONG>(m_listOrder.size()));
  m_listOrder.push_back(id);
}

void StyleSection::collectStyle(IQStyle* style) {
  if (style == nullptr) return;
  const DWORD flags = layoutOf(style)->flags;
  if (flags & kFreeStanding) return;
  const DWORD kind = style->GetType();
  platform::ComPtr<IQStyle> link;
  style->GetLink(link.put());
  if (kind != kParagraphKind && style->GetId() >= QMX_STYLE_USER_ID && (flags & kLinkedOnly) && link &&
      !(flags & kCollectAll))
    return;
  const AttrValue key = StyleKey(style);
  if (m_numbering.styles.count(key) != 0) return;
  m_numbering.styles.emplace(key, static_cast<LONG>(m_styles.size()));
  style->AddRef();
  m_styles.push_back(style);
  QAttrBag* bag = layoutOf(style)->bag;
  if (bag != nullptr) collectStyle(sheetStyle(m_document, AttrBagGetBase(bag)));
  collectStyle(link.get());
  if (kind == kParagraphKind) {
    platform::ComPtr<IQStyle> next;
    style->GetNext(next.put());
    collectStyle(next.get());
    if (bag != nullptr) {
      if (const AttrValue* list = AttrBagLookup(bag, kListAttribute)) numberTemplate(static_cast<DWORD>(*list));
    }
  }
}

void StyleSection::collectBagRelations(QAttrBag* bag) {
  if (bag == nullptr) return;
  if (const AttrValue* list = AttrBagLookup(bag, kListAttribute)) numberTemplate(static_cast<DWORD>(*list));
  collectStyle(sheetStyle(m_document, AttrBagGetBase(bag)));
}

void StyleSection::collectAll(IQVynDocument* document) {
  m_document = document;
  collectFonts(document);
  loadTemplates(document);
  for (DWORD id : m_templateOrder) numberTemplate(id);
  auto sheet = service<IQStyleSheet>(document, IID_IQDocStyleSheet);
  platform::ComPtr<IQStyleEnum> styles;
  if (!sheet || FAILED(sheet->CreateEnum(styles.put())) || !styles) return;
  IQStyle* style = nullptr;
  DWORD fetched = 0;
  while (styles->Next(1, &style, &fetched) == S_OK && fetched == 1) {
    if (layoutOf(style)->flags & kCollectAll) collectStyle(style);
    style->Release();
  }
}

void StyleSection::collectSpan(IQVynDocument* document, const QExportSpan& span) {
  m_document = document;
  collectFonts(document);
  auto stream = service<IQTextStream>(document, IID_IQTextStream);
  platform::ComPtr<IQTextReader> reader;
  const TxSpan txSpan{span.gcp, span.ccp};
  if (stream && span.ccp > 0 && SUCCEEDED(stream->CreateReader(&txSpan, reader.put())) && reader) {
    // The runs' character sets name their styles; list templates and
    // paragraph styles are held by the paragraphs' sets.
    QAttrBag* lastParagraph = nullptr;
    do {
      QAttrBag* bag = nullptr;
      if (reader->GetProps(&bag, TX_READ_RUN, FALSE) == S_OK && bag != nullptr) {
        collectBagRelations(bag);
        bag->Release();
      }
      if (reader->GetProps(&bag, TX_READ_PARAGRAPH, FALSE) == S_OK && bag != nullptr) {
        if (bag != lastParagraph) collectBagRelations(bag);
        lastParagraph = bag;
        bag->Release();
      }
    } while (reader->Next(TX_READ_RUN) == S_OK);
  }
  auto sheet = service<IQStyleSheet>(document, IID_IQDocStyleSheet);
  platform::ComPtr<IQStyleEnum> styles;
  if (!sheet || FAILED(sheet->CreateEnum(styles.put())) || !styles) return;
  IQStyle* style = nullptr;
  DWORD fetched = 0;
  while (styles->Next(1, &style, &fetched) == S_OK && fetched == 1) {
    if (style->GetType() != kParagraphKind && (layoutOf(style)->flags & kCollectAll)) collectStyle(style);
    style->Release();
  }
}

void StyleSection::collectPair(IQVynDocument* document, QAttrBag* characters, QAttrBag* paragraphs) {
  m_document = document;
  collectFonts(document);
  collectBagRelations(paragraphs);
  if (characters != nullptr) collectStyle(sheetStyle(document, AttrBagGetBase(characters)));
}

HRESULT StyleSection::writeFonts(IQAcceptor* acceptor, AttrListPool& pool) {
  if (FAILED(acceptor->BeginElement(kFonts))) return S_OK;
  auto fonts = service<IQFontTable>(m_document, IID_IQFontTable);
  for (LONG number = 0; fonts && number < m_fontCount; ++number) {
    FontDescription font{};
    if (FAILED(fonts->GetFontInfo(number, &font))) continue;  // left out
    if (FAILED(acceptor->BeginElement(kFont))) break;          // ends the fonts
    ExportAttrList* list = pool.newList();
    font.name[255] = 0;
    list->addText(kName, reinterpret_cast<const OLECHAR*>(font.name));
    list->addI4(kGenericId, number);
    list->addI4(0x010C0032, (font.family >> 4) & 7);  // "text:family"
    OLECHAR units[12];
    for (int i = 0; i < 5; ++i) units[i] = static_cast<OLECHAR>(font.panose[2 * i] | font.panose[2 * i + 1] << 8);
    list->addTextN(0x010C0033, units, 5);  // "text:panose"
    const DWORD signature[6] = {font.unicodeRanges[0], font.unicodeRanges[1], font.unicodeRanges[2],
                                font.unicodeRanges[3], font.codePages[0],    font.codePages[1]};
    for (int i = 0; i < 12; ++i) units[i] = static_cast<OLECHAR>(signature[i / 2] >> (16 * (i % 2)));
    list->addTextN(0x010C0034, units, 12);  // "text:signature"
    if (font.alternateIndex != 0 && font.alternateIndex < 255)
      list->addText(0x010C0035, reinterpret_cast<const OLECHAR*>(font.name + font.alternateIndex));  // "text:altername"
    HRESULT hr = acceptor->SetAttributes(list);
    pool.reset();
    if (hr == E_ABORT) return hr;
    acceptor->EndElement(kFont);
  }
  acceptor->EndElement(kFonts);
  return S_OK;
}

void StyleSection::levelAttributes(const ListLevelRecord& level, AttrListPool& pool, ExportAttrList* list) {
  list->addI4(0x03FF001B, level.alignment);                    // "text:align"
  list->addI4(0x03FF000D, level.startAt);                      // "text:start"
  list->addI4(property_export::kGenericFormat, (level.styleWord >> 16) & 0x7FFF);  // "text:format"
  list->addI4(0x03070005, level.follower <= 1 ? level.follower : 2);              // "text:follow-char"
  list->addI4(0x03070006, static_cast<LONG>(level.styleWord >> 31));              // "text:legal"
  if (level.pictureBullet != nullptr) {
    const LONG id = static_cast<LONG>(m_pictures.size()) + 1;  // unique within the export
    list->addI4(0x03FF0037, id);                                // "text:image-source"
    level.pictureBullet->AddRef();
    m_pictures.push_back({level.pictureBullet, level.linkValue, id});
  }
  const std::u16string format = ListLevelNumberFormat(reinterpret_cast<const char16_t*>(level.text), level.placeholders);
  list->addText(0x03070004, format.c_str());  // "text:number-format"
  if (level.paraBag != nullptr) {
    const AttrValue* first = AttrBagLookup(level.paraBag, 0xE0000019);
    const AttrValue* left = AttrBagLookup(level.paraBag, 0xE0000008);
    if (first != nullptr || left != nullptr) {
      ExportAttrList* indent = pool.newList();
      if (first != nullptr) indent->addI4(0x03FF0019, indentValue(*first));  // "text:first-line"
      if (left != nullptr) indent->addI4(0x03FF0015, indentValue(*left));    // "text:left"
      list->addList(0x03FF001C, indent);                                    // "text:indent"
    }
    const AttrValue* tabs = AttrBagLookup(level.paraBag, 15);
    if (tabs != nullptr && *tabs != 0)
      list->addI4(0x0303005B, readI16(reinterpret_cast<const BYTE*>(*tabs) + 6));  // "text:tab"
  }
  if (level.charBag != nullptr)
    list->addList(0x03040099, CollectCharacterAttributes(&pool, &m_numbering, level.charBag, nullptr));  // "text:span-prop"
}

HRESULT StyleSection::writeLists(IQAcceptor* acceptor, AttrListPool& pool) {
  if (m_listOrder.empty()) return S_OK;
  if (FAILED(acceptor->BeginElement(kLists))) return S_OK;
  for (size_t number = 0; number < m_listOrder.size(); ++number) {
    const Template& entry = m_templates.at(m_listOrder[number]);
    if (FAILED(acceptor->BeginElement(kList))) continue;
    ExportAttrList* list = pool.newList();
    list->addI4(kGenericId, static_cast<LONG>(number));
    list->addI4(0x03070013, static_cast<LONG>(entry.id));  // "text:list-gid"
    HRESULT hr = acceptor->SetAttributes(list);
    pool.reset();
    if (hr == E_ABORT) return hr;
    const ULONG count = std::min<ULONG>(entry.list->GetLevelCount(), kListLevelCount);
    ListLevelRecord levels[kListLevelCount] = {};
    if (count > 0 && entry.list->GetLevels(0, count, levels) == S_OK) {
      for (ULONG i = 0; i < count; ++i) {
        if (FAILED(acceptor->BeginElement(kLevel))) continue;
        ExportAttrList* attributes = pool.newList();
        levelAttributes(levels[i], pool, attributes);
        hr = acceptor->SetAttributes(attributes);
        pool.reset();
        if (hr == E_ABORT) {
          freeLevels(levels, count);
          return hr;
        }
        acceptor->EndElement(kLevel);
      }
      freeLevels(levels, count);
    }
    acceptor->EndElement(kList);
  }
  acceptor->EndElement(kLists);
  return S_OK;
}

HRESULT StyleSection::writeStyles(IQAcceptor* acceptor, AttrListPool& pool, DWORD kind) {
  const DWORD element = kind == kParagraphKind ? kParagraphStyle : kSpanStyle;
  for (size_t number = 0; number < m_styles.size(); ++number) {
    IQStyle* style = m_styles[number];
    const bool paragraph = style->GetType() == kParagraphKind;
    if (paragraph != (kind == kParagraphKind)) continue;
    if (FAILED(acceptor->BeginElement(element))) continue;
    ExportAttrList* list = pool.newList();
    list->addI4(kGenericId, static_cast<LONG>(number));
    if (style->GetId() != QMX_STYLE_USER_ID) list->addI4(0x0109003B, static_cast<LONG>(style->GetId()));  // "text:sti"
    BSTR name = nullptr;
    style->GetName(&name);
    list->addText(kName, name);
    SysFreeString(name);
    QAttrBag* bag = layoutOf(style)->bag;
    LONG base;
    if (bag != nullptr && AttrBagGetBase(bag) != nullptr &&
        m_numbering.styleNumber(StyleKey(AttrBagGetBase(bag)), &base))
      list->addI4(0x01090039, base);  // "text:base-style"
    if (paragraph)
      CollectParagraphAttributes(&pool, &m_numbering, bag, list);
    else
      CollectCharacterAttributes(&pool, &m_numbering, bag, list);
    list->removePlain(property_export::kGenericStyle);
    if (paragraph) {
      platform::ComPtr<IQStyle> link;
      style->GetLink(link.put());
      if (link && link->GetType() != kParagraphKind)
        list->addList(0x03040099, CollectCharacterAttributes(&pool, &m_numbering, layoutOf(link.get())->bag, nullptr));
    }
    HRESULT hr = acceptor->SetAttributes(list);
    pool.reset();
    if (hr == E_ABORT) return hr;
    acceptor->EndElement(element);
  }
  return S_OK;
}

HRESULT StyleSection::write(IQAcceptor* acceptor, AttrListPool& pool) {
  if (FAILED(acceptor->BeginElement(kStyles))) return S_OK;
  HRESULT hr = writeFonts(acceptor, pool);
  if (hr == S_OK) hr = writeLists(acceptor, pool);
  if (hr == S_OK) hr = writeStyles(acceptor, pool, kCharacterKind);
  if (hr == S_OK) hr = writeStyles(acceptor, pool, kParagraphKind);
  if (hr == E_ABORT) return hr;
  acceptor->EndElement(kStyles);
  return S_OK;
}

HRESULT StyleSection::writePictures(IQAcceptor* acceptor, AttrListPool& pool) {
  if (m_pictures.empty() || FAILED(acceptor->BeginElement(kImages))) return S_OK;
  for (const Picture& picture : m_pictures) {
    if (FAILED(acceptor->BeginElement(kImage))) continue;
    ExportAttrList* list = pool.newList();
    list->addI4(kGenericId, picture.id);
    list->addI4(0x08000001, static_cast<LONG>(picture.type));  // "draw:picture-type"
    acceptor->SetAttributes(list);
    pool.reset();
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_UNKNOWN;
    value.punkVal = picture.object;
    picture.object->AddRef();  // for the time of the call
    HRESULT hr = acceptor->AddValue(&value);
    VariantClear(&value);
    if (hr == E_ABORT) return hr;
    acceptor->EndElement(kImage);
  }
  acceptor->EndElement(kImages);
  return S_OK;
}
