#pragma once

// The splash form: one image, "<short name>startup.bmp" from the program
// folder, shown without activation while start-up runs. The form's client
// size is the picture's; while it is shown the screen cursor is the
// application-start cursor. The main form hides and frees it when it is
// first shown.

#include <string>

#include "platform/user/window.h"
#include "shell/app/application.h"

namespace shell {

// The width and height of a BMP file (from its info header); false when the
// file is missing or is no bitmap.
bool bitmapFileSize(const std::string& path, int* width, int* height);

class SplashForm {
 public:
  // FormCreate: the image sits at (0, 0); when the picture exists it is
  // loaded and the client size becomes its size.
  SplashForm(Application& application, const std::string& programFolder, const std::string& fileName);
  ~SplashForm();
  SplashForm(const SplashForm&) = delete;
  SplashForm& operator=(const SplashForm&) = delete;

  void Show();  // FormShow: the application-start cursor
  void Hide();  // FormHide: the default cursor

  HWND handle() const { return m_window; }
  bool pictureLoaded() const { return m_loaded; }
  const std::string& picturePath() const { return m_path; }

 private:
  Application& m_application;
  HWND m_window = nullptr;
  std::string m_path;
  bool m_loaded = false;
};

}  // namespace shell
