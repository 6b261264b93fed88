#pragma once

// A calculation half that records what the book side asks of it. Later core
// work extends it until the real calculation half replaces it.

#include <cstdio>
#include <map>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "sheet/core/calc_services.h"
#include "sheet/core/cell_format.h"
#include "sheet/core/core_classes.h"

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
  void ForgetArea(const CellArea& area) override { log.push_back("forget " + std::to_string(area.kind)); }
  void QueueAll(const std::vector<CalcItem>& items) override { queued.push_back(items); }
  void AdoptHost(INYX_CoreApplication* application) override { adopted = application; }
  CalcCtrl& calcCtrl() override { return *this; }
  void WatchCell(INT sheet, INT row, INT column) override {
    log.push_back("watch cell " + std::to_string(sheet) + "," + std::to_string(row) + "," + std::to_string(column));
  }
  void DispatchCellChange(INT book, DWORD code, INT, INT) override {
    log.push_back("dispatch " + std::to_string(book) + " " + std::to_string(code));
    if (closeLog != nullptr) closeLog->push_back(log.back());
  }
  void WatchArea(const CellArea& area) override {
    log.push_back("watch area " + std::to_string(area.firstSheet) + "-" + std::to_string(area.lastSheet) + " kind " +
                  std::to_string(area.kind));
  }
  void NotifyExternalBookChange(INT index, DWORD code, INYX_ExternalBook*, INYX_ExternalBook*) override {
    log.push_back("link " + std::to_string(index) + " " + std::to_string(code));
  }
  void RegisterCellFormula(INT sheet, INT row, INT column, IUnknown*) override {
    log.push_back("formula " + std::to_string(sheet) + "," + std::to_string(row) + "," + std::to_string(column));
  }
  INT MarkChanged(INT quiet) override {
    changed = true;
    if (quiet == 0) log.push_back("notify");
    return 1;
  }

  int depth = 0;
  bool refuseBatches = false;
  bool changed = false;
  std::vector<std::string> log;
  std::vector<std::vector<CalcItem>> queued;
  INYX_CoreApplication* adopted = nullptr;
  BookCalcArgs args{};
  // Where the close notice is also written (the double dies with the book).
  std::vector<std::string>* closeLog = nullptr;
};

// A book's merged and array blocks as two plain lists of rectangles.
class StructureDouble final : public SheetStructure {
 public:
  static bool contains(const CellArea& a, INT sheet, INT row, INT column) {
    return sheet >= a.firstSheet && sheet <= a.lastSheet && row >= a.firstRow && row <= a.lastRow &&
           column >= a.firstColumn && column <= a.lastColumn;
  }
  static bool meets(const CellArea& a, const CellArea& b) {
    return a.firstSheet <= b.lastSheet && b.firstSheet <= a.lastSheet && a.firstRow <= b.lastRow &&
           b.firstRow <= a.lastRow && a.firstColumn <= b.lastColumn && b.firstColumn <= a.lastColumn;
  }
  static bool find(const std::vector<CellArea>& list, INT sheet, INT row, INT column, CellArea* out) {
    for (const CellArea& a : list)
      if (contains(a, sheet, row, column)) {
        if (out != nullptr) *out = a;
        return true;
      }
    if (out != nullptr) *out = CellArea{};
    return false;
  }
  bool LookupAreaAt(INT sheet, INT row, INT column, CellArea* out) override { return find(merged, sheet, row, column, out); }
  bool ArrayBlockAt(INT sheet, INT row, INT column, CellArea* out) override { return find(arrays, sheet, row, column, out); }
  void ArrayBlocksMeeting(const CellArea& area, std::vector<CellArea>* out) override { collect(arrays, area, out); }
  void MergedBlocksMeeting(const CellArea& area, std::vector<CellArea>* out) override { collect(merged, area, out); }
  void RegisterMerged(const CellArea& area) override { merged.push_back(area); }
  void RemoveMerged(const CellArea& area) override {
    for (auto it = merged.begin(); it != merged.end(); ++it)
      if (std::memcmp(&*it, &area, sizeof area) == 0) {
        merged.erase(it);
        return;
      }
  }

