// The command-bar object model of the shell: the toolbar manager as
// CommandBars, each bar record as a CommandBar with its CommandBarControls,
// and each item as a CommandBarControl (a CommandBarButton for a plain
// item, a CommandBarPopup for a submenu, a CommandBarComboBox for a combo
// box).
#pragma once

#include "shell/toolbars/automation/qmx_disp_obj.h"

namespace shell::toolbars {

// {55F88893-7708-11D1-ACEB-006008961DA5}
inline constexpr CLSID CLSID_CommandBars = {0x55F88893, 0x7708, 0x11D1, {0xAC, 0xEB, 0x00, 0x60, 0x08, 0x96, 0x1D, 0xA5}};
// {55F88897-7708-11D1-ACEB-006008961DA5}
inline constexpr CLSID CLSID_CommandBarComboBox = {
    0x55F88897, 0x7708, 0x11D1, {0xAC, 0xEB, 0x00, 0x60, 0x08, 0x96, 0x1D, 0xA5}};
// {55F88891-7708-11D1-ACEB-006008961DA5}
inline constexpr CLSID CLSID_CommandBarButton = {
    0x55F88891, 0x7708, 0x11D1, {0xAC, 0xEB, 0x00, 0x60, 0x08, 0x96, 0x1D, 0xA5}};
// The event interfaces that the coclasses name in the shared library.
inline constexpr IID IID_CommandBarsEventsSource = {
    0x000C0352, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_CommandBarButtonEventsSource = {
    0x000C0351, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The five wrapper registrations, in their order: the toolbar manager,
// any item, combo box items, plain items, submenu items. Registering twice
// changes nothing. The shared type library must be in Process().TypeLib
// first, so that the objects' dispatch works.
void RegisterCommandBarClasses();
void UnregisterCommandBarClasses();
// The five factories in registration order (empty before registration).
std::vector<TQmxDispObjFactory*> CommandBarFactories();

// "Shift+Ctrl+F3" -> the shortcut; text that is no shortcut gives 0.
qmx::TShortCut TextToShortCut(const QString& text);

}  // namespace shell::toolbars
