#pragma once

// The readers of the style sheet element ("office:styles"): fonts go to the
// document's font table, character and paragraph styles are found or made in
// its style sheet, lists and their levels in its list templates service. Each
// is entered in the id maps; when the styles element ends, based-on and next
// styles are resolved from the maps.
//
// The services are asked for on first use in a transfer and kept until the
// next reset (the main reader's BeginDocument).

#include "office/font_table.h"
#include "writer/transfer/import/element_node.h"

namespace vynimport {

// Offsets and sizes of the font record (a FontDescription).
inline constexpr DWORD kFontRecordSize = 552, kFontNameUnits = 256;

struct DocumentServices {
  DocumentServices() = default;
  DocumentServices(const DocumentServices&) = delete;
  DocumentServices& operator=(const DocumentServices&) = delete;
  ~DocumentServices() { release(); }
  void release();
  IQFontTable* fonts(ReaderState* state);
  IQStyleSheet* sheet(ReaderState* state);
  IQVynListTemplates* lists(ReaderState* state);

 private:
  IQFontTable* m_fonts = nullptr;
  IQStyleSheet* m_sheet = nullptr;
  IQVynListTemplates* m_lists = nullptr;
};

// Fills a font record from a "text:font" element's attributes; false when
// the name or the id is missing. A name and alternate name that do not fit
// the 256-unit name area are cut: the name keeps what fits before its zero,
// the alternate name is dropped when it no longer fits.
bool BuildFontRecord(IQAttrList* attributes, FontDescription* record, LONG* id);

// A list level's number text: "%n" (n 1 to 9) becomes the character n and
// placeholder byte n - 1 the 1-based position of that character; the rest is
// copied.
std::u16string ParseLevelText(const std::u16string& text, BYTE placeholders[9]);

class FontHandler final : public ElementNode {
 public:
  explicit FontHandler(DocumentServices* services) : m_services(services) {}
  HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) override;

 private:
  DocumentServices* m_services;
};

class StyleHandler final : public ElementNode {
 public:
  StyleHandler(DocumentServices* services, bool paragraph) : m_services(services), m_paragraph(paragraph) {}
  HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) override;

 private:
  DocumentServices* m_services;
  bool m_paragraph;
};

// "office:styles": resolves based-on and next styles at its end.
class StylesHandler final : public ElementNode {
 public:
  HRESULT STDMETHODCALLTYPE End(DWORD id) override;
};

class ListHandler;

class LevelHandler final : public ElementNode {
 public:
  HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) override;
  void bind(IQVynListTemplate* list, LONG index) {
    m_list = list;
    m_index = index;
  }

 private:
  IQVynListTemplate* m_list = nullptr;  // the list handler's, not referenced
  LONG m_index = 0;
};

class ListHandler final : public ElementNode {
 public:
  ListHandler(DocumentServices* services, LevelHandler* level) : m_services(services), m_level(level) {}
  ~ListHandler() { drop(); }
  HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) override;
  HRESULT STDMETHODCALLTYPE End(DWORD id) override;
  HRESULT STDMETHODCALLTYPE GetChild(DWORD id, IQElementHandler** child) override;
  void reset(ReaderState* state) override;

 private:
  void drop();

  DocumentServices* m_services;
  LevelHandler* m_level;
  IQVynListTemplate* m_list = nullptr;  // one reference while the element is open
  LONG m_next = 0;
};

}  // namespace vynimport
