#include "platform/qzxml/xml_text.h"

#include <mutex>

namespace qzxml {

void initializeParser() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

std::string localPath(const char16_t* pathOrUrl) {
  std::string path = toXml(pathOrUrl);
  if (path.rfind("file://", 0) == 0) {
    path = path.substr(7);
    // Percent escapes of the URL form.
    std::string decoded;
    for (size_t i = 0; i < path.size(); ++i) {
      if (path[i] == '%' && i + 2 < path.size() && std::isxdigit(static_cast<unsigned char>(path[i + 1])) &&
          std::isxdigit(static_cast<unsigned char>(path[i + 2]))) {
        decoded += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        decoded += path[i];
      }
    }
    path = decoded;
  }
  return path;
}

xmlDocPtr readDocument(const std::string& path) {
  initializeParser();
  // No network, no external entities, no DTD loading: the file is all there is.
  return xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

std::string serialize(xmlDocPtr document) {
  xmlChar* bytes = nullptr;
  int size = 0;
  xmlDocDumpFormatMemoryEnc(document, &bytes, &size, "UTF-8", 1);
  std::string out(reinterpret_cast<const char*>(bytes), bytes != nullptr ? static_cast<size_t>(size) : 0);
  xmlFree(bytes);
  return out;
}

}  // namespace qzxml
