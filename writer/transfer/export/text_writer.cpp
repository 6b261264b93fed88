#include "writer/transfer/export/text_writer.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/base/codepage.h"
#include "platform/base/sync.h"
#include "writer/transfer/export/live_objects.h"

namespace {

constexpr DWORD kBody = 0x0101000B, kParagraph = 0x02000009, kSpan = 0x0200000E;
constexpr DWORD kTable = 0x00000012, kRow = 0x00000020, kCell = 0x00000036;
constexpr UINT kAnsiCodePage = 936;

enum class PlainKind { Document, Body, Table, Row, Cell, Paragraph, Span };

// The text a one-unit span stands for: object, note, field and symbol
// placeholders vanish, breaks become a carriage return, anything else (a tab
// or a space included) stays.
const char16_t* singleUnitText(char16_t unit, char16_t* own) {
  switch (unit) {
    case 1: case 2: case 5: case 8: case 19: case 20: case 21: case 40:
      return u"";
    case 11: case 12: case 13: case 14: case 15:
      return u"\r";
    default:
      own[0] = unit;
      own[1] = 0;
      return own;
  }
}

class PlainHandler final : public IQElementHandler {
 public:
  PlainHandler(PlainKind kind, QTextWriter::Output* output) : m_kind(kind), m_output(output) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    if (object != nullptr) *object = nullptr;
    return E_NOTIMPL;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_refs); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = --m_refs;
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
  }
  HRESULT STDMETHODCALLTYPE Begin(DWORD, IQAttrList*) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE AddValue(VARIANT* value) override {
    if (m_kind != PlainKind::Span || value == nullptr || value->vt != VT_BSTR) return S_OK;
    const char16_t* text = value->bstrVal != nullptr ? value->bstrVal : u"";
    char16_t own[2];
    if (text[0] != 0 && text[1] == 0) text = singleUnitText(text[0], own);
    const size_t length = std::char_traits<char16_t>::length(text);
    m_output->endsWithCarriageReturn = length != 0 && text[length - 1] == u'\r';
    for (size_t i = 0; i < length; ++i) {
      const BYTE bytes[2] = {static_cast<BYTE>(text[i]), static_cast<BYTE>(text[i] >> 8)};
      m_output->buffer->write(bytes, 2);
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE End(DWORD) override {
    // The flag is left as it is: a paragraph without spans repeats the
    // decision of the span before it.
    if (m_kind == PlainKind::Paragraph && m_output->endsWithCarriageReturn) {
      static constexpr BYTE kLineFeed[2] = {0x0A, 0x00};
      m_output->buffer->write(kLineFeed, 2);
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetChild(DWORD id, IQElementHandler** child) override {
    if (child == nullptr) return E_INVALIDARG;
    *child = nullptr;
    PlainKind kind;
    if (!childKind(id, &kind)) return E_FAIL;
    *child = new (std::nothrow) PlainHandler(kind, m_output);
    return *child != nullptr ? S_OK : E_OUTOFMEMORY;
  }

 private:
  bool childKind(DWORD id, PlainKind* kind) const {
    switch (m_kind) {
      case PlainKind::Document:
        *kind = PlainKind::Body;
        return id == kBody;
      case PlainKind::Body:
      case PlainKind::Cell:
        *kind = id == kParagraph ? PlainKind::Paragraph : PlainKind::Table;
        return id == kParagraph || id == kTable;
      case PlainKind::Table:
        *kind = PlainKind::Row;
        return id == kRow;
      case PlainKind::Row:
        *kind = PlainKind::Cell;
        return id == kCell;
      case PlainKind::Paragraph:
        *kind = PlainKind::Span;
        return id == kSpan;
      case PlainKind::Span:
        return false;
    }
    return false;
  }

  LONG m_refs = 1;
  PlainKind m_kind;
  QTextWriter::Output* m_output;
};

}  // namespace

BufferedStreamWriter::BufferedStreamWriter(IStream* stream) : m_stream(stream) {
  m_stream->AddRef();
  m_block.reserve(kBlockBytes);
}

BufferedStreamWriter::~BufferedStreamWriter() {
  flush();
  m_stream->Release();
}

void BufferedStreamWriter::writeThrough(const BYTE* bytes, size_t count) {
  if (count == 0) return;
  ULONG written = 0;
  HRESULT hr = m_stream->Write(bytes, static_cast<ULONG>(count), &written);
  if (SUCCEEDED(hr) && written != count) hr = STG_E_MEDIUMFULL;
  if (FAILED(hr) && SUCCEEDED(m_firstFailure)) m_firstFailure = hr;
}

void BufferedStreamWriter::write(const void* bytes, size_t count) {
  const auto* p = static_cast<const BYTE*>(bytes);
  const size_t room = kBlockBytes - m_block.size();
  if (count < room) {
    m_block.insert(m_block.end(), p, p + count);
    return;
  }
  m_block.insert(m_block.end(), p, p + room);
  p += room;
  count -= room;
  writeThrough(m_block.data(), m_block.size());
  m_block.clear();
  // Whole blocks of a large write go straight to the stream.
  const size_t whole = count - count % kBlockBytes;
  writeThrough(p, whole);
  m_block.insert(m_block.end(), p + whole, p + count);
}

HRESULT BufferedStreamWriter::flush() {
  writeThrough(m_block.data(), m_block.size());
  m_block.clear();
  return m_firstFailure;
}

QTextWriter* QTextWriter::create(Encoding encoding) { return new (std::nothrow) QTextWriter(encoding); }

QTextWriter::QTextWriter(Encoding encoding) : m_encoding(encoding) { VynioObjectCreated(); }

QTextWriter::~QTextWriter() {
  dropStreams();
  VynioObjectDestroyed();
}

void QTextWriter::dropStreams() {
  m_output.buffer = nullptr;
  m_buffer.reset();
  if (m_temporary != nullptr) m_temporary->Release();
  if (m_target != nullptr) m_target->Release();
  m_temporary = m_target = nullptr;
}

HRESULT QTextWriter::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IQFilter) {
    *object = static_cast<IQFilter*>(this);
  } else if (iid == IID_IQAcceptor) {
    *object = static_cast<IQAcceptor*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG QTextWriter::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }

ULONG QTextWriter::Release() {
  LONG count = InterlockedDecrement(&m_refs);
  if (count == 0) delete this;
  return static_cast<ULONG>(count);
}

HRESULT QTextWriter::Open(const QFilterMedium* medium) {
  if (medium == nullptr || medium->kind != QMEDIUM_STREAM || medium->data == nullptr) return E_FAIL;
  dropStreams();
  auto* stream = static_cast<IStream*>(medium->data);
  IStream* written = stream;
  if (m_encoding == Encoding::Ansi) {
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &m_temporary))) return E_FAIL;
    written = m_temporary;
  }
  m_target = stream;
  m_target->AddRef();
  m_buffer = std::make_unique<BufferedStreamWriter>(written);
  m_output.buffer = m_buffer.get();
  m_output.endsWithCarriageReturn = false;
  return S_OK;
}

