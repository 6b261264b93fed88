#pragma once

// The pictures of the programs' custom cursors. Each of the 82 cursors of
// CustomCursors() is drawn here from a few shapes of our own (pointer arrow,
// double arrows, splitter bars, cross-hairs, small badges) on a 32 × 32
// grid, black outlines over white, with its hot spot. The build writes them
// as "<resource name>.png" into the program's "resources/cursors" folder,
// the hot spot in a "HotSpot" text chunk ("x,y"); the program registers the
// cursors from those files when its main form is created.
//
// Guarantees: a picture is fully opaque or fully transparent in every pixel
// (so straight and premultiplied alpha agree), and its hot spot lies inside
// it. Reading a file never trusts it: a damaged or foreign file gives false
// or a null cursor, never a crash.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace qmx {

struct TCursorPicture {
  int width = 0;
  int height = 0;
  POINT hotSpot{};
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows top-down
};

inline constexpr int kCursorPictureSize = 32;

// The picture of a custom cursor by its resource name; false for a name that
// is not one of the 82.
bool DrawCustomCursor(std::string_view resource, TCursorPicture& picture);

// A PNG holding the picture and its hot spot; empty when it cannot be made.
std::vector<uint8_t> EncodeCursorPng(const TCursorPicture& picture);
// Reads a PNG; the hot spot comes from its "HotSpot" chunk (0, 0 without
// one, clamped into the picture). False for anything that is not a PNG.
bool DecodeCursorPng(const std::vector<uint8_t>& bytes, TCursorPicture& picture);

// Writes "<folder><resource>.png" for every custom cursor (`folder` ends in
// '/' and exists); answers how many were written.
int WriteCustomCursorFiles(const std::string& folder);

// "<program folder>/resources/cursors/", the program folder being the one
// that holds the running executable.
std::string CustomCursorFolder();

// A cursor made from "<folder><name>.png"; null when the file is missing or
// not a picture.
HCURSOR LoadCustomCursorFile(const std::string& folder, const char* name);

// Fills the screen's cursor table (Screen().Cursors) from the files in
// `folder`; cursor -21 shares the cursor of "CURSOR_MoveToLinkedArea".
void RegisterCustomCursors(const std::string& folder = CustomCursorFolder());
// Destroys the cursors registered above and removes them from the table.
void UnregisterCustomCursors();

}  // namespace qmx