  void CheckSheetOperation(const SheetOperation& operation) override {
    sent.push_back("check " + code(operation.code));
    if (veto != S_OK) raise(veto);
  }
  void ApplySheetOperation(const SheetOperation& operation) override {
    sent.push_back("apply " + code(operation.code));
    applied.push_back(operation);
  }
  // Entries with their use counts; a shared entry with equal bounds is reused.
  struct Tracked {
    CellArea area;
    int uses;
    bool isPrivate;
  };
  void* TrackArea(const CellArea& area, INT privateEntry) override {
    if (privateEntry == 0)
      for (auto& entry : tracked)
        if (!entry->isPrivate && std::memcmp(&entry->area, &area, sizeof area) == 0) {
          ++entry->uses;
          return entry.get();
        }
    tracked.push_back(std::make_unique<Tracked>(Tracked{area, 1, privateEntry != 0}));
    return tracked.back().get();
  }
  void ReleaseTrackedArea(void* entry) override {
    for (auto it = tracked.begin(); it != tracked.end(); ++it)
      if (it->get() == entry) {
        if (--(*it)->uses == 0) tracked.erase(it);
        return;
      }
    raise(E_INVALIDARG);
  }
  CellArea TrackedAreaBounds(void* entry) override {
    for (auto& it : tracked)
      if (it.get() == entry) return it->area;
    raise(E_INVALIDARG);
  }
  static std::string code(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
  }

  std::vector<CellArea> merged;
  std::vector<CellArea> arrays;
  // What the book operations sent, as "check 0x11" and "apply 0x21".
  std::vector<std::string> sent;
  std::vector<SheetOperation> applied;
  HRESULT veto = S_OK;
  std::vector<std::unique_ptr<Tracked>> tracked;

 private:
  static void collect(const std::vector<CellArea>& list, const CellArea& area, std::vector<CellArea>* out) {
    for (const CellArea& a : list)
      if (meets(a, area)) out->push_back(a);
  }
};

// A formula converter whose holders keep the source they were loaded from;
// a source equal to failingSource makes Load raise E_OUTOFMEMORY. Holders
// count themselves and their activations.
class FormulaServiceDouble final : public FormulaService {
 public:
  class Holder final : public FormulaHolder {
   public:
    explicit Holder(FormulaServiceDouble& owner) : m_owner(owner) { ++m_owner.liveHolders; }
    ~Holder() override { --m_owner.liveHolders; }
    void Load(IUnknown* source) override {
      if (source == m_owner.failingSource) raise(E_OUTOFMEMORY);
      m_source = source;
    }
    void Activate(INT on) override { m_owner.activeHolders += on != 0 ? 1 : -1; }
    void Read(IUnknown** formula) override {
      m_source->AddRef();
      *formula = m_source;
    }

   private:
    FormulaServiceDouble& m_owner;
    IUnknown* m_source = nullptr;
  };

  void AdoptHost(INYX_CoreApplication* application) override { adopted = application; }
  FormulaHolder* NewHolder() override { return new Holder(*this); }

