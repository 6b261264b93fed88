// Start-up and shut-down of the drawing library, and its allocator.

#include <atomic>
#include <cstdlib>

#include "platform/gdi/gdiplus.h"

namespace {

std::atomic<ULONG_PTR> g_nextToken{1};
std::atomic<int> g_users{0};

}  // namespace

GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
  if (!token || !input) return InvalidParameter;
  if (input->GdiplusVersion < 1 || input->GdiplusVersion > 2) return UnsupportedGdiplusVersion;
  // Without a background thread the caller must hook notifications itself.
  if (input->SuppressBackgroundThread) {
    if (!output) return InvalidParameter;
    output->NotificationHook = nullptr;
    output->NotificationUnhook = nullptr;
  }
  *token = g_nextToken++;
  ++g_users;
  return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  if (token != 0 && g_users > 0) --g_users;
}

void* GdipAlloc(SIZE_T size) { return std::malloc(size); }

void GdipFree(void* ptr) { std::free(ptr); }
