#include "shell/app/splash_form.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace shell {
namespace {

constexpr char16_t kSplashClass[] = u"TfmSplash";

int32_t readInt32(const unsigned char* bytes) {
  return static_cast<int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
}

}  // namespace

bool bitmapFileSize(const std::string& path, int* width, int* height) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[26] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  if (header[0] != 'B' || header[1] != 'M') return false;
  const int32_t infoSize = readInt32(header + 14);
  if (infoSize == 12) {
    // The old core header: 16-bit width and height.
    *width = header[18] | (header[19] << 8);
    *height = header[20] | (header[21] << 8);
  } else if (infoSize >= 40) {
    *width = readInt32(header + 18);
    *height = std::abs(readInt32(header + 22));  // negative: stored top-down
  } else {
    return false;
  }
  return *width > 0 && *height > 0;
}

SplashForm::SplashForm(Application& application, const std::string& programFolder, const std::string& fileName)
    : m_application(application) {
  const bool registered = registerShellWindowClass(kSplashClass);
  m_path = programFolder;
  if (!m_path.empty() && m_path.back() != '/') m_path += '/';
  m_path += fileName;
  int width = 0, height = 0;
  m_loaded = bitmapFileSize(m_path, &width, &height);
  if (registered) {
    m_window = CreateWindowExW(WS_EX_TOOLWINDOW, kSplashClass, nullptr, WS_POPUP, 0, 0, width, height, nullptr,
                               nullptr, nullptr, nullptr);
  }
}

SplashForm::~SplashForm() {
  if (m_window && IsWindow(m_window)) {
    if (IsWindowVisible(m_window)) Hide();
    DestroyWindow(m_window);
  }
}

void SplashForm::Show() {
  if (m_window) ShowWindow(m_window, SW_SHOWNOACTIVATE);
  m_application.screenCursor = kCursorAppStart;
}

void SplashForm::Hide() {
  if (m_window) ShowWindow(m_window, SW_HIDE);
  m_application.screenCursor = kCursorDefault;
}

}  // namespace shell
