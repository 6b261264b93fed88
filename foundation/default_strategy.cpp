#include "foundation/default_strategy.h"

namespace qjv {

IQDiagStrategy* defaultStrategy(const WCHAR*) {
  static DefaultStrategy strategy;
  return &strategy;
}

}  // namespace qjv
