// The suite's own colour dialog: a honeycomb of standard colours on one
// page, a hue/saturation plane with a lightness strip and numeric fields
// on the other, and a swatch comparing the new colour with the current
// one. Reached as a component (TQMXColorDialog) and as common dialog
// 12293, whose "Color" value travels as "0x" and eight hexadecimal digits.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <stdexcept>
#include <string>

#include "shell/controls/colour_model.h"
#include "shell/controls/qt/drawn_widgets.h"
#include "shell/controls/qt/qt_controls.h"

namespace shell::toolbars {
class TGrip;
}

namespace shell::colordlg {

inline constexpr int kColorDialogId = 12293;

// Where a colour shown by ShowColor came from: that picker keeps its own
// state; an entry also sets the current colour.
enum class ColorSource { Nothing, Standard, Custom, Entry, Component };

class TfrmColors final : public QDialog {
 public:
  explicit TfrmColors(QWidget* parent = nullptr);

  void ShowColor(ColorSource source, TColor color, uint32_t hsl);
  void SetCurrentColor(TColor color);
  // The colour held by the plane, as a TColor.
  TColor GetDialogColor() const;
  // The page for a colour: Standard when the honeycomb holds it.
  void ShowPageFor(TColor color);

  // Controls, named as on the form.
  qt::QDualColorsWidget* DualColors;
  QLabel* lblCurrent;
  QLabel* lblNew;
  shell::toolbars::TGrip* Grip1;
  QTabWidget* pcPickers;
  QWidget* tsStandard;
  QWidget* tsCustom;
  qt::QHexColorPickerWidget* hcpStandard;
  qt::QHSPickerWidget* hspCustom;
  qt::QLPickerWidget* lpCustom;
  QComboBox* cbColorModal;
  QLabel* lblVector1;
  QLabel* lblVector2;
  QLabel* lblVector3;
  qt::QComboEditWidget* sedtVector1;
  qt::QComboEditWidget* sedtVector2;
  qt::QComboEditWidget* sedtVector3;
  QWidget* Panel1;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  void btnOKClick();
  void btnCancelClick();

 private:
  void hcpStandardSelectColor();
  void hspCustomSelectColor();
  void cbColorModalChange();
  void sedtVectorChange();
  void stepVector(int field, int delta);
  bool hslMode() const { return cbColorModal->currentIndex() != 0; }
  qt::QComboEditWidget* vector(int field) const;
  void detachVectors(std::function<void()>& saved);
  void attachVectors(const std::function<void()>& handler);
  void fillVectors();
};

// The component other dialogs own: Execute runs the form modally and, on
// OK, takes its colour into Color.
class TQMXColorDialog {
 public:
  explicit TQMXColorDialog(QWidget* owner = nullptr) : m_owner(owner) {}
  virtual ~TQMXColorDialog() = default;
  std::u16string Caption;
  TColor Color = clWhite;
  TColor CurrentColor = 0;
  virtual bool Execute();
  // Tests and hosts see the form between its set-up and its modal run.
  std::function<void(TfrmColors&)> OnShowing;

 private:
  QWidget* m_owner;
};

// The conversion error of a "Color" value that is not hexadecimal text.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// "0x" and up to eight characters after it, or the whole text, read as a
// hexadecimal number; raises EConvertError for anything else.
TColor ParseColorText(const std::u16string& text);
// "0x" followed by the eight upper-case hexadecimal digits of the colour.
std::u16string FormatColorText(TColor color);

// Makes "More Color..." of the popup colour items run this dialog (the
// item's colour as both its colour and its current colour); Remove puts
// no runner back.
void InstallMoreColorRunner();
void RemoveMoreColorRunner();

// Registers and removes the common-dialog entry 12293.
void RegisterColorDialogEntry();
void UnregisterColorDialogEntry();
// Called with each entry's form before its modal run (tests watch it).
void SetColorDialogShowingHook(std::function<void(TfrmColors&)> hook);

}  // namespace shell::colordlg
