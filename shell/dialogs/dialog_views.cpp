#include "shell/dialogs/dialog_views.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "shell/controls/qt/qt_controls.h"
#include "shell/dialogs/fill_effects_dialog.h"
#include "shell/dialogs/symbol_dialog.h"

namespace shell::dialogs {
namespace {

using qt::toQString;

QColor colourOf(TColor value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

class SymbolView final : public QWidget {
 public:
  SymbolView(TInsertSymbolDlg& dialog, QWidget* parent) : QWidget(parent), m_dialog(dialog) {
    setFixedSize(538, 396);
    setWindowTitle(QStringLiteral("Symbol"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(Qt::black);
    p.drawText(12, 22, QStringLiteral("Font: ") + toQString(m_dialog.fcbFont.Text()));
    p.drawText(260, 22, QStringLiteral("Subset: ") +
                            (m_dialog.cbSubset.Visible ? toQString(m_dialog.cbSubset.Text()) : QString()));
    // The character grid: 16 columns of 30 x 34 cells.
    constexpr int kColumns = 16, kRows = 7, kWidth = 30, kHeight = 34, kLeft = 12, kTop = 36;
    TFontInfo* info = m_dialog.FontInfo();
    QFont font(toQString(m_dialog.CurrentFont()));
    font.setPointSize(15);
    p.setFont(font);
    const int count = m_dialog.vgChars.Groups().empty() ? 0 : m_dialog.vgChars.Groups()[0].ItemCount;
    for (int i = 0; i < kColumns * kRows; ++i) {
      const QRect cell(kLeft + (i % kColumns) * kWidth, kTop + (i / kColumns) * kHeight, kWidth, kHeight);
      const bool selected = i < count && m_dialog.vgChars.IsSelected(0, i);
      p.fillRect(cell, selected ? palette().highlight() : palette().base());
      p.setPen(QColor(160, 160, 160));
      p.drawRect(cell.adjusted(0, 0, -1, -1));
      WORD code = 0;
      char16_t ch = 0;
      if (i >= count || !info || info->IndexToChar(m_dialog.Charset(), i, code, ch) != 0) continue;
      p.setPen(selected ? palette().highlightedText().color() : Qt::black);
      p.drawText(cell, Qt::AlignCenter, QString(QChar(ch)));
    }
    // The recently used row.
    QFont small = font;
    small.setPointSize(11);
    p.setFont(QFont());
    p.setPen(Qt::black);
    p.drawText(12, 296, QStringLiteral("Recently used symbols:"));
    for (int i = 0; i < 16; ++i) {
      const QRect cell(kLeft + i * kWidth, 302, kWidth, kWidth);
      p.fillRect(cell, palette().base());
      p.setPen(QColor(160, 160, 160));
      p.drawRect(cell.adjusted(0, 0, -1, -1));
      const TSymbolInfo& entry = m_dialog.Recent()[static_cast<size_t>(i)];
      if (entry.Empty()) continue;
      QFont entryFont(toQString(entry.FontName));
      entryFont.setPointSize(11);
      p.setFont(entryFont);
      p.setPen(Qt::black);
      p.drawText(cell, Qt::AlignCenter, QString(QChar(entry.Char)));
    }
    p.setFont(QFont());
    p.drawText(12, 360, QStringLiteral("Character code: ") + toQString(m_dialog.edtCharCode.Text) +
                            QStringLiteral("   from: ") + toQString(m_dialog.cbCharset.Text()));
    p.drawText(400, 385, toQString(m_dialog.btnCancel.Caption));
    p.drawText(320, 385, QStringLiteral("Insert"));
  }

 private:
  TInsertSymbolDlg& m_dialog;
};

class GradientView final : public QWidget {
 public:
  GradientView(TFillEffectDlg& dialog, QWidget* parent) : QWidget(parent), m_dialog(dialog) {
    setFixedSize(420, 300);
    setWindowTitle(QStringLiteral("Fill Effects"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(Qt::black);
    p.drawText(12, 20, QStringLiteral("Gradient   Texture   Pattern   Picture"));
    const char* types[3] = {"One color", "Two colors", "Preset"};
    for (int i = 0; i < 3; ++i)
      p.drawText(12, 46 + 20 * i,
                 QStringLiteral("%1 %2").arg(m_dialog.ColorType() == i + 1 ? "(o)" : "( )").arg(types[i]));
    const char* styles[6] = {"Horizontal", "Vertical", "Diagonal up", "Diagonal down", "From corner", "From center"};
    const LONG codes[6] = {1, 2, 3, 4, 5, 7};
    for (int i = 0; i < 6; ++i)
      p.drawText(12, 130 + 20 * i,
                 QStringLiteral("%1 %2").arg(m_dialog.GradientStyle() == codes[i] ? "(o)" : "( )").arg(styles[i]));
    p.drawText(200, 124, QStringLiteral("Variants"));
    for (int i = 0; i < 4; ++i) {
      const QRect cell(200 + (i % 2) * 64, 132 + (i / 2) * 55, 58, 49);
      paintVariant(p, cell, m_dialog.Previews()[static_cast<size_t>(i)]);
      if (m_dialog.SelectedVariant() == i) {
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(cell.adjusted(-2, -2, 1, 1));
      }
    }
  }

 private:
  void paintVariant(QPainter& p, const QRect& cell, const TVariantPreview& preview) {
    if (preview.ButtonFace || preview.Stops.empty()) {
      p.fillRect(cell, palette().button());
      return;
    }
    QGradientStops stops;
    for (const TGradientStop& stop : preview.Stops) stops.append({stop.Position / 100.0, colourOf(stop.Color)});
    QGradient* gradient = nullptr;
    QLinearGradient linear;
    QRadialGradient radial;
    const QPointF corners[4] = {cell.topLeft(), cell.topRight(), cell.bottomLeft(), cell.bottomRight()};
    switch (preview.PainterStyle) {
      case 0:
        linear = QLinearGradient(cell.topLeft(), cell.bottomLeft());
        gradient = &linear;
        break;
      case 1:
        linear = QLinearGradient(cell.topLeft(), cell.topRight());
        gradient = &linear;
        break;
      case 2:
        linear = QLinearGradient(cell.bottomLeft(), cell.topRight());
        gradient = &linear;
        break;
      case 3:
        linear = QLinearGradient(cell.topLeft(), cell.bottomRight());
        gradient = &linear;
        break;
      case 4:
        radial = QRadialGradient(corners[std::clamp(preview.Corner, 1, 4) - 1], cell.width() * 1.2);
        gradient = &radial;
        break;
      default:
        radial = QRadialGradient(cell.center(), cell.width() * 0.7);
        gradient = &radial;
        break;
    }
    gradient->setStops(stops);
    p.fillRect(cell, QBrush(*gradient));
  }

  TFillEffectDlg& m_dialog;
};

}  // namespace

QWidget* MakeSymbolDialogView(TInsertSymbolDlg& dialog, QWidget* parent) { return new SymbolView(dialog, parent); }

QWidget* MakeFillEffectsGradientView(TFillEffectDlg& dialog, QWidget* parent) {
  return new GradientView(dialog, parent);
}

}  // namespace shell::dialogs