  // References: compiling gives copies of referenceTokens; printing records
  // each token's reference flags and gives "text".
  IExecTokenVector* CompileReferences(const WCHAR*, const INT*) override {
    IExecTokenVector* made = nullptr;
    if (FAILED(CreateExecTokenVector(kTokenListOwning, &made))) raise(E_OUTOFMEMORY);
    for (ExecToken* token : referenceTokens) {
      ExecToken* copy = nullptr;
      CloneExecToken(token, &copy);
      made->AppendToken(copy);
    }
    return made;
  }
  BSTR ReferencesText(IExecTokenVector* tokens, const INT*, DWORD) override {
    LONG count = 0;
    tokens->GetCount(&count);
    for (LONG i = 0; i < count; ++i) {
      ExecToken* token = nullptr;
      tokens->GetToken(i, &token);
      printedFlags.push_back(token->header & 0xFFFFFF);
    }
    return SysAllocString(u"text");
  }
  // Names: "<n>!name" is scoped to sheet n.
  void SplitName(const WCHAR* text, INT* scope, BSTR* name) override {
    const std::u16string whole(text);
    const std::size_t bang = whole.find(u'!');
    *scope = bang == std::u16string::npos ? -2 : std::stoi(std::string(whole.begin(), whole.begin() + bang));
    *name = SysAllocString(bang == std::u16string::npos ? text : text + bang + 1);
  }
  BSTR ComposeName(INT scope, const WCHAR* name) override {
    std::u16string text = scope >= 0 ? std::u16string(u"S") + static_cast<char16_t>(u'0' + scope) + u"!" : u"";
    return SysAllocString((text + name).c_str());
  }
  // Definitions are the sources themselves.
  IUnknown* ReadDefinition(void* definition) override {
    auto* formula = static_cast<IUnknown*>(definition);
    formula->AddRef();
    return formula;
  }
  void* InternDefinition(IUnknown* source) override { return source; }

  // Formulas: one object per distinct text, so equal texts compare equal;
  // the text "#fail" does not compile.
  struct Formula final : IUnknown {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
    LONG refs = 0;
    std::u16string text;
  };
  IUnknown* NewFormula() override { return CompileFormulaText(u"", emptyContext); }
  // Cell input: "=..." is a formula, "#bad" does not parse, anything else a
  // number.
  CellInput ParseCellInput(const WCHAR* text, DWORD, INT sheet, INT row, INT column) override {
    const std::u16string typed(text);
    parsedAt = {sheet, row, column};
    if (typed == u"#bad") raise(static_cast<HRESULT>(0x8FE31401));
    CellInput input;
    if (typed[0] == u'=') {
      input.formula = CompileFormulaText(text + 1, emptyContext);
      return input;
    }
    CreateDblToken(std::stod(std::string(typed.begin(), typed.end())), &input.constant);
    return input;
  }
  std::vector<INT> parsedAt;
  // Formulas in cells: each cell gets a content object of its own that
  // remembers its formula and position.
  struct CellFormula final : IUnknown {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
    ULONG STDMETHODCALLTYPE Release() override {
      const LONG left = --refs;
      if (left == 0) delete this;
      return static_cast<ULONG>(left);
    }
    LONG refs = 1;
    std::u16string text;
    INT row = 0;
    INT column = 0;
  };
  IUnknown* InternForCell(IUnknown* formula, INT, INT row, INT column, bool* external) override {
    auto* made = new CellFormula;
    made->text = static_cast<Formula*>(formula)->text;
    made->row = row;
    made->column = column;
    *external = false;
    return made;
  }
  BSTR FormulaText(IUnknown* content, INT, INT row, INT column) override {
    const auto* held = static_cast<CellFormula*>(content);
    const std::u16string text = u"=" + held->text + u"@" + static_cast<char16_t>(u'0' + held->row - row) +
                                static_cast<char16_t>(u'0' + held->column - column);
    return SysAllocString(text.c_str());
  }
  static constexpr INT emptyContext[4] = {0, 0, 0, 0};
  IUnknown* CompileFormulaText(const WCHAR* text, const INT* context) override {
    if (std::u16string(text) == u"#fail") raise(static_cast<HRESULT>(0x8FE31401));
    compiledContexts.push_back({context[0], context[1], context[2], context[3]});
    auto& slot = formulas[text];
    if (slot == nullptr) {
      slot = std::make_unique<Formula>();
      slot->text = text;
    }
    slot->AddRef();
    return slot.get();
  }

  std::vector<ExecToken*> referenceTokens;
  std::vector<DWORD> printedFlags;
  std::map<std::u16string, std::unique_ptr<Formula>> formulas;
  std::vector<std::vector<INT>> compiledContexts;

