#pragma once

// The actions whose content is a value that the core reads and writes as
// property 518: trigger, user and group-popup actions, the integer and real
// value combos (the real one with measurement units), the map and zoom
// combos and the font name and size combos.
//
// Invariants:
//   1. A value combo's ComboValue always passed its check when it was
//      stored; a rejected text or value leaves it and fills the error text.
//   2. A real value combo's ComboValue is in the default unit of its current
//      definition.

#include <string>
#include <utility>
#include <vector>

#include "shell/actions/combo_action.h"
#include "shell/actions/units.h"

namespace qmx {

class QTriggerAction : public QCustomAction {
 public:
  QTriggerAction() { InitUpdateFilter(); }
  LONG TriggerValue() const { return m_triggerValue; }
  void SetTriggerValue(LONG value) { m_triggerValue = value; }
  void SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled) override;
  void GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled) override;
  QPropIDFilter CreateUpdateFilter() const override { return QPropIDFilter{QMX_PROP_VALUE}; }

 private:
  LONG m_triggerValue = 0;
};

// Property transfers that a form handles in two events; a handler that
// leaves unHandled false has done the work.
class QUserAction : public QCustomAction {
 public:
  using PropEvent = std::function<void(QUserAction&, DWORD id, VARIANT* value, bool& unHandled)>;
  PropEvent OnSetProp;
  PropEvent OnGetProp;
  DWORD TransferParam = 0;  // passed as the reserved argument of transfers
  void SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled) override;
  void GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled) override;
  HRESULT TransferTargetProperty(const GUID* group, DWORD packedId, DWORD reserved, VARIANT* value) override;
};

class QGroupPopupAction : public QPopupAction {
 public:
  LONG GroupValue() const { return m_groupValue; }
  void SetGroupValue(LONG value) { m_groupValue = value; }
  void SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled) override;
  void GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled) override;

 private:
  LONG m_groupValue = 0;
};

class QCustomIntValCmbAction : public QCustomComboAction {
 public:
  QCustomIntValCmbAction();
  LONG ComboValue() const { return m_value; }
  void SetComboValue(LONG value);
  LONG MinValue() const { return m_min; }
  LONG MaxValue() const { return m_max; }
  // Raise the limit and step errors; a value outside new limits is clamped.
  void SetLimits(LONG minValue, LONG maxValue);
  void SetBaseStep(LONG step);
  bool RecodeTextWC() const { return m_recode; }
  void SetRecodeTextWC(bool value) { m_recode = value; }

  virtual void FormatComboValue(std::u16string& text);
  virtual void CheckValue(LONG& value, bool& ok);
  virtual void ValueRejected(LONG value);
  virtual bool DecodeText(const std::u16string& text, LONG& value);
  virtual bool EncodeText(LONG value, std::u16string& text);

  bool ValidateText(std::u16string& text) override;
  void TextRejected(const std::u16string& text) override;
  bool StepDown(bool checkOnly) override;
  bool StepUp(bool checkOnly) override;
  void SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled) override;
  void GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled) override;
  QPropIDFilter CreateUpdateFilter() const override { return QPropIDFilter{QMX_PROP_VALUE}; }

 protected:
  // Sets the value without touching the text; false when refused.
  bool storeValue(LONG value);
  void encodeText();
  void afterConstruction();

 private:
  LONG m_value = 0;
  LONG m_min = 0;
  LONG m_max = 0x7FFFFFFF;
  LONG m_step = 1;
  bool m_recode = true;
};

class QCustomDblValCmbAction : public QCustomComboAction {
 public:
  QCustomDblValCmbAction();
  double ComboValue() const { return m_value; }
  void SetComboValue(double value);
  int FamilyIndex() const { return m_familyIndex; }
  // Raises "FamilyIndex out of range" for an index other than 0 outside the
  // definitions.
  void SetFamilyIndex(int index);
  TUnitOptionSet Options() const { return m_options; }
  void SetOptions(TUnitOptionSet options);
  TUnitDefineEx& UnitDefine() { return m_define; }
  // The definition's Dot, shifted by the decade between U and its default.
  int GetDot(int index, int unit) const;

