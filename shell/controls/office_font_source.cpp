#include "shell/controls/office_font_source.h"

#include <cstring>

#include "graphics/qfreetype.h"
#include "platform/base/loader.h"

namespace shell {

struct OfficeFontSource::Functions {
  HRESULT (*createLibrary)(QFT_Library*) = nullptr;
  HRESULT (*destroyLibrary)() = nullptr;
  LONG (*familyCount)() = nullptr;
  LONG (*enumFamily)(DWORD, FontFamilyInfo*) = nullptr;
  DWORD (*unicodeRanges)(LPCWSTR, FontUnicodeRanges*) = nullptr;
  HMODULE module = nullptr;
};

namespace {

template <typename Fn>
void bind(HMODULE module, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(GetProcAddress(module, name));
}

}  // namespace

OfficeFontSource::OfficeFontSource() : m_functions(new Functions) {
  Functions& f = *m_functions;
  f.module = LoadLibraryW(u"qmx10");
  if (!f.module) return;
  bind(f.module, "_qmx_QFT_CreateLibrary", f.createLibrary);
  bind(f.module, "_qmx_QFT_DestroyLibrary", f.destroyLibrary);
  bind(f.module, "_qmx_QFT_GetFamilyCount", f.familyCount);
  bind(f.module, "_qmx_QFT_EnumFontFamInfo", f.enumFamily);
  bind(f.module, "_qmx_QFT_GetFontUnicodeRanges", f.unicodeRanges);
  if (!f.createLibrary || !f.destroyLibrary || !f.familyCount || !f.enumFamily || !f.unicodeRanges) return;
  QFT_Library library = nullptr;
  if (f.createLibrary(&library) == S_OK && library) m_library = library;
}

OfficeFontSource::~OfficeFontSource() {
  if (m_library) m_functions->destroyLibrary();
  // The module stays loaded: its font caches live to the end of the process.
  delete m_functions;
}

int OfficeFontSource::FamilyCount() {
  if (!m_library) return 0;
  LONG n = m_functions->familyCount();
  return n > 0 ? static_cast<int>(n) : 0;
}

bool OfficeFontSource::Family(int index, FontFamilyRecord& record) {
  if (!m_library || index < 0) return false;
  FontFamilyInfo info{};
  if (m_functions->enumFamily(static_cast<DWORD>(index), &info) != 0) return false;
  record.Flags = info.fontType;
  std::memcpy(record.Signature, info.signature, sizeof record.Signature);
  size_t length = 0;
  while (length < 64 && info.name[length]) ++length;
  record.Name.assign(info.name, info.name + length);
  return true;
}

std::vector<shell::FontUnicodeRange> OfficeFontSource::UnicodeRanges(const std::u16string& name) {
  std::vector<shell::FontUnicodeRange> out;
  if (!m_library) return out;
  // The face name goes as a 32-character array.
  WCHAR face[32] = {};
  std::memcpy(face, name.data(), std::min<size_t>(name.size(), 31) * sizeof(WCHAR));
  DWORD size = m_functions->unicodeRanges(face, nullptr);
  if (size < sizeof(FontUnicodeRanges)) return out;
  std::vector<unsigned char> buffer(size);
  auto* ranges = reinterpret_cast<FontUnicodeRanges*>(buffer.data());
  ranges->size = size;
  if (m_functions->unicodeRanges(face, ranges) == 0) return out;
  size_t fit = (size - offsetof(FontUnicodeRanges, ranges)) / sizeof(::FontUnicodeRange);
  for (DWORD i = 0; i < ranges->rangeCount && i < fit; ++i)
    out.push_back({ranges->ranges[i].first, ranges->ranges[i].count});
  return out;
}

}  // namespace shell
