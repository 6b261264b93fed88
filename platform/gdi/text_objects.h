#pragma once

// The objects behind font families, fonts, font collections and string
// formats of the flat drawing interface.

#include <memory>
#include <vector>

#include "platform/gdi/font_engine.h"

struct GpFontFamily {
  std::shared_ptr<font_engine::Family> family;
};

struct GpFont {
  std::shared_ptr<font_engine::Family> family;
  REAL size = 0;
  INT style = 0;
  GpUnit unit = UnitPoint;
};

struct GpFontCollection {
  bool installed = false;
  std::vector<std::shared_ptr<font_engine::Family>> families;  // private collections
};

struct GpStringFormat {
  font_engine::Format format;
  LANGID language = 0;
  LANGID digitLanguage = 0;
  GpStringDigitSubstitute digitMethod = StringDigitSubstituteUser;
  std::vector<CharacterRange> ranges;
};
