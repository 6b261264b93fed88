#include "writer/layout/char_units.h"

#include "writer/pages.h"

namespace vynlayout {

CharUnits::CharUnits(IQCharUnitConverter* converter) : m_converter(converter) {
  if (m_converter) m_converter->AddRef();
}

CharUnits::~CharUnits() {
  if (m_converter) m_converter->Release();
}

LONG CharUnits::twips(float characters, LONG fallback) const {
  return m_converter ? m_converter->CharsToTwips(characters) : fallback;
}

const IID& charUnitConverterId() { return IID_IQCharUnitConverter; }
IUnknown* converterUnknown(IQCharUnitConverter* converter) { return converter; }
IQCharUnitConverter* converterOf(IUnknown* service) { return static_cast<IQCharUnitConverter*>(service); }

}  // namespace vynlayout
