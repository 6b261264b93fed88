#pragma once

// Pictures from files (41105), word art (41085), horizontal and vertical
// text boxes (12000, 12001) and the links between text boxes (4054 to 4061:
// create a link, break the forward link, go to the previous or next box).

#include <string>
#include <vector>

#include "writer/ui/commands/command_support.h"

inline constexpr DWORD kCmdInsertPicture = 41105;
inline constexpr DWORD kCmdInsertWordArt = 41085;
inline constexpr DWORD kCmdHorizontalTextBox = 12000;
inline constexpr DWORD kCmdVerticalTextBox = 12001;
inline constexpr DWORD kCmdCreateTextBoxLink = 4054;
inline constexpr DWORD kCmdBreakForwardLink = 4055;
inline constexpr DWORD kCmdPreviousTextBox = 4056;
inline constexpr DWORD kCmdNextTextBox = 4057;
inline constexpr DWORD kCmdCreateTextBoxLinkOnToolbar = 4058;
inline constexpr DWORD kCmdBreakForwardLinkOnToolbar = 4059;
inline constexpr DWORD kCmdPreviousTextBoxOnToolbar = 4060;
inline constexpr DWORD kCmdNextTextBoxOnToolbar = 4061;

inline constexpr INT kOpenFileDialog = 12288;
inline constexpr INT kWordArtGalleryDialog = 20481;
inline constexpr INT kWordArtTextDialog = 20482;

// The drawing commands that let the user draw a text box.
inline constexpr DWORD kDrawHorizontalTextBox = 41101;
inline constexpr DWORD kDrawVerticalTextBox = 41102;

// The file names of the open dialog's answer, split at '|'; empty names
// are dropped.
std::vector<std::u16string> SplitFileNames(const std::u16string& joined);

ICommandHandler* InsertPictureCommandHandler();
ICommandHandler* InsertWordArtCommandHandler();
// 12000 and 12001 share one handler.
ICommandHandler* TextBoxCommandHandler();
// 4054 to 4061 share one handler.
ICommandHandler* TextBoxLinkCommandHandler();