  IUnknown* failingSource = nullptr;
  int liveHolders = 0;
  int activeHolders = 0;
  INYX_CoreApplication* adopted = nullptr;
};

// Installs makers of a book's calculation doubles for the life of the scope;
// the books own what is made, the scope remembers it in making order.
class BookCalcScope {
 public:
  // install false leaves the makers alone (the books get the real half).
  explicit BookCalcScope(bool install = true) : m_saved(calcHalfMakers()), m_installed(install) {
    if (!install) return;
    s_current = this;
    calcHalfMakers().makeSheetStructure = [](IQDataLayer*, BookTables*) -> SheetStructure* {
      auto* made = new StructureDouble;
      s_current->structures.push_back(made);
      return made;
    };
    calcHalfMakers().makeVarMgr = [](const BookCalcArgs& args) -> VarMgr* {
      auto* made = new CalcDouble;
      made->args = args;
      s_current->controllers.push_back(made);
      return made;
    };
    calcHalfMakers().makeFormulaService = [](const BookCalcArgs&) -> FormulaService* {
      auto* made = new FormulaServiceDouble;
      s_current->formulaServices.push_back(made);
      return made;
    };
  }
  ~BookCalcScope() {
    if (!m_installed) return;
    calcHalfMakers().makeSheetStructure = m_saved.makeSheetStructure;
    calcHalfMakers().makeVarMgr = m_saved.makeVarMgr;
    calcHalfMakers().makeFormulaService = m_saved.makeFormulaService;
    s_current = nullptr;
  }
  BookCalcScope(const BookCalcScope&) = delete;
  BookCalcScope& operator=(const BookCalcScope&) = delete;

  std::vector<StructureDouble*> structures;
  std::vector<CalcDouble*> controllers;
  std::vector<FormulaServiceDouble*> formulaServices;

 private:
  CalcHalfMakers m_saved;
  bool m_installed;
  static inline BookCalcScope* s_current = nullptr;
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

// A walk over a copy of a list of areas.
class AreaWalk final : public InternalEnumerator {
 public:
  explicit AreaWalk(std::vector<CellArea> areas) : m_areas(std::move(areas)) {}
  void Reset() override { m_at = 0; }
  void Next() override {
    if (m_at < m_areas.size()) ++m_at;
  }
  const CellArea* Current() override { return m_at < m_areas.size() ? &m_areas[m_at] : nullptr; }
  BYTE IsValid() override { return m_at < m_areas.size() ? 1 : 0; }
  InternalEnumerator* Clone() override { return new AreaWalk(m_areas); }
  void Delete() override { delete this; }

