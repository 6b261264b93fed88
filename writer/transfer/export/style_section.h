#pragma once

// The style section of an export: which fonts, list templates and styles the
// exported text needs (collection), the numbers under which the body refers
// to them, the section's elements and the list pictures written later among
// the document's mediums.
//
// Invariants:
//  1. Every collected style and template is held with one reference until
//     clear(); a number is given once per export, in the order of collection.
//  2. A style with the free-standing flag (8) is never collected.
//  3. Only templates whose global id is above 20 are numbered.

#include <unordered_map>
#include <vector>

#include "office/style_sheet.h"
#include "transfer/word_export.h"
#include "writer/lists.h"
#include "writer/transfer/export/property_export.h"

struct IQVynDocument;

class StyleSection {
 public:
  StyleSection() = default;
  ~StyleSection() { clear(); }
  StyleSection(const StyleSection&) = delete;
  StyleSection& operator=(const StyleSection&) = delete;

  const ExportNumbering& numbering() const { return m_numbering; }

  // Collection (each adds only what is not numbered yet).
  void collectFonts(IQVynDocument* document);
  // Every template above id 20 and every style with flag 4.
  void collectAll(IQVynDocument* document);
  // What the runs of the span use, then every character style with flag 4.
  void collectSpan(IQVynDocument* document, const QExportSpan& span);
  // A formatting-only export's pair (either set may be null).
  void collectPair(IQVynDocument* document, QAttrBag* characters, QAttrBag* paragraphs);

  // Writes 0x01010009 and its content; a refusal skips the whole section.
  // Answers E_ABORT only when the acceptor answered it.
  HRESULT write(IQAcceptor* acceptor, AttrListPool& pool);
  bool hasPictures() const { return !m_pictures.empty(); }
  // The list pictures' "office:images" element.
  HRESULT writePictures(IQAcceptor* acceptor, AttrListPool& pool);

  void clear();

 private:
  struct Template {
    IQVynListTemplate* list;  // one reference
    DWORD id;
  };
  struct Picture {
    IUnknown* object;  // one reference
    DWORD type;
    LONG id;
  };

  void loadTemplates(IQVynDocument* document);
  void numberTemplate(DWORD id);
  void collectStyle(IQStyle* style);
  void collectBagRelations(QAttrBag* bag);
  HRESULT writeFonts(IQAcceptor* acceptor, AttrListPool& pool);
  HRESULT writeLists(IQAcceptor* acceptor, AttrListPool& pool);
  HRESULT writeStyles(IQAcceptor* acceptor, AttrListPool& pool, DWORD kind);
  void levelAttributes(const ListLevelRecord& level, AttrListPool& pool, ExportAttrList* list);

  ExportNumbering m_numbering;
  IQVynDocument* m_document = nullptr;
  std::vector<IQStyle*> m_styles;          // in number order, one reference each
  std::vector<DWORD> m_listOrder;          // numbered template ids in number order
  std::vector<DWORD> m_templateOrder;      // the document's template ids in enumeration order
  std::unordered_map<DWORD, Template> m_templates;  // the document's templates by id
  bool m_templatesLoaded = false;
  LONG m_fontCount = 0;
  std::vector<Picture> m_pictures;
};

// Attribute 0 (the based-on object) of a bag as the number key of its style.
inline AttrValue StyleKey(IUnknown* style) { return reinterpret_cast<AttrValue>(style); }
