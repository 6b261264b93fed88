// The view's use of its selection, kept apart from the text engine's
// headers, whose names overlap the object model's.
#include "writer/core/view/vyn_view.h"
#include "writer/ranges.h"

namespace vyn::view {

HRESULT SelectionStorySource(IUnknown* selection, IUnknown** source) {
  if (source == nullptr) return E_POINTER;
  *source = nullptr;
  if (selection == nullptr) return E_NOINTERFACE;
  return selection->QueryInterface(IID_IQVynSelection, reinterpret_cast<void**>(source));
}

}  // namespace vyn::view
