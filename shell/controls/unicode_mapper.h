#pragma once

// TUnicodeMapper: the names of the characters of the basic multilingual
// plane and the mapping between GB2312 and Unicode, read once from the
// text resources "UnicodeData" and "GB2312Data". Look-ups are array
// indexing and never raise; they answer 1 (FindGB: 0) when there is no
// answer. One mapper is shared by the whole program (GetUnicodeMapper /
// ReleaseUnicodeMapper).

#include <atomic>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/base/unknown.h"
#include "platform/com/bstr.h"
#include "shell/controls/text_resources.h"

namespace shell {

inline constexpr IID IID_IUniGB2312Mapper = {
    0xC786829A, 0x83EB, 0x4C2E, {0xA9, 0x83, 0x35, 0xD6, 0xC3, 0xD2, 0x68, 0x88}};
inline constexpr IID IID_IUnicodeMapper = {
    0xC786829A, 0x83EB, 0x4C2E, {0xA9, 0x83, 0xD8, 0xA3, 0xA6, 0xA7, 0x7F, 0x29}};

struct IUniGB2312Mapper : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetPair(int index, WORD* gb, WORD* unicode) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindGB(WORD gb, int* index) = 0;
  virtual HRESULT STDMETHODCALLTYPE UnicodeToGB(DWORD unicode, WORD* gb) = 0;
  virtual HRESULT STDMETHODCALLTYPE GBToUnicode(WORD gb, WORD* unicode) = 0;
  virtual WORD STDMETHODCALLTYPE GBToEUC(WORD gb) = 0;
  virtual WORD STDMETHODCALLTYPE EUCToGB(WORD euc) = 0;

 protected:
  ~IUniGB2312Mapper() = default;
};

struct IUnicodeMapper : IUnknown {
  // The name as a wide string the caller frees with SysFreeString.
  virtual HRESULT STDMETHODCALLTYPE GetCharName(DWORD unicode, BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved() = 0;

 protected:
  ~IUnicodeMapper() = default;
};

class EResNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TUnicodeMapper final : public IUniGB2312Mapper, public IUnicodeMapper {
 public:
  // Raises EResNotFound when a resource is missing.
  TUnicodeMapper();
  TUnicodeMapper(std::string_view unicodeData, std::string_view gb2312Data);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE GetPair(int index, WORD* gb, WORD* unicode) override;
  HRESULT STDMETHODCALLTYPE FindGB(WORD gb, int* index) override;
  HRESULT STDMETHODCALLTYPE UnicodeToGB(DWORD unicode, WORD* gb) override;
  HRESULT STDMETHODCALLTYPE GBToUnicode(WORD gb, WORD* unicode) override;
  WORD STDMETHODCALLTYPE GBToEUC(WORD gb) override { return static_cast<WORD>(gb + 0x8080); }
  WORD STDMETHODCALLTYPE EUCToGB(WORD euc) override { return static_cast<WORD>(euc - 0x8080); }
  HRESULT STDMETHODCALLTYPE GetCharName(DWORD unicode, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE Reserved() override { return E_NOTIMPL; }

  int PairCount() const { return static_cast<int>(m_pairs.size()); }
  // Mappers alive in the process, for leak checks.
  static int LiveCount();

 private:
  ~TUnicodeMapper();
  void load(std::string_view unicodeData, std::string_view gb2312Data);
  const char16_t* nameOf(DWORD unicode) const;

  struct CharRecord {
    int32_t name = -1;  // -1: the shared empty record (no character)
    int32_t pair = -1;  // -1: no GB2312 code
  };
  struct Pair {
    WORD gb, unicode;
  };
  std::atomic<ULONG> m_refs{1};
  std::vector<CharRecord> m_chars;  // 0 .. 0xFFFD
  std::vector<std::u16string> m_names;
  std::vector<Pair> m_pairs;
  std::vector<int32_t> m_grid;  // 94 rows x 96 columns
};

// The shared mapper with one more user; answers 0, or 1 (null) when it
// cannot be loaded.
HRESULT GetUnicodeMapper(IUnicodeMapper** mapper);
// Clears *mapper and drops one user; the last user frees the mapper.
HRESULT ReleaseUnicodeMapper(IUnicodeMapper** mapper);

inline char16_t CodeToChar(WORD code) { return static_cast<char16_t>(code); }
inline WORD CharToCode(char16_t c) { return static_cast<WORD>(c); }

}  // namespace shell
