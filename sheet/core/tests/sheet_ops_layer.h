#pragma once

// A data layer for one test, released when the test ends (declare it before
// the objects made in it).

#include "office/data_layer.h"

namespace nyxcore {

struct LayerHold {
  LayerHold() { _qmx_CreateDataLayer(&layer); }
  ~LayerHold() { layer->Release(); }
  LayerHold(const LayerHold&) = delete;
  LayerHold& operator=(const LayerHold&) = delete;
  operator IQDataLayer*() const { return layer; }
  IQDataLayer* operator->() const { return layer; }
  IQDataLayer* layer = nullptr;
};

}  // namespace nyxcore
