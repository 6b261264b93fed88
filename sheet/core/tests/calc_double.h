#pragma once

// A calculation half that records what the book side asks of it. Later core
// work extends it until the real calculation half replaces it.

#include <string>
#include <vector>

#include "sheet/core/calc_services.h"

namespace nyxcore {

class CalcDouble final : public CalcCtrl, public VarMgr {
 public:
  void BeginBatch() override {
    if (refuseBatches) raise(NYX_E_CALCSTATE);
    ++depth;
    log.push_back("begin");
  }
  void EndBatch() override {
    if (depth == 0) raise(NYX_E_CALCSTATE);
    if (--depth == 0) log.push_back("recalculate");
    log.push_back("end");
  }
  void CalculateNow() override { log.push_back("calculate"); }
  void CellChanged(SheetData*, INT row, INT column) override {
    log.push_back("cell " + std::to_string(row) + "," + std::to_string(column));
  }
  void AreaChanged(const CellArea& area) override { log.push_back("area " + std::to_string(area.kind)); }
  void AreaRemoved(const CellArea& area) override { log.push_back("removed " + std::to_string(area.kind)); }
  CalcCtrl& calcCtrl() override { return *this; }
  INT MarkChanged(INT quiet) override {
    changed = true;
    if (quiet == 0) log.push_back("notify");
    return 1;
  }

  int depth = 0;
  bool refuseBatches = false;
  bool changed = false;
  std::vector<std::string> log;
};

}  // namespace nyxcore
