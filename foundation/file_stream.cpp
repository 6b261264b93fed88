#include "foundation/file_stream.h"

#include <sys/stat.h>

#include <cstdio>
#include <new>

#include "foundation/live_objects.h"
#include "platform/base/file_system.h"

namespace qjv {
namespace {

// A stream over a C runtime file.
//
// Invariants:
//  1. m_last records whether the last transfer was a read or a write; the
//     file is repositioned in place before the direction changes, as the C
//     runtime requires.
//  2. Every Write reaches the system before it answers (a flush per call), so
//     a full disk shows in that Write's result, not later.
class FileStream final : public IStream {
 public:
  explicit FileStream(std::FILE* file) : m_file(file) {}
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IStream || riid == IID_ISequentialStream) {
      *ppv = static_cast<IStream*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_refs); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = --m_refs;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    turn(Direction::Read);
    const size_t got = pv != nullptr ? std::fread(pv, 1, cb, m_file) : 0;
    if (pcbRead != nullptr) *pcbRead = static_cast<ULONG>(got);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    turn(Direction::Write);
    size_t put = pv != nullptr ? std::fwrite(pv, 1, cb, m_file) : 0;
    const bool flushed = std::fflush(m_file) == 0;
    if (!flushed) put = 0;  // what reached the file is unknown: none counts
    if (pcbWritten != nullptr) *pcbWritten = static_cast<ULONG>(put);
    if (put < cb || !flushed) {
      std::clearerr(m_file);
      m_lostWrite = true;
      return STG_E_WRITEFAULT;
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override {
    int whence;
    switch (origin) {
      case STREAM_SEEK_SET:
        whence = SEEK_SET;
        break;
      case STREAM_SEEK_CUR:
        whence = SEEK_CUR;
        break;
      case STREAM_SEEK_END:
        whence = SEEK_END;
        break;
      default:
        return STG_E_INVALIDFUNCTION;
    }
    if (fseeko(m_file, static_cast<off_t>(move.QuadPart), whence) != 0) return E_FAIL;
    m_last = Direction::None;
    if (newPosition != nullptr) newPosition->QuadPart = static_cast<ULONGLONG>(ftello(m_file));
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                                   ULARGE_INTEGER* pcbWritten) override {
    ULONGLONG totalRead = 0, totalWritten = 0;
    HRESULT hr = target != nullptr ? S_OK : STG_E_INVALIDPOINTER;
    BYTE buffer[4096];
    while (SUCCEEDED(hr) && totalRead < cb.QuadPart) {
      const ULONGLONG left = cb.QuadPart - totalRead;
      const ULONG want = static_cast<ULONG>(left < sizeof buffer ? left : sizeof buffer);
      ULONG got = 0;
      hr = Read(buffer, want, &got);
      if (FAILED(hr) || got == 0) break;
      totalRead += got;
      ULONG written = 0;
      hr = target->Write(buffer, got, &written);
      totalWritten += written;
      if (written < got) break;
    }
    if (pcbRead != nullptr) pcbRead->QuadPart = totalRead;
    if (pcbWritten != nullptr) pcbWritten->QuadPart = totalWritten;
    return hr;
  }

  // Fails while any earlier Write was lost: the file does not hold what the
  // caller wrote.
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override {
    if (std::fflush(m_file) != 0 || m_lostWrite) {
      std::clearerr(m_file);
      return STG_E_WRITEFAULT;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE Stat(STATSTG* statstg, DWORD) override {
    if (statstg == nullptr) return STG_E_INVALIDPOINTER;
    std::fflush(m_file);
    struct stat st {};
    if (fstat(fileno(m_file), &st) != 0) return STG_E_ACCESSDENIED;
    statstg->cbSize.QuadPart = static_cast<ULONGLONG>(st.st_size);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

 private:
  enum class Direction { None, Read, Write };

  ~FileStream() { std::fclose(m_file); }

  void turn(Direction next) {
    if (m_last != Direction::None && m_last != next) fseeko(m_file, 0, SEEK_CUR);
    m_last = next;
  }

  LiveObjectToken m_token;
  std::FILE* m_file;
  Direction m_last = Direction::None;
  bool m_lostWrite = false;
  LONG m_refs = 1;
};

const char* openMode(DWORD mode, const std::string& path) {
  if (mode & STGM_CREATE) return "wbe";
  if (mode & STGM_READWRITE) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) ? "rb+e" : "wb+e";
  }
  if (mode & STGM_WRITE) return "wbe";
  return "rbe";
}

}  // namespace
}  // namespace qjv

HRESULT _XCreateStreamOnFile(const WCHAR* path, DWORD mode, IStream** stream) {
  if (stream == nullptr) return E_INVALIDARG;
  *stream = nullptr;
  const std::string system = platform::systemPath(path);
  if (system.empty()) return E_ACCESSDENIED;
  std::FILE* file = std::fopen(system.c_str(), qjv::openMode(mode, system));
  if (file == nullptr) return E_ACCESSDENIED;
  auto* made = new (std::nothrow) qjv::FileStream(file);
  if (made == nullptr) {
    std::fclose(file);
    return E_OUTOFMEMORY;
  }
  *stream = made;
  return S_OK;
}