 private:
  std::vector<CellArea> m_areas;
  std::size_t m_at = 0;
};

// Conditional formats as a plain list: each entry its conditions (holding
// references to their formulas) and its areas; an area is taken out of an
// entry when it covers it. Evaluating gives the first condition's style.
class ConditionsDouble final : public AreaGroupList {
 public:
  struct Entry {
    std::vector<PreparedCondition> conditions;
    std::vector<CellArea> areas;
  };
  ~ConditionsDouble() override {
    for (Entry& entry : entries)
      for (PreparedCondition& c : entry.conditions) {
        if (c.first != nullptr) c.first->Release();
        if (c.second != nullptr) c.second->Release();
      }
  }
  void ReplaceConditionStyle(const StyleRecord* from, StyleRecord* to) override {
    for (Entry& entry : entries)
      for (PreparedCondition& c : entry.conditions)
        if (c.style == from) c.style = to;
  }
  void ReleaseInner() override {}
  INT Count() const override { return static_cast<INT>(entries.size()); }
  void RemoveArea(const CellArea& area) override {
    for (Entry& entry : entries)
      std::erase_if(entry.areas, [&](const CellArea& held) {
        return StructureDouble::contains(area, held.firstSheet, held.firstRow, held.firstColumn) &&
               StructureDouble::contains(area, held.lastSheet, held.lastRow, held.lastColumn);
      });
  }
  INT FindEqual(const std::vector<PreparedCondition>& conditions) const override {
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (same(entries[i].conditions, conditions)) return static_cast<INT>(i);
    return -1;
  }
  INT Append(const std::vector<PreparedCondition>& conditions) override {
    entries.push_back({conditions, {}});
    for (PreparedCondition& c : entries.back().conditions) {
      if (c.first != nullptr) c.first->AddRef();
      if (c.second != nullptr) c.second->AddRef();
    }
    return Count() - 1;
  }
  void AddArea(INT index, const CellArea& area) override { entries.at(static_cast<std::size_t>(index)).areas.push_back(area); }
  INT EntryAt(INT sheet, INT row, INT column) const override {
    for (std::size_t i = 0; i < entries.size(); ++i)
      for (const CellArea& area : entries[i].areas)
        if (StructureDouble::contains(area, sheet, row, column)) return static_cast<INT>(i);
    return -1;
  }
  InternalEnumerator* EnumerateAreas(INT index) override {
    return new AreaWalk(entries.at(static_cast<std::size_t>(index)).areas);
  }
  HRESULT Evaluate(INT index, INT, INT, INT, void** result) override {
    StyleRecord* style = entries.at(static_cast<std::size_t>(index)).conditions.front().style;
    *result = style != nullptr ? &style->format : nullptr;
    return S_OK;
  }

  std::vector<Entry> entries;

 private:
  static bool same(const std::vector<PreparedCondition>& a, const std::vector<PreparedCondition>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].type != b[i].type || a[i].op != b[i].op || a[i].style != b[i].style || a[i].first != b[i].first ||
          a[i].second != b[i].second)
        return false;
    return true;
  }
};

// A name table as a plain list: entries with no name are empty.
class NamesDouble final : public NameTable {
 public:
  struct Item {
    INT scope;
    std::u16string name;
    bool hidden;
    void* definition;
  };
  void Destroy() override {}
  INT Count() const override { return static_cast<INT>(items.size()); }
  bool Entry(INT index, NameEntry* entry) const override {
    if (index < 0 || index >= Count()) return false;
    const Item& item = items[static_cast<std::size_t>(index)];
    *entry = NameEntry{};
    if (item.name.empty()) return true;
    entry->scope = item.scope;
    entry->name = item.name.c_str();
    entry->hidden = item.hidden;
    entry->definition = item.definition;
    entry->info = 0x20;
    return true;
  }
  INT Add(INT scope, const WCHAR* name) override {
    const INT found = Find(scope, name, 0);
    if (found >= 0) return found;
    items.push_back({scope, name, false, nullptr});
    return Count() - 1;
  }
  INT Find(INT scope, const WCHAR* name, DWORD) const override {
    for (INT i = 0; i < Count(); ++i)
      if (items[static_cast<std::size_t>(i)].scope == scope && items[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
  }
  void SetDefinition(INT index, void* definition) override { items.at(static_cast<std::size_t>(index)).definition = definition; }

  std::vector<Item> items;
};

// Installs makers of the two doubles for the life of the scope; the objects
// made and the layers they were made over are kept for the test to look at.
class CalcHalfMakersScope {
 public:
  CalcHalfMakersScope() : m_saved(calcHalfMakers()) {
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
    calcHalfMakers() = m_saved;
    s_current = nullptr;
  }
  CalcHalfMakersScope(const CalcHalfMakersScope&) = delete;
  CalcHalfMakersScope& operator=(const CalcHalfMakersScope&) = delete;

  bool refuseNames = false;
  std::vector<std::string> log;
  std::vector<IQDataLayer*> layers;
  std::vector<AreaGroupsDouble*> areaGroups;

 private:
  CalcHalfMakers m_saved;
  static inline CalcHalfMakersScope* s_current = nullptr;
};

}  // namespace nyxcore
