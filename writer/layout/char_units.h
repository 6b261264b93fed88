#pragma once

// Holds the document's character-unit converter for the objects of this
// library. The converter's declaration lives with the core's page setup
// headers, which cannot be compiled together with the line engine's headers,
// so only char_units.cpp sees it.

#include "platform/base/guid.h"
#include "platform/base/types.h"
#include "platform/base/unknown.h"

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

// The converter's interface id and the casts between the converter and the
// IUnknown under which a render host keeps it.
const IID& charUnitConverterId();
IUnknown* converterUnknown(IQCharUnitConverter* converter);
IQCharUnitConverter* converterOf(IUnknown* service);

}  // namespace vynlayout
