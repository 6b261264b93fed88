#pragma once

// A small vocabulary and helpers for the writer's tests: a recording target
// stream and a writer bound to the test root.

#include <string>
#include <vector>

#include "formats/xml/vocabulary.h"
#include "platform/storage/storage.h"

namespace xmltest {

inline constexpr DWORD kPara = 0x02000009;
inline constexpr DWORD kSpan = 0x0200000E;
inline constexpr DWORD kCustomMeta = 0x0102001A;
inline constexpr DWORD kImage = 0x01072001;
inline constexpr DWORD kOleData = 0x01072002;
inline constexpr DWORD kLineSpacing = 0x03FF0040;
inline constexpr DWORD kWrapped = 0x02000020;
inline constexpr DWORD kUnlisted = 0x02000099;

// Attribute and property ids of "text:p".
inline constexpr DWORD kStyle = 0x00000006;
inline constexpr DWORD kName = 0x00000003;
inline constexpr DWORD kDupFirst = 0x00000010;
inline constexpr DWORD kDupSecond = 0x00000011;
inline constexpr DWORD kIndent = 0x03FF0020;
inline constexpr DWORD kNote = 0x03FF0021;
inline constexpr DWORD kBorder = 0x03FF0022;
// Attributes of the border group.
inline constexpr DWORD kBorderWidth = 1;
inline constexpr DWORD kBorderColour = 2;
inline constexpr DWORD kBorderShadow = 3;
inline constexpr DWORD kBold = 0x0304008C;

const ElementEntry* TestRoot();

// An IStream that keeps what is written and the size of every Write; the
// Write numbered failAt (1-based) fails with failWith.
class RecordingStream final : public IStream {
 public:
  static RecordingStream* create() { return new RecordingStream(); }

  std::string bytes;
  std::vector<ULONG> writes;
  int failAt = 0;
  HRESULT failWith = STG_E_MEDIUMFULL;
  LONG refs = 1;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Write(const void* data, ULONG count, ULONG* written) override;
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

 private:
  RecordingStream() = default;
  ~RecordingStream() = default;
};

// True when libxml2 parses the document, namespace-aware, without an error
// or a warning; the messages otherwise.
bool ParsesCleanly(const std::string& document, std::string* messages = nullptr);

}  // namespace xmltest
