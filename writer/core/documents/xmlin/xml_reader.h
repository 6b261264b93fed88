#pragma once

// QXmlInReader: reads a document in the suite's XML format back into an
// element stream. It is the reverse of the XML writer and knows no more than
// the writer's vocabulary: every element, attribute and property element is
// pushed under the id that the vocabulary gives its name, and every value is
// turned back into the VARIANT that the name's value writer turns into that
// text.
//
// Guarantees:
//  1. An element, attribute or property element the vocabulary does not
//     admit at its place is skipped with everything inside it; a value that
//     no VARIANT of its writer produces is left out.
//  2. Runs ("text:text", tabs, breaks, "text:space") become one text value:
//     given to a span as its value, else as a "text:text" element.
//  3. Text directly inside an element is its value; text that is only white
//     space between child elements is layout and is dropped.
//  4. Damaged XML, or a root other than the writer's document root, answers
//     E_FAIL before anything reaches the acceptor.
//  5. E_ABORT and E_ACCESSDENIED from the acceptor stop the walk at once and
//     are the answer.

#include <string>
#include <string_view>

#include "formats/xml/vocabulary.h"
#include "office/filters.h"
#include "transfer/element_stream.h"

class QXmlInReader final : public IQFilter, public IQSource {
 public:
  // A reader whose top element is root, its IQSource in *source.
  static HRESULT create(const ElementEntry* root, IQSource** source);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // Kind 2: a file name; kind 4: an IStream, read from its current place.
  HRESULT STDMETHODCALLTYPE Open(const QFilterMedium* medium) override;
  HRESULT STDMETHODCALLTYPE Transfer(IQAcceptor* acceptor) override;
  HRESULT STDMETHODCALLTYPE Close() override;

  // The bytes to read, in place of Open.
  void setText(std::string text) { m_text = std::move(text); }

 private:
  explicit QXmlInReader(const ElementEntry* root) : m_root(root) {}
  ~QXmlInReader() = default;

  LONG m_refs = 1;
  const ElementEntry* m_root;
  std::string m_text;
  bool m_opened = false;
};

// The bytes of a medium of kind 2 (file name) or 4 (IStream); E_FAIL for
// another kind.
HRESULT ReadMediumBytes(DWORD kind, void* data, std::string* bytes);

// True when the XML text's root element is named name ("office:document").
bool XmlRootIs(std::string_view text, const char* name);

// The VARIANT that writer turns into text (attributes of the list being
// read are in list, for writers that consult their siblings). False when
// none does.
bool ReadXmlValue(ValueWriter writer, std::string_view text, IQAttrList* list, VARIANT* value);
