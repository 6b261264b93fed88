// Qt views of the headless dialogs: they paint the dialog's state (its
// models, grids and previews) and are what the screenshots show.
#pragma once

#include <QWidget>

namespace shell::dialogs {

class TInsertSymbolDlg;
class TFillEffectDlg;

// The symbols page: font, charset and subset boxes, the character grid of
// the current font (first rows), the recently used row and the code.
QWidget* MakeSymbolDialogView(TInsertSymbolDlg& dialog, QWidget* parent = nullptr);
// The gradient page: colour choice, shading styles and the variant cells.
QWidget* MakeFillEffectsGradientView(TFillEffectDlg& dialog, QWidget* parent = nullptr);

}  // namespace shell::dialogs
