#include "writer/core/documents/save_names.h"

#include <algorithm>
#include <vector>

#include "platform/base/com_ptr.h"
#include "text/store.h"

namespace vyn::documents {

namespace {

constexpr char16_t kParagraphMark = 13;

bool dropped(char16_t c) { return c < 0x20 || c == 0x7F || c == u'/' || c == u'\\'; }

}  // namespace

std::u16string ProposedFileName(std::u16string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(kParagraphMark, start);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view paragraph = text.substr(start, end - start);
    start = end + 1;
    if (paragraph.size() <= 1) continue;
    std::u16string name;
    for (char16_t c : paragraph) {
      if (dropped(c)) continue;
      name.push_back(c);
      if (name.size() == kProposedNameLength) break;
    }
    // "." and ".." name folders, not files.
    if (name.find_first_not_of(u'.') == std::u16string::npos) name.clear();
    return name;
  }
  return std::u16string();
}

std::u16string ProposedFileName(document::QVynDocument* d) {
  if (d == nullptr || d->stories == nullptr || d->stream == nullptr) return std::u16string();
  TxSpan span{};
  if (d->stories->GetSubDocInfo(0, &span) != S_OK || span.ccp <= 0) return std::u16string();
  platform::ComPtr<IQTextReader> reader;
  if (FAILED(d->stream->CreateReader(&span, reader.put())) || !reader) return std::u16string();
  std::vector<WCHAR> buffer(static_cast<size_t>(span.ccp));
  LONG copied = 0;
  if (FAILED(reader->ReadText(buffer.data(), span.ccp, &copied))) return std::u16string();
  copied = std::min(copied, span.ccp);
  return ProposedFileName(std::u16string_view(reinterpret_cast<const char16_t*>(buffer.data()),
                                              static_cast<size_t>(copied)));
}

}  // namespace vyn::documents
