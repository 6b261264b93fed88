#pragma once

// Text between UTF-16 and libxml2's UTF-8, and the one-time set-up of the
// parser, shared by the registration files and the DOM.

#include <libxml/parser.h>

#include <string>

#include "platform/base/codepage.h"

namespace qzxml {

void initializeParser();

inline std::string toXml(const char16_t* text) { return text != nullptr ? platform::toUtf8(text) : std::string(); }
inline const xmlChar* xmlText(const std::string& utf8) { return reinterpret_cast<const xmlChar*>(utf8.c_str()); }
inline std::u16string fromXml(const xmlChar* text) {
  return text != nullptr ? platform::fromUtf8(reinterpret_cast<const char*>(text)) : std::u16string();
}
// A UTF-8 path from a path or a file: URL.
std::string localPath(const char16_t* pathOrUrl);
// Reads and parses a local file without touching the network; null on failure.
xmlDocPtr readDocument(const std::string& path);
// The document as UTF-8 bytes with an XML declaration.
std::string serialize(xmlDocPtr document);

}  // namespace qzxml
