#pragma once

#include "office/data_layer.h"

namespace qmx {

// Makes the default undo-item list with one reference; null when memory runs
// out. The list keeps its items in order and holds one reference on each.
IQUndoItemList* createUndoItemList();

}  // namespace qmx
