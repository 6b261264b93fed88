#pragma once

// Measurement units: families of units that convert into each other
// linearly (UnitPacket), their display texts (RenderingPacket), the unit
// definitions of one edit (TUnitDefineEx, with the favourites FavorUnits)
// and the unit logic of one edit (TUnitLogic: value, text, shown unit,
// stepping and range check).
//
// Invariants:
//   1. A unit's scale A is never 0: a base value v reads v * A + B in it.
//   2. A definition's Dot lies in -10..10, MinValue <= MaxValue (both may be
//      infinite), 0 <= Step <= MaxValue - MinValue.
//   3. A logic's Value is in the default unit of its current definition; the
//      text is in the shown unit.
//   4. Range checks accept values that exceed a limit by less than 1e-9 of
//      it: that much is conversion noise, not the user's input.

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace qmx {

// Announces changes to registered handlers; while locked, each notifying
// object is announced once, at the last unlock.
class TNotifyHook {
 public:
  using Code = void (*)(void* object, void* sender);
  void Add(Code code, void* object);
  bool Remove(Code code, void* object);
  void Lock() { ++m_lock; }
  void Unlock();
  void Notify(void* sender);
  void Clear() { m_handlers.clear(); }

 private:
  struct Handler {
    Code code;
    void* object;
  };
  std::vector<Handler> m_handlers;
  int m_lock = 0;
  std::vector<void*> m_pending;
};

struct TUnitRec {
  std::u16string Name;
  double A = 1.0;
  double B = 0.0;
};

class TUnitFamily {
 public:
  explicit TUnitFamily(std::u16string name) : m_name(std::move(name)) {}
  virtual ~TUnitFamily() = default;

  const std::u16string& Name() const { return m_name; }
  // Raises "A cannot be 0"; an equal unit changes nothing.
  int AddUnit(const std::u16string& name, double a, double b = 0.0);
  virtual void Clear();
  void Delete(int index);
  TUnitRec GetUnit(int index) const { return m_units.at(static_cast<size_t>(index)); }
  int Count() const { return static_cast<int>(m_units.size()); }
  int IndexOf(const std::u16string& name) const;
  double Convert(int from, int to, double x) const;
  // "name=A[,B]" lines.
  void LoadFromStrings(const std::vector<std::u16string>& lines);
  TNotifyHook& Hook() { return m_hook; }

 private:
  std::u16string m_name;
  std::vector<TUnitRec> m_units;
  TNotifyHook m_hook;
};

class TUnitPacket {
 public:
  TUnitPacket() = default;
  ~TUnitPacket();
  TUnitFamily* AddFamily(const std::u16string& name);
  void DeleteFamily(int index);
  void Clear();
  int Count() const { return static_cast<int>(m_families.size()); }
  TUnitFamily* Families(int index) const { return m_families.at(static_cast<size_t>(index)).get(); }
  TUnitFamily* FindFamily(const std::u16string& name) const;
  // The first family holding a unit of that name (and its index), or null
  // and -1.
  TUnitFamily* FindUnit(const std::u16string& name, int& unitIndex) const;
  // Loads the built-in families under one lock.
  bool LoadDefault();
  void Changed(void* sender) { m_hook.Notify(sender); }
  TNotifyHook& Hook() { return m_hook; }

 private:
  static void familyChanged(void* packet, void* sender);
  std::vector<std::unique_ptr<TUnitFamily>> m_families;
  TNotifyHook m_hook;
};

struct TRenderingRec {
  std::u16string Name;
  std::u16string Text;
  char16_t Key = 0;
};

class TFamilyRendering {
 public:
  explicit TFamilyRendering(std::u16string name) : m_name(std::move(name)) {}
  const std::u16string& Name() const { return m_name; }
  int IndexOf(const std::u16string& name) const;
  int SetUnit(const std::u16string& name, const std::u16string& text, char16_t key);
  // "name=Text[;key]" lines.
  void LoadFromStrings(const std::vector<std::u16string>& lines);
  const std::vector<TRenderingRec>& Records() const { return m_records; }

 private:
  std::u16string m_name;
  std::vector<TRenderingRec> m_records;
};

class TRenderingPacket {
 public:
  TFamilyRendering* AddFamily(const std::u16string& name);
  TFamilyRendering* FindFamily(const std::u16string& name) const;
  const TRenderingRec* FindUnit(const std::u16string& name) const;
  bool LoadDefault();
  void Clear() { m_families.clear(); }

 private:
  std::vector<std::unique_ptr<TFamilyRendering>> m_families;
};

struct TUnitDefineRecEx {
  TUnitFamily* Family = nullptr;
  int DefUnit = -1;
  std::u16string UnitName;
  int Dot = 0;
  double MinValue = -std::numeric_limits<double>::infinity();
  double MaxValue = std::numeric_limits<double>::infinity();
  double Step = 0.0;
};

class TUnitDefineEx {
 public:
  TUnitDefineEx();
  ~TUnitDefineEx();
  TUnitDefineEx(const TUnitDefineEx&) = delete;
  TUnitDefineEx& operator=(const TUnitDefineEx&) = delete;

  int Count() const { return static_cast<int>(m_items.size()); }
  const TUnitDefineRecEx& Items(int index) const { return m_items.at(static_cast<size_t>(index)); }
  int GetDot(int index, int unit) const;
  double GetStep(int index, int unit) const;
  double GetDefaultStep(int index) const;
  double ConvertFromDefault(int index, int unit, double x) const;
  double ConvertToDefault(int index, int unit, double x) const;
  std::u16string UnitNameOf(int index, int unit) const;
  int IndexOfFamily(const TUnitFamily* family) const;
  // The definition index for a unit name, with the unit's index in its family.
  int FindUnit(const std::u16string& name, int& unit) const;
  int AddUnitName(const std::u16string& name);
  // Reads the streamed "Items"; the change handler runs when they differ.
  void LoadFromStrings(const std::vector<std::u16string>& lines);
  std::vector<std::u16string> SaveToStrings() const;
  void Assign(const TUnitDefineEx& other);

  std::function<void()> OnChange;

 private:
  static void packetChanged(void* self, void* sender);
  void refreshFamilies();
  void checkFamily(int index, int unit) const;
  std::vector<TUnitDefineRecEx> m_items;
};

// The program-wide objects (created on first use).
TUnitPacket& UnitPacket();
TRenderingPacket& RenderingPacket();
TUnitDefineEx& FavorUnits();

enum TUnitOption : unsigned {
  uoRecodeTextWC = 1,
  uoRoundToDot = 2,
  uoUseFavorUnit = 4,
  uoUseDefUnit = 8,
  uoHideFavorUnitWDF = 16,
  uoHideDefUnitWDF = 32,
};
using TUnitOptionSet = unsigned;

// General format: 15 significant digits, no trailing zeros, '.' separator.
std::u16string FormatGeneral(double value);

class TUnitLogic {
 public:
  TUnitLogic();
  virtual ~TUnitLogic() = default;

  const std::u16string& Text() const { return m_text; }
  double Value() const { return m_value; }
  int FamilyIndex() const { return m_familyIndex; }
  int UnitIndex() const { return m_unitIndex; }
  TUnitDefineEx& UnitDefine() { return m_define; }
  TUnitOptionSet Options() const { return m_options; }
  const std::u16string& ErrorText() const { return m_errorText; }
  const std::u16string& ShownUnit() const { return m_shownUnit; }
  const std::vector<std::u16string>& UnitList() const { return m_unitList; }

  void SetComboValue(double x);
  // False (with ErrorText) when the text is not a number or out of range.
  bool SetComboText(const std::u16string& text);
  void SetFamilyIndex(int index);
  void SetOptions(TUnitOptionSet options);
  void SetUnitText(const std::u16string& name);
  bool StepDown(bool query);
  bool StepUp(bool query);
  double GetStep(int index, int unit) const;

  std::function<void(TUnitLogic&, const std::u16string& text)> OnUnitText;
  std::function<void(TUnitLogic&, const std::u16string& family, const std::u16string& unit, double& step)>
      OnGetStepValue;
  std::function<void(TUnitLogic&, const std::u16string& family, const std::u16string& unit, int& dotOffset)>
      OnGetDotOffsetValue;
  std::function<void(TUnitLogic&, double value)> OnComboValueChanged;

  virtual void FormatValue(std::u16string& text, double value);
  virtual void CheckValue(double& value, int index, bool& ok);
  virtual void SetRangeError(int index, double value);
  // The tolerant reading of a number ("$1F", "12abc" reads 12); false only
  // for an empty text.
  virtual bool ParseNumber(const std::u16string& text, double& value);

 protected:
  bool SetValue(int index, bool check, double x);
  void SelectUnit(int index, int unit);
  int ShownUnitIndex() const;
  int GetDotOffset(int index, int unit) const;
  bool ParseText(const std::u16string& text);
  void UpdateUnitText();
  void FillUnitList();
  void DefineChanged();
  std::u16string valueText(int index, double value) const;

 private:
  std::u16string m_text;
  double m_value = 0.0;
  int m_familyIndex = 0;
  int m_unitIndex = -1;
  TUnitDefineEx m_define;
  TUnitOptionSet m_options = uoRecodeTextWC | uoRoundToDot | uoUseFavorUnit | uoUseDefUnit;
  TUnitFamily* m_family = nullptr;
  std::u16string m_unitName;
  std::u16string m_shownUnit;
  std::vector<std::u16string> m_unitList;
  std::u16string m_errorText;
};

// Rounds to the nearest multiple of 10^dot, ties to even (hundredths for -2,
// kept exact by dividing).
double RoundToDot(double value, int dot);

// Plain floating-point text in '.' notation, blanks around allowed; false
// for anything else.
bool ParseFloatText(const std::u16string& text, double& value);

}  // namespace qmx
