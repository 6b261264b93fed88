#pragma once

// What the Qt tests of the drawn controls share: one application object
// and the folder their screenshots go to.

#include <QApplication>
#include <QDir>
#include <QString>

#include <cstdlib>

namespace shell::qt::testing {

inline QApplication& app() {
  static int argc = 1;
  static char name[] = "shell_drawn_controls_qt_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  return *static_cast<QApplication*>(QApplication::instance());
}

// OFFICE_ARTIFACTS, else the test's own folder, else the temporary one.
inline QString artifactDir() {
  const char* dir = std::getenv("OFFICE_ARTIFACTS");
  const char* tmp = std::getenv("OFFICE_TEST_TMP");
  QString path = dir ? QString::fromLocal8Bit(dir) : tmp ? QString::fromLocal8Bit(tmp) : QDir::tempPath();
  QDir().mkpath(path);
  return path;
}

}  // namespace shell::qt::testing
