#include "formats/biff/biff_record_reader.h"

#include <algorithm>
#include <vector>

#include "platform/qzxml/qzxml.h"

namespace biff {
namespace {

// The 8-bit transcoder, made on first use and deleted when the module goes.
class ByteTranscoder {
 public:
  ~ByteTranscoder() { _XDeleteTranscoder(m_handle); }
  XTRANSCODER get() {
    if (m_handle == nullptr) _XMakeNewTranscoder(u"US", 0x4000, &m_handle);
    return m_handle;
  }

 private:
  XTRANSCODER m_handle = nullptr;
};

ByteTranscoder& byteTranscoder() {
  static ByteTranscoder transcoder;
  return transcoder;
}

WORD word(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

}  // namespace

void BiffRecordReader::Reset() {
  m_dataPos = -1;
  m_budget = 0xFFFFFFFF;
  m_left = 0;
}

bool BiffRecordReader::StreamReadOk(void* buffer, ULONG count, ULONG* read) {
  ULONG got = 0;
  IStream* s = stream();
  const HRESULT hr = s != nullptr ? s->Read(buffer, count, &got) : E_FAIL;
  if (read != nullptr) *read = got;
  return hr == S_OK;
}

bool BiffRecordReader::StreamSeekTo(DWORD offset) {
  IStream* s = stream();
  if (s == nullptr) return false;
  LARGE_INTEGER to{};
  to.QuadPart = static_cast<LONGLONG>(offset);
  return s->Seek(to, STREAM_SEEK_SET, nullptr) == S_OK;
}

LONG BiffRecordReader::StreamTell() {
  IStream* s = stream();
  if (s == nullptr) return -1;
  LARGE_INTEGER by{};
  ULARGE_INTEGER at{};
  if (s->Seek(by, STREAM_SEEK_CUR, &at) != S_OK) return -1;
  return static_cast<LONG>(static_cast<DWORD>(at.QuadPart));
}

bool BiffRecordReader::readHeader() {
  BYTE header[4];
  ULONG got = 0;
  StreamReadOk(header, 4, &got);
  if (got != 4) return false;
  m_id = word(header);
  m_length = word(header + 2);
  m_dataPos = StreamTell();
  m_left = m_dataPos != -1 ? m_length : 0;
  m_budget -= static_cast<DWORD>(m_length) + 4;
  return m_dataPos != -1;
}

bool BiffRecordReader::leaveRecord() {
  if (m_dataPos == -1) return true;
  if (m_budget < 4) return false;
  if (!StreamSeekTo(static_cast<DWORD>(m_dataPos) + m_length)) return false;
  m_dataPos = -1;
  m_left = 0;
  return true;
}

bool BiffRecordReader::NextRecord() {
  if (!leaveRecord()) return false;
  readHeader();
  return m_dataPos != -1;
}

void BiffRecordReader::ReadRecordBytes(void* buffer, UINT count, UINT* read) {
  const UINT wanted = std::min<UINT>(count, static_cast<UINT>(std::max<LONG>(m_left, 0)));
  ULONG got = 0;
  if (wanted > 0) StreamReadOk(buffer, wanted, &got);
  got = std::min<ULONG>(got, wanted);
  m_left -= static_cast<LONG>(got);
  if (read != nullptr) *read = got;
}

void BiffRecordReader::ReadRecordExact(void* buffer, UINT count) {
  UINT got = 0;
  ReadRecordBytes(buffer, count, &got);
  if (got != count) throw BiffFailure{};
}

bool BiffRecordReader::PeekNextHeader(BYTE header[4]) {
  const LONG at = StreamTell();
  if (at == -1) return false;
  bool atEnd = true;
  if (m_dataPos != -1) atEnd = StreamSeekTo(static_cast<DWORD>(m_dataPos) + m_length);
  ULONG got = 0;
  if (atEnd) StreamReadOk(header, 4, &got);
  const bool back = StreamSeekTo(static_cast<DWORD>(at));
  return back && atEnd && got == 4;
}

bool BiffRecordReader::enterContinue() {
  BYTE header[4];
  if (!PeekNextHeader(header) || word(header) != kRecordContinue) return false;
  return NextRecord() && m_id == kRecordContinue;
}

void BiffRecordReader::ReadRecordBytesContinued(void* buffer, UINT count) {
  BYTE* into = static_cast<BYTE*>(buffer);
  for (;;) {
    UINT got = 0;
    ReadRecordBytes(into, count, &got);
    if (got >= count) return;
    into += got;
    count -= got;
    if (!enterContinue()) throw BiffFailure{};
  }
}

void BiffRecordReader::SeekRecordRelative(LONG count) {
  IStream* s = stream();
  LARGE_INTEGER by{};
  by.QuadPart = count;
  if (s == nullptr || s->Seek(by, STREAM_SEEK_CUR, nullptr) != S_OK) throw BiffFailure{};
}

void BiffRecordReader::SkipRecordBytes(LONG count) {
  if (count < 0) {
    SeekRecordRelative(count);
    return;
  }
  for (;;) {
    if (static_cast<DWORD>(count) <= static_cast<DWORD>(std::max<LONG>(m_left, 0))) {
      m_left -= count;
      SeekRecordRelative(count);
      return;
    }
    count -= std::max<LONG>(m_left, 0);
    if (!enterContinue()) throw BiffFailure{};
  }
}

HRESULT ReadBiffUnicodeString(BiffRecordReader& reader, std::u16string& out, UINT cch, BYTE option) {
  try {
    XTRANSCODER transcoder = byteTranscoder().get();
    WORD runs = 0;
    DWORD extension = 0;
    if ((option & 0x08) != 0) {
      BYTE b[2];
      reader.ReadRecordBytesContinued(b, 2);
      runs = word(b);
    }
    if ((option & 0x04) != 0) {
      BYTE b[4];
      reader.ReadRecordBytesContinued(b, 4);
      extension = static_cast<DWORD>(b[0] | (b[1] << 8) | (b[2] << 16)) | (static_cast<DWORD>(b[3]) << 24);
    }
    std::vector<BYTE> chunk(2 * static_cast<std::size_t>(cch) + 2);
    UINT remaining = cch;
    bool first = true;
    while (remaining > 0) {
      if (!first) {
        BYTE repeated = 0;
        UINT got = 0;
        reader.ReadRecordBytes(&repeated, 1, &got);
        if (got != 1) throw BiffFailure{};
        option = repeated;
      }
      first = false;
      const UINT width = (option & 0x01) != 0 ? 2 : 1;
      const UINT left = static_cast<UINT>(std::max<LONG>(reader.left(), 0));
      const UINT chars = std::min(left / width, remaining);
      const UINT bytes = std::min(left, width * remaining);
      reader.ReadRecordExact(chunk.data(), bytes);
      chunk[bytes] = 0;
      chunk[bytes + 1] = 0;
      if (width == 2) {
        for (UINT i = 0; i + 1 < bytes; i += 2) {
          const char16_t unit = static_cast<char16_t>(word(chunk.data() + i));
          if (unit == 0) break;
          out.push_back(unit);
        }
      } else {
        UINT done = 0;
        while (done < bytes) {
          WCHAR piece[256];
          UINT consumed = 0;
          const UINT units =
              _XEncodingToUnicode(transcoder, 0, chunk.data() + done, bytes - done, piece, 256, &consumed);
          if (units == 0 || consumed == 0) break;
          out.append(piece, units);
          done += consumed;
        }
      }
      remaining -= chars;
      if (remaining == 0) break;
      // The continuation is taken from whatever record follows.
      if (!reader.NextRecord()) throw BiffFailure{};
    }
    const LONG runBytes = static_cast<LONG>(runs) * 4;
    if (runBytes > 0) reader.SkipRecordBytes(runBytes);
    if (extension != 0) {
      if (extension > 0x7FFFFFFF) throw BiffFailure{};
      reader.SkipRecordBytes(static_cast<LONG>(extension));
    }
    return S_OK;
  } catch (const BiffFailure&) {
    return E_FAIL;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace biff
