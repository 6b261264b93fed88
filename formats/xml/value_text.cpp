#include "formats/xml/value_text.h"

namespace {

constexpr UINT kStepBytes = 256;

bool isSurrogate(WCHAR unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace

void AppendUtf8(XTRANSCODER transcoder, const WCHAR* text, size_t n, std::string& out) {
  if (transcoder == nullptr || text == nullptr) return;
  BYTE step[kStepBytes];
  size_t done = 0;
  while (done < n) {
    UINT consumed = 0;
    const UINT left = static_cast<UINT>(std::min<size_t>(n - done, 0x7FFFFFFF));
    const UINT produced = _XUnicodeToEncoding(transcoder, 0, text + done, left, step, kStepBytes, &consumed, nullptr,
                                              nullptr);
    out.append(reinterpret_cast<const char*>(step), produced);
    done += consumed;
    if (produced != 0 || consumed != 0) continue;
    // The transcoder stops at an unpaired surrogate: replace it and go on.
    if (!isSurrogate(text[done])) break;
    out.append("\xEF\xBF\xBD");
    ++done;
  }
}

void ValueText::assignUtf16(const WCHAR* text, size_t n) {
  m_text.clear();
  if (text == nullptr) return;
  if (n == std::string::npos) {
    n = 0;
    while (text[n] != 0) ++n;
  }
  reserve(n * 3);
  AppendUtf8(transcoder, text, n, m_text);
}
