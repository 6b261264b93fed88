#include "office/shared_type_library.h"

#include <new>

#include "office/module.h"

namespace qmx {

const platform::TypeLibDesc& sharedTypeLibrary() {
  static const platform::TypeLibDesc table = [] {
    platform::TypeLibDesc desc;
    desc.libid = LIBID_QMX;
    desc.name = u"QMX";
    desc.doc = u"Velmarin Office 6.0 Object Library";
    desc.majorVersion = QMX_TYPELIB_MAJOR;
    desc.minorVersion = QMX_TYPELIB_MINOR;
    desc.lcid = QMX_TYPELIB_LCID;
    desc.types = sharedTypes();
    return desc;
  }();
  return table;
}

}  // namespace qmx

const platform::TypeLibDesc* QzTypeLibTable() {
  try {
    return &qmx::sharedTypeLibrary();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
