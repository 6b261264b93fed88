// SectionGrid: the character and line pitch, grid type and start kind of
// the section at a position, for the line painter.

#include "writer/layout/char_units.h"
#include "writer/layout/document_link.h"
#include "writer/layout/host_parts.h"
#include "writer/layout/layout_attributes.h"
#include "writer/layout/layout_object.h"

namespace vynlayout {
namespace {

class SectionGrid final : public LayoutObject<IQSectionGrid, IID_IQSectionGrid> {
 public:
  SectionGrid(IQVynSections* sections, IQCharUnitConverter* units) : m_sections(sections), m_units(units) {
    holdSections(m_sections);
  }
  ~SectionGrid() override { dropSections(m_sections); }

  HRESULT STDMETHODCALLTYPE GetGrid(int position, int grid[4]) override {
    if (!grid) return E_POINTER;
    grid[0] = grid[1] = grid[2] = grid[3] = 0;
    LONG index = 0;
    if (!sectionAt(m_sections, position, &index)) return 1;
    QAttrBag* bag = sectionBag(m_sections, index);
    if (!bag) return 1;
    auto value = [bag](DWORD id) { return readLong(bag, id); };
    // The pitch's difference from one character unit is in 1/4096 point:
    // 20/4096 = 5/1024 twips each.
    const double delta = static_cast<double>(value(kSepGridCharSpacing)) * 0.0048828125;
    grid[0] = static_cast<int>(static_cast<double>(m_units.twips(1.0f)) + delta);
    grid[1] = value(kSepLinePitch);
    grid[2] = value(kSepGridType);
    grid[3] = value(kSepStartKind);
    bag->Release();
    return S_OK;
  }

 private:
  IQVynSections* m_sections;
  CharUnits m_units;
};

}  // namespace

HRESULT createSectionGrid(IQVynSections* sections, IQCharUnitConverter* units, IQSectionGrid** out) {
  return createObject<SectionGrid>(out, sections, units);
}

}  // namespace vynlayout
