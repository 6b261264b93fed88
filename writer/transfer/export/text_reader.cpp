#include "writer/transfer/export/text_reader.h"

#include <new>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/sync.h"
#include "platform/storage/global_memory.h"
#include "writer/transfer/export/export_attr_list.h"
#include "writer/transfer/export/live_objects.h"
#include "writer/transfer/export/text_writer.h"

namespace {

constexpr DWORD kBody = 0x0101000B, kParagraph = 0x02000009, kSpan = 0x0200000E;
constexpr UINT kAnsiCodePage = 936;
constexpr size_t kReadBlock = 4096;

// A new memory stream holding the bytes, positioned at its start.
HRESULT streamOver(const void* bytes, size_t count, IStream** stream) {
  *stream = nullptr;
  IStream* created = nullptr;
  HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, &created);
  if (FAILED(hr)) return hr;
  ULONG written = 0;
  if (count > 0) hr = created->Write(bytes, static_cast<ULONG>(count), &written);
  if (SUCCEEDED(hr) && written != count) hr = E_OUTOFMEMORY;
  if (FAILED(hr)) {
    created->Release();
    return hr;
  }
  *stream = created;
  return S_OK;
}

// Reads a whole stream from its start; false for 4 GB or more or a failure.
bool readWhole(IStream* stream, std::vector<BYTE>* bytes) {
  LARGE_INTEGER zero{};
  ULARGE_INTEGER end{};
  if (FAILED(stream->Seek(zero, STREAM_SEEK_END, &end)) || end.QuadPart >= 0x100000000ull) return false;
  if (FAILED(stream->Seek(zero, STREAM_SEEK_SET, nullptr))) return false;
  bytes->resize(static_cast<size_t>(end.QuadPart));
  ULONG read = 0;
  if (!bytes->empty() && FAILED(stream->Read(bytes->data(), static_cast<ULONG>(bytes->size()), &read))) return false;
  bytes->resize(read);
  return true;
}

// The acceptor calls of one transfer; the first failure ends it.
class LineEmitter {
 public:
  explicit LineEmitter(IQAcceptor* acceptor) : m_acceptor(acceptor) {}
  HRESULT line(const std::u16string& units) {
    HRESULT hr = m_acceptor->BeginElement(kSpan);
    if (FAILED(hr)) return hr;
    // Units after an embedded NUL are not passed on.
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(units.c_str());
    if (value.bstrVal == nullptr) return E_OUTOFMEMORY;
    hr = m_acceptor->AddValue(&value);
    VariantClear(&value);
    if (FAILED(hr)) return hr;
    if (FAILED(hr = m_acceptor->EndElement(kSpan))) return hr;
    return m_acceptor->EndElement(kParagraph);
  }

 private:
  IQAcceptor* m_acceptor;
};

}  // namespace

QTextReader* QTextReader::create(Encoding encoding) { return new (std::nothrow) QTextReader(encoding); }

QTextReader::QTextReader(Encoding encoding) : m_encoding(encoding) { VynioObjectCreated(); }

QTextReader::~QTextReader() {
  hold(nullptr);
  VynioObjectDestroyed();
}

void QTextReader::hold(IStream* stream) {
  if (m_input != nullptr) m_input->Release();
  m_input = stream;
}

HRESULT QTextReader::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IQFilter) {
    *object = static_cast<IQFilter*>(this);
  } else if (iid == IID_IQSource) {
    *object = static_cast<IQSource*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG QTextReader::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }

ULONG QTextReader::Release() {
  LONG count = InterlockedDecrement(&m_refs);
  if (count == 0) delete this;
  return static_cast<ULONG>(count);
}

HRESULT QTextReader::openBytes(const BYTE* bytes, size_t count) {
  IStream* stream = nullptr;
  if (m_encoding == Encoding::Utf16) {
    streamOver(bytes, count, &stream);
  } else {
    // The 8-bit text ends at its first zero byte; the units keep one NUL.
    size_t length = 0;
    while (length < count && bytes[length] != 0) ++length;
    std::vector<char16_t> units(length + 1, 0);
    int converted = 0;
    if (length > 0)
      converted = MultiByteToWideChar(kAnsiCodePage, 0, reinterpret_cast<LPCSTR>(bytes), static_cast<int>(length),
                                      reinterpret_cast<LPWSTR>(units.data()), static_cast<int>(length));
    if (converted < 0) converted = 0;
    streamOver(units.data(), (static_cast<size_t>(converted) + 1) * sizeof(char16_t), &stream);
  }
  hold(stream);
  return stream != nullptr ? S_OK : E_INVALIDARG;
}

