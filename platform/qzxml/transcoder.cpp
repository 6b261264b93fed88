// Text transcoders over iconv. Each step converts what fits and stops at the
// first sequence it cannot convert, so stepwise callers end on damaged input
// instead of looping.

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "platform/base/codepage.h"
#include "platform/qzxml/qzxml.h"

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

class Transcoder {
 public:
  explicit Transcoder(std::string encoding) : m_encoding(std::move(encoding)) {
    m_toUnicode = iconv_open("UTF-16LE", m_encoding.c_str());
  }
  ~Transcoder() {
    if (m_toUnicode != kNoConverter) iconv_close(m_toUnicode);
    if (m_fromUnicode != kNoConverter) iconv_close(m_fromUnicode);
  }
  Transcoder(const Transcoder&) = delete;
  Transcoder& operator=(const Transcoder&) = delete;

  bool valid() const { return m_toUnicode != kNoConverter; }

  UINT toUnicode(const BYTE* source, UINT sourceBytes, WCHAR* output, UINT outputUnits, UINT* consumed) {
    return step(m_toUnicode, source, sourceBytes, reinterpret_cast<char*>(output), size_t{outputUnits} * 2, consumed) /
           2;
  }

  UINT fromUnicode(const WCHAR* source, UINT sourceUnits, BYTE* output, UINT outputBytes, UINT* consumed) {
    if (m_fromUnicode == kNoConverter) m_fromUnicode = iconv_open(m_encoding.c_str(), "UTF-16LE");
    UINT bytes = 0;
    const UINT produced = step(m_fromUnicode, reinterpret_cast<const BYTE*>(source), sourceUnits * 2,
                               reinterpret_cast<char*>(output), outputBytes, &bytes);
    *consumed = bytes / 2;
    return produced;
  }

 private:
  static UINT step(iconv_t converter, const BYTE* source, UINT sourceBytes, char* output, size_t outputBytes,
                   UINT* consumed) {
    *consumed = 0;
    if (converter == kNoConverter || source == nullptr || output == nullptr) return 0;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state for every step
    char* in = const_cast<char*>(reinterpret_cast<const char*>(source));
    size_t inLeft = sourceBytes;
    char* out = output;
    size_t outLeft = outputBytes;
    // E2BIG, EILSEQ and EINVAL all leave the pointers after the last whole
    // character converted, which is exactly one step.
    iconv(converter, &in, &inLeft, &out, &outLeft);
    *consumed = static_cast<UINT>(sourceBytes - inLeft);
    return static_cast<UINT>(outputBytes - outLeft);
  }

  std::string m_encoding;
  iconv_t m_toUnicode = kNoConverter;
  iconv_t m_fromUnicode = kNoConverter;
};

HRESULT make(std::string name, XTRANSCODER* transcoder) {
  if (transcoder == nullptr) return E_POINTER;
  *transcoder = nullptr;
  if (name == "UCS4BE") name = "UCS-4BE";
  // "US" names the 8-bit text of binary workbooks, whose bytes are the
  // UTF-16 units of the same value; plain ASCII would lose 0x80 to 0xFF.
  if (name == "US") name = "ISO-8859-1";
  if (name.empty()) return E_FAIL;
  auto* made = new (std::nothrow) Transcoder(name);
  if (made == nullptr) return E_OUTOFMEMORY;
  if (!made->valid()) {
    delete made;
    return E_FAIL;
  }
  *transcoder = made;
  return S_OK;
}

}  // namespace

HRESULT _XMakeNewTranscoder(LPCWSTR encodingName, UINT, XTRANSCODER* transcoder) {
  return make(encodingName ? platform::toUtf8(encodingName) : std::string(), transcoder);
}

HRESULT _XMakeNewTranscoderA(LPCSTR encodingName, UINT, XTRANSCODER* transcoder) {
  return make(encodingName ? std::string(encodingName) : std::string(), transcoder);
}

UINT _XEncodingToUnicode(XTRANSCODER transcoder, DWORD flags, const BYTE* source, UINT sourceBytes, WCHAR* output,
                         UINT outputUnits, UINT* bytesConsumed) {
  UINT consumed = 0;
  UINT produced = 0;
  if (transcoder != nullptr && flags == 0)
    produced = static_cast<Transcoder*>(transcoder)->toUnicode(source, sourceBytes, output, outputUnits, &consumed);
  if (bytesConsumed != nullptr) *bytesConsumed = consumed;
  return produced;
}

UINT _XUnicodeToEncoding(XTRANSCODER transcoder, DWORD flags, const WCHAR* source, UINT sourceUnits, BYTE* output,
                         UINT outputBytes, UINT* unitsConsumed, LPVOID, LPVOID) {
  UINT consumed = 0;
  UINT produced = 0;
  if (transcoder != nullptr && flags == 0)
    produced = static_cast<Transcoder*>(transcoder)->fromUnicode(source, sourceUnits, output, outputBytes, &consumed);
  if (unitsConsumed != nullptr) *unitsConsumed = consumed;
  return produced;
}

void _XDeleteTranscoder(XTRANSCODER transcoder) { delete static_cast<Transcoder*>(transcoder); }
