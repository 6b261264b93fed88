#include "writer/layout/border_extent.h"

namespace vynlayout {

LONG BorderTypeExtent(LONG type, LONG width) {
  switch (type) {
    case 9:
    case 10:
      return 30;
    case 11:
    case 17:
      return 60;
    case 12:
    case 13:
      return width / 2 * 2;
    case 14:
      return width / 2 * 4;
    case 15:
    case 16:
    case 18:
      return 45;
    case 19:
      return 90;
    case 21:
    case 22:
      return width < 60 ? 15 : 30;
    default:
      return 0;
  }
}

}  // namespace vynlayout
