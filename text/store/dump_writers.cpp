// Dump writers (to a stream, to nowhere) and the piece-table and
// character-table dumps.

#include "text/store/dump_writers.h"

#include <cstdarg>
#include <unordered_map>

#include "foundation/file_stream.h"
#include "foundation/wide_printf.h"
#include "platform/base/sync.h"
#include "text/store/text_stream.h"

namespace txstore {

namespace {

LONG g_liveWriters = 0;

struct StringSink {
  XU2OutputSink base;
  std::u16string* text;
};

int putUnit(XU2OutputSink* sink, WCHAR ch) {
  reinterpret_cast<StringSink*>(sink)->text->push_back(ch);
  return 0;
}

std::u16string formatList(const WCHAR* format, va_list args) {
  std::u16string text;
  StringSink sink{{&putUnit}, &text};
  _Xu2_vxprintf(&sink.base, format, args);
  return text;
}

// The formatting shared by both writers; write() takes the finished text.
class DumpWriterBase : public IQDumpWriter {
 public:
  DumpWriterBase() { InterlockedIncrement(&g_liveWriters); }
  virtual ~DumpWriterBase() { InterlockedDecrement(&g_liveWriters); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IQDumpWriter || iid == IID_IUnknown) {
      *object = static_cast<IQDumpWriter*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_count)); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = InterlockedDecrement(&m_count);
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
  }

  HRESULT STDMETHODCALLTYPE WriteHex(DWORD value, const WCHAR* format) override {
    return write(formatWide(format ? format : u"0x%08x", value));
  }
  HRESULT STDMETHODCALLTYPE WriteInt(LONG value, const WCHAR* format) override {
    return write(formatWide(format ? format : u"%d", value));
  }
  HRESULT STDMETHODCALLTYPE WriteInt2(LONG value, const WCHAR* format) override {
    return write(formatWide(format ? format : u"%d", value));
  }
  HRESULT STDMETHODCALLTYPE WriteText(const WCHAR* text, LONG count) override {
    if (!text || count <= 0) return S_OK;
    return write(std::u16string(text, static_cast<std::size_t>(count)));
  }
  HRESULT STDMETHODCALLTYPE WriteBytesHex(const BYTE* bytes, LONG count) override {
    std::u16string text;
    for (LONG i = 0; bytes && i < count; ++i) text += formatWide(u"%02x", bytes[i]);
    return write(text);
  }

 protected:
  virtual HRESULT write(const std::u16string& text) = 0;

 private:
  LONG m_count = 1;
};

class NullDumpWriter final : public DumpWriterBase {
 protected:
  HRESULT write(const std::u16string&) override { return S_OK; }
};

// Buffers up to 4096 bytes, flushes whole buffers as they fill and the rest at
// the end of every request.
class StreamDumpWriter final : public DumpWriterBase {
 public:
  explicit StreamDumpWriter(IStream* stream) : m_stream(stream) { m_stream->AddRef(); }
  ~StreamDumpWriter() override { m_stream->Release(); }

 protected:
  HRESULT write(const std::u16string& text) override {
    for (char16_t unit : text) {
      if (m_used + 2 > sizeof(m_buffer)) {
        HRESULT hr = flush();
        if (FAILED(hr)) return hr;
      }
      m_buffer[m_used++] = static_cast<BYTE>(unit & 0xFF);
      m_buffer[m_used++] = static_cast<BYTE>(unit >> 8);
    }
    HRESULT hr = flush();
    if (FAILED(hr)) return hr;
    m_stream->Commit(0);
    return S_OK;
  }

 private:
  HRESULT flush() {
    if (!m_used) return S_OK;
    ULONG written = 0;
    HRESULT hr = m_stream->Write(m_buffer, m_used, &written);
    m_used = 0;
    return FAILED(hr) ? hr : S_OK;
  }

  IStream* m_stream;
  BYTE m_buffer[4096];
  ULONG m_used = 0;
};

void writeFormatted(IQDumpWriter* writer, const std::u16string& text) {
  writer->WriteText(text.data(), static_cast<LONG>(text.size()));
}

}  // namespace

std::u16string formatWide(const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  std::u16string text = formatList(format, args);
  va_end(args);
  return text;
}

HRESULT createStreamDumpWriter(IStream* stream, IQDumpWriter** writer) {
  if (!writer) return E_POINTER;
  *writer = nullptr;
  if (!stream) return E_FAIL;
  try {
    *writer = new StreamDumpWriter(stream);
  } catch (const std::bad_alloc&) {
    return E_FAIL;
  }
  return S_OK;
}

LONG liveDumpWriters() { return g_liveWriters; }

DWORD dumpIdentity(const void* object) {
  if (!object) return 0;
  static std::unordered_map<const void*, DWORD> identities;
  auto [it, added] = identities.try_emplace(object, static_cast<DWORD>(identities.size() + 1));
  return it->second;
}

}  // namespace txstore

using namespace txstore;

HRESULT CreateFileDumpWriter(const WCHAR* path, IQDumpWriter** writer) {
  if (!writer) return E_POINTER;
  *writer = nullptr;
  if (!path) return E_FAIL;
  IStream* file = nullptr;
  // Create or truncate, write only, others may not write meanwhile.
  if (FAILED(_XCreateStreamOnFile(path, 0x1021, &file)) || !file) return E_FAIL;
  HRESULT hr = createStreamDumpWriter(file, writer);
  file->Release();
  return FAILED(hr) ? E_FAIL : S_OK;
}

HRESULT CreateNullDumpWriter(IQDumpWriter** writer) {
  if (!writer) return E_POINTER;
  try {
    *writer = new NullDumpWriter();
  } catch (const std::bad_alloc&) {
    *writer = nullptr;
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT DumpPcdTable(IQTextStream* stream, IQDumpWriter* writer) {
  if (!stream || !writer) return E_INVALIDARG;
  try {
    const TextStream& ts = *streamOf(stream);
    const PieceVector& pieces = ts.pieces();
    writer->WriteInt(pieces.size(), u"\nPCD table(%d):\n");
    for (LONG i = 0; i < pieces.size(); ++i) {
      const Piece& p = pieces[i];
      writeFormatted(writer, formatWide(u"\t[GCP=%d, FC=%d] ", p.gcp, p.fc));
      if (i + 1 < pieces.size()) {
        struct List {
          const PropTable* table;
          const WCHAR* title;
        };
        for (const List& list : {List{&ts.chpTable(), u"[ChpOffsetList(%d)"}, List{&ts.papTable(), u"[PapOffsetList(%d)"}}) {
          LONG first = 0, last = 0;
          ts.pieceEntries(*list.table, i, &first, &last);
          if (first == last) continue;
          writeFormatted(writer, formatWide(list.title, last - first));
          for (LONG k = first; k < last; ++k) writer->WriteInt2((*list.table)[k].fc - p.fc, u" %d ");
          writer->WriteText(u"] \n", 2);
        }
      }
      writer->WriteText(u"\n", 1);
    }
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT DumpChpTable(IQTextStream* stream, IQDumpWriter* writer) {
  if (!stream || !writer) return E_INVALIDARG;
  try {
    const PropTable& table = streamOf(stream)->chpTable();
    writer->WriteInt(table.size(), u"CHP table(%d):\n");
    for (const PropEntry& entry : table)
      writeFormatted(writer, formatWide(u"\t[FC=%d, Chpx=0x%08x]\n", entry.fc, dumpIdentity(entry.bag)));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}
