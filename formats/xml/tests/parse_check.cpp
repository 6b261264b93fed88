// The libxml2 check that every document the tests write must pass.

#include <libxml/parser.h>

#include <cstdarg>
#include <cstdio>

#include "formats/xml/tests/test_vocabulary.h"

namespace xmltest {
namespace {

void collect(void* context, const char* format, ...) {
  auto* messages = static_cast<std::string*>(context);
  char line[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  messages->append(line);
}

}  // namespace

bool ParsesCleanly(const std::string& document, std::string* messages) {
  std::string collected;
  xmlSetGenericErrorFunc(&collected, collect);
  xmlDocPtr parsed = xmlReadMemory(document.data(), static_cast<int>(document.size()), "document.xml", nullptr,
                                   XML_PARSE_NONET | XML_PARSE_PEDANTIC);
  xmlSetGenericErrorFunc(nullptr, nullptr);
  const bool clean = parsed != nullptr && collected.empty();
  if (parsed != nullptr) xmlFreeDoc(parsed);
  if (messages != nullptr) *messages = collected;
  return clean;
}

}  // namespace xmltest
