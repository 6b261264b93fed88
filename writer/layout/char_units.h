#pragma once

// Holds the document's character-unit converter for the objects of this
// library. The converter's declaration lives with the core's page setup
// headers, which cannot be compiled together with the line engine's headers,
// so only char_units.cpp sees it.

#include "platform/base/types.h"

struct IQCharUnitConverter;

namespace vynlayout {

// The width of one character unit when a document gives no converter.
inline constexpr LONG kDefaultCharUnit = 210;

// One reference to a converter, or none.
class CharUnits {
 public:
  explicit CharUnits(IQCharUnitConverter* converter = nullptr);
  ~CharUnits();
  CharUnits(const CharUnits&) = delete;
  CharUnits& operator=(const CharUnits&) = delete;

  bool present() const { return m_converter != nullptr; }
  // CharsToTwips(characters), or fallback without a converter.
  LONG twips(float characters, LONG fallback = kDefaultCharUnit) const;

 private:
  IQCharUnitConverter* m_converter;
};

}  // namespace vynlayout
