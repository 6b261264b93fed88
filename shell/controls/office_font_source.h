#pragma once

// The font families and their Unicode ranges from the office module's font
// functions (_qmx_QFT_*), bound late by name from the "qmx10" module. When
// the module or a function is missing the source reports no families.

#include "shell/controls/font_list.h"

namespace shell {

class OfficeFontSource final : public FontSource {
 public:
  OfficeFontSource();
  ~OfficeFontSource() override;
  OfficeFontSource(const OfficeFontSource&) = delete;
  OfficeFontSource& operator=(const OfficeFontSource&) = delete;

  bool Available() const { return m_library != nullptr; }
  int FamilyCount() override;
  bool Family(int index, FontFamilyRecord& record) override;
  std::vector<FontUnicodeRange> UnicodeRanges(const std::u16string& name) override;

 private:
  struct Functions;
  Functions* m_functions;
  void* m_library = nullptr;
};

}  // namespace shell
