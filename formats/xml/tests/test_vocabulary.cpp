#include "formats/xml/tests/test_vocabulary.h"

#include <libxml/parser.h>

#include <cstdarg>

#include "formats/xml/value_writers.h"

namespace xmltest {
namespace {

constexpr AttributeRecord kBorderAttributes[] = {
    {kBorderWidth, "text:width", IntegerValue},
    {kBorderColour, "text:colour", ColourValue},
};
constexpr PropertyRecord kBorderProperties[] = {
    {kBorderShadow, "text:shadow", "text:on", BooleanValue, nullptr},
};
constinit const PropertyGroup kBorderGroup{kBorderAttributes, kBorderProperties};

constexpr AttributeRecord kParaAttributes[] = {
    {kStyle, "text:style", IdentifierValue<kPrefixP>},
    {kName, "text:name", TextValue},
    {kDupFirst, "text:dup", TextValue},
    {kDupSecond, "text:dup", TextValue},
};
constexpr PropertyRecord kParaProperties[] = {
    {kIndent, "text:indent", "text:value", IntegerValue, nullptr},
    {kNote, "text:note", nullptr, TextValue, nullptr},
    {kBorder, "text:border", nullptr, nullptr, &kBorderGroup},
};

constexpr PropertyRecord kSpanProperties[] = {
    {kBold, "text:bold", "text:value", ToggleValue, nullptr},
};

constexpr AttributeRecord kCustomMetaAttributes[] = {
    {3, "office:name", TextValue},
};
constexpr PropertyRecord kCustomMetaProperties[] = {
    {kAttributeCustomMetaType, "office:type", nullptr, SearchedEnumValue<kCustomMetaTypes, 5>, nullptr},
    {kAttributeCustomMetaValue, "office:value", nullptr, nullptr, nullptr},
};

constexpr AttributeRecord kLineSpacingAttributes[] = {
    {kAttributeLineSpacingRule, "text:type", IntegerValue},
    {0x03FF003D, "text:value", LineSpacingAmountValue},
};

extern const ElementEntry kParaEntry;

constinit const ElementEntry kTextEntry{.attributes = {}, .properties = {}, .id = kElementText, .name = "text:text"};
constexpr const ElementEntry* kSpanChildren[] = {&kTextEntry};
constinit const ElementEntry kSpanEntry{.attributes = {},
                                       .properties = kSpanProperties,
                                       .id = kSpan,
                                       .name = "text:span",
                                       .propertyWrapper = "text:span-prop",
                                       .children = kSpanChildren};
// A paragraph admits paragraphs: the entry points at itself.
constexpr const ElementEntry* kParaChildren[] = {&kSpanEntry, &kParaEntry};
constinit const ElementEntry kParaEntry{.attributes = kParaAttributes,
                                       .properties = kParaProperties,
                                       .id = kPara,
                                       .name = "text:p",
                                       .propertyWrapper = "text:p-prop",
                                       .children = kParaChildren};
constinit const ElementEntry kCustomMetaEntry{.attributes = kCustomMetaAttributes,
                                             .properties = kCustomMetaProperties,
                                             .id = kCustomMeta,
                                             .name = "office:custom-meta"};
constinit const ElementEntry kImageEntry{
    .attributes = {}, .properties = {}, .id = kImage, .name = "office:image", .content = ImageContent};
constinit const ElementEntry kOleDataEntry{
    .attributes = {}, .properties = {}, .id = kOleData, .name = "office:oledata", .content = OleDataContent};
constinit const ElementEntry kLineSpacingEntry{
    .attributes = kLineSpacingAttributes, .properties = {}, .id = kLineSpacing, .name = "text:line-spacing"};
constinit const ElementEntry kWrappedEntry{.attributes = {},
                                          .properties = kSpanProperties,
                                          .id = kWrapped,
                                          .name = "text:wrapped",
                                          .propertyWrapper = "text:wrapped-prop"};
constexpr const ElementEntry* kRootChildren[] = {&kParaEntry,        &kCustomMetaEntry, &kImageEntry,
                                                 &kOleDataEntry,     &kLineSpacingEntry, &kWrappedEntry,
                                                 &kSpanEntry};
constinit const ElementEntry kRoot{
    .attributes = {}, .properties = {}, .id = QELEMENT_DOCUMENT, .name = "office:document", .children = kRootChildren};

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

const ElementEntry* TestRoot() { return &kRoot; }

HRESULT RecordingStream::QueryInterface(REFIID iid, void** object) {
  if (iid == IID_IUnknown || iid == IID_IStream || iid == IID_ISequentialStream) {
    *object = static_cast<IStream*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG RecordingStream::Release() {
  const LONG left = --refs;
  if (left == 0) delete this;
  return left;
}

HRESULT RecordingStream::Write(const void* data, ULONG count, ULONG* written) {
  writes.push_back(count);
  if (static_cast<int>(writes.size()) == failAt) {
    if (written != nullptr) *written = 0;
    return failWith;
  }
  bytes.append(static_cast<const char*>(data), count);
  if (written != nullptr) *written = count;
  return S_OK;
}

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