  virtual void FormatComboValue(std::u16string& text);
  virtual void CheckValue(double& value, int index, bool& ok);
  virtual void ValueRejected(int index, double value);
  virtual bool DecodeText(const std::u16string& text, double& value, std::u16string& unitText);
  virtual bool EncodeText(double value, const std::u16string& unitText, std::u16string& text);

  bool ValidateText(std::u16string& text) override;
  void TextRejected(const std::u16string& text) override;
  bool StepDown(bool checkOnly) override;
  bool StepUp(bool checkOnly) override;
  void SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled) override;
  void GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled) override;
  QPropIDFilter CreateUpdateFilter() const override { return QPropIDFilter{QMX_PROP_VALUE, QMX_PROP_FAMILYINDEX}; }

 protected:
  bool SetValueEx(int index, bool skipValidation, double x);
  void selectUnit(int index, int unit);
  void encodeText();
  void definitionsChanged();
  double realStepDown(bool checkOnly, bool& stepped);
  std::u16string defaultUnitText(int index, double x) const;

 private:
  double m_value = 0;
  int m_familyIndex = 0;
  int m_unitIndex = -1;
  TUnitDefineEx m_define;
  TUnitOptionSet m_options = uoRecodeTextWC | uoRoundToDot | uoUseFavorUnit | uoUseDefUnit;
  TUnitFamily* m_family = nullptr;
  std::u16string m_unitName;
};

class QDblValCmbAction : public QCustomDblValCmbAction {};

// Names with values, sorted by name without regard to case.
class TDblMapDefine {
 public:
  void Set(const std::u16string& name, double value);
  void Clear() { m_pairs.clear(); }
  int Count() const { return static_cast<int>(m_pairs.size()); }
  int IndexOf(const std::u16string& name) const;
  // A quiet NaN when absent.
  double ValueOf(const std::u16string& name) const;
  const std::u16string& Name(int index) const { return m_pairs.at(static_cast<size_t>(index)).first; }
  double Value(int index) const { return m_pairs.at(static_cast<size_t>(index)).second; }
  int IndexOfLargestBelow(double x) const;
  int IndexOfSmallestAbove(double x) const;
  int LastIndexOfValue(double x) const;
  std::vector<std::u16string> SaveToStrings() const;
  void LoadFromStrings(const std::vector<std::u16string>& lines);

 private:
  std::vector<std::pair<std::u16string, double>> m_pairs;
};

class QCustomDblMapCmbAction : public QCustomDblValCmbAction {
 public:
  TDblMapDefine& MapDefine() { return m_map; }
  void FormatComboValue(std::u16string& text) override;
  bool ValidateText(std::u16string& text) override;
  void CheckValue(double& value, int index, bool& ok) override;
  bool StepDown(bool checkOnly) override;
  bool StepUp(bool checkOnly) override;

 private:
  TDblMapDefine m_map;
};

class QCustomZoomCmbAction : public QCustomDblMapCmbAction {
 public:
  QCustomZoomCmbAction() { InitUpdateFilter(); }
  bool ValidateText(std::u16string& text) override;
  void TextRejected(const std::u16string&) override {}
  void SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled) override;
  void GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled) override;
  QPropIDFilter CreateUpdateFilter() const override {
    return QPropIDFilter{QMX_PROP_VALUE, QMX_PROP_STRINGS, QMX_PROP_MAPVALUES};
  }
};

class QZoomCmbAction : public QCustomZoomCmbAction {};

// Sizes in twentieths of a point, 20 to 32760.
class QFontSizeCmbAction : public QCustomIntValCmbAction {
 public:
  static constexpr LONG kNoUniformSize = 9999999;
  QFontSizeCmbAction();
  bool DecodeText(const std::u16string& text, LONG& value) override;
  bool EncodeText(LONG value, std::u16string& text) override;
  void SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled) override;
  void GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled) override;
};

class QFontNameCmbAction : public QCustomComboAction {
 public:
  std::vector<std::u16string>& Names1() { return m_names1; }
  std::vector<std::u16string>& Names2() { return m_names2; }
  bool ValidateText(std::u16string& text) override;

 private:
  std::vector<std::u16string> m_names1;
  std::vector<std::u16string> m_names2;
};

}  // namespace qmx