HRESULT QTextWriter::BeginDocument(LONG) {
  if (m_buffer == nullptr) return E_UNEXPECTED;
  resetStream();
  auto* document = new (std::nothrow) PlainHandler(PlainKind::Document, &m_output);
  if (document == nullptr) return E_INVALIDARG;
  setRoot(QELEMENT_DOCUMENT, document);
  document->Release();
  return S_OK;
}

HRESULT QTextWriter::EndDocument(LONG) {
  if (m_buffer == nullptr) return E_UNEXPECTED;
  static constexpr BYTE kNul[2] = {0, 0};
  m_buffer->write(kNul, 2);
  HRESULT hr = m_buffer->flush();
  m_output.buffer = nullptr;
  m_buffer.reset();
  if (SUCCEEDED(hr) && m_encoding == Encoding::Ansi) hr = convertToAnsi();
  resetStream();
  dropStreams();
  return hr;
}

HRESULT QTextWriter::convertToAnsi() {
  ULARGE_INTEGER size{};
  LARGE_INTEGER zero{};
  HRESULT hr = m_temporary->Seek(zero, STREAM_SEEK_CUR, &size);
  if (FAILED(hr)) return hr;
  if (size.QuadPart >= 0x100000000ull) return S_OK;  // leaves the caller's stream untouched
  std::vector<char16_t> units(static_cast<size_t>(size.QuadPart / 2) + 1, 0);
  ULONG read = 0;
  if (FAILED(hr = m_temporary->Seek(zero, STREAM_SEEK_SET, nullptr))) return hr;
  if (FAILED(hr = m_temporary->Read(units.data(), static_cast<ULONG>(size.QuadPart), &read))) return hr;
  const size_t length = std::char_traits<char16_t>::length(units.data());
  std::vector<char> bytes(2 * length + 2, 0);
  int converted = WideCharToMultiByte(kAnsiCodePage, 0, reinterpret_cast<LPCWSTR>(units.data()),
                                      static_cast<int>(length), bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                      nullptr);
  if (converted < 0) converted = 0;
  bytes.resize(static_cast<size_t>(converted) + 2);
  bytes[converted] = bytes[converted + 1] = 0;
  // The converted text replaces the temporary stream's content, which is then
  // copied into the caller's stream.
  ULARGE_INTEGER empty{};
  if (FAILED(hr = m_temporary->SetSize(empty))) return hr;
  if (FAILED(hr = m_temporary->Seek(zero, STREAM_SEEK_SET, nullptr))) return hr;
  ULONG written = 0;
  if (FAILED(hr = m_temporary->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written))) return hr;
  if (FAILED(hr = m_temporary->Seek(zero, STREAM_SEEK_SET, nullptr))) return hr;
  ULARGE_INTEGER count{}, copiedIn{}, copiedOut{};
  count.QuadPart = bytes.size();
  if (FAILED(hr = m_temporary->CopyTo(m_target, count, &copiedIn, &copiedOut))) return hr;
  return copiedOut.QuadPart == bytes.size() ? S_OK : STG_E_MEDIUMFULL;
}

HRESULT _TxCreateTextWriter(IQAcceptor** writer, DWORD flag) {
  if (writer == nullptr) return E_POINTER;
  QTextWriter* created = QTextWriter::create(flag == 0 ? QTextWriter::Encoding::Ansi : QTextWriter::Encoding::Utf16);
  *writer = created != nullptr ? static_cast<IQAcceptor*>(created) : nullptr;
  return created != nullptr ? S_OK : E_OUTOFMEMORY;
}
