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

// The book tables' area groups as a flat list of condition styles; every
// object made records its end in a shared log.
class AreaGroupsDouble final : public AreaGroupList {
 public:
  explicit AreaGroupsDouble(std::vector<std::string>* log) : m_log(log) {}
  ~AreaGroupsDouble() override {
    if (m_log != nullptr) m_log->push_back("delete area groups");
  }
  void ReplaceConditionStyle(const StyleRecord* from, StyleRecord* to) override {
    for (StyleRecord*& style : conditionStyles)
      if (style == from) style = to;
  }
  void ReleaseInner() override {
    if (m_log != nullptr) m_log->push_back("release area groups");
  }

  std::vector<StyleRecord*> conditionStyles;

 private:
  std::vector<std::string>* m_log;
};

class NameTableDouble final : public NameTable {
 public:
  explicit NameTableDouble(std::vector<std::string>* log) : m_log(log) {}
  ~NameTableDouble() override {
    if (m_log != nullptr) m_log->push_back("delete names");
  }
  void Destroy() override {
    if (m_log != nullptr) m_log->push_back("destroy names");
  }

 private:
  std::vector<std::string>* m_log;
};

// Installs makers of the two doubles for the life of the scope; the objects
// made and the layers they were made over are kept for the test to look at.
class CalcHalfMakersScope {
 public:
  CalcHalfMakersScope() {
    s_current = this;
    calcHalfMakers().makeAreaGroups = [](IQDataLayer* layer) -> AreaGroupList* {
      s_current->log.push_back("make area groups");
      s_current->layers.push_back(layer);
      auto* made = new AreaGroupsDouble(&s_current->log);
      s_current->areaGroups.push_back(made);
      return made;
    };
    calcHalfMakers().makeNameTable = [](IQDataLayer* layer) -> NameTable* {
      s_current->log.push_back("make names");
      s_current->layers.push_back(layer);
      if (s_current->refuseNames) raise(E_OUTOFMEMORY);
      return new NameTableDouble(&s_current->log);
    };
  }
  ~CalcHalfMakersScope() {
    calcHalfMakers() = CalcHalfMakers{};
    s_current = nullptr;
  }
  CalcHalfMakersScope(const CalcHalfMakersScope&) = delete;
  CalcHalfMakersScope& operator=(const CalcHalfMakersScope&) = delete;

  bool refuseNames = false;
  std::vector<std::string> log;
  std::vector<IQDataLayer*> layers;
  std::vector<AreaGroupsDouble*> areaGroups;

 private:
  static inline CalcHalfMakersScope* s_current = nullptr;
};

}  // namespace nyxcore
