#pragma once

// The table toolbar's palettes: border line style (6026), width (6027) and
// colour (6028 dialog, 6029 palette), borders (6030 recent, 6031 palette),
// shading colour (6032 recent, 6033 palette) and cell alignment (6034
// recent, 6035 palette). Style, width and colour set the application's
// default border options; borders, shading and alignment change the
// selection as one undo step. The recent choices are kept for the process.

#include "writer/ui/content_commands/content_support.h"

inline constexpr DWORD kCmdBorderStyle = 6026;
inline constexpr DWORD kCmdBorderWidth = 6027;
inline constexpr DWORD kCmdBorderColorDialog = 6028;
inline constexpr DWORD kCmdBorderColor = 6029;
inline constexpr DWORD kCmdRecentBorders = 6030;
inline constexpr DWORD kCmdBorders = 6031;
inline constexpr DWORD kCmdRecentShading = 6032;
inline constexpr DWORD kCmdShading = 6033;
inline constexpr DWORD kCmdRecentCellAlignment = 6034;
inline constexpr DWORD kCmdCellAlignment = 6035;

inline constexpr INT kBordersAndShadingDialog = 16390;
// What a palette shows for no colour: white for shading, 4 for borders.
inline constexpr LONG kNoShadingEntry = 0xFFFFFF;
inline constexpr LONG kAutomaticBorderEntry = 4;

// The index-th width (from 0), in eighths of a point, the palette offers
// for a line style; 4 when the style has no such width.
LONG BorderWidthForStyle(LONG style, LONG index);
// The width a newly chosen line style gets; 0 for a style (0 or above 24)
// that keeps the width.
LONG DefaultWidthForStyle(LONG style);

// One handler per command row; null for another command.
ICommandHandler* TablePaletteCommandHandler(DWORD commandId);