HRESULT QTextReader::Open(const QFilterMedium* medium) {
  if (medium == nullptr) return E_FAIL;
  if (medium->kind == QMEDIUM_GLOBAL_TEXT) {
    auto block = static_cast<HGLOBAL>(medium->data);
    // An empty block (which has no memory to lock) is an empty text.
    if (block != nullptr && GlobalSize(block) == 0) return openBytes(nullptr, 0);
    const auto* bytes = static_cast<const BYTE*>(block != nullptr ? GlobalLock(block) : nullptr);
    if (bytes == nullptr) {
      hold(nullptr);
      return E_INVALIDARG;
    }
    // Copied now: the caller may free its block before Transfer.
    HRESULT hr = openBytes(bytes, GlobalSize(block));
    GlobalUnlock(block);
    return hr;
  }
  if (medium->kind == QMEDIUM_STREAM) {
    auto* stream = static_cast<IStream*>(medium->data);
    if (stream == nullptr) {
      hold(nullptr);
      return E_INVALIDARG;
    }
    if (m_encoding == Encoding::Utf16) {
      stream->AddRef();
      hold(stream);
      return S_OK;
    }
    std::vector<BYTE> bytes;
    if (!readWhole(stream, &bytes)) {
      hold(nullptr);
      return E_INVALIDARG;
    }
    return openBytes(bytes.data(), bytes.size());
  }
  return E_FAIL;
}

HRESULT QTextReader::Transfer(IQAcceptor* acceptor) {
  if (acceptor == nullptr) return E_INVALIDARG;
  if (m_input == nullptr) return E_ACCESSDENIED;
  HRESULT hr = acceptor->BeginDocument(0);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = acceptor->BeginElement(QELEMENT_DOCUMENT))) return hr;
  if (FAILED(hr = acceptor->BeginElement(kBody))) return hr;
  LARGE_INTEGER zero{};
  if (FAILED(hr = m_input->Seek(zero, STREAM_SEEK_SET, nullptr))) return hr;
  if (FAILED(hr = acceptor->BeginElement(kParagraph))) return hr;
  ExportAttrList empty;
  if (FAILED(hr = acceptor->SetAttributes(&empty))) return hr;

  LineEmitter emitter(acceptor);
  std::u16string line;
  bool nulSeen = false;  // units after a NUL are kept out of the line
  std::vector<BYTE> block(kReadBlock + 1);
  size_t carried = 0;  // an odd byte left from the previous block
  for (;;) {
    ULONG read = 0;
    HRESULT readResult = m_input->Read(block.data() + carried, static_cast<ULONG>(kReadBlock), &read);
    const size_t available = carried + (SUCCEEDED(readResult) ? read : 0);
    size_t i = 0;
    for (; i + 1 < available; i += 2) {
      const char16_t unit = static_cast<char16_t>(block[i] | block[i + 1] << 8);
      if (unit == u'\n') continue;
      if (unit == 0) nulSeen = true;
      if (!nulSeen) line.push_back(unit);
      if (unit == u'\r') {
        if (FAILED(hr = emitter.line(line))) return hr;
        line.clear();
        nulSeen = false;
        if (FAILED(hr = acceptor->BeginElement(kParagraph))) return hr;
      }
    }
    carried = available - i;
    if (carried != 0) block[0] = block[i];
    if (FAILED(readResult) || read == 0) break;
  }
  if (FAILED(hr = emitter.line(line))) return hr;
  if (FAILED(hr = acceptor->EndElement(kBody))) return hr;
  if (FAILED(hr = acceptor->EndElement(QELEMENT_DOCUMENT))) return hr;
  return acceptor->EndDocument(0);
}

HRESULT QTextReader::Close() {
  hold(nullptr);
  return S_OK;
}

HRESULT _TxCreateTextReader(IQSource** reader, DWORD flag) {
  if (reader == nullptr) return E_POINTER;
  QTextReader* created = QTextReader::create(flag == 0 ? QTextReader::Encoding::Ansi : QTextReader::Encoding::Utf16);
  *reader = created != nullptr ? static_cast<IQSource*>(created) : nullptr;
  return created != nullptr ? S_OK : E_OUTOFMEMORY;
}
