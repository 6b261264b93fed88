// CastObject: recognising the core's own objects among interface pointers.

#include <string>

#include "writer/ranges.h"

namespace vyn {

void* CastObject(IUnknown* object, const OLECHAR* className) {
  if (object == nullptr || className == nullptr) return nullptr;
  // Class names are ASCII; a name with other characters is no class's name.
  std::string name;
  for (const OLECHAR* c = className; *c != 0; ++c) {
    if (*c > 0x7F) return nullptr;
    name.push_back(static_cast<char>(*c));
  }
  void* face = nullptr;
  if (FAILED(object->QueryInterface(IID_IQClassCast, &face)) || face == nullptr) return nullptr;
  auto* cast = static_cast<IQClassCast*>(face);
  void* found = cast->LookupClass(name.c_str());
  cast->Release();
  return found;
}

}  // namespace vyn
