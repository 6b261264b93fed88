#pragma once

// The shape of the XML vocabulary. Every element id the writer accepts has a
// constant ElementEntry: its qualified name, which attribute-list entries
// become XML attributes (AttributeRecord), which become property elements
// inside it (PropertyRecord, structured ones described by a PropertyGroup),
// the children it admits and how its content is written.
//
// Entries are constinit data: tables are arrays of records and of pointers
// to entries, so an element that contains itself ("draw:group" in
// "draw:group") simply points at its own entry, and nothing is built or
// locked at run time. The order of the tables is the order of attributes and
// property elements in the output, whatever the order of the list.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/com/variant.h"
#include "transfer/element_stream.h"

class OutputBuffer;
class ValueText;
struct PropertyGroup;

// What value and content writers see of the writer: the attribute list being
// written (the nested one while a structured property is written) and the
// UTF-16 to UTF-8 transcoder for content and text runs.
struct WriterContext {
  IQAttrList* list = nullptr;
  void* contentTranscoder = nullptr;
};

// Leaves the UTF-8 text of the value in out: S_OK or S_FALSE write it, a
// failure leaves the attribute or property element out.
using ValueWriter = HRESULT (*)(WriterContext* context, const VARIANT* value, ValueText* out);
// Writes an element's content straight into the buffer, closing the open
// start tag itself; its result is not looked at.
using ContentCallback = HRESULT (*)(WriterContext* context, OutputBuffer* out, const VARIANT* value);

struct AttributeRecord {
  DWORD id;
  const char* name;
  ValueWriter writer;  // null: VariantValue
};

struct PropertyRecord {
  DWORD id;
  const char* name;             // the property element's name
  const char* valueAttribute;   // null: the value is the element's text
  ValueWriter writer;           // null: VariantValue
  const PropertyGroup* group;   // set: a structured property (nested list)
};

struct PropertyGroup {
  std::span<const AttributeRecord> attributes;
  std::span<const PropertyRecord> properties;
};

struct ElementEntry {
  std::span<const AttributeRecord> attributes;
  std::span<const PropertyRecord> properties;
  DWORD id;
  const char* name;
  ContentCallback content = nullptr;   // null: content is escaped text
  const char* propertyWrapper = nullptr;  // encloses all property elements
  std::span<const ElementEntry* const> children;

  // The first child entry with the id, or null when the id is not admitted.
  const ElementEntry* findChild(DWORD childId) const {
    for (const ElementEntry* child : children)
      if (child->id == childId) return child;
    return nullptr;
  }
};

// The text-run elements and the elements the writer treats specially.
inline constexpr DWORD kElementTab = 0xCFCC0000;
inline constexpr DWORD kElementLineBreak = 0xCFCC0001;
inline constexpr DWORD kElementColumnBreak = 0xCFCC0002;
inline constexpr DWORD kElementSpace = 0xCFCC0003;
inline constexpr DWORD kElementPageBreak = 0xCFCC0004;
inline constexpr DWORD kElementParaBreak = 0xCFCC0005;
inline constexpr DWORD kElementSectBreak = 0xCFCC0006;
inline constexpr DWORD kElementText = 0xCFCC0007;
inline constexpr DWORD kElementSpan = 0x0200000E;
inline constexpr DWORD kElementCustomMeta = 0x0102001A;
// The entry the custom-meta handler adds in front of the value (id 5): the
// value's VARIANT type code.
inline constexpr DWORD kAttributeCustomMetaType = 0x03010000;
inline constexpr DWORD kAttributeCustomMetaValue = 5;

// "office:document", the root of every document the writer produces.
const ElementEntry* DocumentEntry();
