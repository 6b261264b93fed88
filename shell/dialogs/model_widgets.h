// Small helpers the Qt views of the model-driven dialogs share: text
// conversion and copying a model's state onto a widget.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QString>

#include <string>

#include "shell/dialogs/dialog_models.h"

namespace shell::dialogs {

inline QString toQt(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string fromQt(const QString& text) { return text.toStdU16String(); }

inline void showEdit(QLabel* label, const TEditModel& model) {
  label->setText(toQt(model.Text));
  label->setVisible(model.Visible);
  label->setEnabled(model.Enabled);
}

inline void showButton(QAbstractButton* button, const TButtonModel& model) {
  button->setText(toQt(model.Caption));
  button->setVisible(model.Visible);
  button->setEnabled(model.Enabled);
  if (button->isCheckable()) button->setChecked(model.Checked);
}

}  // namespace shell::dialogs
