#include "shell/dialogs/colour_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

#include "include/shell/ro_strings.h"
#include "platform/base/codepage.h"
#include "shell/app/string_list.h"
#include "shell/controls/popup_colour.h"
#include "shell/forms/form_registry.h"
#include "shell/toolbars/dialogs/dialog_controls.h"

namespace shell::colordlg {
namespace {

using qt::fromQString;
using qt::toQString;

// Whole decimal numbers only (an optional sign and digits), as the
// fields take them.
bool readInteger(const std::u16string& text, int& value) {
  if (text.empty()) return false;
  size_t i = text[0] == u'-' || text[0] == u'+' ? 1 : 0;
  if (i == text.size() || text.size() - i > 9) return false;
  long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    v = v * 10 + (text[i] - u'0');
  }
  value = static_cast<int>(text[0] == u'-' ? -v : v);
  return true;
}

std::u16string decimal(int v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

QLabel* labelFor(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

TfrmColors::TfrmColors(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmColors"));
  setWindowTitle(QStringLiteral("Colors"));
  // A modal dialog frame without the large icon.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowIcon(QIcon());

  pcPickers = new QTabWidget(this);
  tsStandard = new QWidget;
  tsCustom = new QWidget;
  pcPickers->addTab(tsStandard, QStringLiteral("Standard"));
  pcPickers->addTab(tsCustom, QStringLiteral("Custom"));

  hcpStandard = new qt::QHexColorPickerWidget(tsStandard);
  hcpStandard->setFixedSize(188, 207);
  auto* standardLayout = new QVBoxLayout(tsStandard);
  standardLayout->addWidget(labelFor(QStringLiteral("&Colors:"), hcpStandard, tsStandard));
  standardLayout->addWidget(hcpStandard, 0, Qt::AlignHCenter);
  standardLayout->addStretch();

  hspCustom = new qt::QHSPickerWidget(tsCustom);
  hspCustom->setFixedSize(174, 139);
  lpCustom = new qt::QLPickerWidget(tsCustom);
  lpCustom->setFixedSize(22, 142);
  hspCustom->control().SetLPicker(&lpCustom->control());
  lpCustom->control().SetHSPicker(&hspCustom->control());
  cbColorModal = new QComboBox(tsCustom);
  cbColorModal->addItems({QStringLiteral("RGB"), QStringLiteral("HSL")});
  sedtVector1 = new qt::QComboEditWidget(nullptr, tsCustom);
  sedtVector2 = new qt::QComboEditWidget(nullptr, tsCustom);
  sedtVector3 = new qt::QComboEditWidget(nullptr, tsCustom);
  lblVector1 = labelFor(QStringLiteral("&Red:"), &sedtVector1->lineEdit(), tsCustom);
  lblVector2 = labelFor(QStringLiteral("&Green:"), &sedtVector2->lineEdit(), tsCustom);
  lblVector3 = labelFor(QStringLiteral("&Blue:"), &sedtVector3->lineEdit(), tsCustom);
  auto* customLayout = new QGridLayout(tsCustom);
  customLayout->addWidget(labelFor(QStringLiteral("&Colors:"), hspCustom, tsCustom), 0, 0, 1, 2);
  auto* planeRow = new QHBoxLayout;
  planeRow->addWidget(hspCustom);
  planeRow->addWidget(lpCustom);
  planeRow->addStretch();
  customLayout->addLayout(planeRow, 1, 0, 1, 2);
  customLayout->addWidget(labelFor(QStringLiteral("Color mo&dal:"), cbColorModal, tsCustom), 2, 0);
  customLayout->addWidget(cbColorModal, 2, 1);
  customLayout->addWidget(lblVector1, 3, 0);
  customLayout->addWidget(sedtVector1, 3, 1);
  customLayout->addWidget(lblVector2, 4, 0);
  customLayout->addWidget(sedtVector2, 4, 1);
  customLayout->addWidget(lblVector3, 5, 0);
  customLayout->addWidget(sedtVector3, 5, 1);
  for (auto* edit : {sedtVector1, sedtVector2, sedtVector3}) {
    edit->setFixedSize(70, 22);
    edit->combo().SetText(u"0");
    edit->syncText();
  }

  DualColors = new qt::QDualColorsWidget(this);
  DualColors->setFixedSize(60, 80);
  lblNew = new QLabel(QStringLiteral("New"), this);
  lblCurrent = new QLabel(QStringLiteral("Current"), this);
  Panel1 = new QWidget(this);
  btnOK = new QPushButton(QStringLiteral("OK"), Panel1);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), Panel1);
  btnOK->setDefault(true);
  auto* buttons = new QVBoxLayout(Panel1);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  Grip1 = new shell::toolbars::TGrip(this);

  auto* side = new QVBoxLayout;
  side->addWidget(Panel1);
  side->addStretch();
  side->addWidget(lblNew, 0, Qt::AlignHCenter);
  side->addWidget(DualColors, 0, Qt::AlignHCenter);
  side->addWidget(lblCurrent, 0, Qt::AlignHCenter);
  side->addWidget(Grip1, 0, Qt::AlignRight);
  auto* main = new QHBoxLayout(this);
  main->addWidget(pcPickers, 1);
  main->addLayout(side);
  pcPickers->setCurrentWidget(tsStandard);

  hcpStandard->control().OnSelectColor = [this] { hcpStandardSelectColor(); };
  hcpStandard->control().OnDblClick = [this] { btnOKClick(); };
  hspCustom->control().OnSelectColor = [this] { hspCustomSelectColor(); };
  hspCustom->control().OnDblClick = [this] { btnOKClick(); };
  lpCustom->control().OnDblClick = [this] { btnOKClick(); };
  QObject::connect(cbColorModal, &QComboBox::currentIndexChanged, this, [this](int) { cbColorModalChange(); });
  attachVectors([this] { sedtVectorChange(); });
  for (int field = 1; field <= 3; ++field) {
    vector(field)->combo().OnGoForward = [this, field] { stepVector(field, 1); };
    vector(field)->combo().OnGoBackward = [this, field] { stepVector(field, -1); };
  }
  QObject::connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  QObject::connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TfrmColors::btnOKClick() { done(QDialog::Accepted); }
void TfrmColors::btnCancelClick() { done(QDialog::Rejected); }

qt::QComboEditWidget* TfrmColors::vector(int field) const {
  return field == 1 ? sedtVector1 : field == 2 ? sedtVector2 : sedtVector3;
}

void TfrmColors::detachVectors(std::function<void()>& saved) {
  saved = sedtVector1->combo().OnChange;
  for (int f = 1; f <= 3; ++f) vector(f)->combo().OnChange = nullptr;
}

void TfrmColors::attachVectors(const std::function<void()>& handler) {
  for (int f = 1; f <= 3; ++f) vector(f)->combo().OnChange = handler;
}

void TfrmColors::fillVectors() {
  const THSPicker& plane = hspCustom->control();
  const int parts[3] = {hslMode() ? plane.Hue() : plane.Red(), hslMode() ? plane.Saturation() : plane.Green(),
                        hslMode() ? plane.Luminance() : plane.Blue()};
  for (int f = 1; f <= 3; ++f) {
    vector(f)->combo().SetText(decimal(parts[f - 1]));
    vector(f)->syncText();
  }
}

void TfrmColors::ShowColor(ColorSource source, TColor color, uint32_t hsl) {
  if (source != ColorSource::Custom) {
    hspCustom->control().SetRGBValue(ColorToPackedRGB(color));
    if (hsl != 0) hspCustom->control().SetHSLValue(hsl);
  }
  if (source != ColorSource::Standard)
    hcpStandard->control().SetSelectedColor(THexColorPicker::IsPaletteColor(color) ? color : clNone);
  if (source == ColorSource::Entry) DualColors->control().SetCurrentColor(color);
  DualColors->control().SetNewColor(color);
  std::function<void()> saved;
  detachVectors(saved);
  fillVectors();
  attachVectors(saved);
}

void TfrmColors::SetCurrentColor(TColor color) { DualColors->control().SetCurrentColor(color); }

TColor TfrmColors::GetDialogColor() const { return PackedRGBToColor(hspCustom->control().RGBValue()); }

void TfrmColors::ShowPageFor(TColor color) {
  pcPickers->setCurrentWidget(THexColorPicker::IsPaletteColor(color) ? tsStandard : tsCustom);
}

void TfrmColors::hcpStandardSelectColor() {
  ShowColor(ColorSource::Standard, hcpStandard->control().SelectedColor(), 0);
}

void TfrmColors::hspCustomSelectColor() {
  ShowColor(ColorSource::Custom, PackedRGBToColor(hspCustom->control().RGBValue()), 0);
}

void TfrmColors::cbColorModalChange() {
  std::function<void()> saved;
  detachVectors(saved);
  if (hslMode()) {
    lblVector1->setText(QStringLiteral("H&ue:"));
    lblVector2->setText(QStringLiteral("&Sat:"));
    lblVector3->setText(QStringLiteral("&Lum:"));
  } else {
    lblVector1->setText(QStringLiteral("&Red:"));
    lblVector2->setText(QStringLiteral("&Green:"));
    lblVector3->setText(QStringLiteral("&Blue:"));
  }
  fillVectors();
  attachVectors([this] { sedtVectorChange(); });
}

void TfrmColors::sedtVectorChange() {
  std::function<void()> saved;
  detachVectors(saved);
  int values[3] = {0, 0, 0};
  bool all = true;
  for (int f = 1; f <= 3; ++f) all = readInteger(vector(f)->combo().Text(), values[f - 1]) && all;
  if (all) {
    for (int f = 1; f <= 3; ++f) {
      int& v = values[f - 1];
      if (v < 0 || v > 255) {
        v = v < 0 ? 0 : 255;
        vector(f)->combo().SetText(decimal(v));
        vector(f)->syncText();
      }
    }
    if (hslMode()) {
      const uint32_t hsl = PackTriple(values[0], values[1], values[2]);
      ShowColor(ColorSource::Nothing, PackedRGBToColor(HSLToRGB(hsl)), hsl);
    } else {
      ShowColor(ColorSource::Nothing, PackedRGBToColor(PackTriple(values[0], values[1], values[2])), 0);
    }
  } else {
    for (int f = 1; f <= 3; ++f) {
      int ignored = 0;
      if (readInteger(vector(f)->combo().Text(), ignored)) continue;
      vector(f)->combo().SetText(u"0");
      vector(f)->combo().SelectAll();
      vector(f)->syncText();
      vector(f)->lineEdit().selectAll();
    }
  }
  attachVectors(saved);
}

void TfrmColors::stepVector(int field, int delta) {
  const THSPicker& plane = hspCustom->control();
  int parts[3] = {plane.Red(), plane.Green(), plane.Blue()};
  if (hslMode()) {
    parts[0] = plane.Hue();
    parts[1] = plane.Saturation();
    parts[2] = plane.Luminance();
  }
  int& part = parts[field - 1];
  if ((delta > 0 && part >= 255) || (delta < 0 && part <= 0)) return;
  part += delta;
  const uint32_t packed = PackTriple(parts[0], parts[1], parts[2]);
  if (hslMode()) {
    ShowColor(ColorSource::Nothing, PackedRGBToColor(HSLToRGB(packed)), packed);
  } else {
    ShowColor(ColorSource::Nothing, PackedRGBToColor(packed), 0);
  }
}

// ---- TQMXColorDialog ----

bool TQMXColorDialog::Execute() {
  auto form = std::make_unique<TfrmColors>(m_owner);
  form->ShowColor(ColorSource::Component, Color, 0);
  form->SetCurrentColor(CurrentColor);
  form->ShowPageFor(Color);
  if (!Caption.empty()) form->setWindowTitle(toQString(Caption));
  if (OnShowing) OnShowing(*form);
  if (form->exec() != QDialog::Accepted) return false;
  Color = form->GetDialogColor();
  return true;
}

// ---- colour text ----

TColor ParseColorText(const std::u16string& text) {
  std::u16string digits = text;
  if (digits.size() >= 2 && digits[0] == u'0' && digits[1] == u'x')
    digits = digits.substr(2, 8);
  auto fail = [&] {
    throw EConvertError("'" + platform::toUtf8(text) + "' is not a valid integer value");
  };
  if (digits.empty() || digits.size() > 8) fail();
  uint32_t value = 0;
  for (char16_t c : digits) {
    int d = -1;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
    if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
    if (d < 0) fail();
    value = value * 16 + static_cast<uint32_t>(d);
  }
  return value;
}

std::u16string FormatColorText(TColor color) {
  static const char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string text = u"0x";
  for (int shift = 28; shift >= 0; shift -= 4) text += kHex[(color >> shift) & 0xF];
  return text;
}

// ---- common dialog 12293 ----

namespace {

std::function<void(TfrmColors&)>& showingHook() {
  static std::function<void(TfrmColors&)> hook;
  return hook;
}

std::u16string valueOf(IROStringsMap* map, const char16_t* name) {
  BSTR key = SysAllocString(name);
  BSTR value = nullptr;
  map->GetValue(key, &value);
  std::u16string text = value ? std::u16string(value, SysStringLen(value)) : std::u16string();
  SysFreeString(value);
  SysFreeString(key);
  return text;
}

// The entry of the suite's own colour dialog; the file dialogs' entry for
// the platform colour dialog (12291) is another class.
class QMX_ColorDialog final : public TInputBox {
 public:
  explicit QMX_ColorDialog(IUnknown* parameter) : TInputBox(parameter) {}
  void Execute() override {
    auto form = std::make_unique<TfrmColors>(QApplication::activeWindow());
    IROStringsMap* map = nullptr;
    if (parameter()) parameter()->QueryInterface(IID_IROStringsMap, reinterpret_cast<void**>(&map));
    std::unique_ptr<IROStringsMap, void (*)(IROStringsMap*)> held(map, [](IROStringsMap* m) {
      if (m) m->Release();
    });
    if (map) {
      const std::u16string caption = valueOf(map, u"Caption");
      if (!caption.empty()) form->setWindowTitle(toQString(caption));
      const std::u16string colorText = valueOf(map, u"Color");
      if (!colorText.empty()) {
        const TColor color = ParseColorText(colorText);
        form->ShowColor(ColorSource::Entry, color, 0);
        form->SetCurrentColor(color);
        form->ShowPageFor(color);
      }
    }
    if (showingHook()) showingHook()(*form);
    const int code = form->exec() == QDialog::Accepted ? 1 : 2;
    setResultCode(code);
    if (code != 1) return;
    auto* result = new TROStringsAdapter;
    result->list().Add(u"Color=" + FormatColorText(form->GetDialogColor()));
    setResult(result);
    result->Release();
  }
};

TInputBox* makeColorDialog(IUnknown* parameter) { return new QMX_ColorDialog(parameter); }

}  // namespace

void InstallMoreColorRunner() {
  SetMoreColorRunner([](TColor& color) {
    TQMXColorDialog dialog(QApplication::activeWindow());
    dialog.Color = color;
    dialog.CurrentColor = color;
    if (showingHook()) dialog.OnShowing = showingHook();
    if (!dialog.Execute()) return false;
    color = dialog.Color;
    return true;
  });
}

void RemoveMoreColorRunner() { SetMoreColorRunner(nullptr); }

void RegisterColorDialogEntry() { RegisterShellEntry(kColorDialogId, &makeColorDialog); }
void UnregisterColorDialogEntry() { UnregisterShellEntry(kColorDialogId); }
void SetColorDialogShowingHook(std::function<void(TfrmColors&)> hook) { showingHook() = std::move(hook); }

}  // namespace shell::colordlg
